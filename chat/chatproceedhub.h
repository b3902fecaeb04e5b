#pragma once

#include <QStringList>
#include <QVariant>

#include "proceedhub.h"

class CNotesManager;
class ContactsImageProvider;
class QStringListModel;

// A conversation by kind and id: persons and chats are numbered apart on the server, so person 101
// and chat 101 are two conversations. An open and a closed chat are one kind here.
struct ConversationKey
{
    enum Kind : int { UNKNOWN = -1, NOTEPAD = 0, CHAT = 1, PERSON = 3 };
    Kind kind = UNKNOWN;
    qint64 id = -1;

    // The key of a contact or chat of that ContactInfo::CONTACT_TYPE.
    static ConversationKey of(int contactKind, qint64 id)
    {
        switch (contactKind) {
        case ContactInfo::CONTACT_TYPE_OPENED_CHAT:
        case ContactInfo::CONTACT_TYPE_CLOSED_CHAT: return {CHAT, id};
        case ContactInfo::CONTACT_TYPE_PERSON: return {PERSON, id};
        case 0: return {NOTEPAD, id};
        default: return {UNKNOWN, id};
        }
    }
    bool operator==(const ConversationKey &o) const { return kind == o.kind && id == o.id; }
    bool operator!=(const ConversationKey &o) const { return !(*this == o); }
    bool operator<(const ConversationKey &o) const { return kind != o.kind ? kind < o.kind : id < o.id; }
    // "chat 101", "person 101": for log lines and test records.
    QString toString() const
    {
        static const char *const names[] = {"unknown", "notepad", "chat", "", "person"};
        return QStringLiteral("%1 %2").arg(QLatin1String(names[kind + 1])).arg(id);
    }
};

// Operations only the chat program's screens use: message lists, news lists, the unread notice.
class ChatProceedHub : public ProceedHub
{
public:
    virtual void messagesListScrolling(bool up) = 0;
    virtual void newsListScrolling(bool up) = 0;
    virtual void newsListScrollingTo(int index, int callEvent) = 0;
    virtual void changeWriteButtonState(bool enabled) = 0;
    virtual void setMessagesShortList(QStringListModel *model) = 0;
    virtual void setMessageForHistory(QStringListModel *model, bool up) = 0;
    virtual void setMemoryGameResult(QStringListModel *attempts, QStringListModel *times, QString text) = 0;
    virtual void showUnreadNotification(QString text) = 0;
    virtual void hideUnreadNotification() = 0;
    virtual void onConnectionStateChanged(int state) = 0;

    // Unfinished message and note texts by conversation (the note keyboard's is the notepad's, id
    // 0); a key without a text gives an empty text.
    virtual void setInterruptedMessage(const ConversationKey &key, QString text) = 0;
    virtual QString getInterruptedMessage(const ConversationKey &key) = 0;
    virtual void setInterruptedNote(const ConversationKey &key, QString text) = 0;
    virtual QString getInterruptedNote(const ConversationKey &key) = 0;

    virtual CNotesManager *getNotesManager() = 0;
    virtual ContactsImageProvider *getContactsImageProvider() = 0;
    virtual ContactsImageProvider *getNewsFeedImageProvider() = 0;
    // True when the memory game's card back was loaded at start.
    virtual bool memoryShorExist() = 0;

    // The open chat (with m_currentContactId), the news feed screen 11 shows, the browser's page.
    int m_currentContactType = -1;
    ConversationKey currentConversation() const { return ConversationKey::of(m_currentContactType, m_currentContactId); }
    QString m_currentContactName;
    qint64 m_currentNewsFeedId = -1;
    QString m_browserUrl;
    int m_browserShowTime = 10;
    // The screen that last opened a chat keyboard (contacts or history): the sector keyboard's way back.
    ProceedId m_chatKeyboardOpener = PROCEED_ID_CONTACTS;
    // Written by the memory game at its end, read by its results screen.
    int m_memoryGameSeconds = 0;
    int m_memoryGameMoves = 0;

    // Chat keyboards: the messages sent and not yet answered, in send order (the web service answers
    // in that order), with the note forwarded with each; the note leaves the store only when the
    // server accepts its message.
    struct SentMessage
    {
        const void *sender = nullptr;
        ConversationKey recipient;
        QString text;
        QString note;
    };
    QList<SentMessage> m_sentMessages;

    // A message the server refused goes back to its chat's unfinished text, before what was typed
    // since (the refused text was written first).
    void parkRefusedMessage(const ConversationKey &recipient, const QString &text)
    {
        if (text.isEmpty())
            return;
        const QString parked = getInterruptedMessage(recipient);
        setInterruptedMessage(recipient, parked.isEmpty() ? text : text + QLatin1Char(' ') + parked);
    }

    // Start screen, main menu and rest screen.
    // True while the headset streams (the start screen's second gate).
    virtual bool eegConnected() = 0;
    // A quick request (drink, eat, toilet, tired, alarm) queued for the web service.
    virtual void sendQuickAction(int action) = 0;

    // Contacts, history, news and browser screens.
    // Calls a function of the shown screen by name with the given arguments; without a screen or
    // without the function, an invalid result.
    virtual QVariant callScreen(const char *function, const QVariantList &arguments) = 0;

    // Memory game: counts the games that ended, so that their results screen enters each result once.
    int m_memoryGameCount = 0;
};
