#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringListModel>

#include <functional>

#include "chatproceedhub.h"

class QQuickItem;

// What every chat keyboard does with the message being typed, whatever its cells: the segments and
// their plain text, erasing, the parked text of the open chat, the recent messages beside the input
// field, and sending with the hub's ledger of unanswered sends (a refused text comes back parked).
class ChatMessageDraft
{
public:
    // One segment: typed text (kind 0) or a smiley (kind 1), held as its token ("{smile1}") or as
    // its picture ("qrc:/PICTURES/smile_1_black.png"); both count as the token in the plain text.
    struct Segment
    {
        enum Kind { KIND_TEXT = 0, KIND_SMILE = 1 };
        QString text;
        int kind = KIND_TEXT;
    };
    using Segments = QList<Segment>;

    // refused runs when the server refused a text this draft sent, after it was parked again.
    ChatMessageDraft(ChatProceedHub *hub, std::function<void(const ConversationKey &recipient)> refused);
    ~ChatMessageDraft();
    ChatMessageDraft(const ChatMessageDraft &) = delete;
    ChatMessageDraft &operator=(const ChatMessageDraft &) = delete;

    static QString plainText(const Segments &message);
    // Appends to the last text segment, or starts a text segment after a smiley or in an empty message.
    static void appendText(Segments &message, const QString &text);
    // A character off the last text segment; a one-character segment or a smiley goes whole.
    static void removeLast(Segments &message);
    // The message rebuilt from a parked text: smiley tokens (digits 0 to 4, any letter case) become
    // smiley segments, every other character a text segment of its own.
    static Segments cutParkedText(const QString &text);
    // The picture of a smiley on the screens that show the black ones, and the smiley number of a
    // token or such a picture (0 when it names none of 1 to 4).
    static QString smilePicture(int number);
    static int smileNumber(const QString &segmentText);

    // The QML input field and cells; without a root nothing is called and "" comes back.
    static void setInputText(QQuickItem *root, const QString &text);
    static QString getBtnText(QQuickItem *root, int id);
    static QString getCurrentInputText(QQuickItem *root);

    // The parked text of the open chat.
    QString parked() const;
    void park(const QString &text);

    // The message panel: the lines shown until the next list replaces them.
    void publishMessages(const QStringList &lines);
    // Requests the recent messages of the open chat; under emulation shows the one test line.
    void updateMessageList();
    QStringListModel *messagesModel() const { return m_messagesModel; }

    // Sends the plain text to the open chat (under emulation only echoes echoLine, "%1" standing for
    // the text, into the message panel), logs sendLine ("%1" the text's length: the text itself
    // stays out of the log) when one is given, empties
    // the input field and parks the empty text. An empty text sends nothing. With usesNote the
    // contact's forwarded note goes with the message and leaves the store once the server accepts it;
    // the sector keyboard leaves the notes alone.
    enum NoteUse { KEEP_NOTE, USE_NOTE };
    void send(const QString &text, const QString &echoLine, const QString &sendLine, NoteUse noteUse);

private:
    void onSendAccepted();
    void onSendRefused(const ConversationKey &recipient, const QString &text);

    ChatProceedHub *m_hub = nullptr;
    std::function<void(const ConversationKey &)> m_refused;
    QObject m_context;
    QPointer<QStringListModel> m_messagesModel;
};
