// Both body schemes against the fake hub and their real screen documents (no window): the pain phrase
// shown and queued for speech, the exit to the start screen, the captions by language, the positions.
#include <QtTest>

#include <memory>

#include "bodyschemepartedproceed.h"
#include "bodyschemeproceed.h"
#include "fakehub.h"
#include "qmlmessageguard.h"
#include "qmlscreen.h"

namespace {

// Runs the whole-body and the parted scheme through the same tests, with the window id in each row
// picking both the controller and its document. The choice test needs only the fake hub and reads
// the calls it recorded. The showing test loads the document, gives its root to the hub and lets
// the controller fill the cells, while the positions test uses the document alone. A message guard
// surrounds every row and fails it if anything was reported.
std::unique_ptr<MainWindowProceedAbstract> makeScheme(int window, FakeHub *hub)
{
    if (window == PROCEED_ID_BODY_SCHEME)
        return std::make_unique<BodySchemeProceed>(hub);
    return std::make_unique<BodySchemePartedProceed>(hub);
}

// Must pair with makeScheme: in both, every id other than PROCEED_ID_BODY_SCHEME means the parted
// scheme.
QUrl documentOf(int window)
{
    return QUrl(window == PROCEED_ID_BODY_SCHEME ? QStringLiteral("qrc:/QML/bodyschemewindow.qml")
                                                 : QStringLiteral("qrc:/QML/bodyschemepartedwindow.qml"));
}

} // namespace

class TestBodySchemeProceed : public QObject
{
    Q_OBJECT

private:
    // Lives from init() to cleanup(), which QtTest calls around each data row, so a message is
    // charged to the row that caused it.
    std::unique_ptr<QmlMessageGuard> m_guard;

private slots:
    void init() { m_guard = std::make_unique<QmlMessageGuard>(); }
    void cleanup()
    {
        // The report is taken and the guard dropped before the check, because a failing QVERIFY2
        // returns at once and would leave the guard in place.
        const QString report = m_guard->takeReport();
        m_guard.reset();
        QVERIFY2(report.isEmpty(), qPrintable(report));
    }

    // Ids below the exit are body parts: 0 to 11 with the exit at 12 on the whole body, 0 to 15
    // with the exit at 16 on the parted one. The same id can mean different parts: 6 is the left
    // leg on the first and the left hand on the second.
    void choice_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("phrase"); // empty: no phrase
        QTest::addColumn<QStringList>("switches");
        // The state requested afterwards: 7 follows a phrase and 2 an id that is neither a part
        // nor the exit. With the exit it is still -1, the value choice() sets beforehand.
        QTest::addColumn<int>("state");
        const int body = PROCEED_ID_BODY_SCHEME;
        const int parted = PROCEED_ID_BODY_SCHEME_PARTED;
        const QStringList none;
        QTest::newRow("head") << body << 0 << "У меня болит голова!" << none << 7;
        QTest::newRow("throat") << body << 1 << "У меня болит горло!" << none << 7;
        QTest::newRow("left leg") << body << 6 << "У меня болит левая нога!" << none << 7;
        QTest::newRow("right shin") << body << 11 << "У меня болит правая голень!" << none << 7;
        QTest::newRow("body exit") << body << 12 << "" << QStringList{"showNewWindow(1)"} << -1;
        QTest::newRow("body other id") << body << 13 << "" << none << 2;
        QTest::newRow("left hand") << parted << 6 << "У меня болит левая кисть!" << none << 7;
        QTest::newRow("parted left leg") << parted << 7 << "У меня болит левая нога!" << none << 7;
        QTest::newRow("right foot") << parted << 15 << "У меня болит правая ступня!" << none << 7;
        QTest::newRow("parted exit") << parted << 16 << "" << QStringList{"showNewWindow(1)"} << -1;
        QTest::newRow("parted other id") << parted << 17 << "" << none << 2;
        // A negative id is treated like one past the end, not as an index into the phrases.
        QTest::newRow("parted -1") << parted << -1 << "" << none << 2;
    }
    void choice()
    {
        QFETCH(int, window);
        QFETCH(int, id);
        QFETCH(QString, phrase);
        QFETCH(QStringList, switches);
        QFETCH(int, state);
        // No screen is given to this hub, so the choice has to work from the controller's own
        // tables.
        FakeHub hub;
        auto scheme = makeScheme(window, &hub);
        scheme->m_requestedStateId = -1;
        scheme->onAfterButtonClick(id);
        QCOMPARE(hub.calls({"showNewWindow"}), switches);
        QCOMPARE(scheme->m_requestedStateId, state);
        // Compares the full list of calls, so a phrase queued twice fails, and so does speech on a
        // row without a phrase.
        QCOMPARE(hub.calls({"AddToSpeechQueue"}),
                 phrase.isEmpty() ? QStringList() : QStringList{QStringLiteral("AddToSpeechQueue(%1)").arg(phrase)});
        if (!phrase.isEmpty())
            QCOMPARE(scheme->m_infoText, phrase);
        // Holds for every row, the exit and the unknown ids included: the flashing is cleared
        // exactly once per choice.
        QCOMPARE(hub.count("unFlashAllButtons"), 1);
    }

    void showing_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("matrix");
        const int body = PROCEED_ID_BODY_SCHEME;
        const int parted = PROCEED_ID_BODY_SCHEME_PARTED;
        const QString empty = QStringLiteral("qrc:/PICTURES/empty.svg");
        // The grid has one place more than there are buttons: 2 x 7 is 14 for 13, and 2 x 9 is 18
        // for 17.
        const QString matrixBody = QStringLiteral("\tМатрица: 2x7\n\tКоличество кнопок: 13\n");
        const QString matrixParted = QStringLiteral("\tМатрица: 2x9\n\tКоличество кнопок: 17\n");
        QTest::newRow("Russian") << body << 0 << 0 << "ГОЛОВА" << empty << matrixBody;
        QTest::newRow("English") << body << 1 << 4 << "LEFT\nSHOULDER" << empty << matrixBody;
        QTest::newRow("Kazakh") << body << 3 << 12 << "ШЫҒУ" << empty << matrixBody;
        // Language 4 is expected to show the English captions.
        QTest::newRow("German is English") << body << 4 << 12 << "EXIT" << empty << matrixBody;
        // On the parted scheme a body part is shown by a picture with no caption, whereas its exit
        // has a caption and the empty picture.
        QTest::newRow("parted picture") << parted << 0 << 6 << "" << "qrc:/PICTURES/body/left_hand.png"
                                        << matrixParted;
        QTest::newRow("parted exit") << parted << 3 << 16 << "ШЫҒУ" << empty << matrixParted;
    }
    // The order follows the real start of a screen: the language is set, the document loaded and
    // its cells made by init, the root handed to the hub, and only then is the controller built
    // and told to prepare. Without the root, the controller would have no cells to write to.
    void showing()
    {
        QFETCH(int, window);
        QFETCH(int, language);
        QFETCH(int, cell);
        QFETCH(QString, caption);
        QFETCH(QString, picture);
        QFETCH(QString, matrix);
        FakeHub hub;
        hub.m_config.language = language;
        QmlScreen screen(documentOf(window));
        QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
        QCOMPARE(screen.root()->objectName(), QStringLiteral("bodyschemewindow"));
        QmlScreen::call(screen.root(), "init");
        hub.m_root = screen.root();
        auto scheme = makeScheme(window, &hub);
        scheme->prepareBeforeShow();
        QQuickItem *item = screen.cell(cell);
        QVERIFY(item);
        QCOMPARE(QmlScreen::call(item, "getCaptionText").toString(), caption);
        QCOMPARE(item->property("pictureNormal").toString(), picture);
        // The expected text contains line breaks, so the log is joined into one string before the
        // search.
        QVERIFY(hub.logLines().join(QString()).contains(matrix));
        QCOMPARE(scheme->m_buttonCount, window == PROCEED_ID_BODY_SCHEME ? 13 : 17);
    }

    // The cells stand where the tables put them (design units on a 1920 x 1080 root).
    void positions_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QRectF>("rect");
        // A test row takes each value with its own type, which must match the column, so the
        // window constants are passed as int.
        QTest::newRow("body head") << int(PROCEED_ID_BODY_SCHEME) << 0 << QRectF(640, 75, 265, 100);
        QTest::newRow("body chest") << int(PROCEED_ID_BODY_SCHEME) << 2 << QRectF(875, 280, 180, 100);
        QTest::newRow("body exit") << int(PROCEED_ID_BODY_SCHEME) << 12 << QRectF(1480, 890, 265, 100);
        QTest::newRow("parted head") << int(PROCEED_ID_BODY_SCHEME_PARTED) << 0 << QRectF(877.5, 95, 165, 100);
        QTest::newRow("parted right foot") << int(PROCEED_ID_BODY_SCHEME_PARTED) << 15 << QRectF(852, 732, 90, 60);
        QTest::newRow("parted exit") << int(PROCEED_ID_BODY_SCHEME_PARTED) << 16 << QRectF(827.5, 865, 265, 110);
    }
    // Uses neither hub nor controller: the rectangles must come from the document's init alone,
    // before any caption is written.
    void positions()
    {
        QFETCH(int, window);
        QFETCH(int, cell);
        QFETCH(QRectF, rect);
        QmlScreen screen(documentOf(window));
        QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
        QmlScreen::call(screen.root(), "init");
        QQuickItem *item = screen.cell(cell);
        QVERIFY(item);
        QCOMPARE(QRectF(item->x(), item->y(), item->width(), item->height()), rect);
        // Cells count from 0, so 13 or 17 is the first index past the exit. Finding a cell there
        // would mean that the document builds more cells than the controller has buttons.
        QVERIFY(!screen.cell(window == PROCEED_ID_BODY_SCHEME ? 13 : 17));
    }
};

QTEST_MAIN(TestBodySchemeProceed)
#include "tst_bodyschemeproceed.moc"
