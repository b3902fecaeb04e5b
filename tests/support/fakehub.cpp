/*
 * Turns each chat operation into an entry of the shared call list, and answers queries from fields
 * the test sets beforehand. Drafts are the exception: the two setters also store the text by
 * conversation, so a controller reads back what it or the test put there. The draft getters leave
 * no entry, so a trace shows when a draft was saved but not when it was looked up.
 */
#include "fakehub.h"

#include "stimullogreader.h"

#include "datanetworkworker.h"
#include "mainwindowproceedabstract.h"
#include "speechdata.h"

FakeHub::FakeHub()
{
    // The folder and the logger belong to a base class, so they exist before the notes manager and
    // outlive it; the pointer given here stays valid.
    m_notesManager.setWorkingDir(m_logDir.path());
    m_notesManager.setLogger(&m_logger);
}

void FakeHub::messagesListScrolling(bool up) { record(QStringLiteral("messagesListScrolling"), {up}); }
void FakeHub::newsListScrolling(bool up) { record(QStringLiteral("newsListScrolling"), {up}); }
void FakeHub::newsListScrollingTo(int index, int callEvent)
{
    record(QStringLiteral("newsListScrollingTo"), {index, callEvent});
}
void FakeHub::changeWriteButtonState(bool enabled) { record(QStringLiteral("changeWriteButtonState"), {enabled}); }
// List models are left out of the entry; in the operations that take them, only the flag or text
// is recorded.
void FakeHub::setMessagesShortList(QStringListModel *) { record(QStringLiteral("setMessagesShortList")); }
void FakeHub::setMessageForHistory(QStringListModel *, bool up) { record(QStringLiteral("setMessageForHistory"), {up}); }
void FakeHub::setMemoryGameResult(QStringListModel *, QStringListModel *, QString text)
{
    record(QStringLiteral("setMemoryGameResult"), {text});
}
void FakeHub::showUnreadNotification(QString text) { record(QStringLiteral("showUnreadNotification"), {text}); }
void FakeHub::hideUnreadNotification() { record(QStringLiteral("hideUnreadNotification")); }
void FakeHub::onConnectionStateChanged(int state) { record(QStringLiteral("onConnectionStateChanged"), {state}); }

void FakeHub::setInterruptedMessage(const ConversationKey &key, QString text)
{
    record(QStringLiteral("setInterruptedMessage"), {key.toString(), text});
    // A later draft for the same conversation replaces the earlier one, and an empty text is
    // stored like any other.
    m_interruptedMessages.insert(key, text);
}

// A conversation without a stored draft gives a null string.
QString FakeHub::getInterruptedMessage(const ConversationKey &key) { return m_interruptedMessages.value(key); }

void FakeHub::setInterruptedNote(const ConversationKey &key, QString text)
{
    record(QStringLiteral("setInterruptedNote"), {key.toString(), text});
    m_interruptedNotes.insert(key, text);
}

QString FakeHub::getInterruptedNote(const ConversationKey &key) { return m_interruptedNotes.value(key); }

// --- Start screen, main menu and rest screen ---------------------------------------------------------

bool FakeHub::eegConnected()
{
    record(QStringLiteral("eegConnected"));
    return m_eegConnected;
}

void FakeHub::sendQuickAction(int action) { record(QStringLiteral("sendQuickAction"), {action}); }

// Contacts, history, news and browser screens.
QVariant FakeHub::callScreen(const char *function, const QVariantList &arguments)
{
    // The prefix is only in the recorded name. A call of "reset" is listed as "callScreen:reset",
    // while its answer is looked up under "reset"; a name with no answer gives an invalid
    // QVariant.
    const QString name = QString::fromLatin1(function);
    record(QStringLiteral("callScreen:") + name, arguments);
    return m_screenResults.value(name);
}

