// needs: display
// The three-keyboard chat as the user sees it: the document in a QQuickWidget under Xvfb, driven by
// its controller against the fake hub, at 1920 x 1080 and at 1366 x 768, checked by pixel on a
// screenshot (saved beside the test as threekeyboard_<row>.png): the block in use in the cells'
// normal colour, the two others disabled with their own captions, and the blocks changed by a switch.
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "applicationfonts.h"
#include "fakehub.h"
#include "threekeyboardchatwindowproceed.h"
#include "threekeyboardsteps.h"

namespace {

bool near(QRgb a, const QColor &b, int tolerance = 8)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
           && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

QColor colourOf(QObject *item, const char *property) { return QColor(item->property(property).toString()); }

} // namespace

class TestThreeKeyboardScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(registerApplicationFonts()); }
    void blocks_data();
    void blocks();
};

void TestThreeKeyboardScreen::blocks_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("keyboard");
    for (const QSize &size : {QSize(1920, 1080), QSize(1366, 768)}) {
        const QString tag = QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
        QTest::newRow(qPrintable("shown" + tag)) << size << QStringList{} << 1;
        QTest::newRow(qPrintable("keyboard 0" + tag)) << size << QStringList{"#0"} << 0;
        QTest::newRow(qPrintable("keyboard 2" + tag)) << size << QStringList{"#2"} << 2;
    }
}

void TestThreeKeyboardScreen::blocks()
{
    QFETCH(QSize, size);
    QFETCH(QStringList, steps);
    QFETCH(int, keyboard);
    QQuickWidget view;
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.setGeometry(QRect(QPoint(0, 0), size));
    view.setSource(QUrl("qrc:/QML/threekeybchatwindow.qml"));
    QVERIFY(view.status() == QQuickWidget::Ready);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QQuickItem *root = view.rootObject();
    QVERIFY(QMetaObject::invokeMethod(root, "init"));

    FakeHub hub;
    hub.m_currentContactId = 7;
    hub.m_interruptedMessages[7] = QStringLiteral("ПРИВЕТ {smile2}");
    hub.m_root = root;
    ThreeKeyboardChatWindowProceed proceed(&hub);
    proceed.prepareBeforeShow();
    QVERIFY(ThreeKeyboardSteps::run(proceed, root, steps));
    QCOMPARE(proceed.m_mode, keyboard);

    const QList<QQuickItem *> cells = ThreeKeyboardSteps::cells(root);
    QCOMPARE(cells.size(), 65);
    const QColor normal = colourOf(cells.first(), "colorNormal");
    const QColor off = colourOf(cells.first(), "colorDisable");
    const QColor offText = colourOf(cells.first(), "colorTextDisable");
    QVERIFY(normal != off);
    const QColor panel = colourOf(root, "textWindowBackground");
    const double kx = size.width() / 1920.0, ky = size.height() / 1080.0;
    // The blocks of 4, 4 and 5 columns, each set apart from the one before it.
    const auto block = [](int column) { return column < 4 ? 0 : column < 8 ? 1 : 2; };
    const auto designX = [&](int column) { return 50 + 120 * column + 130 * block(column); };

    const auto check = [&](const QImage &shot) {
        QStringList failures;
        const auto expect = [&](const QString &what, double x, double y, const QColor &colour) {
            const QRgb p = shot.pixel(int(x), int(y));
            if (!near(p, colour))
                failures << QStringLiteral("%1 at (%2, %3): %4, expected %5")
                                .arg(what).arg(int(x)).arg(int(y)).arg(QColor(p).name(), colour.name());
        };
        for (int i = 0; i < 65; ++i) {
            const int r = i / 13, c = i % 13;
            const bool active = block(c) == keyboard;
            // Near the left and the right edge of the cell, so a cell pushed off the screen shows.
            for (const int dx : {8, 92})
                expect(QStringLiteral("cell %1").arg(i), (designX(c) + dx) * kx, (270 + 135 * r + 8) * ky,
                       active ? normal : off);
        }
        expect("input panel", 500 * kx, 200 * ky, panel);
        expect("message panel", 1800 * kx, 200 * ky, panel);
        // A disabled block still shows its keyboard's captions ("Ы" or "О" at the top left of it).
        const int captionBlock = keyboard == 0 ? 1 : 0;
        const int c0 = captionBlock * 4;
        int captionPixels = 0;
        for (int y = int(275 * ky); y < int(365 * ky); ++y)
            for (int x = int((designX(c0) + 5) * kx); x < int((designX(c0) + 95) * kx); ++x)
                captionPixels += near(shot.pixel(x, y), offText, 40) ? 1 : 0;
        if (captionPixels < 30)
            failures << QStringLiteral("caption of disabled block %1: %2 pixels").arg(captionBlock).arg(captionPixels);
        return failures;
    };
    QImage shot;
    QStringList failures;
    QElapsedTimer timer;
    timer.start();
    do {
        QTest::qWait(100);
        QCoreApplication::processEvents();
        shot = view.screen()->grabWindow(0, view.x(), view.y(), view.width(), view.height()).toImage();
        failures = check(shot);
    } while (!failures.isEmpty() && timer.elapsed() < 5000);
    const QString file = QCoreApplication::applicationDirPath() + "/threekeyboard_" + QTest::currentDataTag() + ".png";
    QVERIFY(shot.save(file));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n") + "\nscreenshot: " + file));
}

QTEST_MAIN(TestThreeKeyboardScreen)
#include "tst_threekeyboardscreen.moc"
