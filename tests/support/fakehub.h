#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include "Logger.h"
#include "chatproceedhub.h"
#include "cnotesmanager.h"
#include "contactsimageprovider.h"
#include "fakeproceedhub.h"
#include "stimullogger.h"

class MainWindowProceedAbstract;

// A chat hub without a window for the controller and state tests. Every call of the hub interface
// is recorded, in order, as "name(arguments)"; the clock (monotonicMs) only moves when the test steps
// it, so a selection of seconds runs in microseconds. The clock reads are not recorded.
class FakeHub : public FakeProceedHub<ChatProceedHub>
{
public:
    FakeHub();

    void messagesListScrolling(bool up) override;
    void newsListScrolling(bool up) override;
    void newsListScrollingTo(int index, int callEvent) override;
    void changeWriteButtonState(bool enabled) override;
    void setMessagesShortList(QStringListModel *model) override;
    void setMessageForHistory(QStringListModel *model, bool up) override;
    void setMemoryGameResult(QStringListModel *attempts, QStringListModel *times, QString text) override;
    void showUnreadNotification(QString text) override;
    void hideUnreadNotification() override;
    void onConnectionStateChanged(int state) override;
    void setInterruptedMessage(const ConversationKey &key, QString text) override;
    QString getInterruptedMessage(const ConversationKey &key) override;
    void setInterruptedNote(const ConversationKey &key, QString text) override;
    QString getInterruptedNote(const ConversationKey &key) override;
    CNotesManager *getNotesManager() override { return &m_notesManager; }
    ContactsImageProvider *getContactsImageProvider() override { return &m_contactsImages; }
    ContactsImageProvider *getNewsFeedImageProvider() override { return &m_newsFeedImages; }
    bool memoryShorExist() override { return m_memoryShortExists; }

    QMap<ConversationKey, QString> m_interruptedMessages;
    QMap<ConversationKey, QString> m_interruptedNotes;
    // Works in a temporary folder, so no test touches the working directory's notes.
    CNotesManager m_notesManager;
    ContactsImageProvider m_contactsImages{QQuickImageProvider::Image};
    ContactsImageProvider m_newsFeedImages{QQuickImageProvider::Image};
    bool m_memoryShortExists = false;

    // Start screen, main menu and rest screen.
public:
    bool eegConnected() override;
    void sendQuickAction(int action) override;
    bool m_eegConnected = false;

    // Contacts, history, news and browser screens.
public:
    // Recorded as "callScreen:NAME(arguments)"; answers from m_screenResults by name.
    QVariant callScreen(const char *function, const QVariantList &arguments) override;
    QMap<QString, QVariant> m_screenResults;
};
