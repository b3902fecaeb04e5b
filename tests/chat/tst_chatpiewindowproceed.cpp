// The sector keyboard against the fake hub and the real screen document (offscreen): what each
// sector does on the main circle and in a group (text, circle, state, parked text), the circles
// each language loads, a restored smiley, sending under emulation and values that name no sector.
#include <QtTest>

#include <memory>

#include "chatpiewindowproceed.h"
#include "segmentkinds.h"
#include "fakehub.h"
#include "layoutfixture.h"
#include "qmlscreen.h"

namespace {

// Values for m_config.language that are also indexes into LANGUAGE_CODES: 0 is "rus" and 3 is
// "kaz".
constexpr int RUSSIAN = 0;
constexpr int KAZAKH = 3;
// Does not fit in 32 bits: cut to an int it would become 0x12345678, another contact.
constexpr qint64 CONTACT = Q_INT64_C(0x7fffffff12345678);
// The order is that of the language numbers, because circles() uses one index both for
// m_config.language and for the fixture name.
const char *const LANGUAGE_CODES[] = {"rus", "eng", "tur", "kaz", "deu", "fra"};

} // namespace

// Each test calls open() for a new hub and controller over one shared screen document, then plays
// choices through onAfterButtonClick(), which carries a choice out. Only phaseOne() goes through
// onButtonClick(), which takes or refuses an id beforehand. Results are read from the controller,
// the hub's recorded calls and the document.
class TestChatPieWindowProceed : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeHub> m_hub;
    std::unique_ptr<QmlScreen> m_screen;
    std::unique_ptr<ChatPieWindowProceed> m_proceed;

    // The order of the steps matters. The contact is set before a text is parked under its
    // conversation's key, and both the parked text and the root item must be in the hub before
    // prepareBeforeShow(), which restores the one and draws on the other.
    void open(int language, const QString &parked = QString())
    {
        m_hub = std::make_unique<FakeHub>();
        m_hub->m_config.language = language;
        m_hub->m_currentContactId = CONTACT;
        m_hub->m_currentContactType = 3;
        if (!parked.isEmpty())
            m_hub->m_interruptedMessages[m_hub->currentConversation()] = parked;
        if (!m_screen) {
            m_screen = std::make_unique<QmlScreen>(QUrl(QStringLiteral("qrc:/QML/chatpiewindow.qml")));
            QVERIFY2(m_screen->isReady(), qPrintable(m_screen->errorString()));
            m_screen->call("init");
        }
        // The document outlives the controllers, so text left in it by an earlier row is wiped
        // before the next showing.
        m_screen->call("setInputText", {QString()});
        m_hub->m_root = m_screen->root();
        m_proceed = std::make_unique<ChatPieWindowProceed>(m_hub.get());
        m_proceed->prepareBeforeShow();
    }
    QString caption(int id) { return m_screen->call("getBtnText", {id}).toString(); }
    QString log() const { return m_hub->logLines().join(QString()); }

private slots:
    // The controller was given a plain pointer to the hub, so it is released first. The screen
    // stays loaded for the rows that follow.
    void cleanup()
    {
        m_proceed.reset();
        m_hub.reset();
    }
    void cleanupTestCase() { m_screen.reset(); }

    void showing();
    void circles_data();
    void circles();
    void sectors_data();
    void sectors();
    void emptyEraseGoesBack_data();
    void emptyEraseGoesBack();
    void restoredSmiley();
    void emulatedSend();
    void withoutScreen();
    void phaseOne_data();
    void phaseOne();
};

void TestChatPieWindowProceed::showing()
{
    open(RUSSIAN);
    QCOMPARE(m_proceed->m_windowId, 7);
    QVERIFY(m_proceed->m_singleIdMode);
    QCOMPARE(m_proceed->m_buttonCount, 8);
    const QString text = log();
    QVERIFY(text.contains("Инициализация окна секторальной клавиатуры\n"));
    QVERIFY(text.contains("\tМатрица: 1x8\n\tКоличество кнопок: 8\n"));
    // A later showing starts on the main circle again, whatever circle was left open.
    m_proceed->onAfterButtonClick(3);
    QCOMPARE(m_proceed->m_mode, 3);
    m_proceed->prepareBeforeShow();
    QCOMPARE(m_proceed->m_mode, 0);
    QCOMPARE(caption(1), QStringLiteral("А Б В Г Д Е"));
    // The sector keyboard draws no predictions over its sectors.
    m_proceed->onPredictsReceived({"X", "Y", "Z"}, false, "W");
    QCOMPARE(caption(0), QString());
}

void TestChatPieWindowProceed::circles_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("circle");
    for (int language = 0; language < 6; ++language) {
        for (int circle = 0; circle <= 6; ++circle)
            QTest::addRow("%s %d", LANGUAGE_CODES[language], circle) << language << circle;
    }
}

// Sector k shows cell k of the circle, as the layout fixtures give it.
void TestChatPieWindowProceed::circles()
{
    QFETCH(int, language);
    QFETCH(int, circle);
    open(language);
    // From the main circle, where open() leaves the keyboard, sector n opens circle n; the main
    // circle itself needs no choice.
    if (circle > 0)
        m_proceed->onAfterButtonClick(circle);
    QCOMPARE(m_proceed->m_mode, circle);
    KeyboardSignsHolder::Layout cells;
    QString error;
    // Gives names such as pie_rus_main for circle 0 and pie_kaz_3 for the third Kazakh circle.
    QVERIFY2(loadLayoutFixture(QStringLiteral("pie_%1_%2")
                                   .arg(QLatin1String(LANGUAGE_CODES[language]))
                                   .arg(circle == 0 ? QStringLiteral("main") : QString::number(circle)),
                               &cells, &error),
             qPrintable(error));
    QCOMPARE(cells.size(), 8);
    QCOMPARE(m_proceed->m_buttonCount, 8);
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(caption(k), cells.at(k).text);
        QVERIFY(m_screen->call("buttonIsEnabled", {k}).toBool());
    }
}

// The meaning of a sector depends on the circle open at that moment. On the main circle 1 to 6
// open a group, 0 sends and 7 erases; in a group 0 goes back, 7 erases and a letter's sector types
// it and returns to the main circle. So {3, 4} opens group 3, types "П" and ends on circle 0.
void TestChatPieWindowProceed::sectors_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("start");   // the message before (and the parked text "old" beside it)
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("circle");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("parked");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("left");    // the screen requested, if any

    QTest::newRow("П") << RUSSIAN << "" << QList<int>{3, 4} << "П" << 0 << 1 << "П"
                       << "На секторальной клавиатуре нажата кнопка #4 с текстом 'П'\n"
                          "Переход на основной экран секторальной клавиатуры\n" << "";
    QTest::newRow("blank") << RUSSIAN << "ab" << QList<int>{6, 3} << "ab " << 0 << 1 << "ab " << "" << "";
    // Moving between circles leaves the parked "old" alone; it is replaced when a choice types,
    // erases or sends.
    QTest::newRow("open a group") << RUSSIAN << "ab" << QList<int>{2} << "ab" << 2 << 1 << "old"
                                  << "Переход на новый экран секторальной клавиатуры #2\n" << "";
    QTest::newRow("back") << RUSSIAN << "ab" << QList<int>{5, 0} << "ab" << 0 << 1 << "old"
                          << "Переход на основной экран секторальной клавиатуры\n" << "";
    // On the main circle an erase requests state 5; in a group the same erase also closes the
    // group and requests state 1.
    QTest::newRow("erase on the main circle") << RUSSIAN << "ab" << QList<int>{7} << "a" << 0 << 5 << "a"
                                              << "На секторальной клавиатуре нажата кнопка стереть\n"
                                                 "\tОригинальный текст: длина 2\n\tОбработанный текст: длина 1\n" << "";
    QTest::newRow("erase in a group") << RUSSIAN << "ab" << QList<int>{4, 7} << "a" << 0 << 1 << "a" << "" << "";
    // Erasing an empty message is the way back, on any circle; it types nothing and changes no circle.
    QTest::newRow("erase empty") << RUSSIAN << "" << QList<int>{7} << "" << 0 << 0 << ""
                                 << "нажата кнопка стереть при пустом сообщении: переход на экран #3\n"
                                 << "showNewWindow(3)";
    // Circle 1 and state 1 come from opening the group, and the erase changes neither. On the main
    // circle the state stays at the 0 set by sectors().
    QTest::newRow("erase empty in a group") << RUSSIAN << "" << QList<int>{1, 7} << "" << 1 << 1 << "" << ""
                                            << "showNewWindow(3)";
    QTest::newRow("send") << RUSSIAN << "ab" << QList<int>{0} << "" << 0 << 5 << "" << "" << "";
    // Sector 1 chosen twice opens group 1 and types Ө. A second Ө straight after the first turns
    // the two into Ф, and a third is added after it, so six choices give ФӨ in the next row.
    QTest::newRow("Kazakh Ө twice") << KAZAKH << "" << QList<int>{1, 1, 1, 1} << "Ф" << 0 << 1 << "Ф" << "" << "";
    QTest::newRow("Kazakh Ө three times") << KAZAKH << "" << QList<int>{1, 1, 1, 1, 1, 1} << "ФӨ" << 0 << 1 << "ФӨ" << "" << "";
    // A value outside 0 to 7 changes neither the text, the circle nor the parked text, yet state 5
    // is still requested.
    QTest::newRow("beyond the sectors") << RUSSIAN << "ab" << QList<int>{8} << "ab" << 0 << 5 << "old" << "" << "";
    QTest::newRow("negative") << RUSSIAN << "ab" << QList<int>{-1} << "ab" << 0 << 5 << "old" << "" << "";
    QTest::newRow("beyond the sectors in a group") << RUSSIAN << "ab" << QList<int>{3, 1000} << "ab" << 3 << 5
                                                   << "old" << "" << "";
}

void TestChatPieWindowProceed::sectors()
{
    QFETCH(int, language);
    QFETCH(QString, start);
    QFETCH(QList<int>, chosen);
    QFETCH(QString, logged);
    QFETCH(QString, left);
    open(language, QStringLiteral("old"));
    // Starts at 0 so that a row still at 0 afterwards shows that its choices requested no state.
    m_proceed->m_requestedStateId = 0;
    // Written straight into the member, past the saving of parked text, so "old" stays parked
    // until a choice itself stores something else.
    m_proceed->m_message = BaseChatWindowProceed::cutParkedText(start);
    // Drops what was recorded while opening, so the counts below belong to the choices alone.
    m_hub->clearCalls();
    for (int id : chosen)
        m_proceed->onAfterButtonClick(id);
    QTEST(m_proceed->getInputText(), "text");
    QTEST(m_proceed->m_mode, "circle");
    QTEST(m_proceed->m_requestedStateId, "state");
    QTEST(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), "parked");
    QVERIFY2(log().contains(logged), qPrintable(log()));
    // Every choice first ends the flashing; only erasing an empty message leaves the screen.
    QCOMPARE(m_hub->count("unFlashAllButtons"), chosen.size());
    // Joined into one text, so a row that expects no call compares with an empty string and a
    // surplus call shows as a mismatch.
    QCOMPARE(m_hub->calls({"showNewWindow"}).join(' '), left);
    QCOMPARE(m_proceed->m_buttonCount, 8);
}

void TestChatPieWindowProceed::emptyEraseGoesBack_data()
{
    QTest::addColumn<int>("opener");
    QTest::addColumn<QString>("left");
    QTest::newRow("from the contacts") << int(PROCEED_ID_CONTACTS) << "showNewWindow(3)";
    QTest::newRow("from the history") << int(PROCEED_ID_MESSAGES) << "showNewWindow(4)";
    // The rest screen brings the keyboard back without opening it anew: the way back stays the contacts.
    QTest::newRow("from elsewhere") << int(PROCEED_ID_BLOCKED) << "showNewWindow(3)";
}

// Erasing an empty message leads to the screen the keyboard was opened from and types nothing, on the
// main circle and in a group alike; a message that is not empty is erased as before.
void TestChatPieWindowProceed::emptyEraseGoesBack()
{
    QFETCH(int, opener);
    QFETCH(QString, left);
    // Once from the main circle and once from inside group 4. open() gives each pass a new hub, so
    // no call is carried over.
    for (const QList<int> &chosen : {QList<int>{7}, QList<int>{4, 7}}) {
        open(RUSSIAN);
        m_hub->m_chatKeyboardOpener = ProceedId(opener);
        m_hub->clearCalls();
        for (int id : chosen)
            m_proceed->onAfterButtonClick(id);
        QCOMPARE(m_hub->calls({"showNewWindow"}), QStringList{left});
        QCOMPARE(m_proceed->getInputText(), QString());
        QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), QString());
        QCOMPARE(m_proceed->m_buttonCount, 8);
    }
    open(RUSSIAN);
    m_hub->m_chatKeyboardOpener = ProceedId(opener);
    m_proceed->m_message = BaseChatWindowProceed::cutParkedText("a");
    m_hub->clearCalls();
    // The first erase removes "a" and stays on the screen; the second finds the message already
    // empty and leaves. What counts is the text before the erase, not the text after it.
    m_proceed->onAfterButtonClick(7);
    QCOMPARE(m_proceed->getInputText(), QString());
    QVERIFY(m_hub->calls({"showNewWindow"}).isEmpty());
    m_proceed->onAfterButtonClick(7);
    QCOMPARE(m_hub->calls({"showNewWindow"}), QStringList{left});
}

void TestChatPieWindowProceed::restoredSmiley()
{
    open(RUSSIAN, QStringLiteral("a{SMILE2}"));
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("a{smile2}"));
    // One digit for each segment: the letter "a" gives 0 and the smiley 1. The token is a single
    // segment, which is why one erase below removes all of it and leaves "a".
    QCOMPARE(segmentKinds(m_proceed->message()), QStringLiteral("01"));
    QVERIFY(m_screen->call("getInputText").toString().contains("smile2.png"));
    m_proceed->onAfterButtonClick(7);
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("a"));
    QVERIFY(!m_screen->call("getInputText").toString().contains("<img"));
    QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), QStringLiteral("a"));
}

void TestChatPieWindowProceed::emulatedSend()
{
    open(RUSSIAN);
    // Setting this after open() is early enough, since it takes effect when the message is sent.
    m_hub->m_config.webServiceEmulation = 1;
    m_proceed->m_message = BaseChatWindowProceed::cutParkedText("<b>{smile1}");
    m_proceed->onAfterButtonClick(0);
    QVERIFY(m_proceed->messagesModel());
    const QStringList lines = m_proceed->messagesModel()->stringList();
    QCOMPARE(lines.size(), 1);
    // Typed angle brackets arrive escaped and only the smiley becomes an image; otherwise the
    // typed text would format the list that shows it.
    QVERIFY2(lines.first().startsWith(QStringLiteral("Я: &lt;b&gt;<img")), qPrintable(lines.first()));
    QVERIFY(m_proceed->getInputText().isEmpty());
    QVERIFY(m_screen->call("getInputText").toString().indexOf("<img") < 0);
    QCOMPARE(m_proceed->m_requestedStateId, 5);
    QVERIFY(m_hub->m_sentMessages.isEmpty());
}

void TestChatPieWindowProceed::withoutScreen()
{
    open(RUSSIAN);
    m_hub->m_root = nullptr;
    m_proceed->onAfterButtonClick(2);
    QCOMPARE(m_proceed->m_mode, 2);
    // Gives the erase something to remove. On an empty message sector 7 would leave group 2 open,
    // and the return to circle 0 would not be tested.
    m_proceed->addLetterToMessage("x");
    m_proceed->onAfterButtonClick(7);
    QCOMPARE(m_proceed->getInputText(), QString());
    QCOMPARE(m_proceed->m_mode, 0);
}

void TestChatPieWindowProceed::phaseOne_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("taken");
    QTest::newRow("sector 0") << 0 << true;
    QTest::newRow("sector 7") << 7 << true;
    QTest::newRow("one past the circle") << 8 << false;
    QTest::newRow("classifier's far value") << 999 << false;
    // Not -1, because m_selectedId holds -1 after a refusal and a wrongly stored -1 would look the
    // same.
    QTest::newRow("negative") << -2 << false;
}

void TestChatPieWindowProceed::phaseOne()
{
    QFETCH(int, id);
    QFETCH(bool, taken);
    open(RUSSIAN);
    // With both states at 2, an id from 0 to 7 is stored in m_selectedId and state 4 is requested.
    // A refused id leaves the request at 2 and the selection at -1.
    m_proceed->m_currentStateId = 2;
    m_proceed->m_requestedStateId = 2;
    QCOMPARE(m_proceed->onButtonClick(id), taken);
    QCOMPARE(m_proceed->m_selectedId, taken ? id : -1);
    QCOMPARE(m_proceed->m_requestedStateId, taken ? 4 : 2);
}

QTEST_MAIN(TestChatPieWindowProceed)
#include "tst_chatpiewindowproceed.moc"
