// The contacts screen and the news-feed list against the fake hub: paging, choosing a cell, the
// counters, and contacts and feeds whose ids share their low 32 bits.
#include <QtTest>

#include "contactswindowproceed.h"
#include "newswindowproceed.h"
#include "screenhub.h"

namespace {

// Drives the contacts and news-feed controllers with no real screen or network: a ScreenHub holds
// the lists, records each call as text and keeps the photos. A test fills the hub's list, builds
// the controller, which sorts the entries into pages of 18 cells, then draws a page or passes in a
// chosen cell or a message notice. It then compares the recorded calls, the hub's current contact
// or feed, and the controller's stored pages and requested state. Calls pile up in the hub, so
// tests clear them just before the step they measure.
const qint64 NOTEPAD = qint64(ContactsWindowProceed::NOTEPAD_ID);

ContactInfo contact(qint64 id, const QString &first, const QString &last = QString(),
                    ContactInfo::CONTACT_TYPE type = ContactInfo::CONTACT_TYPE_PERSON, int unread = 0)
{
    // The photo is one flat colour whose red is id % 256, so reading pixel (0, 0) tells whose
    // photo sits at a given number: the person with id 101 has red 101.
    ContactInfo c;
    c.id = id;
    c.firstName = first;
    c.lastName = last;
    c.type = type;
    c.unreadCount = unread;
    c.photo = QImage(4, 4, QImage::Format_RGB32);
    c.photo.fill(QColor(int(id % 256), 0, 0));
    return c;
}

// The notepad and then n - 1 people "Pk" with the ids 100 + k.
QList<ContactInfo> contactList(int n)
{
    // For n = 0 the list is empty, without even the notepad. For n = 3 it holds the notepad, P1
    // with id 101 and P2 with id 102, so an entry's place in the list can be read from its name
    // and id.
    QList<ContactInfo> list;
    for (int k = 0; k < n; ++k)
        list << (k == 0 ? contact(NOTEPAD, QStringLiteral("Блокнот"), QString(), ContactInfo::CONTACT_TYPE_UNSET)
                        : contact(100 + k, QStringLiteral("P%1").arg(k)));
    return list;
}

// Builds the text the hub records for one drawn cell, for whole-call comparison. Name and picture
// go into one arg() call, which fills both places in a single pass, so a % in the name is not
// taken for a place mark.
QString setButton(int id, bool visible, int type, int state, const QString &name, const QString &picture)
{
    return QStringLiteral("callScreen:setButton(%1,%2,%3,%4,%5,%6)")
        .arg(id)
        .arg(visible ? "true" : "false")
        .arg(type)
        .arg(state)
        .arg(name, picture);
}

} // namespace

class TestContactsWindowProceed : public QObject
{
    Q_OBJECT
private slots:
    void paging_data();
    void paging();
    void pictureIndexUnderEmulation();
    void choosing_data();
    void choosing();
    void backCell_data();
    void backCell();
    void pageArrows();
    void changedListIsRedrawn();
    void counters();
    void unreadMapChangesOnlyItsContacts();
    void idsSharingLow32Bits();
    void noScreenNoDrawing();
    void feedList_data();
    void feedList();
    void feedChoosing_data();
    void feedChoosing();
    void feedNoticeChangesFirstMatchOnly();
};

void TestContactsWindowProceed::paging_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("pages");
    // The sizes sit on both sides of the page borders. A page holds 15 entries, as the last cell
    // of each of its three rows is a control, so 15 entries fill one page and 16 need a second.
    for (const auto &row : QList<QPair<int, int>>{{0, 0}, {1, 1}, {15, 1}, {16, 2}, {30, 2}, {31, 3}})
        QTest::addRow("%d", row.first) << row.first << row.second;
}

void TestContactsWindowProceed::paging()
{
    QFETCH(int, entries);
    QFETCH(int, pages);
    ScreenHub hub;
    hub.m_contacts = contactList(entries);
    ContactsWindowProceed proceed(&hub, hub.m_contacts);
    QCOMPARE(proceed.m_pages.size(), pages);
    // Image 0 the unknown contact, then one photo per contact after the notepad.
    QCOMPARE(hub.m_contactsImages.images.size(), qMax(1, entries));
    QVERIFY(!hub.m_contactsImages.images.at(0).isNull());

    for (int page = 0; page < pages; ++page) {
        // Without this the calls of the page drawn before would be counted too, and the 18 below
        // would become 36 on the second page.
        hub.clearCalls();
        proceed.drawPage(page);
        QCOMPARE(proceed.m_currentPage, page);
        QCOMPARE(proceed.m_buttonCount, 18);
        const QStringList drawn = hub.screenCalls(QStringLiteral("setButton"));
        QCOMPARE(drawn.size(), 18);
        QCOMPARE(hub.screenCalls(QStringLiteral("clearAllUnreadedMessages")).size(), 1);
        const bool last = page == pages - 1;
        // The third argument is the cell's type and the fourth its state. Cell 5 is the previous
        // arrow and cell 17 the next one; state 2 marks an arrow with no page to go to. Cell 11,
        // the way back, keeps state 0 on every page.
        QCOMPARE(drawn.at(5), setButton(5, true, 1, page == 0 ? 2 : 0, " ", " "));
        QCOMPARE(drawn.at(11), setButton(11, true, 3, 0, " ", " "));
        QCOMPARE(drawn.at(17), setButton(17, true, 2, last ? 2 : 0, " ", " "));
        // Entry k of the list sits on page k / 15, in the first five cells of each row.
        int shownEntries = 0;
        for (int cell = 0; cell < 18; ++cell) {
            if (cell % 6 == 5)
                continue;
            // Skipping the control column makes five entries per row: cell 7 on page 1 is row 1,
            // column 1, so k = 15 + 5 + 1 = 21.
            const int k = page * 15 + (cell / 6) * 5 + cell % 6;
            if (k >= entries) {
                // A cell past the end of the list is still drawn, as hidden and of type 4, so that
                // nothing of an earlier page stays on the screen.
                QCOMPARE(drawn.at(cell), setButton(cell, false, 4, 0, " ", " "));
                continue;
            }
            ++shownEntries;
            // The photo number is the entry's place in the whole list, not its cell: the first
            // cell of page 1 asks for photo 15. The notepad has a fixed picture.
            const QString picture = k == 0 ? QStringLiteral("qrc:/PICTURES/Zametki.png")
                                           : QStringLiteral("image://contactsimageprovider/%1").arg(k);
            QCOMPARE(drawn.at(cell), setButton(cell, true, 0, 0, k == 0 ? "Блокнот" : QStringLiteral("P%1").arg(k), picture));
            QCOMPARE(hub.m_contactsImages.images.at(k == 0 ? 0 : k).pixelColor(0, 0),
                     k == 0 ? hub.m_contactsImages.images.at(0).pixelColor(0, 0) : QColor(int((100 + k) % 256), 0, 0));
        }
        // With 31 entries the last page shows min(15, 31 - 30) = 1 entry.
        QCOMPARE(shownEntries, qMin(15, entries - page * 15));
    }
    // No page for an empty list: nothing drawn, nothing to choose.
    if (pages == 0) {
        // Neither drawing nor a choice may reach into the missing page 0; the button count stays 0
        // and no window opens.
        hub.clearCalls();
        proceed.prepareBeforeShow();
        QCOMPARE(hub.screenCalls(QStringLiteral("setButton")).size(), 0);
        QCOMPARE(proceed.m_buttonCount, 0);
        proceed.onAfterButtonClick(0);
        QCOMPARE(hub.count(QStringLiteral("showNewWindow")), 0);
    }
}

// With emulation on, people share picture 0, the unknown contact, whatever their place in the
// list; without it P1 and P2 would have photos 1 and 2.
void TestContactsWindowProceed::pictureIndexUnderEmulation()
{
    ScreenHub hub;
    hub.m_config.webServiceEmulation = 1;
    hub.m_contacts = contactList(3);
    ContactsWindowProceed proceed(&hub, hub.m_contacts);
    proceed.drawPage(0);
    const QStringList drawn = hub.screenCalls(QStringLiteral("setButton"));
    QCOMPARE(drawn.at(1), setButton(1, true, 0, 0, "P1", "image://contactsimageprovider/0"));
    QCOMPARE(drawn.at(2), setButton(2, true, 0, 0, "P2", "image://contactsimageprovider/0"));
}

void TestContactsWindowProceed::choosing_data()
{
    // Each row is one click on the same four-entry list. The keyboard number is the scheme's
    // keyboard type and decides which window opens for a chat or person: 0 leads to window 0, 1 to
    // window 5 and 4 to window 7. A current id and type of -1 mean that no contact was taken.
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("keyboard");
    QTest::addColumn<bool>("forwarding");
    QTest::addColumn<QString>("outcome");      // the screen opened or the state requested
    QTest::addColumn<QString>("infoText");
    QTest::addColumn<qint64>("currentId");
    QTest::addColumn<int>("currentType");
    QTest::addColumn<QString>("currentName");
    QTest::addColumn<QString>("interrupted"); // message|note written for the chosen contact

    // Cell 0 the notepad, 1 an open chat "Клуб", 2 a person "Анна Петрова".
    const qint64 none = -1;
    // Opening the notepad leaves the hub's current contact alone; it becomes the current one only
    // when a note is forwarded to it, as in the row with window 20.
    QTest::newRow("notepad, matrix") << 0 << 0 << false << "window 19" << "" << none << -1 << "" << "-";
    // With this keyboard the notepad cannot be chosen: the controller asks for state 7 with a text
    // for the user and opens no window.
    QTest::newRow("notepad, sector") << 0 << 4 << false << "state 7" << "Выберите другого пользователя" << none << -1
                                     << "" << "-";
    QTest::newRow("notepad, sector, forwarding") << 0 << 4 << true << "state 7" << "Выберите другого пользователя"
                                                 << none << -1 << "" << "-";
    // The notepad is the notepad's kind, never the kind of the contact before it.
    QTest::newRow("notepad, forwarding") << 0 << 0 << true << "window 20" << "" << NOTEPAD << 0 << "Блокнот"
                                         << "заметка|заметка";
    // First and last name are joined with a space, so a chat with an empty first name gets a
    // leading one.
    QTest::newRow("chat, matrix") << 1 << 0 << false << "window 0" << "" << qint64(7) << 1 << " Клуб" << "-";
    QTest::newRow("chat, three keyboards") << 1 << 1 << false << "window 5" << "" << qint64(7) << 1 << " Клуб" << "-";
    QTest::newRow("person, sector") << 2 << 4 << false << "window 7" << "" << qint64(8) << 3 << "Анна Петрова" << "-";
    // The contact is already taken when the keyboard turns out to be unknown: id, type and name
    // are set, yet no window opens and state 5 is requested.
    QTest::newRow("person, unknown keyboard") << 2 << -1 << false << "state 5" << "" << qint64(8) << 3
                                              << "Анна Петрова" << "-";
    QTest::newRow("person, forwarding") << 2 << 0 << true << "window 0" << "" << qint64(8) << 3 << "Анна Петрова"
                                        << "заметка|заметка";
    // An entry of no known kind is not listed: its place is empty, the cycle goes on.
    QTest::newRow("unknown kind") << 3 << 0 << false << "state 5" << "" << none << -1 << "" << "-";
    QTest::newRow("unknown kind, forwarding") << 3 << 0 << true << "state 5" << "" << none << -1 << "" << "-";
    // Cell 4 lies just past the four entries, so this is a click on a place with nothing in it.
    QTest::newRow("empty cell") << 4 << 0 << false << "state 5" << "" << none << -1 << "" << "-";
}

void TestContactsWindowProceed::choosing()
{
    QFETCH(int, cell);
    QFETCH(int, keyboard);
    QFETCH(bool, forwarding);
    QFETCH(QString, outcome);
    QFETCH(QString, infoText);
    QFETCH(qint64, currentId);
    QFETCH(int, currentType);
    QFETCH(QString, currentName);
    QFETCH(QString, interrupted);

    ScreenHub hub;
    hub.m_scheme.keyboardType = keyboard;
    hub.m_contacts = {contact(NOTEPAD, "Блокнот", QString(), ContactInfo::CONTACT_TYPE_UNSET),
                      contact(7, QString(), "Клуб", ContactInfo::CONTACT_TYPE_OPENED_CHAT, 4),
                      contact(8, "Анна", "Петрова", ContactInfo::CONTACT_TYPE_PERSON, 2),
                      contact(9, QString(), "Без типа", ContactInfo::CONTACT_TYPE_UNSET)};
    // The note's text must exist before it is marked for forwarding by its number, 0. A hand-over
    // copies this text into both the interrupted message and the interrupted note of the chosen
    // contact.
    QVERIFY(hub.m_notesManager.Add(QStringLiteral("заметка")));
    if (forwarding)
        hub.m_notesManager.setNoteForForwarding(0);
    ContactsWindowProceed proceed(&hub, hub.m_contacts);
    // The notepad has the same unset kind as entry 3 but is listed in cell 0, so the kind alone
    // does not make a cell empty.
    QCOMPARE(int(proceed.m_pages[0][3].kind), int(ListPaging::CELL_EMPTY));
    proceed.drawPage(0);
    hub.clearCalls();
    // The state and the opener get values the click would not leave by chance, so a later
    // difference can only come from the click.
    proceed.m_requestedStateId = 0;
    hub.m_chatKeyboardOpener = PROCEED_ID_MESSAGES;
    proceed.onAfterButtonClick(cell);

    // A chat keyboard opened from here comes back here.
    const bool keyboardOpened = outcome == "window 0" || outcome == "window 5" || outcome == "window 7";
    QCOMPARE(hub.m_chatKeyboardOpener, keyboardOpened ? PROCEED_ID_CONTACTS : PROCEED_ID_MESSAGES);
    const QStringList windows = hub.calls({"showNewWindow"});
    // "showNewWindow(" is 14 characters long, so "showNewWindow(19)" becomes "19" once the closing
    // bracket is dropped. A second window would leave extra text in the result and fail the
    // comparison.
    const QString got = windows.isEmpty() ? QStringLiteral("state %1").arg(proceed.m_requestedStateId)
                                          : QStringLiteral("window %1").arg(windows.join(',').mid(14).chopped(1));
    QCOMPARE(got, outcome);
    QCOMPARE(proceed.m_infoText, infoText);
    QCOMPARE(hub.m_currentContactId, currentId);
    QCOMPARE(hub.m_currentContactType, currentType);
    QCOMPARE(hub.m_currentContactName, currentName);
    // Messages and notes are kept by kind and id together, so the key is built from the type and
    // id that the click left on the hub.
    const ConversationKey key = ConversationKey::of(currentType, currentId);
    const QString written = hub.m_interruptedNotes.contains(key)
                                ? hub.m_interruptedMessages.value(key) + '|' + hub.m_interruptedNotes.value(key)
                                : QStringLiteral("-");
    // Nothing is written for a contact that was not taken.
    if (currentId == -1)
        QVERIFY(hub.m_interruptedNotes.isEmpty());
    QCOMPARE(written, interrupted);
    // A hand-over clears the choice; the blocked notepad leaves it for another contact.
    const bool blocked = (cell == 0 && keyboard == 4) || cell == 3;
    // -1 means that no note waits to be forwarded. After a refused choice the note is still number
    // 0, and the user can pick someone else.
    QCOMPARE(hub.m_notesManager.noteForForwarding(), forwarding && blocked ? 0 : -1);
    // The chosen contact's counter reads 0 at the next drawing.
    if (outcome.startsWith("window") && cell > 0) {
        hub.clearCalls();
        proceed.drawPage(0);
        QVERIFY(hub.screenCalls("setUnreadedMessagesCount").contains(
            QStringLiteral("callScreen:setUnreadedMessagesCount(%1,0)").arg(cell)));
    }
}

void TestContactsWindowProceed::backCell_data()
{
    QTest::addColumn<bool>("forwarding");
    QTest::addColumn<int>("window");
    QTest::newRow("to the main menu") << false << 2;
    QTest::newRow("to the notes while forwarding") << true << 19;
}

// The way back depends on how the user came: with a note waiting it leads to window 19, the one
// the notepad opens, otherwise to window 2. Leaving also drops the waiting note, so a later choice
// of a contact does not forward it.
void TestContactsWindowProceed::backCell()
{
    QFETCH(bool, forwarding);
    QFETCH(int, window);
    ScreenHub hub;
    hub.m_contacts = contactList(2);
    if (forwarding)
        hub.m_notesManager.setNoteForForwarding(0);
    ContactsWindowProceed proceed(&hub, hub.m_contacts);
    proceed.onAfterButtonClick(11);
    QCOMPARE(hub.calls({"showNewWindow"}), QStringList{QStringLiteral("showNewWindow(%1)").arg(window)});
    QCOMPARE(hub.m_notesManager.noteForForwarding(), qint64(-1));
}

void TestContactsWindowProceed::pageArrows()
{
    ScreenHub hub;
    // 31 entries give three pages, enough to tell a step to the middle page from a jump to either
    // end.
    hub.m_contacts = contactList(31);
    ContactsWindowProceed proceed(&hub, hub.m_contacts);
    // The previous arrow on page 0 leads nowhere, yet the screen is loaded again.
    proceed.onAfterButtonClick(5);
    QCOMPARE(proceed.m_currentPage, 0);
    proceed.onAfterButtonClick(17);
    QCOMPARE(proceed.m_currentPage, 1);
    proceed.onAfterButtonClick(17);
    // The second click finds the last page already shown and stays on 2 rather than wrapping round
    // to 0.
    proceed.onAfterButtonClick(17);
    QCOMPARE(proceed.m_currentPage, 2);
    proceed.onAfterButtonClick(5);
    QCOMPARE(proceed.m_currentPage, 1);
    // Five clicks, five loads of window 3, including the two that did not change the page.
    QCOMPARE(hub.calls({"showNewWindow"}), QVector<QString>(5, QStringLiteral("showNewWindow(3)")).toList());
    // Without a screen the page still changes, and the fresh screen draws it.
    hub.m_hasScreen = false;
    proceed.onAfterButtonClick(17);
    QCOMPARE(proceed.m_currentPage, 2);
    // A list grown shorter keeps the user on its last page.
    hub.m_contacts = contactList(3);
    // The controller works from the hub's list as it is now. Three entries make one page, so the
    // current page 2 no longer exists and has to come down to 0.
    proceed.updatePages();
    QCOMPARE(proceed.m_currentPage, 0);
}

void TestContactsWindowProceed::counters()
{
    ScreenHub hub;
    hub.m_contacts = contactList(20);
    // Places 2 and 3 share the id 51 on purpose, and place 17 falls in cell 2 of page 1, since 17
    // - 15 = 2.
    hub.m_contacts[1] = contact(50, "open", QString(), ContactInfo::CONTACT_TYPE_OPENED_CHAT);
    hub.m_contacts[2] = contact(51, "closed", QString(), ContactInfo::CONTACT_TYPE_CLOSED_CHAT, 2);
    hub.m_contacts[3] = contact(51, "closed again", QString(), ContactInfo::CONTACT_TYPE_CLOSED_CHAT, 5);
    hub.m_contacts[17] = contact(52, "person on page 2", QString(), ContactInfo::CONTACT_TYPE_PERSON, 1);
    ContactsWindowProceed proceed(&hub, hub.m_contacts);
    proceed.drawPage(0);
    hub.clearCalls();

    // An open chat gets -1 instead of a number, while closed chats count up: 2 becomes 3 and 5
    // becomes 6. Id 52 is on the page not shown, so its count only changes in store, from 1 to 2;
    // 999 belongs to nobody and changes nothing.
    proceed.onNewMessage(50);
    proceed.onNewMessage(51);
    proceed.onNewMessage(52);
    proceed.onNewMessage(999);
    // Only the page shown is drawn; every cell with the id changes.
    QCOMPARE(hub.screenCalls("setUnreadedMessagesCount"),
             (QStringList{"callScreen:setUnreadedMessagesCount(1,-1)", "callScreen:setUnreadedMessagesCount(2,3)",
                          "callScreen:setUnreadedMessagesCount(3,6)"}));
    QCOMPARE(proceed.m_pages[1][2].contact.unreadCount, 2);
    // The next drawing of the other page shows the stored count.
    hub.clearCalls();
    proceed.drawPage(1);
    QVERIFY(hub.screenCalls("setUnreadedMessagesCount").contains("callScreen:setUnreadedMessagesCount(2,2)"));
}

void TestContactsWindowProceed::unreadMapChangesOnlyItsContacts()
{
    ScreenHub hub;
    hub.m_contacts = contactList(4);
    for (ContactInfo &c : hub.m_contacts)
        c.type = ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
    hub.m_contacts[2].unreadCount = 9;
    // The counts are by chat: the person of a chat's number keeps its own.
    hub.m_contacts.append(contact(101, "Person", "101", ContactInfo::CONTACT_TYPE_PERSON, 7));
    ContactsWindowProceed proceed(&hub, hub.m_contacts);
    proceed.drawPage(0);
    hub.clearCalls();
    // The map sets counts rather than adding to them, and a 0 is drawn as well. Chat 102 is not in
    // the map and keeps its 9; 77 is not in the list and is passed over.
    proceed.onUnreadMessages({{101, 4}, {103, 0}, {77, 5}});
    QCOMPARE(hub.screenCalls("setUnreadedMessagesCount"),
             (QStringList{"callScreen:setUnreadedMessagesCount(1,4)", "callScreen:setUnreadedMessagesCount(3,0)"}));
    QCOMPARE(proceed.m_pages[0][2].contact.unreadCount, 9);
    QCOMPARE(proceed.m_pages[0][4].contact.unreadCount, 7);
}

void TestContactsWindowProceed::idsSharingLow32Bits()
{
    // Cut to 32 bits this id equals 7, the id of the other chat, so a comparison in int would mix
    // the two up.
    const qint64 high = 4294967303LL; // 2^32 + 7
    ScreenHub hub;
    hub.m_contacts = {contact(NOTEPAD, "Блокнот"), contact(7, "seven", QString(), ContactInfo::CONTACT_TYPE_OPENED_CHAT),
                      contact(high, "high", QString(), ContactInfo::CONTACT_TYPE_OPENED_CHAT)};
    hub.m_interruptedMessages.insert({ConversationKey::CHAT, 7}, QStringLiteral("для семи"));
    ContactsWindowProceed proceed(&hub, hub.m_contacts);
    proceed.drawPage(0);
    proceed.onAfterButtonClick(2);
    QCOMPARE(hub.m_currentContactId, high);
    // The text left for chat 7 must not turn up in the chat just opened.
    QCOMPARE(hub.getInterruptedMessage(hub.currentConversation()), QString());
    hub.clearCalls();
    proceed.onNewMessage(7);
    QCOMPARE(hub.screenCalls("setUnreadedMessagesCount"), QStringList{"callScreen:setUnreadedMessagesCount(1,-1)"});
    QCOMPARE(proceed.m_pages[0][2].contact.unreadCount, 0);
}

// With no screen loaded the calls are left out, but a notice still updates the stored cell, so the
// count is right when a screen is drawn later.
void TestContactsWindowProceed::noScreenNoDrawing()
{
    ScreenHub hub;
    hub.m_hasScreen = false;
    hub.m_contacts = contactList(3);
    ContactsWindowProceed proceed(&hub, hub.m_contacts);
    proceed.prepareBeforeShow();
    proceed.onNewMessage(101);
    QCOMPARE(hub.count("callScreen:setButton") + hub.count("callScreen:setUnreadedMessagesCount"), 0);
    QCOMPARE(proceed.m_pages[0][1].contact.unreadCount, 1);
}

void TestContactsWindowProceed::feedList_data()
{
    QTest::addColumn<int>("feeds");
    QTest::addColumn<int>("pages");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("sixteen") << 16 << 2;
}

void TestContactsWindowProceed::feedList()
{
    QFETCH(int, feeds);
    QFETCH(int, pages);
    ScreenHub hub;
    for (int k = 0; k < feeds; ++k) {
        NewsFeedInfo feed;
        feed.id = k + 1;
        feed.name = k == 0 ? QStringLiteral("<b>жирный</b>") : QStringLiteral("F%1").arg(k + 1);
        // The unread number equals the feed's place, so a counter shows which feed it came from:
        // cell 2 must read 2.
        feed.upToDate = k;
        hub.m_newsFeeds << feed;
    }
    NewsWindowProceed proceed(&hub, hub.m_newsFeeds);
    QCOMPARE(proceed.m_pages.size(), pages);
    // Feeds have no photos of their own; one shared image serves the provider, whatever the number
    // of feeds.
    QCOMPARE(hub.m_newsFeedImages.images.size(), 1);
    proceed.prepareBeforeShow();
    const QStringList drawn = hub.screenCalls("setButton");
    if (pages == 0) {
        QVERIFY(drawn.isEmpty());
        return;
    }
    const QString news = QStringLiteral("image://newsfeedimageprovider/0");
    QCOMPARE(drawn.at(0), setButton(0, true, 0, 0, "<b>жирный</b>", news));
    // The second to fifth feeds have pictures from the resources; the others, and the arrows too,
    // use the shared image. Contacts differ here: their arrows are drawn with a blank picture.
    QCOMPARE(drawn.at(1), setButton(1, true, 0, 0, "F2", "qrc:/PICTURES/Sport1.svg"));
    QCOMPARE(drawn.at(2), setButton(2, true, 0, 0, "F3", "qrc:/PICTURES/Kino.svg"));
    QCOMPARE(drawn.at(3), setButton(3, true, 0, 0, "F4", "qrc:/PICTURES/Literatura.svg"));
    QCOMPARE(drawn.at(4), setButton(4, true, 0, 0, "F5", "qrc:/PICTURES/Muzika.svg"));
    QCOMPARE(drawn.at(5), setButton(5, true, 1, 2, " ", news));
    QCOMPARE(drawn.at(6), setButton(6, true, 0, 0, "F6", news));
    QCOMPARE(drawn.at(17), setButton(17, true, 2, 0, " ", news));
    QVERIFY(hub.screenCalls("setUnreadedMessagesCount").contains("callScreen:setUnreadedMessagesCount(2,2)"));
    // The last page: the next arrow disabled, the 16th feed in the first cell, the rest empty.
    hub.clearCalls();
    proceed.drawPage(1);
    const QStringList second = hub.screenCalls("setButton");
    // Feed 16 is the only one on page 1, so cell 1 is already empty and the next arrow has state
    // 2.
    QCOMPARE(second.at(0), setButton(0, true, 0, 0, "F16", news));
    QCOMPARE(second.at(1), setButton(1, false, 4, 0, " ", news));
    QCOMPARE(second.at(17), setButton(17, true, 2, 2, " ", news));
}

void TestContactsWindowProceed::feedChoosing_data()
{
    QTest::addColumn<qint64>("newsCount");
    QTest::addColumn<qint64>("unread");
    QTest::addColumn<bool>("opens");
    // A feed opens if it has news or unread items; one of the two is enough. With both at 0 it is
    // a demo: the user gets a text and state 7, and the hub's current feed stays at -1.
    QTest::newRow("news") << qint64(3) << qint64(0) << true;
    QTest::newRow("unread only") << qint64(0) << qint64(2) << true;
    QTest::newRow("demo") << qint64(0) << qint64(0) << false;
}

void TestContactsWindowProceed::feedChoosing()
{
    QFETCH(qint64, newsCount);
    QFETCH(qint64, unread);
    QFETCH(bool, opens);
    const qint64 high = 4294967303LL;
    ScreenHub hub;
    NewsFeedInfo low;
    low.id = 7;
    low.newsCount = 1;
    NewsFeedInfo chosen;
    chosen.id = high;
    chosen.newsCount = newsCount;
    chosen.upToDate = unread;
    // The first feed's id equals the low 32 bits of the chosen one, so a cut id would open the
    // wrong feed.
    hub.m_newsFeeds = {low, chosen};
    NewsWindowProceed proceed(&hub, hub.m_newsFeeds);
    proceed.drawPage(0);
    proceed.onAfterButtonClick(1);
    if (opens) {
        QCOMPARE(hub.calls({"showNewWindow"}), QStringList{"showNewWindow(11)"});
        QCOMPARE(hub.m_currentNewsFeedId, high);
        QCOMPARE(proceed.m_pages[0][1].feed.upToDate, qint64(0));
        QVERIFY(proceed.m_infoText.isEmpty());
    } else {
        QCOMPARE(hub.count("showNewWindow"), 0);
        QCOMPARE(proceed.m_requestedStateId, 7);
        QCOMPARE(proceed.m_infoText, QStringLiteral("Эта новостная лента работает в демо-режиме"));
        QCOMPARE(hub.m_currentNewsFeedId, qint64(-1));
    }
    hub.clearCalls();
    // The back cell leads to the main menu after either outcome, also when the click before it was
    // refused.
    proceed.onAfterButtonClick(11);
    QCOMPARE(hub.calls({"showNewWindow"}), QStringList{"showNewWindow(2)"});
}

void TestContactsWindowProceed::feedNoticeChangesFirstMatchOnly()
{
    ScreenHub hub;
    for (int k = 0; k < 17; ++k) {
        NewsFeedInfo feed;
        // Places 1 and 2 share the id 30, and place 16 gets 40, which puts it in cell 1 of page 1.
        // The rest start at 100 and cannot clash with these.
        feed.id = k == 16 ? 40 : (k == 1 || k == 2 ? 30 : k + 100);
        hub.m_newsFeeds << feed;
    }
    NewsWindowProceed proceed(&hub, hub.m_newsFeeds);
    proceed.drawPage(0);
    hub.clearCalls();
    // Unlike the contacts, where every cell with the id changes, a feed notice stops at the first
    // match: cell 1 gets 4 and cell 2 stays at 0.
    proceed.onNewMessage(30, 4);
    proceed.onNewMessage(40, 6); // on page 1: stored only
    QCOMPARE(hub.screenCalls("setUnreadedMessagesCount"), QStringList{"callScreen:setUnreadedMessagesCount(1,4)"});
    QCOMPARE(proceed.m_pages[0][2].feed.upToDate, qint64(0));
    QCOMPARE(proceed.m_pages[1][1].feed.upToDate, qint64(6));
}

// A list rebuilt while the page shows is drawn again at once: what the cells show is the list the
// next choice acts on.
void TestContactsWindowProceed::changedListIsRedrawn()
{
    ScreenHub hub;
    hub.m_contacts = contactList(3);
    ContactsWindowProceed proceed(&hub, hub.m_contacts);
    proceed.drawPage(0);
    // Put in at place 1, the new contact pushes P1 from cell 1 to cell 2, and its photo number
    // moves with it.
    hub.m_contacts.insert(1, contact(200, QStringLiteral("Новый")));
    proceed.updatePages();
    // Cleared after updatePages(), so the 18 calls counted below come from redrawChangedPage()
    // alone.
    hub.clearCalls();
    proceed.redrawChangedPage();
    const QStringList drawn = hub.screenCalls(QStringLiteral("setButton"));
    QCOMPARE(drawn.size(), 18);
    QCOMPARE(drawn.at(1), setButton(1, true, 0, 0, QStringLiteral("Новый"), QStringLiteral("image://contactsimageprovider/1")));
    QCOMPARE(drawn.at(2), setButton(2, true, 0, 0, QStringLiteral("P1"), QStringLiteral("image://contactsimageprovider/2")));
}

// The hub takes the place of the screen, so these tests run without a GUI application object.
QTEST_GUILESS_MAIN(TestContactsWindowProceed)
#include "tst_contactswindowproceed.moc"
