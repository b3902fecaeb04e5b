// The EEG and debug tabs: which electrode stands in for a switched-off one and when the list locks,
// the device kinds, the connect buttons, and the four debug switches.
#include "settingstabsfixture.h"

#include "eegtab.h"
#include "electrodechoice.h"

#include <numeric>

using Enabled = std::array<bool, 8>;
using Replaces = std::array<int, 8>;
// QFETCH and addColumn need both types registered with Qt's meta-type system. The aliases are
// required as well: the comma in std::array<bool, 8> would split the macro's argument in two.
Q_DECLARE_METATYPE(Enabled)
Q_DECLARE_METATYPE(Replaces)

class TestEegTab : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Restoring the table after each test as well keeps a changed choice from outliving the test
    // that made it.
    void cleanup() { init(); }
    void substitution_data();
    void substitution();
    void listSubstitution_data();
    void listSubstitution();
    void fiveToFourLocks();
    void reset();
    void deviceKinds_data();
    void deviceKinds();
    void addressToldOnEditingFinished();
    void deviceButtons();
    void connectButtons();
    void debugSwitches_data();
    void debugSwitches();
};

// Rows P3, Po7, O1, Pz, Oz, O2, Po8, P4.
static Enabled onlyOff(std::initializer_list<int> off)
{
    Enabled on;
    // A plain std::array<bool, 8> starts with indeterminate values, so every entry is set before
    // the listed rows are cleared. onlyOff({0}) gives false followed by seven times true;
    // onlyOff({}) gives all true.
    on.fill(true);
    for (int i : off)
        on[i] = false;
    return on;
}

static QListWidget *electrodes(SettingsFixture &f)
{
    return f.widget<QListWidget>("lw_EnabledElectrodes");
}

// Reports whether each row can be operated, not whether it is ticked. The two differ once the list
// locks: ticked rows are then disabled, while unticked rows stay enabled.
static Enabled enabledFlags(QListWidget *list)
{
    Enabled out{};
    for (int i = 0; i < 8; ++i)
        out[size_t(i)] = list->item(i)->flags() & Qt::ItemIsEnabled;
    return out;
}

// Copies the global C array into a std::array, because QCOMPARE can then compare all eight entries
// by value.
static Replaces table()
{
    Replaces out{};
    std::copy(std::begin(g_ElectrodeReplacesList), std::end(g_ElectrodeReplacesList), out.begin());
    return out;
}

// Writes 0 to 7 into the global table, so that each electrode stands for itself. The table
// outlives any settings window, and without this step one test's choice would show up in the next.
void TestEegTab::init()
{
    std::iota(std::begin(g_ElectrodeReplacesList), std::end(g_ElectrodeReplacesList), 0);
}

// Entry i of "replaces" is the row whose signal row i uses. An enabled row keeps its own number; a
// disabled one takes the nearest enabled row above, and only if there is none above, the first
// enabled row below. With rows 4 and 5 off, both go up to 3; with row 0 off, nothing is above, so
// it takes 1.
void TestEegTab::substitution_data()
{
    QTest::addColumn<Enabled>("on");
    QTest::addColumn<Replaces>("replaces");
    QTest::addColumn<bool>("locked");
    QTest::newRow("all on") << onlyOff({}) << Replaces{0, 1, 2, 3, 4, 5, 6, 7} << false;
    QTest::newRow("P3 off: the first enabled below") << onlyOff({0}) << Replaces{1, 1, 2, 3, 4, 5, 6, 7} << false;
    QTest::newRow("Oz and O2 off: both Pz") << onlyOff({4, 5}) << Replaces{0, 1, 2, 3, 3, 3, 6, 7} << false;
    QTest::newRow("P4 off: the nearest above") << onlyOff({7}) << Replaces{0, 1, 2, 3, 4, 5, 6, 6} << false;
    // Five enabled rows are the fewest that leave the list unlocked; the next row of data, with
    // four, is the first locked one.
    QTest::newRow("five on") << onlyOff({0, 1, 2}) << Replaces{3, 3, 3, 3, 4, 5, 6, 7} << false;
    QTest::newRow("only Pz, Oz, O2, Po8") << onlyOff({0, 1, 2, 7}) << Replaces{3, 3, 3, 3, 4, 5, 6, 6} << true;
    QTest::newRow("three on still locked") << onlyOff({0, 1, 2, 3, 7}) << Replaces{4, 4, 4, 4, 4, 5, 6, 6} << true;
    // Never reachable through the list; the readers index channels by these entries.
    QTest::newRow("none on keeps every own signal") << onlyOff({0, 1, 2, 3, 4, 5, 6, 7})
                                                    << Replaces{0, 1, 2, 3, 4, 5, 6, 7} << true;
}

// Checks the calculation alone, without a window or the global table, so a failure here points to
// ElectrodeChoice and not to the list.
void TestEegTab::substitution()
{
    QFETCH(Enabled, on);
    QFETCH(Replaces, replaces);
    QFETCH(bool, locked);
    const ElectrodeChoice choice = ElectrodeChoice::fromEnabled(on);
    QCOMPARE(choice.replaces, replaces);
    QCOMPARE(choice.locked(), locked);
    QCOMPARE(choice.enabled, int(std::count(on.begin(), on.end(), true)));
}

// "rowsEnabled" describes the item flags after the clicks, not the ticks. In the locked case the
// ticked rows 3 to 6 are disabled, so no fifth electrode can be switched off, while the unticked
// 0, 1, 2 and 7 stay enabled and can be ticked again.
void TestEegTab::listSubstitution_data()
{
    QTest::addColumn<QList<int>>("untick");
    QTest::addColumn<Replaces>("replaces");
    QTest::addColumn<Enabled>("rowsEnabled");
    QTest::newRow("P3 off") << QList<int>{0} << Replaces{1, 1, 2, 3, 4, 5, 6, 7} << onlyOff({});
    QTest::newRow("Oz and O2 off") << QList<int>{4, 5} << Replaces{0, 1, 2, 3, 3, 3, 6, 7} << onlyOff({});
    QTest::newRow("only Pz, Oz, O2, Po8, locked") << QList<int>{0, 1, 2, 7} << Replaces{3, 3, 3, 3, 4, 5, 6, 6}
                                                 << Enabled{true, true, true, false, false, false, false, true};
}

void TestEegTab::listSubstitution()
{
    QFETCH(QList<int>, untick);
    QFETCH(Replaces, replaces);
    QFETCH(Enabled, rowsEnabled);
    {
        // The inner scope destroys the first window before the second is created, so the choice
        // has to survive without any widget holding it.
        SettingsFixture f;
        // The rows change one at a time, so the table is worked out from each intermediate state.
        // For {4, 5} it passes through 0, 1, 2, 3, 3, 5, 6, 7 before row 5 goes to 3 as well.
        for (int row : untick)
            electrodes(f)->item(row)->setCheckState(Qt::Unchecked);
        QCOMPARE(table(), replaces);
        QCOMPARE(enabledFlags(electrodes(f)), rowsEnabled);
        // The choice is no setting: nothing reaches the window or the hub.
        QCOMPARE(f.configSpy->count(), 0);
        QCOMPARE(f.hub->calls(), QStringList());
    }
    // A new settings window shows the choice made before.
    SettingsFixture again;
    for (int i = 0; i < 8; ++i)
        QCOMPARE(electrodes(again)->item(i)->checkState(), untick.contains(i) ? Qt::Unchecked : Qt::Checked);
    // Opening the second window must not alter the table either: filling the check boxes could
    // otherwise write a partial choice back.
    QCOMPARE(table(), replaces);
    QCOMPARE(enabledFlags(electrodes(again)), rowsEnabled);
}

void TestEegTab::fiveToFourLocks()
{
    SettingsFixture f;
    QListWidget *list = electrodes(f);
    for (int row : {0, 1, 2})
        list->item(row)->setCheckState(Qt::Unchecked);
    // Rows 3 to 7 are still ticked, five in all, so nothing is locked yet.
    QCOMPARE(enabledFlags(list), onlyOff({}));
    // This leaves 3, 4, 5 and 7 ticked. Those four become disabled, and the unticked 0, 1, 2 and 6
    // remain open as the way out of the lock.
    list->item(6)->setCheckState(Qt::Unchecked);
    QCOMPARE(enabledFlags(list), (Enabled{true, true, true, false, false, false, true, false}));
    // Ticking any one again unlocks every row.
    list->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(enabledFlags(list), onlyOff({}));
    // Row 0 has nothing above it and takes 1 from below; row 2 takes 1 from above; row 6 takes 5
    // although 7 is just as near, because the search upwards comes first.
    QCOMPARE(table(), (Replaces{1, 1, 1, 3, 4, 5, 5, 7}));
}

void TestEegTab::reset()
{
    SettingsFixture f;
    // Starting from a locked list makes the reset prove three things at once: the table, the row
    // flags and the ticks all return to the full set.
    for (int row : {0, 1, 2, 7})
        electrodes(f)->item(row)->setCheckState(Qt::Unchecked);
    f.window->findChild<EegTab *>()->resetElectrodeList();
    QCOMPARE(table(), (Replaces{0, 1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(enabledFlags(electrodes(f)), onlyOff({}));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(electrodes(f)->item(i)->checkState(), Qt::Checked);
}

// Kind 2 shows the number box, kind 4 the text line and kind 3 neither. "port" is the value
// expected in the number box even when it is hidden: for kind 3 it stays 0 although the address is
// "55".
void TestEegTab::deviceKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("checkedButton");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("spinShown");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("lineShown");
    QTest::newRow("2, a port") << 2 << "123" << "radioButtonOrv" << "Номер порта ЭЭГ" << true << 123 << false;
    QTest::newRow("2, not a number") << 2 << "abc" << "radioButtonOrv" << "Номер порта ЭЭГ" << true << 0 << false;
    QTest::newRow("3") << 3 << "55" << "radioButtonAster52" << "" << false << 0 << false;
    QTest::newRow("4") << 4 << "127.0.0.1:9" << "radioButtonVesk8" << "IP адрес ЭЭГ" << false << 0 << true;
}

void TestEegTab::deviceKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, address);
    QFETCH(QString, checkedButton);
    QFETCH(QString, title);
    QFETCH(bool, spinShown);
    QFETCH(int, port);
    QFETCH(bool, lineShown);
    // Kind and address go into the configuration before the fixture builds the window, so this
    // tests what the tab shows on opening, without any click.
    ProgramConfig config = distinctConfig();
    config.deviceKind = kind;
    config.headsetAddress = address;
    SettingsFixture f(config);
    QVERIFY(f.window->findChild<QRadioButton *>(checkedButton)->isChecked());
    QCOMPARE(f.widget<QGroupBox>("groupBoxEEGPort")->title(), title);
    QSpinBox *spin = f.widget<QSpinBox>("spinBoxEegPort");
    // isHidden() reports the widget's own state. isVisible() would also be false whenever a parent
    // is not shown, for example on a tab that is not the current one.
    QCOMPARE(!spin->isHidden(), spinShown);
    QCOMPARE(spin->value(), port);
    QCOMPARE(!f.widget("lineEditEegPort")->isHidden(), lineShown);
    if (lineShown)
        QCOMPARE(f.text("lineEditEegPort"), address);
    // What the boxes show is not stored back: "abc" stays, no 0 reaches the window.
    QCOMPARE(f.edited().headsetAddress, address);
    QCOMPARE(f.configSpy->count(), 0);
}

void TestEegTab::addressToldOnEditingFinished()
{
    SettingsFixture f;
    QLineEdit *line = f.widget<QLineEdit>("lineEditEegPort");
    // Selecting the old text makes the typed address replace it and not be added to it.
    line->selectAll();
    QTest::keyClicks(line, "127.0.0.2:5");
    QCOMPARE(f.edited().headsetAddress, QStringLiteral("127.0.0.1:9"));
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(f.edited().headsetAddress, QStringLiteral("127.0.0.2:5"));
    // One notification for the whole edit: the keystrokes before Return must not have produced
    // any.
    QCOMPARE(f.configSpy->count(), 1);

    // Kind 2's number goes on with every step.
    f.clearSpies();
    f.widget<QRadioButton>("radioButtonOrv")->click();
    QCOMPARE(f.edited().deviceKind, 2);
    QCOMPARE(f.configSpy->count(), 1);
    f.widget<QSpinBox>("spinBoxEegPort")->stepUp();
    QCOMPARE(f.edited().headsetAddress, QStringLiteral("1"));
}

void TestEegTab::deviceButtons()
{
    SettingsFixture f;
    QWidget *spin = f.widget("spinBoxEegPort");
    QWidget *line = f.widget("lineEditEegPort");
    f.widget<QRadioButton>("radioButtonAster52")->click();
    QCOMPARE(f.edited().deviceKind, 3);
    QVERIFY(spin->isHidden() && line->isHidden());
    QCOMPARE(f.widget<QGroupBox>("groupBoxEEGPort")->title(), QString());
    f.widget<QRadioButton>("radioButtonOrv")->click();
    QCOMPARE(f.edited().deviceKind, 2);
    QVERIFY(!spin->isHidden() && line->isHidden());
    f.widget<QRadioButton>("radioButtonVesk8")->click();
    QCOMPARE(f.edited().deviceKind, 4);
    QVERIFY(spin->isHidden() && !line->isHidden());
    // One notification per button pressed. Showing and hiding the address boxes must not add
    // further ones.
    QCOMPARE(f.configSpy->count(), 3);
}

void TestEegTab::connectButtons()
{
    ProgramConfig config = distinctConfig();
    config.eegEmulation = 0;
    SettingsFixture f(config);
    auto *connectButton = f.widget<QPushButton>("pushButtonConnectEEG");
    auto *disconnectButton = f.widget<QPushButton>("pushButtonDisconnectEEG");
    QVERIFY(connectButton->isEnabled());
    QVERIFY(!disconnectButton->isEnabled());
    EegTab *tab = f.window->findChild<EegTab *>();
    // false disables both buttons; true offers connecting only and never enables disconnecting by
    // itself, as the last check of this test confirms after a disconnect.
    tab->enableConnectBtns(false);
    QVERIFY(!connectButton->isEnabled() && !disconnectButton->isEnabled());
    tab->enableConnectBtns(true);
    QVERIFY(connectButton->isEnabled() && !disconnectButton->isEnabled());

    // The hub's question declined: nothing is started.
    f.hub->m_configurationChanged = false;
    connectButton->click();
    // The full call list is compared, so a declined question must end the click before
    // startEegDevice is reached.
    QCOMPARE(f.hub->calls(), QStringList{"CheckChangesInConfiguration"});
    QVERIFY(connectButton->isEnabled());

    // Each step clears the recorded calls, because the exact comparison would otherwise include
    // those of the step before.
    f.hub->clearCalls();
    f.hub->m_configurationChanged = true;
    f.hub->m_startEegResult = true;
    connectButton->click();
    QCOMPARE(f.hub->calls(), (QStringList{"CheckChangesInConfiguration", "startEegDevice"}));
    QVERIFY(!connectButton->isEnabled() && disconnectButton->isEnabled());
    // After a connection the connect button is enabled again: the next is one more on its own.
    f.hub->clearCalls();
    disconnectButton->click();
    // Here the calls are filtered by name, so others made while disconnecting do not matter, but
    // stopEegDevice must occur exactly once.
    QCOMPARE(f.hub->calls(QStringList{"stopEegDevice"}), QStringList{"stopEegDevice"});
    QVERIFY(connectButton->isEnabled() && !disconnectButton->isEnabled());
    tab->enableConnectBtns(true);
    QVERIFY(!disconnectButton->isEnabled());
}

void TestEegTab::debugSwitches_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("line");
    QTest::newRow("EEG emulation") << "checkBoxEegEmulator" << "Переключен режим эмуляции ЭЭГ, теперь: %1";
    QTest::newRow("web-service emulation") << "checkBoxWebEmulator" << "Переключен режим эмуляции веб-сервиса, теперь: %1";
    QTest::newRow("classifier emulation") << "checkBoxClassificationEmulator"
                                          << "Переключен режим эмуляции классификатора, теперь: %1";
    QTest::newRow("ignore electrode loss") << "checkBoxNoDetecElectrodeLoosing"
                                           << "Переключен режим определения отвала электродов, теперь: %1";
}

// Any box name not matched above falls through to ignoreElectrodeLoss. A new switch needs its own
// branch, or its row would silently read the wrong field.
static int debugField(const ProgramConfig &config, const QString &box)
{
    if (box == "checkBoxEegEmulator")
        return config.eegEmulation;
    if (box == "checkBoxWebEmulator")
        return config.webServiceEmulation;
    if (box == "checkBoxClassificationEmulator")
        return config.classifierEmulation;
    return config.ignoreElectrodeLoss;
}

void TestEegTab::debugSwitches()
{
    QFETCH(QString, box);
    QFETCH(QString, line);
    ProgramConfig config = distinctConfig();
    // All four start at 0, so the first click on any box ticks it.
    config.eegEmulation = config.webServiceEmulation = config.classifierEmulation = config.ignoreElectrodeLoss = 0;
    SettingsFixture f(config);
    QCheckBox *check = f.window->findChild<QCheckBox *>(box);
    // The fields store the Qt::CheckState number, so a ticked box gives 2 and not 1; the second
    // click returns it to 0.
    for (int state : {2, 0}) {
        check->click();
        QCOMPARE(debugField(f.edited(), box), state);
        // The log line may come later than the click, hence the polling. The number is filled into
        // the pattern, so the line for 2 cannot satisfy the check for 0.
        QTRY_VERIFY(f.hub->logLines().join(QString()).contains(line.arg(state)));
    }
}

QTEST_MAIN(TestEegTab)
#include "tst_eegtab.moc"
