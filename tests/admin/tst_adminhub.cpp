// The administration hub without its windows: the command line, the window contract and its
// routing, the EEG emulation, the translation and the destruction with a child window.
#include <QFile>
#include <QtTest>

#include "adminhubfixture.h"

// Lets the enum be a test data column and be fetched with QFETCH. It specialises a template, so it
// has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(AdminHub::WindowType)

namespace {

// All four debug switches are on, so that a start without "-debugtab" has something to turn off;
// with them at 0 that check would pass for nothing.
ProgramConfig emulatingConfig()
{
    ProgramConfig config = LoopbackConfig().make();
    config.eegEmulation = 1;
    config.webServiceEmulation = 1;
    config.classifierEmulation = 1;
    config.ignoreElectrodeLoss = 1;
    return config;
}

// Keeps the start line and the flag lines in their logged order, so that other messages of the
// start do not disturb an exact comparison.
QStringList flagLines(const QStringList &lines)
{
    return lines.filter(QRegularExpression(QStringLiteral("^(Инициализация приложения|Версия с флагом)")));
}

} // namespace

class TestAdminHub : public QObject
{
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void damagedConfigurationKeepsDefaults();
    void contract_data();
    void contract();
    void startWindowPingsOnceTheCheckIsDone();
    void updateCheckStartsThePing();
    void calibrationGetsTheSelectedClassifier();
    void routing();
    void settingsQuestions();
    void onlyTheLastRequestIsBuilt();
    void unknownTypeBuildsNothing();
    void eegEmulation_data();
    void eegEmulation();
    void language_data();
    void language();
    void destructionWithChildWindow();
};

// The flags column is only searched, so its order is free. The lines column is compared exactly
// and follows the order in which the flags were typed.
void TestAdminHub::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("flags");  // maximized, noupdates, debugtab, custom as set
    QTest::addColumn<QStringList>("lines");

    const QString program = QStringLiteral("TessalineAdmin");
    QTest::newRow("none") << QStringList{program} << QStringList{} << QStringList{};
    QTest::newRow("lone debugtab") << QStringList{program, "-debugtab"} << QStringList{"debugtab"}
                                   << QStringList{"Версия с флагом -debugtab"};
    // The padded and mixed-case spellings are recognised as well and logged in their plain form;
    // the unknown "-x" leaves no line.
    QTest::newRow("all, in their order")
        << QStringList{program, " -DebugTab ", "-MAXIMIZED", "-noupdates", "-custom", "-x"}
        << QStringList{"maximized", "noupdates", "debugtab", "custom"}
        << QStringList{"Версия с флагом -debugtab", "Версия с флагом -maximized", "Версия с флагом -noupdates",
                       "Версия с флагом -custom"};
    QTest::newRow("other order, unknown ignored")
        << QStringList{program, "-custom", "-x", "-maximized"} << QStringList{"maximized", "custom"}
        << QStringList{"Версия с флагом -custom", "Версия с флагом -maximized"};
    // The first argument is the program's name and is never read as a flag, even when it looks
    // like one.
    QTest::newRow("only the program name") << QStringList{"-debugtab"} << QStringList{} << QStringList{};
}

void TestAdminHub::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, flags);
    QFETCH(QStringList, lines);
    AdminHubFixture f;
    const ProgramConfig config = emulatingConfig();
    MainWindow *hub = f.start(&config, arguments);
    QVERIFY(hub);
    QCOMPARE(hub->maximizedFlag(), flags.contains("maximized"));
    QCOMPARE(hub->noUpdatesFlag(), flags.contains("noupdates"));
    QCOMPARE(hub->m_debugMode, flags.contains("debugtab"));
    QCOMPARE(hub->customFlag(), flags.contains("custom"));

    hub->getLogger()->Print("end of start\n");
    QVERIFY(f.waitLog("end of start"));
    // Comparing the whole list also rules out a flag that is logged twice or one that was not
    // given.
    QCOMPARE(flagLines(f.logLines()), QStringList{"Инициализация приложения (админ)..."} + lines);

    // Outside debug mode the four debug switches are off, also in the copy the settings window gets.
    const int on = flags.contains("debugtab") ? 1 : 0;
    // The configuration went in with all four switches at 1, so a 0 here was set by the hub during
    // its start.
    const ProgramConfig *saved = hub->getConfig();
    QCOMPARE(saved->eegEmulation, on);
    QCOMPARE(saved->webServiceEmulation, on);
    QCOMPARE(saved->classifierEmulation, on);
    QCOMPARE(saved->ignoreElectrodeLoss, on);
    QVERIFY(f.show(AdminHub::SettingsWindowType));
    // The number before the colon is the window's type. The fake window records what it was
    // created with, which shows that the switches are settled before the copy is handed over.
    QCOMPARE(f.calls.first(), QStringLiteral("2:create(language=%1,eegEmulation=%2)").arg(config.language).arg(on));
}

void TestAdminHub::damagedConfigurationKeepsDefaults()
{
    AdminHubFixture f;
    // The length is given because the data holds zero bytes: without it the array would end after
    // the first byte. The last escape stops at the "g", which is no hex digit, so the count is 4 +
    // 7 = 11.
    const QByteArray damaged("\x13\x00\x00\x00garbage", 11);
    QVERIFY(writeFileBytes(f.path("config.cfg"), damaged));
    // Has to come before the start that prints the message. It is a check too: the test fails if
    // the message never appears.
    QTest::ignoreMessage(QtDebugMsg, "Ошибка чтения конфига");
    MainWindow *hub = f.start(nullptr);
    QVERIFY(hub);
    hub->getLogger()->Print("end of start\n");
    QVERIFY(f.waitLog("end of start"));
    QVERIFY2(f.log().contains("***WARNING!!! Ошибка чтения конфига"), qPrintable(f.log()));
    // A freshly constructed configuration is the yardstick, so the test need not repeat the
    // default values.
    const ProgramConfig defaults;
    QCOMPARE(hub->getConfig()->language, defaults.language);
    QCOMPARE(hub->getConfig()->deviceKind, defaults.deviceKind);
    // The colour schemes are filled in even though reading failed, so windows built later have one
    // to work with.
    QVERIFY(!hub->getConfig()->schemes.isEmpty());
    // The hub never writes the file back.
    f.hub.reset();
    // Compared only after the hub is gone, so that a write during its destruction would be noticed
    // as well.
    QCOMPARE(readFileBytes(f.path("config.cfg")), damaged);
}

// Each row lists the complete calls a window gets when it is opened, in order, beginning with its
// creation. A further or missing call fails the row, not just a wrong one.
void TestAdminHub::contract_data()
{
    QTest::addColumn<AdminHub::WindowType>("type");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("start") << AdminHub::StartWindowType
                           << QStringList{"1:create()", "1:updateLanguage", "1:setCalibrationResult(0)"};
    // The list call reports 0 classifiers and -1 for the selection, the state of a hub that has
    // not fetched any; the used classifier is still without a URL.
    QTest::newRow("settings") << AdminHub::SettingsWindowType
                              << QStringList{"2:create(language=1,eegEmulation=0)", "2:updateLanguage",
                                             "2:UpdateClassificatorsList(0,-1)", "2:UpdateUsedClassificators()"};
    // The address is the one contract() writes to deployment.ini, handed over because no
    // classifier is selected.
    QTest::newRow("calibration") << AdminHub::CalibrationFormType
                                 << QStringList{"3:create(http://127.0.0.1:9/default)", "3:UpdateFocus",
                                                "3:updateLanguage"};
    QTest::newRow("signal viewer") << AdminHub::GraphFormType << QStringList{"4:create()", "4:updateLanguage"};
    QTest::newRow("preview") << AdminHub::PresentationFormType
                             << QStringList{"5:create()", "5:UpdateFocus", "5:updateLanguage"};
}

void TestAdminHub::contract()
{
    QFETCH(AdminHub::WindowType, type);
    QFETCH(QStringList, expected);
    AdminHubFixture f;
    // Written before the hub starts, so that its default classifier address is known to the
    // calibration row. The other rows do not depend on it.
    QVERIFY(writeFileBytes(f.appDir() + "/deployment.ini", "[classifier]\ndefault_address=http://127.0.0.1:9/default\n"));
    const ProgramConfig config = LoopbackConfig().make();
    MainWindow *hub = f.start(&config);
    QVERIFY(hub);
    QVERIFY(f.show(type));
    QCOMPARE(f.calls, expected);
    QCOMPARE(hub->currentWindowType(), type);
    QVERIFY(hub->currentWindow() == f.factory->last);
    QVERIFY(hub->isVisible());
    QVERIFY(hub->windowFlags() & Qt::FramelessWindowHint);

    // A switch deletes the window, also for the same type.
    f.calls.clear();
    // Asking for the type already shown is no shortcut: the old window is destroyed first, then
    // the full sequence runs again on a new one.
    QVERIFY(f.show(type));
    QCOMPARE(f.calls.first(), QString::number(int(type)) + QStringLiteral(":destroyed"));
    QCOMPARE(f.calls.mid(1), expected);
}

void TestAdminHub::startWindowPingsOnceTheCheckIsDone()
{
    {
        AdminHubFixture f;
        const ProgramConfig config = LoopbackConfig().make();
        MainWindow *hub = f.start(&config);
        // Set by hand in place of a finished update check. The expected list then ends with the
        // ping, after the calibration result has been handed over.
        hub->m_updateCheckDone = true;
        hub->m_calibrationResult = 4020;
        QVERIFY(f.show(AdminHub::StartWindowType));
        QCOMPARE(f.calls, (QStringList{"1:create()", "1:updateLanguage", "1:setCalibrationResult(4020)",
                                       "1:StartPingTimer"}));
    }
    {
        AdminHubFixture f;
        // The second way to the ping: the check is not done, but the web service is emulated.
        // "-debugtab" is needed, since without it the hub turns the emulation off at its start.
        ProgramConfig config = LoopbackConfig().make();
        config.webServiceEmulation = 1;
        QVERIFY(f.start(&config, {"TessalineAdmin", "-debugtab"}));
        QVERIFY(f.show(AdminHub::StartWindowType));
        QCOMPARE(f.calls.last(), QStringLiteral("1:StartPingTimer"));
    }
}

// Without an update server the update check ends as under "-noupdates": done, and the shown start
// window's connection check started (under web-service emulation started, the check not done).
void TestAdminHub::updateCheckStartsThePing()
{
    for (const bool emulation : {false, true}) {
        AdminHubFixture f;
        ProgramConfig config = LoopbackConfig().make();
        config.webServiceEmulation = emulation ? 1 : 0;
        // Both passes get the same flag, so that the emulation switch is the only difference
        // between them.
        MainWindow *hub = f.start(&config, {"TessalineAdmin", "-debugtab"});
        // The check runs while another window is shown, so there is nobody to start the ping for
        // yet; the start window must catch up when it opens.
        QVERIFY(f.show(AdminHub::SettingsWindowType));
        f.calls.clear();
        QVERIFY(QMetaObject::invokeMethod(hub, "onTimerCheckUpdate"));
        QVERIFY(f.calls.isEmpty());
        // Under emulation the check is left undone, which is why a later tick pings again, whereas
        // a finished one stays silent.
        QCOMPARE(hub->m_updateCheckDone, !emulation);
        QVERIFY(f.show(AdminHub::StartWindowType));
        QCOMPARE(f.calls.filter("StartPingTimer").size(), 1);
        f.calls.clear();
        QVERIFY(QMetaObject::invokeMethod(hub, "onTimerCheckUpdate"));
        // Once done, a later check does nothing; under emulation it pings again.
        QCOMPARE(f.calls, emulation ? QStringList{"1:StartPingTimer"} : QStringList{});
    }
}

void TestAdminHub::calibrationGetsTheSelectedClassifier()
{
    AdminHubFixture f;
    const ProgramConfig config = LoopbackConfig().make();
    MainWindow *hub = f.start(&config);
    ClassificatorListItem a;
    a.url = QStringLiteral("http://127.0.0.1:7/a");
    ClassificatorListItem b;
    b.url = QStringLiteral("http://127.0.0.1:7/b");
    hub->m_classificators = {a, b};
    const QString fallback = hub->defaultClassifierAddress();
    // Indexes 0 and 1 give their own URLs. 2, one past the end, and -1, no selection, both give
    // the hub's default address.
    for (const auto &c : {qMakePair(1, b.url), qMakePair(0, a.url), qMakePair(2, fallback), qMakePair(-1, fallback)}) {
        hub->m_selectedClassificatorIndex = c.first;
        f.calls.clear();
        QVERIFY(f.show(AdminHub::CalibrationFormType));
        // From the second pass on, the calls begin with the destruction of the previous
        // calibration window, hence the filter. value(0) yields an empty string if there was no
        // creation, so the comparison fails instead of the program.
        QCOMPARE(f.calls.filter("create(").value(0), QStringLiteral("3:create(%1)").arg(c.second));
    }
}

void TestAdminHub::routing()
{
    AdminHubFixture f;
    const ProgramConfig config = LoopbackConfig().make();
    MainWindow *hub = f.start(&config);
    // Two samples with one channel each. The expected "(4,2)" is the device kind followed by the
    // number of samples.
    const KELTO_EEG_DATA_LIST samples{{{1, 0.5}}, {{1, 0.25}}};
    // What each window type receives of: main tick, EEG tick, samples, battery, headset start/stop.
    const QMap<int, QStringList> expected{
        {1, {"1:onTimerEeg", "1:OnUpdateEegData(4,2)", "1:OnUpdateBatteryState(77)"}},
        {2, {"2:onEegConnected", "2:onEegDisconnected"}},
        {3, {"3:onMainTimer", "3:onTimerEeg", "3:onNewEegData(4,2)", "3:OnUpdateBatteryState(77)"}},
        {4, {"4:onNewEegData(4,2)"}},
        {5, {}},
    };
    for (int type = 1; type <= 5; ++type) {
        QVERIFY(f.show(AdminHub::WindowType(type)));
        f.calls.clear();
        // Invoking by name reaches a slot whatever its access, and returns false if the name or
        // the argument types do not match, which QVERIFY turns into a failure.
        QVERIFY(QMetaObject::invokeMethod(hub, "onMainTimer"));
        QVERIFY(QMetaObject::invokeMethod(hub, "onTimerEeg"));
        QVERIFY(QMetaObject::invokeMethod(hub, "onNewEegData", Q_ARG(KELTO_EEG_DEVICES, KELTO_EEG_DEVICE_VESK8),
                                          Q_ARG(KELTO_EEG_DATA_LIST, samples)));
        QVERIFY(QMetaObject::invokeMethod(hub, "OnUpdateBatteryState", Q_ARG(int, 77)));
        hub->onEegConnected();
        hub->onEegDisconnected();
        // The order counts too: it is that of the calls above. Type 5 expects an empty list, so
        // the preview must receive nothing at all.
        QCOMPARE(f.calls, expected.value(type));
    }
    // With no window everything is dropped.
    hub->deleteCurrentWindow();
    // Also drops the entry of the window's destruction, so the final check sees only what the hub
    // forwarded afterwards.
    f.calls.clear();
    QVERIFY(QMetaObject::invokeMethod(hub, "onNewEegData", Q_ARG(KELTO_EEG_DEVICES, KELTO_EEG_DEVICE_VESK8),
                                      Q_ARG(KELTO_EEG_DATA_LIST, samples)));
    QVERIFY(QMetaObject::invokeMethod(hub, "onTimerEeg"));
    QVERIFY(f.calls.isEmpty());
}

// Both questions are answered with false while another window is shown. With the settings window
// they are passed to it each time and not remembered, as the changed answer after designerActive
// is cleared shows.
void TestAdminHub::settingsQuestions()
{
    AdminHubFixture f;
    const ProgramConfig config = LoopbackConfig().make();
    MainWindow *hub = f.start(&config);
    QVERIFY(f.show(AdminHub::StartWindowType));
    QVERIFY(!hub->IsCustomScreenDisplayed());
    QVERIFY(!hub->CheckChangesInConfiguration());
    QVERIFY(f.show(AdminHub::SettingsWindowType));
    f.calls.clear();
    QVERIFY(hub->IsCustomScreenDisplayed());
    QVERIFY(hub->CheckChangesInConfiguration());
    f.factory->last->designerActive = false;
    QVERIFY(!hub->IsCustomScreenDisplayed());
    QCOMPARE(f.calls, (QStringList{"2:CustomScreenDesignerTabIsActive", "2:CheckChangesInConfiguration",
                                   "2:CustomScreenDesignerTabIsActive"}));
}

void TestAdminHub::onlyTheLastRequestIsBuilt()
{
    AdminHubFixture f;
    const ProgramConfig config = LoopbackConfig().make();
    MainWindow *hub = f.start(&config);
    hub->showNewWindow(AdminHub::SettingsWindowType);
    QTest::qWait(50);
    // A request only schedules the switch: after 50 ms nothing has been built. The second request
    // therefore arrives in time to replace the first.
    QCOMPARE(hub->currentWindowType(), AdminHub::NoWindow);
    hub->showNewWindow(AdminHub::GraphFormType);
    QVERIFY(f.waitSwitched());
    // No entry begins with "2:", so the settings window was not even created and destroyed in
    // passing.
    QCOMPARE(f.calls, (QStringList{"4:create()", "4:updateLanguage"}));
    QCOMPARE(hub->currentWindowType(), AdminHub::GraphFormType);
}

void TestAdminHub::unknownTypeBuildsNothing()
{
    AdminHubFixture f;
    const ProgramConfig config = LoopbackConfig().make();
    MainWindow *hub = f.start(&config);
    QVERIFY(f.show(AdminHub::StartWindowType));
    f.calls.clear();
    // 7 is none of the known types. The switch still takes place, so the old window goes, but no
    // new one is built and the hub stays visible without a child.
    QVERIFY(f.show(AdminHub::WindowType(7)));
    QCOMPARE(f.calls, QStringList{"1:destroyed"});
    QVERIFY(!hub->currentWindow());
    QVERIFY(hub->isVisible());
}

// The emulation delivers a fixed number of samples per tick for each device kind. Kind 6 gives
// none, but the window is still called, with an empty list.
void TestAdminHub::eegEmulation_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("samples");
    QTest::newRow("kind 4") << 4 << 11;
    QTest::newRow("kind 2") << 2 << 12;
    QTest::newRow("kind 3") << 3 << 55;
    QTest::newRow("kind 6") << 6 << 0;
}

void TestAdminHub::eegEmulation()
{
    QFETCH(int, kind);
    QFETCH(int, samples);
    AdminHubFixture f;
    ProgramConfig config = LoopbackConfig().make();
    config.eegEmulation = 1;
    config.deviceKind = kind;
    MainWindow *hub = f.start(&config, {"TessalineAdmin", "-debugtab"});
    QVERIFY(f.show(AdminHub::StartWindowType));
    // Several ticks show that the number stays the same each time and that samples do not pile up
    // from one tick to the next.
    for (int tick = 0; tick < 3; ++tick) {
        f.calls.clear();
        QVERIFY(QMetaObject::invokeMethod(hub, "onTimerEeg"));
        // The samples first, then the window's own tick; nothing from the headset, which is not started.
        QCOMPARE(f.calls, (QStringList{QStringLiteral("1:OnUpdateEegData(%1,%2)").arg(kind).arg(samples),
                                       "1:onTimerEeg"}));
        // Each sample carries the channels 1 to 12, all with one common value from 0 to 99. For
        // kind 6 the list is empty and the loop checks nothing.
        for (const auto &sample : f.factory->last->lastList) {
            QCOMPARE(sample.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
            const double value = sample.value(1);
            QVERIFY(value >= 0.0 && value <= 99.0);
            for (int key = 2; key <= 12; ++key)
                QCOMPARE(sample.value(key), value);
        }
    }
}

// Two numbers lead to English: 1, and 5 as well. The file name always ends in the tag and is
// logged without its ".qm".
void TestAdminHub::language_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("file");
    QTest::newRow("0") << 0 << "ru" << "tessalineadmin_ru";
    QTest::newRow("4") << 4 << "de" << "tessalineadmin_de";
    QTest::newRow("1") << 1 << "en" << "tessalineadmin_en";
    QTest::newRow("5") << 5 << "en" << "tessalineadmin_en";
}

void TestAdminHub::language()
{
    QFETCH(int, language);
    QFETCH(QString, tag);
    QFETCH(QString, file);
    AdminHubFixture f;
    const ProgramConfig config = LoopbackConfig().make();
    MainWindow *hub = f.start(&config);
    // Without the ".qm" in the working folder: the warning.
    hub->updateLanguage(language);
    hub->getLogger()->Print("mark 1\n");
    QVERIFY(f.waitLog("mark 1"));
    QStringList log = f.logLines();
    int at = log.indexOf(QStringLiteral("Обновление перевода...") + tag);
    QVERIFY2(at >= 0, qPrintable(log.join('\n')));
    // The three lines must stand directly one after the other: the heading with the tag, the file
    // tried, then the warning.
    QCOMPARE(log.mid(at, 3), (QStringList{QStringLiteral("Обновление перевода...") + tag,
                                         QStringLiteral("Загрузка файла перевода:'%1'").arg(file),
                                         QStringLiteral("***WARNING!!! Ошибка загрузки файла перевода")}));
    // With it: installed, no warning.
    QVERIFY(QFile::copy(QStringLiteral(TESSALINE_ADMIN_BINARY_DIR "/") + file + ".qm", f.path(file + ".qm")));
    // The same language is set again on purpose: only the file in the working folder has changed
    // since the first attempt.
    hub->updateLanguage(language);
    hub->getLogger()->Print("mark 2\n");
    QVERIFY(f.waitLog("mark 2"));
    log = f.logLines();
    // The first attempt logged the same heading, so the search runs from the end to find the
    // second.
    at = log.lastIndexOf(QStringLiteral("Обновление перевода...") + tag);
    // The marker directly after the file line proves that no warning came between them.
    QCOMPARE(log.mid(at + 1, 2), (QStringList{QStringLiteral("Загрузка файла перевода:'%1'").arg(file), "mark 2"}));
    // The source texts are themselves Russian, so a translation into Russian may equal them and
    // proves nothing; in the other languages the word must come out different.
    if (language != 0)
        QVERIFY2(QCoreApplication::translate("MainWindow", "Внимание") != QStringLiteral("Внимание"), "not installed");
}

void TestAdminHub::destructionWithChildWindow()
{
    AdminHubFixture f;
    const ProgramConfig config = LoopbackConfig().make();
    QVERIFY(f.start(&config));
    QVERIFY(f.show(AdminHub::CalibrationFormType));
    f.calls.clear();
    // The window's destructor writes to the hub's log: the hub must still be whole then.
    f.hub.reset();
    // The child goes together with the hub and is reported once, with no other call made to it on
    // the way out.
    QCOMPARE(f.calls, QStringList{"3:destroyed"});
}

QTEST_MAIN(TestAdminHub)
#include "tst_adminhub.moc"
