/*
 * Runs the memory game from the deal to the last pair. prepareBeforeShow deals the cards and shows
 * them face up, and prepareBeforeBlink turns them down once. onButtonClick opens a card and
 * requests the state that follows, then onAfterButtonClick settles it: keep a first card open,
 * close a wrong pair or hide a found one. The two methods share m_firstId, m_firstValue and
 * m_requestedStateId. When one pair is left, the time and moves go to the hub and the next
 * onAfterButtonClick opens the result screen.
 */
#include "memorygamewindowproceed.h"

#include <QQuickItem>
#include <QRandomGenerator64>

#include "Logger.h"
#include "chatproceedhub.h"
#include "graphicalparamsupdater.h"

namespace {

// A card is accepted only in state 2. State 4 follows a first card or a matching one, state 9 a
// wrong pair or the end of the game.
constexpr int STATE_BLINK = 2;
constexpr int STATE_SHOW_SELECT = 4;
constexpr int STATE_WRONG_PAIR = 9;

// What the settings offer; a scheme beyond it would leave the board without pictures or with
// thousands of cards.
constexpr int MIN_SIDE = 2;
// A 6 by 6 board needs 18 pairs. Card values run from 1 and index the picture list, so it must
// hold at least 19 entries; the smaller set alone gives 22.
constexpr int MAX_SIDE = 6;

// In the pattern %1 is the picture's number, counted from 1 to count, and %2 its style.
struct PictureSet
{
    const char *pattern;
    int count;
};
constexpr PictureSet FRUITS{"qrc:/PICTURES/memory/F_%1_%2.svg", 34};
constexpr PictureSet ANIMALS{"qrc:/PICTURES/memory/A_%1_%2.svg", 22};

int clampedSide(int value, const char *what, CLogger *log)
{
    if (value >= MIN_SIDE && value <= MAX_SIDE)
        return value;
    // A side of 1 becomes 2 and a side of 9 becomes 6. The log text below spells the limits out,
    // so it has to change with them.
    const int clamped = qBound(MIN_SIDE, value, MAX_SIDE);
    if (log)
        log->Print("Игра мемориз: %s %i вне 2..6, взято %i\n", what, value, clamped);
    return clamped;
}

int choice(int value, const char *what, CLogger *log)
{
    if (value >= 0 && value <= 2)
        return value;
    if (log)
        log->Print("Игра мемориз: %s %i вне 0..2, взято 0\n", what, value);
    return 0;
}

// n exchanges of two positions, each one 32-bit value of the process-wide generator modulo n.
template <typename T>
void shuffle(QVector<T> &list)
{
    // An empty list must leave before the loop, since the modulo would divide by zero.
    const int n = list.size();
    if (n < 1)
        return;
    // The base class pointer matters: through it generate() gives 32 bits, while the 64-bit
    // class's own generate() gives 64.
    QRandomGenerator *random = QRandomGenerator64::global();
    for (int k = 0; k < n; ++k) {
        const int a = int(random->generate() % quint32(n));
        const int b = int(random->generate() % quint32(n));
        if (a != b)
            list.swapItemsAt(a, b);
    }
}

} // namespace

MemoryGameWindowProceed::MemoryGameWindowProceed(ChatProceedHub *hub)
    : BaseChatWindowProceed(hub)
    , m_chatHub(hub)
{
    m_windowId = PROCEED_ID_MEMORY_GAME;
    // A board of 4 by 4 remains when there is no hub to ask for a scheme.
    m_rows = 4;
    m_cols = 4;
    if (hub) {
        // The matrix is the board, so a flashed row or column is one of cards on every board.
        const WorkScheme scheme = hub->getCurrentScheme();
        CLogger *log = hub->getLoggerInstance();
        m_rows = clampedSide(scheme.memoryRows, "число строк", log);
        m_cols = clampedSide(scheme.memoryColumns, "число столбцов", log);
    }
    // Computed after the clamping, because dealing, turning and the pair count all rely on it.
    m_buttonCount = m_rows * m_cols;
}

MemoryGameWindowProceed::~MemoryGameWindowProceed() = default;

int MemoryGameWindowProceed::getCellsToFlashCount() { return 0; }

QVariant MemoryGameWindowProceed::callRoot(const char *function, const QVariantList &a)
{
    QQuickItem *root = m_mainWindow ? m_mainWindow->getRootQQuickItem() : nullptr;
    QVariant result;
    if (!root)
        return result;
    // Slots left at their default count as absent arguments, so a shorter list calls a function
    // with fewer parameters; a fifth argument would be dropped. Q_ARG keeps the address of its
    // value, which is why it refers to elements of the list, alive until the call returns.
    QGenericArgument g[4];
    for (int i = 0; i < a.size() && i < 4; ++i)
        g[i] = Q_ARG(QVariant, a.at(i));
    // The call is matched by name and argument count at run time, so a mismatch shows up only as
    // this warning and an empty result.
    if (!QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result), g[0], g[1], g[2], g[3]))
        qWarning("Memory board: the screen has no %s with %d arguments", function, int(a.size()));
    return result;
}

void MemoryGameWindowProceed::randomize(QVector<int> &list) { shuffle(list); }

void MemoryGameWindowProceed::randomizePictures(QVector<CalibPicture> &list) { shuffle(list); }

void MemoryGameWindowProceed::formCalibrationPicture(QVector<CalibPicture> &list)
{
    list.clear();
    WorkScheme scheme = m_mainWindow ? m_mainWindow->getCurrentScheme() : WorkScheme();
    CLogger *log = m_mainWindow ? m_mainWindow->getLoggerInstance() : nullptr;
    // Kinds 0 takes both sets, 1 the fruits and 2 the animals. Colours 0 takes styles 1 and 2, 1
    // takes styles 3 and 4, and 2 takes both pairs of styles, so kinds 0 with colours 2 gives (34
    // + 22) * 2 = 112 entries.
    const int kinds = choice(scheme.memoryPictureKinds, "вид картинок", log);
    const int colours = choice(scheme.memoryPictureColours, "режим цвета", log);
    QVector<PictureSet> sets;
    if (kinds == 0 || kinds == 1)
        sets << FRUITS;
    if (kinds == 0 || kinds == 2)
        sets << ANIMALS;
    const auto url = [](const PictureSet &set, int i, int style) {
        return QString::fromLatin1(set.pattern).arg(i).arg(style);
    };
    for (const PictureSet &set : sets) {
        for (int i = 1; i <= set.count; ++i) {
            // With colours 2 the same picture is entered twice, and the entries count as different
            // cards: style 1 does not match style 3 on the board.
            if (colours == 0 || colours == 2)
                list.append({url(set, i, 1), url(set, i, 2)});
            if (colours == 1 || colours == 2)
                list.append({url(set, i, 3), url(set, i, 4)});
        }
    }
    randomizePictures(list);
}

void MemoryGameWindowProceed::calculateImagesForButtons()
{
    m_cardValues.clear();
    const int n = m_buttonCount;
    QVector<int> ids;
    QVector<int> values;
    for (int i = 0; i < n; ++i)
        ids.append(i);
    // Sixteen cards get the values 1 to 8 twice. Nine cards get 1 to 4 twice, which leaves one
    // card without a value.
    if (n > 1) {
        for (int v = 1; v <= n / 2; ++v)
            values << v << v;
    }
    randomize(ids);
    randomize(values);
    // The loop ends with the shorter list. On an odd board the card left over reads as value 0,
    // which no pair uses, so it matches no other card.
    for (int k = 0; k < ids.size() && k < values.size(); ++k)
        m_cardValues.insert(ids.at(k), values.at(k));
    formCalibrationPicture(m_pictures);
}

void MemoryGameWindowProceed::showPictureInButton(int id, bool faceUp)
{
    if (!m_mainWindow || !m_mainWindow->getRootQQuickItem())
        return;
    if (faceUp) {
        // A value without a picture entry draws no picture rather than another card's face.
        const int value = m_cardValues.value(id);
        const QString face = value < m_pictures.size() ? m_pictures.at(value).face : QString();
        callRoot("setBtn", {id, QString(), face, 2});
        return;
    }
    QString caption;
    QString picture;
    // The back is blank when the setting is 0; otherwise it shows the provider's picture if there
    // is one, or the card's number counted from 1.
    if (m_mainWindow->getCurrentScheme().memoryCardBack != 0) {
        if (m_chatHub && m_chatHub->memoryShorExist())
            picture = QStringLiteral("image://memoryshortimageprovider/0");
        else
            caption = QString::number(id + 1);
    }
    callRoot("setBtn", {id, caption, picture, 0});
    // The name is looked up as text in the screen document, so its spelling here must stay the
    // same as there.
    callRoot("enbaleBtn", {id});
}

void MemoryGameWindowProceed::hideButtons(int id1, int id2)
{
    if (!m_mainWindow || !m_mainWindow->getRootQQuickItem())
        return;
    m_mainWindow->setButtonVisible(id1, false);
    m_mainWindow->setButtonVisible(id2, false);
}

void MemoryGameWindowProceed::allCards(bool faceUp)
{
    for (int id = 0; id < m_buttonCount; ++id)
        showPictureInButton(id, faceUp);
}

void MemoryGameWindowProceed::styleBoard()
{
    QQuickItem *root = m_mainWindow ? m_mainWindow->getRootQQuickItem() : nullptr;
    if (!root)
        return;
    WorkScheme scheme = m_mainWindow->getCurrentScheme();
    GraphicalParamsUpdater::memoryGameWin(scheme, root);
}

void MemoryGameWindowProceed::prepareBeforeShow()
{
    // The deal comes first, since turning the cards up reads both the values and the pictures.
    calculateImagesForButtons();
    if (m_mainWindow && m_mainWindow->getRootQQuickItem()) {
        callRoot("initCustom", {m_rows, m_cols});
        callRoot("enableAllBtn", {});
        allCards(true);
    }
    m_facesShown = true;
    m_firstValue = -1;
    m_firstId = -1;
    // An odd card is not counted: nine cards make 4 pairs. The clock starts here, so the time
    // spent looking at the open cards belongs to the result.
    m_pairsLeft = m_buttonCount / 2;
    m_startTime = m_mainWindow ? m_mainWindow->monotonicMs() : 0;
    m_moves = 0;
    styleBoard();
}

void MemoryGameWindowProceed::prepareBeforeBlink()
{
    // Only the first call after a showing turns the cards down. Doing it again would close the
    // first card of a pair while the second is being chosen.
    if (!m_facesShown)
        return;
    allCards(false);
    m_facesShown = false;
    styleBoard();
}

bool MemoryGameWindowProceed::onButtonClick(int id)
{
    // A pair on its way to state 4 or 9 keeps its request: a second answer would lose the pair.
    const bool pairPending = m_requestedStateId == STATE_SHOW_SELECT || m_requestedStateId == STATE_WRONG_PAIR
                             || m_currentStateId == STATE_WRONG_PAIR;
    if (!pairPending && canClickOnButton(id)) {
        if (m_currentStateId != STATE_BLINK || !m_mainWindow)
            return false;
        // Each opened card is one move, so a pair found at once costs two, and choosing the open
        // card again costs one more.
        ++m_moves;
        m_mainWindow->unFlashAllButtons();
        showPictureInButton(id, true);
        m_mainWindow->showButton(id);
        m_selectedId = id;
        // A first card, a matching card and the open card chosen again all lead to state 4; only a
        // second card of another value leads to state 9. The first card is still the old one here,
        // as onAfterButtonClick updates it later.
        m_requestedStateId =
            m_firstId != -1 && m_firstValue != m_cardValues.value(id) ? STATE_WRONG_PAIR : STATE_SHOW_SELECT;
        return true;
    }
    // A choice that hit no available card starts state 2 again; an id of -1 means no card and
    // skips prepareToPredict.
    if (m_currentStateId == STATE_BLINK && !pairPending) {
        m_requestedStateId = STATE_BLINK;
        if (id != -1)
            prepareToPredict();
    }
    return false;
}

void MemoryGameWindowProceed::onAfterButtonClick(int id)
{
    // True only once the game has ended: the smallest board starts with 2 pairs. This is the call
    // that follows the closing pause.
    if (m_pairsLeft < 2) {
        if (m_mainWindow)
            m_mainWindow->showNewWindow(PROCEED_ID_MEMORY_GAME_RESULT);
        return;
    }
    const int value = m_cardValues.value(id);
    if (m_firstId == -1) {
        m_firstId = id;
        m_firstValue = value;
    } else if (id == m_firstId) {
        // Choosing the open card again turns it back and the pair starts anew.
        m_firstId = -1;
        m_firstValue = -1;
        showPictureInButton(id, false);
    } else if (value != m_firstValue) {
        showPictureInButton(m_firstId, false);
        showPictureInButton(id, false);
        m_firstId = -1;
        m_firstValue = -1;
    } else {
        hideButtons(m_firstId, id);
        --m_pairsLeft;
        m_firstId = -1;
        m_firstValue = -1;
        // With one pair left there is nothing to guess, so 16 cards end after the seventh pair
        // found.
        if (m_pairsLeft <= 1) {
            // The game ends with the last pair shown face up for the pause of state 9.
            if (m_chatHub) {
                // Part seconds are cut off: 65999 ms counts as 65. Raising the game count is what
                // makes the result screen enter these numbers as a new game.
                m_chatHub->m_memoryGameSeconds = int((m_chatHub->monotonicMs() - m_startTime) / 1000);
                m_chatHub->m_memoryGameMoves = m_moves;
                ++m_chatHub->m_memoryGameCount;
            }
            allCards(true);
            // Returning here keeps the request from being replaced by state 2 below, and while it
            // stands onButtonClick accepts no card.
            m_requestedStateId = STATE_WRONG_PAIR;
            return;
        }
    }
    m_requestedStateId = STATE_BLINK;
}
