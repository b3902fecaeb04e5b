/*
 * Shows a screen of cells read from an XML file and acts on the cell that was chosen.
 * prepareBeforeShow sets the default grid, lets the file named by m_XmlConfigFileName override it,
 * passes the grid to QML and then has UpdateScreen fill the cells. onAfterButtonClick reports the
 * choice by event and datagram, then picks one outcome: main screen, another custom screen,
 * message or plain blinking. The file name is static, so a choice made on one screen selects the
 * file that the next prepareBeforeShow reads.
 */
#include "customwindowproceed.h"

#include <QDir>
#include <QFileInfo>
#include <QQuickItem>

#include "Logger.h"
#include "cevent.h"
#include "chatproceedhub.h"
#include "customscreenfile.h"
#include "graphicalparamsupdater.h"
#include "qmlrootcall.h"

QString CustomWindowProceed::m_XmlConfigFileName = QStringLiteral("CustomScreen.xml");
QString CustomWindowProceed::DEFAULT_USER_CUSTOM_SCREEN_NAME = QStringLiteral("CustomScreen.xml");

namespace {
constexpr int STATE_BLINK = 2;
constexpr int STATE_SHOW_INFO = 7;
} // namespace

// The default screen is written only when no such file exists, so a file the carer has edited is
// kept. The UDP address and port written into it are the member initialisers, since no file has
// been read yet.
CustomWindowProceed::CustomWindowProceed(ChatProceedHub *hub)
    : MainWindowProceedAbstract(hub)
    , m_workingDir(QDir::currentPath())
    , m_chatHub(hub)
{
    m_windowId = PROCEED_ID_CUSTOM;
    resetGrid();
    QFile file(QDir(CustomScreenFile::screensFolder(m_workingDir)).filePath(DEFAULT_USER_CUSTOM_SCREEN_NAME));
    if (!file.exists())
        CreateDefaultCustomButtonsConfig(file);
}

CustomWindowProceed::~CustomWindowProceed() = default;

// Null as long as there is no main window, so callers check the result before printing.
CLogger *CustomWindowProceed::logger()
{
    return m_mainWindow ? m_mainWindow->getLoggerInstance() : nullptr;
}

// Overwrites the header's initial values with the chat defaults. The UDP address and port are left
// out, so they outlive a change of screen.
void CustomWindowProceed::resetGrid()
{
    const CustomScreenInfo grid = CustomScreenFile::chatScreenDefaults();
    m_singleIdMode = grid.singleFlashingMode;
    m_rows = grid.rows;
    m_cols = grid.columns;
    m_buttonCount = m_rows * m_cols;
    m_buttonWidth = grid.buttonWidth;
    m_buttonHeight = grid.buttonHeight;
    m_screenOffsetX = grid.screenOffsetX;
    m_screenOffsetY = grid.screenOffsetY;
    m_imagesOpacity = grid.imagesOpacity.toFloat();
}

void CustomWindowProceed::CreateDefaultCustomButtonsConfig(QFile &file)
{
    // The folder is the carer's to make; without it there is no default screen either.
    if (!QFileInfo(file.fileName()).dir().exists()) {
        if (CLogger *log = logger())
            log->Print("Файл пользовательского экрана не создан, нет папки: %s\n", qUtf8Printable(file.fileName()));
        else
            qWarning("Custom screen file not written, its folder is missing: %s", qUtf8Printable(file.fileName()));
        return;
    }
    CustomScreenFile::writeChatDefaultScreen(file.fileName(), m_udpAddress.toString(), m_udpPort, logger());
}

// The present settings go into the read as its starting values, and the members are assigned only
// once the result is known to be usable. A usable file whose cells are all invisible still changes
// the grid, yet returns false.
bool CustomWindowProceed::LoadCustomButtonsConfig(QFile &file)
{
    CustomScreenInfo current;
    current.singleFlashingMode = m_singleIdMode;
    current.rows = m_rows;
    current.columns = m_cols;
    current.buttonWidth = m_buttonWidth;
    current.buttonHeight = m_buttonHeight;
    current.screenOffsetX = m_screenOffsetX;
    current.screenOffsetY = m_screenOffsetY;
    current.imagesOpacity = QString::number(double(m_imagesOpacity));
    CustomScreenFile::ReadOptions options;
    options.cellDefaults = CustomScreenFile::chatCellDefaults();
    // A click is resolved by cell id, so two cells with one id could not be told apart.
    options.skipDuplicateIds = true;
    options.logger = logger();
    const CustomScreenFile::ReadResult result = CustomScreenFile::read(file.fileName(), current, options);
    if (!result.usable())
        return false;

    // Invisible cells are left out of m_buttons altogether, so a click with their id finds nothing
    // to act on.
    m_buttons.clear();
    for (const CCustomButton &button : result.cells) {
        if (button.visible)
            m_buttons << button;
    }
    const CustomScreenInfo &info = result.info;
    m_singleIdMode = info.singleFlashingMode;
    m_rows = info.rows;
    m_cols = info.columns;
    m_buttonWidth = info.buttonWidth;
    m_buttonHeight = info.buttonHeight;
    m_screenOffsetX = info.screenOffsetX;
    m_screenOffsetY = info.screenOffsetY;
    bool ok = false;
    // The opacity travels as text; text that is not a number gives 0.
    m_imagesOpacity = info.imagesOpacity.toFloat(&ok);
    if (!ok)
        m_imagesOpacity = 0;
    // A file without udp_ip or udp_port keeps the values in force, which may come from a screen
    // shown earlier.
    if (result.udpIp) {
        m_udpAddress = QHostAddress(*result.udpIp);
        if (m_udpAddress.isNull() && options.logger)
            options.logger->Print("Пользовательский экран %s: udp_ip \"%s\" не является адресом\n",
                                  qUtf8Printable(file.fileName()), qUtf8Printable(*result.udpIp));
    }
    if (result.udpPort)
        m_udpPort = *result.udpPort;
    // Must follow the new rows and columns: UpdateScreen and the click check both take 0 to
    // m_buttonCount - 1 as the valid ids. A grid of 3 by 4 gives 12 cells, ids 0 to 11.
    m_buttonCount = m_rows * m_cols;
    return !m_buttons.isEmpty();
}

void CustomWindowProceed::prepareBeforeShow()
{
    if (!m_mainWindow)
        return;
    QQuickItem *root = m_mainWindow->getRootQQuickItem();
    if (!root)
        return;
    // Starting from the defaults keeps the previous screen's grid from being handed to the read,
    // or from staying in place when there is no readable file.
    resetGrid();
    // A screen that cannot be read shows no cell: the last screen's cells would act unseen.
    m_buttons.clear();
    const QString screen = CustomScreenFile::screenPath(m_workingDir, m_XmlConfigFileName, logger());
    if (screen.isEmpty()) {
        if (CLogger *log = logger())
            log->Print("Пользовательский экран не найден: %s\n", qUtf8Printable(m_XmlConfigFileName));
    } else {
        QFile file(screen);
        LoadCustomButtonsConfig(file);
    }
    // Runs without a readable file too; QML then gets the default grid, and UpdateScreen hides its
    // cells.
    callQmlRoot(root, "init_custom",
                {m_rows, m_cols, m_buttonWidth, m_buttonHeight, m_screenOffsetX, m_screenOffsetY});
    CLogger *log = logger();
    if (log)
        log->Print("Инициализация окна пользовательского экрана (Custom Screen)\n");
    WorkScheme scheme = m_mainWindow->getCurrentScheme();
    GraphicalParamsUpdater::customWin(scheme, root);
    UpdateScreen();
    if (log)
        log->Print("\tМатрица: %ix%i\n\tКоличество кнопок: %i\n", m_rows, m_cols, m_buttonCount);
}

void CustomWindowProceed::UpdateScreen()
{
    if (!m_mainWindow)
        return;
    QQuickItem *root = m_mainWindow->getRootQQuickItem();
    if (!root)
        return;
    // m_buttons holds visible cells only, so each cell of the grid is hidden first and those with
    // content are set afterwards. In the other order the hiding would undo the setting.
    for (int id = 0; id < m_buttonCount; ++id)
        callQmlRoot(root, "hideButton", {id});
    for (const CCustomButton &button : qAsConst(m_buttons))
        callQmlRoot(root, "setButton",
                    {button.id, button.caption, CustomScreenFile::pictureUrl(m_workingDir, button.picture, logger()),
                     CustomScreenFile::pictureUrl(m_workingDir, button.flashedPicture, logger()), 0});
    callQmlRoot(root, "setButtonImageOpacity", {m_imagesOpacity});
}

bool CustomWindowProceed::onButtonClick(int id)
{
    if (!standardButtonClick(id))
        return false;
    if (CLogger *log = logger())
        log->Print("Выбор кнопки #%i на пользовательском экране (Custom Screen)\n", id);
    return true;
}

// Cell 5 sends the text "TESSALINE5". A failed write is logged and otherwise ignored, so the
// cell's further action goes on.
void CustomWindowProceed::sendDatagram(int id)
{
    const QByteArray datagram = QString::asprintf("TESSALINE%i", id).toLatin1();
    // Keeps the low 16 bits: a configured 70000 becomes port 4464.
    const quint16 port = quint16(m_udpPort & 0xFFFF);
    if (m_udpSocket.writeDatagram(datagram, m_udpAddress, port) != datagram.size()) {
        if (CLogger *log = logger())
            log->Print("Не удалось отправить UDP на %s:%u: %s\n", qUtf8Printable(m_udpAddress.toString()),
                       unsigned(port), qUtf8Printable(m_udpSocket.errorString()));
    }
}

// The caller must have checked m_mainWindow. Without a matching contact or a web service nothing
// is sent.
void CustomWindowProceed::sendMessageToContact(const CCustomButton &button)
{
    if (button.contactId == 0 || button.contactKind == -1)
        return;
    // Id and kind must both match, so a contact of another kind with the same number does not
    // receive the message.
    for (const ContactInfo &contact : qAsConst(m_mainWindow->m_contacts)) {
        if (contact.id != button.contactId || int(contact.type) != button.contactKind)
            continue;
        WebService *web = m_mainWindow->getWebserviceInstance();
        if (!web)
            return;
        WebService::SendMessageStruct message;
        message.id = button.contactId;
        message.param = 1;
        message.text = button.message;
        message.type = contact.type;
        web->writeMessageInThread(message);
        if (CLogger *log = logger())
            log->Print("Отправка сообщения с кастомного экрана: %s\n", qUtf8Printable(button.message));
        return;
    }
}

void CustomWindowProceed::onAfterButtonClick(int id)
{
    if (!m_mainWindow)
        return;
    const CCustomButton *chosen = nullptr;
    for (const CCustomButton &button : qAsConst(m_buttons)) {
        if (button.id == id) {
            chosen = &button;
            break;
        }
    }
    // Only a cell on the screen acts.
    if (!chosen || id < 0 || id >= m_buttonCount) {
        m_requestedStateId = STATE_BLINK;
        return;
    }
    // A copy, because prepareBeforeShow clears and refills m_buttons, which would leave the
    // pointer dangling.
    const CCustomButton button = *chosen;
    // Trimmed and in lower case for the comparison with the main screen's name and for the event;
    // the file lookup below uses the name as written.
    const QString target = button.targetScreen.trimmed().toLower();
    ProgramConfig *config = m_mainWindow->getConfigInstance();
    // A missing configuration counts as no emulation.
    const bool emulated = config && config->webServiceEmulation != 0;
    if (!emulated) {
        if (WebService *web = m_mainWindow->getWebserviceInstance())
            web->sendApplicationEventInThread(3003, {CEvent(QStringLiteral("window"), int(PROCEED_ID_CUSTOM)),
                                                     CEvent(QStringLiteral("stimulId"), id),
                                                     CEvent(QStringLiteral("screenName"), target)});
    }
    // Sent under emulation too, and ahead of the branches below, so the listener hears of the
    // choice whatever it leads to.
    sendDatagram(id);
    m_mainWindow->unFlashAllButtons();

    if (target == CCustomButton::mainScreen()) {
        if (CLogger *log = logger())
            log->Print("Выход с пользовательского экрана на главный экран\n");
        // Set before the window changes, so that the next visit to the custom screen starts at the
        // default file again.
        m_XmlConfigFileName = DEFAULT_USER_CUSTOM_SCREEN_NAME;
        m_mainWindow->showNewWindow(PROCEED_ID_MAIN);
        return;
    }
    // A target whose file is not found does not end the action: the cell falls through to its
    // message, or to blinking when it has none.
    if (!target.isEmpty() && !CustomScreenFile::screenPath(m_workingDir, button.targetScreen, logger()).isEmpty()) {
        if (CLogger *log = logger())
            log->Print("Переход на пользовательский экран: %s\n", qUtf8Printable(button.targetScreen));
        m_XmlConfigFileName = button.targetScreen;
        m_mainWindow->showNewWindow(PROCEED_ID_CUSTOM);
        return;
    }
    if (button.message.isEmpty()) {
        m_requestedStateId = STATE_BLINK;
        return;
    }
    // Emulation suppresses only the sending; the text is shown either way.
    if (!emulated)
        sendMessageToContact(button);
    m_infoText = button.message;
    m_requestedStateId = STATE_SHOW_INFO;
}
