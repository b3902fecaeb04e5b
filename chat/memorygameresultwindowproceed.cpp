/*
 * Enters a finished memory game into two record tables, one keyed by seconds and one by cards
 * turned, picks a word of praise and hands the table lines to the screen. The numbers come from
 * the hub, where the board left them, and the hub's game count tells a new game from a repeated
 * showing. prepareBeforeShow drives the work in a fixed order: read the files, find the new
 * places, compare them with the stored ones, insert the result, build the lines, save and publish.
 */
#include "memorygameresultwindowproceed.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QStringListModel>
#include <climits>

#include "Logger.h"
#include "chatproceedhub.h"
#include "graphicalparamsupdater.h"
#include "proceedhelpers.h"
#include "memoryresultsfile.h"
#include "storefiles.h"

namespace {

// The close cell's caption is set by the screen document.
[[maybe_unused]] const char *const CLOSE_CAPTION = QT_TRANSLATE_NOOP("QWidget", "ЗАКРЫТЬ");

// 1 + the records not greater than the result.
template <typename Key>
int placeOf(const QMap<Key, QString> &records, Key result)
{
    // Keys ascend, so the loop ends at the first larger one. An equal record counts as well: with
    // 40, 55 and 70 stored, a result of 39 gets place 1 and 55 gets place 3.
    int place = 1;
    for (auto it = records.constBegin(); it != records.constEnd() && !(result < it.key()); ++it)
        ++place;
    return place;
}

template <typename Key>
QStringList table(const MemoryGameResultWindowProceed &screen, const QMap<Key, QString> &records, Key current,
                  const QString &name)
{
    // Both lists follow the map's ascending order, so one position serves for both. The result has
    // to be in the map already, or indexOf gives -1 and no line is highlighted.
    const QList<Key> keys = records.keys();
    const QStringList values = records.values();
    return MemoryGameResultWindowProceed::tableLines(
        keys.size(), keys.indexOf(current),
        [&](int position, bool highlighted) {
            // A record stores no player, so the name passed in stands on each line. Positions
            // count from 0, places from 1.
            return screen.formListString(position + 1, name, values.at(position), highlighted);
        });
}

} // namespace

// A place of INT_MAX means that none is known yet. If no file supplies one, the first game
// compares as no worse and gets m_praiseBest.
MemoryGameResultWindowProceed::MemoryGameResultWindowProceed(ChatProceedHub *hub)
    : BaseChatWindowProceed(hub)
    , m_chatHub(hub)
    , m_prevMovesPlace(INT_MAX)
    , m_prevTimePlace(INT_MAX)
    , m_movesPlace(INT_MAX)
    , m_timePlace(INT_MAX)
    , m_praiseBest(QCoreApplication::translate("QWidget", "ВЫ МОЛОДЕЦ"))
    , m_praiseTime(QCoreApplication::translate("QWidget", "ОТЛИЧНО"))
    , m_praiseMoves(QCoreApplication::translate("QWidget", "ВЫ УМНИЦА"))
    , m_praiseKeepOn(QCoreApplication::translate("QWidget", "ТАК ДЕРЖАТЬ"))
{
    m_windowId = PROCEED_ID_MEMORY_GAME_RESULT;
    m_buttonCount = 2;
    m_rows = 3;
    m_cols = 3;
    m_singleIdMode = true;
    if (hub) {
        const WorkScheme scheme = hub->getCurrentScheme();
        m_cellsMode = scheme.checkerboard != 0;
        m_cellsToFlashCount = scheme.checkerboardGroupSize;
    }
}

MemoryGameResultWindowProceed::~MemoryGameResultWindowProceed() = default;

bool MemoryGameResultWindowProceed::onButtonClick(int id) { return standardButtonClick(id); }

void MemoryGameResultWindowProceed::onAfterButtonClick(int id)
{
    CLogger *log = m_mainWindow ? m_mainWindow->getLoggerInstance() : nullptr;
    if (id == 0) {
        if (log)
            log->Print("Выбор кнопки 'выход' (#%i) на экране результатов мемориз\n", 0);
        if (m_mainWindow)
            m_mainWindow->showNewWindow(m_mainWindow->m_memoryMode ? PROCEED_ID_MEMORY_GAME_START : PROCEED_ID_MAIN);
    } else if (id == 1) {
        if (log)
            log->Print("Выбор кнопки 'тревога' (#%i) на экране результатов мемориз\n", 1);
        ProceedHelpers::raiseAlarm(*this);
    } else {
        m_requestedStateId = 2;
    }
}

void MemoryGameResultWindowProceed::prepareBeforeBlink() {}

QString MemoryGameResultWindowProceed::recordsDir() const
{
    // Evaluated at each call, so with an empty m_workingDir the records follow the process's
    // current directory.
    return m_workingDir.isEmpty() ? QDir::currentPath() : m_workingDir;
}

namespace {

// A file that could not be read keeps the table this run holds: it is neither emptied nor saved over.
template <typename Key>
MemoryResultsFile::ReadStatus readTable(const QString &path, int *place, QMap<Key, QString> *records, CLogger *log)
{
    // MemoryResultsFile::read clears the map it is given before it opens the file, so it works on
    // locals here. A missing or refused file therefore empties the table but leaves the place as
    // it was.
    QMap<Key, QString> read;
    int readPlace = *place;
    const MemoryResultsFile::ReadStatus status = MemoryResultsFile::read(path, &readPlace, &read, log);
    if (status != MemoryResultsFile::ReadStatus::Unreadable) {
        *records = read;
        *place = readPlace;
    }
    return status;
}

template <typename Key>
void writeTable(const QString &path, MemoryResultsFile::ReadStatus status, int place,
                const QMap<Key, QString> &records, CLogger *log)
{
    // Saving now would replace what lies on disk with just the records this run knows.
    if (status == MemoryResultsFile::ReadStatus::Unreadable) {
        StoreFiles::error(log, QStringLiteral("Memory records not saved to %1: the file could not be read, so it is "
                                              "not replaced; %2 records are kept in memory")
                                   .arg(path, QString::number(records.size())));
        return;
    }
    MemoryResultsFile::write(path, place, records, log);
}

} // namespace

void MemoryGameResultWindowProceed::readResultsFromFile()
{
    CLogger *log = m_mainWindow ? m_mainWindow->getLoggerInstance() : nullptr;
    // Each table keeps its own status, so trouble with one file does not stop the other from being
    // saved.
    m_timeReadStatus = readTable(MemoryResultsFile::timeResultsPath(recordsDir()), &m_prevTimePlace, &m_timeRecords, log);
    m_movesReadStatus =
        readTable(MemoryResultsFile::movesResultsPath(recordsDir()), &m_prevMovesPlace, &m_movesRecords, log);
}

void MemoryGameResultWindowProceed::writeResultsToFile()
{
    CLogger *log = m_mainWindow ? m_mainWindow->getLoggerInstance() : nullptr;
    // The place just reached goes into the file's header, and the next read returns it as the
    // previous place. The statuses tested here come from readResultsFromFile(), which has to run
    // first.
    writeTable(MemoryResultsFile::timeResultsPath(recordsDir()), m_timeReadStatus, m_timePlace, m_timeRecords, log);
    writeTable(MemoryResultsFile::movesResultsPath(recordsDir()), m_movesReadStatus, m_movesPlace, m_movesRecords, log);
}

QString MemoryGameResultWindowProceed::secondsToMinAndSecStr(int secs) const
{
    // Minutes are not folded into hours: 65 gives 1:05 and 3725 gives 62:05.
    const int rest = secs % 60;
    return QString::number(secs / 60) + QCoreApplication::translate("QWidget", ":") + (rest < 10 ? QStringLiteral("0") : QString())
           + QString::number(rest);
}

QString MemoryGameResultWindowProceed::formListString(int place, const QString &name, const QString &value,
                                                      bool highlighted) const
{
    // The dots fill the plain text; the name goes into the markup escaped.
    const QString head = QString::number(place) + QStringLiteral(". ");
    // The width counts characters: place 3, a four-letter name and 1:05 take 3 + 4 + 4, which
    // leaves 44 dots, or 29 in the larger highlighted line. A line too long for the width gets no
    // dots and is not cut.
    const int width = highlighted ? 40 : 55;
    const int dots = width - int(head.size() + name.size()) - int(value.size());
    const QString text = head + name.toHtmlEscaped() + (dots > 0 ? QString(dots, QLatin1Char('.')) : QString());
    if (highlighted)
        return QStringLiteral("<b><font size=5>") + text + QStringLiteral("</font><font size=6><b>") + value
               + QStringLiteral("</font></b>");
    return QStringLiteral("<font size=4>") + text + value + QStringLiteral("</font>");
}

void MemoryGameResultWindowProceed::prepareBeforeShow()
{
    if (!m_chatHub)
        return;
    // Back from the rest screen the same game is shown again, not entered a second time.
    if (m_enteredGame == m_chatHub->m_memoryGameCount && m_movesModel) {
        // The models of the earlier showing are still held, so they are only handed over again;
        // reading and saving are skipped.
        publish();
        return;
    }
    m_enteredGame = m_chatHub->m_memoryGameCount;
    const int seconds = m_chatHub->m_memoryGameSeconds;
    const unsigned int moves = unsigned(m_chatHub->m_memoryGameMoves);

    readResultsFromFile();
    // The places must be found before the insert below, or a new result would count itself: 60
    // against 40, 55 and 70 is place 3, but would come out as 4.
    m_timePlace = placeOf(m_timeRecords, seconds);
    m_movesPlace = placeOf(m_movesRecords, moves);
    const QString timeText = secondsToMinAndSecStr(seconds);

    // A lower place is better and an equal one is not worse: after a stored place of 2, a new 2
    // still passes and a 3 does not.
    const bool timeWorse = m_prevTimePlace < m_timePlace;
    const bool movesWorse = m_prevMovesPlace < m_movesPlace;
    m_praise = !timeWorse ? (movesWorse ? m_praiseTime : m_praiseBest) : (movesWorse ? m_praiseKeepOn : m_praiseMoves);

    QString name;
    if (ProgramConfig *config = m_chatHub->getConfigInstance())
        name = config->respondentName;
    if (name.isEmpty())
        name = QCoreApplication::translate("QWidget", "Пользователь");

    // A tie replaces the equal key, so a table holds each result once. The insert comes before
    // table(), which looks the result up, and before the save.
    m_movesRecords.insert(moves, QString::number(moves));
    m_timeRecords.insert(seconds, timeText);
    const QStringList movesLines = table(*this, m_movesRecords, moves, name);
    const QStringList timeLines = table(*this, m_timeRecords, seconds, name);
    writeResultsToFile();

    // The new models go to the screen before the old ones go.
    auto movesModel = std::make_unique<QStringListModel>(movesLines);
    auto timesModel = std::make_unique<QStringListModel>(timeLines);
    // After the swap the locals own the previous models and free them when this method returns,
    // once publish() has passed on the new pointers.
    std::swap(m_movesModel, movesModel);
    std::swap(m_timesModel, timesModel);
    publish();
}

void MemoryGameResultWindowProceed::publish()
{
    // The hub gets bare pointers while this object keeps ownership. m_chatHub must be set here;
    // prepareBeforeShow checks it before either call.
    m_chatHub->setMemoryGameResult(m_movesModel.get(), m_timesModel.get(), m_praise);
    if (QQuickItem *root = m_chatHub->getRootQQuickItem()) {
        WorkScheme scheme = m_chatHub->getCurrentScheme();
        GraphicalParamsUpdater::memoryGameResultWin(scheme, root);
    }
}
