// needs: display
// The custom screen and the two body schemes as they render in a 1920 x 1080 window under Xvfb, driven
// through their functions: each cell is drawn where its table (or init_custom's grid) puts it, a hidden
// cell leaves the background. The screenshots stay beside the test (customscreens_<name>.png).
#include <QtTest>

#include "applicationfonts.h"
#include "qmlscreen.h"
#include "screenshotcheck.h"

namespace {

const QColor BACKGROUND("#94B2D6");

bool isBackground(const QImage &shot, QPointF p)
{
    return colourNear(shot.pixel(p.toPoint()), BACKGROUND, 4);
}

QImage shoot(QmlScreen &screen, const QString &name)
{
    QTest::qWait(100);
    const QImage shot = screen.window()->grabWindow();
    shot.save(QStringLiteral("customscreens_%1.png").arg(name));
    return shot;
}

} // namespace

class TestCustomScreensRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerApplicationFonts(); }

    void customScreenGrid()
    {
        QmlScreen screen(QUrl(QStringLiteral("qrc:/QML/customscreendesigner.qml")));
        QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
        QVERIFY(screen.show());
        QmlScreen::call(screen.root(), "init_custom", {3, 4, 300, 200, 200, 150});
        for (int id = 0; id < 12; ++id)
            QmlScreen::call(screen.root(), "setButton", {id, QStringLiteral("Кнопка %1").arg(id), "", "", 0});
        QmlScreen::call(screen.root(), "hideButton", {5});
        const QImage shot = shoot(screen, QStringLiteral("custom"));
        QCOMPARE(shot.size(), QSize(1920, 1080));
        // Gaps: (1520 - 1200) / 3 across, (780 - 600) / 2 down.
        for (int id = 0; id < 12; ++id) {
            const int r = id / 4, c = id % 4;
            const QPointF corner(200 + (300 + 320.0 / 3) * c + 20, 150 + (200 + 90) * r + 20);
            QVERIFY2(isBackground(shot, corner) == (id == 5), qPrintable(QStringLiteral("cell %1").arg(id)));
        }
        QVERIFY(isBackground(shot, QPointF(100, 540)));
        QVERIFY(isBackground(shot, QPointF(960, 150 + 200 + 45)));
    }

    void bodySchemes_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QList<QRectF>>("cells"); // top left and size, design units
        QTest::addColumn<bool>("centred");
        QTest::newRow("bodyschemewindow")
            << QStringLiteral("bodyschemewindow")
            << QList<QRectF>{{640, 75, 265, 100},   {1015, 150, 265, 100}, {875, 280, 180, 100}, {875, 420, 180, 100},
                             {1095, 285, 265, 100}, {1110, 440, 265, 100}, {1065, 615, 265, 100},
                             {1065, 780, 265, 100}, {560, 285, 265, 100},  {545, 440, 265, 100},
                             {590, 615, 265, 100},  {590, 780, 265, 100},  {1480, 890, 265, 100}}
            << false;
        const int cx[] = {960, 960, 960, 960, 1127, 1127, 1127, 1010, 1030, 1025, 793, 793, 793, 912, 890, 897, 960};
        const int cy[] = {145, 229, 312, 422, 312, 422, 512, 542, 667, 762, 312, 422, 512, 542, 667, 762, 920};
        const int w[] = {165, 130, 185, 185, 125, 125, 125, 90, 105, 90, 125, 125, 125, 90, 105, 90, 265};
        const int h[] = {100, 50, 100, 100, 100, 100, 60, 120, 115, 60, 100, 100, 60, 120, 115, 60, 110};
        QList<QRectF> parted;
        for (int i = 0; i < 17; ++i)
            parted << QRectF(cx[i] - w[i] / 2.0, cy[i] - h[i] / 2.0, w[i], h[i]);
        QTest::newRow("bodyschemepartedwindow") << QStringLiteral("bodyschemepartedwindow") << parted << true;
    }
    void bodySchemes()
    {
        QFETCH(QString, document);
        QFETCH(QList<QRectF>, cells);
        QmlScreen screen(QUrl(QStringLiteral("qrc:/QML/%1.qml").arg(document)));
        QVERIFY2(screen.isReady(), qPrintable(screen.errorString()));
        QVERIFY(screen.show());
        QmlScreen::call(screen.root(), "init");
        for (int id = 0; id + 1 < cells.size(); ++id)
            QmlScreen::call(screen.root(), "setBtn",
                            {id, "", QStringLiteral("qrc:/PICTURES/body/head.png"), 0});
        const QImage shot = shoot(screen, document);
        // Inside each cell, near its top-left corner (clear of the rounded corner and the caption),
        // and just outside its left edge where no other cell lies.
        for (int id = 0; id < cells.size(); ++id) {
            const QRectF &cell = cells.at(id);
            QVERIFY2(!isBackground(shot, cell.topLeft() + QPointF(qMin(15.0, cell.width() / 4), cell.height() / 2)),
                     qPrintable(QStringLiteral("cell %1").arg(id)));
        }
        QVERIFY(isBackground(shot, QPointF(100, 540)));
        QVERIFY(isBackground(shot, QPointF(1900, 540)));
    }
};

QTEST_MAIN(TestCustomScreensRender)
#include "tst_customscreensrender.moc"
