// The three-keyboard chat against the fake hub and its real screen document (offscreen): what each
// keyboard puts on the 65 cells, the cells of the keyboard in use and what they do to the message,
// the parked text and the requested state, and the cells no one may choose.
#include <QTextDocumentFragment>
#include <QtTest>

#include <memory>

#include "chatwindowproceed.h"
#include "segmentkinds.h"
#include "fakehub.h"
#include "layoutfixture.h"
#include "qmlscreen.h"
#include "threekeyboardchatwindowproceed.h"
#include "threekeyboardsteps.h"

namespace {

// Wider than 32 bits: cut to its low half it would be 0x12345678, so text parked under a shortened
// id would not be found again.
constexpr qint64 CONTACT = Q_INT64_C(0x7fffffff12345678);
constexpr qint64 OTHER_CONTACT = 42;
// The state expected when the chosen cell requests none, as in the "leave" row, where a window
// change is asked for instead.
constexpr int NO_STATE = 99;
// The kind of a layout entry with no cell of its own. Each layout lists the whole grid, with this
// kind at the places that belong to the other two keyboards.
constexpr int PLACEHOLDER = 2;

using Message = QList<ThreeKeyboardChatWindowProceed::taqMessStructure>;

// The hub asks the screen whether a cell may be chosen, as the program's hub does.
class ScreenFakeHub : public FakeHub
{
public:
    // The answer of the base class is dropped; only the document decides. With a null m_root the
    // answer is false, so open() has to set the root before a case chooses cells.
    bool buttonIsEnabled(int id) override
    {
        FakeHub::buttonIsEnabled(id);
        return m_root && QmlScreen::call(m_root, "buttonIsEnabled", {id}).toBool();
    }
};

} // namespace

class TestThreeKeyboardChatWindowProceed : public QObject
{
    Q_OBJECT

private:
    // Loaded once in initTestCase() and only read afterwards, as the expected contents of the
    // cells.
    KeyboardSignsHolder::Layout m_layouts[3];
    // Declared before the controller, which is given a raw pointer to it, so that the hub also
    // outlives the controller when the members are destroyed.
    std::unique_ptr<ScreenFakeHub> m_hub;
    std::unique_ptr<QmlScreen> m_screen;
    std::unique_ptr<ThreeKeyboardChatWindowProceed> m_proceed;

    // Shows the window for a contact. A case that needs another configuration creates m_hub before
    // calling this, and then none of the defaults below are applied. Calling it again within a
    // case is a further visit with the same hub and controller.
    void open(qint64 contact = CONTACT)
    {
        if (!m_hub) {
            m_hub = std::make_unique<ScreenFakeHub>();
            m_hub->m_config.language = 4; // the keyboards are Russian in every language
            m_hub->m_currentContactType = 3;
        }
        m_hub->m_currentContactId = contact;
        // One screen serves every case, as one document serves every visit: each showing loads all
        // three keyboards afresh.
        if (!m_screen) {
            m_screen = std::make_unique<QmlScreen>(QUrl(QStringLiteral("qrc:/QML/threekeybchatwindow.qml")));
            QVERIFY2(m_screen->isReady(), qPrintable(m_screen->errorString()));
            m_screen->call("init");
        }
        // The document is shared by all cases, so the text left in its field by the previous one
        // is cleared before the controller fills it.
        m_screen->call("setInputText", {QString()});
        m_hub->m_root = m_screen->root();
        // Kept for later calls in the same case, so what it holds from one showing meets the next
        // one.
        if (!m_proceed)
            m_proceed = std::make_unique<ThreeKeyboardChatWindowProceed>(m_hub.get());
        // Comes last: it needs the contact, the root and any parked text in place, since it picks
        // the keyboard and puts the parked message back into the field.
        m_proceed->prepareBeforeShow();
    }
    QList<QQuickItem *> cells() const { return ThreeKeyboardSteps::cells(m_screen->root()); }
    // The keyboard whose block holds grid place k: the one layout that has a cell there.
    int owner(int k) const
    {
        // -1 means that all three layouts have a placeholder at k; keyboards() treats that as a
        // failure.
        for (int n = 0; n < 3; ++n) {
            if (m_layouts[n].at(k).kind != PLACEHOLDER)
                return n;
        }
        return -1;
    }
    // A plain step is the caption of a cell on the keyboard in use, "@n" is the id n on that
    // keyboard, "#n" goes to keyboard n, and "@-1" chooses nothing. The same id does different
    // things on different keyboards: "@17" sends on keyboard 1 but erases on keyboard 0.
    bool run(const QStringList &steps) { return ThreeKeyboardSteps::run(*m_proceed, m_screen->root(), steps, NO_STATE); }

private slots:
    void initTestCase();
    void cleanup()
    {
        // Runs after every data row, controller first because it holds the hub's pointer. The
        // screen stays, as loading the document for each row is not needed.
        m_proceed.reset();
        m_hub.reset();
    }
    void cleanupTestCase() { m_screen.reset(); }

    void keyboards_data();
    void keyboards();
    void cellActions_data();
    void cellActions();
    void restoring_data();
    void restoring();
    void parkedPerContact();
    void emulatedSend();
    void nothingSpoken();
    void noKazakhLetters();
    void choosing_data();
    void choosing();
};

void TestThreeKeyboardChatWindowProceed::initTestCase()
{
    const char *names[] = {"threekeyb_0", "threekeyb_1", "threekeyb_2"};
    for (int n = 0; n < 3; ++n) {
        QString error;
        QVERIFY2(loadLayoutFixture(names[n], &m_layouts[n], &error), qPrintable(error));
        // 5 rows of 13 places: 4 columns for keyboard 0, 4 for keyboard 1 and 5 for keyboard 2.
        QCOMPARE(m_layouts[n].size(), 65);
    }
}

void TestThreeKeyboardChatWindowProceed::keyboards_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("keyboard");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("state");
    QTest::newRow("after showing") << QStringList{} << 1 << 4 << 0;
    QTest::newRow("1 to 0") << QStringList{"@18"} << 0 << 4 << 1;
    QTest::newRow("1 to 2") << QStringList{"@19"} << 2 << 5 << 1;
    // "@18" leads from keyboard 1 to 0, and "@19" is then read on keyboard 0, where it leads to 2.
    QTest::newRow("0 to 2") << QStringList{"@18", "@19"} << 2 << 5 << 1;
    QTest::newRow("2 to 0") << QStringList{"@19", "@23"} << 0 << 4 << 1;
    QTest::newRow("2 to 1") << QStringList{"@19", "@24"} << 1 << 4 << 1;
    QTest::newRow("0 to 1") << QStringList{"@18", "@18"} << 1 << 4 << 1;
}

void TestThreeKeyboardChatWindowProceed::keyboards()
{
    QFETCH(QStringList, steps);
    QFETCH(int, keyboard);
    open();
    QVERIFY(m_hub->logLines().join("").contains("Инициализация окна с тремя клавиатурами\n"));
    // The matrix is that of the keyboard in use, 5 x 4 for keyboard 1, while the count covers the
    // whole grid.
    QVERIFY(m_hub->logLines().join("").contains("\tМатрица: 5x4\n\tКоличество кнопок: 65\n"));
    // Cleared so that the value compared after the steps cannot be left over from the showing.
    m_proceed->m_requestedStateId = 0;
    QVERIFY(run(steps));
    if (steps.isEmpty())
        m_proceed->m_requestedStateId = 0;
    QCOMPARE(m_proceed->m_mode, keyboard);
    QCOMPARE(m_proceed->m_rows, 5);
    QTEST(m_proceed->m_cols, "cols");
    QCOMPARE(m_proceed->m_buttonCount, 65);
    if (!steps.isEmpty())
        QTEST(m_proceed->m_requestedStateId, "state");

    // The keyboard in use numbered row by row in its block; every other cell disabled, without an
    // id, showing what its own keyboard gave it.
    const QList<QQuickItem *> grid = cells();
    QCOMPARE(grid.size(), 65);
    // Counts only the cells of the keyboard in use, so ids skip the other blocks. For keyboard 1
    // the places 4 to 7 get ids 0 to 3, and id 4 is at place 17, the start of its block in the
    // next row.
    int next = 0;
    for (int k = 0; k < 65; ++k) {
        QQuickItem *cell = grid.at(k);
        const int own = owner(k);
        QVERIFY(own >= 0);
        const taqKeyboardButtonData &data = m_layouts[own].at(k);
        const bool active = own == keyboard;
        const QString where = QStringLiteral("cell %1").arg(k);
        QCOMPARE(cell->property("buttonId").toInt(), active ? next++ : -1);
        // State 2 is the disabled one: it must hold for exactly those cells that are outside the
        // keyboard in use.
        QVERIFY2((cell->property("buttonState").toInt() == 2) != active, qPrintable(where));
        QCOMPARE(QmlScreen::call(cell, "getCaptionText").toString(), data.text);
        // A layout entry without an image shows the empty picture, so the property is never
        // expected to be blank.
        const QString picture = data.image.isEmpty() ? QStringLiteral("qrc:/PICTURES/empty.svg") : data.image;
        QCOMPARE(cell->property(active ? "pictureNormal" : "pictureDisable").toString(), picture);
    }
    // 20 ids for keyboards 0 and 1, 25 for keyboard 2: the block has neither gaps nor extra cells.
    QCOMPARE(next, m_proceed->m_rows * m_proceed->m_cols);
}

void TestThreeKeyboardChatWindowProceed::cellActions_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    // One digit per message segment, 0 for text and 1 for a smiley. Letters typed in a row share a
    // segment, so "А{smile1}Б" gives "010" but "ДА" gives a single "0".
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("window");

    QTest::newRow("letter") << QStringList{"О"} << "О" << "0" << 5 << "";
    QTest::newRow("blank") << QStringList{"О", "@16"} << "О " << "0" << 5 << "";
    QTest::newRow("А, smiley 1, Б") << QStringList{"А", "@19", "@19", "@23", "Б"} << "А{smile1}Б" << "010" << 5
                                    << "";
    QTest::newRow("smiley 2") << QStringList{"@19", "@20"} << "{smile2}" << "1" << 5 << "";
    QTest::newRow("a digit") << QStringList{"@19", "7"} << "7" << "0" << 5 << "";
    // Keyboard 1 has no erase cell among these steps, so "@18" first goes to keyboard 0, whose
    // cell 17 erases.
    QTest::newRow("erase a letter") << QStringList{"П", "Р", "@18", "@17"} << "П" << "0" << 5 << "";
    // The second erase takes the last letter and the segment with it; no empty segment may stay
    // behind.
    QTest::newRow("erase the segment") << QStringList{"П", "Р", "@18", "@17", "@17"} << "" << "" << 5 << "";
    QTest::newRow("erase a smiley") << QStringList{"П", "@19", "@20", "@23", "@17"} << "П" << "0" << 5 << "";
    QTest::newRow("erase empty") << QStringList{"@18", "@17"} << "" << "" << 5 << "";
    QTest::newRow("send empty") << QStringList{"@17"} << "" << "" << 5 << "";
    QTest::newRow("send") << QStringList{"Д", "А", "@17"} << "" << "" << 5 << "";
    // Leaving keeps the message as it is and requests no state, only the other window.
    QTest::newRow("leave") << QStringList{"Д", "А", "@19", "@20", "@22"} << "ДА{smile2}" << "01" << NO_STATE
                           << "showNewWindow(2)";
    QTest::newRow("nothing chosen") << QStringList{"Д", "@-1"} << "Д" << "0" << 5 << "";
}

void TestThreeKeyboardChatWindowProceed::cellActions()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    open();
    // Drops the calls made while showing, so that the window column sees those of the steps alone.
    m_hub->clearCalls();
    QVERIFY2(run(steps), "a caption is not on the keyboard in use");
    QCOMPARE(m_proceed->getInputText(), text);
    QTEST(segmentKinds(m_proceed->message()), "kinds");
    QTEST(m_proceed->m_requestedStateId, "state");
    QTEST(m_hub->calls({"showNewWindow"}).join(","), "window");
    // Parked at every change, so the rest screen taking over loses nothing.
    QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), text);
    // The field shows the letters as text and each smiley as its picture, in typing order.
    const QString field = m_screen->call("getInputText").toString();
    // The field holds rich text, which can carry markup even with nothing typed, so emptiness is
    // judged on its plain text.
    if (text.isEmpty())
        QVERIFY2(!field.contains("<img") && QTextDocumentFragment::fromHtml(field).toPlainText().trimmed().isEmpty(),
                 qPrintable(field));
    const int smile = text.indexOf("{smile");
    if (smile >= 0) {
        // "{smile" is six characters long, so the digit follows at smile + 6. In "ДА{smile2}" the
        // token starts at 2 and character 8 is "2", giving smile_2_black.png.
        const QString picture = QStringLiteral("smile_%1_black.png").arg(text.at(smile + 6));
        QVERIFY2(field.contains(picture), qPrintable(field));
        // Compares the place of the character just before the token, "А" in "ДА{smile2}". A smiley
        // that comes first has no such neighbour.
        if (smile > 0)
            QVERIFY(field.indexOf(text.left(smile).right(1)) < field.indexOf(picture));
    }
}

void TestThreeKeyboardChatWindowProceed::restoring_data()
{
    QTest::addColumn<QString>("parked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("shown"); // the field's letters
    // Restored text gets one segment per character, unlike typed text: the smiley and two letters
    // give "100". The token itself comes back in lower case.
    QTest::newRow("capital token") << "{SMILE2}ab" << "{smile2}ab" << "100" << "smile_2_black.png" << "ab";
    QTest::newRow("from the matrix keyboard") << "x{smile4}" << "x{smile4}" << "01" << "smile_4_black.png" << "x";
    // A token with an unknown number stays ordinary text, so its eight characters make eight
    // segments.
    QTest::newRow("no such smiley") << "{smile5}" << "{smile5}" << "00000000" << "" << "{smile5}";
    QTest::newRow("digit zero") << "{smile0}" << "{smile0}" << "00000000" << "" << "{smile0}";
    // Must reach the field escaped: read as markup, it would vanish from the plain text checked
    // below.
    QTest::newRow("markup") << "<b>" << "<b>" << "000" << "" << "<b>";
}

void TestThreeKeyboardChatWindowProceed::restoring()
{
    QFETCH(QString, parked);
    QFETCH(QString, picture);
    // Made before open() so that the text is already parked when the window is shown. Contact type
    // 3 goes with the PERSON key; under another key the text would not be found.
    m_hub = std::make_unique<ScreenFakeHub>();
    m_hub->m_currentContactType = 3;
    m_hub->m_interruptedMessages[{ConversationKey::PERSON, CONTACT}] = parked;
    open();
    QTEST(m_proceed->getInputText(), "text");
    QTEST(segmentKinds(m_proceed->message()), "kinds");
    const QString field = m_screen->call("getInputText").toString();
    if (picture.isEmpty())
        QVERIFY2(!field.contains("<img"), qPrintable(field));
    else
        QVERIFY2(field.contains(picture), qPrintable(field));
    QFETCH(QString, shown);
    QVERIFY2(QTextDocumentFragment::fromHtml(field).toPlainText().contains(shown), qPrintable(field));
    // One erase takes one character or the whole smiley.
    const int before = m_proceed->message().size();
    QVERIFY(run({"#0", "@17"}));
    QCOMPARE(m_proceed->message().size(), before - 1);
}

void TestThreeKeyboardChatWindowProceed::parkedPerContact()
{
    open(CONTACT);
    // "#2" is needed before "@22" because the cell that leaves is on keyboard 2.
    QVERIFY(run({"С", "О", "Н", "#2", "@22"}));
    QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), QStringLiteral("СОН"));
    open(OTHER_CONTACT);
    // The controller still held the first contact's message, so the showing has to replace it, and
    // return from keyboard 2 to keyboard 1.
    QVERIFY(m_proceed->getInputText().isEmpty());
    QCOMPARE(m_proceed->m_mode, 1);
    open(CONTACT);
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("СОН"));
    QVERIFY(m_screen->call("getInputText").toString().contains(QStringLiteral("СОН")));
    // Sent, the text is no longer parked: the next showing starts empty.
    QVERIFY(run({"@17"}));
    QVERIFY(m_hub->m_interruptedMessages.value(m_hub->currentConversation()).isEmpty());
    open(CONTACT);
    QVERIFY(m_proceed->getInputText().isEmpty());
    // Shown again without leaving (back from the rest screen): what was typed is still there.
    QVERIFY(run({"Д", "А"}));
    open(CONTACT);
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("ДА"));
}

void TestThreeKeyboardChatWindowProceed::emulatedSend()
{
    m_hub = std::make_unique<ScreenFakeHub>();
    m_hub->m_config.webServiceEmulation = 1;
    open();
    QVERIFY(m_proceed->messagesModel());
    QCOMPARE(m_proceed->messagesModel()->stringList().size(), 1);
    QVERIFY(run({"Д", "А", "#2", "@19", "#1", "@17"}));
    const QStringList lines = m_proceed->messagesModel()->stringList();
    // One line before and one after: the sent message takes the place of what the list showed
    // rather than being added to it.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QStringLiteral("Я: ДА<img")), qPrintable(lines.first()));
    QVERIFY(m_proceed->getInputText().isEmpty());
    QVERIFY(!m_screen->call("getInputText").toString().contains("ДА"));
    QCOMPARE(m_hub->count("AddToSpeechQueue"), 0);
}

void TestThreeKeyboardChatWindowProceed::nothingSpoken()
{
    // A closed chat's new message from the others: the matrix keyboard speaks it, this one does not.
    for (const bool matrix : {true, false}) {
        ScreenFakeHub hub;
        hub.m_currentContactId = CONTACT;
        hub.m_currentContactType = 2;
        ContactInfo chat;
        chat.id = CONTACT;
        chat.type = ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
        hub.m_contacts = {chat};
        ContactMessage message;
        message.id = 5;
        message.text = QStringLiteral("ПРИВЕТ");
        message.senderName = QStringLiteral("Анна");
        std::unique_ptr<MainWindowProceedAbstract> proceed;
        if (matrix)
            proceed = std::make_unique<ChatWindowProceed>(&hub);
        else
            proceed = std::make_unique<ThreeKeyboardChatWindowProceed>(&hub);
        proceed->onNewMessages({message});
        QCOMPARE(hub.count("AddToSpeechQueue"), matrix ? 1 : 0);
        // Both refresh the list once, which shows that the silent one did handle the message.
        QCOMPARE(hub.count("setMessagesShortList"), 1);
    }
}

void TestThreeKeyboardChatWindowProceed::noKazakhLetters()
{
    // In Kazakh the other chat keyboards turn a second Ң into Ц; these keyboards type what they show.
    m_hub = std::make_unique<ScreenFakeHub>();
    m_hub->m_config.language = 3;
    open();
    m_proceed->addLetterToMessage(QStringLiteral("Ң"));
    m_proceed->addLetterToMessage(QStringLiteral("Ң"));
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("ҢҢ"));
    // Both letters were added to the same text segment.
    QCOMPARE(m_proceed->message().size(), 1);
}

void TestThreeKeyboardChatWindowProceed::choosing_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("taken");
    QTest::newRow("keyboard 1, last cell") << QStringList{} << 19 << true;
    // The limit is the number of cells on the keyboard in use, not the 65 of the grid: 20 is
    // refused here, though keyboard 2 would take it.
    QTest::newRow("keyboard 1, past its cells") << QStringList{} << 20 << false;
    QTest::newRow("keyboard 2, last cell") << QStringList{"@19"} << 24 << true;
    QTest::newRow("keyboard 2, past its cells") << QStringList{"@19"} << 25 << false;
    QTest::newRow("past the grid") << QStringList{} << 65 << false;
    // Every disabled cell carries the id -1, so this is what a click on another keyboard's block
    // would pass.
    QTest::newRow("none") << QStringList{} << -1 << false;
    QTest::newRow("negative") << QStringList{} << -5 << false;
}

void TestThreeKeyboardChatWindowProceed::choosing()
{
    QFETCH(QStringList, steps);
    QFETCH(int, id);
    QFETCH(bool, taken);
    open();
    QVERIFY(run(steps));
    // While flashing: a taken cell goes to the selection, a refused one keeps the flashing on.
    m_proceed->m_currentStateId = 2;
    m_proceed->m_requestedStateId = 2;
    QCOMPARE(m_proceed->onButtonClick(id), taken);
    QCOMPARE(m_proceed->m_requestedStateId, taken ? 4 : 2);
    QCOMPARE(m_proceed->m_selectedId, taken ? id : -1);
    // The countdown takes nothing.
    m_proceed->m_selectedId = -1;
    m_proceed->m_currentStateId = 1;
    QVERIFY(!m_proceed->onButtonClick(id));
    QCOMPARE(m_proceed->m_selectedId, -1);
}

// Creates the application object before the test object, which the screen document needs. The
// class with Q_OBJECT is defined in a .cpp, hence the moc include that follows.
QTEST_MAIN(TestThreeKeyboardChatWindowProceed)
#include "tst_threekeyboardchatwindowproceed.moc"
