// The level screen drawn for real (Xvfb, 1920 x 1080) in the scheme's colours: on level 1 the lit
// target grown to 130 x 130 in the flash colour, its neighbours 110 x 110; on level 5 the chat
// layout inside its two framing rectangles.
// needs: display
#include <QQuickItem>
#include <QQuickWidget>
#include <QtTest>

#include "graphicalparamsupdater.h"
#include "programconfig.h"
#include "screenshotcheck.h"

namespace {

// Loads the level document into the caller's view and returns its root, or nullptr if loading
// fails or the window is not exposed, so callers verify the result first. The root belongs to the
// view and must not outlive it. The level is zero-based: 0 is the first level.
QQuickItem *showLevel(QQuickWidget &view, int level, int rows, int columns)
{
    view.setWindowFlags(Qt::FramelessWindowHint);
    // With the root sized to a 1920 x 1080 view, design coordinates and pixels of the shot
    // coincide, so the tests can probe design positions without scaling.
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.setGeometry(QRect(0, 0, 1920, 1080));
    view.setSource(QUrl(QStringLiteral("qrc:/QML/gamelevelwindow.qml")));
    if (view.status() != QQuickWidget::Ready)
        return nullptr;
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return nullptr;
    QQuickItem *root = view.rootObject();
    QMetaObject::invokeMethod(root, "init", Q_ARG(QVariant, level), Q_ARG(QVariant, rows), Q_ARG(QVariant, columns));
    return root;
}

QString near(const QImage &shot, int x, int y, const QColor &expected, const char *what)
{
    // A match gives an empty string; a mismatch names the spot with the found and the expected
    // colour.
    if (colourNear(shot.pixel(x, y), expected))
        return QString();
    return QStringLiteral("%1 at %2,%3: %4, not %5").arg(QLatin1String(what)).arg(x).arg(y)
        .arg(QColor(shot.pixel(x, y)).name(), expected.name());
}

} // namespace

class TestGameLevelScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void firstLevelTargetGrows();
    void fifthLevelFrames();
};

void TestGameLevelScreenshot::firstLevelTargetGrows()
{
    QQuickWidget view;
    QQuickItem *root = showLevel(view, 0, 4, 4);
    QVERIFY(root);
    WorkScheme scheme;
    GraphicalParamsUpdater::gameLevelWin(scheme, root);
    const QColor background(scheme.colors.colors.at(0));
    const QColor normal(scheme.colors.colors.at(4));
    const QColor flash(scheme.colors.colors.at(5));
    // If the flash colour equalled one of the others, the probes below could not tell a lit cell
    // from an unlit one or from the background.
    QVERIFY(flash != background && flash != normal);
    // Cell 5: row 1, column 1, at (670, 390) and 110 x 110; lit it spans (660, 380) to (790, 510).
    QMetaObject::invokeMethod(root, "showBtn", Q_ARG(QVariant, 5));
    // The mark has to come first: flashing a cell that showBtn has not marked leaves it at 110 x
    // 110.
    QMetaObject::invokeMethod(root, "flashBtn", Q_ARG(QVariant, 5));
    const QStringList failures = grabUntilShown(view, [&](const QImage &shot) {
        // The first three probes lie in the 10 pixel margin that exists only while the target is
        // grown: x 663 is between 660 and 670, y 383 between 380 and 390, x 787 between 780 and
        // 790. The last one, x 1135, is 5 pixels left of cell 6 at 200 + 2 * 470 = 1140.
        return QStringList{near(shot, 663, 445, flash, "grown margin, left"),
                           near(shot, 725, 383, flash, "grown margin, top"),
                           near(shot, 787, 445, flash, "grown margin, right"),
                           near(shot, 655, 445, background, "outside the grown target"),
                           near(shot, 200 + 5, 200 + 55, normal, "cell 0"),
                           near(shot, 200 + 470 + 470 - 5, 390 + 55, background, "left of cell 6")};
    }, QStringLiteral("gamelevel_first.png"));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
}

void TestGameLevelScreenshot::fifthLevelFrames()
{
    QQuickWidget view;
    QQuickItem *root = showLevel(view, 4, 5, 9);
    QVERIFY(root);
    WorkScheme scheme;
    // Levels from index 4 on take the calibration styling instead of gameLevelWin.
    GraphicalParamsUpdater::calibWin(scheme, root);
    const QColor background(scheme.colors.colors.at(0));
    const QColor normal(scheme.colors.colors.at(4));
    const QColor frame(root->property("borderColor").toString());
    const QStringList failures = grabUntilShown(view, [&](const QImage &shot) {
        // Cell 1 spans x 595 to 695 and cell 2 starts at 595 + 145 = 740, so x 715 falls in the 45
        // pixel gap between them.
        return QStringList{near(shot, 56, 120, frame, "text field's left border"),
                           near(shot, 600, 41, frame, "text field's top border"),
                           near(shot, 1086, 120, frame, "message list's left border"),
                           near(shot, 600, 120, background, "inside the text field"),
                           near(shot, 85 + 130, 290 + 50, normal, "wide cell 0"),
                           near(shot, 595 + 50, 290 + 50, normal, "cell 1"),
                           near(shot, 595 + 100 + 20, 290 + 50, background, "between cells 1 and 2")};
    }, QStringLiteral("gamelevel_fifth.png"));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
}

QTEST_MAIN(TestGameLevelScreenshot)
#include "tst_gamelevelscreenshot.moc"
