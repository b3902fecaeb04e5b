// The settings tabs show the edited configuration: each widget its own field, values outside a
// box's range clamped on view and kept in the configuration; and filling them (configuration,
// scheme, language) hands nothing back to the window.
#include "settingstabsfixture.h"

#include "adminhub.h"
#include "datanetworkworker.h"

#include <QTranslator>

#include <numeric>

// Checks that the settings window puts the right value into each tested widget, and that filling
// the window never flows back out of it. The tests build a SettingsFixture and look widgets up by
// object name, comparing what they show with fixed expected numbers and, for out-of-range values,
// with what the configuration still holds. The last test refills an already built window by signal
// or language update and compares its edited configuration, the hub's calls and the dialogs before
// and after. The electrode replacement list is global, so the test that changes it sets it at its
// start and end.
class TestSettingsTabs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its _data slot by name: the table is built first, then the slot
    // runs once per row with its own fixture.
    void colours_data();
    void colours();
    void buttonAndDialogSizes();
    void flashPicture();
    void keyboard();
    void game();
    void eegAndDebug();
    void classifierLink();
    void german();
    void fillingCallsNoWindowOperation_data();
    void fillingCallsNoWindowOperation();
};

// Three different channels per index, so a swapped field and a swapped channel both show: index 4
// gives "rgb(41, 42, 43)", index 16 gives "rgb(161, 162, 163)".
static QString colour(int index)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(index * 10 + 1).arg(index * 10 + 2).arg(index * 10 + 3);
}

void TestSettingsTabs::colours_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("index");
    // Each edit is tied to the index of the colour it must show. The edit's name is also the row
    // name, so a failure names the widget at once.
    const QList<QPair<const char *, int>> rows = {
        {"lineEditBackgroundColorMainWindow", 0}, {"lineEditBackgroundColorChatWindow", 1},
        {"lineEditTextColorInChatWindow", 2}, {"lineEditTextToDelColorInChatWindow", 3},
        {"lineEditCellColorAtNormal", 4}, {"lineEditCellColorAtFlash", 5}, {"lineEditCellColorAtDisable", 6},
        {"lineEditSingColorAtNorma", 7}, {"lineEditSingColorAtFlash", 8}, {"lineEditSingColorAtDisable", 9},
        {"lineEditCellBorderColor", 10}, {"lineEditCellBorderColorFlash", 11}, {"lineEditCellBorderColorDisable", 12},
        {"lineEditTextColorInDialog", 13}, {"lineEditColorOverlayFlashPicture", 14},
        {"lineEditColorChatWindowBorder", 15}, {"lineEditCellShowBorderColor", 16},
    };
    for (const auto &row : rows)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << row.second;
}

void TestSettingsTabs::colours()
{
    QFETCH(QString, edit);
    QFETCH(int, index);
    SettingsFixture f;
    QLineEdit *line = f.window->findChild<QLineEdit *>(edit);
    // QVERIFY leaves the slot on a null pointer, so the lines below can use the edit. A renamed
    // widget fails here.
    QVERIFY(line);
    QCOMPARE(line->text(), colour(index));
    QVERIFY(line->isReadOnly());
}

void TestSettingsTabs::buttonAndDialogSizes()
{
    SettingsFixture f;
    QCOMPARE(f.value("spinBoxTextSzInCell"), 21);
    QCOMPARE(f.value("spinBoxTextSzInCellFast"), 50);
    QCOMPARE(f.value("spinBoxCellShowBorderWidth"), 3);
    QCOMPARE(f.value("spinBoxCellBorderWidth"), 4);
    QCOMPARE(f.value("spinBoxHideDialogDelay"), 15);
    // The scheme still holds 99 and 20 where the boxes above show 50 and 15: clamping belongs to
    // the view and must not be written back.
    QCOMPARE(f.scheme().quickTypingTextSize, 99);
    QCOMPARE(f.scheme().countdown, 20);
}

void TestSettingsTabs::flashPicture()
{
    SettingsFixture f;
    QVERIFY(f.checked("checkBoxUseFlashPicture"));
    QCOMPARE(f.text("lineEditStimulPicture"), QStringLiteral("star.png"));
    QCOMPARE(f.value("spinBoxFlashPictureMargins"), 7);
    QCOMPARE(f.value("spinBoxFlashPictureOverlayOpacity"), 33);
}

void TestSettingsTabs::keyboard()
{
    SettingsFixture f;
    QCOMPARE(f.value("spinBoxShowStimulTime"), 230);
    QCOMPARE(f.value("spinBoxHideStimulTime"), 40);
    QCOMPARE(f.value("spinBoxCalibButtonsCheck"), 17);
    QCOMPARE(f.value("spinBoxCalibCirclesCount"), 6);
    QCOMPARE(f.value("spinBoxCalibrationRelaxTime"), 25);
    QCOMPARE(f.value("sb_CheckboardParadigmStimulusCount"), 9);
    QVERIFY(f.checked("radioButtonNewChat"));
    // The unchosen button of each pair is checked as well, because two buttons that are both on
    // would pass a test of the chosen one alone.
    QVERIFY(!f.checked("radioButtonStandartKeyb"));
    QVERIFY(f.widget<QGroupBox>("gb_UseCheckboardParadigm")->isChecked());
    QVERIFY(f.checked("radioButtonPictureKeyb"));
    QVERIFY(!f.checked("radioButtonBaseKeyb"));
}

void TestSettingsTabs::game()
{
    SettingsFixture f;
    QCOMPARE(f.value("spinBoxGameLevel"), 1);
    // Level 1 holds 120 here, yet its box shows 100 in the loop below; this line proves that the
    // stored number stayed.
    QCOMPARE(f.scheme().levels[WorkScheme::LEVEL_MIN_CL1][0], 120);
    QVERIFY(f.checked("radioButtonRunGameBefore"));
    QVERIFY(!f.checked("radioButtonRunGameNone"));
    QVERIFY(f.checked("cb_Memory_Start"));
    QVERIFY(f.checked("cb_Memory_Short"));
    QCOMPARE(f.value("sb_MemorySecondCardTime"), 30);
    QCOMPARE(f.value("sb_MemoryStartDisplay"), 8);
    QCOMPARE(f.value("sb_MemoryGoalsTime"), 40);
    QCOMPARE(f.value("sb_MemoryRowsCount"), 3);
    QCOMPARE(f.value("sb_MemoryColsCount"), 5);
    QVERIFY(f.checked("checkBoxFruites"));
    QVERIFY(!f.checked("checkBoxAnimals"));
    QVERIFY(!f.checked("checkBoxColor"));
    QVERIFY(f.checked("checkBoxGray"));
    // Each level shows its own column of the table, level 1 from the first fill.
    for (int level = 1; level <= 5; ++level) {
        // For level 1 the box already holds 1, so setValue emits no change and the checks read
        // what the first fill left. From level 2 on, the change must reload the boxes.
        f.widget<QSpinBox>("spinBoxGameLevel")->setValue(level);
        // Columns count from 0 and levels from 1. Level 3 gives c = 2, so the boxes must show 220,
        // 120, 13, 5, 50 and 25.
        const int c = level - 1;
        QCOMPARE(f.value("sb_Game_ShowStimulTime"), (20 + c) * 10);
        QCOMPARE(f.value("sb_Game_HideStimulTime"), (10 + c) * 10);
        QCOMPARE(f.value("sb_Game_CalibButtonsCheck"), 11 + c);
        QCOMPARE(f.value("sb_Game_CalibCirclesCount"), 3 + c);
        QCOMPARE(f.value("sb_Game_CL0"), 40 + 5 * c);
        QCOMPARE(f.value("sb_Game_CL1"), level == 1 ? 100 : 15 + 5 * c);
    }
}

void TestSettingsTabs::eegAndDebug()
{
    SettingsFixture f;
    QVERIFY(f.checked("radioButtonVesk8"));
    QCOMPARE(f.text("lineEditEegPort"), QStringLiteral("127.0.0.1:9"));
    // The title is checked along with the address, since this group has to name the kind of
    // address that is entered.
    QCOMPARE(f.widget<QGroupBox>("groupBoxEEGPort")->title(), QStringLiteral("IP адрес ЭЭГ"));
    // Under EEG emulation the headset is not connected from here.
    QVERIFY(!f.widget("pushButtonConnectEEG")->isEnabled());
    QVERIFY(f.checked("checkBoxEegEmulator"));
    QVERIFY(!f.checked("checkBoxWebEmulator"));
    QVERIFY(f.checked("checkBoxClassificationEmulator"));
    QVERIFY(!f.checked("checkBoxNoDetecElectrodeLoosing"));
}

void TestSettingsTabs::classifierLink()
{
    SettingsFixture f;
    QComboBox *client = f.widget<QComboBox>("comboBoxChatIp");
    // One entry per address of this machine, so the count is asked from the same function instead
    // of being fixed.
    QCOMPARE(client->count(), DataNetworkWorker::getAllHostAddresses().size());
    QCOMPARE(client->currentText(), QStringLiteral("127.0.0.1"));
    QCOMPARE(f.text("lineEditClassificatorIp"), QStringLiteral("10.1.2.3"));
    // 65535 is the highest port number there is. The box stops there, while the edited
    // configuration keeps 70000, as the next line checks.
    QCOMPARE(f.value("spinBoxClassifPort"), 65535);
    QCOMPARE(f.edited().classifierPort, 70000);
    QCOMPARE(f.value("spinBoxChatPort"), 8123);
    QVERIFY(!f.checked("checkBoxUseHTTP"));
    QCOMPARE(f.text("lineEditClassificatorParams"), QStringLiteral("model=p300"));
}

// The tabs' texts in the program's German translation; the electrode choice is kept through it.
void TestSettingsTabs::german()
{
    // Every electrode starts as its own replacement, entry 4 holding 4. This comes before the
    // window is built because the list is global and may carry values from elsewhere.
    std::iota(std::begin(g_ElectrodeReplacesList), std::end(g_ElectrodeReplacesList), 0);
    SettingsFixture f;
    auto *electrodes = f.widget<QListWidget>("lw_EnabledElectrodes");
    // Unchecking the row must change entry 4 of the global list from 4 to 3, which is checked at
    // the end, after the language update.
    electrodes->item(4)->setCheckState(Qt::Unchecked);
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(TESSALINE_ADMIN_BINARY_DIR "/tessalineadmin_de.qm")));
    QCoreApplication::installTranslator(&german);
    // The texts are fetched while the translator is installed. It is removed before the
    // comparisons, so they read what the widgets themselves now hold.
    f.window->updateLanguage();
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(f.widget<QPushButton>("pushButtonConnectEEG")->text(), QStringLiteral("EEG verbinden"));
    QCOMPARE(f.widget<QGroupBox>("groupBoxEEGPort")->title(), QStringLiteral("EEG-IP-Adresse"));
    QCOMPARE(f.widget<QCheckBox>("checkBoxEegEmulator")->text(), QStringLiteral("EEG-Emulator"));
    QCOMPARE(f.widget<QCheckBox>("checkBoxUseHTTP")->text(), QStringLiteral("HTTP statt UDP verwenden"));
    QCOMPARE(f.widget<QGroupBox>("groupBox_5")->title(), QStringLiteral("Klassifikator-IP-Adresse"));
    QCOMPARE(f.widget<QRadioButton>("radioButtonNewChat")->text(), QStringLiteral("Sektoren"));
    QCOMPARE(f.widget<QCheckBox>("checkBoxFruites")->text(), QStringLiteral("Obst"));
    QCOMPARE(f.widget<QCheckBox>("checkBoxUseFlashPicture")->text(),
             QStringLiteral("Bild während der Stimulation verwenden"));
    QCOMPARE(f.widget<QGroupBox>("groupBoxBackgroundColorMainWindow")->title(),
             QStringLiteral("Hintergrundfarbe des Bildschirms"));
    QCOMPARE(f.widget<QGroupBox>("groupBoxTextSzInCell")->title(), QStringLiteral("Tastentext"));
    // Searched under its own tab, so that a box of the same plain name elsewhere in the window
    // cannot be taken for it.
    QCOMPARE(f.widget("tabDialog")->findChild<QGroupBox *>(QStringLiteral("groupBox1"))->title(),
             QStringLiteral("Textfarbe des Countdown-Dialogs"));
    // Renaming the rows must not reset their check marks: the text, the mark and the replacement
    // entry are all compared after the update.
    QCOMPARE(electrodes->item(4)->text(), QStringLiteral("Oz"));
    QCOMPARE(electrodes->item(4)->checkState(), Qt::Unchecked);
    QCOMPARE(g_ElectrodeReplacesList[4], 3);
    std::iota(std::begin(g_ElectrodeReplacesList), std::end(g_ElectrodeReplacesList), 0);
}

void TestSettingsTabs::fillingCallsNoWindowOperation_data()
{
    QTest::addColumn<QString>("fill");
    QTest::newRow("configChanged") << "config";
    QTest::newRow("updateColorScheme") << "scheme";
    QTest::newRow("updateLanguage") << "language";
    QTest::newRow("configChanged, current scheme index out of range") << "no scheme";
}

void TestSettingsTabs::fillingCallsNoWindowOperation()
{
    QFETCH(QString, fill);
    // Every box shows another value than before, so each widget emits its change while it is filled.
    ProgramConfig first = distinctConfig();
    SettingsFixture f(first);
    ProgramConfig other = first;
    WorkScheme scheme = other.getCurrentScheme();
    // No channel here ends in 1, 2 or 3 in the order colour() gives them, so this colour equals
    // none of those expected by the colours test.
    for (auto &c : scheme.colors.colors)
        c = qRgb(200, 100, 50);
    scheme.captionTextSize = 33;
    scheme.countdown = 5;
    scheme.useFlashPicture = 0;
    scheme.flashPictureMargins = 1;
    scheme.showTime = 40;
    scheme.calibrationCycles = 9;
    scheme.checkerboard = 0;
    scheme.keyboardType = 0;
    scheme.calibrationKeyboard = 0;
    for (auto &row : scheme.levels)
        row.fill(12);
    scheme.memoryPictureKinds = 0;
    scheme.memoryRows = 6;
    // The scheme edited above is a local copy; without this call the new configuration would still
    // carry the old one.
    other.replaceCurrentScheme(scheme);
    other.deviceKind = 2;
    // The address is plain digits this time, and it must appear as the number 44 in the port box.
    other.headsetAddress = QStringLiteral("44");
    other.eegEmulation = 0;
    other.classifierPort = 8000;
    other.useHttp = 1;
    other.runGame = 0;
    other.memoryStart = 0;
    // Building the fixture fills the window too. Clearing the spies here leaves only the signals
    // of the fill under test to be counted.
    f.clearSpies();
    // A snapshot of the window's own configuration. The fills below show other values, yet must
    // leave this one equal.
    const ProgramConfig before = f.edited();
    if (fill == "config") {
        emit f.window->configChanged(other);
        // The single signal is the one emitted above; a second would mean that a widget's change
        // was sent out again. The port box then proves that the fill took place.
        QCOMPARE(f.configSpy->count(), 1);
        QCOMPARE(f.schemeSpy->count(), 0);
        QCOMPARE(f.value("spinBoxEegPort"), 44);
    } else if (fill == "no scheme") {
        // Shown as a default scheme; the configuration gains none.
        other.currentScheme = 7;
        // Only three schemes or so would be expected, so index 7 is out of range; size and index
        // are compared afterwards to show that neither was repaired in place.
        const int schemes = other.schemes.size();
        emit f.window->configChanged(other);
        QCOMPARE(other.schemes.size(), schemes);
        QCOMPARE(other.currentScheme, 7);
        QCOMPARE(f.value("spinBoxTextSzInCell"), WorkScheme().captionTextSize);
    } else if (fill == "scheme") {
        emit f.window->updateColorScheme(scheme, 0);
        // A scheme signal must not set off a configuration signal, and its own count stays at the
        // one emission above.
        QCOMPARE(f.configSpy->count(), 0);
        QCOMPARE(f.schemeSpy->count(), 1);
        QCOMPARE(f.value("spinBoxTextSzInCell"), 33);
    } else {
        f.window->updateLanguage();
        QCOMPARE(f.schemeSpy->count(), 0);
    }
    // Common to all four rows: the edited configuration is unchanged, the hub received no call and
    // no dialog was opened.
    QVERIFY(f.edited() == before);
    QCOMPARE(f.hub->calls(), QStringList());
    QCOMPARE(f.dialogs().calls, QStringList());
}

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestSettingsTabs)
#include "tst_settingstabs.moc"
