/*
 * Converts a message between segments and plain text with smiley tokens, calls the QML input
 * field's functions by name, and sends the finished text. send() enters the message in the hub's
 * m_sentMessages and then hands it to the web service; the answer comes back as a signal to
 * onSendAccepted or onSendRefused, which take the entry out again. The ledger is shared through
 * the hub, so an entry made by another draft is told by its sender and left alone. Parked texts
 * are keyed by the conversation open at the moment of the call, so a text has to be parked before
 * the open chat changes.
 */
#include "chatmessagedraft.h"

#include <QDir>
#include <QQuickItem>
#include <QRegularExpression>

#include "Logger.h"
#include "chatproceedhub.h"
#include "cnotesmanager.h"
#include "messageformat.h"
#include "proceedhelpers.h"

namespace {

// Two braces, five letters and one digit; cutParkedText steps over a token by this length.
constexpr int SMILE_TOKEN_LENGTH = 8; // "{smileN}"
constexpr int RECENT_MESSAGES = 6;

} // namespace

ChatMessageDraft::ChatMessageDraft(ChatProceedHub *hub, std::function<void(const ConversationKey &)> refused)
    : m_hub(hub)
    , m_refused(std::move(refused))
{
    if (!hub)
        return;
    // Every send is answered once, in send order; the ledger on the hub ties the answer to its message.
    if (WebService *web = hub->getWebserviceInstance()) {
        // m_context is a member, so both connections end with the draft and neither lambda runs on
        // a destroyed object.
        QObject::connect(web, &WebService::onMessageSent, &m_context, [this]() { onSendAccepted(); });
        // of() folds opened and closed chats into one kind, so the key matches the one stored at
        // sending whichever of the two types comes back.
        QObject::connect(web, &WebService::messageSendFailed, &m_context,
                         [this](qlonglong id, int kind, QString text) { onSendRefused(ConversationKey::of(kind, id), text); });
    }
}

// The model is created without a parent and belongs to the draft. The QPointer is null when no
// list was published or it is already gone, and deleting null does nothing.
ChatMessageDraft::~ChatMessageDraft() { delete m_messagesModel.data(); }

// --- the segments -----------------------------------------------------------------------------------

QString ChatMessageDraft::smilePicture(int number)
{
    return QStringLiteral("qrc:/PICTURES/smile_%1_black.png").arg(number);
}

int ChatMessageDraft::smileNumber(const QString &segmentText)
{
    // Anchored at both ends, so a token inside a longer text names no smiley.
    static const QRegularExpression form(QStringLiteral("^(?:\\{smile([1-4])\\}|qrc:/PICTURES/smile_([1-4])_black\\.png)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(segmentText);
    if (!match.hasMatch())
        return 0;
    // One alternative matches and the other group is empty: "{smile3}" gives "3" + "" and so 3,
    // the picture of smiley 2 gives "" + "2" and so 2.
    return (match.captured(1) + match.captured(2)).toInt();
}

QString ChatMessageDraft::plainText(const Segments &message)
{
    QString text;
    for (const Segment &segment : message) {
        // Typed text gets 0 even if it looks like a token, and is copied unchanged. "{smile0}"
        // gets 0 as well and keeps its text, so cutParkedText can still read it back.
        const int smile = segment.kind == Segment::KIND_SMILE ? smileNumber(segment.text) : 0;
        // A picture counts as its token, so the sent and the parked text keep which smiley it was.
        text += smile && !segment.text.startsWith(QLatin1Char('{')) ? QStringLiteral("{smile%1}").arg(smile)
                                                                    : segment.text;
    }
    return text;
}

void ChatMessageDraft::appendText(Segments &message, const QString &text)
{
    // The empty check comes first because last() needs an element.
    if (message.isEmpty() || message.last().kind != Segment::KIND_TEXT)
        message.append({text, Segment::KIND_TEXT});
    else
        message.last().text += text;
}

void ChatMessageDraft::removeLast(Segments &message)
{
    if (message.isEmpty())
        return;
    Segment &last = message.last();
    // "ab" is cut to "a", while "a" is removed with its segment, so erasing leaves no empty text
    // segment behind.
    if (last.kind == Segment::KIND_TEXT && last.text.size() > 1)
        last.text.chop(1);
    else if (last.kind == Segment::KIND_TEXT || last.kind == Segment::KIND_SMILE)
        message.removeLast();
}

ChatMessageDraft::Segments ChatMessageDraft::cutParkedText(const QString &text)
{
    Segments segments;
    int i = 0;
    // Each pass moves i by 8 for a token or by 1 otherwise, so the loop ends. "a{Smile2}b" takes i
    // through 0, 1, 9 and 10 and gives the text "a", the smiley "{smile2}" and the text "b".
    while (i < text.size()) {
        bool smile = false;
        if (text.at(i) == QLatin1Char('{')) {
            for (int n = 0; n <= 4 && !smile; ++n) {
                const QString token = QStringLiteral("{smile%1}").arg(n);
                // Near the end midRef returns fewer than 8 characters, which equal no token, so a
                // cut-off "{smile" stays plain text.
                if (text.midRef(i, SMILE_TOKEN_LENGTH).compare(token, Qt::CaseInsensitive) == 0) {
                    segments.append({token, Segment::KIND_SMILE});
                    i += SMILE_TOKEN_LENGTH;
                    smile = true;
                }
            }
        }
        if (!smile) {
            segments.append({text.mid(i, 1), Segment::KIND_TEXT});
            ++i;
        }
    }
    return segments;
}

// --- the QML input field and cells ------------------------------------------------------------------

void ChatMessageDraft::setInputText(QQuickItem *root, const QString &text)
{
    if (!root)
        return;
    // QML functions take their arguments as QVariant, so the text is wrapped in one. ParseSmiles
    // is applied on the way to the field only; the caller's text keeps its tokens.
    QMetaObject::invokeMethod(root, "setInputText",
                              Q_ARG(QVariant, MessageFormat::ParseSmiles(text, QDir::currentPath())));
}

QString ChatMessageDraft::getBtnText(QQuickItem *root, int id)
{
    QVariant result;
    if (!root || !QMetaObject::invokeMethod(root, "getBtnText", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, id)))
        return QString();
    return result.toString();
}

QString ChatMessageDraft::getCurrentInputText(QQuickItem *root)
{
    QVariant result;
    if (!root || !QMetaObject::invokeMethod(root, "getInputText", Q_RETURN_ARG(QVariant, result)))
        return QString();
    return result.toString();
}

// --- parking ----------------------------------------------------------------------------------------

QString ChatMessageDraft::parked() const
{
    return m_hub ? m_hub->getInterruptedMessage(m_hub->currentConversation()) : QString();
}

void ChatMessageDraft::park(const QString &text)
{
    if (m_hub)
        m_hub->setInterruptedMessage(m_hub->currentConversation(), text);
}

// --- the message list -------------------------------------------------------------------------------

void ChatMessageDraft::publishMessages(const QStringList &lines)
{
    if (!m_hub)
        return;
    // The list the screen shows stays alive until the next one replaces it.
    QStringListModel *old = m_messagesModel.data();
    m_messagesModel = new QStringListModel(lines);
    m_hub->setMessagesShortList(m_messagesModel);
    delete old;
}

void ChatMessageDraft::updateMessageList()
{
    const QString emulated = ProceedHelpers::requestMessageList(m_hub, RECENT_MESSAGES);
    // An empty answer leaves the panel with the list it already shows.
    if (!emulated.isEmpty())
        publishMessages({emulated});
}

// --- sending ----------------------------------------------------------------------------------------

void ChatMessageDraft::send(const QString &text, const QString &echoLine, const QString &sendLine, NoteUse noteUse)
{
    if (!m_hub)
        return;
    if (ProceedHelpers::webServiceEmulation(m_hub)) {
        // Line and text are escaped before ParseSmiles runs, so a typed angle bracket does not
        // start a tag and whatever ParseSmiles puts in is not escaped again.
        publishMessages({MessageFormat::ParseSmiles(
            echoLine.toHtmlEscaped().replace(QStringLiteral("%1"), text.toHtmlEscaped()), QDir::currentPath())});
    } else if (!text.isEmpty()) {
        if (WebService *web = m_hub->getWebserviceInstance()) {
            // Read once, so that the message, the ledger entry and the note belong to the same
            // conversation.
            const ConversationKey recipient = m_hub->currentConversation();
            WebService::SendMessageStruct message;
            message.id = recipient.id;
            message.param = 1;
            message.text = text;
            // The raw type goes to the server, because the key no longer tells an opened chat from
            // a closed one.
            message.type = ContactInfo::CONTACT_TYPE(m_hub->m_currentContactType);
            // Entered before the web service gets the message, so an answer finds its entry
            // however soon it comes. The note is copied here, which lets the caller clear it from
            // the store straight after sending.
            m_hub->m_sentMessages.append(
                {this, recipient, text, noteUse == USE_NOTE ? m_hub->getInterruptedNote(recipient) : QString()});
            web->writeMessageInThread(message);
            if (!sendLine.isEmpty()) {
                if (CLogger *log = m_hub->getLoggerInstance())
                    log->PrintText(QString(sendLine).arg(text.size()));
            }
        }
    }
    // Emulation and an empty text come through here too. The caller's segments are not touched.
    setInputText(m_hub->getRootQQuickItem(), QString());
    park(QString());
}

void ChatMessageDraft::onSendAccepted()
{
    // An acceptance carries no id or text, so the order of sending alone ties it to the first
    // entry.
    if (!m_hub || m_hub->m_sentMessages.isEmpty() || m_hub->m_sentMessages.first().sender != this)
        return;
    const ChatProceedHub::SentMessage sent = m_hub->m_sentMessages.takeFirst();
    if (!sent.note.isEmpty()) {
        if (CNotesManager *notes = m_hub->getNotesManager())
            notes->Delete(sent.note);
    }
}

void ChatMessageDraft::onSendRefused(const ConversationKey &recipient, const QString &text)
{
    if (!m_hub)
        return;
    QList<ChatProceedHub::SentMessage> &sent = m_hub->m_sentMessages;
    int index = -1;
    // The search stops at the oldest match: when "ok" was sent twice to one chat, the earlier
    // entry is taken.
    for (int i = 0; i < sent.size() && index < 0; ++i) {
        if (sent.at(i).recipient == recipient && sent.at(i).text == text)
            index = i;
    }
    // The sender is compared after the search: if the first match is another draft's, this draft
    // does not go on to a later equal message of its own.
    if (index < 0 || sent.at(index).sender != this)
        return;
    const ChatProceedHub::SentMessage refused = sent.takeAt(index);
    // The forwarded note stays the contact's note, so a later send or save still finds it.
    if (!refused.note.isEmpty() && m_hub->getInterruptedNote(recipient).isEmpty())
        m_hub->setInterruptedNote(recipient, refused.note);
    // Calling an empty std::function would throw, so a draft made without a callback skips this.
    if (m_refused)
        m_refused(recipient);
}
