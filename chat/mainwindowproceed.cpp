/*
 * Turns a choice on the main menu into its action. A choice comes in two phases: onButtonClick
 * leaves the check and the highlight to the base class, and onAfterButtonClick later reports the
 * choice to the hub, logs it and runs the handler for the cell. A handler either opens another
 * screen through the hub or puts an information text on this one. Requests to the server go out
 * only when the configuration does not emulate the web service.
 */
#include "mainwindowproceed.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "Logger.h"
#include "chatproceedhub.h"
#include "customwindowproceed.h"
#include "proceedhelpers.h"

namespace {

// Looks the text up in the "QWidget" translation context; under another context name the existing
// translations would not be found.
QString text(const char *source)
{
    return QCoreApplication::translate("QWidget", source);
}

} // namespace

MainWindowProceed::MainWindowProceed(ChatProceedHub *hub)
    : MainWindowProceedAbstract(hub)
    , m_chatHub(hub)
{
    m_windowId = PROCEED_ID_MAIN;
    // The 3 by 3 grid has nine places, but canClickOnButton takes ids 0 to 7 only: 8 is not below
    // this count and is refused.
    m_buttonCount = 8;
    m_rows = 3;
    m_cols = 3;
    m_singleIdMode = true;
}

MainWindowProceed::~MainWindowProceed() = default;

bool MainWindowProceed::onButtonClick(int id)
{
    return standardButtonClick(id);
}

void MainWindowProceed::onAfterButtonClick(int id)
{
    // Sent before the switch, so an id that no case handles is reported too.
    ProceedHelpers::sendChoiceEvent(m_chatHub, ProceedId(m_windowId), id);
    switch (id) {
    case 0:
        ProceedHelpers::log(m_chatHub, "Выбор кнопки 'войти в чат' (#%i) на главном экране\n", id);
        onBtnSChatClick();
        break;
    case 1:
        ProceedHelpers::log(m_chatHub, "Выбор кнопки 'хочу пить' (#%i) на главном экране\n", id);
        onBtnDrinkClick();
        break;
    case 2:
        ProceedHelpers::log(m_chatHub, "Выбор кнопки 'хочу есть' (#%i) на главном экране\n", id);
        onBtnEatClick();
        break;
    case 3:
        ProceedHelpers::log(m_chatHub, "Выбор кнопки 'хочу в туалет' (#%i) на главном экране\n", id);
        onBtnWcClick();
        break;
    case 4:
        ProceedHelpers::log(m_chatHub, "Выбор кнопки 'устал' (#%i) на главном экране\n", id);
        onBtnAdd1Click();
        break;
    case 5:
        ProceedHelpers::log(m_chatHub, "Выбор кнопки 'посмотреть новости' (#%i) на главном экране\n", id);
        onBtnAdd2Click();
        break;
    case 6:
        ProceedHelpers::log(m_chatHub, "Выбор кнопки 'мемори' (#%i) на главном экране\n", id);
        OnButtonMemoryClick();
        break;
    case 7:
        ProceedHelpers::log(m_chatHub, "Выбор кнопки 'пользовательский экран' (#%i) на главном экране\n", id);
        OnButtonCustomScreenClick();
        break;
    default:
        // No action belongs to this id: the highlight is removed and state 2 requested, so
        // flashing resumes instead of the screen staying on the shown selection.
        if (m_chatHub)
            m_chatHub->unFlashAllButtons();
        m_requestedStateId = 2;
        break;
    }
}

void MainWindowProceed::prepareBeforeShow()
{
    if (ProceedHelpers::beginShow(*this, "Инициализация главного окна\n"))
        ProceedHelpers::logMatrix(*this);
}

void MainWindowProceed::quickRequest(int action, const QString &info)
{
    // The text appears under emulation too; only the request to the server is held back.
    ProceedHelpers::showInfo(*this, info);
    if (m_chatHub && !m_chatHub->getConfigInstance()->webServiceEmulation)
        m_chatHub->sendQuickAction(action);
}

void MainWindowProceed::onBtnSChatClick()
{
    if (!m_chatHub)
        return;
    if (m_chatHub->m_contacts.isEmpty())
        ProceedHelpers::showInfo(*this, text("Список контактов пуст"));
    else
        m_chatHub->showNewWindow(PROCEED_ID_CONTACTS);
}

void MainWindowProceed::onBtnDrinkClick() { quickRequest(1, text("Хочу пить")); }
void MainWindowProceed::onBtnEatClick() { quickRequest(2, text("Хочу есть")); }
void MainWindowProceed::onBtnWcClick() { quickRequest(3, text("Хочу в туалет")); }

void MainWindowProceed::onBtnAdd1Click()
{
    if (!m_chatHub)
        return;
    // Action 4 continues the numbers 1 to 3 of the quick requests, but the switch to the start
    // screen takes the place of an information text.
    m_chatHub->showNewWindow(PROCEED_ID_START);
    if (!m_chatHub->getConfigInstance()->webServiceEmulation)
        m_chatHub->sendQuickAction(4);
}

void MainWindowProceed::onBtnAdd2Click()
{
    if (!m_chatHub)
        return;
    if (m_chatHub->m_newsFeeds.isEmpty())
        ProceedHelpers::showInfo(*this, text("Список новостных лент пуст"));
    else
        m_chatHub->showNewWindow(PROCEED_ID_NEWS);
}

void MainWindowProceed::OnButtonMemoryClick()
{
    if (m_chatHub)
        m_chatHub->showNewWindow(PROCEED_ID_MEMORY_GAME);
}

void MainWindowProceed::OnButtonCustomScreenClick()
{
    // A static shared by the custom screens, so it is set before the screen is opened; a name left
    // there by an earlier choice would otherwise decide which file is meant.
    CustomWindowProceed::m_XmlConfigFileName = CustomWindowProceed::DEFAULT_USER_CUSTOM_SCREEN_NAME;
    // The folder is looked up under the working directory of the process, not beside the
    // executable.
    const QString path = QDir::currentPath() + QDir::separator() + QStringLiteral("CustomScreens") + QDir::separator()
                         + CustomWindowProceed::m_XmlConfigFileName;
    if (QFile::exists(path)) {
        if (m_chatHub)
            m_chatHub->showNewWindow(PROCEED_ID_CUSTOM);
        return;
    }
    // Gone since the menu was shown: say so rather than repeat an older text.
    if (m_chatHub) {
        if (CLogger *logger = m_chatHub->getLoggerInstance())
            logger->WarningText(QStringLiteral("Не найден пользовательский экран '%1'\n").arg(path));
    }
    ProceedHelpers::showInfo(*this, text("Пользовательский экран не найден"));
}
