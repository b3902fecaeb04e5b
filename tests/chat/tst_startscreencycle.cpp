// The selection cycle on the real start screen of the chat program under Xvfb, with the web service
// and the headset emulated: the countdown, the two cells flashing in turn, a click refused while the
// countdown runs and a click during flashing held as the selection until the screen acts on it.
// needs: display
// needs: chat program (its day log beside the program)
#include "childprocess.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "loopbackconfig.h"
#include "programlog.h"
#include "xvfbtools.h"

namespace {

// Distinct from each other and from the screen's background, so a pixel tells the cell's state.
const QRgb NORMAL = qRgb(0, 0, 255);
const QRgb FLASH = qRgb(0, 255, 0);

// A point inside each cell of the 1920 x 1080 start screen, clear of caption, picture and border.
const QPoint CELL_POINT[2] = {QPoint(130, 935), QPoint(1450, 935)};
const QPoint CELL_CENTRE[2] = {QPoint(287, 970), QPoint(1617, 970)};

// The time of day of the first log line holding the text, in milliseconds; -1 when there is none.
int lineTime(const QString &log, const QString &text, int from = 0)
{
    const int at = log.indexOf(text, from);
    if (at < 0)
        return -1;
    const int start = log.lastIndexOf(QLatin1Char('\n'), at) + 1;
    const QTime t = QTime::fromString(log.mid(start, 12), QStringLiteral("HH:mm:ss.zzz"));
    return t.isValid() ? t.msecsSinceStartOfDay() : -1;
}

} // namespace

class TestStartScreenCycle : public QObject
{
    Q_OBJECT
private slots:
    void countdownFlashingAndClicks();
};

void TestStartScreenCycle::countdownFlashingAndClicks()
{
    QTemporaryDir work;
    ProgramConfig config = LoopbackConfig().make();
    config.language = 0;
    config.eegEmulation = 1;
    config.webServiceEmulation = 1;
    WorkScheme &scheme = config.schemes.first();
    scheme.countdown = 3;
    // Each flash is shot once the program has put it on the screen (a line of its onset timing file);
    // it stays lit half a second, far longer than a screenshot takes on a busy machine. A pass of the
    // 3 x 3 matrix (nine groups, seven of them without a cell) takes 5.4 s.
    scheme.showTime = 50;
    scheme.hideTime = 10;
    scheme.colors.colors[4] = NORMAL;
    scheme.colors.colors[5] = FLASH;
    QVERIFY(LoopbackConfig().write(work.path(), config));
    for (const char *lang : {"en", "de", "ru"}) {
        const QString name = QStringLiteral("tessaline_%1.qm").arg(QLatin1String(lang));
        QVERIFY(QFile::copy(chatProgramDir() + QLatin1Char('/') + name, work.filePath(name)));
    }

    ProgramLog log(chatProgramDir());
    const QString onsetsPath = work.filePath(QStringLiteral("onsets.txt"));
    ChildProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TESSALINE_ONSET_TIMING"), onsetsPath);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(work.path());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(chatProgramDir() + QStringLiteral("/Tessaline"), {QStringLiteral("-debugtab")});
    QVERIFY(program.waitForStarted(5000));
    const auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished(5000);
    });

    const QString dialog = QStringLiteral("Отображение диалога с текстом: 'СТАРТ ЧЕРЕЗ %1'\n");
    QVERIFY2(log.waitFor(dialog.arg(3), 15000), qPrintable(log.text()));
    QVERIFY(waitFor([] { return windowGeometry(QStringLiteral("Тессалин")) == QLatin1String("1920x1080+0+0"); }, 5000));
    // A click while the countdown runs is no selection: the countdown goes on to its end.
    clickAt(CELL_CENTRE[0].x(), CELL_CENTRE[0].y());
    QVERIFY(log.waitFor(dialog.arg(1), 5000));
    const int hiddenFrom = log.text().indexOf(dialog.arg(1));
    QVERIFY(waitFor([&] { return log.text().indexOf(QStringLiteral("Скрытие диалога\n"), hiddenFrom) >= 0; }, 3000));

    QString text = log.text();
    const int three = lineTime(text, dialog.arg(3));
    const int two = lineTime(text, dialog.arg(2));
    const int one = lineTime(text, dialog.arg(1));
    const int hidden = lineTime(text, QStringLiteral("Скрытие диалога\n"), hiddenFrom);
    for (int gap : {two - three, one - two, hidden - one})
        QVERIFY2(gap >= 900 && gap <= 1200, qPrintable(QStringLiteral("%1 %2 %3 %4").arg(three).arg(two).arg(one).arg(hidden)));
    // Between the first number and the end of the countdown the dialog stayed and nothing was chosen.
    const QString countdown = text.mid(text.indexOf(dialog.arg(3)), hiddenFrom - text.indexOf(dialog.arg(3)));
    QVERIFY2(!countdown.contains(QStringLiteral("Скрытие диалога")), qPrintable(countdown));
    QVERIFY(!text.contains(QStringLiteral("Выбор кнопки")));
    // The click did reach the screen: it was refused, not lost.
    const QString pressed = QStringLiteral("Ручное нажатие кнопки #0 в окне #1\n");
    QVERIFY2(countdown.contains(pressed), qPrintable(countdown));

    // Flashing: single cells, one at a time, each lit in turn. Each flash is shot as soon as its frame
    // has gone to the screen.
    auto onsets = [&] {
        QFile file(onsetsPath);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        int count = 0;
        for (const QByteArray &line : file.readAll().split('\n'))
            count += !line.isEmpty() && !line.startsWith('#') && !line.startsWith("epoch");
        return count;
    };
    int lit[2] = {0, 0};
    int seen = onsets();
    for (int flash = 0; flash < 3 * 9 && (lit[0] < 1 || lit[1] < 1); ++flash) {
        QVERIFY2(waitFor([&] { return onsets() > seen; }, 5000), "no flash reached the screen");
        seen = onsets();
        const QImage shot = screenshot();
        QVERIFY(!shot.isNull());
        QCOMPARE(shot.size(), QSize(1920, 1080));
        bool on[2];
        for (int cell = 0; cell < 2; ++cell) {
            const QRgb pixel = shot.pixel(CELL_POINT[cell]) & RGB_MASK;
            QVERIFY2(pixel == (NORMAL & RGB_MASK) || pixel == (FLASH & RGB_MASK), qPrintable(QString::number(pixel, 16)));
            on[cell] = pixel == (FLASH & RGB_MASK);
            lit[cell] += on[cell] ? 1 : 0;
        }
        QVERIFY(!(on[0] && on[1]));
    }
    QVERIFY2(lit[0] >= 1 && lit[1] >= 1, qPrintable(QStringLiteral("%1 %2").arg(lit[0]).arg(lit[1])));

    // A click during flashing is the selection: the cell stays lit, the other normal, until the
    // screen acts on it 3 s later.
    // The hold is timed from before the click, so a press seen late in the log cannot run it into
    // the selection; each shot counts only when the selection was still not logged after it.
    const int pressedBefore = log.text().count(pressed);
    QElapsedTimer held;
    held.start();
    clickAt(CELL_CENTRE[0].x(), CELL_CENTRE[0].y());
    QVERIFY(waitFor([&] { return log.text().count(pressed) > pressedBefore; }, 3000));
    const QString chosen = QStringLiteral("Выбор кнопки 'старт' (#0) на стартовом экране\n");
    int shots = 0;
    while (held.elapsed() < 2000) {
        const QImage shot = screenshot();
        QVERIFY(!log.text().contains(chosen));
        QCOMPARE(shot.pixel(CELL_POINT[0]) & RGB_MASK, FLASH & RGB_MASK);
        QCOMPARE(shot.pixel(CELL_POINT[1]) & RGB_MASK, NORMAL & RGB_MASK);
        ++shots;
    }
    QVERIFY(shots >= 2);
    QVERIFY(log.waitFor(chosen, 3000));
    text = log.text();
    const int pressedAt = text.lastIndexOf(pressed);
    const int wait = lineTime(text, chosen, pressedAt) - lineTime(text, pressed, pressedAt);
    QVERIFY2(wait >= 2900 && wait <= 3300, qPrintable(QString::number(wait)));
}

QTEST_MAIN(TestStartScreenCycle)
#include "tst_startscreencycle.moc"
