// The sectors of the sector keyboard as drawn by the real screen document (offscreen, software
// scene graph): where each caption lies against its own triangle at two screen sizes, the states,
// the mark's outline in every state, clicks on the caption, and sector numbers that name none.
#include <QtTest>

#include <QQuickWindow>
#include <QtMath>
#include <memory>

#include "qmlmessageguard.h"
#include "qmlscreen.h"

namespace {

// The triangle of one sector in canvas design units: apex at the canvas centre, the other corners
// at (+-w/2, h) turned by the angle.
constexpr double H = 300;
constexpr double W = 246;
const QPointF APEX(960, 305);

QPointF turned(double x, double y, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return APEX + QPointF(x * qCos(a) - y * qSin(a), y * qCos(a) + x * qSin(a));
}

double cross(const QPointF &o, const QPointF &a, const QPointF &b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

bool inside(const QPointF &p, const QPointF &a, const QPointF &b, const QPointF &c)
{
    const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// The design rest positions of the sectors 0 to 7.
const QPoint REST[8] = {{0, 165}, {-5, 165}, {-5, 160}, {-5, 155}, {0, 155}, {5, 155}, {5, 160}, {5, 165}};

} // namespace

class TestPiePiece : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QmlMessageGuard> m_guard;
    std::unique_ptr<QmlScreen> m_screen;

    bool open(const QSize &size = QSize(1920, 1080))
    {
        m_screen = std::make_unique<QmlScreen>(QUrl(QStringLiteral("qrc:/QML/chatpiewindow.qml")), size);
        if (!m_screen->isReady()) {
            qWarning("%s", qPrintable(m_screen->errorString()));
            return false;
        }
        m_screen->call("init");
        return m_screen->show();
    }
    QQuickItem *sector(int id) const
    {
        for (QQuickItem *item : m_screen->root()->findChildren<QQuickItem *>(QStringLiteral("piePiece")))
            if (item->property("buttonId").toInt() == id)
                return item;
        return nullptr;
    }
    QString stateName(int id) const { return sector(id)->property("state").toString(); }
    // What one sector's canvas holds, in its own pixels (design units at 1920 x 1080).
    QImage canvasImage(int id)
    {
        // Paints are requested, then done at the next frame.
        QTest::qWait(100);
        QString url;
        QMetaObject::invokeMethod(sector(id), "toDataURL", Q_RETURN_ARG(QString, url), Q_ARG(QString, "image/png"));
        return QImage::fromData(QByteArray::fromBase64(url.section(QLatin1Char(','), 1).toLatin1()), "PNG");
    }

private slots:
    void init() { m_guard = std::make_unique<QmlMessageGuard>(); }
    void cleanup()
    {
        m_screen.reset();
        const QString report = m_guard->takeReport();
        m_guard.reset();
        QVERIFY2(report.isEmpty(), qPrintable(report));
    }

    void captionInsideItsTriangle_data();
    void captionInsideItsTriangle();
    void disabledKeepsItsState();
    void markedOutline_data();
    void markedOutline();
    void captionClick_data();
    void captionClick();
    void setAngel_data();
    void setAngel();
    void numbersThatNameNoSector_data();
    void numbersThatNameNoSector();
};

void TestPiePiece::captionInsideItsTriangle_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("size");
    for (const QSize &size : {QSize(1920, 1080), QSize(1280, 720)}) {
        for (int id = 0; id < 8; ++id)
            QTest::addRow("%d degrees, %dx%d", id * 45, size.width(), size.height()) << id << size;
    }
}

void TestPiePiece::captionInsideItsTriangle()
{
    QFETCH(int, id);
    QFETCH(QSize, size);
    QVERIFY(open(size));
    QQuickItem *piece = sector(id);
    QVERIFY(piece);
    QCOMPARE(piece->property("angle").toDouble(), id * 45.0);
    const double kx = size.width() / 1920.0;
    const double ky = size.height() / 1080.0;
    const auto onScreen = [&](const QPointF &design) {
        return piece->mapToScene(QPointF(design.x() * kx, design.y() * ky));
    };
    // The apexes meet around (960, 635) of the design screen, a little apart: the canvas origin lies
    // at twice the rest position.
    const QPointF apex = onScreen(APEX);
    QVERIFY(qAbs(apex.x() - (960 + 2 * REST[id].x()) * kx) < 0.01);
    QVERIFY(qAbs(apex.y() - (305 + 2 * REST[id].y()) * ky) < 0.01);
    QVERIFY(qAbs(apex.x() / kx - 960) <= 10 && apex.y() / ky >= 614 && apex.y() / ky <= 636);

    QQuickItem *caption = piece->findChild<QQuickItem *>(QStringLiteral("captionItem"));
    QVERIFY(caption);
    // Placed after the first paint.
    QTRY_VERIFY(caption->x() != 0 || caption->y() != 0);
    QCOMPARE(caption->width(), 120 * kx);
    const QPointF centre = caption->mapToScene(QPointF(caption->width() / 2, caption->height() / 2));
    const QPointF left = onScreen(turned(-W / 2, H, id * 45));
    const QPointF right = onScreen(turned(W / 2, H, id * 45));
    QVERIFY2(inside(centre, apex, left, right),
             qPrintable(QStringLiteral("caption centre (%1, %2), triangle (%3, %4) (%5, %6) (%7, %8)")
                            .arg(centre.x()).arg(centre.y()).arg(apex.x()).arg(apex.y()).arg(left.x())
                            .arg(left.y()).arg(right.x()).arg(right.y())));
    // And inside no other sector's triangle.
    for (int other = 0; other < 8; ++other) {
        if (other == id)
            continue;
        QQuickItem *o = sector(other);
        const auto mapped = [&](const QPointF &d) { return o->mapToScene(QPointF(d.x() * kx, d.y() * ky)); };
        QVERIFY(!inside(centre, mapped(APEX), mapped(turned(-W / 2, H, other * 45)), mapped(turned(W / 2, H, other * 45))));
    }
}

void TestPiePiece::disabledKeepsItsState()
{
    QVERIFY(open());
    QObject *piece = sector(2);
    QCOMPARE(stateName(2), QStringLiteral("NORMAL"));
    QmlScreen::call(piece, "setState", {2});
    QCOMPARE(stateName(2), QStringLiteral("DISABLE"));
    QVERIFY(!QmlScreen::call(piece, "getEnable").toBool());
    QVERIFY(!m_screen->call("buttonIsEnabled", {2}).toBool());
    for (int state : {0, 1, 3}) {
        QmlScreen::call(piece, "setState", {state});
        QCOMPARE(stateName(2), QStringLiteral("DISABLE"));
    }
    // A flash does not lift it either; enabling does.
    m_screen->call("flashBtn", {2});
    QCOMPARE(stateName(2), QStringLiteral("DISABLE"));
    QmlScreen::call(piece, "setEnable");
    QCOMPARE(stateName(2), QStringLiteral("NORMAL"));
    QVERIFY(m_screen->call("buttonIsEnabled", {2}).toBool());
    m_screen->call("setButtonVisible", {2, false});
    QVERIFY(!m_screen->call("buttonIsEnabled", {2}).toBool());
}

void TestPiePiece::markedOutline_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("name");
    QTest::newRow("normal") << 0 << "NORMAL";
    QTest::newRow("flashed") << 1 << "FLASH";
    QTest::newRow("disabled") << 2 << "DISABLE";
    QTest::newRow("shown") << 3 << "SHOW";
}

// The outline shows the mark, in the shown colour and width, whatever the state.
void TestPiePiece::markedOutline()
{
    QFETCH(int, state);
    QVERIFY(open());
    m_screen->call("setButtonBackground", {"#202020", "#404040", "#606060", "#000040"});
    m_screen->call("setButtonBorder", {"#00ff00", "#00ff00", "#00ff00", "#ff0000", 0, 12});
    QObject *piece = sector(0);
    QmlScreen::call(piece, "setState", {state});
    QTEST(stateName(0), "name");
    // Just inside the middle of the outer edge of sector 0, which points down.
    const QPoint edge(960, int(305 + H - 3));
    QImage shot = canvasImage(0);
    QVERIFY2(shot.rect().contains(edge), qPrintable(QStringLiteral("%1x%2").arg(shot.width()).arg(shot.height())));
    QColor c(shot.pixel(edge));
    QVERIFY2(c.red() < 140 && c.green() < 140, qPrintable(c.name()));
    QmlScreen::call(piece, "setMarked", {true});
    c = QColor(canvasImage(0).pixel(edge));
    QVERIFY2(c.red() > 200 && c.green() < 60 && c.blue() < 60, qPrintable(c.name()));
    // Unmarked again: the normal outline, of width 0, draws nothing.
    QmlScreen::call(piece, "setMarked", {false});
    c = QColor(canvasImage(0).pixel(edge));
    QVERIFY2(c.green() < 140, qPrintable(c.name()));
}

void TestPiePiece::captionClick_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("counted");
    QTest::newRow("normal") << 0 << true;
    QTest::newRow("flashed") << 1 << true;
    QTest::newRow("disabled") << 2 << false;
    QTest::newRow("shown") << 3 << false;
}

void TestPiePiece::captionClick()
{
    QFETCH(int, state);
    QFETCH(bool, counted);
    QVERIFY(open());
    QSignalSpy clicks(m_screen->root(), SIGNAL(buttonClicked(int)));
    QQuickItem *piece = sector(5);
    QQuickItem *caption = piece->findChild<QQuickItem *>(QStringLiteral("captionItem"));
    QTRY_VERIFY(caption->x() != 0);
    QmlScreen::call(piece, "setState", {state});
    m_screen->click(caption);
    QCOMPARE(clicks.count(), counted ? 1 : 0);
    if (counted)
        QCOMPARE(clicks.first().first().toInt(), 5);
}

void TestPiePiece::setAngel_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("angle");
    QTest::newRow("first") << 0 << 0.0;
    QTest::newRow("fourth") << 3 << 135.0;
    QTest::newRow("last") << 7 << 315.0;
    QTest::newRow("one past the list") << 8 << 90.0;
    QTest::newRow("negative") << -1 << 90.0;
}

void TestPiePiece::setAngel()
{
    QFETCH(int, n);
    QVERIFY(open());
    QObject *piece = sector(2);
    QCOMPARE(piece->property("angle").toDouble(), 90.0);
    QmlScreen::call(piece, "setAngel", {n});
    QTEST(piece->property("angle").toDouble(), "angle");
}

void TestPiePiece::numbersThatNameNoSector_data()
{
    QTest::addColumn<QVariant>("id");
    QTest::newRow("8") << QVariant(8);
    QTest::newRow("-1") << QVariant(-1);
    QTest::newRow("1000") << QVariant(1000);
    QTest::newRow("half") << QVariant(0.5);
}

// An out-of-range number acts on no sector, least of all on sector 0 (the send sector).
void TestPiePiece::numbersThatNameNoSector()
{
    QFETCH(QVariant, id);
    QVERIFY(open());
    QVERIFY(m_screen->call("buttonIsEnabled", {0}).toBool());
    QVERIFY(!m_screen->call("buttonIsEnabled", {id}).toBool());
    QCOMPARE(m_screen->call("getBtnText", {id}).toString(), QString());
    m_screen->call("setBtn", {id, "x", "", 2});
    m_screen->call("flashBtn", {id});
    m_screen->call("showBtn", {id});
    m_screen->call("setButtonVisible", {id, false});
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(stateName(k), QStringLiteral("NORMAL"));
        QCOMPARE(m_screen->call("getBtnText", {k}).toString(), QStringLiteral("test%1").arg(k + 1));
        QVERIFY(!sector(k)->property("marked").toBool());
        QVERIFY(m_screen->call("buttonIsEnabled", {k}).toBool());
    }
}

QTEST_MAIN(TestPiePiece)
#include "tst_piepiece.moc"
