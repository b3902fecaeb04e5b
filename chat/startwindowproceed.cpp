/*
 * Guards and carries out the two choices of a 3 by 3 start screen. A click first passes
 * onButtonClick, which lets it through only while readyToStart holds, the alarm cell included. The
 * action follows in onAfterButtonClick, which reports the choice and then opens the main menu or
 * raises the alarm. Readiness is read from the hub afresh at each click, so nothing about it is
 * stored here.
 */
#include "startwindowproceed.h"

#include <QCoreApplication>

#include "Logger.h"
#include "chatproceedhub.h"
#include "proceedhelpers.h"

StartWindowProceed::StartWindowProceed(ChatProceedHub *hub)
    : MainWindowProceedAbstract(hub)
    , m_chatHub(hub)
{
    m_windowId = PROCEED_ID_START;
    m_buttonCount = 2;
    m_rows = 3;
    m_cols = 3;
    m_singleIdMode = true;
}

StartWindowProceed::~StartWindowProceed() = default;

bool StartWindowProceed::readyToStart(ChatProceedHub *hub)
{
    if (!hub)
        return false;
    const ProgramConfig *config = hub->getConfigInstance();
    // The first condition that fails names the refusal, so one reason is logged even when several
    // apply. With both emulations on, only the log-in is still required.
    const char *refusal = nullptr;
    if (!hub->m_loggedIn) {
        refusal = "нет входа на сервер";
    } else if (!hub->eegConnected() && !config->eegEmulation) {
        refusal = "ЭЭГ не подключено";
    } else if (!config->webServiceEmulation) {
        const WebService *client = hub->getWebserviceInstance();
        if (!client || !client->classifierAuthorized)
            refusal = "классификатор не авторизован";
    }
    if (!refusal)
        return true;
    if (CLogger *logger = hub->getLoggerInstance())
        logger->Print("Выбор на стартовом экране отклонен: %s\n", refusal);
    return false;
}

bool StartWindowProceed::onButtonClick(int id)
{
    if (!readyToStart(m_chatHub)) {
        refuseAnswer();
        return false;
    }
    return standardButtonClick(id);
}

void StartWindowProceed::onAfterButtonClick(int id)
{
    ProceedHelpers::sendChoiceEvent(m_chatHub, ProceedId(m_windowId), id);
    switch (id) {
    case 0:
        ProceedHelpers::log(m_chatHub, "Выбор кнопки 'старт' (#%i) на стартовом экране\n", id);
        onBtnStartClick();
        break;
    case 1:
        ProceedHelpers::log(m_chatHub, "Выбор кнопки 'тревога' (#%i) на стартовом экране\n", id);
        onBtnEmergencyClick();
        break;
    default:
        break;
    }
}

void StartWindowProceed::prepareBeforeShow()
{
    if (ProceedHelpers::beginShow(*this, "Инициализация стартового окна\n"))
        ProceedHelpers::logMatrix(*this);
}

void StartWindowProceed::onBtnStartClick()
{
    if (m_chatHub)
        m_chatHub->showNewWindow(PROCEED_ID_MAIN);
}

void StartWindowProceed::onBtnEmergencyClick()
{
    // The notice is shown under emulation too; only the quick action depends on the real web
    // service.
    ProceedHelpers::showInfo(*this, QCoreApplication::translate("QWidget", "Тревога!!!"));
    if (m_chatHub && !m_chatHub->getConfigInstance()->webServiceEmulation)
        m_chatHub->sendQuickAction(6);
}
