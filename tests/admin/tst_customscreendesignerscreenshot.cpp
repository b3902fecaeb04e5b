// needs: display
// The designer's preview as the carer sees it under Xvfb at 1920 x 1080, in the settings window on
// its designer tab: the screen in the saved scheme's colours, the cells at the places the document computes for them, a hidden cell in the
// disabled colour, groups flashing on the tab's own timers, and a real click opening the cell editor.
// The screenshots are kept in the build tree as designer_<name>.png beside the test.
#include <QLabel>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSet>
#include <QTabWidget>
#include <QtTest>

#include <memory>

#include "applicationfonts.h"
#include "customscreendesignertab.h"
#include "editcustombuttondialog.h"
#include "screenshotcheck.h"
#include "settingswindowfixture.h"
#include "xvfbtools.h"

namespace {

const QRgb BACKGROUND = qRgb(0x30, 0x50, 0x70);
const QRgb NORMAL = qRgb(0x10, 0x60, 0x20);
const QRgb FLASHED = qRgb(0xf0, 0xc0, 0x10);
const QRgb DISABLED = qRgb(0x70, 0x70, 0x70);
const int HIDDEN = 6;

// Design-canvas top left of cell i of the default 4 x 4 screen (250 x 100, offsets 200 and 100):
// the gaps fill the working area.
QPointF cellOrigin(int i)
{
    const int r = i / 4, c = i % 4;
    const double gx = (1920 - 2 * 200 - 4 * 250) / 3.0;
    const double gy = (1080 - 2 * 100 - 4 * 100) / 3.0;
    return QPointF(200 + (250 + gx) * c, 100 + (100 + gy) * r);
}

bool isLine(const QSet<int> &lit)
{
    for (int r = 0; r < 4; ++r) {
        if (lit == QSet<int>{r * 4, r * 4 + 1, r * 4 + 2, r * 4 + 3} - QSet<int>{HIDDEN})
            return true;
    }
    for (int c = 0; c < 4; ++c) {
        if (lit == QSet<int>{c, c + 4, c + 8, c + 12} - QSet<int>{HIDDEN})
            return true;
    }
    return false;
}

} // namespace

class TestCustomScreenDesignerScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(registerApplicationFonts()); }
    void preview();

private:
    SettingsWindow *m_window = nullptr;
    CustomScreenDesignerTab *m_tab = nullptr;

    QQuickWidget *view() const { return m_tab->form()->qw_QML; }
    // The window's pixel of a point given in the view's own pixels: cells keep their design size and
    // only their places scale with the view.
    QPoint inWindow(const QPointF &viewPixel) const
    {
        return view()->mapTo(m_window, viewPixel.toPoint());
    }
    QPointF cellPixel(int i, const QPointF &offset) const
    {
        const QPointF o = cellOrigin(i);
        return QPointF(o.x() * view()->width() / 1920.0, o.y() * view()->height() / 1080.0) + offset;
    }
    QString file(const QString &label) const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/designer_%1.png").arg(label);
    }
};

void TestCustomScreenDesignerScreenshot::preview()
{
    SettingsScene scene;
    WorkScheme scheme = scene.hub->m_config.getCurrentScheme();
    scheme.colors.colors[0] = BACKGROUND;
    scheme.colors.colors[4] = NORMAL;
    scheme.colors.colors[5] = FLASHED;
    scheme.colors.colors[6] = DISABLED;
    scheme.showTime = 40;
    scheme.hideTime = 20;
    scene.hub->m_config.replaceCurrentScheme(scheme);
    m_window = scene.open();
    m_tab = m_window->form()->tabCustomScreenDesigner;
    m_window->setWindowFlags(Qt::FramelessWindowHint);
    m_window->setGeometry(QRect(0, 0, 1920, 1080));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    CCustomButton hidden = m_tab->cells().at(HIDDEN);
    hidden.visible = false;
    m_tab->OnUpdateButtonFromEditor(hidden);
    // Choosing the tab reloads the preview.
    QQuickItem *before = m_tab->previewRoot();
    QTabWidget *tabs = m_window->form()->tabWidget;
    tabs->setCurrentWidget(m_tab);
    QVERIFY(m_tab->previewRoot() != before);
    QTRY_VERIFY(m_tab->previewRoot() && m_tab->previewRoot()->childItems().size() > 16);

    // Each cell in its colour, 20 pixels in from its top left corner (clear of the rounded corner
    // and the caption); the background between them.
    const auto check = [this](const QImage &shot, bool needLit) {
        QStringList failures;
        QSet<int> lit;
        for (int i = 0; i < 16; ++i) {
            const QRgb got = shot.pixel(inWindow(cellPixel(i, QPointF(20, 12))));
            if (i == HIDDEN ? !colourNear(got, QColor(DISABLED), 12)
                            : !colourNear(got, QColor(NORMAL), 12) && !colourNear(got, QColor(FLASHED), 12))
                failures << QStringLiteral("cell %1: %2").arg(i).arg(QColor(got).name());
            if (colourNear(got, QColor(FLASHED), 12))
                lit << i;
            // Left of the cell is background: the cell starts where the document put it.
            const QRgb before = shot.pixel(inWindow(cellPixel(i, QPointF(-6, 12))));
            if (!colourNear(before, QColor(BACKGROUND), 12))
                failures << QStringLiteral("left of cell %1: %2").arg(i).arg(QColor(before).name());
        }
        if (!lit.isEmpty() && !isLine(lit))
            failures << QStringLiteral("lit cells are no row or column");
        if (needLit && lit.isEmpty())
            failures << QStringLiteral("nothing lit");
        for (const QPointF &p : {QPointF(100, 60), QPointF(960, 1040), QPointF(1850, 500)}) {
            const QRgb got = shot.pixel(inWindow(QPointF(p.x() * view()->width() / 1920.0, p.y() * view()->height() / 1080.0)));
            if (!colourNear(got, QColor(BACKGROUND), 12))
                failures << QStringLiteral("background at (%1, %2): %3").arg(p.x()).arg(p.y()).arg(QColor(got).name());
        }
        return failures;
    };
    QStringList failures = grabUntilShown(*m_window, [&](const QImage &shot) { return check(shot, false); }, file("shown"));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n") + "\nscreenshot: " + file("shown")));
    failures = grabUntilShown(*m_window, [&](const QImage &shot) { return check(shot, true); }, file("lit"));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n") + "\nscreenshot: " + file("lit")));

    // A click on the screen reaches the tab and opens the editor on that cell, the hidden one too.
    for (const int id : {9, HIDDEN}) {
        const QPoint at = m_tab->mapToGlobal(inWindow(cellPixel(id, QPointF(125, 50))));
        clickAt(at.x(), at.y());
        QVERIFY(waitFor([this] { return m_tab->cellEditor() && m_tab->cellEditor()->isVisible(); }, 5000));
        QQuickItem *marked = nullptr;
        for (QQuickItem *item : m_tab->previewRoot()->childItems()) {
            if (item->objectName() == QLatin1String("button") && item->property("marked").toBool())
                marked = item;
        }
        QVERIFY(marked);
        QCOMPARE(marked->property("buttonId").toInt(), id);
        m_tab->cellEditor()->hide();
    }
}

QTEST_MAIN(TestCustomScreenDesignerScreenshot)
#include "tst_customscreendesignerscreenshot.moc"
