#pragma once

#include <QList>
#include <QMap>

#include "contactswindowpage.h"
#include "mainwindowproceedabstract.h"

class ChatProceedHub;

// The contacts screen: the hub's contact list page by page, the notepad first, unread counters on
// the cells; choosing a contact opens its chat with the configured keyboard or hands a note over.
class ContactsWindowProceed : public MainWindowProceedAbstract
{
public:
    ContactsWindowProceed(ChatProceedHub *hub, QList<ContactInfo> &contacts);
    ~ContactsWindowProceed() override;

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

    virtual void updatePages();
    // The hub rebuilt the list while this screen shows it: the page is drawn again and a selection
    // made on it as it was is refused.
    void redrawChangedPage();
    void drawPage(int page);
    virtual void onNewMessage(qint64 id);
    virtual void onUnreadMessages(QMap<quint64, qint64> counts);

    // The notepad entry that heads the list.
    static constexpr quint64 NOTEPAD_ID = 0xFFFFC0DEDEADBEEFULL;
    static bool isNotepad(const ContactInfo &contact);
    // A message must go to the kind of conversation it was written for: an entry of no known kind
    // is not listed (under emulation nothing is sent, and the test contacts have no kind).
    static bool offered(const ContactInfo &contact, bool emulation);
    // First name, then a blank and the last name when there is one.
    static QString displayName(const ContactInfo &contact);

    QList<ContactsWindowPage> m_pages;
    int m_currentPage = 0;
    // The hub's list, shown page by page.
    QList<ContactInfo> &m_contacts;

private:
    void chooseContact(int cellId, ContactButton &cell, bool noteHandOver);
    void setCounter(int page, int cellId, int count);

    ChatProceedHub *m_chatHub = nullptr;
};
