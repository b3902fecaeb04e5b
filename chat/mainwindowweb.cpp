// The hub's side of the web service: the contact and feed counts, the unread notice, the connection
// indicator, chats that appear when a message goes to a person, refused messages and requests, and
// the smiley pictures in the scheme's colour.
#include "mainwindow.h"
#include "proceedhelpers.h"

#include <QDir>
#include <QImage>

#include <algorithm>

#include "contactswindowproceed.h"
#include "maintimerstatecontactsread.h"
#include "mainwindowproceedabstract.h"
#include "messageformat.h"
#include "newswindowproceed.h"
#include "unfinishedtexts.h"

namespace {

// Applies what the web service reports to the contact and feed lists, the shown screen and the
// notices, and sends quick actions and chat requests the other way. The lists are updated
// whichever screen is shown, and a controller is told if it exists. Refused messages are parked by
// conversation, while notices wait until the screen is in a state that may be interrupted. At
// closing the client is disconnected first, then its unsent messages are collected, then the
// parked texts are saved for a later log-in.
constexpr int STATE_BLINK = 2;
constexpr int STATE_BEFORE_BLINK = 5;
constexpr int STATE_INFO = 7;
// A state id no state has: the information state is built again with a new text.
constexpr int STATE_REBUILD = -1;
constexpr int EMULATED_UNREAD_COUNT = 17;
constexpr int HISTORY_REQUEST_COUNT = 6;
constexpr int SMILE_COUNT = 4;
constexpr int SMILE_COLOUR_INDEX = 2;
constexpr int ALARM_ACTION = 6;
constexpr int ALARM_NOTICE_MS = 10000;

// The chat lookups combine this test with the id, so an entry of another type that has the same
// number is not mistaken for the chat.
bool isChat(const ContactInfo &contact)
{
    return contact.type == ContactInfo::CONTACT_TYPE_OPENED_CHAT || contact.type == ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
}

} // namespace

void MainWindow::connectWebServiceResults()
{
    connect(&m_webService, &WebService::messageSendFailed, this, &MainWindow::onMessageSendFailed);
    connect(&m_webService, &WebService::quickActionFailed, this, &MainWindow::onQuickActionFailed);
    connect(&m_webService, &WebService::quickActionSent, this, &MainWindow::onQuickActionSent);
    connect(&m_webService, &WebService::chatReceived, this, &MainWindow::onChatReceived);
}

void MainWindow::onTimerCheckServeirConnections()
{
    // Before the first log-in there is no service to check; while it is retried, the retry checks.
    if (!m_config.webServiceEmulation && m_webService.isInitialized() && !m_loginRetryPending)
        m_webService.checkConnectionInThread();
}

void MainWindow::playNewMessageSound()
{
    if (m_config.soundsOff)
        return;
    // Counts the sounds really started; with sounds off the method has already returned.
    ++m_newMessageSounds;
    m_mediaPlayer.setMedia(QUrl(QStringLiteral("qrc:/SOUNDS/newmessage.wav")));
    m_mediaPlayer.play();
}

void MainWindow::onLongPollingNewMessage(qlonglong userid)
{
    // The cast relies on each window id having one controller class. The pointer is null until the
    // contacts screen has first been built.
    auto *contacts = static_cast<ContactsWindowProceed *>(findProceedClass(PROCEED_ID_CONTACTS));
    const auto entry = std::find_if(m_contacts.cbegin(), m_contacts.cend(),
                                    [userid](const ContactInfo &c) { return c.id == userid; });
    // Three cases: a sender who is not in the list always gets the sound; a closed chat gets it
    // unless that chat is open on a chat screen; for other contact types no sound is started here.
    if (entry == m_contacts.cend()) {
        m_logger.Print("Новое сообщение от #%lld, которого нет в списке контактов\n", userid);
        playNewMessageSound();
    } else if (entry->type == ContactInfo::CONTACT_TYPE_CLOSED_CHAT) {
        const bool openOnKeyboard = m_currentProceed && m_currentProceed->isChatWindow() && m_currentContactId == entry->id;
        if (!openOnKeyboard)
            playNewMessageSound();
    }
    if (contacts)
        contacts->onNewMessage(userid);
    // A conversation already on screen just reloads its messages. In other cases the unread count
    // is requested, and the answer comes back through onUnreadMessages.
    if (userid == m_currentContactId && m_currentProceed) {
        const int shown = m_currentProceed->m_windowId;
        if (shown == PROCEED_ID_CHAT || shown == PROCEED_ID_CHAT_PIE_LOADING || shown == PROCEED_ID_MESSAGES) {
            m_currentProceed->updateMessageList();
            return;
        }
    }
    m_webService.getUnreadMessagesInThread(quint64(userid));
}

void MainWindow::onUnreadMessages(QMap<quint64, qint64> unread)
{
    if (auto *contacts = static_cast<ContactsWindowProceed *>(findProceedClass(PROCEED_ID_CONTACTS)))
        contacts->onUnreadMessages(unread);
    for (ContactInfo &contact : m_contacts) {
        const auto it = unread.constFind(quint64(contact.id));
        // Changes only the two chat types. An id missing from the answer keeps its old count and
        // is not set to zero.
        if (isChat(contact) && it != unread.constEnd() && contact.unreadCount != int(it.value()))
            contact.unreadCount = int(it.value());
    }
    // After the loop, so the total is made from the new counts.
    processUnreadNotification();
}

void MainWindow::processUnreadNotification()
{
    // Emulation shows this fixed number and never looks at the contacts.
    qint64 count = EMULATED_UNREAD_COUNT;
    if (!m_config.webServiceEmulation) {
        count = 0;
        for (const ContactInfo &contact : qAsConst(m_contacts)) {
            // -1 is not a number of messages and must not lower the sum: counts of 3, -1 and 2
            // give 5.
            if (contact.unreadCount != -1)
                count += contact.unreadCount;
        }
        if (count == 0) {
            hideUnreadNotification();
            return;
        }
    }
    showUnreadNotification(tr("Количество непрочитанных сообщений: %1").arg(count));
}

void MainWindow::onLongPollingNewNews(qlonglong feedId)
{
    // The open feed reloads its messages; news for another feed only asks for fresh counts.
    if (feedId == m_currentNewsFeedId && m_currentProceed && m_currentProceed->m_windowId == PROCEED_ID_NEWS_FEED)
        m_currentProceed->updateMessageList();
    else if (!m_config.webServiceEmulation)
        m_webService.getUnreadNewsMessagesInThread();
}

void MainWindow::onNewsFeedMessages(QList<NewsMessage> messages)
{
    if (!m_currentProceed)
        return;
    m_currentProceed->onNewsFeedMessages(messages);
    // The controller gets the messages on whatever screen is shown, but the feed's count is taken
    // from them only on the feed screen.
    if (m_currentProceed->m_windowId != PROCEED_ID_NEWS_FEED)
        return;
    for (NewsFeedInfo &feed : m_newsFeeds) {
        if (feed.id == m_currentNewsFeedId)
            feed.newsCount = messages.size();
    }
}

void MainWindow::onUnreadNewsMessages(QMap<quint64, quint64> unread)
{
    auto *feeds = static_cast<NewsWindowProceed *>(findProceedClass(PROCEED_ID_NEWS));
    const bool feedShown = m_currentProceed && m_currentProceed->m_windowId == PROCEED_ID_NEWS_FEED;
    for (NewsFeedInfo &feed : m_newsFeeds) {
        const auto it = unread.constFind(quint64(feed.id));
        if (it == unread.constEnd())
            continue;
        const qint64 count = qint64(it.value());
        // The news controller is told of real changes only, so a repeated answer causes no call.
        if (feed.upToDate != count) {
            feed.upToDate = count;
            if (feeds)
                feeds->onNewMessage(feed.id, count);
        }
        // Outside the comparison above: the open feed is requested again even when its count is
        // the same.
        if (feedShown && feed.id == m_currentNewsFeedId)
            m_webService.getNewsMessagesInThread(m_currentNewsFeedId);
    }
}

void MainWindow::onNewMessages(QList<ContactMessage> messages)
{
    if (m_currentProceed)
        m_currentProceed->onNewMessages(messages);
}

void MainWindow::onPredictsReceived(QStringList predicts, bool endOfWord, QString lastWord)
{
    if (m_currentProceed)
        m_currentProceed->onPredictsReceived(predicts, endOfWord, lastWord);
}

void MainWindow::onMessageSent()
{
    // Reported even when no screen is there to receive the call below.
    sendApplicationEvent(3004, {});
    if (m_currentProceed)
        m_currentProceed->onMessageSent();
}

void MainWindow::onMessageSentToChat(qlonglong chatId)
{
    if (m_config.webServiceEmulation)
        return;
    const auto known = std::find_if(m_contacts.cbegin(), m_contacts.cend(),
                                    [chatId](const ContactInfo &c) { return isChat(c) && c.id == chatId; });
    // A chat already in the list opens at once, without a request.
    if (known != m_contacts.cend()) {
        openChat(*known);
        return;
    }
    // The chat and its picture come through the queue and the chat opens when they arrive: the GUI
    // thread never waits for the service. A second message before then asks for nothing more.
    if (m_awaitedChats.contains(chatId))
        return;
    // Remembers who was open when the message went out, so that onChatReceived can tell whether
    // the user has moved on since.
    m_awaitedChats.insert(chatId, qMakePair(m_currentContactId, m_currentContactType));
    m_webService.getChatInThread(chatId);
}

void MainWindow::onChatReceived(qlonglong chatId, QList<ContactInfo> chats)
{
    // An answer nobody here waits for is ignored.
    if (!m_awaitedChats.contains(chatId))
        return;
    // Removed before the answer is examined, so after an empty one the next message to this chat
    // can ask again.
    const QPair<qint64, int> sentFrom = m_awaitedChats.take(chatId);
    if (chats.isEmpty()) {
        m_logger.Warning("Не удалось получить чат #%lld, в который отправлено сообщение\n", chatId);
        return;
    }
    MainTimerStateContactsRead::markChats(chats);
    bool added = false;
    for (const ContactInfo &chat : qAsConst(chats)) {
        // Checked against the list as it is now, since the chat may have been added while the
        // request was running.
        const bool listed = std::any_of(m_contacts.cbegin(), m_contacts.cend(),
                                        [&chat](const ContactInfo &c) { return isChat(c) && c.id == chat.id; });
        if (!listed) {
            m_contacts.append(chat);
            added = true;
        }
    }
    if (added) {
        // Sorted once after the additions. The pages are rebuilt next because they must follow the
        // new order, and redrawn only if the contacts screen is the one shown.
        SortContactsList(m_contacts);
        if (auto *contacts = static_cast<ContactsWindowProceed *>(findProceedClass(PROCEED_ID_CONTACTS))) {
            contacts->updatePages();
            if (m_currentProceed == contacts)
                contacts->redrawChangedPage();
        }
    }
    // The user may have gone on to another conversation while the chat was on its way.
    if (m_currentContactId != sentFrom.first || m_currentContactType != sentFrom.second) {
        m_logger.Print("Чат #%lld получен, но открыт другой контакт: чат не открывается\n", chatId);
        return;
    }
    // The empty answer was dealt with above, so there is a first chat to open.
    openChat(chats.first());
}

void MainWindow::openChat(const ContactInfo &chat)
{
    // The conversation already open is left alone, so its history is not requested again.
    if (m_currentContactId == chat.id && m_currentContactType == chat.type)
        return;
    m_currentContactId = chat.id;
    m_currentContactType = chat.type;
    m_currentContactName = chat.firstName;
    // The space is added only with a last name: "A" and "B" give "A B", while "A" alone gets no
    // trailing space.
    if (!chat.lastName.isEmpty())
        m_currentContactName += QLatin1Char(' ') + chat.lastName;
    // The call is given no contact, so the current contact members have to be set before it.
    ProceedHelpers::requestMessageList(this, HISTORY_REQUEST_COUNT);
}

void MainWindow::SortContactsList(QList<ContactInfo> &list) { sortContactsList(list); }

void MainWindow::PrepareSmiles()
{
    // mkpath also succeeds when the folder exists. A failure does not stop the method; each
    // picture that then cannot be saved is logged on its own.
    if (!QDir::current().mkpath(QStringLiteral("temp")))
        m_logger.Warning("Не создана папка temp для смайлов\n");
    // The index counts from zero, so the scheme must have at least three colours.
    const QRgb colour = m_config.getCurrentScheme().colors.colors.at(SMILE_COLOUR_INDEX);
    for (int i = 1; i <= SMILE_COUNT; ++i) {
        // Runs from 1 to 4: smile_1_black.png from the resources becomes temp/smile1.png. The name
        // without a colour means that another scheme's pictures are overwritten.
        const QString source = QString::asprintf(":/PICTURES/smile_%i_black.png", i);
        const QString target = QDir::current().filePath(QString::asprintf("temp/smile%i.png", i));
        const QImage picture(source);
        if (picture.isNull()) {
            m_logger.WarningText(QStringLiteral("Не загружен смайл '%1'\n").arg(source));
            // One missing picture does not keep the others from being made.
            continue;
        }
        if (!MessageFormat::recolourSmiley(picture, colour).save(target, "PNG"))
            m_logger.WarningText(QStringLiteral("Не сохранен смайл '%1'\n").arg(target));
    }
}

// --- Refused messages and requests ----------------------------------------------------------------------

void MainWindow::sendQuickAction(int action)
{
    if (m_config.webServiceEmulation)
        return;
    m_webService.sendActionInThread(action);
    if (action != ALARM_ACTION)
        return;
    // The alarm waits in the queue while the service is away; the user learns at once that it has
    // not gone out, and it still goes out when the service is back.
    const int serial = ++m_alarmSerial;
    // Each entry holds the alarm's serial and whether the user has been told that it has not gone
    // out. New alarms go to the end, so the oldest is first.
    m_alarmsWaiting.append({serial, false});
    // The timer carries the serial and so finds its own alarm among several waiting ones.
    QTimer::singleShot(ALARM_NOTICE_MS, this, [this, serial] { onAlarmNotAccepted(serial); });
}

void MainWindow::onAlarmNotAccepted(int serial)
{
    for (auto &alarm : m_alarmsWaiting) {
        // An alarm the service has already answered is no longer in the list, so the loop ends
        // without a notice.
        if (alarm.first != serial || alarm.second)
            continue;
        // Stays in the list, marked as announced, so that its later result is handled without a
        // second notice.
        alarm.second = true;
        m_logger.Warning("Тревога не принята сервером за %i с, она остается в очереди\n", ALARM_NOTICE_MS / 1000);
        noticeAlarmNotSent();
        return;
    }
}

// Removes the oldest waiting alarm and returns whether it was already announced. The service's
// signals carry the action and no serial, so results are matched to alarms in order. False also
// stands for an empty list, and a failure then still gives a notice.
bool MainWindow::takeWaitingAlarm()
{
    if (m_alarmsWaiting.isEmpty())
        return false;
    return m_alarmsWaiting.takeFirst().second;
}

void MainWindow::noticeAlarmNotSent()
{
    queueNotice(tr("Тревога!!!") + QLatin1Char('\n') + tr("Запрос не отправлен на сервер!"));
    playErrorSound();
}

void MainWindow::playErrorSound()
{
    if (m_config.soundsOff)
        return;
    m_mediaPlayer.setMedia(QUrl(QStringLiteral("qrc:/SOUNDS/error.wav")));
    m_mediaPlayer.play();
}

void MainWindow::onMessageSendFailed(qlonglong recipientId, int recipientKind, QString text)
{
    const ConversationKey recipient = ConversationKey::of(recipientKind, recipientId);
    // Done before the closing check, because the text must be parked in either case.
    parkRefusedMessage(recipient, text);
    // At closing the line waits until the texts are written, so that it says what became of them.
    if (m_closing) {
        // Keeps the recipient and the length for the log; the text itself is already parked.
        m_unsentAtClosing.append({recipient, int(text.size())});
        return;
    }
    m_logger.Warning("Сообщение для #%lld не принято сервером, оно сохранено для повторной отправки\n", recipientId);
    queueNotice(tr("Сообщение не отправлено и сохранено для повторной отправки"));
}

void MainWindow::onQuickActionFailed(int action)
{
    m_logger.Warning("Быстрый запрос %i не отправлен на сервер\n", action);
    if (action != ALARM_ACTION) {
        queueNotice(tr("Запрос не отправлен на сервер!"));
        return;
    }
    // An alarm already announced as not sent is not announced twice.
    if (!takeWaitingAlarm())
        noticeAlarmNotSent();
}

void MainWindow::onQuickActionSent(int action)
{
    // The call removes the alarm even when it returns false, and that keeps its timer from
    // announcing an accepted alarm. Testing the action first keeps other requests from taking an
    // alarm out.
    if (action == ALARM_ACTION && takeWaitingAlarm())
        m_logger.Warning("Тревога принята сервером с опозданием, после извещения о неотправке\n");
    m_logger.Print("Быстрый запрос %i принят сервером\n", action);
}

void MainWindow::queueNotice(const QString &text)
{
    m_pendingNotices.append(text);
    // Shown at once if the screen allows it; otherwise it stays in the list and the main tick
    // tries again.
    showPendingNotice();
}

void MainWindow::showPendingNotice()
{
    if (m_pendingNotices.isEmpty() || !m_currentProceed || m_nextWindowId != PROCEED_ID_NONE)
        return;
    MainWindowProceedAbstract *proceed = m_currentProceed;
    // With current and requested state both 2 the notice may come; with current 2 and requested 3
    // a change is under way and it waits.
    const int state = proceed->m_currentStateId;
    // Never over a selection, a countdown, an error or a state change on its way.
    if (proceed->m_requestedStateId != state || (state != STATE_BLINK && state != STATE_BEFORE_BLINK && state != STATE_INFO))
        return;
    // Takes one notice at a time and sets the text before the state that displays it is requested.
    proceed->m_infoText = m_pendingNotices.takeFirst();
    unFlashAllButtons();
    // Asking for state 7 while in state 7 would be no change. With the current state set to -1 the
    // two differ, and the controller enters the information state anew.
    if (state == STATE_INFO)
        proceed->m_currentStateId = STATE_REBUILD;
    proceed->m_requestedStateId = STATE_INFO;
    // Lets the controller act on the request now and not at the next tick.
    proceed->onMainTimer();
}

// Puts a controller in place of the one with the same window id, or appends it if there is none.
// The list owns its controllers and the replaced one is deleted, so the argument must not be in
// the list already.
void MainWindow::adoptProceed(MainWindowProceedAbstract *proceed, bool shown)
{
    bool replaced = false;
    for (auto &slot : m_proceedList) {
        if (slot->m_windowId == proceed->m_windowId) {
            // Repointed before the delete, so m_currentProceed is never left at a destroyed
            // controller.
            if (m_currentProceed == slot)
                m_currentProceed = proceed;
            delete slot;
            // The slot is a reference into the list, so the new controller takes the old one's
            // position.
            slot = proceed;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_proceedList.push_back(proceed);
    if (shown)
        m_currentProceed = proceed;
}

// --- Unfinished texts over a restart -------------------------------------------------------------------

void MainWindow::finishWebService()
{
    // Read before the client is finished, since the texts are filed under this id.
    const qint64 userId = m_webService.userId();
    // Nothing the client says from here reaches a screen; what it could not send is parked below.
    m_webService.disconnect(this);
    // Set before the loop, so the messages handed over there are collected for the final log lines
    // and raise no notices.
    m_closing = true;
    for (const WebService::SendMessageStruct &message : m_webService.finish())
        onMessageSendFailed(message.id, int(message.type), message.text);
    // Last, so that the messages just parked are among the texts written.
    saveUnfinishedTexts(userId);
}

void MainWindow::saveUnfinishedTexts(qint64 userId)
{
    // Used only to decide whether the absence of an account is worth an error: with nothing but
    // empty texts there is nothing to lose.
    bool pending = false;
    for (const QString &text : qAsConst(m_interruptedMessages))
        pending = pending || !text.isEmpty();
    QString path;
    bool saved = false;
    // The file belongs to one user; without a positive id there is no path and nothing is written.
    if (userId > 0) {
        path = UnfinishedTexts::filePath(m_notesManager.workingDir(), userId);
        // Texts kept by an earlier run that never came back (no log-in this run) stay kept.
        if (!m_keptTextsTaken)
            takeKeptTexts(path);
        // A file that could not be read is not overwritten, so its contents stay on disk while
        // this run's texts go unsaved.
        if (m_keptTextsUnreadable)
            m_logger.ErrorText(QStringLiteral("Незаконченные тексты не сохранены: файл '%1' не был прочитан\n").arg(path));
        else
            saved = UnfinishedTexts::save(path, m_interruptedMessages, &m_logger);
    } else if (pending) {
        m_logger.Error("Незаконченные тексты не сохранены: нет учётной записи\n");
    }
    // The wording follows the result of the save, which is why these messages were not logged when
    // they were refused.
    for (const auto &unsent : qAsConst(m_unsentAtClosing)) {
        const ConversationKey &recipient = unsent.first;
        const int length = unsent.second;
        if (saved)
            m_logger.WarningText(QStringLiteral("Сообщение для %1 не отправлено до закрытия, оно сохранено для "
                                                "повторной отправки (длина текста %2) в '%3'\n")
                                     .arg(recipient.toString())
                                     .arg(length)
                                     .arg(path));
        else
            m_logger.ErrorText(QStringLiteral("Сообщение для %1 не отправлено до закрытия и не сохранено (длина текста %2)\n")
                                   .arg(recipient.toString())
                                   .arg(length));
    }
    m_unsentAtClosing.clear();
}

void MainWindow::restoreUnfinishedTexts()
{
    const qint64 userId = m_webService.userId();
    if (userId <= 0)
        return;
    takeKeptTexts(UnfinishedTexts::filePath(m_notesManager.workingDir(), userId));
}

void MainWindow::takeKeptTexts(const QString &path)
{
    // Set even if reading fails, so closing does not load the file a second time; merging twice
    // would put the kept text in front of itself.
    m_keptTextsTaken = true;
    bool readable = true;
    const UnfinishedTexts::Texts kept = UnfinishedTexts::load(path, &m_logger, &readable);
    m_keptTextsUnreadable = !readable;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        const QString parked = m_interruptedMessages.value(it.key());
        // The older text goes first: kept "abc" and parked "def" become "abc def". Without a
        // parked text the kept one is used as it is, with no space added.
        m_interruptedMessages.insert(it.key(), parked.isEmpty() ? it.value() : it.value() + QLatin1Char(' ') + parked);
    }
    if (!kept.isEmpty())
        m_logger.PrintText(QStringLiteral("Восстановлено незаконченных текстов: %1 из '%2'\n").arg(kept.size()).arg(path));
}
