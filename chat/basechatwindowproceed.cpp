#include "basechatwindowproceed.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QStringListModel>
#include <QTime>

#include "Logger.h"
#include "chatproceedhub.h"
#include "cnotesmanager.h"
#include "proceedhelpers.h"

namespace {

constexpr int KAZAKH = 3;
// Predictions that come back later than this after the last typing step wait for the next redraw.
constexpr qint64 PREDICT_DRAW_MS = 3000;
constexpr int PHRASE_CELLS[] = {0, 9, 18};
constexpr int SMILE_TOKEN_LENGTH = 8; // "{smileN}"

} // namespace

BaseChatWindowProceed::BaseChatWindowProceed(ChatProceedHub *hub)
    : MainWindowProceedAbstract(hub)
    , m_chatHub(hub)
{
    if (!hub)
        return;
    const WorkScheme scheme = hub->getCurrentScheme();
    m_cellsMode = scheme.checkerboard != 0;
    m_cellsToFlashCount = scheme.checkerboardGroupSize;
    restartPredictClock();
    // Every send is answered once, in send order; the ledger on the hub ties the answer to its message.
    if (WebService *web = hub->getWebserviceInstance()) {
        QObject::connect(web, &WebService::onMessageSent, &m_context, [this]() { onSendAccepted(); });
        QObject::connect(web, &WebService::messageSendFailed, &m_context,
                         [this](qlonglong id, QString text) { onSendRefused(id, text); });
    }
}

BaseChatWindowProceed::~BaseChatWindowProceed()
{
    m_message.clear();
    delete m_messagesModel.data();
}

// --- selection, phase one ---------------------------------------------------------------------------

bool BaseChatWindowProceed::onButtonClick(int id) { return standardButtonClick(id); }

// --- helpers ----------------------------------------------------------------------------------------

void BaseChatWindowProceed::restartPredictClock()
{
    m_predictRequestStart = m_mainWindow ? m_mainWindow->monotonicMs() : 0;
}

qint64 BaseChatWindowProceed::predictClockElapsed() const
{
    return m_mainWindow ? m_mainWindow->monotonicMs() - m_predictRequestStart : 0;
}

bool BaseChatWindowProceed::webServiceEmulated()
{
    ProgramConfig *config = m_mainWindow ? m_mainWindow->getConfigInstance() : nullptr;
    return config && config->webServiceEmulation;
}

int BaseChatWindowProceed::language()
{
    ProgramConfig *config = m_mainWindow ? m_mainWindow->getConfigInstance() : nullptr;
    return config ? config->language : 0;
}

KeyboardSignsHolder::Layout BaseChatWindowProceed::chatLayout() { return m_signs.getChatKeyboard(language()); }

void BaseChatWindowProceed::sendEvent(int code, const QList<CEvent> &arguments)
{
    if (!m_mainWindow || webServiceEmulated())
        return;
    if (WebService *web = m_mainWindow->getWebserviceInstance())
        web->sendApplicationEventInThread(code, arguments);
}

void BaseChatWindowProceed::logLine(const QString &line)
{
    if (CLogger *log = m_mainWindow ? m_mainWindow->getLoggerInstance() : nullptr)
        log->PrintText(line);
}

QVariant BaseChatWindowProceed::callRoot(const char *function, const QVariantList &a)
{
    QQuickItem *root = m_mainWindow ? m_mainWindow->getRootQQuickItem() : nullptr;
    QVariant result;
    if (!root)
        return result;
    const auto arg = [&a](int i) { return Q_ARG(QVariant, a.at(i)); };
    switch (a.size()) {
    case 0: QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result)); break;
    case 1: QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result), arg(0)); break;
    case 2: QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result), arg(0), arg(1)); break;
    case 4:
        QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result), arg(0), arg(1), arg(2), arg(3));
        break;
    default: qWarning("Chat keyboard: QML call %s with %d arguments is not supported", function, int(a.size()));
    }
    return result;
}

// --- the message ------------------------------------------------------------------------------------

QString BaseChatWindowProceed::getInputText() const
{
    QString text;
    for (const taqMessStructure &segment : m_message)
        text += segment.text;
    return text;
}

const QList<BaseChatWindowProceed::SecondLetterRule> &BaseChatWindowProceed::kazakhSecondLetters()
{
    // The captions carry the Latin capitals Y and I, as the Kazakh layout writes them.
    static const QList<SecondLetterRule> rules = {
        {QStringLiteral("Ө(Ф)"), QStringLiteral("Ө"), QStringLiteral("Ф")},
        {QStringLiteral("Қ(В)"), QStringLiteral("Қ"), QStringLiteral("В")},
        {QStringLiteral("Y(Ь)"), QStringLiteral("Y"), QStringLiteral("Ь")},
        {QStringLiteral("Ғ(Щ)"), QStringLiteral("Ғ"), QStringLiteral("Щ")},
        {QStringLiteral("Ң(Ц)"), QStringLiteral("Ң"), QStringLiteral("Ц")},
        {QStringLiteral("I(Ч)"), QStringLiteral("I"), QStringLiteral("Ч")},
    };
    return rules;
}

void BaseChatWindowProceed::addLetterToMessage(QString s)
{
    const bool kazakh = language() == KAZAKH;
    if (kazakh) {
        for (const SecondLetterRule &rule : kazakhSecondLetters()) {
            if (s == rule.caption) {
                s = rule.first;
                break;
            }
        }
    }
    if (m_message.isEmpty() || m_message.last().kind != taqMessStructure::KIND_TEXT) {
        m_message.append({s, taqMessStructure::KIND_TEXT});
        return;
    }
    QString &last = m_message.last().text;
    if (kazakh && !last.isEmpty() && !s.isEmpty()) {
        const QString lastChar = last.right(1);
        const QString firstChar = s.left(1);
        for (const SecondLetterRule &rule : kazakhSecondLetters()) {
            if (rule.first == lastChar && rule.first == firstChar) {
                last.chop(1);
                s = rule.second;
                break;
            }
        }
    }
    last += s;
}

void BaseChatWindowProceed::addImageToMessage(const QString &token)
{
    m_message.append({token, taqMessStructure::KIND_SMILE});
}

void BaseChatWindowProceed::removLastFromMessage()
{
    if (m_message.isEmpty())
        return;
    taqMessStructure &last = m_message.last();
    if (last.kind == taqMessStructure::KIND_TEXT && last.text.size() > 1)
        last.text.chop(1);
    else if (last.kind == taqMessStructure::KIND_TEXT || last.kind == taqMessStructure::KIND_SMILE)
        m_message.removeLast();
}

void BaseChatWindowProceed::checkLastSpaceOnMessage()
{
    if (!m_message.isEmpty() && m_message.last().kind == taqMessStructure::KIND_TEXT
        && m_message.last().text.endsWith(QLatin1Char(' ')))
        return;
    addLetterToMessage(QStringLiteral(" "));
}

QList<BaseChatWindowProceed::taqMessStructure> BaseChatWindowProceed::cutParkedText(const QString &text)
{
    QList<taqMessStructure> segments;
    int i = 0;
    while (i < text.size()) {
        bool smile = false;
        if (text.at(i) == QLatin1Char('{')) {
            for (int n = 0; n <= 4 && !smile; ++n) {
                const QString token = QStringLiteral("{smile%1}").arg(n);
                if (text.midRef(i, SMILE_TOKEN_LENGTH).compare(token, Qt::CaseInsensitive) == 0) {
                    segments.append({token, taqMessStructure::KIND_SMILE});
                    i += SMILE_TOKEN_LENGTH;
                    smile = true;
                }
            }
        }
        if (!smile) {
            segments.append({text.mid(i, 1), taqMessStructure::KIND_TEXT});
            ++i;
        }
    }
    return segments;
}

void BaseChatWindowProceed::restoreInterruptedMessage()
{
    m_message.clear();
    if (!m_chatHub)
        return;
    const QString parked = m_chatHub->getInterruptedMessage(m_chatHub->m_currentContactId);
    if (parked.isEmpty())
        return;
    m_message = cutParkedText(parked);
    updateInputMessage();
    sendTypingMessageRequest();
    restartPredictClock();
}

void BaseChatWindowProceed::parkMessage()
{
    if (m_chatHub)
        m_chatHub->setInterruptedMessage(m_chatHub->m_currentContactId, getInputText());
}

// --- the QML input field and cells ------------------------------------------------------------------

void BaseChatWindowProceed::setInputText(QQuickItem *root, const QString &text)
{
    if (!root)
        return;
    QMetaObject::invokeMethod(root, "setInputText", Q_ARG(QVariant, ParseSmiles(text)));
}

QString BaseChatWindowProceed::getBtnText(QQuickItem *root, int id)
{
    QVariant result;
    if (!root || !QMetaObject::invokeMethod(root, "getBtnText", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, id)))
        return QString();
    return result.toString();
}

QString BaseChatWindowProceed::getCurrentInputText(QQuickItem *root)
{
    QVariant result;
    if (!root || !QMetaObject::invokeMethod(root, "getInputText", Q_RETURN_ARG(QVariant, result)))
        return QString();
    return result.toString();
}

void BaseChatWindowProceed::updateInputMessage()
{
    // The text comes from cells, predictions and parked texts: it is shown as text, never as markup.
    const QString body = QStringLiteral("<body>") + getInputText().toHtmlEscaped() + QStringLiteral("</body>");
    setInputText(m_mainWindow ? m_mainWindow->getRootQQuickItem() : nullptr, body);
}

void BaseChatWindowProceed::keyPressEventRelease() { updateInputMessage(); }

// --- typing notice and predictions ------------------------------------------------------------------

void BaseChatWindowProceed::sendTypingMessageRequest()
{
    if (!m_chatHub || webServiceEmulated())
        return;
    WebService *web = m_chatHub->getWebserviceInstance();
    if (!web)
        return;
    const QString text = getInputText();
    if (text.isEmpty()) {
        ResetPredicts();
        updatePredicts();
        return;
    }
    WebService::SendMessageStruct request;
    request.id = m_chatHub->m_currentContactId;
    request.param = 1;
    request.text = text;
    request.type = ContactInfo::CONTACT_TYPE(m_chatHub->m_currentContactType);
    web->writeTypingCharMessageInThread(request);
}

void BaseChatWindowProceed::onPredictsReceived(QStringList predicts, bool endOfWord, QString lastWord)
{
    m_predicts = predicts;
    m_endOfWord = endOfWord;
    m_predictWord = lastWord;
    if (m_predicts.size() < 3)
        ResetPredicts();
    if (predictClockElapsed() < PREDICT_DRAW_MS)
        updatePredicts();
}

QString BaseChatWindowProceed::predictCaption(int index) const { return m_predictWord + m_predicts.value(index); }

void BaseChatWindowProceed::updatePredicts()
{
    if (m_predicts.size() < 3 || m_mode != 0 || !m_mainWindow || !m_mainWindow->getRootQQuickItem())
        return;
    const KeyboardSignsHolder::Layout layout = chatLayout();
    for (int i = 0; i < 3; ++i) {
        const int cell = PHRASE_CELLS[i];
        const taqKeyboardButtonData data = layout.value(cell);
        callRoot("setBtn", {cell, predictCaption(i), data.image, data.kind});
    }
}

// --- the message list -------------------------------------------------------------------------------

void BaseChatWindowProceed::publishMessages(const QStringList &lines)
{
    if (!m_chatHub)
        return;
    // The list the screen shows stays alive until the next one replaces it.
    QStringListModel *old = m_messagesModel.data();
    m_messagesModel = new QStringListModel(lines);
    m_chatHub->setMessagesShortList(m_messagesModel);
    delete old;
}

void BaseChatWindowProceed::onNewMessages(const QList<ContactMessage> &messages)
{
    publishMessages(MessageListToStringList(messages, m_chatHub && m_chatHub->m_currentContactType == 2));
}

void BaseChatWindowProceed::onMessageSent() { updateMessageList(); }

void BaseChatWindowProceed::updateMessageList()
{
    const QString emulated = ProceedHelpers::requestMessageList(m_chatHub, 6);
    if (!emulated.isEmpty())
        publishMessages({emulated});
}

// --- showing and sending ----------------------------------------------------------------------------

void BaseChatWindowProceed::prepareChatKeyboard(const char *openingLine)
{
    logLine(QString::fromUtf8(openingLine));
    ResetPredicts();
    m_mode = 0;
    loadFirstLayout();
    restoreInterruptedMessage();
    publishMessages({});
    updateMessageList();
    logLine(QStringLiteral("\tМатрица: %1x%2\n\tКоличество кнопок: %3\n").arg(m_rows).arg(m_cols).arg(m_buttonCount));
}

void BaseChatWindowProceed::sendMessage(const QString &echoLine, const char *sendLine)
{
    if (!m_chatHub)
        return;
    const QString text = getInputText();
    if (webServiceEmulated()) {
        publishMessages({ParseSmiles(echoLine.toHtmlEscaped().replace(QStringLiteral("%1"), text.toHtmlEscaped()))});
    } else if (!text.isEmpty()) {
        if (WebService *web = m_chatHub->getWebserviceInstance()) {
            const qint64 recipient = m_chatHub->m_currentContactId;
            WebService::SendMessageStruct message;
            message.id = recipient;
            message.param = 1;
            message.text = text;
            message.type = ContactInfo::CONTACT_TYPE(m_chatHub->m_currentContactType);
            m_chatHub->m_sentMessages.append({this, recipient, text, m_chatHub->getInterruptedNote(recipient)});
            web->writeMessageInThread(message);
            logLine(QString::fromUtf8(sendLine).arg(text));
        }
    }
    setInputText(m_chatHub->getRootQQuickItem(), QString());
    m_message.clear();
    parkMessage();
}

void BaseChatWindowProceed::onSendAccepted()
{
    if (!m_chatHub || m_chatHub->m_sentMessages.isEmpty() || m_chatHub->m_sentMessages.first().sender != this)
        return;
    const ChatProceedHub::SentMessage sent = m_chatHub->m_sentMessages.takeFirst();
    if (!sent.note.isEmpty()) {
        if (CNotesManager *notes = m_chatHub->getNotesManager())
            notes->Delete(sent.note);
    }
}

void BaseChatWindowProceed::onSendRefused(qint64 recipientId, const QString &text)
{
    if (!m_chatHub)
        return;
    QList<ChatProceedHub::SentMessage> &sent = m_chatHub->m_sentMessages;
    int index = -1;
    for (int i = 0; i < sent.size() && index < 0; ++i) {
        if (sent.at(i).recipientId == recipientId && sent.at(i).text == text)
            index = i;
    }
    if (index < 0 || sent.at(index).sender != this)
        return;
    const ChatProceedHub::SentMessage refused = sent.takeAt(index);
    // The forwarded note stays the contact's note, so a later send or save still finds it.
    if (!refused.note.isEmpty() && m_chatHub->getInterruptedNote(recipientId).isEmpty())
        m_chatHub->setInterruptedNote(recipientId, refused.note);
    // Parked already where the hub keeps refused texts; otherwise here, so the text is never lost.
    if (m_chatHub->getInterruptedMessage(recipientId).isEmpty())
        m_chatHub->setInterruptedMessage(recipientId, text);
    QQuickItem *root = m_chatHub->getRootQQuickItem();
    if (root && root->objectName() == screenObjectName() && m_chatHub->m_currentContactId == recipientId
        && m_message.isEmpty())
        restoreInterruptedMessage();
}
