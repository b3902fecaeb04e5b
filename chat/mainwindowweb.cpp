// The hub's side of the web service: the contact and feed counts, the unread notice, the connection
// indicator, chats that appear when a message goes to a person, refused messages and requests, and
// the smiley pictures in the scheme's colour.
#include "mainwindow.h"
#include "proceedhelpers.h"

#include <QDir>
#include <QImage>

#include <algorithm>

#include "contactswindowproceed.h"
#include "mainwindowproceedabstract.h"
#include "messageformat.h"
#include "newswindowproceed.h"

namespace {

constexpr int STATE_BLINK = 2;
constexpr int STATE_BEFORE_BLINK = 5;
constexpr int STATE_INFO = 7;
// A state id no state has: the information state is built again with a new text.
constexpr int STATE_REBUILD = -1;
constexpr int EMULATED_UNREAD_COUNT = 17;
constexpr int HISTORY_REQUEST_COUNT = 6;
constexpr int SMILE_COUNT = 4;
constexpr int SMILE_COLOUR_INDEX = 2;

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
}

void MainWindow::onTimerCheckServeirConnections()
{
    // Before the first log-in there is no service to check.
    if (!m_config.webServiceEmulation && m_webService.isInitialized())
        m_webService.checkConnectionInThread();
}

void MainWindow::playNewMessageSound()
{
    if (m_config.soundsOff)
        return;
    ++m_newMessageSounds;
    m_mediaPlayer.setMedia(QUrl(QStringLiteral("qrc:/SOUNDS/newmessage.wav")));
    m_mediaPlayer.play();
}

void MainWindow::onLongPollingNewMessage(qlonglong userid)
{
    auto *contacts = static_cast<ContactsWindowProceed *>(findProceedClass(PROCEED_ID_CONTACTS));
    const auto entry = std::find_if(m_contacts.cbegin(), m_contacts.cend(),
                                    [userid](const ContactInfo &c) { return c.id == userid; });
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
        if (isChat(contact) && it != unread.constEnd() && contact.unreadCount != int(it.value()))
            contact.unreadCount = int(it.value());
    }
    processUnreadNotification();
}

void MainWindow::processUnreadNotification()
{
    qint64 count = EMULATED_UNREAD_COUNT;
    if (!m_config.webServiceEmulation) {
        count = 0;
        for (const ContactInfo &contact : qAsConst(m_contacts)) {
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
        if (feed.upToDate != count) {
            feed.upToDate = count;
            if (feeds)
                feeds->onNewMessage(feed.id, count);
        }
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
    if (known != m_contacts.cend()) {
        openChat(*known);
        return;
    }
    // The server has just answered the send, so this short wait on the GUI thread is bounded by the
    // client's own time-outs.
    QList<ContactInfo> fetched;
    if (!m_webService.getChats(fetched, chatId) || fetched.isEmpty()) {
        m_logger.Warning("Не удалось получить чат #%lld, в который отправлено сообщение\n", chatId);
        return;
    }
    m_contacts.append(fetched);
    SortContactsList(m_contacts);
    if (auto *contacts = static_cast<ContactsWindowProceed *>(findProceedClass(PROCEED_ID_CONTACTS))) {
        contacts->updatePages();
        if (m_currentProceed == contacts)
            contacts->redrawChangedPage();
    }
    openChat(fetched.first());
}

void MainWindow::openChat(const ContactInfo &chat)
{
    if (m_currentContactId == chat.id && m_currentContactType == chat.type)
        return;
    m_currentContactId = chat.id;
    m_currentContactType = chat.type;
    m_currentContactName = chat.firstName;
    if (!chat.lastName.isEmpty())
        m_currentContactName += QLatin1Char(' ') + chat.lastName;
    ProceedHelpers::requestMessageList(this, HISTORY_REQUEST_COUNT);
}

void MainWindow::SortContactsList(QList<ContactInfo> &list)
{
    // A person reached through a two-member closed chat is shown as that chat.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.at(i).type != ContactInfo::CONTACT_TYPE_PERSON)
            continue;
        const qint64 person = list.at(i).id;
        const bool hasChat = std::any_of(list.cbegin(), list.cend(), [person](const ContactInfo &c) {
            return c.type == ContactInfo::CONTACT_TYPE_CLOSED_CHAT && c.memberIds.size() == 2
                   && c.memberIds.contains(person);
        });
        if (hasChat)
            list.removeAt(i);
    }
    // Stable, so each kind keeps the server's order.
    std::stable_sort(list.begin(), list.end(),
                     [](const ContactInfo &a, const ContactInfo &b) { return a.type < b.type; });
}

void MainWindow::PrepareSmiles()
{
    if (!QDir::current().mkpath(QStringLiteral("temp")))
        m_logger.Warning("Не создана папка temp для смайлов\n");
    const QRgb colour = m_config.getCurrentScheme().colors.colors.at(SMILE_COLOUR_INDEX);
    for (int i = 1; i <= SMILE_COUNT; ++i) {
        const QString source = QString::asprintf(":/PICTURES/smile_%i_black.png", i);
        const QString target = QDir::current().filePath(QString::asprintf("temp/smile%i.png", i));
        const QImage picture(source);
        if (picture.isNull()) {
            m_logger.WarningText(QStringLiteral("Не загружен смайл '%1'\n").arg(source));
            continue;
        }
        if (!MessageFormat::recolourSmiley(picture, colour).save(target, "PNG"))
            m_logger.WarningText(QStringLiteral("Не сохранен смайл '%1'\n").arg(target));
    }
}

// --- Refused messages and requests ----------------------------------------------------------------------

void MainWindow::sendQuickAction(int action)
{
    if (!m_config.webServiceEmulation)
        m_webService.sendActionInThread(action);
}

void MainWindow::onMessageSendFailed(qlonglong recipientId, QString text)
{
    m_logger.Warning("Сообщение для #%lld не принято сервером, оно сохранено для повторной отправки\n", recipientId);
    parkRefusedMessage(recipientId, text);
    queueNotice(tr("Сообщение не отправлено и сохранено для повторной отправки"));
}

void MainWindow::onQuickActionFailed(int action)
{
    m_logger.Warning("Быстрый запрос %i не отправлен на сервер\n", action);
    const QString text = tr("Запрос не отправлен на сервер!");
    queueNotice(action == 6 ? tr("Тревога!!!") + QLatin1Char('\n') + text : text);
}

void MainWindow::onQuickActionSent(int action)
{
    m_logger.Print("Быстрый запрос %i принят сервером\n", action);
}

void MainWindow::queueNotice(const QString &text)
{
    m_pendingNotices.append(text);
    showPendingNotice();
}

void MainWindow::showPendingNotice()
{
    if (m_pendingNotices.isEmpty() || !m_currentProceed || m_nextWindowId != PROCEED_ID_NONE)
        return;
    MainWindowProceedAbstract *proceed = m_currentProceed;
    const int state = proceed->m_currentStateId;
    // Never over a selection, a countdown, an error or a state change on its way.
    if (proceed->m_requestedStateId != state || (state != STATE_BLINK && state != STATE_BEFORE_BLINK && state != STATE_INFO))
        return;
    proceed->m_infoText = m_pendingNotices.takeFirst();
    unFlashAllButtons();
    if (state == STATE_INFO)
        proceed->m_currentStateId = STATE_REBUILD;
    proceed->m_requestedStateId = STATE_INFO;
    proceed->onMainTimer();
}

void MainWindow::adoptProceed(MainWindowProceedAbstract *proceed, bool shown)
{
    bool replaced = false;
    for (auto &slot : m_proceedList) {
        if (slot->m_windowId == proceed->m_windowId) {
            if (m_currentProceed == slot)
                m_currentProceed = proceed;
            delete slot;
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
