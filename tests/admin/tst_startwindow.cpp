// The start window on the fake hub, headless, with the real head diagram: the connection check,
// the per-second impedance evaluation, the loss of data, the Start rule and the menu; and one
// headset attempt against a silent tools/headsetsim.py through the real hub.
#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "fakeadminhub.h"
#include "loopbackconfig.h"
#include "mainwindow.h"
#include "programlog.h"
#include "qmlmessageguard.h"
#include "scriptedadmindialogs.h"
#include "simulatorprocess.h"
#include "startwindow.h"
#include "testfiles.h"

namespace {

QRegularExpression re(const QString &pattern) { return QRegularExpression(pattern); }

// One sample map holding the impedances of the ten electrodes (keys 12 to 21).
QMap<int, double> impedances(const QVector<double> &values)
{
    QMap<int, double> sample;
    // An entry outside the impedance keys, so the window has to pick out the right ones.
    sample.insert(1, 0.5);
    // Index i goes to key 12 + i: index 0 is P3 at key 12, index 9 is GND at key 21.
    for (int i = 0; i < values.size(); ++i)
        sample.insert(12 + i, values.at(i));
    return sample;
}

QVector<double> allAt(double value) { return QVector<double>(10, value); }

// Records the addresses the desktop is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Called by its name through QDesktopServices, which needs a slot taking one QUrl. Renaming it
    // means changing the setUrlHandler call too.
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// init and cleanup run around each test and each data row, so each starts with a new folder, hub
// and window. State outside these objects, the replacement list and the impedance peaks, is put
// back by init.
class TestStartWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checkResults_data();
    void checkResults();
    void emulationSkipsTheCheck_data();
    void emulationSkipsTheCheck();
    void headsetEmulation();
    void evaluationOverSeconds();
    void peakWithinTheSecondNamesTheElectrode();
    void replacedElectrodeNeverNamed();
    void batteryRule_data();
    void batteryRule();
    void silentTicks();
    void startRule_data();
    void startRule();
    void progressOnlyInApplicationDirIgnored();
    void calibrationDoneStartsTheChat();
    void menuSettings();
    void menuExit();
    void menuUserGuide();
    void silentHeadsetDoesNotBlock();

private:
    // The electrode item i of the diagram.
    QQuickItem *electrode(int i) const;
    // One label carries the connection state, the electrodes to correct and the battery warning
    // together, so the tests compare its whole text.
    QString status() const { return m_window->form()->l_ConnectionInfo->text(); }
    bool startEnabled() const { return m_window->form()->pb_Start->isEnabled(); }
    // Samples at the hub's time ms, one map per value set.
    void feedAt(qint64 ms, const QList<QVector<double>> &maps);
    bool logged(const QString &text) const;

    std::unique_ptr<QTemporaryDir> m_work;
    QString m_previous;
    std::unique_ptr<QmlMessageGuard> m_guard;
    std::unique_ptr<FakeAdminHub> m_hub;
    std::unique_ptr<StartWindow> m_window;
};

void TestStartWindow::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    m_previous = QDir::currentPath();
    // progress.dat and user_guide.pdf are looked up in the working folder, so each test gets an
    // empty one.
    QDir::setCurrent(m_work->path());
    // Each electrode mapped to itself means none is replaced. The list is global and two tests
    // change it, so it must be restored here.
    for (int i = 0; i < 8; ++i)
        g_ElectrodeReplacesList[i] = i;
    // The impedance state belongs to the class and outlives a window; peaks from the last test
    // would otherwise count in this one.
    StartWindow::resetImpedanceState();
    // In place before the window, so that messages from loading the diagram are caught as well.
    m_guard = std::make_unique<QmlMessageGuard>();
    m_hub = std::make_unique<FakeAdminHub>();
    m_window = std::make_unique<StartWindow>();
    QVERIFY(m_window->diagramRoot());
}

void TestStartWindow::cleanup()
{
    // The reverse of the order in init: the window goes before the hub it works with.
    m_window.reset();
    m_hub.reset();
    // Leaves the scratch folder before it is removed at the end.
    QDir::setCurrent(m_previous);
    if (m_guard) {
        // Taken after the window is gone, so messages from its destruction count too. The guard is
        // dropped before the check, because a failing QVERIFY2 returns at once.
        const QString report = m_guard->takeReport();
        m_guard.reset();
        QVERIFY2(report.isEmpty(), qPrintable(report));
    }
    m_work.reset();
}

// The diagram's child items stand in electrode order. Gives null when the diagram or the item is
// not there.
QQuickItem *TestStartWindow::electrode(int i) const
{
    auto *head = m_window->diagramRoot()->findChild<QQuickItem *>(QStringLiteral("eegDiagram"));
    return head && i < head->childItems().size() ? head->childItems().at(i) : nullptr;
}

void TestStartWindow::feedAt(qint64 ms, const QList<QVector<double>> &maps)
{
    // The clock is set first, because the window decides from the hub's time which second the
    // samples belong to. All maps go in as one list, like one delivery from the device.
    m_hub->m_now = ms;
    KELTO_EEG_DATA_LIST list;
    for (const auto &values : maps)
        list.append(impedances(values));
    m_window->OnUpdateEegData(KELTO_EEG_DEVICE_VESK8, list);
}

bool TestStartWindow::logged(const QString &text) const
{
    for (const QString &line : m_hub->logLines())
        if (line.contains(text))
            return true;
    return false;
}

// Only 0 counts as success and starts the headset timer. A code without a text of its own, such as
// 7, fails but leaves the checking message in place.
void TestStartWindow::checkResults_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("returned");
    QTest::addColumn<bool>("autoConnect");
    QTest::newRow("0 all reachable") << 0 << "Идет проверка связи с сервером..." << true << true;
    QTest::newRow("1 client") << 1 << "Ошибка инициализации подключения к веб-сервису" << false << false;
    QTest::newRow("2 classifier") << 2 << "Нет доступа к классификатору" << false << false;
    QTest::newRow("3 web service") << 3 << "Нет доступа к веб-сервису" << false << false;
    QTest::newRow("7 other") << 7 << "Идет проверка связи с сервером..." << false << false;
}

void TestStartWindow::checkResults()
{
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(bool, returned);
    QFETCH(bool, autoConnect);
    m_hub->m_checkConnectionsResult = result;
    // Settings stays disabled until a check has ended, then is enabled whatever the result was.
    QVERIFY(!m_window->form()->action_Settings->isEnabled());
    QCOMPARE(m_window->CheckConnections(), returned);
    QCOMPARE(status(), text);
    QVERIFY(m_window->form()->action_Settings->isEnabled());
    QCOMPARE(m_window->autoConnectTimer()->isActive(), autoConnect);
    QCOMPARE(m_hub->calls({"CheckConnections"}), QStringList{"CheckConnections(false)"});

    // The ping: a failure tries again after the delay.
    m_hub->clearCalls();
    // Stopped so that the timer's state below comes from the ping alone and not from the direct
    // call above.
    m_window->autoConnectTimer()->stop();
    m_window->on_StartupPingTimerTimer();
    // One of the two timers runs afterwards: the ping again after a failure, the headset timer
    // after a success.
    QCOMPARE(m_window->pingTimer()->isActive(), !returned);
    QCOMPARE(m_window->autoConnectTimer()->isActive(), autoConnect);
    QCOMPARE(m_hub->count("CheckConnections"), 1);
}

void TestStartWindow::emulationSkipsTheCheck_data()
{
    QTest::addColumn<bool>("web");
    QTest::addColumn<bool>("classifier");
    QTest::newRow("web service") << true << false;
    QTest::newRow("classifier") << false << true;
    QTest::newRow("both") << true << true;
}

// Either switch is enough to skip the check. Neither timer is left running, so nothing is tried
// again later.
void TestStartWindow::emulationSkipsTheCheck()
{
    QFETCH(bool, web);
    QFETCH(bool, classifier);
    m_hub->m_config.webServiceEmulation = web ? 2 : 0;
    m_hub->m_config.classifierEmulation = classifier ? 2 : 0;
    m_window->on_StartupPingTimerTimer();
    QCOMPARE(status(), QStringLiteral("Включена эмуляция веб-сервиса и/или классификатора"));
    QVERIFY(m_window->form()->action_Settings->isEnabled());
    QCOMPARE(m_hub->count("CheckConnections"), 0);
    QVERIFY(!m_window->pingTimer()->isActive());
    QVERIFY(!m_window->autoConnectTimer()->isActive());
}

void TestStartWindow::headsetEmulation()
{
    m_hub->m_config.eegEmulation = 2;
    m_window->on_AutoConnectEegTimerTimer();
    QCOMPARE(status(), QStringLiteral("Вклчючена эмуляция гарнитуры"));
    QCOMPARE(m_hub->count("startEegDeviceAsync"), 0);
    QCOMPARE(m_hub->count("startEegDevice"), 0);
    QVERIFY(!m_window->autoConnectTimer()->isActive());
}

// The window keeps the peak of each electrode and evaluates it when a sample of a new second
// arrives. The colours, values, status text and Start button change only at that moment.
void TestStartWindow::evaluationOverSeconds()
{
    m_window->OnUpdateBatteryState(80);
    // Second 0 is the evaluated one at start: nothing shows until the next second.
    feedAt(200, {allAt(5.0)});
    QCOMPARE(electrode(0)->property("valueText").toString(), QStringLiteral("255 kOm"));
    QVERIFY(!startEnabled());

    // The first sample of second 1 is counted with the rest of second 0.
    QVector<double> mixed = allAt(5.0);
    mixed[0] = 31.0;   // P3 red
    mixed[4] = 15.0;   // Oz yellow
    mixed[5] = 25.0;   // O2 orange
    mixed[9] = 10.0;   // GND still green at 10
    feedAt(1000, {mixed});
    // In electrode order. 5 and 10 are good, 15 is normal, 25 bad and 31 very bad.
    const QStringList states = {"very_bad_calibration", "good_calibration", "good_calibration",
                                "good_calibration", "normal_calibration", "bad_calibration",
                                "good_calibration", "good_calibration", "good_calibration",
                                "good_calibration"};
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(electrode(i)->property("label").toString(), QString::fromLatin1(g_StrElectodes[i]));
        QCOMPARE(electrode(i)->state(), states.at(i));
        QCOMPARE(electrode(i)->property("valueText").toString(), QString::number(mixed[i]) + " kOm");
    }
    // Only the electrode above 30 is named; 15 and 25 change their colour but not the text. Each
    // name is followed by a space.
    QCOMPARE(status(), QStringLiteral("Подключено!\nНеобходимо поправить следующие электроды: P3 "));
    QVERIFY(!startEnabled());

    // Within second 1 nothing is evaluated again; second 2 brings the good values.
    feedAt(1500, {allAt(3.0)});
    QCOMPARE(electrode(0)->state(), QStringLiteral("very_bad_calibration"));
    feedAt(2000, {allAt(2.0)});
    QCOMPARE(electrode(0)->state(), QStringLiteral("good_calibration"));
    // The evaluation at 2000 ms covers the 3.0 from 1500 ms and its own 2.0, and shows the higher.
    // The 31 is gone because the peaks restart after each evaluation.
    QCOMPARE(electrode(0)->property("valueText").toString(), QStringLiteral("3 kOm"));
    QCOMPARE(status(), QStringLiteral("Подключено!"));
    QVERIFY(startEnabled());

    // A second without impedance keys shows the reset value on every electrode, painted good.
    m_hub->m_now = 3000;
    KELTO_EEG_DATA_LIST plain;
    // Keys 1 and 2 are not impedance keys, so no peak rises from its reset value, which lies below
    // the limits for the worse colours.
    plain.append(QMap<int, double>{{1, 0.5}, {2, 0.7}});
    m_window->OnUpdateEegData(KELTO_EEG_DEVICE_VESK8, plain);
    QCOMPARE(electrode(3)->property("valueText").toString(), QStringLiteral("-9999999 kOm"));
    QCOMPARE(electrode(3)->state(), QStringLiteral("good_calibration"));
    QVERIFY(startEnabled());
}

void TestStartWindow::peakWithinTheSecondNamesTheElectrode()
{
    m_window->OnUpdateBatteryState(80);
    QVector<double> peak = allAt(4.0);
    peak[7] = 45.0;
    peak[8] = 30.5;
    feedAt(1100, {allAt(4.0)});
    // The high values stand in the middle map of three, so reading only the first or last map of a
    // list would miss them.
    feedAt(1300, {allAt(4.0), peak, allAt(4.0)});
    feedAt(1900, {allAt(4.0)});
    // The first sample of second 2 brings the evaluation: index 7 peaks at 45 and index 8 at 30.5,
    // both above 30, so P4 and REF are named although the latest values are 4.
    feedAt(2050, {allAt(4.0)});
    QCOMPARE(status(), QStringLiteral("Подключено!\nНеобходимо поправить следующие электроды: P4 REF "));
    QCOMPARE(electrode(7)->state(), QStringLiteral("very_bad_calibration"));
    QVERIFY(!startEnabled());
    // Exactly 30.0 is still acceptable.
    feedAt(2500, {allAt(30.0)});
    feedAt(3000, {allAt(30.0)});
    QCOMPARE(status(), QStringLiteral("Подключено!"));
    QCOMPARE(electrode(7)->state(), QStringLiteral("bad_calibration"));
    QVERIFY(startEnabled());
}

// For a replaced electrode the measured 90 is still shown, but it is painted as replaced, left out
// of the list and does not hold back Start.
void TestStartWindow::replacedElectrodeNeverNamed()
{
    m_window->OnUpdateBatteryState(80);
    g_ElectrodeReplacesList[1] = 3; // Po7 taken from Pz
    QVector<double> values = allAt(4.0);
    values[1] = 90.0;
    feedAt(1000, {values});
    QCOMPARE(electrode(1)->state(), QStringLiteral("replaced"));
    QCOMPARE(electrode(1)->property("valueText").toString(), QStringLiteral("90 kOm"));
    QCOMPARE(status(), QStringLiteral("Подключено!"));
    QVERIFY(startEnabled());
}

// From 10 to 15 the text warns and Start stays enabled; below 10 it is critical and Start is
// disabled; at 20 nothing is added. A charge that was not reported counts as critical.
void TestStartWindow::batteryRule_data()
{
    QTest::addColumn<int>("charge"); // -1: never reported
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("15") << 15 << "\nВнимание! Очень низкий заряд аккумулятора!" << true;
    QTest::newRow("10") << 10 << "\nВнимание! Очень низкий заряд аккумулятора!" << true;
    QTest::newRow("9") << 9 << "\nКритически низкий заряд аккумулятора!" << false;
    QTest::newRow("20") << 20 << "" << true;
    QTest::newRow("none") << -1 << "\nКритически низкий заряд аккумулятора!" << false;
}

void TestStartWindow::batteryRule()
{
    QFETCH(int, charge);
    QFETCH(QString, line);
    QFETCH(bool, enabled);
    if (charge >= 0)
        m_window->OnUpdateBatteryState(charge);
    feedAt(1000, {allAt(4.0)});
    QCOMPARE(status(), QStringLiteral("Подключено!") + line);
    QCOMPARE(startEnabled(), enabled);
    auto *fill = m_window->diagramRoot()->findChild<QQuickItem *>(QStringLiteral("batteryFill"));
    QVERIFY(fill);
    // A full bar is 296 wide: a charge of 15 gives 15 * 296 / 100 = 44.4, and an unreported one
    // gives 0.
    QCOMPARE(fill->width(), qMax(charge, 0) * 296.0 / 100.0);
}

// Counts ticks without data up to the loss of the headset, then follows a failed attempt and a
// successful one. The ticks are direct calls, so the first part does not depend on real time.
void TestStartWindow::silentTicks()
{
    g_ElectrodeReplacesList[6] = 7;
    m_window->OnUpdateBatteryState(70);
    feedAt(1000, {allAt(4.0)});
    QVERIFY(startEnabled());

    // Nothing before the update check is done.
    m_hub->m_updateCheckDone = false;
    for (int i = 0; i < 400; ++i)
        m_window->onTimerEeg();
    QCOMPARE(m_hub->count("stopEegDevice"), 0);
    QCOMPARE(status(), QStringLiteral("Подключено!"));

    m_hub->m_updateCheckDone = true;
    // 350 silent ticks are tolerated and the next one is the loss. This also shows that the 400
    // ticks before the update check were not counted.
    for (int i = 0; i < 350; ++i)
        m_window->onTimerEeg();
    QCOMPARE(m_hub->count("stopEegDevice"), 0);
    m_window->onTimerEeg();
    QCOMPARE(m_hub->calls(), QStringList{"stopEegDevice"});
    QCOMPARE(status(), QStringLiteral("Потеряна связь с гарнитурой.\nПодготовка к повторному подключению..."));
    QVERIFY(!startEnabled());
    QVERIFY(m_window->autoConnectTimer()->isActive());
    auto *text = m_window->diagramRoot()->findChild<QQuickItem *>(QStringLiteral("batteryText"));
    // The loss puts the display back to its start: the charge falls from 70 to 0 and the
    // electrodes show 255 kOm. The mark of the replaced electrode 6 stays.
    QCOMPARE(text->property("text").toString(), QStringLiteral("0%"));
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(electrode(i)->property("valueText").toString(), QStringLiteral("255 kOm"));
        QCOMPARE(electrode(i)->state(), QString(i == 6 ? "replaced" : "very_bad_calibration"));
    }
    // While the timer runs the silence is not counted again.
    for (int i = 0; i < 400; ++i)
        m_window->onTimerEeg();
    QCOMPARE(m_hub->count("stopEegDevice"), 1);

    // The new attempt after the delay; a failed one waits for the next.
    m_hub->m_startEegResult = false;
    QTRY_COMPARE_WITH_TIMEOUT(m_hub->count("startEegDeviceAsync"), 1, 10000);
    QTRY_COMPARE(status(), QStringLiteral("Идет подготовка подключения к гарнитуре..."));
    // The first stop is the one from the loss, as the calls were not cleared. The two after the
    // attempt belong to its failure.
    QCOMPARE(m_hub->calls(), (QStringList{"stopEegDevice", "startEegDeviceAsync", "stopEegDevice", "stopEegDevice"}));
    QVERIFY(m_window->autoConnectTimer()->isActive());

    // A successful one: connected, Start waits for the next evaluated second.
    m_hub->m_startEegResult = true;
    // Stopped so that the direct call below is the only attempt.
    m_window->autoConnectTimer()->stop();
    m_window->on_AutoConnectEegTimerTimer();
    // Read before any event is processed, so the text of the running attempt is still there; the
    // result arrives in the wait on the next line.
    QCOMPARE(status(), QStringLiteral("Идет подключение к гарнитуре..."));
    QTRY_COMPARE(status(), QStringLiteral("Подключено!"));
    QVERIFY(!m_window->autoConnectTimer()->isActive());
    QVERIFY(!startEnabled());
}

// All 16 combinations of the run-game switch, four states of progress.dat and the presence of the
// game.
void TestStartWindow::startRule_data()
{
    QTest::addColumn<int>("runGame");
    QTest::addColumn<QString>("progress"); // null: no file
    QTest::addColumn<bool>("gamePresent");
    QTest::addColumn<bool>("game");
    const QStringList progresses = {QString(), "4", "5", "abc"};
    for (int runGame : {0, 1}) {
        for (const QString &progress : progresses) {
            for (bool present : {false, true}) {
                // The game starts only when it is switched on, present, and the progress is not
                // exactly 5. A missing file, 4 and abc all count as not finished.
                const bool game = runGame == 1 && progress != "5" && present;
                QTest::addRow("run-game %d, progress %s, game %s", runGame,
                              progress.isNull() ? "missing" : qPrintable(progress), present ? "present" : "missing")
                    << runGame << progress << present << game;
            }
        }
    }
}

void TestStartWindow::startRule()
{
    QFETCH(int, runGame);
    QFETCH(QString, progress);
    QFETCH(bool, gamePresent);
    QFETCH(bool, game);
    m_hub->m_config.runGame = runGame;
    if (!progress.isNull())
        QVERIFY(writeFileBytes(m_work->filePath("progress.dat"), progress.toLatin1()));
    if (gamePresent)
        QVERIFY(writeFileBytes(m_hub->m_applicationDir + "/TessalineGame", "#!/bin/sh\n"));

    // A disabled button does nothing.
    m_window->on_pb_Start_clicked();
    QVERIFY(m_hub->calls().isEmpty());

    m_window->form()->pb_Start->setEnabled(true);
    m_window->on_pb_Start_clicked();
    // Without the game, Start leads to calibration, window 3. startChatting is watched too, to
    // show that the chat does not start without a calibration result.
    QCOMPARE(m_hub->calls({"startGame", "showNewWindow", "startChatting"}),
             QStringList{game ? QStringLiteral("startGame") : QStringLiteral("showNewWindow(3)")});
}

void TestStartWindow::progressOnlyInApplicationDirIgnored()
{
    m_hub->m_config.runGame = 1;
    // In the working folder this 5 would stop the game, as in startRule. Here it must have no
    // effect.
    QVERIFY(writeFileBytes(m_hub->m_applicationDir + "/progress.dat", "5"));
    QVERIFY(writeFileBytes(m_hub->m_applicationDir + "/TessalineGame", "#!/bin/sh\n"));
    m_window->form()->pb_Start->setEnabled(true);
    m_window->on_pb_Start_clicked();
    QCOMPARE(m_hub->calls(), QStringList{"startGame"});
}

void TestStartWindow::calibrationDoneStartsTheChat()
{
    m_window->setCalibrationResult(101);
    QCOMPARE(m_window->form()->pb_Start->text(), QStringLiteral("Продолжить"));
    // Sets the texts again; the button must keep its continue label and not fall back to the start
    // one.
    m_window->updateLanguage();
    QCOMPARE(m_window->form()->pb_Start->text(), QStringLiteral("Продолжить"));
    m_window->form()->pb_Start->setEnabled(true);
    m_window->on_pb_Start_clicked();
    QCOMPARE(m_hub->calls(), QStringList{"startChatting"});

    // A result of 0 is no calibration.
    StartWindow fresh;
    fresh.setCalibrationResult(0);
    QCOMPARE(fresh.form()->pb_Start->text(), QStringLiteral("Старт"));
}

void TestStartWindow::menuSettings()
{
    // Both timers are running first, so the checks below really show that leaving for the settings
    // stops them.
    m_window->StartPingTimer();
    m_window->autoConnectTimer()->start(3000);
    // trigger() does nothing on a disabled action, and this one is disabled until a connection
    // check has ended.
    m_window->form()->action_Settings->setEnabled(true);
    m_window->form()->action_Settings->trigger();
    QVERIFY(logged("Юзер форма: Выбран пункт меню 'Настройки'"));
    QVERIFY(!m_window->pingTimer()->isActive());
    QVERIFY(!m_window->autoConnectTimer()->isActive());
    QCOMPARE(m_hub->calls(), QStringList{"showNewWindow(2)"});
    QCOMPARE(m_window->form()->action_Settings->shortcut(), QKeySequence(QStringLiteral("F5")));
}

void TestStartWindow::menuExit()
{
    m_window->StartPingTimer();
    m_window->autoConnectTimer()->start(3000);
    // Queued so that the action fires inside exec(), where quitting can end the loop. The second
    // timer turns a loop that does not end into the failing code 99.
    QTimer::singleShot(0, m_window->form()->action_Exit, &QAction::trigger);
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(logged("Юзер форма: Выбран пункт меню 'Выход'"));
    QVERIFY(!m_window->pingTimer()->isActive());
    QVERIFY(!m_window->autoConnectTimer()->isActive());
}

void TestStartWindow::menuUserGuide()
{
    UrlRecorder recorder;
    // Routes file addresses to the recorder, so no viewer is started. The handler is set for the
    // whole process and has to be removed before the local recorder is gone.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    // Without the file: a box, nothing opened.
    m_window->form()->action_ShowUserGuide->trigger();
    QVERIFY(recorder.urls.isEmpty());
    QCOMPARE(m_hub->m_dialogs.calls.size(), 1);
    QVERIFY(m_hub->m_dialogs.calls.first().startsWith("warning(Внимание"));

    QVERIFY(writeFileBytes(m_work->filePath("user_guide.pdf"), "%PDF-1.4\n"));
    m_window->form()->action_ShowUserGuide->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(m_work->filePath("user_guide.pdf"))});
    // Still the one box from the first trigger: opening the guide adds none.
    QCOMPARE(m_hub->m_dialogs.calls.size(), 1);
}

void TestStartWindow::silentHeadsetDoesNotBlock()
{
    // The real hub takes over in this test, so the fake one and its window go first, in the same
    // order as in cleanup.
    m_window.reset();
    m_hub.reset();
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    QVERIFY(headset.start());
    headset.send(QStringLiteral("mute on"));
    // Waits for the simulator's confirmation, so it is already mute when the connection comes.
    QVERIFY(!headset.waitForLine(re("^OK mute")).isEmpty());
    LoopbackConfig loopback;
    loopback.headsetPort = headset.port();
    QVERIFY(loopback.write(m_work->path()));
    QTemporaryDir app;
    MainWindow::Services services;
    services.dialogs = std::make_unique<ScriptedAdminDialogs>();
    services.applicationDir = app.path();
    ProgramLog log(app.path());
    auto hub = std::make_unique<MainWindow>(QStringList{"TessalineAdmin", "-noupdates"}, std::move(services));
    // Set by hand here and cleared after the hub is destroyed, so the global pointer is not left
    // dangling.
    g_mainWin = hub.get();
    // Silent ticks count only after the update check, as silentTicks shows. Without this the loss
    // further down would not be found.
    hub->m_updateCheckDone = true;
    hub->createWindow(AdminHub::StartWindowType);
    auto *window = qobject_cast<StartWindow *>(hub->currentWindow());
    QVERIFY(window);

    // The call must return with the attempt still running; a blocking connect would hold up the
    // whole test here.
    window->on_AutoConnectEegTimerTimer();
    QVERIFY(window->connecting());
    QVERIFY(!headset.waitForLine(re("^CONNECTED")).isEmpty());
    // The window's timers and the hub's ticks go on while the headset stays silent.
    window->StartPingTimer();
    // Shortens the ping's delay so that its text arrives well within the wait below.
    window->pingTimer()->setInterval(50);
    window->pingTimer()->start();
    hub->getConfig()->webServiceEmulation = 2; // the ping then only sets its text
    int ticks = 0;
    QTimer counter;
    connect(&counter, &QTimer::timeout, [&] { ++ticks; });
    counter.start(20);
    QTRY_COMPARE_WITH_TIMEOUT(window->form()->l_ConnectionInfo->text(),
                              QStringLiteral("Включена эмуляция веб-сервиса и/или классификатора"), 5000);
    QVERIFY(window->connecting());
    // Twenty ticks of 20 ms need about 400 ms of a running event loop, all while the attempt is
    // still open.
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 20, 5000);
    QVERIFY(window->connecting());

    // A headset that answers the connection but sends nothing counts as connected when the wait
    // for its first bytes ends; the window's own silence count then finds the loss.
    QTRY_VERIFY_WITH_TIMEOUT(!window->connecting(), 20000);
    QCOMPARE(window->form()->l_ConnectionInfo->text(), QStringLiteral("Подключено!"));
    QTRY_COMPARE_WITH_TIMEOUT(window->form()->l_ConnectionInfo->text(),
                              QStringLiteral("Потеряна связь с гарнитурой.\nПодготовка к повторному подключению..."),
                              15000);
    QVERIFY(window->autoConnectTimer()->isActive());

    // A window switched away during an attempt is not called when it ends; the hub finishes it.
    window->autoConnectTimer()->stop();
    window->on_AutoConnectEegTimerTimer();
    QVERIFY(window->connecting());
    QVERIFY(!headset.waitForLine(re("^CONNECTED"), 10000).isEmpty());
    // The start window is replaced while its attempt is open, so its pointer is not used after
    // this line; the checks go to the hub's device instead.
    hub->createWindow(AdminHub::SettingsWindowType);
    QTRY_VERIFY_WITH_TIMEOUT(hub->getEegDevice()->ConnectState() != EegConnectState::Connecting, 20000);
    QTRY_VERIFY(hub->getEegDevice()->Started());
    // Destroyed by hand while the log, the application folder and the simulator still exist.
    hub.reset();
    g_mainWin = nullptr;
    // The offscreen platform's note on the maximised hub is all it may print.
    for (const QString &message : m_guard->takeUnexpected())
        QVERIFY2(message.contains(QStringLiteral("propagateSizeHints")), qPrintable(message));
}

// Both classes with Q_OBJECT, the recorder and the test, are defined in this source file, so the
// moc code included below is needed for each.
QTEST_MAIN(TestStartWindow)
#include "tst_startwindow.moc"
