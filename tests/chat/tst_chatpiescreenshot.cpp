// needs: display
// The sector keyboard as the user sees it: the real document styled by the scheme and loaded with
// the main circle by its controller, in a QQuickWidget under Xvfb at 1920 x 1080 (and once smaller),
// checked by pixel on a screenshot (kept in the build tree as piescreen_<name>.png beside the test).
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QtMath>
#include <QtTest>

#include <functional>
#include <memory>

#include "applicationfonts.h"
#include "chatpiewindowproceed.h"
#include "fakehub.h"
#include "qmlmessageguard.h"
#include "screenshotcheck.h"

namespace {

const QRgb BACKGROUND = qRgb(0x94, 0xb2, 0xd6);
const QRgb NORMAL = qRgb(0x10, 0x60, 0x20);
const QRgb FLASHED = qRgb(0xf0, 0xc0, 0x10);
const QRgb DISABLED = qRgb(0x70, 0x70, 0x70);
const QRgb TEXT_WINDOW = qRgb(0xff, 0xfa, 0xe0);

// Design rest positions and the outward slide of each sector.
const QPointF REST[8] = {{0, 165}, {-5, 165}, {-5, 160}, {-5, 155}, {0, 155}, {5, 155}, {5, 160}, {5, 165}};
const QPointF OUTWARD[8] = {{0, 215}, {-30, 190}, {-55, 160}, {-30, 130}, {0, 105}, {30, 130}, {55, 160}, {30, 190}};

// The design point at distance d along sector k's axis from its apex, the apex moved by offset.
QPointF alongAxis(int k, double d, const QPointF &offset = QPointF())
{
    const double a = qDegreesToRadians(k * 45.0);
    // The axis is (0, 1) turned by the angle: sector 0 points down, sector 2 left.
    const QPointF axis(-qSin(a), qCos(a));
    return QPointF(960, 305) + 2 * REST[k] + offset + d * axis;
}

} // namespace

class TestChatPieScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(registerApplicationFonts()); }
    void sectors_data();
    void sectors();

private:
    void shoot(const QString &label, const QSize &size, const std::function<void(QQuickItem *)> &act,
               const std::function<QStringList(const QImage &, double, double)> &check);
};

void TestChatPieScreenshot::shoot(const QString &label, const QSize &size, const std::function<void(QQuickItem *)> &act,
                                  const std::function<QStringList(const QImage &, double, double)> &check)
{
    QmlMessageGuard guard;
    QQuickWidget view;
    QQuickItem *root = showDocument(view, QStringLiteral("chatpiewindow.qml"), size);
    QVERIFY(root);

    FakeHub hub;
    hub.m_root = root;
    hub.m_scheme.colors.colors[0] = BACKGROUND;
    hub.m_scheme.colors.colors[1] = TEXT_WINDOW;
    hub.m_scheme.colors.colors[4] = NORMAL;
    hub.m_scheme.colors.colors[5] = FLASHED;
    hub.m_scheme.colors.colors[6] = DISABLED;
    ChatPieWindowProceed proceed(&hub);
    proceed.prepareBeforeShow();
    act(root);

    const double kx = size.width() / 1920.0;
    const double ky = size.height() / 1080.0;
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/piescreen_%1.png").arg(label);
    const QStringList failures =
        grabUntilShown(view, [&](const QImage &image) { return check(image, kx, ky); }, file);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n") + "\nscreenshot: " + file));
    const QString report = guard.takeReport();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

void TestChatPieScreenshot::sectors_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("flashed"); // -1: none
    QTest::newRow("circle") << QSize(1920, 1080) << -1;
    QTest::newRow("sector 0 flashed") << QSize(1920, 1080) << 0;
    QTest::newRow("sector 3 flashed") << QSize(1920, 1080) << 3;
    QTest::newRow("sector 6 flashed, smaller screen") << QSize(1280, 720) << 6;
}

void TestChatPieScreenshot::sectors()
{
    QFETCH(QSize, size);
    QFETCH(int, flashed);
    const QString label = QStringLiteral("%1_%2x%3").arg(flashed < 0 ? QStringLiteral("circle")
                                                                     : QStringLiteral("flash%1").arg(flashed))
                              .arg(size.width()).arg(size.height());
    shoot(label, size,
          [flashed](QQuickItem *root) {
              if (flashed >= 0)
                  QMetaObject::invokeMethod(root, "flashBtn", Q_ARG(QVariant, flashed));
          },
          [flashed](const QImage &shot, double kx, double ky) {
              QStringList failures;
              const auto expect = [&](const QString &what, const QPointF &design, QRgb want) {
                  const QPoint p(qRound(design.x() * kx), qRound(design.y() * ky));
                  const QRgb got = shot.pixel(p);
                  if (!colourNear(got, want, 12))
                      failures << QStringLiteral("%1 at (%2, %3): %4").arg(what).arg(p.x()).arg(p.y())
                                      .arg(QColor(got).name());
              };
              for (int k = 0; k < 8; ++k) {
                  const QString name = QStringLiteral("sector %1").arg(k);
                  if (k != flashed) {
                      // Near the apex and near the outer edge, clear of the caption.
                      expect(name, alongAxis(k, 90), NORMAL);
                      expect(name, alongAxis(k, 285), NORMAL);
                      // Past the outer edge, the screen's background.
                      expect(name + " outside", alongAxis(k, 315), BACKGROUND);
                      continue;
                  }
                  const QPointF slide = OUTWARD[k] - REST[k];
                  // The whole triangle moved outward: its near part and a part beyond the rest edge.
                  expect(name + " flashed", alongAxis(k, 90, slide), FLASHED);
                  expect(name + " flashed, beyond the rest edge", alongAxis(k, 290, slide), FLASHED);
              }
              // The input and message panels above the circle, in the scheme's text-window colour.
              expect("input field", QPointF(400, 150), TEXT_WINDOW);
              expect("message list", QPointF(1400, 150), TEXT_WINDOW);
              return failures;
          });
}

QTEST_MAIN(TestChatPieScreenshot)
#include "tst_chatpiescreenshot.moc"
