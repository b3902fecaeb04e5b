/*
 * Adapts the matrix keyboard to notes by overriding the hooks its click handling calls: the names
 * used in log lines, the history cell, both send cells and the exit cell. A refusal sets
 * m_infoText together with m_requestedStateId and stays on the screen; of these hooks, just the
 * exit cell opens another one.
 */
#include "chatnoteswindowproceed.h"

#include <QCoreApplication>

#include "chatproceedhub.h"

namespace {

constexpr int STATE_INFO = 7;

} // namespace

ChatNotesWindowProceed::ChatNotesWindowProceed(ChatProceedHub *hub)
    : ChatWindowProceed(hub)
{
    // Replaces the id the base constructor has just set; the base class puts it into its events
    // and picks the log wording of cell 27 by it.
    m_windowId = PROCEED_ID_CHAT_NOTES;
}

ChatNotesWindowProceed::~ChatNotesWindowProceed() = default;

const char *ChatNotesWindowProceed::openingLine() const
{
    return "Инициализация окна оригинальной клавиатуры (для заметок)\n";
}
QString ChatNotesWindowProceed::letterKeyboardName() const
{
    return QStringLiteral("На оригинальной клавиатуре (для заметок)");
}
QString ChatNotesWindowProceed::numbersKeyboardName() const
{
    return QStringLiteral("На числовой клавиатуре (для заметок)");
}

void ChatNotesWindowProceed::onHistoryCell(int id)
{
    log(QStringLiteral("На оригинальной клавиатуре (для заметок) выбран переход в историю сообщений #%1\n").arg(id));
    m_infoText = QCoreApplication::translate("QWidget", "Истории сообщений с блокнотом не существует.");
    m_requestedStateId = STATE_INFO;
}

void ChatNotesWindowProceed::refuseSending()
{
    // Message and forwarded note are left as they are, so typing can go on.
    m_infoText = QCoreApplication::translate("QWidget", "Нельзя отправлять сообщения из блокнота");
    m_requestedStateId = STATE_INFO;
}

void ChatNotesWindowProceed::onSendCell(int id)
{
    log(QStringLiteral("На оригинальной клавиатуре (для заметок) выбрана кнопка 'Отправить' #%1\n").arg(id));
    refuseSending();
}

void ChatNotesWindowProceed::onNumbersSendCell(int id)
{
    log(QStringLiteral("На числовой клавиатуре (для заметок) выбрана кнопка 'Отправить' #%1\n").arg(id));
    refuseSending();
}

void ChatNotesWindowProceed::onExitCell(int id)
{
    log(QStringLiteral("На оригинальной клавиатуре (для заметок) выбран переход на экран назад #%1\n").arg(id));
    // Both calls look up the open conversation, so they come before the change of screen.
    parkMessage();
    m_chatHub->setInterruptedNote(m_chatHub->currentConversation(), QString());
    m_mainWindow->showNewWindow(PROCEED_ID_NOTES);
}
