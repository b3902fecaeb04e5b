// needs: display
// The shared parts as the user sees them: a gallery document of the real parts in a QQuickWidget
// under Xvfb, at 1920 x 1080 and at 1366 x 768, checked by pixel on a screenshot of the screen.
// The screenshots stay in the build tree (gallery_<w>x<h>.png beside the test).
#include "screenshotcheck.h"
#include "applicationfonts.h"
#include "qmlmessageguard.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QtTest>
#include <functional>

namespace {

QColor blend(QColor over, QColor under, double alpha)
{
    return QColor(int(over.red() * alpha + under.red() * (1 - alpha) + 0.5),
                  int(over.green() * alpha + under.green() * (1 - alpha) + 0.5),
                  int(over.blue() * alpha + under.blue() * (1 - alpha) + 0.5));
}

const QColor BACKGROUND("#204060");

} // namespace

class TestGallery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void gallery_data();
    void gallery();

private:
    QStringList check(const QImage &shot, double kx, double ky);
};

void TestGallery::initTestCase() { QVERIFY(registerApplicationFonts()); }

void TestGallery::gallery_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("1366x768") << QSize(1366, 768);
}

QStringList TestGallery::check(const QImage &shot, double kx, double ky)
{
    QStringList failures;
    const auto at = [&](double dx, double dy) { return shot.pixel(int(dx * kx), int(dy * ky)); };
    const auto expect = [&](const QString &what, double dx, double dy, const QColor &colour) {
        const QRgb p = at(dx, dy);
        if (!colourNear(p, colour, 6))
            failures << QStringLiteral("%1 at (%2, %3): %4, expected %5")
                            .arg(what).arg(dx).arg(dy).arg(QColor(p).name(), colour.name());
    };

    expect("background", 1500, 900, BACKGROUND);
    // Cell states: background in the middle, border near the left edge.
    const QList<QPair<QColor, QColor>> states{{QColor("#FF0000"), QColor("#FFFF00")},
                                              {QColor("#00FF00"), QColor("#800080")},
                                              {QColor("#0000FF"), QColor("#008080")},
                                              {QColor("#00FF00"), QColor("#FFFFFF")}};
    for (int s = 0; s < 4; ++s) {
        const double x = 100 + 250 * s;
        expect(QStringLiteral("state %1 background").arg(s), x + 100, 200, states.at(s).first);
        expect(QStringLiteral("state %1 border").arg(s), x + 4, 200, states.at(s).second);
    }
    // The shown state's border is 20 wide, the others 10.
    expect("show border width", 850 + 15, 200, QColor("#FFFFFF"));
    expect("normal border width", 100 + 15, 200, QColor("#FF0000"));
    // A white picture takes the tint of its state.
    const QList<QColor> tints{QColor("#FF8000"), QColor("#00FFFF"), QColor("#FF00FF")};
    for (int i = 0; i < 3; ++i)
        expect(QStringLiteral("picture tint %1").arg(i), 1100 + 250 * i + 100, 200, tints.at(i));
    // The flash picture, its four quarters under a half blue tint, with rounded corners.
    const QColor tint("#0000FF");
    const double fx = 120, fy = 720; // inside the 20 pixel margins
    expect("flash red quarter", fx + 65, fy + 65, blend(tint, QColor(255, 0, 0), 0.5));
    expect("flash green quarter", fx + 195, fy + 65, blend(tint, QColor(0, 200, 0), 0.5));
    expect("flash yellow quarter", fx + 195, fy + 195, blend(tint, QColor(255, 255, 0), 0.5));
    expect("flash rounded corner", fx + 1, fy + 1, QColor("#00FF00"));
    expect("flash margin", 100 + 10, 700 + 150, QColor("#00FF00"));
    // The indicator's three colours.
    expect("indicator red", 25, 25, QColor("red"));
    expect("indicator orange", 75, 25, QColor("orange"));
    expect("indicator green", 125, 25, QColor("green"));

    // The dialog: centred, its text in the text colour (at the dialog's opacity), a white frame.
    const QRect dialog(int(660 * kx), int(500 * ky), int(600 * kx), int(80 * ky));
    const QColor textColour = blend(QColor("#FFFF00"), BACKGROUND, 0.8);
    int textPixels = 0, framePixels = 0;
    for (int y = dialog.top() - 2; y <= dialog.bottom() + 2; ++y) {
        for (int x = dialog.left() - 2; x <= dialog.right() + 2; ++x) {
            const QRgb p = shot.pixel(x, y);
            if (colourNear(p, textColour, 30))
                ++textPixels;
            // The thin white frame, softened at smaller sizes; the yellow text has little blue.
            if (qRed(p) > 100 && qBlue(p) > BACKGROUND.blue() + 50)
                ++framePixels;
        }
    }
    if (textPixels < 50)
        failures << QStringLiteral("dialog text: %1 pixels of %2").arg(textPixels).arg(textColour.name());
    if (framePixels < int(600 * kx))
        failures << QStringLiteral("dialog frame: %1 white pixels").arg(framePixels);
    expect("dialog inside", 665, 540, BACKGROUND);

    // The exit button at the right edge of the screen, nothing of it left of it.
    bool exitSeen = false;
    for (int x = shot.width() - int(20 * kx); x < shot.width(); ++x)
        for (int y = 0; y < int(20 * ky); ++y)
            exitSeen = exitSeen || !colourNear(shot.pixel(x, y), BACKGROUND, 3);
    if (!exitSeen)
        failures << "no exit button at the right edge";
    // Between the strokes of its cross the button is grey at opacity 0.2.
    expect("exit button", 1903, 10, blend(QColor("gray"), BACKGROUND, 0.2));
    for (int x = int(1800 * kx); x < shot.width() - int(24 * kx); ++x)
        if (!colourNear(shot.pixel(x, int(10 * ky)), BACKGROUND, 3)) {
            failures << QStringLiteral("something left of the exit button at x %1").arg(x);
            break;
        }
    return failures;
}

void TestGallery::gallery()
{
    QFETCH(QSize, size);
    QmlMessageGuard guard;
    QQuickWidget view;
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.setGeometry(QRect(QPoint(0, 0), size));
    const QString source = qEnvironmentVariable("TESSALINE_TEST_DATA") + "/qml/gallery.qml";
    view.setSource(QUrl::fromLocalFile(source));
    QVERIFY2(view.status() == QQuickWidget::Ready, qPrintable(source));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QQuickItem *root = view.rootObject();
    QCOMPARE(root->size(), QSizeF(size));
    QVERIFY(QMetaObject::invokeMethod(root, "init"));
    QVERIFY(QMetaObject::invokeMethod(root, "showGallery"));

    const double kx = size.width() / 1920.0, ky = size.height() / 1080.0;
    const QString file = QCoreApplication::applicationDirPath()
                         + QStringLiteral("/gallery_%1x%2.png").arg(size.width()).arg(size.height());
    const QStringList failures =
        grabUntilShown(view, [&](const QImage &image) { return check(image, kx, ky); }, file);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n") + "\nscreenshot: " + file));
    const QString report = guard.takeReport();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
