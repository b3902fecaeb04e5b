/*
 * Handles the choice made on the memory game's start screen: one cell opens the board, the other
 * raises the alarm. A click has to pass the readiness check in onButtonClick before the standard
 * handling, and onAfterButtonClick then reports the choice to the web service, logs it and acts on
 * it. Without a hub, neither acting on a choice nor preparing the screen does anything.
 */
#include "memorygamestartwindowproceed.h"

#include <QCoreApplication>
#include <QQuickItem>

#include "Logger.h"
#include "cevent.h"
#include "chatproceedhub.h"
#include "graphicalparamsupdater.h"
#include "proceedhelpers.h"
#include "startwindowproceed.h"

namespace {

constexpr int EVENT_MEMORY_START_SELECTION = 3003;
constexpr int ACTION_ALARM = 6;
constexpr int STATE_INFO = 7;

} // namespace

MemoryGameStartWindowProceed::MemoryGameStartWindowProceed(ChatProceedHub *hub)
    : MainWindowProceedAbstract(hub)
    , m_chatHub(hub)
{
    m_windowId = PROCEED_ID_MEMORY_GAME_START;
    m_buttonCount = 2;
    m_rows = 3;
    m_cols = 3;
    m_singleIdMode = true;
}

MemoryGameStartWindowProceed::~MemoryGameStartWindowProceed() = default;

bool MemoryGameStartWindowProceed::onButtonClick(int id)
{
    // The same three gates as the start screen: nothing is chosen before the system is ready.
    if (!StartWindowProceed::readyToStart(m_chatHub)) {
        // Returning here keeps the click from standardButtonClick, so a refused choice goes no
        // further.
        refuseAnswer();
        return false;
    }
    return standardButtonClick(id);
}

void MemoryGameStartWindowProceed::onAfterButtonClick(int id)
{
    if (!m_chatHub)
        return;
    ProgramConfig *config = m_chatHub->getConfigInstance();
    // The event goes out before the id is examined, so an id that opens nothing is reported too.
    // Without a web service, or with emulation on, the choice itself still works.
    if (config && config->webServiceEmulation == 0) {
        if (WebService *ws = m_chatHub->getWebserviceInstance())
            ws->sendApplicationEventInThread(EVENT_MEMORY_START_SELECTION,
                                             {CEvent(QStringLiteral("window"), int(m_windowId)),
                                              CEvent(QStringLiteral("stimulId"), id)});
    }
    CLogger *log = m_chatHub->getLoggerInstance();
    if (id == 0) {
        if (log)
            log->Print("Выбор кнопки 'старт' (#%i) на стартовом экране мемориз\n", 0);
        m_chatHub->showNewWindow(PROCEED_ID_MEMORY_GAME);
    } else if (id == 1) {
        if (log)
            log->Print("Выбор кнопки 'тревога' (#%i) на стартовом экране мемориз\n", 1);
        ProceedHelpers::raiseAlarm(*this);
    } else {
        // An id with no action of its own asks for state 2 and stays on this screen.
        m_requestedStateId = 2;
    }
}

void MemoryGameStartWindowProceed::prepareBeforeShow()
{
    if (!m_chatHub)
        return;
    QQuickItem *root = m_chatHub->getRootQQuickItem();
    if (!root)
        return;
    CLogger *log = m_chatHub->getLoggerInstance();
    if (log)
        log->Print("Инициализация стартового окна игры мемориз\n");
    WorkScheme scheme = m_chatHub->getCurrentScheme();
    GraphicalParamsUpdater::startWin(scheme, root);
    // These figures are literals and have to follow m_rows, m_cols and m_buttonCount in the
    // constructor.
    if (log)
        log->Print("\tМатрица: %ix%i\n\tКоличество кнопок: %i\n", 3, 3, 2);
}
