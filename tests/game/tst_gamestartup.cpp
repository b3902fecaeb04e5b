// The game hub's start-up: the translation by language, the emulation switches off outside debug
// mode (in memory only: "config.cfg" stays as it was), "-custom" ignored, bad input.
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include "gamehubfixture.h"
#include "startupoptions.h"

// Each test makes its own GameHubFixture, with its own scratch folder, and looks at the started
// hub from outside: its log, its running config and the files on disk. The log folder is shared
// between tests, so a log line alone does not prove what this hub did.
class TestGameStartup : public QObject
{
    Q_OBJECT
private slots:
    void translationFiles_data();
    void translationFiles();
    void translationInstalled();
    void debugSwitches_data();
    void debugSwitches();
    void damagedInput();
};

void TestGameStartup::translationFiles_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("tag");
    QTest::newRow("ru") << 0 << "tessalinegame_ru" << "ru";
    QTest::newRow("en") << 1 << "tessalinegame_en" << "en";
    QTest::newRow("de") << 4 << "tessalinegame_de" << "de";
    // Language 5 has no translation of its own here: both the file name and the tag fall back to
    // English, so the two stay a pair.
    QTest::newRow("fr reads English") << 5 << "tessalinegame_en" << "en";
}

void TestGameStartup::translationFiles()
{
    QFETCH(int, language);
    QFETCH(QString, file);
    QFETCH(QString, tag);
    // The choice is checked first as a plain function, then a whole hub is started with the same
    // language, and its log must name the same file and tag.
    const TranslationChoice choice = translationForLanguage(language, QStringLiteral("tessalinegame_"));
    QCOMPARE(choice.fileName, file);
    QCOMPARE(choice.tag, tag);

    GameHubFixture fixture;
    ProgramConfig config = LoopbackConfig().make();
    config.language = language;
    config.eegEmulation = 1;
    config.webServiceEmulation = 1;
    QVERIFY(fixture.start(config));
    QVERIFY(fixture.waitLog(QStringLiteral("Загрузка файла перевода:'%1'").arg(file)));
    QVERIFY(fixture.log().contains(QStringLiteral("Обновление перевода...%1").arg(tag)));
    // No translation in the scratch folder: a warning, the untranslated texts. (The log folder is
    // every test's: the hub's own translator tells what this one loaded.)
    QVERIFY(fixture.waitLog(QStringLiteral("Ошибка загрузки файла перевода")));
    QVERIFY(fixture.hub->translator.isEmpty());
}

void TestGameStartup::translationInstalled()
{
    GameHubFixture fixture;
    // The compiled translation must be in the folder before start(), because the hub loads it
    // while starting.
    QVERIFY(QFile::copy(QStringLiteral(TESSALINE_GAME_BINARY_DIR "/tessalinegame_de.qm"),
                        fixture.path(QStringLiteral("tessalinegame_de.qm"))));
    ProgramConfig config = LoopbackConfig().make();
    config.language = 4;
    config.eegEmulation = 1;
    config.webServiceEmulation = 1;
    MainWindow *hub = fixture.start(config);
    QVERIFY(hub);
    QCOMPARE(hub->windowTitle(), QStringLiteral("Tessaline-Spiel"));
    // A static text, not one read from the window: it has to be set again once the translator is
    // installed, or it would keep its source language while the title is already German.
    QCOMPARE(Utility::EEG_NOT_WORKING_STR, QStringLiteral("EEG nicht verfügbar!"));
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_MAIN));
    // The log folder is every test's: the hub's own translator tells that this one loaded.
    QVERIFY(!fixture.hub->translator.isEmpty());
    fixture.hub.reset();
}

void TestGameStartup::debugSwitches_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("kept");
    QTest::newRow("no arguments") << QStringList{"TessalineGame"} << false;
    QTest::newRow("-custom is ignored") << QStringList{"TessalineGame", "-custom"} << false;
    QTest::newRow("-debugtab") << QStringList{"TessalineGame", "-debugtab"} << true;
    // The switch is compared without regard to case or surrounding blanks.
    QTest::newRow("-DEBUGTAB with blanks") << QStringList{"TessalineGame", "  -DebugTab "} << true;
    // The first argument is the program path and is not searched for switches, so this list counts
    // as having none.
    QTest::newRow("alone it is the program path") << QStringList{"-debugtab"} << false;
}

void TestGameStartup::debugSwitches()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, kept);
    GameHubFixture fixture;
    ProgramConfig config = LoopbackConfig().make();
    config.eegEmulation = 1;
    config.webServiceEmulation = 1;
    config.classifierEmulation = 1;
    config.ignoreElectrodeLoss = 1;
    MainWindow *hub = fixture.start(config, arguments);
    QVERIFY(hub);
    // Read while the hub is up and compared after it is gone, so a write during the run or on
    // closing would show. The check for content below keeps two missing files from comparing as
    // equal.
    const QByteArray before = readFileBytes(fixture.path(QStringLiteral("config.cfg")));
    QVERIFY(!before.isEmpty());
    const ProgramConfig *running = hub->getConfigInstance();
    // The config fields are ints and the expectation is a bool; the comparison with 0 brings both
    // to the same type, which QCOMPARE needs.
    QCOMPARE(running->eegEmulation != 0, kept);
    QCOMPARE(running->webServiceEmulation != 0, kept);
    QCOMPARE(running->classifierEmulation != 0, kept);
    QCOMPARE(running->ignoreElectrodeLoss != 0, kept);
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_MAIN));
    // The hub is destroyed before the file is read again, so that anything it writes on closing is
    // part of the comparison.
    fixture.hub.reset();
    QCOMPARE(readFileBytes(fixture.path(QStringLiteral("config.cfg"))), before);
}

void TestGameStartup::damagedInput()
{
    GameHubFixture fixture;
    ProgramConfig config = LoopbackConfig().make();
    config.eegEmulation = 1;
    config.webServiceEmulation = 1;
    // A complete valid set is written first and config.cfg is then overwritten; in the other order
    // the damage would be lost.
    QVERIFY(LoopbackConfig().write(fixture.path(), config));
    // The length is given because the bytes are binary: two control bytes and seven letters make
    // 9, without the closing NUL.
    fixture.writeFile(QStringLiteral("config.cfg"), QByteArray("\x01\x02garbage", 9));
    QDir(fixture.path()).mkpath(QStringLiteral("temp"));
    // The third line is no number. The hub must end up with the identity table below.
    fixture.writeFile(QStringLiteral("temp/electrode_replaces.txt"), "1\n2\nthree\n");
    // This test builds the hub itself instead of calling start(), so it has to enter the scratch
    // folder first.
    QDir::setCurrent(fixture.path());
    fixture.hub = std::make_unique<MainWindow>(nullptr, QStringList{"TessalineGame"});
    fixture.hub->setMainTickPaused(true);
    QVERIFY(fixture.waitShown(PROCEED_ID_GAME_MAIN));
    QVERIFY(fixture.log().contains(QStringLiteral("Ошибка чтения конфига")));
    QCOMPARE(fixture.hub->electrodeReplaces(), identityElectrodeReplaces());
    // An unreadable config must still leave at least one scheme, since the hub works from a
    // current one.
    QCOMPARE(fixture.hub->getConfigInstance()->schemes.size() > 0, true);
}

QTEST_MAIN(TestGameStartup)
#include "tst_gamestartup.moc"
