// needs: display
// needs: serial
// The calibration as the user sees it: the real window under Xvfb on the fake hub, ticked by the
// test, its screen styled by the saved scheme; screenshots checked by pixel (kept in the build tree
// as calibration_<name>.png beside the test): the target in the show-border colour, then a lit row
// or column, the picture screen's 16 cells, one lit sector.
#include <QQuickItem>
#include <QQuickWidget>
#include <QSet>
#include <QtTest>

#include <memory>

#include "applicationfonts.h"
#include "calibrationform.h"
#include "calibrationscreenscheme.h"
#include "fakeadminhub.h"
#include "qmlmessageguard.h"
#include "screenshotcheck.h"
#include "sectorgeometry.h"

using namespace CalibrationScreenScheme;
using namespace SectorGeometry;

// Runs the real calibration form on a fake hub and checks that what the screen shows agrees with
// the state the run holds. Each data row gives the hub a fresh scheme, builds the form and ticks
// it by hand into the target display and then into the first flash. At both stops, screenshots are
// read at points computed from the QML cells or from the sector geometry. No tick falls between
// reading the cells' states and grabbing the shot, so both describe the same moment. The form uses
// the hub, so the hub is made before it and outlives it, and the QML message report is taken only
// after the form is gone.
class TestCalibrationScreenshot : public QObject
{
    Q_OBJECT

private slots:
    // The fonts have to be registered before a form is built; if that fails here, Qt Test runs
    // none of the data rows.
    void initTestCase() { QVERIFY(registerApplicationFonts()); }
    void targetThenFlash_data();
    void targetThenFlash();

private:
    // Declared before m_form, since members are destroyed in reverse order and the form has to go
    // first.
    std::unique_ptr<FakeAdminHub> m_hub;
    std::unique_ptr<CalibrationForm> m_form;
    // Belongs to the form: after m_form.reset() it dangles until the next row looks it up again.
    QQuickWidget *m_view = nullptr;
    QTemporaryDir m_dir;

    // One step of the run: the hub's time and its record of the tick length are both set before
    // the form's timer handler runs, because the handler is to see the new time.
    void tick()
    {
        m_hub->advance(10);
        m_hub->m_lastTickLength = 10;
        m_form->onMainTimer();
    }
    // Stops on the tick that enters the state, or at once without ticking if it is already there.
    // The limit of 10000 ticks turns a state that never comes into a failed check instead of an
    // endless loop.
    bool tickTo(int state)
    {
        for (int i = 0; i < 10000 && m_form->calibrationState() != state; ++i)
            tick();
        return m_form->calibrationState() == state;
    }
    QList<QQuickItem *> cells(const QString &objectName) const
    {
        return m_view->rootObject()->findChildren<QQuickItem *>(objectName);
    }
    // The view's pixel at a fraction of a cell's width and height (its scale included).
    QPoint inCell(QQuickItem *cell, double fx, double fy) const
    {
        // Scene coordinates are used as screenshot pixels directly, which holds only while the
        // view starts at the shot's top left corner.
        return cell->mapToScene(QPointF(cell->width() * fx, cell->height() * fy)).toPoint();
    }
    // The share of points along a cell's edge, 2 pixels in, that show the colour: a picture covers
    // part of the edge, differently for each motif.
    double edgeShare(const QImage &shot, QQuickItem *cell, QRgb colour) const
    {
        const QPointF a = cell->mapToScene(QPointF(0, 0));
        const QPointF b = cell->mapToScene(QPointF(cell->width(), cell->height()));
        int hits = 0, points = 0;
        // 19 steps on four sides give 76 points, the corners left out. A limit of 0.4 thus needs
        // 31 hits, one of 0.3 needs 23.
        for (int i = 1; i < 20; ++i) {
            const double fx = a.x() + (b.x() - a.x()) * i / 20.0;
            const double fy = a.y() + (b.y() - a.y()) * i / 20.0;
            // The far edges take 3 off, not 2: the cell's last pixel is at b - 1, so b - 3 lies as
            // deep inside as a + 2 does on the near side.
            for (const QPointF &p : {QPointF(fx, a.y() + 2), QPointF(fx, b.y() - 3), QPointF(a.x() + 2, fy),
                                     QPointF(b.x() - 3, fy)}) {
                ++points;
                hits += colourNear(shot.pixel(p.toPoint()), QColor(colour), 12) ? 1 : 0;
            }
        }
        return double(hits) / points;
    }
    QPoint at(const QPointF &design) const
    {
        // From the 1920 x 1080 design to the view's real size: (1800, 1000) becomes (900, 500) in
        // a 960 x 540 view.
        return QPoint(qRound(design.x() * m_view->width() / 1920.0), qRound(design.y() * m_view->height() / 1080.0));
    }
    QString file(const QString &label) const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/calibration_%1.png").arg(label);
    }
};

void TestCalibrationScreenshot::targetThenFlash_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QSize>("size");
    QTest::newRow("letters 1920x1080") << int(Letters) << QSize(1920, 1080);
    QTest::newRow("letters 960x540") << int(Letters) << QSize(960, 540);
    QTest::newRow("pictures 1920x1080") << int(Pictures) << QSize(1920, 1080);
    QTest::newRow("pictures 960x540") << int(Pictures) << QSize(960, 540);
    QTest::newRow("sectors 1920x1080") << int(Sectors) << QSize(1920, 1080);
}

void TestCalibrationScreenshot::targetThenFlash()
{
    QFETCH(int, screen);
    QFETCH(QSize, size);
    QmlMessageGuard guard;
    // A row that failed has returned before its own reset at the end, so its form may still be
    // here; it must go before its hub is replaced.
    m_form.reset();
    m_hub = std::make_unique<FakeAdminHub>();
    ProgramConfig &c = m_hub->m_config;
    c.webServiceEmulation = 1;
    c.classifierEmulation = 1;
    c.classifierAddress = QStringLiteral("127.0.0.1");
    c.classifierPort = 1;
    c.clientAddress = QStringLiteral("127.0.0.1");
    c.clientPort = 0;
    // A copy: the changes below count only once replaceCurrentScheme puts it back, and that
    // happens before the form is built.
    WorkScheme scheme = c.getCurrentScheme();
    apply(scheme, screen);
    scheme.countdown = 1;
    // The flash has to outlast the extra tick taken after Blinking is reached, or no cell would be
    // found lit.
    scheme.showTime = 30;
    scheme.hideTime = 10;
    c.replaceCurrentScheme(scheme);

    m_form = std::make_unique<CalibrationForm>(QStringLiteral("http://127.0.0.1:1/classifier"));
    m_form->stimulLogger().path = m_dir.filePath(QStringLiteral("stimuli.csv"));
    m_form->setWindowFlags(Qt::FramelessWindowHint);
    // The form is 25 pixels taller than the size under test; at() works from the view's own
    // measured size, not from the form's.
    m_form->setGeometry(QRect(QPoint(0, 0), size + QSize(0, 25)));
    m_form->show();
    m_view = m_form->findChild<QQuickWidget *>(QStringLiteral("quickWidget"));
    QVERIFY(m_view && QTest::qWaitForWindowExposed(m_form.get()));
    // The screen is initialised 500 ms after the show.
    QTRY_VERIFY(m_view->rootObject()->findChild<QQuickItem *>(QStringLiteral("dialog")));
    const QString cellName = screen == Pictures ? QStringLiteral("calibpicbutton")
                             : screen == Letters ? QStringLiteral("button")
                                                 : QStringLiteral("piePiece");
    const QList<QQuickItem *> all = cells(cellName);
    QCOMPARE(all.size(), screen == Pictures ? 16 : screen == Letters ? 45 : 8);
    const QString label = QStringLiteral("%1_%2x%3")
                              .arg(QStringList({"letters", "pictures", "sectors"}).at(screen))
                              .arg(size.width())
                              .arg(size.height());

    // The target, marked.
    QVERIFY(tickTo(CalibrationForm::TargetDisplay));
    // tickTo stops on the tick that entered the state; this one runs with the state already set.
    tick();
    const int target = m_form->currentTarget();
    QVERIFY(target >= 0);
    if (screen != Sectors) {
        QQuickItem *targetCell = nullptr;
        for (QQuickItem *cell : all)
            if (cell->property("buttonId").toInt() == target)
                targetCell = cell;
        QVERIFY(targetCell);
        const QStringList failures = grabUntilShown(*m_form, [&](const QImage &shot) {
            // Starts empty for each shot, so the failures of one grab are not carried into the
            // next.
            QStringList f;
            if (edgeShare(shot, targetCell, SHOW_BORDER) < 0.4)
                f << QStringLiteral("target %1 border: %2").arg(target).arg(edgeShare(shot, targetCell, SHOW_BORDER));
            // The picture screen: every other cell's top edge in its background, its middle a picture.
            if (screen == Pictures) {
                // The target is left out of the edge test, its edge being in the show-border
                // colour, but its middle has to show a picture like the others.
                for (QQuickItem *cell : all) {
                    const int id = cell->property("buttonId").toInt();
                    if (id != target && edgeShare(shot, cell, NORMAL) < 0.3)
                        f << QStringLiteral("cell %1 edge: %2").arg(id).arg(edgeShare(shot, cell, NORMAL));
                    // The tolerance is 30 here, not 12, so that a middle merely close to either
                    // background still counts as having no picture.
                    const QRgb middle = shot.pixel(inCell(cell, 0.5, 0.6));
                    if (colourNear(middle, QColor(NORMAL), 30) || colourNear(middle, QColor(FLASHED), 30))
                        f << QStringLiteral("cell %1 shows no picture").arg(id);
                }
                // Points left of the first column, between the middle columns and rows, and beyond
                // the last cell, whose right and bottom edges lie at 1656 and 984 in the design.
                for (const QPointF &p : {QPointF(100, 540), QPointF(960, 540), QPointF(1800, 1000)})
                    if (!colourNear(shot.pixel(at(p)), QColor(BACKGROUND), 12))
                        f << QStringLiteral("background at (%1, %2)").arg(p.x()).arg(p.y());
            }
            return f;
        }, file(label + QStringLiteral("_target")));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n") + "\nscreenshot: " + file(label + "_target")));
    }

    // The first flash: a whole row or column, or one sector.
    QVERIFY(tickTo(CalibrationForm::Blinking));
    tick();
    // The run's own account of the flash, from the QML items; the pixels are compared with it
    // below.
    QSet<int> litByState;
    for (QQuickItem *cell : all)
        if (cell->property("buttonState").toInt() == 1)
            litByState << cell->property("buttonId").toInt();
    QVERIFY(!litByState.isEmpty());
    const QStringList failures = grabUntilShown(*m_form, [&](const QImage &shot) {
        QStringList f;
        QSet<int> lit;
        if (screen == Sectors) {
            // One point on each sector's axis. The index k is compared with the buttonId values,
            // so sector k has to be the one with that id.
            for (int k = 0; k < 8; ++k)
                if (colourNear(shot.pixel(at(alongAxis(k, 90))), QColor(FLASHED), 12))
                    lit << k;
        } else {
            // The marked target keeps its show border along the edge, lit or not.
            for (QQuickItem *cell : all) {
                const int id = cell->property("buttonId").toInt();
                if (screen == Pictures) {
                    // The target keeps its show border: its light shows in the band just inside it,
                    // where the motif leaves room (for the eared faces only the notch between the ears).
                    bool bandLit = false;
                    // The loop runs for the target alone, and a single lit point is enough. In a
                    // cell 150 pixels wide the two insets lie 9 and 13.5 pixels from the edge.
                    for (int i = 1; i < 20 && id == target && !bandLit; ++i) {
                        for (const double inset : {0.06, 0.09}) {
                            const double t = i / 20.0;
                            for (const QPointF &c : {QPointF(t, inset), QPointF(t, 1 - inset), QPointF(inset, t), QPointF(1 - inset, t)})
                                bandLit = bandLit || colourNear(shot.pixel(inCell(cell, c.x(), c.y())), QColor(FLASHED), 12);
                        }
                    }
                    // A cell other than the target must clearly be one or the other: at least 0.3
                    // of its edge lit, or at least 0.3 dark.
                    if (edgeShare(shot, cell, FLASHED) >= 0.3 || bandLit)
                        lit << id;
                    else if (id != target && edgeShare(shot, cell, NORMAL) < 0.3)
                        f << QStringLiteral("cell %1: neither lit nor dark").arg(id);
                    continue;
                }
                // Close under the top edge but inside the border, so the marked target can be
                // judged like any other letter cell.
                const QRgb got = shot.pixel(inCell(cell, 0.5, 0.08));
                if (colourNear(got, QColor(FLASHED), 12))
                    lit << id;
                else if (!colourNear(got, QColor(NORMAL), 12))
                    f << QStringLiteral("cell %1: %2").arg(id).arg(QColor(got).name());
            }
        }
        // Sets, not counts: a wrong cell lit in place of a right one is caught even when the
        // numbers agree.
        if (lit != litByState) {
            f << QStringLiteral("%1 cells lit on the screen, %2 by the run").arg(lit.size()).arg(litByState.size());
            for (QQuickItem *cell : all) {
                const int id = cell->property("buttonId").toInt();
                if (lit.contains(id) != litByState.contains(id))
                    f << QStringLiteral("cell %1 (target %2): lit edge %3").arg(id).arg(target).arg(edgeShare(shot, cell, FLASHED));
            }
        }
        return f;
    }, file(label + QStringLiteral("_flash")));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n") + "\nscreenshot: " + file(label + "_flash")));
    const int rows = screen == Pictures ? 4 : screen == Letters ? 5 : 1;
    const int columns = screen == Pictures ? 4 : screen == Letters ? 9 : 8;
    if (screen == Sectors) {
        QCOMPARE(litByState.size(), 1);
    } else {
        // Screen and run can agree on a wrong group, so the lit ids must also equal one full row
        // or column exactly; -1 stands for the direction not asked for. On the letter screen that
        // means 9 ids or 5.
        bool line = false;
        for (int r = 0; r < rows; ++r) {
            QList<int> ids;
            Utility::rowColToIdList(r, -1, rows, columns, ids);
            line = line || QSet<int>(ids.begin(), ids.end()) == litByState;
        }
        for (int col = 0; col < columns; ++col) {
            QList<int> ids;
            Utility::rowColToIdList(-1, col, rows, columns, ids);
            line = line || QSet<int>(ids.begin(), ids.end()) == litByState;
        }
        QVERIFY2(line, "the lit cells are no row and no column");
    }
    // Destroyed before the report is taken, so that QML messages from the teardown count too.
    m_form.reset();
    const QString report = guard.takeReport();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

// The form is a widget and needs the full application object this macro creates.
QTEST_MAIN(TestCalibrationScreenshot)
#include "tst_calibrationscreenshot.moc"
