/*
 * Runs a chat screen whose three keyboards share one screen item, with one keyboard active at a
 * time. A chosen cell enters through onAfterButtonClick, goes to the handler of the keyboard in
 * m_mode and ends as a keyboard switch, an edit of m_message, a send or a departure. Each edit is
 * redrawn and parked in the draft, so the text outlives the screen and comes back through
 * restoreInterruptedMessage. The handlers tell the surrounding state machine how to go on through
 * m_requestedStateId.
 */
#include "threekeyboardchatwindowproceed.h"

#include <QCoreApplication>
#include <QQuickItem>

#include "cevent.h"
#include "chatproceedhub.h"
#include "graphicalparamsupdater.h"
#include "proceedhelpers.h"

namespace {

// Values for m_requestedStateId: a switch of keyboards asks for the countdown, while typing,
// sending and an id of -1 ask for the pause.
constexpr int STATE_COUNTDOWN = 1;
constexpr int STATE_PAUSE = 5;
constexpr int ROWS = 5;

// The cells each keyboard treats otherwise than typing its caption, by id within its block.
constexpr int ERASE = 17;       // keyboard 0
// Ids repeat between the keyboards: 17 erases on keyboard 0 and sends on keyboard 1, so an id has
// a meaning only together with m_mode.
constexpr int SEND = 17;        // keyboard 1
constexpr int SMILE_1 = 19;     // keyboard 2
constexpr int SMILE_2 = 20;     // keyboard 2
constexpr int LEAVE = 22;       // keyboard 2
// The two switch cells of each keyboard, and the keyboards they open.
constexpr int SWITCH_CELLS[3][2] = {{18, 19}, {18, 19}, {23, 24}};
// Read in step with SWITCH_CELLS: on keyboard 0 cell 19 stands at index 1 and so opens keyboard 2;
// on keyboard 2 cell 23 stands at index 0 and opens keyboard 0.
constexpr int SWITCH_TARGETS[3][2] = {{1, 2}, {0, 2}, {0, 1}};

} // namespace

ThreeKeyboardChatWindowProceed::ThreeKeyboardChatWindowProceed(ChatProceedHub *hub)
    : MainWindowProceedAbstract(hub)
    , m_chatHub(hub)
    , m_draft(hub, [this](const ConversationKey &recipient) { onSendRefused(recipient); })
{
    m_windowId = PROCEED_ID_THREE_KEYBOARD_CHAT;
    // No buttons are counted until loadKeyboard fills a keyboard; it also sets the columns anew
    // each time.
    m_buttonCount = 0;
    m_rows = ROWS;
    m_cols = 4;
}

ThreeKeyboardChatWindowProceed::~ThreeKeyboardChatWindowProceed() { m_message.clear(); }

// Null without a main window; loadKeyboard and onSendRefused check for that before they touch the
// screen.
QQuickItem *ThreeKeyboardChatWindowProceed::root() const
{
    return m_mainWindow ? m_mainWindow->getRootQQuickItem() : nullptr;
}

bool ThreeKeyboardChatWindowProceed::onButtonClick(int id) { return standardButtonClick(id); }

// --- the keyboards ----------------------------------------------------------------------------------

void ThreeKeyboardChatWindowProceed::initMode0() { loadKeyboard(0); }
void ThreeKeyboardChatWindowProceed::initMode1() { loadKeyboard(1); }
void ThreeKeyboardChatWindowProceed::initMode2() { loadKeyboard(2); }

// Puts one keyboard on the screen: all buttons are enabled first, then the cells are written one
// by one, and the ids are recalculated once the last cell is in place. m_mode is not touched, so
// the caller has to set it to match.
void ThreeKeyboardChatWindowProceed::loadKeyboard(int keyboard)
{
    QQuickItem *screen = root();
    if (!screen)
        return;
    QMetaObject::invokeMethod(screen, "enableAllBtn");
    // Serves as the running cell number in the loop below and ends as the size of the layout,
    // placeholders included.
    m_buttonCount = 0;
    m_rows = ROWS;
    // Keyboard 2 has five columns and the others four, which together make the 13 columns of the
    // grid.
    m_cols = keyboard == 2 ? 5 : 4;
    const int language = m_mainWindow->getConfigInstance() ? m_mainWindow->getConfigInstance()->language : 0;
    const KeyboardSignsHolder::Layout layout = keyboard == 0   ? m_signs.getThreeKeybChatKeyboard0(language)
                                               : keyboard == 1 ? m_signs.getThreeKeybChatKeyboard1(language)
                                                               : m_signs.getThreeKeybChatKeyboard2(language);
    // Cell k goes to the button numbered k; the other keyboards' cells are placeholders, which
    // disable their buttons and leave them the captions their own keyboard gave them.
    for (const taqKeyboardButtonData &cell : layout) {
        QMetaObject::invokeMethod(screen, "setBtn", Q_ARG(QVariant, m_buttonCount), Q_ARG(QVariant, cell.text),
                                  Q_ARG(QVariant, cell.image), Q_ARG(QVariant, cell.kind));
        ++m_buttonCount;
    }
    QMetaObject::invokeMethod(screen, "recalculateBtnIds");
    WorkScheme scheme = m_mainWindow->getCurrentScheme();
    GraphicalParamsUpdater::ThreeKeybChatWin(scheme, screen);
}

bool ThreeKeyboardChatWindowProceed::switchCell(int keyboard, int id)
{
    for (int i = 0; i < 2; ++i) {
        if (id == SWITCH_CELLS[keyboard][i]) {
            switchKeyboard(SWITCH_TARGETS[keyboard][i]);
            return true;
        }
    }
    return false;
}

void ThreeKeyboardChatWindowProceed::switchKeyboard(int keyboard)
{
    // Must follow the keyboard being loaded, since onAfterButtonClick picks the handler by it:
    // with a stale mode, id 17 could erase where it should send.
    m_mode = keyboard;
    loadKeyboard(keyboard);
    m_requestedStateId = STATE_COUNTDOWN;
}

// --- showing ----------------------------------------------------------------------------------------

void ThreeKeyboardChatWindowProceed::prepareBeforeShow()
{
    ProceedHelpers::log(m_mainWindow, "Инициализация окна с тремя клавиатурами\n");
    // Every keyboard leaves its captions in its own block, so all three read from the first showing.
    initMode2();
    initMode0();
    // Keyboard 1 is loaded last because each load enables all buttons and then disables those of
    // the other keyboards. The last one loaded is thus the one left selectable, and m_mode is set
    // to it.
    initMode1();
    m_mode = 1;
    restoreInterruptedMessage();
    updateMessageList();
    ProceedHelpers::logMatrix(*this);
}

QList<ThreeKeyboardChatWindowProceed::taqMessStructure> ThreeKeyboardChatWindowProceed::cutParkedText(const QString &text)
{
    QList<taqMessStructure> message;
    for (const taqMessStructure &segment : ChatMessageDraft::cutParkedText(text)) {
        // Zero marks everything that is not a known smiley, plain text included. A known one gets
        // its picture here and skips the splitting into characters below.
        const int smile = segment.kind == taqMessStructure::KIND_SMILE ? ChatMessageDraft::smileNumber(segment.text) : 0;
        if (smile) {
            message.append({ChatMessageDraft::smilePicture(smile), taqMessStructure::KIND_SMILE});
            continue;
        }
        // A token that names no smiley stays text, one segment a character as the cutting gives it.
        for (const QChar c : segment.text)
            message.append({QString(c), taqMessStructure::KIND_TEXT});
    }
    return message;
}

// Replaces m_message with what the draft has parked, so an edit that was not parked would be lost
// here. When nothing is parked, m_message becomes empty and the input line is not redrawn.
void ThreeKeyboardChatWindowProceed::restoreInterruptedMessage()
{
    m_message = cutParkedText(m_draft.parked());
    if (!m_message.isEmpty())
        updateInputMessage();
}

// Called by the draft with the recipient of a message that was refused. The parked text returns to
// the input only while this screen is shown and the same conversation is open; otherwise it would
// turn up in a message to somebody else.
void ThreeKeyboardChatWindowProceed::onSendRefused(const ConversationKey &recipient)
{
    QQuickItem *screen = root();
    if (screen && screen->objectName() == QLatin1String("threekeybchatwindow")
        && m_chatHub->currentConversation() == recipient)
        restoreInterruptedMessage();
}

// --- the message ------------------------------------------------------------------------------------

QString ThreeKeyboardChatWindowProceed::getInputText() const { return ChatMessageDraft::plainText(m_message); }

void ThreeKeyboardChatWindowProceed::addLetterToMessage(const QString &s) { ChatMessageDraft::appendText(m_message, s); }

void ThreeKeyboardChatWindowProceed::removLastFromMessage() { ChatMessageDraft::removeLast(m_message); }

// Rebuilds the whole input line from m_message at every call instead of appending to it, so
// typing, erasing and restoring can share it. A smiley becomes an image 50 by 50 with a space
// after it.
void ThreeKeyboardChatWindowProceed::updateInputMessage()
{
    QString body = QStringLiteral("<body>");
    for (const taqMessStructure &segment : qAsConst(m_message)) {
        // Captions and parked texts are shown as text, never as markup.
        if (segment.kind == taqMessStructure::KIND_TEXT)
            body += segment.text.toHtmlEscaped();
        else if (segment.kind == taqMessStructure::KIND_SMILE)
            body += QStringLiteral("<img src=\"%1\" height=\"50\" width=\"50\" align=\"top\"/> ")
                        .arg(segment.text.toHtmlEscaped());
    }
    body += QStringLiteral("</body>");
    setInputText(root(), body);
}

void ThreeKeyboardChatWindowProceed::setInputText(QQuickItem *screen, const QString &text)
{
    ChatMessageDraft::setInputText(screen, text);
}

QString ThreeKeyboardChatWindowProceed::getBtnText(QQuickItem *screen, int id)
{
    return ChatMessageDraft::getBtnText(screen, id);
}

QString ThreeKeyboardChatWindowProceed::getCurrentInputText(QQuickItem *screen)
{
    return ChatMessageDraft::getCurrentInputText(screen);
}

void ThreeKeyboardChatWindowProceed::keyPressEventRelease() { updateInputMessage(); }

// --- the message list -------------------------------------------------------------------------------

void ThreeKeyboardChatWindowProceed::onNewMessages(const QList<ContactMessage> &messages)
{
    // Nothing is spoken on this screen.
    m_draft.publishMessages(MessageListToStringList(messages, false));
}

void ThreeKeyboardChatWindowProceed::onMessageSent() { updateMessageList(); }

void ThreeKeyboardChatWindowProceed::updateMessageList() { m_draft.updateMessageList(); }

void ThreeKeyboardChatWindowProceed::onPredictsReceived(QStringList, bool, QString) {}

// --- the chosen cell --------------------------------------------------------------------------------

void ThreeKeyboardChatWindowProceed::onAfterButtonClick(int id)
{
    if (!m_mainWindow)
        return;
    // An id of -1 only asks for the pause: no event is sent and no cell is handled.
    if (id == -1) {
        m_requestedStateId = STATE_PAUSE;
        return;
    }
    // Without this check the last branch below would treat an unknown mode as keyboard 2.
    if (m_mode < 0 || m_mode > 2)
        return;
    // The chosen cell goes back to its colour for the pause; disabled cells stay as they are.
    m_mainWindow->unFlashAllButtons();
    // The event goes out before the handler runs, while root() is still the screen on which the
    // cell was chosen; the leave cell opens another window.
    if (!ProceedHelpers::webServiceEmulation(m_mainWindow)) {
        if (WebService *web = m_mainWindow->getWebserviceInstance())
            web->sendApplicationEventInThread(3003, {CEvent(QStringLiteral("window"), m_windowId),
                                                     CEvent(QStringLiteral("stimulId"), id),
                                                     CEvent(QStringLiteral("stimulText"), getBtnText(root(), id))});
    }
    if (m_mode == 0)
        onButtonClickMode0(id);
    else if (m_mode == 1)
        onButtonClickMode1(id);
    else
        onButtonClickMode2(id);
}

// The common end of an edit. m_message must already hold the change, since both the input line and
// the parked text are taken from it.
void ThreeKeyboardChatWindowProceed::typingStep()
{
    updateInputMessage();
    // Parked at every change: the rest screen can take over between two choices.
    m_draft.park(getInputText());
    m_requestedStateId = STATE_PAUSE;
}

void ThreeKeyboardChatWindowProceed::typed(const QString &caption)
{
    addLetterToMessage(caption);
    typingStep();
}

void ThreeKeyboardChatWindowProceed::addSmile(int number)
{
    m_message.append({ChatMessageDraft::smilePicture(number), taqMessStructure::KIND_SMILE});
    typingStep();
}

void ThreeKeyboardChatWindowProceed::send()
{
    // The text has to be taken before the clear below, as getInputText builds it from m_message.
    m_draft.send(getInputText(), QCoreApplication::translate("QWidget", "Я") + QStringLiteral(": %1"), QString(),
                 ChatMessageDraft::USE_NOTE);
    m_message.clear();
    // The forwarded note leaves the store when the server accepts the message, not before.
    m_chatHub->setInterruptedNote(m_chatHub->currentConversation(), QString());
    m_requestedStateId = STATE_PAUSE;
}

void ThreeKeyboardChatWindowProceed::leave()
{
    // Parked before the main menu opens, so that the next showing for this conversation can
    // restore the text.
    m_draft.park(getInputText());
    m_mainWindow->showNewWindow(PROCEED_ID_MAIN);
}

void ThreeKeyboardChatWindowProceed::onButtonClickMode0(int id)
{
    // Switch cells are tested first, so that they neither type their caption nor count as an edit.
    if (switchCell(0, id))
        return;
    if (id == ERASE) {
        removLastFromMessage();
        typingStep();
        return;
    }
    typed(getBtnText(root(), id));
}

void ThreeKeyboardChatWindowProceed::onButtonClickMode1(int id)
{
    if (switchCell(1, id))
        return;
    // Sending is handled on this keyboard alone and erasing on keyboard 0 alone, so a correction
    // made from here needs a switch first.
    if (id == SEND) {
        send();
        return;
    }
    typed(getBtnText(root(), id));
}

void ThreeKeyboardChatWindowProceed::onButtonClickMode2(int id)
{
    if (switchCell(2, id))
        return;
    // Only smileys 1 and 2 have cells here; 3 and 4 can still enter the message through a parked
    // text.
    switch (id) {
    case SMILE_1: addSmile(1); return;
    case SMILE_2: addSmile(2); return;
    case LEAVE: leave(); return;
    default: typed(getBtnText(root(), id));
    }
}
