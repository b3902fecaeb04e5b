/*
 * Types text in two choices on a circle of eight sectors: the first opens a group of letters, the
 * second takes a letter from it. m_mode holds the circle shown, and onButtonClickMode decides by
 * it and the sector number what a click means. openCircle loads a circle through initMode and asks
 * for the countdown state, while clicks that keep the circle ask for the pause state. Typing and
 * erasing both refresh the input field and park the text, so the stored text follows the message.
 */
#include "chatpiewindowproceed.h"

#include <QCoreApplication>
#include <QQuickItem>

#include "chatproceedhub.h"
#include "graphicalparamsupdater.h"

namespace {

constexpr int SECTORS = 8;
constexpr int SEND_OR_BACK = 0;
constexpr int ERASE = 7;
constexpr int MAIN_CIRCLE = 0;
constexpr int STATE_COUNTDOWN = 1;
constexpr int STATE_PAUSE = 5;

} // namespace

ChatPieWindowProceed::ChatPieWindowProceed(ChatProceedHub *hub)
    : BaseChatWindowProceed(hub)
{
    m_windowId = PROCEED_ID_CHAT_PIE_LOADING;
    m_buttonCount = 0;
    m_singleIdMode = true;
    m_rows = 1;
    m_cols = SECTORS;
}

ChatPieWindowProceed::~ChatPieWindowProceed() = default;

void ChatPieWindowProceed::prepareBeforeShow() { prepareChatKeyboard("Инициализация окна секторальной клавиатуры\n"); }

void ChatPieWindowProceed::updatePredicts() {}

void ChatPieWindowProceed::onAfterButtonClick(int id) { onButtonClickMode(id); }

void ChatPieWindowProceed::initMode()
{
    QQuickItem *root = m_mainWindow ? m_mainWindow->getRootQQuickItem() : nullptr;
    if (!root)
        return;
    // Serves as the cell index during the load and as the cell count after it, so it has to start
    // from 0 each time; otherwise a second load would go on numbering after the first circle's
    // last cell.
    m_buttonCount = 0;
    m_rows = 1;
    m_cols = SECTORS;
    callRoot("enableAllBtn", {});
    for (const taqKeyboardButtonData &cell : m_signs.getChatPieKeyboardMain(language(), m_mode)) {
        callRoot("setBtn", {m_buttonCount, cell.text, cell.image, cell.kind});
        ++m_buttonCount;
    }
    WorkScheme scheme = m_mainWindow->getCurrentScheme();
    GraphicalParamsUpdater::chatPieWin(scheme, root);
}

void ChatPieWindowProceed::sendScreenChange(int subscreen)
{
    // Both window fields carry the same id because the screen stays; the subscreen alone tells the
    // circles apart.
    sendEvent(3002, {CEvent(QStringLiteral("window"), m_windowId), CEvent(QStringLiteral("to_window"), m_windowId),
                     CEvent(QStringLiteral("subscreen"), subscreen)});
}

void ChatPieWindowProceed::openCircle(int circle, bool announce)
{
    if (circle == MAIN_CIRCLE)
        logLine(QStringLiteral("Переход на основной экран секторальной клавиатуры\n"));
    else
        logLine(QStringLiteral("Переход на новый экран секторальной клавиатуры #%1\n").arg(circle));
    if (announce)
        sendScreenChange(circle);
    // Set before initMode, which picks the layout by it.
    m_mode = circle;
    initMode();
    m_requestedStateId = STATE_COUNTDOWN;
}

void ChatPieWindowProceed::typeLetter(int id)
{
    // Read before openCircle below, which gives the sectors new captions. With group 2 open,
    // sector 3 types the caption it shows now, not that of the main circle.
    const QString caption = getBtnText(m_chatHub->getRootQQuickItem(), id);
    logLine(QStringLiteral("На секторальной клавиатуре нажата кнопка #%1 с текстом '%2'\n").arg(id).arg(caption));
    sendEvent(3003, {CEvent(QStringLiteral("window"), m_windowId), CEvent(QStringLiteral("stimulId"), id),
                     CEvent(QStringLiteral("stimulText"), caption)});
    addLetterToMessage(caption);
    updateInputMessage();
    openCircle(MAIN_CIRCLE, false);
    parkMessage();
}

void ChatPieWindowProceed::erase()
{
    // Kept from before the erasing: it decides whether to leave, and its length goes into the log
    // next to the new one.
    const QString before = getInputText();
    if (before.isEmpty()) {
        leave();
        return;
    }
    removLastFromMessage();
    updateInputMessage();
    parkMessage();
    // What the user typed stays out of the log: only its length.
    logLine(QStringLiteral("На секторальной клавиатуре нажата кнопка стереть\n\tОригинальный текст: длина %1\n"
                           "\tОбработанный текст: длина %2\n")
                .arg(before.size())
                .arg(getInputText().size()));
    sendEvent(3001, {CEvent(QStringLiteral("window"), m_windowId), CEvent(QStringLiteral("text"), before)});
    // Erasing also closes an open group.
    if (m_mode != MAIN_CIRCLE) {
        // Done here without openCircle, so closing a group by erasing writes no log line about a
        // change of circle and sends no screen event.
        m_mode = MAIN_CIRCLE;
        initMode();
        m_requestedStateId = STATE_COUNTDOWN;
    } else {
        m_requestedStateId = STATE_PAUSE;
    }
}

void ChatPieWindowProceed::leave()
{
    // An opener other than the history screen leads back to the contacts.
    const ProceedId back = m_chatHub->m_chatKeyboardOpener == PROCEED_ID_MESSAGES ? PROCEED_ID_MESSAGES : PROCEED_ID_CONTACTS;
    logLine(QStringLiteral("На секторальной клавиатуре нажата кнопка стереть при пустом сообщении: переход на экран #%1\n")
                .arg(int(back)));
    // Leaving is reported as an erase with an empty text, since it was the erase sector that was
    // pressed.
    sendEvent(3001, {CEvent(QStringLiteral("window"), m_windowId), CEvent(QStringLiteral("text"), QString())});
    parkMessage();
    m_chatHub->showNewWindow(back);
}

void ChatPieWindowProceed::onButtonClickMode(int id)
{
    if (!m_chatHub)
        return;
    m_chatHub->unFlashAllButtons();
    if (id < 0 || id >= SECTORS) {
        // No sector has this number: nothing is chosen and flashing goes on.
        m_requestedStateId = STATE_PAUSE;
        return;
    }
    // Tested before the circle, because this sector erases on the main circle and in a group
    // alike.
    if (id == ERASE) {
        erase();
    } else if (m_mode == MAIN_CIRCLE && id == SEND_OR_BACK) {
        // The "%1" is added after the translation, so the translated part needs no placeholder;
        // together they form the echo line.
        sendMessage(QCoreApplication::translate("QWidget", "Я: ") + QStringLiteral("%1"),
                    "Отправка сообщения с экрана секторальной клавиатуры, длина текста %1\n", ChatMessageDraft::KEEP_NOTE);
        m_requestedStateId = STATE_PAUSE;
    } else if (m_mode == MAIN_CIRCLE) {
        // Sectors 0 and 7 are dealt with above, so id is 1 to 6 here and serves directly as the
        // group's number.
        openCircle(id, true);
    } else if (id == SEND_OR_BACK) {
        openCircle(MAIN_CIRCLE, true);
    } else {
        typeLetter(id);
    }
}
