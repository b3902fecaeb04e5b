// The message history, one news feed and the browser against the fake hub: the six cells, the lines
// they publish, the link cell over links of every kind and the way back from the browser.
#include <QStringListModel>
#include <QtTest>

#include "browserproceed.h"
#include "newsfeedwindowproceed.h"
#include "screenhub.h"
#include "viewmessageswindowproceed.h"

namespace {

// Date and time are fixed at 9 March 2026, 07:05, so that feedLines can compare whole lines. The
// id is left alone here; refreshKeepsTheItemInView sets it because its items are told apart by id.
NewsMessage item(const QString &text, const QString &url, int showTime = 10)
{
    NewsMessage m;
    m.text = text;
    m.url = url;
    m.urlShowTime = showTime;
    m.date = QDate(2026, 3, 9);
    m.time = QTime(7, 5);
    return m;
}

// What a cell led to: the screens opened and the state requested, in one text.
QString outcome(FakeHub &hub, const MainWindowProceedAbstract &proceed)
{
    // The calls come in the order they were made, not in the order of this filter: the contacts
    // cell gives setInterruptedNote before showNewWindow although the filter names it last.
    QStringList parts = hub.calls({"showNewWindow", "messagesListScrolling", "newsListScrolling",
                                   "setInterruptedNote", "unFlashAllButtons"});
    parts << QStringLiteral("state %1").arg(proceed.m_requestedStateId);
    return parts.join(' ');
}

} // namespace

// QtTest feeds a test row by row from the slot of the same name with _data at its end. Each test
// builds its own hub, so no calls or notes carry over between rows.
class TestViewMessagesWindowProceed : public QObject
{
    Q_OBJECT
private slots:
    void historyCells_data();
    void historyCells();
    void historyLines();
    void longMessageLine();
    void historyUnderEmulation();
    void feedCells_data();
    void feedCells();
    void feedLines();
    void linkCell_data();
    void linkCell();
    void backFromBrowser_data();
    void backFromBrowser();
    void refreshKeepsTheItemInView_data();
    void refreshKeepsTheItemInView();
    void browserIds_data();
    void browserIds();
    void browserShowsItsPage();
    void browserShowTimeBound_data();
    void browserShowTimeBound();
};

// The texts are those of outcome(). The test sets the requested state to 0 before the click, so
// "state 0" beside showNewWindow is that starting value, while 5 follows a scroll or a cell
// without effect and 7 the alarm.
void TestViewMessagesWindowProceed::historyCells_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("keyboard");
    QTest::addColumn<bool>("emulation");
    QTest::addColumn<QString>("expected");
    // The id is 2^32 + 7, too large for 32 bits: cut to an int on the way, it would come out as 7.
    // Nothing after the comma means that the note is set to an empty text.
    const QString note = QStringLiteral("setInterruptedNote(unknown 4294967303,) ");
    QTest::newRow("scroll up") << 0 << 0 << false << "messagesListScrolling(true) state 5";
    QTest::newRow("scroll down") << 2 << 0 << false << "messagesListScrolling(false) state 5";
    // The write cell picks its screen by keyboardType: 0 gives screen 0, 4 gives 7, both 2 and 6
    // give 5, and a negative type opens none.
    QTest::newRow("write, matrix") << 1 << 0 << false << "showNewWindow(0) state 0";
    QTest::newRow("write, sector") << 1 << 4 << false << "showNewWindow(7) state 0";
    QTest::newRow("write, three keyboards") << 1 << 2 << false << "showNewWindow(5) state 0";
    QTest::newRow("write, type 6") << 1 << 6 << false << "showNewWindow(5) state 0";
    QTest::newRow("write, negative type") << 1 << -1 << false << "state 5";
    QTest::newRow("contacts") << 3 << 0 << false << note + "showNewWindow(3) state 0";
    QTest::newRow("main menu") << 4 << 0 << false << note + "showNewWindow(2) state 0";
    QTest::newRow("alarm") << 5 << 0 << false << "unFlashAllButtons state 7";
    QTest::newRow("alarm, emulation") << 5 << 0 << true << "unFlashAllButtons state 7";
    QTest::newRow("no such cell") << 7 << 0 << false << "state 5";
}

void TestViewMessagesWindowProceed::historyCells()
{
    QFETCH(int, cell);
    QFETCH(int, keyboard);
    QFETCH(bool, emulation);
    QFETCH(QString, expected);
    ScreenHub hub;
    hub.m_scheme.keyboardType = keyboard;
    hub.m_config.webServiceEmulation = emulation;
    hub.m_currentContactId = 4294967303LL;
    // The note goes in after the contact id is set, because it is stored under the current
    // conversation; in the other order the check below would look under a different key.
    hub.m_interruptedNotes.insert(hub.currentConversation(), QStringLiteral("kept"));
    ViewMessagesWindowProceed proceed(&hub);
    proceed.m_requestedStateId = 0;
    proceed.onAfterButtonClick(cell);
    QCOMPARE(outcome(hub, proceed), expected);
    // A chat keyboard opened from here comes back here.
    QCOMPARE(hub.m_chatKeyboardOpener, expected.contains("showNewWindow(0)") || expected.contains("showNewWindow(7)")
                                               || expected.contains("showNewWindow(5)")
                                           ? PROCEED_ID_MESSAGES
                                           : PROCEED_ID_CONTACTS);
    // The note is kept when going back to the chat keyboard, and for the same id only.
    QCOMPARE(hub.m_interruptedNotes.value(hub.currentConversation()).isEmpty(), cell == 3 || cell == 4);
    QCOMPARE(proceed.m_infoText, cell == 5 ? QStringLiteral("Тревога!!!") : QString());
}

// Follows the two halves of a showing: prepareBeforeShow empties the list, and onNewMessages,
// called by hand in place of the answer, fills it.
void TestViewMessagesWindowProceed::historyLines()
{
    ScreenHub hub;
    hub.m_currentContactId = 7;
    ViewMessagesWindowProceed proceed(&hub);
    proceed.m_model->setStringList({"old contact"});
    proceed.prepareBeforeShow();
    // The screen is cleared at once, before the answer arrives.
    QCOMPARE(hub.calls({"setMessageForHistory"}), QStringList{"setMessageForHistory(false)"});
    QVERIFY(proceed.m_model->stringList().isEmpty());

    ContactMessage m;
    // Sender and text both carry markup, since both go into a line that has markup of its own
    // around the time and the name.
    m.senderName = QStringLiteral("<i>Ева</i>");
    m.text = QStringLiteral("a & <b>b</b>");
    m.time = QTime(9, 30);
    proceed.onNewMessages({m});
    const QStringList lines = proceed.m_model->stringList();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.at(0).contains("a &amp; &lt;b&gt;b&lt;/b&gt;"), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(0).contains("&lt;i&gt;Ева&lt;/i&gt;"), qPrintable(lines.at(0)));
    QVERIFY(lines.at(0).startsWith("<b>(09:30)"));
}

// A 3 MB message reaches the screen cut to its first 2,000 characters and "…".
void TestViewMessagesWindowProceed::longMessageLine()
{
    ScreenHub hub;
    hub.m_currentContactId = 7;
    ViewMessagesWindowProceed proceed(&hub);
    ContactMessage m;
    m.senderName = QStringLiteral("Ева");
    m.time = QTime(9, 30);
    m.text = QString(3 << 20, QLatin1Char('x'));
    const QList<ContactMessage> messages{m};
    proceed.onNewMessages(messages);
    QCOMPARE(hub.calls({"setMessageForHistory"}), QStringList{"setMessageForHistory(false)"});
    // Comparing the whole line shows that the cut applies to the message text alone: time and name
    // come before the 2,000 letters, and the ellipsis is one character more.
    QCOMPARE(proceed.m_model->stringList(),
             QStringList{QStringLiteral("<b>(09:30) Ева:</b> ") + QString(2000, QLatin1Char('x')) + QChar(0x2026)});
}

// With webServiceEmulation on, updateMessageList fills the list before it returns; no answer is
// played in by the test.
void TestViewMessagesWindowProceed::historyUnderEmulation()
{
    ScreenHub hub;
    hub.m_config.webServiceEmulation = 1;
    ViewMessagesWindowProceed proceed(&hub);
    proceed.updateMessageList();
    const QStringList lines = proceed.m_model->stringList();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.at(0).contains("Тест. Работает в режиме эмуляции сервиса!"));
    QCOMPARE(lines.at(0).count("<img"), 3);
    QVERIFY(!lines.at(0).contains("{smile"));
    QVERIFY(QRegularExpression("^<b>\\(\\d\\d:\\d\\d\\) ").match(lines.at(0)).hasMatch());
}

// Cell 1, the link cell, has no row here because what it does depends on the item in view;
// linkCell covers it.
void TestViewMessagesWindowProceed::feedCells_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("expected");
    QTest::newRow("up") << 0 << "newsListScrolling(true) state 5";
    QTest::newRow("down") << 2 << "newsListScrolling(false) state 5";
    QTest::newRow("feed list") << 3 << "showNewWindow(10) state 0";
    QTest::newRow("main menu") << 4 << "showNewWindow(2) state 0";
    QTest::newRow("alarm") << 5 << "unFlashAllButtons state 7";
    QTest::newRow("other") << 8 << "state 5";
}

void TestViewMessagesWindowProceed::feedCells()
{
    QFETCH(int, cell);
    QFETCH(QString, expected);
    ScreenHub hub;
    NewsFeedWindowProceed proceed(&hub);
    proceed.m_requestedStateId = 0;
    proceed.onAfterButtonClick(cell);
    QCOMPARE(outcome(hub, proceed), expected);
}

void TestViewMessagesWindowProceed::feedLines()
{
    ScreenHub hub;
    NewsFeedWindowProceed proceed(&hub);
    // The client hands the text over escaped, its line feeds as "<br>": it goes in as it is.
    proceed.onNewsFeedMessages({item("a &amp; &lt;b&gt;<br>c", "http://127.0.0.1/x"), item("second", "")});
    // Escaping again would turn the ampersand of an entity into an entity itself and show the
    // codes on screen. This is why feed text passes unchanged while the history escapes chat text.
    QCOMPARE(proceed.m_model->stringList(),
             (QStringList{"<b>(2026-03-09 07:05):</b> a &amp; &lt;b&gt;<br>c", "<b>(2026-03-09 07:05):</b> second"}));
    QCOMPARE(hub.calls({"setMessageForHistory", "changeWriteButtonState"}),
             (QStringList{"setMessageForHistory(true)", "changeWriteButtonState(true)"}));
    QCOMPARE(proceed.m_itemInView, 0);
    // An index outside the items disables the link cell and keeps the item in view.
    hub.clearCalls();
    // Item 1 has an empty address, so the link cell goes off; index 5 lies beyond the two items
    // and leaves m_itemInView at 1.
    proceed.onNewsListScrolled(1);
    proceed.onNewsListScrolled(5);
    QCOMPARE(hub.calls({"changeWriteButtonState"}),
             (QStringList{"changeWriteButtonState(false)", "changeWriteButtonState(false)"}));
    QCOMPARE(proceed.m_itemInView, 1);
    // Under emulation: the title line and the test line, with a link to open.
    hub.m_config.webServiceEmulation = 1;
    hub.clearCalls();
    proceed.updateMessageList();
    QCOMPARE(proceed.m_model->stringList().size(), 2);
    QCOMPARE(proceed.m_model->stringList().at(0), QStringLiteral("Новостная лента"));
    QCOMPARE(hub.calls({"changeWriteButtonState"}), QStringList{"changeWriteButtonState(true)"});
}

// A link opens when its scheme is http or https, in capitals or not, and it names a host. A
// relative path has no scheme, and three slashes in a row leave the host empty.
void TestViewMessagesWindowProceed::linkCell_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opens");
    QTest::newRow("http") << "http://127.0.0.1:8000/page" << true;
    QTest::newRow("https") << "HTTPS://example.invalid/a?b=1#c" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
    QTest::newRow("relative") << "/news/1" << false;
    QTest::newRow("no host") << "http:///path" << false;
}

// The same flag is checked at three places that must agree: isAllowedUrl, the link cell when the
// item arrives, and the click. The click is played even with the cell off, so the refusal does not
// hang on the button alone.
void TestViewMessagesWindowProceed::linkCell()
{
    QFETCH(QString, url);
    QFETCH(bool, opens);
    QCOMPARE(BrowserProceed::isAllowedUrl(url), opens);
    ScreenHub hub;
    NewsFeedWindowProceed proceed(&hub);
    proceed.onNewsFeedMessages({item("t", url, 12)});
    QCOMPARE(hub.calls({"changeWriteButtonState"}), QStringList{QStringLiteral("changeWriteButtonState(%1)").arg(opens ? "true" : "false")});
    // A refused link is named in the log when its item comes into view.
    const bool logged = hub.logLines().join('\n').contains(url) && !url.isEmpty();
    // contains() finds an empty text in any log, so the empty address is left out on both sides;
    // it counts as no link rather than as a refused one.
    QCOMPARE(logged, !opens && !url.isEmpty());
    hub.clearCalls();
    proceed.onAfterButtonClick(1);
    if (opens) {
        QCOMPARE(hub.calls({"showNewWindow"}), QStringList{"showNewWindow(15)"});
        QCOMPARE(hub.m_browserUrl, url);
        QCOMPARE(hub.m_browserShowTime, 12);
        QVERIFY(proceed.m_backFromBrowser);
    } else {
        QCOMPARE(hub.count("showNewWindow"), 0);
        QCOMPARE(proceed.m_infoText, QStringLiteral("Новостей со ссылками нет"));
        QCOMPARE(proceed.m_requestedStateId, 7);
        QVERIFY(hub.m_browserUrl.isEmpty());
    }
}

// The second argument of newsListScrollingTo is 1 on the way back from the browser and 0 after a
// refresh. Each row expects a single call out of the two that are looked for.
void TestViewMessagesWindowProceed::backFromBrowser_data()
{
    QTest::addColumn<int>("itemsAfter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("item still there") << 4 << "newsListScrollingTo(2,1)";
    QTest::newRow("item gone") << 2 << "changeWriteButtonState(true)";
}

void TestViewMessagesWindowProceed::backFromBrowser()
{
    QFETCH(int, itemsAfter);
    QFETCH(QString, expected);
    ScreenHub hub;
    NewsFeedWindowProceed proceed(&hub);
    QList<NewsMessage> items;
    for (int i = 0; i < 4; ++i)
        items << item(QString::number(i), QStringLiteral("http://127.0.0.1/%1").arg(i));
    proceed.onNewsFeedMessages(items);
    proceed.onNewsListScrolled(2);
    proceed.onAfterButtonClick(1);
    QCOMPARE(hub.m_browserUrl, QStringLiteral("http://127.0.0.1/2"));
    hub.clearCalls();
    // mid(0, 2) leaves positions 0 and 1, so position 2 has no item any more and the feed starts
    // at 0; with 4 the list is unchanged.
    proceed.onNewsFeedMessages(items.mid(0, itemsAfter));
    QCOMPARE(hub.calls({"newsListScrollingTo", "changeWriteButtonState"}), QStringList{expected});
    QCOMPARE(proceed.m_itemInView, itemsAfter > 2 ? 2 : 0);
    // One answer uses the flag up; left set, it would pull the next plain showing back to the old
    // item.
    QVERIFY(!proceed.m_backFromBrowser);
    // The next answer is a plain showing again.
    hub.clearCalls();
    proceed.onNewsFeedMessages(items);
    QCOMPARE(hub.count("newsListScrollingTo"), 0);
}

// The feed starts as 13, 12, 11, 10 with item 12 at position 1. In the second row 16 and 15 push
// it to position 3; in the last row 12 is missing and there is nothing to return to.
void TestViewMessagesWindowProceed::refreshKeepsTheItemInView_data()
{
    QTest::addColumn<QList<qint64>>("after"); // the ids the refresh brings, newest first
    QTest::addColumn<int>("inView");          // -1: the feed starts at the top
    QTest::newRow("a new item on top") << QList<qint64>{14, 13, 12, 11, 10} << 2;
    QTest::newRow("two new items") << QList<qint64>{16, 15, 13, 12, 11, 10} << 3;
    QTest::newRow("nothing new") << QList<qint64>{13, 12, 11, 10} << 1;
    QTest::newRow("the item is gone") << QList<qint64>{14, 13, 11, 10} << -1;
}

// A news notice while an item is read refreshes the feed: the item stays in view by its id and the
// link cell chosen before the answer came opens that item.
void TestViewMessagesWindowProceed::refreshKeepsTheItemInView()
{
    QFETCH(QList<qint64>, after);
    QFETCH(int, inView);
    // The address ends in the item's id, so the address that the browser gets tells which item was
    // opened.
    auto feed = [](const QList<qint64> &ids) {
        QList<NewsMessage> items;
        for (qint64 id : ids) {
            items << item(QString::number(id), QStringLiteral("http://127.0.0.1/%1").arg(id));
            items.last().id = id;
        }
        return items;
    };
    ScreenHub hub;
    NewsFeedWindowProceed proceed(&hub);
    proceed.onNewsFeedMessages(feed({13, 12, 11, 10}));
    proceed.onNewsListScrolled(1); // reading item 12
    // A refresh runs through updateMessageList without prepareBeforeShow, and this tells it from a
    // new showing: the item in view is kept for the next answer.
    proceed.updateMessageList();   // the hub's answer to the notice
    hub.clearCalls();
    proceed.onNewsFeedMessages(feed(after));
    if (inView >= 0) {
        QCOMPARE(hub.calls({"newsListScrollingTo"}), QStringList{QStringLiteral("newsListScrollingTo(%1,0)").arg(inView)});
        QCOMPARE(proceed.m_itemInView, inView);
    } else {
        QCOMPARE(hub.count("newsListScrollingTo"), 0);
        QCOMPARE(proceed.m_itemInView, 0);
    }
    proceed.onAfterButtonClick(1);
    // Position alone would open the wrong item: after one new item on top, position 1 holds 13
    // while the reader is at 12. With 12 gone the first item, 14, opens.
    QCOMPARE(hub.m_browserUrl, QStringLiteral("http://127.0.0.1/%1").arg(inView >= 0 ? 12 : after.first()));
    // A plain showing starts at the top again.
    hub.clearCalls();
    // The click above has set the flag, so it is cleared by hand; otherwise the answer would count
    // as a return from the browser.
    proceed.m_backFromBrowser = false;
    proceed.prepareBeforeShow();
    proceed.onNewsFeedMessages(feed(after));
    QCOMPARE(hub.count("newsListScrollingTo"), 0);
    QCOMPARE(proceed.m_itemInView, 0);
}

void TestViewMessagesWindowProceed::browserIds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("taken");
    QTest::newRow("leave") << 999 << true;
    QTest::newRow("cell 0") << 0 << false;
    QTest::newRow("none") << -1 << false;
}

// onButtonClick returns whether it dealt with the id. 999 opens screen 11 and leaves the state at
// its starting 0; ids 0 and -1 open nothing and request state 2.
void TestViewMessagesWindowProceed::browserIds()
{
    QFETCH(int, id);
    QFETCH(bool, taken);
    ScreenHub hub;
    BrowserProceed proceed(&hub);
    proceed.m_requestedStateId = 0;
    QCOMPARE(proceed.onButtonClick(id), taken);
    QCOMPARE(hub.calls({"showNewWindow"}), taken ? QStringList{"showNewWindow(11)"} : QStringList());
    QCOMPARE(proceed.m_requestedStateId, taken ? 0 : 2);
}

void TestViewMessagesWindowProceed::browserShowsItsPage()
{
    ScreenHub hub;
    BrowserProceed proceed(&hub);
    // Address and time have to be set before prepareBeforeShow, which hands them to the screen,
    // the address first.
    proceed.setUrlAndTime(QStringLiteral("http://127.0.0.1:1/p"), 3);
    proceed.prepareBeforeShow();
    QCOMPARE(hub.calls({"callScreen:setURL", "callScreen:setShowTime"}),
             (QStringList{"callScreen:setURL(http://127.0.0.1:1/p)", "callScreen:setShowTime(3)"}));
    // No styling reaches the browser.
    QVERIFY(hub.m_item.calls().isEmpty());
}

void TestViewMessagesWindowProceed::browserShowTimeBound_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("shown");
    QTest::newRow("10 s") << 10 << 10;
    QTest::newRow("300 s") << 300 << 300;
    QTest::newRow("301 s") << 301 << 300;
    QTest::newRow("2,000,000 s") << 2000000 << 300;
}

// A page stays at most 300 s: the screen has no cells, so only its timers lead out of it.
void TestViewMessagesWindowProceed::browserShowTimeBound()
{
    QFETCH(int, given);
    QFETCH(int, shown);
    ScreenHub hub;
    BrowserProceed proceed(&hub);
    proceed.setUrlAndTime(QStringLiteral("http://127.0.0.1:1/p"), given);
    proceed.prepareBeforeShow();
    QCOMPARE(hub.calls({"callScreen:setShowTime"}), QStringList{QStringLiteral("callScreen:setShowTime(%1)").arg(shown)});
    const QString warning = QStringLiteral("Время отображения ссылки %1 с больше 300 с, страница показывается 300 с").arg(given);
    // The warning names the time asked for, not the 300 used, and it must be missing when nothing
    // was cut.
    QCOMPARE(hub.logLines().join(QString()).contains(warning), given != shown);
}

QTEST_GUILESS_MAIN(TestViewMessagesWindowProceed)
#include "tst_viewmessageswindowproceed.moc"
