// The calibration in the administration program as its user meets it: TessalineAdmin started as a
// process (the headset, web-service and classifier simulators as its peers, the classifier over
// UDP), driven from the start window's "Старт" into the run, and the whole screen checked by pixel
// as the run goes on: the target in the show-border colour, then a lit row or column; the picture
// screen's 16 cells; one lit sector. Each flash's onset, from the timing file the program writes,
// lies after the view rendered its frame and at or after the window's next update request. The
// three screens run at once, each program on an X server of its own (the start window alone takes
// 8 s of timers). The last screenshots are kept in the build tree as
// calibrationscreens_<screen>_<what>.png.
// needs: own display
// needs: admin program
#include <QFile>
#include <QtTest>

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "admincalibrationprogram.h"
#include "calibrationscreenscheme.h"
#include "privatedisplay.h"
#include "screenshotcheck.h"
#include "xvfbtools.h"

using namespace CalibrationScreenScheme;

namespace {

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

// The target: one cell lit inside a frame of the show-border colour, every cell in place.
QStringList targetShown(const QImage &shot, int rows, int columns, int join)
{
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
}

// A whole row or column lit, the cells laid out in their grid (the picture screen's 16 in 4 x 4).
QStringList lineLit(const QImage &shot, int rows, int columns, int join, bool pictures)
{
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
    // The letters' wide column starts further left than the letters; each row on its line.
    if (cells.size() != rows * columns || groups(cellYs, 30) != rows || (pictures && groups(cellXs, 30) != columns))
        return QStringList{QStringLiteral("%1 cells: %2").arg(cells.size()).arg(describe(cells))};
    return QStringList();
}

// One sector lit of eight: one region, an eighth of the sectors' colour.
QStringList oneSectorLit(const QImage &shot)
{
    const QList<Blob> lit = blobs(shot, {FLASHED}, 12);
    const QList<Blob> dark = blobs(shot, {NORMAL}, 12);
    int darkPixels = 0;
    for (const Blob &b : dark)
        darkPixels += b.pixels;
    if (lit.size() != 1 || darkPixels == 0)
        return QStringList{QStringLiteral("lit: %1; dark: %2").arg(describe(lit), describe(dark))};
    const double share = double(lit.first().pixels) / (lit.first().pixels + darkPixels);
    if (share < 0.08 || share > 0.2)
        return QStringList{QStringLiteral("lit share %1: %2; dark %3").arg(share).arg(describe(lit), describe(dark))};
    return QStringList();
}

// The timing file's flash lines: requested, rendered, flush begun, flush ended, the recorded onset,
// its monotonic time, the frames rendered and the flushes since the line before.
QList<QList<double>> flashLines(const QString &path)
{
    QList<QList<double>> lines;
    QFile timing(path);
    if (!timing.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &line : timing.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (line.startsWith('#') || fields.size() != 8)
            continue;
        QList<double> t;
        for (const QByteArray &field : fields)
            t << field.toDouble();
        lines << t;
    }
    return lines;
}

// One program, its display and how far its checks have come.
struct ScreenRun
{
    enum Stage { Entering, Target, Flash, Onsets, Done };

    Screen screen = Letters;
    PrivateDisplay display;
    AdminCalibrationProgram admin;
    QString timingPath;
    Stage stage = Entering;
    QStringList failures;

    QString name() const { return QStringList({"letters", "pictures", "sectors"}).at(screen); }
    int rows() const { return screen == Pictures ? 4 : screen == Letters ? 5 : 1; }
    int columns() const { return screen == Pictures ? 4 : screen == Letters ? 9 : 8; }
    // Letter cells are 45 design pixels apart, picture cells 96 and more; a round picture leaves
    // only the corners of its cell's colour, 60 pixels apart.
    int join() const { return screen == Pictures ? 70 : 12; }
    QString file(const char *what) const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/calibrationscreens_%1_%2.png").arg(name(), what);
    }
};

} // namespace

class TestCalibrationScreens : public QObject
{
    Q_OBJECT
private slots:
    void threeScreensAtOnce();

private:
    // One step of the run's checks, on its display; true when the run moved to its next stage.
    bool step(ScreenRun &run);
};

bool TestCalibrationScreens::step(ScreenRun &run)
{
    // The X tools the checks run (and the helper's key presses) go to the run's own server.
    qputenv("DISPLAY", run.display.name().toLocal8Bit());
    const auto shoot = [&](const char *what, const std::function<QStringList(const QImage &)> &check) {
        const QImage shot = screenshot().convertToFormat(QImage::Format_RGB32);
        run.failures = shot.isNull() ? QStringList{QStringLiteral("no screenshot")} : check(shot);
        if (!shot.isNull() && !shot.save(run.file(what)))
            run.failures << QStringLiteral("could not save %1").arg(run.file(what));
        if (!run.failures.isEmpty())
            run.failures << QStringLiteral("screenshot: %1").arg(run.file(what));
        return run.failures.isEmpty();
    };
    switch (run.stage) {
    case ScreenRun::Entering:
        run.failures = QStringList{QStringLiteral("no calibration window")};
        if (!run.admin.enterCalibration(300))
            return false;
        run.stage = run.screen == Sectors ? ScreenRun::Flash : ScreenRun::Target;
        return true;
    case ScreenRun::Target:
        if (!shoot("target", [&](const QImage &shot) { return targetShown(shot, run.rows(), run.columns(), run.join()); }))
            return false;
        run.stage = ScreenRun::Flash;
        return true;
    case ScreenRun::Flash:
        // Only once the flashing has begun: the target is lit too while it is shown.
        run.failures = QStringList{QStringLiteral("no flash yet")};
        if (flashLines(run.timingPath).isEmpty())
            return false;
        if (!shoot("flash", [&](const QImage &shot) {
                return run.screen == Sectors ? oneSectorLit(shot)
                                             : lineLit(shot, run.rows(), run.columns(), run.join(), run.screen == Pictures);
            }))
            return false;
        run.stage = ScreenRun::Onsets;
        return true;
    case ScreenRun::Onsets: {
        // Three flashes and more: requested, rendered, flush begun, flush ended in that order, the
        // recorded onset the flush's end in whole milliseconds, a frame drawn and flushed for each.
        const QList<QList<double>> lines = flashLines(run.timingPath);
        run.failures = QStringList{QStringLiteral("%1 flash lines in %2").arg(lines.size()).arg(run.timingPath)};
        if (lines.size() < 3)
            return false;
        run.failures.clear();
        for (const QList<double> &t : lines) {
            QStringList text;
            for (double v : t)
                text << QString::number(v, 'f', 3);
            if (!(t[0] <= t[1] && t[1] <= t[2] && t[2] <= t[3]) || t[4] < std::floor(t[3]) - 1 || t[4] > t[3] + 1
                || t[6] < 1 || t[7] < 1)
                run.failures << text.join(QLatin1Char(' '));
        }
        run.stage = ScreenRun::Done;
        return true;
    }
    case ScreenRun::Done:
        return false;
    }
    return false;
}

void TestCalibrationScreens::threeScreensAtOnce()
{
    const QByteArray sharedDisplay = qgetenv("DISPLAY");
    const auto restore = qScopeGuard([&] { qputenv("DISPLAY", sharedDisplay); });
    std::vector<std::unique_ptr<ScreenRun>> runs;
    for (Screen screen : {Letters, Pictures, Sectors}) {
        auto run = std::make_unique<ScreenRun>();
        run->screen = screen;
        QVERIFY(run->display.start());
        run->timingPath = run->admin.work.filePath(QStringLiteral("onsets.txt"));
        QProcessEnvironment environment = run->display.environment();
        environment.insert(QStringLiteral("TESSALINE_ONSET_TIMING"), run->timingPath);
        run->admin.program.setProcessEnvironment(environment);
        QVERIFY(run->admin.start([screen](ProgramConfig &, WorkScheme &scheme) {
            apply(scheme, screen);
            scheme.calibrationTargets = 18;
            scheme.calibrationCycles = 5;
            // Long enough a flash for a screenshot to catch it lit.
            scheme.showTime = 50;
            scheme.hideTime = 10;
        }));
        runs.push_back(std::move(run));
    }

    // Each run is stepped in turn until all are done: a target is shown for 4 s only.
    QElapsedTimer clock;
    clock.start();
    const auto done = [&] {
        return std::all_of(runs.begin(), runs.end(), [](const auto &run) { return run->stage == ScreenRun::Done; });
    };
    while (!done() && clock.elapsed() < 60000) {
        for (auto &run : runs)
            step(*run);
        QTest::qWait(20);
    }
    for (auto &run : runs)
        QVERIFY2(run->stage == ScreenRun::Done && run->failures.isEmpty(),
                 qPrintable(QStringLiteral("%1 at stage %2:\n%3\n%4")
                                .arg(run->name())
                                .arg(int(run->stage))
                                .arg(run->failures.join(QLatin1Char('\n')), run->admin.log->text().right(2000))));

    for (auto &run : runs) {
        // The reset reached the classifier, which acknowledged it; SIGTERM ends the program cleanly.
        QVERIFY(!run->admin.classifier.linesMatching(QRegularExpression(QStringLiteral("^PACKET via=udp .*type=100 .*samples=1000$")))
                     .isEmpty());
        QVERIFY(!run->admin.log->text().contains(QStringLiteral("Не получен ответ классификатора")));
        ::kill(pid_t(run->admin.program.processId()), SIGTERM);
    }
    for (auto &run : runs) {
        QVERIFY(run->admin.program.waitForFinished(15000));
        QCOMPARE(run->admin.program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run->admin.program.exitCode(), 0);
    }
}

QTEST_GUILESS_MAIN(TestCalibrationScreens)
#include "tst_calibrationscreens.moc"
