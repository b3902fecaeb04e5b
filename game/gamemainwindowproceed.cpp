/*
 * Runs the start screen of the training program: its labels and instruction follow the current
 * level, and its buttons continue, restart or leave. The first show also logs in to the web
 * service and then requests the EEG connection, while later shows go straight to flashing. A click
 * is handled in two steps: onButtonClick accepts or refuses it and requests the selection state,
 * and onAfterButtonClick carries out the choice. The methods don't switch states themselves but
 * leave the wanted one in m_requestedStateId.
 */
#include "gamemainwindowproceed.h"

#include <QCoreApplication>

#include "Logger.h"
#include "deploymentsettings.h"
#include "gameproceedhub.h"
#include "graphicalparamsupdater.h"
#include "proceedhelpers.h"
#include "qmlrootcall.h"
#include "usedclassifierfile.h"

namespace {

constexpr int STATE_COUNTDOWN = 1;
constexpr int STATE_BLINK = 2;
constexpr int STATE_ERROR = 3;
constexpr int STATE_SELECT = 4;
constexpr int STATE_CONNECT_EEG = 6;
constexpr int STATE_INFO = 7;

} // namespace

GameMainWindowProceed::GameMainWindowProceed(GameProceedHub *hub) : MainWindowProceedAbstract(hub), m_gameHub(hub)
{
    m_windowId = PROCEED_ID_GAME_MAIN;
    m_rows = 0;
    m_cols = 0;
    m_buttonCount = 3;
}

void GameMainWindowProceed::prepareBeforeShow()
{
    ProceedHelpers::log(m_gameHub, "Инициализация основного окна обучающей программы\n");
    if (!m_gameHub)
        return;
    if (QQuickItem *root = m_gameHub->getRootQQuickItem()) {
        WorkScheme scheme = m_gameHub->getCurrentScheme();
        GraphicalParamsUpdater::gameMainWin(scheme, root);
        ProceedHelpers::logMatrix(*this);
    }
}

// lastCl0 and lastCl1 are the previous calibration result, with -1 in either one meaning there is
// none to show.
void GameMainWindowProceed::showStartScreen(bool firstShow, int lastCl0, int lastCl1)
{
    if (!m_gameHub)
        return;
    const int index = LevelConfiguration::clampIndex(m_gameHub->currentLevel);
    if (QQuickItem *root = m_gameHub->getRootQQuickItem()) {
        const QString first = index == 0 ? QCoreApplication::translate("MainWindow", "НАЧАТЬ")
                                         : QCoreApplication::translate("MainWindow", "ПРОДОЛЖИТЬ");
        // The last argument is the button's state, 2 or 0. At index 0 continue gets 0 and restart
        // 2, at index 3 both get 0, and from index 5 on continue gets 2.
        callQmlRoot(root, "setButtonTextAndState", {int(BUTTON_CONTINUE), first, index > 4 ? 2 : 0});
        callQmlRoot(root, "setButtonTextAndState",
                    {int(BUTTON_RESTART), QCoreApplication::translate("MainWindow", "НАЧАТЬ\nСНАЧАЛА"), index == 0 ? 2 : 0});
        callQmlRoot(root, "setButtonTextAndState", {int(BUTTON_EXIT), QCoreApplication::translate("MainWindow", "ВЫХОД"), 0});
    }
    prepareBeforeShow();
    // The hub's own level record takes precedence; the built-in text serves an index the list
    // doesn't reach.
    QString text = index < m_gameHub->levels.size() ? m_gameHub->levels.at(index).instruction
                                                    : LevelConfiguration::instructionText(index);
    if (lastCl0 != -1 && lastCl1 != -1)
        text += QString::asprintf(
            qUtf8Printable(QCoreApplication::translate("MainWindow", "\nПредыдущий результат калибровки: %i/%i")),
            lastCl0, lastCl1);
    m_gameHub->showTextData(text);
    if (!firstShow) {
        m_requestedStateId = STATE_BLINK;
        return;
    }
    const ProgramConfig *config = m_gameHub->getConfigInstance();
    // With emulation on, logIn isn't called at all, yet the run counts as logged in below, which
    // the continue button depends on.
    if (!(config && config->webServiceEmulation) && !logIn())
        return;
    m_gameHub->m_loggedIn = true;
    m_gameHub->showDialog(QCoreApplication::translate("MainWindow", "Идет подключение к ЭЭГ"));
    m_requestedStateId = STATE_CONNECT_EEG;
}

// Blocks through three steps that build on each other: the classifier address is settled first
// because init takes it, and login needs an initialised client. A failed init or login leaves its
// own message in m_errorText and requests the error state, so the caller just returns.
bool GameMainWindowProceed::logIn()
{
    const ProgramConfig *config = m_gameHub->getConfigInstance();
    WebService *client = m_gameHub->getWebserviceInstance();
    if (!config || !client)
        return false;
    m_gameHub->classifierAddressInUse = UsedClassifierFile::addressInUse(
        DeploymentSettings::defaultClassifierAddress(QCoreApplication::applicationDirPath()),
        m_gameHub->getLoggerInstance());
    ProceedHelpers::log(m_gameHub, "Используемый классификатор: %s\n", qUtf8Printable(m_gameHub->classifierAddressInUse));
    // Blocking, once a run, bounded by the client's time-outs: the screen waits for the account.
    if (!client->init(config->webServiceAddress, false, m_gameHub->classifierAddressInUse, config->classifierParameters,
                      config->deviceKind, true)) {
        m_errorText = QCoreApplication::translate("MainWindow", "Остутствует связь с сервером");
        m_requestedStateId = STATE_ERROR;
        return false;
    }
    if (!client->login(config->login, config->password)) {
        m_errorText = QCoreApplication::translate("MainWindow", "Неверный логин/пароль для связи с сервером");
        m_requestedStateId = STATE_ERROR;
        m_gameHub->sendApplicationEvent(10001, {CEvent::refusedLoginArgument(config->login)});
        return false;
    }
    m_gameHub->sendApplicationEvent(1, {});
    m_gameHub->showDialog(QCoreApplication::translate("QWidget", "Загрузка информации с сервера..."));
    // The result isn't checked: once login has succeeded, logIn returns true whatever this request
    // brings.
    client->getUserInfo();
    return true;
}

// Returns true only when the click is accepted as a selection. An id of -1 stands for no choice
// and merely keeps the flashing going if it is the current state.
bool GameMainWindowProceed::onButtonClick(int id)
{
    if (id == -1) {
        if (m_currentStateId == STATE_BLINK)
            m_requestedStateId = STATE_BLINK;
        return false;
    }
    if (!m_gameHub || m_currentStateId == STATE_CONNECT_EEG)
        return false;
    // Exit stays available during the countdown, an error or an info message, so the user can
    // still leave; only the EEG connection above blocks it too.
    if (id != BUTTON_EXIT
        && (m_currentStateId == STATE_COUNTDOWN || m_currentStateId == STATE_ERROR || m_currentStateId == STATE_INFO))
        return false;
    // Clearing all buttons comes first, as it would otherwise undo the highlight of the chosen
    // one.
    m_gameHub->unFlashAllButtons();
    m_gameHub->showButton(id);
    m_selectedId = id;
    m_requestedStateId = STATE_SELECT;
    return true;
}

void GameMainWindowProceed::onAfterButtonClick(int id)
{
    if (!m_gameHub)
        return;
    // Reported before the switch, because the branches may change the window or close the program.
    m_gameHub->sendApplicationEvent(3003, {CEvent(QStringLiteral("window"), int(PROCEED_ID_GAME_MAIN)),
                                           CEvent(QStringLiteral("stimulId"), id)});
    switch (id) {
    case BUTTON_CONTINUE:
        ProceedHelpers::log(m_gameHub, "Выбор кнопки 'Продолжить' (#%i) на стартовом экране\n", id);
        onButtonClickGameContinue();
        break;
    case BUTTON_RESTART:
        ProceedHelpers::log(m_gameHub, "Выбор кнопки 'Начать сначала' (#%i) на стартовом экране\n", id);
        onButtonClickGameRestart();
        break;
    case BUTTON_EXIT:
        ProceedHelpers::log(m_gameHub, "Выбор кнопки 'Выход' (#%i) на стартовом экране\n", id);
        onButtonClickExit();
        break;
    // An unknown id returns the screen to flashing instead of leaving it in the selection state.
    default:
        m_gameHub->unFlashAllButtons();
        m_requestedStateId = STATE_BLINK;
        break;
    }
}

void GameMainWindowProceed::onButtonClickGameContinue()
{
    // A level needs both the account and a working EEG; if either is missing, the click is dropped
    // and flashing resumes.
    if (m_gameHub->m_loggedIn && m_gameHub->eegOk) {
        m_gameHub->showNewWindow(PROCEED_ID_GAME_LEVEL);
        return;
    }
    m_gameHub->unFlashAllButtons();
    m_requestedStateId = STATE_BLINK;
}

void GameMainWindowProceed::onButtonClickGameRestart()
{
    // Reset before the window is requested, since the labels and the instruction are derived from
    // currentLevel.
    m_gameHub->currentLevel = 0;
    m_gameHub->showNewWindow(PROCEED_ID_GAME_MAIN);
}

void GameMainWindowProceed::onButtonClickExit()
{
    ProceedHelpers::log(m_gameHub, "Закрытие формы обучающей программы по кнопке 'Выход'\n");
    // Sent ahead of closeGame so that the event goes out while the program is still running.
    m_gameHub->sendApplicationEvent(2, {CEvent(QStringLiteral("window"), int(PROCEED_ID_GAME_MAIN)),
                                        CEvent(QStringLiteral("by_button"), 1)});
    m_gameHub->closeGame();
}
