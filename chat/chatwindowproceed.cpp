/*
 * Runs the matrix keyboard with its two layouts: letters on 5x9 cells (m_mode 0) and numbers with
 * smileys on 5x6 (m_mode 1). onAfterButtonClick hands a click to the handler of the current
 * layout, which treats certain cell ids as commands and types the caption of the others. A handler
 * ends by requesting a state for the screen or by opening another window. Changes to the message
 * go to the input field and are parked under the open conversation, so the text survives leaving
 * the screen. The virtual cell handlers and name functions let a derived keyboard change what
 * single cells do without touching the dispatch.
 */
#include "chatwindowproceed.h"

#include <QCoreApplication>
#include <QQuickItem>

#include "chatproceedhub.h"
#include "cnotesmanager.h"
#include "graphicalparamsupdater.h"

namespace {

constexpr int STATE_COUNTDOWN = 1;
constexpr int STATE_PAUSE = 5;
constexpr int STATE_INFO = 7;

} // namespace

ChatWindowProceed::ChatWindowProceed(ChatProceedHub *hub)
    : BaseChatWindowProceed(hub)
{
    m_windowId = PROCEED_ID_CHAT;
    m_buttonCount = 0;
    m_rows = 5;
    m_cols = 9;
}

ChatWindowProceed::~ChatWindowProceed() = default;

const char *ChatWindowProceed::openingLine() const { return "Инициализация окна оригинальной клавиатуры\n"; }
QString ChatWindowProceed::letterKeyboardName() const { return QStringLiteral("На оригинальной клавиатуре"); }
QString ChatWindowProceed::numbersKeyboardName() const { return QStringLiteral("На числовой клавиатуре"); }

void ChatWindowProceed::log(const QString &line) { logLine(line); }

void ChatWindowProceed::prepareBeforeShow() { prepareChatKeyboard(openingLine()); }

void ChatWindowProceed::initMode0() { loadLayout(chatLayout(), 0); }

void ChatWindowProceed::initMode1() { loadLayout(m_signs.getAdditionalChatKeyboard(language()), 1); }

void ChatWindowProceed::loadLayout(const KeyboardSignsHolder::Layout &layout, int mode)
{
    QQuickItem *root = m_mainWindow ? m_mainWindow->getRootQQuickItem() : nullptr;
    // Without a screen nothing is loaded, and the button count and matrix size keep their earlier
    // values.
    if (!root)
        return;
    callRoot("enableAllBtn", {});
    m_buttonCount = 0;
    m_rows = 5;
    // The cell ids follow from the size: 45 letter cells have the ids 0 to 44 and 30 number cells
    // the ids 0 to 29, which is why the same id can mean different things in the two click
    // handlers.
    m_cols = mode == 0 ? 9 : 6;
    // Every letter cell is enabled and keeps its id; the numbers' placeholders lose theirs once disabled.
    if (mode == 0)
        callRoot("recalculateBtnIds", {});
    // Phrases are shown when there are at least three, one for each phrase cell; with fewer, those
    // cells keep the captions of the layout.
    const bool predicted = mode == 0 && m_predicts.size() >= 3;
    for (const taqKeyboardButtonData &cell : layout) {
        const int k = m_buttonCount;
        // The phrase cells lie nine apart, so k / 9 turns 0, 9 and 18 into the phrase indexes 0, 1
        // and 2.
        const bool phrase = k == 0 || k == 9 || k == 18;
        callRoot("setBtn", {k, predicted && phrase ? predictCaption(k / 9) : cell.text, cell.image, cell.kind});
        ++m_buttonCount;
    }
    if (mode == 1)
        callRoot("recalculateBtnIds", {});
    WorkScheme scheme = m_mainWindow->getCurrentScheme();
    GraphicalParamsUpdater::chatWin(scheme, root, mode);
}

void ChatWindowProceed::onAfterButtonClick(int id)
{
    if (!m_mainWindow)
        return;
    m_mainWindow->unFlashAllButtons();
    // Sent before the click is handled, because the handler may load the other layout or open
    // another window, and the caption under this id would then be a different one.
    sendEvent(3003, {CEvent(QStringLiteral("window"), m_windowId), CEvent(QStringLiteral("stimulId"), id),
                     CEvent(QStringLiteral("stimulText"), getBtnText(m_mainWindow->getRootQQuickItem(), id))});
    if (m_mode == 0)
        onButtonClickMode0(id);
    else
        onButtonClickMode1(id);
}

void ChatWindowProceed::typingStepLetters()
{
    sendTypingMessageRequest();
    updateInputMessage();
    m_requestedStateId = STATE_PAUSE;
    // The phrases are refreshed after the message has changed, so they are asked for with the new
    // text in place.
    restartPredictClock();
    updatePredicts();
    parkMessage();
}

void ChatWindowProceed::typingStepNumbers()
{
    // Leaves out the phrase refresh of the letter step, since the number layout has no phrase
    // cells.
    updateInputMessage();
    sendTypingMessageRequest();
    m_requestedStateId = STATE_PAUSE;
    // Parked at every change, as on the letters: a rest-screen visit or a refused message loses nothing.
    parkMessage();
}

void ChatWindowProceed::erase(const QString &keyboardName)
{
    // Taken before the erasing, because the log needs both lengths: erasing one letter of a
    // five-letter word logs 5 and 4. Unlike on the sector keyboard, erasing an empty message does
    // not leave the screen.
    const QString before = getInputText();
    removLastFromMessage();
    updateInputMessage();
    sendTypingMessageRequest();
    restartPredictClock();
    m_requestedStateId = STATE_PAUSE;
    parkMessage();
    // What the user typed stays out of the log: only its length.
    log(QStringLiteral("%1 нажата кнопка стереть\n\tОригинальный текст: длина %2\n\tОбработанный текст: длина %3\n")
            .arg(keyboardName)
            .arg(before.size())
            .arg(getInputText().size()));
    sendEvent(3001, {CEvent(QStringLiteral("window"), m_windowId), CEvent(QStringLiteral("text"), before)});
}

void ChatWindowProceed::send(const QString &lineFormat)
{
    // The bytes of toUtf8() live until the end of this statement, so the pointer is good for the
    // call but must not be kept. The call also has to come before the note is cleared below, as
    // ChatMessageDraft::send reads the note from the store when it is told to use it.
    sendMessage(QCoreApplication::translate("QWidget", "Я: %1"), lineFormat.toUtf8().constData());
    m_requestedStateId = STATE_PAUSE;
    sendTypingMessageRequest();
    restartPredictClock();
    // The forwarded note leaves the store when the server accepts the message, not before.
    m_chatHub->setInterruptedNote(m_chatHub->currentConversation(), QString());
}

void ChatWindowProceed::switchLayout(int mode)
{
    // Both window fields name this screen, as the change of layout does not leave it; "numeric" is
    // 1 on the way to the numbers and 0 on the way back.
    sendEvent(3002, {CEvent(QStringLiteral("window"), m_windowId), CEvent(QStringLiteral("to_window"), m_windowId),
                     CEvent(QStringLiteral("numeric"), mode == 1 ? 1 : 0)});
    // Later clicks are dispatched by this value, so it has to change together with the layout: id
    // 27 adds to the notes on the letters and erases on the numbers.
    m_mode = mode;
    if (mode == 1)
        initMode1();
    else
        initMode0();
    // The cells are new to the user, so the countdown is requested here instead of the pause that
    // follows typing.
    m_requestedStateId = STATE_COUNTDOWN;
}

void ChatWindowProceed::addToNotes()
{
    const QString text = getInputText();
    CNotesManager *notes = m_chatHub->getNotesManager();
    WebService *web = m_chatHub->getWebserviceInstance();
    // The account's notes are read before the duplicate check, so a note not yet loaded is found.
    if (notes && web)
        notes->Load(web->userId());
    // Trimming serves the check alone: a text of nothing but spaces is turned down, while any
    // other is saved with its spaces as typed.
    if (text.trimmed().isEmpty()) {
        m_infoText = QCoreApplication::translate("QWidget", "Введите сообщение для сохранения");
    } else if (!notes || notes->Exists(text)) {
        m_infoText = QCoreApplication::translate("QWidget", "Сообщение уже есть в заметках!");
    } else {
        const ConversationKey key = m_chatHub->currentConversation();
        // The first argument is the note this conversation was opened with, or an empty text when
        // there is none. It is read before setInterruptedNote below clears it.
        const bool saved = notes->Replace(m_chatHub->getInterruptedNote(key), text);
        setInputText(m_chatHub->getRootQQuickItem(), QString());
        m_message.clear();
        sendTypingMessageRequest();
        restartPredictClock();
        m_chatHub->setInterruptedNote(key, QString());
        m_infoText = saved ? QCoreApplication::translate("QWidget", "Сообщение добавлено в заметки!")
                           : QCoreApplication::translate("QWidget", "Не удалось сохранить заметки!");
    }
    // Each branch above has set m_infoText, so the information state has a text to show whatever
    // the outcome.
    m_requestedStateId = STATE_INFO;
}

void ChatWindowProceed::onHistoryCell(int id)
{
    log(QStringLiteral("На оригинальной клавиатуре выбран переход в историю сообщений #%1\n").arg(id));
    // The text is parked, but the forwarded note is kept, unlike in onExitCell: the history
    // belongs to the same conversation.
    parkMessage();
    m_mainWindow->showNewWindow(PROCEED_ID_MESSAGES);
}

void ChatWindowProceed::onSendCell(int)
{
    send(QStringLiteral("Отправка сообщения с экрана оригинальной клавиатуры, длина текста %1\n"));
}

void ChatWindowProceed::onNumbersSendCell(int)
{
    send(QStringLiteral("Отправка сообщения с экрана числовой клавиатуры, длина текста %1\n"));
}

void ChatWindowProceed::onExitCell(int id)
{
    log(QStringLiteral("На оригинальной клавиатуре выбран переход на экран со списком контактов #%1\n").arg(id));
    parkMessage();
    // Leaving for the contacts ends the use of the forwarded note, so a text typed here later is
    // not tied to it. The message itself stays parked.
    m_chatHub->setInterruptedNote(m_chatHub->currentConversation(), QString());
    m_mainWindow->showNewWindow(PROCEED_ID_CONTACTS);
}

void ChatWindowProceed::onButtonClickMode0(int id)
{
    if (!m_chatHub)
        return;
    const QString name = letterKeyboardName();
    // Maps the cells 0, 9 and 18 to the phrases 0, 1 and 2; -1 stands for a cell that is no phrase
    // cell.
    const int phrase = id == 0 ? 0 : id == 9 ? 1 : id == 18 ? 2 : -1;
    // When the list has no phrase for the cell, the click falls through to the switch, where these
    // ids have no case of their own, and the caption is typed like a letter.
    if (phrase >= 0 && m_predicts.size() > phrase) {
        QString prediction = m_predicts.at(phrase);
        log(QStringLiteral("%1 выбрана фраза быстрого набора #%2 с текстом '%3'\n").arg(name).arg(id).arg(prediction));
        // The leading space is not typed itself: checkLastSpaceOnMessage deals with the gap before
        // the phrase, and " you" is then added as "you".
        if (prediction.startsWith(QLatin1Char(' '))) {
            checkLastSpaceOnMessage();
            prediction.remove(0, 1);
        }
        addLetterToMessage(prediction);
        typingStepLetters();
        return;
    }
    switch (id) {
    case 27:
        log(QStringLiteral("%1 %2 'Добавить в заметки' #%3\n")
                .arg(name, m_windowId == PROCEED_ID_CHAT_NOTES ? QStringLiteral("выбрана кгопка")
                                                                : QStringLiteral("выбрана кнопка"))
                .arg(id));
        addToNotes();
        return;
    case 36:
        onHistoryCell(id);
        return;
    case 41:
        log(QStringLiteral("%1 выбран переход на числовую клавиатуру #%2\n").arg(name).arg(id));
        log(QStringLiteral("Инициализация окна числовой клавиатуры\n"));
        switchLayout(1);
        // Logged after the switch, because m_buttonCount holds the count of the number layout only
        // once that is loaded.
        log(QStringLiteral("\tМатрица: %1x%2\n\tКоличество кнопок: %3\n").arg(5).arg(6).arg(m_buttonCount));
        return;
    case 42:
        erase(name);
        return;
    case 43:
        onSendCell(id);
        return;
    case 44:
        onExitCell(id);
        return;
    default: {
        // The caption comes from the screen and not from the layout, so what is typed is what the
        // cell shows.
        const QString caption = getBtnText(m_chatHub->getRootQQuickItem(), id);
        log(QStringLiteral("%1 выбрана буква набора #%2 с текстом '%3'\n").arg(name).arg(id).arg(caption));
        addLetterToMessage(caption);
        typingStepLetters();
    }
    }
}

void ChatWindowProceed::onButtonClickMode1(int id)
{
    if (!m_chatHub)
        return;
    const QString name = numbersKeyboardName();
    // Gives the smiley number of the four smiley cells; 0 means the click is for the switch below.
    const int smile = id == 4 ? 1 : id == 5 ? 2 : id == 10 ? 3 : id == 11 ? 4 : 0;
    if (smile) {
        log(QStringLiteral("%1 выбран смайлик %2 #%3\n").arg(name).arg(smile).arg(id));
        // Added as a token, the form that plainText passes on unchanged and cutParkedText reads
        // back.
        addImageToMessage(QStringLiteral("{smile%1}").arg(smile));
        if (smile == 4) {
            updateInputMessage();
            m_requestedStateId = STATE_PAUSE;
            parkMessage();
        } else {
            typingStepNumbers();
        }
        return;
    }
    switch (id) {
    case 17:
        log(QStringLiteral("На числовой клавиатуре выбран переход на экран паузы #%1\n").arg(id));
        sendEvent(3002, {CEvent(QStringLiteral("window"), m_windowId), CEvent(QStringLiteral("to_window"), 18),
                         CEvent(QStringLiteral("numeric"), 0)});
        updateInputMessage();
        // Parked before the window changes, so the unfinished text is still there after the pause.
        // No state is requested, as this screen is being left.
        parkMessage();
        m_mainWindow->showNewWindow(PROCEED_ID_BLOCKED);
        return;
    case 27:
        erase(name);
        return;
    case 28:
        onNumbersSendCell(id);
        return;
    case 29:
        log(QStringLiteral("%1 выбран переход на основную клавиатуру #%2\n").arg(name).arg(id));
        // Loading the letters again also puts the current phrases back into their cells when there
        // are enough of them.
        switchLayout(0);
        return;
    default: {
        const QString caption = getBtnText(m_chatHub->getRootQQuickItem(), id);
        log(QStringLiteral("%1 выбран символ #%2 с текстом '%3'\n").arg(name).arg(id).arg(caption));
        addLetterToMessage(caption);
        typingStepNumbers();
    }
    }
}
