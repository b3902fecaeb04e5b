#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "chatmessagedraft.h"
#include "keyboardsignsholder.h"
#include "mainwindowproceedabstract.h"

class ChatProceedHub;
class QQuickItem;
#include <QStringListModel>

// The common part of the chat keyboards: the message being typed as segments (text and smileys),
// its editing and rendering, the typing notice and the predictions it brings back, the recent
// messages of the open chat, sending, and the put-back of a message the server refused. The
// screens add their layouts and cells; the sector keyboard and the memory game build on it too.
class BaseChatWindowProceed : public MainWindowProceedAbstract
{
public:
    // One segment of the message: typed text (kind 0) or a smiley token such as "{smile1}" (kind 1).
    using taqMessStructure = ChatMessageDraft::Segment;

    explicit BaseChatWindowProceed(ChatProceedHub *hub);
    ~BaseChatWindowProceed() override;

    bool onButtonClick(int id) override;
    void onNewMessages(const QList<ContactMessage> &messages) override;
    void onMessageSent() override;
    void onPredictsReceived(QStringList predicts, bool endOfWord, QString lastWord) override;
    void keyPressEventRelease() override;
    void sendTypingMessageRequest() override;
    // Draws the held predictions on the phrase cells 0, 9 and 18.
    virtual void updatePredicts();

    void updateMessageList();
    QString getInputText() const;
    void updateInputMessage();
    void addLetterToMessage(QString s);
    void addImageToMessage(const QString &token);
    void removLastFromMessage();
    void checkLastSpaceOnMessage();
    void setInputText(QQuickItem *root, const QString &text);
    QString getBtnText(QQuickItem *root, int id);
    QString getCurrentInputText(QQuickItem *root);

    // The message rebuilt from a parked text: smiley tokens (digits 0 to 4, any letter case) become
    // smiley segments, every other character a text segment of its own.
    static QList<taqMessStructure> cutParkedText(const QString &text);
    // The Kazakh pair captions and what their letters become on a second selection.
    struct SecondLetterRule
    {
        QString caption;
        QString first;
        QString second;
    };
    static const QList<SecondLetterRule> &kazakhSecondLetters();

    // The typing-notice clock, on the hub's monotonic clock.
    void restartPredictClock();
    qint64 predictClockElapsed() const;

    const QList<taqMessStructure> &message() const { return m_message; }
    QStringListModel *messagesModel() const { return m_draft.messagesModel(); }

    int m_mode = 0;
    QList<taqMessStructure> m_message;

protected:
    // The object name of this screen's QML root: the put-back of a refused message renders only
    // while this screen is shown.
    virtual QString screenObjectName() const { return QStringLiteral("chatwindow"); }

    // The shared steps of showing a chat keyboard; loadLayout loads the screen's first layout.
    void prepareChatKeyboard(const char *openingLine);
    virtual void loadFirstLayout() {}
    void restoreInterruptedMessage();
    // Sends the message (or echoes it under emulation), empties it and parks the empty text.
    // ownLine is "Я: %1" or the sector keyboard's "Я: " form; sendLine the screen's log line.
    void sendMessage(const QString &echoLine, const char *sendLine,
                     ChatMessageDraft::NoteUse noteUse = ChatMessageDraft::USE_NOTE);
    void parkMessage();
    void publishMessages(const QStringList &lines);
    void sendEvent(int code, const QList<CEvent> &arguments);
    void logLine(const QString &line);
    int language();
    KeyboardSignsHolder::Layout chatLayout();
    QVariant callRoot(const char *function, const QVariantList &arguments);
    QString predictCaption(int index) const;

    ChatProceedHub *m_chatHub = nullptr;
    KeyboardSignsHolder m_signs;

private:
    void onSendRefused(const ConversationKey &recipient);

    qint64 m_predictRequestStart = 0;
    ChatMessageDraft m_draft;
};
