// needs: display
// The flashing preview as the carer sees it: the real window under Xvfb at 1920 x 1080 and at
// 960 x 540, its screen styled by the saved scheme and flashing on its own timers, checked by pixel
// on screenshots (kept in the build tree as preview_<name>.png beside the test).
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QSet>
#include <QtMath>
#include <QtTest>

#include <memory>

#include "applicationfonts.h"
#include "fakeadminhub.h"
#include "presentationform.h"
#include "qmlmessageguard.h"
#include "screenshotcheck.h"
#include "sectorgeometry.h"

using namespace SectorGeometry;

namespace {

const QRgb BACKGROUND = qRgb(0x94, 0xb2, 0xd6);
const QRgb TEXT_WINDOW = qRgb(0xff, 0xfa, 0xe0);
const QRgb TEXT = qRgb(0xc0, 0x00, 0x60);
const QRgb NORMAL = qRgb(0x10, 0x60, 0x20);
const QRgb FLASHED = qRgb(0xf0, 0xc0, 0x10);
const QRgb DISABLED = qRgb(0x70, 0x70, 0x70);

// A point of cell i clear of its caption: the middle of its top edge, 10 units in.
QPointF cellPoint(int i)
{
    const int r = i / 9, c = i % 9;
    const int wideY[5] = {290, 435, 580, 735, 870};
    return c == 0 ? QPointF(85 + 132, wideY[r] + 10) : QPointF(595 + 145 * (c - 1) + 50, 290 + 145 * r + 10);
}

// The groups a letter round may light: a row or a column, less the two disabled cells.
bool isLine(const QSet<int> &lit)
{
    for (int r = 0; r < 5; ++r) {
        QSet<int> line;
        for (int c = 0; c < 9; ++c)
            line << r * 9 + c;
        line -= QSet<int>{36, 44};
        if (lit == line)
            return true;
    }
    for (int c = 0; c < 9; ++c) {
        QSet<int> line;
        for (int r = 0; r < 5; ++r)
            line << r * 9 + c;
        line -= QSet<int>{36, 44};
        if (lit == line)
            return true;
    }
    return false;
}

} // namespace

class TestPresentationScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(registerApplicationFonts()); }
    void letters_data();
    void letters();
    void sectors_data();
    void sectors();

private:
    std::unique_ptr<FakeAdminHub> m_hub;
    std::unique_ptr<PresentationForm> m_form;
    QQuickWidget *m_view = nullptr;

    // The sector preview is ticked by the test: its flash timer stops before it first fires.
    bool showPreview(int keyboardType, const QSize &size, bool ownTicks = false)
    {
        m_form.reset();
        m_hub = std::make_unique<FakeAdminHub>();
        WorkScheme scheme = m_hub->m_config.getCurrentScheme();
        scheme.keyboardType = keyboardType;
        scheme.colors.colors[0] = BACKGROUND;
        scheme.colors.colors[1] = TEXT_WINDOW;
        scheme.colors.colors[2] = TEXT;
        scheme.colors.colors[4] = NORMAL;
        scheme.colors.colors[5] = FLASHED;
        scheme.colors.colors[6] = DISABLED;
        m_hub->m_config.replaceCurrentScheme(scheme);
        m_form = std::make_unique<PresentationForm>();
        if (ownTicks)
            m_form->findChild<QTimer *>(QStringLiteral("flashTimer"))->stop();
        m_form->setWindowFlags(Qt::FramelessWindowHint);
        m_form->setGeometry(QRect(QPoint(0, 0), size));
        m_form->show();
        m_form->UpdateFocus();
        m_view = m_form->findChild<QQuickWidget *>(QStringLiteral("quickWidget"));
        return m_view && QTest::qWaitForWindowExposed(m_form.get());
    }
    // The view's pixel of a design point.
    QPoint at(const QPointF &design) const
    {
        return QPoint(qRound(design.x() * m_view->width() / 1920.0), qRound(design.y() * m_view->height() / 1080.0));
    }
    // Pixels of the text colour inside a design rectangle.
    int textPixels(const QImage &shot, const QRectF &design) const
    {
        const QRect r(at(design.topLeft()), at(design.bottomRight()));
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (colourNear(shot.pixel(x, y), QColor(TEXT), 40))
                    ++n;
        return n;
    }
    QString file(const QString &label) const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/preview_%1.png").arg(label);
    }
};

static void twoSizes()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("960x540") << QSize(960, 540);
}

void TestPresentationScreenshot::letters_data() { twoSizes(); }

void TestPresentationScreenshot::letters()
{
    QFETCH(QSize, size);
    QmlMessageGuard guard;
    QVERIFY(showPreview(0, size));
    const QString label = QStringLiteral("letters_%1x%2").arg(size.width()).arg(size.height());
    const QRectF inputText(70, 55, 955, 140);
    const QRectF messageRows(1090, 45, 760, 160);

    // Each cell in its normal, flash or disabled colour; the lit ones a line less the disabled cells.
    const auto cells = [this](const QImage &shot, bool needLit) {
        QStringList failures;
        QSet<int> lit;
        for (int i = 0; i < 45; ++i) {
            const QRgb got = shot.pixel(at(cellPoint(i)));
            const bool disabled = i == 36 || i == 44;
            if (disabled ? !colourNear(got, QColor(DISABLED), 12)
                         : !colourNear(got, QColor(NORMAL), 12) && !colourNear(got, QColor(FLASHED), 12))
                failures << QStringLiteral("cell %1: %2").arg(i).arg(QColor(got).name());
            if (colourNear(got, QColor(FLASHED), 12))
                lit << i;
        }
        if (!lit.isEmpty() && !isLine(lit))
            failures << QStringLiteral("lit cells are no line: %1").arg(lit.size());
        if (needLit && lit.isEmpty())
            failures << QStringLiteral("nothing lit");
        // The background between the cells.
        for (const QPointF &p : {QPointF(470, 340), QPointF(645, 412), QPointF(1700, 1000)})
            if (!colourNear(shot.pixel(at(p)), QColor(BACKGROUND), 12))
                failures << QStringLiteral("background at (%1, %2): %3").arg(p.x()).arg(p.y())
                                .arg(QColor(shot.pixel(at(p))).name());
        return failures;
    };
    QStringList failures = grabUntilShown(*m_form, [&](const QImage &shot) {
        QStringList f = cells(shot, true);
        if (textPixels(shot, inputText) < 20)
            f << QStringLiteral("no \"TEST\" in the text colour");
        if (textPixels(shot, messageRows) < 40)
            f << QStringLiteral("no message rows in the text colour");
        if (!colourNear(shot.pixel(at(QPointF(1000, 190))), QColor(TEXT_WINDOW), 12))
            f << QStringLiteral("input line background");
        return f;
    }, file(label));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n") + "\nscreenshot: " + file(label)));

    // Whatever moment a grab catches: the same rules, lit or dark.
    for (int i = 0; i < 8; ++i) {
        QTest::qWait(37);
        failures = grabUntilShown(*m_form, [&](const QImage &shot) { return cells(shot, false); },
                                  file(label + QStringLiteral("_later")), 0);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n") + "\nscreenshot: " + file(label + "_later")));
    }

    // Keys typed over the view leave the input line as it was (a blinking cursor aside).
    const auto inputImage = [this, &inputText] {
        const QRect r(at(inputText.topLeft()), at(inputText.bottomRight()));
        return m_form->screen()->grabWindow(0, m_form->x() + r.x(), m_form->y() + r.y(), r.width(), r.height()).toImage();
    };
    const QImage before = inputImage();
    QTest::keyClicks(m_view, QStringLiteral("abcdefgh"));
    QTest::keyClick(m_view, Qt::Key_Backspace);
    QTest::qWait(300);
    const QImage after = inputImage();
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                ++changed;
    QVERIFY2(changed <= before.height() * 4, qPrintable(QString::number(changed)));
    QVariant text;
    QMetaObject::invokeMethod(m_view->rootObject(), "getInputText", Q_RETURN_ARG(QVariant, text));
    QVERIFY2(text.toString().contains(QStringLiteral("TEST")) && !text.toString().contains(QStringLiteral("abc")),
             qPrintable(text.toString()));

    // "Закрыть" asks for the settings window.
    m_hub->clearCalls();
    auto *button = m_form->findChild<QPushButton *>(QStringLiteral("pushButtonExit"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_hub->calls({"showNewWindow"}), QStringList{"showNewWindow(2)"});
    m_form.reset();
    const QString report = guard.takeReport();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

void TestPresentationScreenshot::sectors_data() { twoSizes(); }

void TestPresentationScreenshot::sectors()
{
    QFETCH(QSize, size);
    QmlMessageGuard guard;
    QVERIFY(showPreview(4, size, true));
    const QString label = QStringLiteral("sectors_%1x%2").arg(size.width()).arg(size.height());
    // The eight sectors around (960, 635): at most one lit, and the lit one slid out.
    const auto check = [this](const QImage &shot, bool needLit, QSet<int> *seen) {
        QStringList failures;
        int lit = 0;
        for (int k = 0; k < 8; ++k) {
            const QRgb nearApex = shot.pixel(at(alongAxis(k, 90)));
            const QRgb slid = shot.pixel(at(alongAxis(k, 290, OUTWARD[k] - REST[k])));
            if (colourNear(nearApex, QColor(FLASHED), 12)) {
                ++lit;
                if (!colourNear(slid, QColor(FLASHED), 12))
                    failures << (needLit ? QStringLiteral("sector %1 lit but not out").arg(k) : QString());
                else if (seen)
                    *seen << k;
            } else if (!colourNear(nearApex, QColor(NORMAL), 12)) {
                failures << QStringLiteral("sector %1: %2").arg(k).arg(QColor(nearApex).name());
            } else if (needLit && !colourNear(shot.pixel(at(alongAxis(k, 315))), QColor(BACKGROUND), 12)) {
                // (only when waiting for a frame: a darkened sector takes 50 ms to slide back)
                failures << QStringLiteral("outside sector %1").arg(k);
            }
        }
        if (lit > 1)
            failures << QStringLiteral("%1 sectors lit at once").arg(lit);
        if (needLit && lit == 0)
            failures << QStringLiteral("nothing lit");
        return failures;
    };
    // One round, tick by tick on the flash timer stopped before its first tick: each flash lights
    // one sector, slid out, and the eight flashes of the first round light every sector once.
    QTRY_VERIFY(m_view->rootObject()->findChild<QQuickItem *>(QStringLiteral("dialog")));
    const auto tick = [this] { QVERIFY(QMetaObject::invokeMethod(m_form.get(), "onMainTimer")); };
    QSet<int> seen;
    for (int flash = 0; flash < 8; ++flash) {
        // Tick 1 of each cycle lights the group.
        tick();
        int litId = -1;
        {
            for (QQuickItem *sector : m_view->rootObject()->findChildren<QQuickItem *>(QStringLiteral("piePiece")))
                if (sector->property("buttonState").toInt() == 1)
                    litId = sector->property("buttonId").toInt();
        }
        QVERIFY(litId >= 0);
        QSet<int> shown;
        const QStringList failures = grabUntilShown(*m_form, [&](const QImage &shot) {
            shown.clear();
            QStringList f = check(shot, true, &shown);
            if (shown != QSet<int>{litId})
                f << QStringLiteral("sector %1 is not the one lit and out").arg(litId);
            if (textPixels(shot, QRectF(70, 55, 955, 140)) < 20)
                f << QStringLiteral("no \"TEST\" in the text colour");
            return f;
        }, file(label + QStringLiteral("_flash%1").arg(flash)));
        QVERIFY2(failures.isEmpty(),
                 qPrintable(failures.join("\n") + "\nscreenshot: " + file(label + QStringLiteral("_flash%1").arg(flash))));
        seen << litId;
        // The rest of the cycle: 12 lit, then dark to tick 19.
        for (int i = 0; i < 18; ++i)
            tick();
    }
    QCOMPARE(seen.size(), 8);
    m_form.reset();
    const QString report = guard.takeReport();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

QTEST_MAIN(TestPresentationScreenshot)
#include "tst_presentationscreenshot.moc"
