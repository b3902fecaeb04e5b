// The flashing preview on the fake hub, its screen a spy root: what it calls to set the screen up,
// and, tick by tick, the rhythm and the groups it lights for each keyboard type and paradigm.
#include <QtTest>

#include <QPushButton>
#include <QQmlContext>
#include <QQuickWidget>
#include <QSet>
#include <QStringListModel>
#include <QTranslator>
#include <memory>

#include "adminwindowfactory.h"
#include "fakeadminhub.h"
#include "keyboardsignsholder.h"
#include "presentationform.h"
#include "qmlmessageguard.h"
#include "spyroot.h"

namespace {

// The preview with its timers stopped, driven by the test, showing the spy when one is given.
class SpiedPreview : public PresentationForm
{
public:
    // Not owned. Until a test sets it, screenRoot() returns null and the form behaves as if no
    // screen had been loaded.
    SpyRoot *spy = nullptr;
    // Set to false to let the form use the root of its real view, as the failed document test
    // does.
    bool useSpy = true;

    // The timers are children of the form, so they can be found and stopped here. From then on
    // time passes only through tick(), and the tests can count ticks exactly however slow the
    // machine is.
    SpiedPreview()
    {
        for (QTimer *timer : findChildren<QTimer *>())
            timer->stop();
    }
    void tick() { onMainTimer(); }
    void showTimer() { onTimerShow(); }

protected:
    // The one point where the form gets its screen; overriding it sends every call meant for the
    // QML root to the spy.
    QQuickItem *screenRoot() const override { return useSpy ? spy : PresentationForm::screenRoot(); }
};

// What one tick did to the screen: a group lit (its ids), darkness, or nothing.
struct TickResult
{
    bool lit = false;
    bool darkened = false;
    // The lit ids in the order of the calls; the tests for rows and columns rely on that order.
    QList<int> ids;
};

// Clears the spy first, so the result covers this single tick. A group of several cells arrives as
// one flashBtn call per cell, and these are gathered into one list.
TickResult step(SpiedPreview &preview, SpyRoot &spy)
{
    spy.clear();
    preview.tick();
    TickResult r;
    for (const SpyRoot::Call &call : spy.calls()) {
        if (call.name == QLatin1String("flashBtn")) {
            r.lit = true;
            r.ids << call.args.value(0).toInt();
        } else if (call.name == QLatin1String("unFlashAllBtns")) {
            r.darkened = true;
        }
    }
    return r;
}

} // namespace

// Each test writes a scheme into the fake hub, builds a SpiedPreview that reads it from there, and
// drives the preview with tick(). step() turns the calls of one tick into lit, dark or nothing,
// and groups() strings the lit ones together. The previews are local to the tests, so they are
// gone before cleanup() removes the hub they use.
class TestPresentationForm : public QObject
{
    Q_OBJECT

private:
    // Made anew for every test and every data row, so no scheme or recorded call is carried over.
    std::unique_ptr<FakeAdminHub> m_hub;

    // Changes the hub's current scheme, which the preview reads. Both times count ticks, and the
    // defaults suit the tests that look at the groups and not at the rhythm.
    void setScheme(int keyboardType, int showTime = 13, int hideTime = 6, int checkerboard = 0, int groupSize = 10)
    {
        WorkScheme scheme = m_hub->m_config.getCurrentScheme();
        scheme.keyboardType = keyboardType;
        scheme.showTime = showTime;
        scheme.hideTime = hideTime;
        scheme.checkerboard = checkerboard;
        scheme.checkerboardGroupSize = groupSize;
        m_hub->m_config.replaceCurrentScheme(scheme);
    }
    // The next n groups lit, ticking until each has come.
    QList<QList<int>> groups(SpiedPreview &preview, SpyRoot &spy, int n)
    {
        QList<QList<int>> list;
        // The guard ends the loop when a preview stops lighting groups: the list then comes back
        // short instead of the test hanging.
        for (int guard = 0; list.size() < n && guard < 100000; ++guard) {
            const TickResult r = step(preview, spy);
            if (r.lit)
                list << r.ids;
        }
        return list;
    }

private slots:
    void init() { m_hub = std::make_unique<FakeAdminHub>(); }
    void cleanup() { m_hub.reset(); }

    void rhythm_data();
    void rhythm();
    void rowsAndColumns();
    void checkerboard();
    void sectors();
    void initQml_data();
    void initQml();
    void withoutRoot();
    void closeAsksForSettings();
    void keysStayOutOfTheView();
    void schemeReadAtEveryTick();
    void builtByTheFactory();
    void translated_data();
    void translated();
};

// A group is lit for one tick less than the show time and dark for one tick more than the pause:
// 13/6 gives 12 lit and 7 dark, 19 together as the sum says. Even a pause of 0 therefore keeps one
// dark tick. With a show time of 1 or 0 nothing stays lit, and the -1 in those rows is never read.
void TestPresentationForm::rhythm_data()
{
    QTest::addColumn<int>("showTime");
    QTest::addColumn<int>("hideTime");
    QTest::addColumn<int>("litTicks");
    QTest::addColumn<int>("darkTicks");
    QTest::newRow("13/6") << 13 << 6 << 12 << 7;
    QTest::newRow("13/0") << 13 << 0 << 12 << 1;
    QTest::newRow("5/3") << 5 << 3 << 4 << 4;
    QTest::newRow("1/6") << 1 << 6 << 0 << -1;
    QTest::newRow("0/6") << 0 << 6 << 0 << -1;
}

void TestPresentationForm::rhythm()
{
    QFETCH(int, showTime);
    QFETCH(int, hideTime);
    QFETCH(int, litTicks);
    QFETCH(int, darkTicks);
    // One type of each screen, letters and sectors, because both must keep the same rhythm.
    for (const int type : {0, 4}) {
        setScheme(type, showTime, hideTime);
        SpiedPreview preview;
        SpyRoot spy;
        preview.spy = &spy;
        // The screen's state after each tick: lit, dark.
        QString trace;
        // Kept between ticks, since most ticks call nothing and the screen simply stays as it was.
        bool lit = false;
        for (int t = 0; t < 200; ++t) {
            const TickResult r = step(preview, spy);
            if (r.lit)
                lit = true;
            else if (r.darkened)
                lit = false;
            trace += lit ? QLatin1Char('L') : QLatin1Char('d');
        }
        // With no lit ticks there is no cycle to build; it is enough that no tick leaves the
        // screen lit, and the next type is tried.
        if (litTicks == 0) {
            QVERIFY2(!trace.contains(QLatin1Char('L')), qPrintable(trace));
            continue;
        }
        // Lit from the first tick, then whole cycles of lit and dark runs.
        const QString cycle = QString(litTicks, QLatin1Char('L')) + QString(darkTicks, QLatin1Char('d'));
        QString expected;
        // Whole cycles are added until the trace is covered, and the surplus is cut off. For 13/6
        // that is 11 cycles, 209 ticks, cut back to 200.
        while (expected.size() < trace.size())
            expected += cycle;
        expected.truncate(trace.size());
        QCOMPARE(trace, expected);
    }
}

// The letter screen has 45 cells, numbered row by row, nine to a row. A round is 14 groups, and
// the order within it is left open because only completeness is checked.
void TestPresentationForm::rowsAndColumns()
{
    setScheme(0);
    SpiedPreview preview;
    SpyRoot spy;
    preview.spy = &spy;
    // Three rounds of 5 rows and 9 columns, each line once a round.
    const QList<QList<int>> lit = groups(preview, spy, 3 * 14);
    QCOMPARE(lit.size(), 42);
    for (int round = 0; round < 3; ++round) {
        QSet<int> rows, columns;
        for (int g = 14 * round; g < 14 * (round + 1); ++g) {
            const QList<int> &ids = lit.at(g);
            // The size alone tells the two kinds apart: nine ids make a row, five a column.
            if (ids.size() == 9) {
                // The first id gives the row by whole division: 18 / 9 is row 2, and the ids must
                // then run from 18 to 26 in order.
                const int row = ids.first() / 9;
                for (int c = 0; c < 9; ++c)
                    QCOMPARE(ids.at(c), row * 9 + c);
                rows << row;
            } else {
                QCOMPARE(ids.size(), 5);
                // The remainder gives the column: 3 % 9 is column 3, whose ids must be 3, 12, 21,
                // 30 and 39.
                const int column = ids.first() % 9;
                for (int r = 0; r < 5; ++r)
                    QCOMPARE(ids.at(r), r * 9 + column);
                columns << column;
            }
        }
        // Five different rows and nine different columns among 14 groups leave no room for a
        // repeat, so each line came exactly once.
        QCOMPARE(rows.size(), 5);
        QCOMPARE(columns.size(), 9);
    }
}

// In this mode the groups are no longer whole lines. The test holds them to the size set in the
// scheme and to valid cell numbers, and requires that 12 groups reach all 45 cells.
void TestPresentationForm::checkerboard()
{
    setScheme(0, 13, 6, 2, 10);
    SpiedPreview preview;
    SpyRoot spy;
    preview.spy = &spy;
    // Each group at most 10 cells of one checkerboard half; every cell within a round of both halves.
    const QList<QList<int>> lit = groups(preview, spy, 12);
    QSet<int> seen;
    for (const QList<int> &ids : lit) {
        QVERIFY(!ids.isEmpty());
        QVERIFY2(ids.size() <= 10, qPrintable(QString::number(ids.size())));
        for (int id : ids) {
            QVERIFY(id >= 0 && id < 45);
            seen << id;
        }
    }
    QCOMPARE(seen.size(), 45);
}

// Types 7 and -1 belong to no keyboard button, yet they get the sector screen too: anything that
// is not 0 does.
void TestPresentationForm::sectors()
{
    // Every type but 0 shows the sector screen, one sector a flash, each once a round.
    for (const int type : {1, 2, 3, 4, 7, -1}) {
        setScheme(type);
        SpiedPreview preview;
        SpyRoot spy;
        preview.spy = &spy;
        const QList<QList<int>> lit = groups(preview, spy, 4 * 8);
        for (int round = 0; round < 4; ++round) {
            QSet<int> round_ids;
            for (int g = 8 * round; g < 8 * (round + 1); ++g) {
                QCOMPARE(lit.at(g).size(), 1);
                round_ids << lit.at(g).first();
            }
            // Eight flashes of one id each can only fill this set if no sector comes twice in the
            // round.
            QCOMPARE(round_ids, (QSet<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        }
    }
}

// Type 9 has no keyboard of its own and checks that the set-up, like the flashing, treats it as
// sectors.
void TestPresentationForm::initQml_data()
{
    QTest::addColumn<int>("keyboardType");
    QTest::addColumn<int>("language");
    QTest::newRow("letters ru") << 0 << 0;
    QTest::newRow("letters de") << 0 << 4;
    QTest::newRow("sectors en") << 4 << 1;
    QTest::newRow("sectors type 9") << 9 << 0;
}

// Rebuilds the expected calls from the same layout tables the keyboard uses and compares them in
// order. The calls that style the screen follow and are checked only at their beginning and end.
void TestPresentationForm::initQml()
{
    QFETCH(int, keyboardType);
    QFETCH(int, language);
    setScheme(keyboardType);
    m_hub->m_config.language = language;
    SpiedPreview preview;
    SpyRoot spy;
    preview.spy = &spy;
    preview.initQml();

    const bool sectorScreen = keyboardType != 0;
    const KeyboardSignsHolder signs;
    // The position in the layout is also the id of the button: 0 to 7 for sectors, 0 to 44 for
    // letters.
    const KeyboardSignsHolder::Layout layout =
        sectorScreen ? signs.getChatPieKeyboardMain(language, 0) : signs.getChatKeyboard(language);
    QCOMPARE(layout.size(), sectorScreen ? 8 : 45);
    QStringList expected{"init()", "changeConnectionState(i:-1)"};
    // Writes a call the way the spy prints it, with i: before whole numbers and s: before strings.
    const auto setBtn = [](int id, const taqKeyboardButtonData &cell, int kind) {
        return QStringLiteral("setBtn(i:%1, s:%2, s:%3, i:%4)").arg(id).arg(cell.text, cell.image).arg(kind);
    };
    for (int i = 0; i < layout.size(); ++i)
        expected << setBtn(i, layout.at(i), layout.at(i).kind);
    // On the letter screen the last and the first cell of the bottom row, 44 and 36, are set a
    // second time with kind 2 in place of the kind from the layout, in that order.
    if (!sectorScreen)
        expected << setBtn(44, layout.at(44), 2) << setBtn(36, layout.at(36), 2);
    expected << "setInputText(s:TEST)";
    const QStringList calls = spy.callTexts();
    // Only the front part is compared, since more calls follow; a missing or additional call
    // before setInputText shifts the list and fails.
    QCOMPARE(calls.mid(0, expected.size()), expected);
    // Then the scheme applier, to the end: its last call is the chat screen's special sizes or the flash picture.
    const QStringList styling = calls.mid(expected.size());
    // first() and last() below need a list that is not empty.
    QVERIFY(!styling.isEmpty());
    QVERIFY(styling.first().startsWith(QLatin1String("setWindowParams(")));
    QVERIFY(styling.last().startsWith(sectorScreen ? QLatin1String("setFlashImageForButtons(")
                                                   : QLatin1String("setButtonSpecialTextSz(i:40,")));
    // The four message lines are published for the list.
    auto *view = preview.findChild<QQuickWidget *>(QStringLiteral("quickWidget"));
    QVERIFY(view);
    auto *model = qobject_cast<QStringListModel *>(view->rootContext()->contextProperty("messages").value<QObject *>());
    QVERIFY(model);
    QCOMPARE(model->stringList(),
             (QStringList{"Я: СООБЩЕНИЕ 1", "сообщение 2", "Я: СООБЩЕНИЕ 3", "сообщение 4"}));
}

// Two ways to have no screen: the root is missing altogether, or the real view was given a
// document that cannot be loaded. In both the form must go on ticking.
void TestPresentationForm::withoutRoot()
{
    setScheme(0);
    {
        // No root at all: nothing is called, nothing breaks, the ticks go on.
        SpiedPreview preview;
        // Deliberately not handed to the preview, whose spy pointer stays null, so screenRoot()
        // has nothing to return.
        SpyRoot spy;
        preview.initQml();
        for (int t = 0; t < 50; ++t)
            preview.tick();
        QVERIFY(spy.calls().isEmpty());
    }
    // A document that fails to load: the view stays empty, one log line says so.
    QmlMessageGuard guard;
    // The warning Qt prints about the missing document is announced beforehand, so that the
    // guard's report at the end stays empty unless something else was printed.
    guard.expect(QRegularExpression(QStringLiteral("nosuchscreen\\.qml")));
    SpiedPreview preview;
    preview.useSpy = false;
    auto *view = preview.findChild<QQuickWidget *>(QStringLiteral("quickWidget"));
    view->setSource(QUrl(QStringLiteral("qrc:/QML/nosuchscreen.qml")));
    QVERIFY(!view->rootObject());
    // Building the form may already have logged something; only lines added after this point are
    // looked at.
    const int before = m_hub->logLines().size();
    preview.showTimer();
    for (int t = 0; t < 50; ++t)
        preview.tick();
    const QStringList lines = m_hub->logLines().mid(before);
    // One line for the start of the set-up and one for the failure. The 50 ticks after it must not
    // add a line each.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).contains(QStringLiteral("Инициализация QML для окна чата")));
    QVERIFY2(lines.at(1).contains(QStringLiteral("nosuchscreen.qml")), qPrintable(lines.at(1)));
    const QString report = guard.takeReport();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

void TestPresentationForm::closeAsksForSettings()
{
    setScheme(0);
    SpiedPreview preview;
    QCOMPARE(preview.windowTitle(), QStringLiteral("Пример"));
    QCOMPARE(preview.size(), QSize(664, 495));
    auto *button = preview.findChild<QPushButton *>(QStringLiteral("pushButtonExit"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Закрыть"));
    // Forgets what the form asked of the hub while it was built, so that the comparison below sees
    // the click alone.
    m_hub->clearCalls();
    button->click();
    QCOMPARE(m_hub->calls(), QStringList{"showNewWindow(2)"});
}

// The filter is called directly, and a result of true means the event goes no further. Only key
// presses on their way to the view are held back: the release passes, and so does a press meant
// for the form itself.
void TestPresentationForm::keysStayOutOfTheView()
{
    setScheme(0);
    SpiedPreview preview;
    auto *view = preview.findChild<QQuickWidget *>(QStringLiteral("quickWidget"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QVERIFY(preview.eventFilter(view, &press));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QVERIFY(!preview.eventFilter(view, &release));
    QVERIFY(!preview.eventFilter(&preview, &press));
}

void TestPresentationForm::schemeReadAtEveryTick()
{
    setScheme(0, 13, 6);
    SpiedPreview preview;
    SpyRoot spy;
    preview.spy = &spy;
    // The first tick lights a group, which by the saved show time of 13 would stay on through tick
    // 12.
    QVERIFY(step(preview, spy).lit);
    // The saved scheme changes while a group is lit: the new show time ends it.
    setScheme(0, 3, 6);
    // With the show time now 3 the group stays on in tick 2 and goes dark in tick 3. A form that
    // had remembered the 13 would still be lit there.
    QVERIFY(!step(preview, spy).darkened); // tick 2 < 3
    QVERIFY(step(preview, spy).darkened);  // tick 3
}

void TestPresentationForm::builtByTheFactory()
{
    setScheme(0);
    AdminWindowFactory factory;
    std::unique_ptr<AdminWindow> window(factory.createPresentationForm());
    QVERIFY(qobject_cast<PresentationForm *>(window.get()));
    // Without a parent the unique_ptr is the sole owner, and the window is not deleted a second
    // time by Qt.
    QVERIFY(!window->parent());
    QCOMPARE(window->objectName(), QStringLiteral("PresentationForm"));
}

void TestPresentationForm::translated_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("close");
    QTest::newRow("en") << "en" << "Example" << "Close";
    QTest::newRow("de") << "de" << "Beispiel" << "Schließen";
}

// The translator is installed when the form already exists, so the new texts can only come from
// updateLanguage().
void TestPresentationForm::translated()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, close);
    setScheme(0);
    SpiedPreview preview;
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(TESSALINE_ADMIN_BINARY_DIR "/tessalineadmin_") + language));
    QCoreApplication::installTranslator(&translator);
    preview.updateLanguage();
    // Removed before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the translator installed for the tests that follow. The texts already set are not affected.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(preview.windowTitle(), title);
    QCOMPARE(preview.findChild<QPushButton *>(QStringLiteral("pushButtonExit"))->text(), close);
}

QTEST_MAIN(TestPresentationForm)
#include "tst_presentationform.moc"
