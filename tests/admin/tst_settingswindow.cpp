// The settings window on the fake hub with scripted dialogs, in a scratch working folder: Save and
// its failure, Save-as, scheme files, deleting, leaving, the pages in and outside debug mode.
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "settingswindowfixture.h"
#include "simulatorprocess.h"
#include "testfiles.h"

namespace {

// These texts are compared in full with the recorded dialog calls, so a reworded message in the
// window must be reworded here too.
const QString kSaved = QStringLiteral("Данные сохранены");
const QString kSaveFailed = QStringLiteral("Ошибка сохранения файла");
const QString kLeaveQuestion = QStringLiteral("В конфигурацию были внесены изменения, сохранить конфигурацию?");
// Expected when rows times columns is odd. The larger side gives way, and the rows do so when both
// are equal: 3x3 becomes 2x3, 3x5 becomes 3x4.
const QString kRowsMessage =
    QStringLiteral("В игре Мемори получается нечетное число ячеек. Количество строк будет уменьшено на 1");
const QString kColumnsMessage =
    QStringLiteral("В игре Мемори получается нечетное число ячеек. Количество колонок будет уменьшено на 1");

// Only the name differs from a default scheme, so a test can follow one scheme through copying and
// deleting by its name.
WorkScheme named(const QString &name)
{
    WorkScheme scheme;
    scheme.name = name;
    return scheme;
}

// "config.cfg" made a folder: the save's final rename onto it fails.
void blockConfigFile()
{
    // The path is relative, so the folder lands in the current directory, which must already be
    // the scratch one. Both tests that use it call it after the scene has opened.
    QDir().mkdir(QStringLiteral("config.cfg"));
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with a _data partner once for each row. Each
// run builds its own SettingsScene, so no edit, dialog script or file passes from one to the next.
class TestSettingsWindow : public QObject
{
    Q_OBJECT
private slots:
    void saveParity_data();
    void saveParity();
    void failedSaveKeepsEditsUnsaved_data();
    void failedSaveKeepsEditsUnsaved();
    void failedSaveAsAndReset();
    void saveAs();
    void loadScheme_data();
    void loadScheme();
    void exportScheme_data();
    void exportScheme();
    void deleteScheme_data();
    void deleteScheme();
    void leavingWithoutEdits_data();
    void leavingWithoutEdits();
    void leavingWithEdits();
    void exitWithEditAndNo();
    void checkChangesInConfiguration();
    void pagesAndDebugSwitches_data();
    void pagesAndDebugSwitches();
    void headsetButtons();
    void openedWithHeadsetStreaming();
};

void TestSettingsWindow::saveParity_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("savedRows");
    QTest::addColumn<int>("savedColumns");
    // 3x3 is 9 cells and neither side is larger: the rows are cut, leaving 2x3 = 6.
    QTest::newRow("3x3 rows") << 3 << 3 << kRowsMessage << 2 << 3;
    // 3x5 is 15 cells and the columns are the larger side, so 5 goes to 4 and 12 cells remain.
    QTest::newRow("3x5 columns") << 3 << 5 << kColumnsMessage << 3 << 4;
    QTest::newRow("5x3 rows") << 5 << 3 << kRowsMessage << 4 << 3;
    // 12 cells are even already. The null message tells the test to expect no parity box and
    // unchanged sizes.
    QTest::newRow("4x3 even") << 4 << 3 << QString() << 4 << 3;
}

// Follows one click on Save from an edited window to the file, the saved copy and the hub, and
// checks the order of the steps as well as their results.
void TestSettingsWindow::saveParity()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, message);
    QFETCH(int, savedRows);
    QFETCH(int, savedColumns);
    SettingsScene scene;
    SettingsWindow *w = scene.open();
    // The slots are called directly, so the values reach the edited copy whatever ranges the input
    // widgets have.
    w->on_sb_MemoryRowsCount_valueChanged(rows);
    w->on_sb_MemoryColsCount_valueChanged(columns);
    w->on_lineEditRespLogin_textChanged(QStringLiteral("новый"));
    // The edits above may leave entries of their own. The lists are compared whole below, so they
    // must hold only what the click causes.
    scene.timeline.clear();
    scene.dialogs().calls.clear();
    scene.hub->clearCalls();

    w->form()->pushButtonSave->click();

    // Owner-only at once: the files hold the password.
    QCOMPARE(SettingsScene::mode(scene.path("config.cfg")), 0600);
    QCOMPARE(SettingsScene::mode(scene.path("1.bin")), 0600);
    // Read from the disk into a new object. The file, the edited copy and the saved copy must all
    // agree, which also shows that the parity cut reached the edited copy and not just the file.
    ProgramConfig fresh;
    QVERIFY(SettingsScene::readBack(fresh));
    QVERIFY(fresh == w->editedConfig());
    QVERIFY(w->savedConfig() == w->editedConfig());
    QCOMPARE(fresh.login, QStringLiteral("новый"));
    QCOMPARE(fresh.schemes.at(fresh.currentScheme).memoryRows, savedRows);
    QCOMPARE(fresh.schemes.at(fresh.currentScheme).memoryColumns, savedColumns);

    // Both expected lists are built in the order of the steps. For 3x3 the dialogs are the rows
    // message, then the saved message, and the timeline is configChanged@1,
    // previewReloaded@1,hub=1. For 4x3 there is one dialog and only previewReloaded@0,hub=1.
    QStringList dialogs;
    QStringList timeline;
    if (!message.isEmpty()) {
        dialogs << QStringLiteral("information(Внимание|%1)").arg(message);
        // The box is closed before the change reaches the tabs.
        timeline << QStringLiteral("configChanged@1");
    }
    dialogs << box("information", kSaved);
    // The hub gets the saved copy, then the preview reloads, then the message.
    timeline << QStringLiteral("previewReloaded@%1,hub=1").arg(message.isEmpty() ? 0 : 1);
    QCOMPARE(scene.dialogs().calls, dialogs);
    QCOMPARE(scene.timeline, timeline);
    QCOMPARE(scene.hub->calls(), QStringList{"updateConfig"});
    QVERIFY(scene.hub->m_config == w->editedConfig());
    QVERIFY(scene.hub->logLines().join(QString()).contains(QStringLiteral("Сохранение конфигурации\n")));
}

// Each row is a slot that leaves the window or starts another action, with the hub call expected
// once the edits are dropped. Exit has a null call because none of the watched hub calls belongs
// to it.
void TestSettingsWindow::failedSaveKeepsEditsUnsaved_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("hubCall");
    QTest::newRow("info") << "on_pushButtonInfo_clicked" << "showNewWindow(1)";
    QTest::newRow("calibration") << "on_pushButtonCalibration_clicked" << "showNewWindow(3)";
    QTest::newRow("example") << "on_pushButtonShowExample_clicked" << "showNewWindow(5)";
    QTest::newRow("signals") << "on_pushButtonImpedance_clicked" << "showNewWindow(4)";
    QTest::newRow("chat") << "on_pushButtonChat_clicked" << "startChatting";
    QTest::newRow("exit") << "on_pushButtonExit_clicked" << QString();
}

// Takes one edit through three steps while the file stays blocked: a plain Save, a Yes to the
// leave question, and a No. Only the No lets the action run, since it needs no save.
void TestSettingsWindow::failedSaveKeepsEditsUnsaved()
{
    QFETCH(QString, slot);
    QFETCH(QString, hubCall);
    SettingsScene scene;
    SettingsWindow *w = scene.open();
    const QString oldLogin = w->savedConfig().login;
    blockConfigFile();
    w->on_lineEditRespLogin_textChanged(QStringLiteral("другой"));

    w->form()->pushButtonSave->click();
    QCOMPARE(scene.dialogs().calls, QStringList{box("warning", kSaveFailed)});
    QCOMPARE(scene.hub->count(QStringLiteral("updateConfig")), 0);
    // Timeline entries carry a suffix after the name, so the joined text is searched for the name
    // alone.
    QVERIFY(!scene.timeline.join(QString()).contains(QStringLiteral("previewReloaded")));
    // A failed save must leave the saved copy and the hub at the old login. Had the saved copy
    // moved on, the window would see no difference from the edited one and the question below
    // would not come.
    QCOMPARE(w->savedConfig().login, oldLogin);
    QCOMPARE(scene.hub->m_config.login, oldLogin);

    // Yes, and the save fails again: the action is called off, the window stays.
    scene.dialogs().calls.clear();
    scene.dialogs().answers = {QMessageBox::Yes};
    // The slot is found by its name at run time. invokeMethod returns false when there is no such
    // slot, so a rename fails here. For the exit row this covers the question and the edit;
    // leaving the event loop is checked in exitWithEditAndNo.
    QVERIFY(QMetaObject::invokeMethod(w, slot.toLatin1().constData()));
    QCOMPARE(scene.dialogs().calls, (QStringList{box("question", kLeaveQuestion), box("warning", kSaveFailed)}));
    // Passing names to calls() narrows the list to those calls, so other traffic with the hub does
    // not disturb the comparison.
    QCOMPARE(scene.hub->calls({"showNewWindow", "startChatting", "updateConfig"}), QStringList());
    QCOMPARE(w->editedConfig().login, QStringLiteral("другой"));

    // No: the edits are dropped and the tabs refilled, then the action.
    scene.dialogs().calls.clear();
    scene.timeline.clear();
    scene.dialogs().answers = {QMessageBox::No};
    QVERIFY(QMetaObject::invokeMethod(w, slot.toLatin1().constData()));
    QCOMPARE(scene.dialogs().calls, QStringList{box("question", kLeaveQuestion)});
    // One refill, recorded after the single question. Without it the tabs would go on showing the
    // dropped login.
    QCOMPARE(scene.timeline, QStringList{"configChanged@1"});
    QCOMPARE(w->editedConfig().login, oldLogin);
    QVERIFY(w->editedConfig() == w->savedConfig());
    QCOMPARE(scene.hub->calls({"showNewWindow", "startChatting", "updateConfig"}),
             hubCall.isEmpty() ? QStringList() : QStringList{hubCall});
}

// With the file blocked, Save-as and the reset to defaults both change the edited copy, then fail
// to write it. The saved copy and the hub must stay as they were, and the difference must still
// count as an unsaved edit.
void TestSettingsWindow::failedSaveAsAndReset()
{
    SettingsScene scene;
    // Gives the saved copy values of its own, so that it still differs from the edited copy after
    // the reset.
    scene.hub->m_config.login = QStringLiteral("user");
    scene.hub->m_config.language = 1;
    SettingsWindow *w = scene.open();
    const ProgramConfig before = w->savedConfig();
    blockConfigFile();

    scene.dialogs().texts = QStringList{QStringLiteral("новая")};
    w->on_pushButtonSaveAs_clicked();
    QCOMPARE(scene.dialogs().calls.last(), box("warning", kSaveFailed));
    QVERIFY(w->savedConfig() == before);
    QCOMPARE(scene.hub->count(QStringLiteral("updateConfig")), 0);
    // The new scheme stays, as an unsaved edit.
    QCOMPARE(w->editedConfig().schemes.size(), before.schemes.size() + 1);
    QCOMPARE(w->editedConfig().schemes.last().name, QStringLiteral("новая"));
    // The new scheme is appended and made current. With n schemes before, the old indexes run from
    // 0 to n-1, so the new one has index n.
    QCOMPARE(w->editedConfig().currentScheme, before.schemes.size());
    QVERIFY(!w->CheckChangesInConfiguration());  // Cancel by default

    scene.dialogs().calls.clear();
    w->on_pb_ResetToDefault_clicked();
    // Looks for single entries instead of comparing the whole list, because the other dialogs of
    // the reset are not the subject here.
    QVERIFY(scene.dialogs().calls.contains(box("warning", kSaveFailed)));
    QVERIFY(!scene.dialogs().calls.contains(box("information", kSaved)));
    QVERIFY(w->savedConfig() == before);
    QCOMPARE(scene.hub->count(QStringLiteral("updateConfig")), 0);
    QVERIFY(w->editedConfig() != w->savedConfig());

    // A Yes to the question before an action, its save failing: the action is called off.
    scene.dialogs().answers = {QMessageBox::Yes};
    QVERIFY(!w->CheckChangesInConfiguration());
}

// Save-as appends a copy of the edited current scheme under a new name, makes it current and
// writes the file at once. The test runs it twice without a usable name and twice with the same
// name.
void TestSettingsWindow::saveAs()
{
    SettingsScene scene;
    // The second scheme is the current one, so the test can tell a copy of the current scheme from
    // a copy of the first.
    scene.hub->m_config.schemes = {named(QStringLiteral("first")), named(QStringLiteral("second"))};
    scene.hub->m_config.currentScheme = 1;
    SettingsWindow *w = scene.open();
    const ProgramConfig before = w->savedConfig();

    // Cancel and an empty name change nothing and write nothing.
    scene.dialogs().texts = QStringList{QString(), QStringLiteral("")};
    w->on_pushButtonSaveAs_clicked();
    w->on_pushButtonSaveAs_clicked();
    // The last part is the text offered in the box: the name of the current scheme.
    const QString ask = QStringLiteral("getText(Сохранение...|Введите имя новой схемы:|second)");
    QCOMPARE(scene.dialogs().calls, (QStringList{ask, ask}));
    QVERIFY(w->savedConfig() == before && w->editedConfig() == before);
    QVERIFY(!QFile::exists(QStringLiteral("config.cfg")));
    QVERIFY(scene.hub->calls().isEmpty());

    // An edit of the scheme survives in the new scheme; one outside it is dropped.
    w->on_spinBoxShowStimulTime_valueChanged(250);
    w->on_lineEditRespLogin_textChanged(QStringLiteral("dropped"));
    scene.timeline.clear();
    // The same name twice, and equal to an existing one. Names need not be unique: each call adds
    // a scheme, and the schemes are told apart by index.
    scene.dialogs().texts = QStringList{QStringLiteral("second"), QStringLiteral("second")};
    w->on_pushButtonSaveAs_clicked();
    w->on_pushButtonSaveAs_clicked();

    const ProgramConfig &saved = w->savedConfig();
    // Two schemes at the start and two added make 4, and the last one, index 3, is current.
    QCOMPARE(saved.schemes.size(), 4);
    QCOMPARE(saved.currentScheme, 3);
    // The edit goes into the copy only. The scheme it was made on returns to its stored show time.
    QCOMPARE(saved.schemes.at(1).showTime, before.schemes.at(1).showTime);
    QCOMPARE(saved.schemes.at(2).name, QStringLiteral("second"));
    QCOMPARE(saved.schemes.at(2).showTime, 25);
    QCOMPARE(saved.schemes.at(3).name, QStringLiteral("second"));
    QCOMPARE(saved.login, before.login);
    QVERIFY(w->editedConfig() == saved);
    ProgramConfig fresh;
    QVERIFY(SettingsScene::readBack(fresh));
    QVERIFY(fresh == saved);
    QCOMPARE(SettingsScene::mode(scene.path("config.cfg")), 0600);
    QCOMPARE(scene.hub->calls(), (QStringList{"updateConfig", "updateConfig"}));
    QVERIFY(scene.hub->m_config == saved);
    // The dialog calls were not cleared after the two refused names, so the accepted ones are
    // dialogs 3 and 4. Each is followed by one refill of the tabs.
    QCOMPARE(scene.timeline, (QStringList{"configChanged@3", "configChanged@4"}));
    // No parity step and no message of its own.
    QCOMPARE(scene.dialogs().calls.size(), 4);
}

// Only the first row is a readable file. The others must fail in the same visible way, whether the
// data is cut short, too old or not there at all.
void TestSettingsWindow::loadScheme_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("good");
    QTest::newRow("version 19") << "good.schm" << true;
    QTest::newRow("damaged") << "damaged.schm" << false;
    QTest::newRow("version 7") << "old.schm" << false;
    QTest::newRow("missing") << "missing.schm" << false;
}

// A loaded scheme is added as an unsaved edit. On failure the edited copy must be exactly as
// before, with no half-read scheme left in it.
void TestSettingsWindow::loadScheme()
{
    QFETCH(QString, file);
    QFETCH(bool, good);
    SettingsScene scene;
    const QByteArray v19 = readFileBytes(testDataFile(QStringLiteral("config/scheme_alpha_v19.schm")));
    // Stops at once when the sample could not be read, since the good and the damaged file are
    // both made from these bytes.
    QVERIFY(!v19.isEmpty());
    QVERIFY(writeFileBytes(scene.path("good.schm"), v19));
    QVERIFY(writeFileBytes(scene.path("damaged.schm"), v19.left(v19.size() / 2)));
    QVERIFY(writeFileBytes(scene.path("old.schm"),
                           readFileBytes(testDataFile(QStringLiteral("config/scheme_alpha_v07.schm")))));
    // The expected scheme comes from the same reader the window's result is compared with, so this
    // checks what the window does with a scheme, not the file format.
    WorkScheme expected;
    QVERIFY(expected.readFromFile(scene.path("good.schm")));
    SettingsWindow *w = scene.open();
    const ProgramConfig before = w->editedConfig();

    // Nothing chosen: nothing happens.
    w->on_pushButtonLoadSchemFromFile_clicked();
    QCOMPARE(scene.dialogs().calls,
             QStringList{QStringLiteral("getOpenFileName(Open scheme file||Scheme file (*.schm))")});
    QVERIFY(w->editedConfig() == before);

    scene.dialogs().fileNames = QStringList{scene.path(file)};
    w->on_pushButtonLoadSchemFromFile_clicked();
    if (good) {
        QCOMPARE(w->editedConfig().schemes.size(), before.schemes.size() + 1);
        QCOMPARE(w->editedConfig().currentScheme, before.schemes.size());
        QVERIFY(w->editedConfig().schemes.last() == expected);
        QVERIFY(!expected.name.isEmpty());
        QCOMPARE(w->editedConfig().schemes.last().name, expected.name);
        // Two file boxes have been shown by now, the cancelled one and this one, hence @2.
        QCOMPARE(scene.timeline, QStringList{"configChanged@2"});
    } else {
        QCOMPARE(scene.dialogs().calls.last(), box("warning", QStringLiteral("Ошибка чтения файла")));
        QVERIFY(w->editedConfig() == before);
        QVERIFY(scene.timeline.isEmpty());
    }
    // Holds for all rows: loading touches the edited copy, and the saved one waits for a Save.
    QVERIFY(w->savedConfig() == before);
}

// The ending .schm is added unless the chosen name already ends with it in upper or lower case. An
// ending inside the name does not count, so c.schm.txt gets a second one. A null second column
// means that the write must fail.
void TestSettingsWindow::exportScheme_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "a" << "a.schm";
    QTest::newRow("upper case") << "b.SCHM" << "b.SCHM";
    QTest::newRow("inner extension") << "c.schm.txt" << "c.schm.txt.schm";
    QTest::newRow("no folder") << "nofolder/d" << QString();
}

void TestSettingsWindow::exportScheme()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    SettingsScene scene;
    scene.hub->m_config.schemes = {named(QStringLiteral("current"))};
    scene.hub->m_config.currentScheme = 0;
    SettingsWindow *w = scene.open();
    // Left unsaved on purpose: the export must take the scheme as edited, so 41 has to turn up in
    // the file read back below.
    w->on_spinBoxTextSzInCell_valueChanged(41);
    scene.dialogs().calls.clear();

    scene.dialogs().fileNames = QStringList{scene.path(chosen)};
    w->on_pushButtonSaveSchemToFile_clicked();
    QCOMPARE(scene.dialogs().calls.first(),
             QStringLiteral("getSaveFileName(Save scheme file|current|Scheme file (*.schm))"));
    // The whole scratch folder is listed, so the comparison also shows that the export writes no
    // config.cfg and leaves no stray file, even when it fails.
    const QStringList files = QDir(scene.path(QString())).entryList(QDir::Files);
    if (written.isEmpty()) {
        QCOMPARE(scene.dialogs().calls.last(), box("warning", kSaveFailed));
        QVERIFY(files.isEmpty());
        return;
    }
    // A successful export shows nothing beyond the file box itself.
    QCOMPARE(scene.dialogs().calls.size(), 1);
    QCOMPARE(files, QStringList{written});
    WorkScheme back;
    QVERIFY(back.readFromFile(scene.path(written)));
    QVERIFY(back == w->editedCurrentScheme());
    QCOMPARE(back.captionTextSize, 41);
}

// The names and the index are those expected after the click. The answer travels as an int and is
// cast back to a button in the test.
void TestSettingsWindow::deleteScheme_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("index");
    QTest::newRow("only one refused") << 1 << 0 << int(QMessageBox::Yes) << QStringList{"s0"} << 0;
    QTest::newRow("no") << 3 << 0 << int(QMessageBox::No) << QStringList{"s0", "s1", "s2"} << 0;
    // With index 0 removed the index stays 0, which now means s1.
    QTest::newRow("first of three") << 3 << 0 << int(QMessageBox::Yes) << QStringList{"s1", "s2"} << 0;
    // Removing index 2 of three leaves indexes 0 and 1, so the current index has to drop to 1 to
    // stay in range.
    QTest::newRow("third of three") << 3 << 2 << int(QMessageBox::Yes) << QStringList{"s0", "s1"} << 1;
    // With no valid current scheme a Yes removes nothing, but the index is set to 0 and the tabs
    // are still refilled.
    QTest::newRow("index -1") << 3 << -1 << int(QMessageBox::Yes) << QStringList{"s0", "s1", "s2"} << 0;
}

void TestSettingsWindow::deleteScheme()
{
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(int, answer);
    QFETCH(QStringList, names);
    QFETCH(int, index);
    SettingsScene scene;
    // Drops whatever schemes the hub starts with, so that the names and indexes of the rows are
    // exact.
    scene.hub->m_config.schemes.clear();
    for (int i = 0; i < count; ++i)
        scene.hub->m_config.schemes << named(QStringLiteral("s%1").arg(i));
    scene.hub->m_config.currentScheme = current;
    SettingsWindow *w = scene.open();

    scene.dialogs().answers = {QMessageBox::StandardButton(answer)};
    w->on_pushButtonDelShceme_clicked();
    // The last scheme is refused before any question: the scripted Yes goes unused and one warning
    // is the only dialog.
    if (count < 2)
        QCOMPARE(scene.dialogs().calls, QStringList{box("warning", QStringLiteral("Не могу удалить последнюю схему!"))});
    else
        QCOMPARE(scene.dialogs().calls,
                 QStringList{box("question", QStringLiteral("Действительно удалить выбранную схему?"))});
    QStringList shown;
    for (const WorkScheme &scheme : w->editedConfig().schemes)
        shown << scheme.name;
    QCOMPARE(shown, names);
    // Also true for the row with index -1, where the list stays whole but the index moves from -1
    // to 0.
    const bool changed = count >= 2 && answer == QMessageBox::Yes;
    QCOMPARE(w->editedConfig().currentScheme, changed ? index : current);
    QCOMPARE(scene.timeline, changed ? QStringList{"configChanged@1"} : QStringList());
    // Deleting is an unsaved edit like the others, so the disk is not touched.
    QVERIFY(!QFile::exists(QStringLiteral("config.cfg")));
}

void TestSettingsWindow::leavingWithoutEdits_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<QString>("hubCall");
    QTest::newRow("info") << "pushButtonInfo" << "Запуск окошка с информацией о ЭЭГ...\n" << "showNewWindow(1)";
    QTest::newRow("calibration") << "pushButtonCalibration" << "Запуск калибровки...\n" << "showNewWindow(3)";
    QTest::newRow("example") << "pushButtonShowExample" << "Вызов окна с примером калбировки...\n"
                             << "showNewWindow(5)";
    QTest::newRow("signals") << "pushButtonImpedance" << "Вызов окна с графиками...\n" << "showNewWindow(4)";
    QTest::newRow("chat") << "pushButtonChat" << QString() << "startChatting";
}

void TestSettingsWindow::leavingWithoutEdits()
{
    QFETCH(QString, button);
    QFETCH(QString, logLine);
    QFETCH(QString, hubCall);
    SettingsScene scene;
    SettingsWindow *w = scene.open();
    // The calibration and signals buttons are disabled until a headset connects, and click() on a
    // disabled button does nothing, so those rows need this first.
    w->onEegConnected();
    // Counted after the connection, so that only lines written by the click are checked.
    const int linesBefore = scene.hub->logLines().size();
    w->findChild<QPushButton *>(button)->click();
    QVERIFY(scene.dialogs().calls.isEmpty());
    QCOMPARE(scene.hub->calls(), QStringList{hubCall});
    const QStringList lines = scene.hub->logLines().mid(linesBefore);
    if (logLine.isEmpty()) {
        QVERIFY(lines.isEmpty());
    } else {
        QCOMPARE(lines.size(), 1);
        // Only the end of the line is fixed; what the log puts before the message is left open.
        QVERIFY2(lines.first().endsWith(logLine), qPrintable(lines.first()));
    }
    QVERIFY(!QFile::exists(QStringLiteral("config.cfg")));
}

void TestSettingsWindow::leavingWithEdits()
{
    SettingsScene scene;
    SettingsWindow *w = scene.open();
    w->on_lineEditRespLogin_textChanged(QStringLiteral("yes-login"));

    // Yes: the save and its message come before the switch.
    scene.dialogs().answers = {QMessageBox::Yes};
    w->form()->pushButtonInfo->click();
    // The fake hub keeps the dialogs seen up to the switch. A final list alone could not show that
    // the saved message came before the window was left.
    QCOMPARE(scene.hub->dialogsBeforeLeaving, (QStringList{box("question", kLeaveQuestion), box("information", kSaved)}));
    QCOMPARE(scene.hub->calls(), (QStringList{"updateConfig", "showNewWindow(1)"}));
    ProgramConfig fresh;
    QVERIFY(SettingsScene::readBack(fresh));
    QCOMPARE(fresh.login, QStringLiteral("yes-login"));

    // No: the edit is dropped, the tabs refilled, the file keeps the saved login.
    scene.hub->clearCalls();
    scene.dialogs().calls.clear();
    scene.timeline.clear();
    // The saved login is now yes-login. The No below must return to that value and not to the one
    // the window opened with.
    w->on_lineEditRespLogin_textChanged(QStringLiteral("no-login"));
    scene.dialogs().answers = {QMessageBox::No};
    w->form()->pushButtonChat->click();
    QCOMPARE(scene.dialogs().calls, QStringList{box("question", kLeaveQuestion)});
    QCOMPARE(scene.timeline, QStringList{"configChanged@1"});
    QCOMPARE(w->editedConfig().login, QStringLiteral("yes-login"));
    QCOMPARE(scene.hub->calls(), QStringList{"startChatting"});
    QVERIFY(SettingsScene::readBack(fresh));
    QCOMPARE(fresh.login, QStringLiteral("yes-login"));
}

void TestSettingsWindow::exitWithEditAndNo()
{
    SettingsScene scene;
    SettingsWindow *w = scene.open();
    w->on_cb_OffSounds_toggled(true);
    scene.dialogs().answers = {QMessageBox::No};
    // Queued with a zero delay so that the click happens inside exec(). Asking the application to
    // quit before its loop runs would have no effect, and the loop would not end.
    QTimer::singleShot(0, w->form()->pushButtonExit, &QPushButton::click);
    // A guard, should the button not end the loop.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(scene.dialogs().calls, QStringList{box("question", kLeaveQuestion)});
    QVERIFY(!QFile::exists(QStringLiteral("config.cfg")));
    // A save writes this file as well as config.cfg, as saveParity shows, so both must be absent
    // after a No.
    QVERIFY(!QFile::exists(QStringLiteral("1.bin")));
    QVERIFY(!scene.hub->logLines().filter(QStringLiteral("Выход по нажатию на кнопку 'Выход' в окне админа...\n")).isEmpty());
}

// The method returns true when the caller may go on and false when the action is called off. It
// has three ways: no edit, no question; Cancel keeps the edit; Yes saves and goes on.
void TestSettingsWindow::checkChangesInConfiguration()
{
    const QString question = QStringLiteral(
        "question(Внимание|В конфигурацию были внесены изменения, для корректной работы необходимо сохранить "
        "изменения до выполнения текущего действия.\nСохранить конфигурацию или отменить действие?)");
    SettingsScene scene;
    SettingsWindow *w = scene.open();
    QVERIFY(w->CheckChangesInConfiguration());
    QVERIFY(scene.dialogs().calls.isEmpty());

    w->on_lineEditWebServerAddress_textChanged(QStringLiteral("http://127.0.0.1:2"));
    // Copies, not references, so that the state before the Cancel can be compared with the state
    // after it.
    const ProgramConfig edited = w->editedConfig();
    const ProgramConfig saved = w->savedConfig();
    scene.dialogs().answers = {QMessageBox::Cancel};
    QVERIFY(!w->CheckChangesInConfiguration());
    QCOMPARE(scene.dialogs().calls, QStringList{question});
    QVERIFY(w->editedConfig() == edited && w->savedConfig() == saved);
    QVERIFY(!QFile::exists(QStringLiteral("config.cfg")));

    scene.dialogs().calls.clear();
    scene.dialogs().answers = {QMessageBox::Yes};
    QVERIFY(w->CheckChangesInConfiguration());
    QCOMPARE(scene.dialogs().calls, (QStringList{question, box("information", kSaved)}));
    QVERIFY(w->savedConfig() == edited);
    ProgramConfig fresh;
    QVERIFY(SettingsScene::readBack(fresh));
    QCOMPARE(fresh.webServiceAddress, QStringLiteral("http://127.0.0.1:2"));
}

void TestSettingsWindow::pagesAndDebugSwitches_data()
{
    QTest::addColumn<bool>("debug");
    QTest::newRow("outside debug mode") << false;
    QTest::newRow("debug mode") << true;
}

void TestSettingsWindow::pagesAndDebugSwitches()
{
    QFETCH(bool, debug);
    SettingsScene scene;
    // The mode and the switches are set before open(), because the window settles its pages and
    // switches while opening.
    scene.hub->m_debugMode = debug;
    ProgramConfig &config = scene.hub->m_config;
    // These tests use 2 for a switch that is on and 0 for one that is off.
    config.eegEmulation = 2;
    config.webServiceEmulation = 2;
    config.classifierEmulation = 2;
    config.ignoreElectrodeLoss = 2;
    SettingsWindow *w = scene.open();

    QTabWidget *tabs = w->form()->tabWidget;
    QCOMPARE(tabs->count(), debug ? 12 : 11);
    QStringList names;
    for (int i = 0; i < tabs->count(); ++i)
        names << tabs->widget(i)->objectName();
    // Order and spelling are those of the object names in the form, so a moved or renamed page
    // fails here.
    QStringList expected{"tabMain",    "tabEeg",        "tabLanguadge", "tabKeyboard",
                         "tabWin",     "tabButtons",    "tabDialog",    "tabImageFlash",
                         "tabDebug",   "tabClassificator", "tabGameConfiguration", "tabCustomScreenDesigner"};
    if (!debug)
        expected.removeOne(QStringLiteral("tabDebug"));
    QCOMPARE(names, expected);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Основные"));
    QCOMPARE(tabs->tabText(tabs->count() - 1), QStringLiteral("Дизайнер экранов"));

    const int expectedSwitch = debug ? 2 : 0;
    // Outside debug mode the four switches are put back to 0 in both copies. Changing one copy
    // alone would look like an edit, and the check below would ask about a change nobody made.
    for (const ProgramConfig *copy : {&w->savedConfig(), &w->editedConfig()}) {
        QCOMPARE(copy->eegEmulation, expectedSwitch);
        QCOMPARE(copy->webServiceEmulation, expectedSwitch);
        QCOMPARE(copy->classifierEmulation, expectedSwitch);
        QCOMPARE(copy->ignoreElectrodeLoss, expectedSwitch);
    }
    QVERIFY(w->CheckChangesInConfiguration());
    w->form()->pushButtonSave->click();
    ProgramConfig fresh;
    QVERIFY(SettingsScene::readBack(fresh));
    QCOMPARE(fresh.eegEmulation, expectedSwitch);
    QCOMPARE(fresh.webServiceEmulation, expectedSwitch);
    QCOMPARE(fresh.classifierEmulation, expectedSwitch);
    QCOMPARE(fresh.ignoreElectrodeLoss, expectedSwitch);
    // EEG emulation at opening stands in for a started headset.
    QCOMPARE(w->form()->pushButtonCalibration->isEnabled(), debug);
    QCOMPARE(w->form()->pushButtonImpedance->isEnabled(), debug);

    // The designer page reloads its preview when shown, and the hub hears it is active.
    QVERIFY(!w->CustomScreenDesignerTabIsActive());
    scene.timeline.clear();
    tabs->setCurrentIndex(tabs->count() - 1);
    QVERIFY(w->CustomScreenDesignerTabIsActive());
    // Exactly one reload for one page change.
    QCOMPARE(scene.timeline.size(), 1);
    QVERIFY(scene.timeline.first().startsWith(QStringLiteral("previewReloaded")));
}

void TestSettingsWindow::headsetButtons()
{
    SettingsScene scene;
    SettingsWindow *w = scene.open();
    QPushButton *calibration = w->form()->pushButtonCalibration;
    QPushButton *signalsButton = w->form()->pushButtonImpedance;
    QVERIFY(!calibration->isEnabled() && !signalsButton->isEnabled());
    w->onEegConnected();
    QVERIFY(calibration->isEnabled() && signalsButton->isEnabled());
    w->onEegDisconnected();
    QVERIFY(!calibration->isEnabled() && !signalsButton->isEnabled());
    QVERIFY(scene.hub->calls().isEmpty());
}

// A headset already streaming when the settings open (tools/headsetsim.py, a real process).
void TestSettingsWindow::openedWithHeadsetStreaming()
{
    // Declared before the scene, so it is destroyed after it: the simulator outlives the device
    // connected to it.
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    QVERIFY(headset.start({QStringLiteral("--stream")}));
    SettingsScene scene;
    KeltoEegDevice &device = scene.hub->m_eegDevice;
    QVERIFY(device.CreateDevice(KELTO_EEG_DEVICE_VESK8));
    QVERIFY(device.Connect(QStringLiteral("127.0.0.1:%1").arg(headset.port())));
    QVERIFY(device.Start());
    QVERIFY(device.Started());
    // Opened only after the device has started. No connected signal is given to the window, so it
    // must read the device's state itself to enable the two buttons.
    SettingsWindow *w = scene.open();
    QVERIFY(w->form()->pushButtonCalibration->isEnabled());
    QVERIFY(w->form()->pushButtonImpedance->isEnabled());
    // No edit: Calibration asks nothing and switches.
    w->form()->pushButtonCalibration->click();
    QVERIFY(scene.dialogs().calls.isEmpty());
    QCOMPARE(scene.hub->calls(), QStringList{"showNewWindow(3)"});
    device.Stop();
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code is included
// below; without it the test would not link.
QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
