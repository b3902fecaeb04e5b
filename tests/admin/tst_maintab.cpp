// The main and language tabs inside the settings window: the scheme list's marks and names, the
// refills that must not call back, reset, the language buttons with the real hub's translator,
// and the version label.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "adminhubfixture.h"
#include "languadgetab.h"
#include "maintab.h"
#include "settingswindowfixture.h"
#include "ui_languadgetab.h"
#include "ui_maintab.h"

namespace {

// Looks the list up through the forms on each call, so callers can fetch it again after a change
// instead of keeping an old pointer.
QListWidget *schemeRows(SettingsWindow *w)
{
    return w->form()->tabMain->form()->lw_Schemas;
}

// Returns every checked row in ascending order rather than just the first, so a list left with two
// marks, or none, fails a comparison with a single row.
QList<int> checkedRows(QListWidget *list)
{
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            rows << i;
    }
    return rows;
}

// Replaces whatever schemes the configuration had with a, b and c, which differ from the defaults
// only by name. The index is stored unchecked, so callers pass 0 to 2.
void threeSchemes(ProgramConfig &config, int current)
{
    config.schemes.clear();
    for (const char *name : {"a", "b", "c"}) {
        WorkScheme scheme;
        scheme.name = QString::fromLatin1(name);
        config.schemes << scheme;
    }
    config.currentScheme = current;
}

} // namespace

// Most tests run the window in a SettingsScene, whose timeline records the window's signals and
// whose hub and dialogs record what was asked of them. An empty record therefore proves that a
// refill or an edit stayed quiet. Only languageButtons uses AdminHubFixture instead, because it
// needs translations that are really loaded.
class TestMainTab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void schemeList_data();
    void schemeList();
    void doubleCheckedRowsEndWithOne();
    void refillsCallNothing();
    void resetToDefaults();
    void languageButtons_data();
    void languageButtons();
    void languageOutsideRange_data();
    void languageOutsideRange();
};

// Runs once before all tests; the version label checked in languageButtons is put together from
// this number.
void TestMainTab::initTestCase()
{
    // As main sets it.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.13.1"));
}

// The change column holds a verb and a row, such as "rename 2". The current column is the row that
// must be marked afterwards, and refills is the number of signals the window may send: one when
// another scheme becomes current, none for a rename or for unchecking the current row.
void TestMainTab::schemeList_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("refills");
    QTest::newRow("rename current") << "rename 1" << QStringList{"a", "B2", "c"} << 1 << 0;
    QTest::newRow("rename other") << "rename 2" << QStringList{"a", "b", "B2"} << 1 << 0;
    QTest::newRow("uncheck current") << "uncheck 1" << QStringList{"a", "b", "c"} << 1 << 0;
    QTest::newRow("check another") << "check 2" << QStringList{"a", "b", "c"} << 2 << 1;
    QTest::newRow("check first") << "check 0" << QStringList{"a", "b", "c"} << 0 << 1;
}

// Scheme 1 is current at the start. After the change the list's rows, the edited configuration and
// the record of signals have to agree.
void TestMainTab::schemeList()
{
    QFETCH(QString, change);
    QFETCH(QStringList, names);
    QFETCH(int, current);
    QFETCH(int, refills);
    SettingsScene scene;
    threeSchemes(scene.hub->m_config, 1);
    SettingsWindow *w = scene.open();
    QListWidget *list = schemeRows(w);
    QCOMPARE(list->count(), 3);
    QCOMPARE(checkedRows(list), QList<int>{1});
    QVERIFY(list->item(0)->flags() & Qt::ItemIsEditable);
    QVERIFY(list->item(0)->flags() & Qt::ItemIsUserCheckable);

    // Everything after the first blank is the row, so "check 2" gives row 2 and, below, the verb
    // "check".
    const int row = change.section(QLatin1Char(' '), 1).toInt();
    const QString what = change.section(QLatin1Char(' '), 0, 0);
    // Both calls make the list emit itemChanged, and the window's reaction is finished before they
    // return.
    if (what == QLatin1String("rename"))
        list->item(row)->setText(QStringLiteral("B2"));
    else
        list->item(row)->setCheckState(what == QLatin1String("check") ? Qt::Checked : Qt::Unchecked);

    // The list may have been rebuilt under the handler: read it afresh.
    list = schemeRows(w);
    QStringList shownNames;
    for (int i = 0; i < list->count(); ++i)
        shownNames << list->item(i)->text();
    QCOMPARE(shownNames, names);
    // Unchecking the current row must not leave the list without a mark: for "uncheck 1" row 1 is
    // checked again here.
    QCOMPARE(checkedRows(list), QList<int>{current});
    QStringList edited;
    for (const WorkScheme &scheme : w->editedConfig().schemes)
        edited << scheme.name;
    QCOMPARE(edited, names);
    QCOMPARE(w->editedConfig().currentScheme, current);
    // Making another scheme current is the one change that refreshes the tabs; a rename goes into
    // the edited configuration without a signal.
    QCOMPARE(scene.timeline.size(), refills);
    QVERIFY(scene.hub->calls().isEmpty());
    QVERIFY(scene.dialogs().calls.isEmpty());
}

// Marks set behind the handler's back (its signal blocked): the next change leaves one mark.
void TestMainTab::doubleCheckedRowsEndWithOne()
{
    // Row 1 is current and properly marked; rows 0 and 2 get their marks in secret, so three rows
    // are checked when the handler next runs.
    SettingsScene scene;
    threeSchemes(scene.hub->m_config, 1);
    SettingsWindow *w = scene.open();
    QListWidget *list = schemeRows(w);
    list->blockSignals(true);
    list->item(0)->setCheckState(Qt::Checked);
    list->item(2)->setCheckState(Qt::Checked);
    list->blockSignals(false);
    // Must stand before the change that causes the warning. It also makes the warning compulsory,
    // since Qt Test fails a test whose announced message never comes.
    QTest::ignoreMessage(QtWarningMsg, "Double checked items!!!");
    // An ordinary rename is enough to start the clean-up. The mark that survives is the current
    // scheme's row 1, not the first checked row, and the new name is still stored.
    list->item(1)->setText(QStringLiteral("renamed"));
    QCOMPARE(checkedRows(schemeRows(w)), QList<int>{1});
    QCOMPARE(w->editedConfig().currentScheme, 1);
    QCOMPARE(w->editedConfig().schemes.at(1).name, QStringLiteral("renamed"));
    QVERIFY(scene.timeline.isEmpty());
}

// Filling a widget from code emits the same signals as a user's edit. If the tabs let these
// through, a refill would write back into the window's configuration or set off further refreshes,
// so the edited copy is compared before and after.
void TestMainTab::refillsCallNothing()
{
    SettingsScene scene;
    scene.hub->m_debugMode = true;
    threeSchemes(scene.hub->m_config, 0);
    SettingsWindow *w = scene.open();
    const ProgramConfig edited = w->editedConfig();

    // Differs from the edited copy in every field checked below, so a widget that was not refilled
    // is noticed, and so is one that wrote its new value back.
    ProgramConfig other = edited;
    other.login = QStringLiteral("other-login");
    other.password = QStringLiteral("other-pass");
    other.webServiceAddress = QStringLiteral("http://127.0.0.1:3");
    other.soundsOff = 1;
    other.language = 5;
    other.currentScheme = 2;
    other.schemes[1].name = QStringLiteral("renamed");
    emit w->configChanged(other);
    // The configuration just sent names scheme 2 as current and this signal names 1. The later one
    // wins, which is why row 1 is expected to carry the mark.
    emit w->updateColorScheme(other.schemes.at(1), 1);

    // The tabs show what they were given...
    Ui::MainTab *main = w->form()->tabMain->form();
    QCOMPARE(main->lineEditRespLogin->text(), QStringLiteral("other-login"));
    QCOMPARE(main->lineEditRespPass->text(), QStringLiteral("other-pass"));
    QCOMPARE(main->lineEditRespPass->echoMode(), QLineEdit::Password);
    QCOMPARE(main->lineEditWebServerAddress->text(), QStringLiteral("http://127.0.0.1:3"));
    QVERIFY(main->cb_OffSounds->isChecked());
    QCOMPARE(main->lw_Schemas->item(1)->text(), QStringLiteral("renamed"));
    QCOMPARE(checkedRows(main->lw_Schemas), QList<int>{1});
    QVERIFY(w->form()->tabLanguadge->form()->radioButtonFranch->isChecked());
    // ...and tell the window nothing: its copy is unchanged, no further signal came.
    QVERIFY(w->editedConfig() == edited);
    // These two entries are the signals emitted by the test itself; a third would come from a tab
    // answering its own refill.
    QCOMPARE(scene.timeline, (QStringList{"configChanged@0", "updateColorScheme(1)@0"}));
    QVERIFY(scene.hub->calls().isEmpty());
    QVERIFY(scene.dialogs().calls.isEmpty());

    // So does a change of language of the window, which refills everything.
    w->updateLanguage();
    QVERIFY(w->editedConfig() == edited);
}

// The button is pressed twice in one window: first answered with No, which must change nothing
// anywhere, then with Yes, which must reset the edited copy, the saved copy, the file and the
// global electrode list together.
void TestMainTab::resetToDefaults()
{
    SettingsScene scene;
    ProgramConfig &config = scene.hub->m_config;
    threeSchemes(config, 2);
    config.login = QStringLiteral("kept-login");
    config.password = QStringLiteral("kept-pass");
    config.webServiceAddress = QStringLiteral("http://127.0.0.1:4");
    config.language = 0;
    config.soundsOff = 1;
    SettingsWindow *w = scene.open();
    const ProgramConfig before = w->editedConfig();
    // This list is a global outside the configuration, so comparing configurations would not
    // notice it. The value 3 everywhere cannot be mistaken for the default order checked at the
    // end.
    for (int &entry : g_ElectrodeReplacesList)
        entry = 3;
    QPushButton *reset = w->form()->tabMain->form()->pb_ResetToDefault;
    const QString question = QStringLiteral(
        "question(Сброс настроек|Вы действительно хотите сбросить настройки?\nТекущая конфигурация будет полностью "
        "утеряна.)");

    scene.dialogs().answers = {QMessageBox::No};
    reset->click();
    QCOMPARE(scene.dialogs().calls, QStringList{question});
    // After No both copies still equal the one taken before the click, and the missing file shows
    // that nothing was saved either.
    QVERIFY(w->editedConfig() == before && w->savedConfig() == before);
    QCOMPARE(g_ElectrodeReplacesList[0], 3);
    QVERIFY(scene.hub->calls().isEmpty());
    QVERIFY(!QFile::exists(QStringLiteral("config.cfg")));

    // Drops the question already recorded, so the list checked at the end holds the second run
    // alone.
    scene.dialogs().calls.clear();
    scene.dialogs().answers = {QMessageBox::Yes};
    reset->click();
    // Starts from a fresh configuration and carries over only login and password. The server
    // address, the sound switch, the language and the three schemes are therefore expected to be
    // lost.
    ProgramConfig expected;
    expected.login = QStringLiteral("kept-login");
    expected.password = QStringLiteral("kept-pass");
    expected.LoadDefaultBlackSchemeIfNoSchemesPresent();
    QVERIFY(w->editedConfig() == expected);
    QVERIFY(w->savedConfig() == expected);
    ProgramConfig fresh;
    // Reads the saved file into a separate object, which proves that the reset reached the disk
    // and not just the window's memory.
    QVERIFY(SettingsScene::readBack(fresh));
    QVERIFY(fresh == expected);
    // An octal mode: the owner may read and write, nobody else has access. The file holds the
    // login and password.
    QCOMPARE(SettingsScene::mode(scene.path("config.cfg")), 0600);
    // Each entry is back to its own index, so entry 5 reads 5 again instead of 3.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(g_ElectrodeReplacesList[i], i);
    QCOMPARE(scene.dialogs().calls, (QStringList{question, box("information", QStringLiteral("Данные сохранены"))}));
    // The order matters here: the hub gets the new configuration first and is then told to load
    // the language that belongs to it.
    QCOMPARE(scene.hub->calls(), (QStringList{"updateConfig", QStringLiteral("updateLanguage(%1)").arg(expected.language)}));
    QVERIFY(scene.hub->logLines().last().endsWith(QStringLiteral("Перевод загружен\n")));
    // The tabs show the defaults.
    QCOMPARE(schemeRows(w)->count(), expected.schemes.size());
    QVERIFY(!w->form()->tabMain->form()->cb_OffSounds->isChecked());
}

// An empty file name marks the row where no translation may be loaded again. The other columns are
// texts from three places, the tab title, a group title and the version label, so a partly
// translated window is noticed.
void TestMainTab::languageButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("tabText");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("version");
    QTest::newRow("same language") << "radioButtonEnglish" << QString() << "General" << "Respondent"
                                   << "Tessaline, version 1.0.13.1\n© 2019, Tessaline";
    QTest::newRow("German") << "radioButtonDeutch" << "tessalineadmin_de" << "Allgemein" << "Proband"
                            << "Tessaline, Version 1.0.13.1\n© 2019, Tessaline";
    QTest::newRow("Russian") << "radioButtonRussian" << "tessalineadmin_ru" << "Основные" << "Респондент"
                             << "Tessaline, версия 1.0.13.1\n© 2019, Tessaline";
    // A choice without a translation of its own: the English file is loaded once more and the
    // texts stay English.
    QTest::newRow("French reads English") << "radioButtonFranch" << "tessalineadmin_en" << "General"
                                          << "Respondent" << "Tessaline, version 1.0.13.1\n© 2019, Tessaline";
}

// Starts in English, clicks one language button and follows the effect through the log, the
// window's texts and the configuration. The log tells a real reload from a click that changed
// nothing, which the texts alone cannot do for the French row.
void TestMainTab::languageButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(QString, tabText);
    QFETCH(QString, group);
    QFETCH(QString, version);
    // The program's hub with its translator, the compiled translations in the working folder.
    AdminHubFixture f;
    // Just these three files are put in place, so no French one exists for the last row to find.
    for (const char *language : {"ru", "en", "de"}) {
        const QString name = QStringLiteral("tessalineadmin_%1.qm").arg(QLatin1String(language));
        QVERIFY(QFile::copy(QStringLiteral(TESSALINE_ADMIN_BINARY_DIR "/") + name, f.path(name)));
    }
    // Language 1 is English, which makes the English button the "same language" row.
    ProgramConfig config = LoopbackConfig().make();
    config.language = 1;
    QVERIFY(f.start(&config));
    f.hub->updateLanguage(config.language);
    SettingsWindow w(*f.hub->getConfig());
    w.updateLanguage();
    QCOMPARE(w.form()->tabWidget->tabText(0), QStringLiteral("General"));
    // The log is written on its own thread: each count is waited for.
    const QString loaded = QStringLiteral("Перевод загружен");
    // Ends with the opening quote so that the file name can be joined on directly in the check
    // further down.
    const QString loading = QStringLiteral("Загрузка файла перевода:'");
    // Waits for the load made during the set-up to appear in the log, so that it is not counted
    // later as the work of the click.
    QTRY_COMPARE(f.log().count(loaded), 1);
    const int loadsBefore = f.log().count(loading);

    QRadioButton *radio = w.form()->tabLanguadge->findChild<QRadioButton *>(button);
    QVERIFY(radio);
    radio->click();
    QVERIFY(radio->isChecked());
    if (file.isEmpty()) {
        // Nothing reloaded: a line the click would have caused comes before this one.
        f.hub->getLogger()->Print("marker\n");
        QVERIFY(f.waitLog(QStringLiteral("marker")));
        // The marker has arrived, so the log is complete up to the click and both counts can be
        // compared at once, without waiting.
        QCOMPARE(f.log().count(loading), loadsBefore);
        QCOMPARE(f.log().count(loaded), 1);
    } else {
        // Two in all: one from the set-up and one from the click.
        QTRY_COMPARE(f.log().count(loaded), 2);
        QCOMPARE(f.log().count(loading), loadsBefore + 1);
        // The closing quote makes the match exact, so a longer file name beginning the same way
        // would not pass.
        QVERIFY(f.log().contains(loading + file + QLatin1Char('\'')));
    }
    QCOMPARE(w.form()->tabWidget->tabText(0), tabText);
    QCOMPARE(w.form()->tabMain->form()->groupBoxRespondent->title(), group);
    QCOMPARE(w.form()->tabMain->form()->l_VersionInfo->text(), version);
    // The language reaches the file only with a save.
    QVERIFY(w.editedConfig() != w.savedConfig() || file.isEmpty());
    // The click changes the window's edited copy only; the hub's configuration still says 1,
    // English.
    QCOMPARE(f.hub->getConfig()->language, 1);
    // The tab keeps showing the configuration after its refill.
    QVERIFY(radio->isChecked());
}

// One number past the French button's 5 and one below zero, the nearest values on either side that
// have no button.
void TestMainTab::languageOutsideRange_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("6") << 6;
    QTest::newRow("-1") << -1;
}

// A language without a button must leave the earlier choice standing. The window opens with 4,
// German, then receives the bad number in a configuration, and German has to stay checked.
void TestMainTab::languageOutsideRange()
{
    QFETCH(int, language);
    SettingsScene scene;
    scene.hub->m_config.language = 4;
    SettingsWindow *w = scene.open();
    Ui::LanguadgeTab *form = w->form()->tabLanguadge->form();
    QVERIFY(form->radioButtonDeutch->isChecked());
    ProgramConfig other = w->editedConfig();
    other.language = language;
    emit w->configChanged(other);
    QVERIFY(form->radioButtonDeutch->isChecked());
    // Counts over the whole tab, so that a second checked button, or none at all, is noticed
    // besides the German one.
    int checked = 0;
    for (QRadioButton *radio : w->form()->tabLanguadge->findChildren<QRadioButton *>())
        checked += radio->isChecked() ? 1 : 0;
    QCOMPARE(checked, 1);
}

QTEST_MAIN(TestMainTab)
#include "tst_maintab.moc"
