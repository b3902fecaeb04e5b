// The calibration in the administration program as its user meets it: TessalineAdmin started as a
// process under Xvfb (the headset, web-service and classifier simulators as its peers, the
// classifier over UDP), driven
// from the start window's "Старт" into the run, and the whole screen checked by pixel as the run
// goes on: the target in the show-border colour, then a lit row or column; the picture screen's 16
// cells; one lit sector. Each flash's onset, from the timing file the program writes, lies after
// the view rendered its frame and at or after the window's next update request. The last
// screenshots are kept in the build tree as calibrationscreens_<screen>_<what>.png.
// needs: display
// needs: admin program
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include "adminprogram.h"
#include "screenshotcheck.h"
#include "xvfbtools.h"

namespace {

const QRgb BACKGROUND = qRgb(0x94, 0xb2, 0xd6);
const QRgb NORMAL = qRgb(0x10, 0x60, 0x20);
const QRgb FLASHED = qRgb(0xf0, 0xc0, 0x10);
const QRgb SHOW_BORDER = qRgb(0xd0, 0x10, 0xd0);

enum Screen { Letters, Pictures, Sectors };

struct Blob
{
    QRect box;
    int pixels = 0;
};

// The regions of the screenshot in any of the colours: 4-connected pixels, then regions whose boxes
// come within `join` pixels of each other taken as one (a caption or a picture splits a cell's
// colour); regions of fewer than 50 pixels (edges of text) left out.
QList<Blob> blobs(const QImage &shot, const QList<QRgb> &colours, int join)
{
    const int w = shot.width();
    const int h = shot.height();
    QVector<int> label(w * h, 0);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < w; ++x)
            for (QRgb c : colours)
                if (colourNear(line[x], QColor(c), 12))
                    label[y * w + x] = -1;
    }
    QList<Blob> found;
    QVector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (label[start] != -1)
            continue;
        Blob blob;
        label[start] = 1;
        stack.append(start);
        while (!stack.isEmpty()) {
            const int p = stack.takeLast();
            const int x = p % w, y = p / w;
            blob.box |= QRect(x, y, 1, 1);
            ++blob.pixels;
            for (int q : {x > 0 ? p - 1 : -1, x + 1 < w ? p + 1 : -1, y > 0 ? p - w : -1, y + 1 < h ? p + w : -1}) {
                if (q >= 0 && label[q] == -1) {
                    label[q] = 1;
                    stack.append(q);
                }
            }
        }
        if (blob.pixels >= 50)
            found << blob;
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < found.size() && !merged; ++i) {
            for (int j = i + 1; j < found.size() && !merged; ++j) {
                if (found[i].box.adjusted(-join, -join, join, join).intersects(found[j].box)) {
                    found[i].box |= found[j].box;
                    found[i].pixels += found[j].pixels;
                    found.removeAt(j);
                    merged = true;
                }
            }
        }
    }
    return found;
}

// How many groups the values fall into, values within `spread` of a group's first one together.
int groups(QList<int> values, int spread)
{
    std::sort(values.begin(), values.end());
    int count = 0;
    for (int i = 0; i < values.size(); ++i)
        if (i == 0 || values[i] - values[i - 1] > spread)
            ++count;
    return count;
}

QString describe(const QList<Blob> &found)
{
    QStringList parts;
    for (const Blob &b : found)
        parts << QStringLiteral("%1x%2+%3+%4 (%5 px)")
                     .arg(b.box.width())
                     .arg(b.box.height())
                     .arg(b.box.x())
                     .arg(b.box.y())
                     .arg(b.pixels);
    return parts.join(QStringLiteral(", "));
}

// Shoots the whole screen until check finds nothing wrong or the time is up; the last shot is kept.
QStringList shootUntil(const std::function<QStringList(const QImage &)> &check, const QString &file,
                       int timeoutMs = 10000)
{
    QStringList failures{QStringLiteral("no screenshot")};
    QImage shot;
    waitFor([&] {
        shot = screenshot().convertToFormat(QImage::Format_RGB32);
        failures = shot.isNull() ? QStringList{QStringLiteral("no screenshot")} : check(shot);
        return failures.isEmpty();
    }, timeoutMs);
    if (!shot.isNull() && !shot.save(file))
        failures << QStringLiteral("could not save %1").arg(file);
    if (!failures.isEmpty())
        failures << QStringLiteral("screenshot: %1").arg(file);
    return failures;
}

} // namespace

class TestCalibrationScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_peers.reset(); }
    void runOnTheScreen_data();
    void runOnTheScreen();

private:
    std::unique_ptr<AdminPeers> m_peers;
};

void TestCalibrationScreens::initTestCase()
{
    QCOMPARE(screenshot().size(), QSize(1920, 1080));
    m_peers = std::make_unique<AdminPeers>();
    QVERIFY(m_peers->start());
}

void TestCalibrationScreens::runOnTheScreen_data()
{
    QTest::addColumn<int>("screen");
    QTest::newRow("letters") << int(Letters);
    QTest::newRow("pictures") << int(Pictures);
    QTest::newRow("sectors") << int(Sectors);
}

void TestCalibrationScreens::runOnTheScreen()
{
    QFETCH(int, screen);
    const QString name = QStringList({"letters", "pictures", "sectors"}).at(screen);
    const auto file = [&](const char *what) {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/calibrationscreens_%1_%2.png").arg(name, what);
    };

    AdminProgram program;
    QVERIFY(program.isValid());
    ProgramConfig config = m_peers->config();
    WorkScheme scheme = config.getCurrentScheme();
    scheme.keyboardType = screen == Sectors ? 4 : 0;
    scheme.calibrationKeyboard = screen == Pictures ? 1 : 0;
    scheme.checkerboard = 0;
    scheme.countdown = 1;
    // Long enough a flash for a screenshot to catch it lit.
    scheme.showTime = 50;
    scheme.hideTime = 10;
    scheme.shownBorderWidth = 8;
    scheme.cellBorderWidth = 0;
    scheme.colors.colors[0] = BACKGROUND;
    scheme.colors.colors[4] = NORMAL;
    scheme.colors.colors[5] = FLASHED;
    scheme.colors.colors[16] = SHOW_BORDER;
    config.replaceCurrentScheme(scheme);
    QVERIFY(program.configure(config, m_peers->classifierUrl()));
    const QString timingPath = program.filePath(QStringLiteral("onsets.txt"));
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("TESSALINE_ONSET_TIMING"), timingPath);
    QVERIFY(program.start({QStringLiteral("-noupdates")}, extra));
    if (!program.enterCalibration()) {
        screenshot().save(file("start"));
        QFAIL(qPrintable(QStringLiteral("no calibration window; the screen: %1\n%2").arg(file("start"), program.log().text())));
    }
    // The reset reaches the classifier at once, which acknowledges it.
    QVERIFY(!m_peers->classifier.waitForLine(QRegularExpression(QStringLiteral("^PACKET via=udp .*type=100 .*samples=1000$")),
                                       10000).isEmpty());

    const int rows = screen == Pictures ? 4 : screen == Letters ? 5 : 1;
    const int columns = screen == Pictures ? 4 : screen == Letters ? 9 : 8;
    // Letter cells are 45 design pixels apart, picture cells 96 and more; a round picture leaves
    // only the corners of its cell's colour, 60 pixels apart.
    const int join = screen == Pictures ? 70 : 12;

    if (screen != Sectors) {
        // The target: one cell lit inside a frame of the show-border colour, every cell in place.
        const QStringList failures = shootUntil([&](const QImage &shot) {
            QStringList f;
            const QList<Blob> border = blobs(shot, {SHOW_BORDER}, join);
            const QList<Blob> lit = blobs(shot, {FLASHED}, join);
            if (border.size() != 1 || lit.isEmpty())
                return QStringList{QStringLiteral("show border: %1; lit: %2").arg(describe(border), describe(lit))};
            const QRect frame = border.first().box;
            for (const Blob &b : lit)
                if (!frame.contains(b.box))
                    f << QStringLiteral("lit outside the target %1: %2").arg(describe(border), describe(lit));
            if (frame.width() < 80 || frame.height() < 80 || frame.height() > 160)
                f << QStringLiteral("target %1").arg(describe(border));
            // A frame: its middle is the cell's lit fill.
            if (border.first().pixels > frame.width() * frame.height() / 2)
                f << QStringLiteral("the show border fills its cell: %1").arg(describe(border));
            const QList<Blob> cells = blobs(shot, {NORMAL, FLASHED, SHOW_BORDER}, join);
            if (cells.size() != rows * columns)
                f << QStringLiteral("%1 cells: %2").arg(cells.size()).arg(describe(cells));
            return f;
        }, file("target"));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));

        // Then a whole row or column lit, the cells laid out in their grid (the picture screen's 16).
        const QStringList flashFailures = shootUntil([&](const QImage &shot) {
            QList<int> xs, ys;
            const QList<Blob> lit = blobs(shot, {FLASHED}, join);
            for (const Blob &b : lit) {
                xs << b.box.center().x();
                ys << b.box.center().y();
            }
            const bool row = lit.size() == columns && groups(ys, 30) == 1 && groups(xs, 30) == columns;
            const bool column = lit.size() == rows && groups(xs, 30) == 1 && groups(ys, 30) == rows;
            if (!row && !column)
                return QStringList{QStringLiteral("lit, neither a row nor a column: %1").arg(describe(lit))};
            QList<int> cellXs, cellYs;
            const QList<Blob> cells = blobs(shot, {NORMAL, FLASHED, SHOW_BORDER}, join);
            for (const Blob &b : cells) {
                cellXs << b.box.left();
                cellYs << b.box.center().y();
            }
            // The letters' wide column starts further left than the letters, each row on its line.
            if (cells.size() != rows * columns || groups(cellYs, 30) != rows
                || (screen == Pictures && groups(cellXs, 30) != columns))
                return QStringList{QStringLiteral("%1 cells: %2").arg(cells.size()).arg(describe(cells))};
            return QStringList();
        }, file("flash"));
        QVERIFY2(flashFailures.isEmpty(), qPrintable(flashFailures.join(QLatin1Char('\n'))));
    } else {
        // One sector lit of eight: one region, an eighth of the sectors' colour.
        const QStringList failures = shootUntil([&](const QImage &shot) {
            const QList<Blob> lit = blobs(shot, {FLASHED}, join);
            const QList<Blob> dark = blobs(shot, {NORMAL}, join);
            int darkPixels = 0;
            for (const Blob &b : dark)
                darkPixels += b.pixels;
            if (lit.size() != 1 || darkPixels == 0)
                return QStringList{QStringLiteral("lit: %1; dark: %2").arg(describe(lit), describe(dark))};
            const double share = double(lit.first().pixels) / (lit.first().pixels + darkPixels);
            if (share < 0.08 || share > 0.2)
                return QStringList{QStringLiteral("lit share %1: %2; dark %3").arg(share).arg(describe(lit), describe(dark))};
            return QStringList();
        }, file("flash"));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The onsets of three flashes and more: requested, rendered, flush begun, flush ended in that
    // order, the recorded onset the flush's end in whole milliseconds, a frame drawn and flushed each.
    const auto flashLines = [&] {
        QList<QByteArray> lines;
        QFile timing(timingPath);
        if (timing.open(QIODevice::ReadOnly))
            for (const QByteArray &line : timing.readAll().split('\n'))
                if (!line.isEmpty() && !line.startsWith('#') && line.split(' ').size() == 8)
                    lines << line;
        return lines;
    };
    QVERIFY(waitFor([&] { return flashLines().size() >= 3; }, 10000));
    for (const QByteArray &line : flashLines()) {
        QList<double> t;
        for (const QByteArray &field : line.split(' '))
            t << field.toDouble();
        QVERIFY2(t[0] <= t[1] && t[1] <= t[2] && t[2] <= t[3], line.constData());
        QVERIFY2(t[4] >= std::floor(t[3]) - 1 && t[4] <= t[3] + 1, line.constData());
        QVERIFY2(t[6] >= 1 && t[7] >= 1, line.constData());
    }

    QVERIFY(program.terminate());
    QVERIFY(!program.log().text().contains(QStringLiteral("Не получен ответ классификатора")));
}

QTEST_MAIN(TestCalibrationScreens)
#include "tst_calibrationscreens.moc"
