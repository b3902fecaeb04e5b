/*
 * Holds the message being typed as a list of text and smiley segments and derives the input field,
 * the typing notice and the parked copy from it. Edits change only the segments;
 * updateInputMessage then redraws the field. A typing notice carries the plain text to the web
 * service, and the predictions that come back pass a clock check before they reach the phrase
 * cells. Parking, sending and the message list go through m_draft, which reports a refused message
 * back through a callback so that it can return to the open chat.
 */
#include "basechatwindowproceed.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QStringListModel>
#include <QTime>

#include "Logger.h"
#include "chatproceedhub.h"
#include "proceedhelpers.h"

namespace {

// The configured language value that turns on the pair letters of kazakhSecondLetters().
constexpr int KAZAKH = 3;
// Predictions that come back later than this after the last typing step are dropped.
constexpr qint64 PREDICT_DRAW_MS = 3000;
// Prediction i is drawn on the cell at position i here, so the second prediction lands on cell 9.
constexpr int PHRASE_CELLS[] = {0, 9, 18};

} // namespace

BaseChatWindowProceed::BaseChatWindowProceed(ChatProceedHub *hub)
    : MainWindowProceedAbstract(hub)
    , m_chatHub(hub)
    , m_draft(hub, [this](const ConversationKey &recipient) { onSendRefused(recipient); })
{
    // Without a hub there is no scheme to read, so the cell settings stay as the base class left
    // them and the predict clock start stays 0.
    if (!hub)
        return;
    const WorkScheme scheme = hub->getCurrentScheme();
    m_cellsMode = scheme.checkerboard != 0;
    m_cellsToFlashCount = scheme.checkerboardGroupSize;
    restartPredictClock();
}

BaseChatWindowProceed::~BaseChatWindowProceed() { m_message.clear(); }

// --- selection, phase one ---------------------------------------------------------------------------

bool BaseChatWindowProceed::onButtonClick(int id) { return standardButtonClick(id); }

// --- helpers ----------------------------------------------------------------------------------------

void BaseChatWindowProceed::restartPredictClock()
{
    // Without a window the start is 0 and predictClockElapsed() gives 0 as well, so the lateness
    // check in onPredictsReceived() then drops nothing.
    m_predictRequestStart = m_mainWindow ? m_mainWindow->monotonicMs() : 0;
}

qint64 BaseChatWindowProceed::predictClockElapsed() const
{
    return m_mainWindow ? m_mainWindow->monotonicMs() - m_predictRequestStart : 0;
}

int BaseChatWindowProceed::language()
{
    ProgramConfig *config = m_mainWindow ? m_mainWindow->getConfigInstance() : nullptr;
    // Without a configuration the result is 0, which is not KAZAKH, so letters are then added
    // exactly as they come.
    return config ? config->language : 0;
}

KeyboardSignsHolder::Layout BaseChatWindowProceed::chatLayout() { return m_signs.getChatKeyboard(language()); }

void BaseChatWindowProceed::sendEvent(int code, const QList<CEvent> &arguments)
{
    // Under emulation, as without a window or a web service, the event is dropped silently;
    // callers need no check of their own.
    if (!m_mainWindow || ProceedHelpers::webServiceEmulation(m_mainWindow))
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
    // Q_ARG keeps only the address of its value. at() returns a reference into the caller's list,
    // so the address still holds when invokeMethod runs; a local copy made in this lambda would be
    // gone by then.
    const auto arg = [&a](int i) { return Q_ARG(QVariant, a.at(i)); };
    // Handles 0, 1, 2 or 4 arguments. Any other count, 3 included, only logs a warning and returns
    // an invalid QVariant, as a missing root does; a call with a new count needs its own case
    // here.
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

QString BaseChatWindowProceed::getInputText() const { return ChatMessageDraft::plainText(m_message); }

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

// In Kazakh, a pair cell first types its first letter, and a second selection in a row swaps that
// letter for the other one. From an empty message, "Ө(Ф)" gives "Ө", the same cell again gives
// "Ф", and a third time gives "ФӨ", because the last character is then "Ф" and no rule matches. In
// other languages the text is added unchanged.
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
    // Only a text segment at the end can take part in a swap. A smiley or a space between two
    // selections of the same pair cell keeps both first letters.
    const bool joins = !m_message.isEmpty() && m_message.last().kind == taqMessStructure::KIND_TEXT;
    if (joins && kazakh && !m_message.last().text.isEmpty() && !s.isEmpty()) {
        QString &last = m_message.last().text;
        const QString lastChar = last.right(1);
        const QString firstChar = s.left(1);
        for (const SecondLetterRule &rule : kazakhSecondLetters()) {
            if (rule.first == lastChar && rule.first == firstChar) {
                // last refers into m_message, so this removes the first letter from the message
                // itself. It has to happen before appendText() adds the second letter, or both
                // would stay.
                last.chop(1);
                s = rule.second;
                break;
            }
        }
    }
    ChatMessageDraft::appendText(m_message, s);
}

void BaseChatWindowProceed::addImageToMessage(const QString &token)
{
    // A smiley gets a segment of its own even after another smiley, and its kind keeps later
    // letters from being joined to the token.
    m_message.append({token, taqMessStructure::KIND_SMILE});
}

void BaseChatWindowProceed::removLastFromMessage() { ChatMessageDraft::removeLast(m_message); }

void BaseChatWindowProceed::checkLastSpaceOnMessage()
{
    // Text that ends in a space is left alone, so repeated calls do not pile up spaces. An empty
    // message and one that ends in a smiley do get a space.
    if (!m_message.isEmpty() && m_message.last().kind == taqMessStructure::KIND_TEXT
        && m_message.last().text.endsWith(QLatin1Char(' ')))
        return;
    addLetterToMessage(QStringLiteral(" "));
}

QList<BaseChatWindowProceed::taqMessStructure> BaseChatWindowProceed::cutParkedText(const QString &text)
{
    return ChatMessageDraft::cutParkedText(text);
}

void BaseChatWindowProceed::restoreInterruptedMessage()
{
    // The parked text replaces the current segments instead of being added to them. When nothing
    // is parked the message stays empty, and neither the field nor the typing notice is touched
    // here.
    m_message.clear();
    if (!m_chatHub)
        return;
    const QString parked = m_draft.parked();
    if (parked.isEmpty())
        return;
    m_message = cutParkedText(parked);
    updateInputMessage();
    sendTypingMessageRequest();
    // The put-back text has just gone out as a typing notice. Without a restart its answer would
    // be timed from an earlier typing step and could be dropped as late.
    restartPredictClock();
}

// Only plain text is parked, not the segment kinds; cutParkedText() finds the smileys again by
// their tokens.
void BaseChatWindowProceed::parkMessage() { m_draft.park(getInputText()); }

// --- the QML input field and cells ------------------------------------------------------------------

void BaseChatWindowProceed::setInputText(QQuickItem *root, const QString &text)
{
    ChatMessageDraft::setInputText(root, text);
}

QString BaseChatWindowProceed::getBtnText(QQuickItem *root, int id) { return ChatMessageDraft::getBtnText(root, id); }

QString BaseChatWindowProceed::getCurrentInputText(QQuickItem *root)
{
    return ChatMessageDraft::getCurrentInputText(root);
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
    if (!m_chatHub || ProceedHelpers::webServiceEmulation(m_chatHub))
        return;
    WebService *web = m_chatHub->getWebserviceInstance();
    if (!web)
        return;
    const QString text = getInputText();
    // An empty message sends no notice, so no answer would come to replace the old predictions;
    // they are reset and redrawn right away.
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

// An answer at 2999 ms is still taken, one at 3000 ms is not. A dropped answer changes neither the
// held predictions nor the cells, so the two keep matching.
void BaseChatWindowProceed::onPredictsReceived(QStringList predicts, bool endOfWord, QString lastWord)
{
    // An answer too late to be drawn is dropped: kept, it would make a phrase cell type another
    // phrase than the one it shows.
    if (predictClockElapsed() >= PREDICT_DRAW_MS) {
        qDebug("BaseChatWindowProceed: screen %d: predictions came %lld ms after the typing step; dropped",
               m_windowId, predictClockElapsed());
        return;
    }
    m_predicts = predicts;
    m_endOfWord = endOfWord;
    m_predictWord = lastWord;
    // Three phrase cells need three predictions. A shorter answer is not shown in part but goes to
    // ResetPredicts().
    if (m_predicts.size() < 3)
        ResetPredicts();
    updatePredicts();
}

// The caption is the word so far plus its continuation: "при" and "вет" give "привет". An index
// past the list adds nothing and leaves the word alone.
QString BaseChatWindowProceed::predictCaption(int index) const { return m_predictWord + m_predicts.value(index); }

void BaseChatWindowProceed::updatePredicts()
{
    // Cells are drawn only in mode 0, the one prepareChatKeyboard() sets. In other modes the
    // predictions stay held, and a later call in mode 0 can draw them.
    if (m_predicts.size() < 3 || m_mode != 0 || !m_mainWindow || !m_mainWindow->getRootQQuickItem())
        return;
    const KeyboardSignsHolder::Layout layout = chatLayout();
    for (int i = 0; i < 3; ++i) {
        const int cell = PHRASE_CELLS[i];
        // Image and kind come from the layout of the current language, so that drawing a
        // prediction changes just the caption of the cell.
        const taqKeyboardButtonData data = layout.value(cell);
        callRoot("setBtn", {cell, predictCaption(i), data.image, data.kind});
    }
}

// --- the message list -------------------------------------------------------------------------------

void BaseChatWindowProceed::publishMessages(const QStringList &lines) { m_draft.publishMessages(lines); }

void BaseChatWindowProceed::onNewMessages(const QList<ContactMessage> &messages)
{
    publishMessages(MessageListToStringList(messages, m_chatHub && m_chatHub->m_currentContactType == 2));
}

void BaseChatWindowProceed::onMessageSent() { updateMessageList(); }

void BaseChatWindowProceed::updateMessageList() { m_draft.updateMessageList(); }

// --- showing and sending ----------------------------------------------------------------------------

void BaseChatWindowProceed::prepareChatKeyboard(const char *openingLine)
{
    logLine(QString::fromUtf8(openingLine));
    ResetPredicts();
    // The mode goes back to 0 before the layout loads and the message is restored, since
    // updatePredicts() draws nothing in another mode.
    m_mode = 0;
    loadFirstLayout();
    restoreInterruptedMessage();
    // The list is emptied before the refresh is asked for, so lines of a previously open chat do
    // not stand under this one while the new ones are awaited.
    publishMessages({});
    updateMessageList();
    ProceedHelpers::logMatrix(*this);
}

void BaseChatWindowProceed::sendMessage(const QString &echoLine, const char *sendLine,
                                        ChatMessageDraft::NoteUse noteUse)
{
    if (!m_chatHub)
        return;
    // The text is taken before the segments are cleared. After this call the message exists only
    // in m_draft, and a refusal brings it back from the parked text.
    m_draft.send(getInputText(), echoLine, QString::fromUtf8(sendLine), noteUse);
    m_message.clear();
}

// Puts the text back only if this screen is the one shown and the refused recipient is still the
// open conversation; otherwise it would land in a message to someone else. In the other cases it
// stays parked until prepareChatKeyboard() restores it. Replacing m_message loses nothing, as the
// parked text includes later typing.
void BaseChatWindowProceed::onSendRefused(const ConversationKey &recipient)
{
    QQuickItem *root = m_chatHub->getRootQQuickItem();
    // The parked text holds the refused message and what was typed since.
    if (root && root->objectName() == screenObjectName() && m_chatHub->currentConversation() == recipient)
        restoreInterruptedMessage();
}
