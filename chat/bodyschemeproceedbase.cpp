/*
 * Runs a body scheme whose differences come from three virtual methods: the layout, the phrase of
 * a cell and the log line. prepareBeforeShow draws the layout cell by cell and then applies the
 * graphical parameters. A choice is turned into a phrase index, and the translated phrase is both
 * shown and queued for speech; the exit cell opens the start screen instead.
 */
#include "bodyschemeproceedbase.h"

#include <QCoreApplication>
#include <QQuickItem>

#include "Logger.h"
#include "chatproceedhub.h"
#include "graphicalparamsupdater.h"
#include "proceedhelpers.h"
#include "qmlrootcall.h"
#include "speechdata.h"

namespace {
constexpr int STATE_BLINK = 2;
constexpr int STATE_SHOW_INFO = 7;
} // namespace

const QList<const char *> &BodySchemeProceedBase::painPhrases()
{
    // Schemes refer to these phrases by position, so inserting or reordering one shifts the phrase
    // of every cell mapped after it. New ones belong at the end unless both phraseOf() mappings
    // are adapted.
    static const QList<const char *> phrases{
        QT_TRANSLATE_NOOP("QWidget", "У меня болит голова!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит горло!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит грудь!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит живот!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит левое плечо!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит левая рука!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит левая кисть!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит левая нога!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит левая голень!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит левая ступня!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит правое плечо!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит правая рука!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит правая кисть!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит правая нога!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит правая голень!"),
        QT_TRANSLATE_NOOP("QWidget", "У меня болит правая ступня!"),
    };
    return phrases;
}

BodySchemeProceedBase::BodySchemeProceedBase(ChatProceedHub *hub, ProceedId id, int buttonCount, int cols)
    : MainWindowProceedAbstract(hub)
    , m_exitId(buttonCount - 1)
{
    // The exit cell is the last one: 13 cells make it 12. m_exitId is fixed here and does not
    // follow the later recount of m_buttonCount.
    m_windowId = id;
    m_buttonCount = buttonCount;
    m_rows = 2;
    m_cols = cols;
    m_singleIdMode = true;
}

bool BodySchemeProceedBase::onButtonClick(int id)
{
    return standardButtonClick(id);
}

void BodySchemeProceedBase::onAfterButtonClick(int id)
{
    if (!m_mainWindow)
        return;
    m_mainWindow->unFlashAllButtons();
    const int phrase = phraseOf(id);
    if (phrase >= 0 && phrase < painPhrases().size()) {
        // The context "QWidget" must equal the one in painPhrases(), or the lookup finds no
        // translation and returns the Russian source text.
        m_infoText = QCoreApplication::translate("QWidget", painPhrases().at(phrase));
        m_mainWindow->AddToSpeechQueue(SpeechData(m_infoText));
        m_requestedStateId = STATE_SHOW_INFO;
    } else if (id == m_exitId) {
        m_mainWindow->showNewWindow(PROCEED_ID_START);
    } else {
        // An id that is neither a phrase nor the exit shows and speaks nothing.
        m_requestedStateId = STATE_BLINK;
    }
}

void BodySchemeProceedBase::prepareBeforeShow()
{
    if (!m_mainWindow)
        return;
    QQuickItem *root = m_mainWindow->getRootQQuickItem();
    if (!root)
        return;
    ProceedHelpers::log(m_mainWindow, "%s", showLogLine());
    ProgramConfig *config = m_mainWindow->getConfigInstance();
    const KeyboardSignsHolder::Layout cells = layout(config ? config->language : 1);
    // The count restarts at 0 because it also serves as the index of the cell being drawn. It ends
    // as the number of cells in the layout, so the layout must keep its exit cell at m_exitId.
    m_buttonCount = 0;
    for (const taqKeyboardButtonData &cell : cells) {
        callQmlRoot(root, "setBtn", {m_buttonCount, cell.text, cell.image, cell.kind});
        ++m_buttonCount;
    }
    WorkScheme scheme = m_mainWindow->getCurrentScheme();
    GraphicalParamsUpdater::updateWin(scheme, root, ProceedId(m_windowId));
    ProceedHelpers::logMatrix(*this);
}
