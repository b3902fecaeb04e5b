/*
 * Shows a loading text, waits, and then makes the first server readings in one blocking pass.
 * Contacts, chats, unread counts and news feeds are read in that order, and the first of them to
 * fail ends the pass with a text left in the controller and a request for state 3. On success the
 * hub holds the lists and state 6 is requested.
 */
#include "maintimerstatecontactsread.h"

#include "Logger.h"
#include "mainwindowproceedabstract.h"
#include "proceedhub.h"

const qint64 MainTimerStateContactsRead::NOTEPAD_CONTACT_ID = qint64(Q_UINT64_C(0xffffc0dedeadbeef));

MainTimerStateContactsRead::MainTimerStateContactsRead(MainWindowProceedAbstract *proceed) : MainTimerStateBase(proceed) {}

void MainTimerStateContactsRead::onTimer()
{
    ProceedHub *h = hub();
    if (!h || m_done)
        return;
    if (!m_shown) {
        h->showDialog(text("Загрузка информации с сервера..."));
        m_shown = true;
    }
    // The counter stops at 1: starting from 100, the first 99 ticks return here and the hundredth
    // goes on to read.
    if (m_delayTicks > 1) {
        --m_delayTicks;
        return;
    }
    // The reading blocks the GUI thread; it runs once even if the state outlives this tick.
    m_done = true;
    readFromServer(h);
}

void MainTimerStateContactsRead::readFromServer(ProceedHub *h)
{
    WebService *web = h->getWebserviceInstance();
    if (!web) {
        fail(h, "нет клиента веб-сервиса", "Не могу получить список контактов.\nПроверьте соединение и перезапустите программу.");
        return;
    }
    QList<ContactInfo> list;
    if (!web->getContacts(list)) {
        fail(h, "список контактов", "Не могу получить список контактов.\nПроверьте соединение и перезапустите программу.");
        return;
    }
    QList<ContactInfo> chats;
    if (!web->getChats(chats, 0)) {
        fail(h, "список чатов", "Не могу получить список чатов.\nПроверьте соединение и перезапустите программу.");
        return;
    }
    // Done while the chats are still a list of their own, so a contact of unset kind is not turned
    // into a chat.
    markChats(chats);
    list += chats;
    web->getUserInfo();
    QMap<quint64, qint64> unread;
    if (!web->getUnreadedMessagesNewAPI(unread)) {
        fail(h, "непрочитанные сообщения",
             "Не могу получить информацию о сообщениях.\nПроверьте соединение и перезапустите программу.");
        return;
    }
    // The counts are the chats': a person of the same number keeps its own.
    for (ContactInfo &entry : list) {
        // An entry missing from the map keeps the count it came with.
        const auto it = unread.constFind(quint64(entry.id));
        if (it != unread.constEnd() && entry.type != ContactInfo::CONTACT_TYPE_PERSON)
            entry.unreadCount = int(it.value());
    }

    ContactInfo notepad;
    notepad.id = NOTEPAD_CONTACT_ID;
    notepad.firstName = text("Блокнот");
    notepad.type = static_cast<ContactInfo::CONTACT_TYPE>(0);
    list.prepend(notepad);
    h->SortContactsList(list);
    // Stored before the feeds are read, so the hub already has the contacts when that last reading
    // fails.
    h->m_contacts = list;

    QList<NewsFeedInfo> feeds;
    if (!web->getNewsFeeds(feeds)) {
        fail(h, "новостные каналы",
             "Не могу получить информацию о новостных каналах.\nПроверьте соединение и перезапустите программу.");
        return;
    }
    h->m_newsFeeds = feeds;
    h->showDialog(text("Идет подключение к ЭЭГ"));
    requestState(6);
    h->m_loggedIn = true;
}

void MainTimerStateContactsRead::markChats(QList<ContactInfo> &chats)
{
    for (ContactInfo &chat : chats) {
        if (chat.type == ContactInfo::CONTACT_TYPE_UNSET)
            chat.type = ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
    }
}

void MainTimerStateContactsRead::fail(ProceedHub *h, const char *what, const char *userText)
{
    m_proceed->m_errorText = text(userText);
    // Without a logger only the log line is lost; the error state is requested all the same.
    if (CLogger *logger = h->getLoggerInstance())
        logger->Error("Первое чтение с сервера не удалось: %s\n", what);
    requestState(3);
}
