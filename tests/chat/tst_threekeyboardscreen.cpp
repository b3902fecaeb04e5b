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
#include "screenshotcheck.h"
#include "threekeyboardchatwindowproceed.h"
#include "threekeyboardsteps.h"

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
    QQuickItem *root = showDocument(view, QStringLiteral("threekeybchatwindow.qml"), size);
    QVERIFY(root);

    FakeHub hub;
    hub.m_currentContactId = 7;
    hub.m_interruptedMessages[hub.currentConversation()] = QStringLiteral("ПРИВЕТ {smile2}");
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
            if (!colourNear(p, colour))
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
                captionPixels += colourNear(shot.pixel(x, y), offText, 40) ? 1 : 0;
        if (captionPixels < 30)
            failures << QStringLiteral("caption of disabled block %1: %2 pixels").arg(captionBlock).arg(captionPixels);
        return failures;
    };
    const QString file = QCoreApplication::applicationDirPath() + "/threekeyboard_" + QTest::currentDataTag() + ".png";
    const QStringList failures = grabUntilShown(view, check, file);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n") + "\nscreenshot: " + file));
}

QTEST_MAIN(TestThreeKeyboardScreen)
#include "tst_threekeyboardscreen.moc"
