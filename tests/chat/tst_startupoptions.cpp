// The chat program's start-up rules that need no hub: the command line, the electrode substitution
// file, the channel keys with the window length, and the translation of each language.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "Logger.h"
#include "programconfig.h"
#include "startupoptions.h"

namespace {

// A log opened in a scratch folder whose lines the test reads as they are emitted.
class CapturedLog
{
public:
    // The connection is made after the log is opened, so lines written while opening are not
    // captured; electrodeFile() relies on an empty text when nothing was logged. The lambda holds
    // this object's address, so it must stay where it was built.
    CapturedLog()
    {
        m_log.Open(m_dir.path(), 15);
        QObject::connect(&m_log, &CLogger::logMessage, [this](const QString &line) { m_lines << line; });
    }
    CLogger *log() { return &m_log; }
    // Lines bring their own line breaks, so they are joined with nothing between them and expected
    // texts include the \n.
    QString text() const { return m_lines.join(QString()); }

private:
    QTemporaryDir m_dir;
    CLogger m_log;
    QStringList m_lines;
};

} // namespace

// The functions under test are free functions given plain values, and each row builds its own log
// and configuration, so the rows can run in any order.
class TestStartupOptions : public QObject
{
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void maximizedNeedsASecondArgument();
    void electrodeFile_data();
    void electrodeFile();
    void channelKeys_data();
    void channelKeys();
    void translation_data();
    void translation();
    void newcomerSeesEnglish();
};

void TestStartupOptions::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<bool>("memory");
    QTest::addColumn<int>("firstScreen");
    // These lines must appear in this order, but others may stand between them, so a row lists
    // only what it is about.
    QTest::addColumn<QStringList>("logged");

    QTest::newRow("no argument") << QStringList{"Tessaline"} << false << false << false << false << 1
                                 << QStringList{"Использование режима отладки: нет\n"};
    // Arguments are trimmed and put in lower case before they are compared and logged: "
    // -MAXIMIZED " is logged as "-maximized", and the program name as "tessaline".
    QTest::newRow("maximized, any case and blanks")
        << QStringList{"Tessaline", " -MAXIMIZED "} << true << false << false << false << 1
        << QStringList{"KEYS:\n", "tessaline\n", "-maximized\n", "Версия с флагом -maximized\n",
                       "Использование режима отладки: нет\n"};
    QTest::newRow("debugtab") << QStringList{"/opt/Tessaline", "-debugtab"} << false << true << false << false << 1
                              << QStringList{"Версия с флагом -debugtab\n", "Использование режима отладки: да\n"};
    // Both flags stay set in the options; only the choice of the first screen prefers custom,
    // giving 12 where memory alone gives 23.
    QTest::newRow("custom wins over memory")
        << QStringList{"Tessaline", "-custom", "-memory"} << false << false << true << true << 12
        << QStringList{"Версия с флагом -custom\n", "Версия с флагом -memory\n"};
    QTest::newRow("memory") << QStringList{"Tessaline", "-memory"} << false << false << false << true << 23
                            << QStringList{"Версия с флагом -memory\n"};
    // The argument must reach the log as it is. Used as a format, %s and %n would make the logger
    // read and write through arguments that were never passed.
    QTest::newRow("a format as an argument is text")
        << QStringList{"Tessaline", "%s%n"} << false << false << false << false << 1
        << QStringList{"%s%n\n", "Использование режима отладки: нет\n"};
}

void TestStartupOptions::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, maximized);
    QFETCH(bool, debug);
    QFETCH(bool, custom);
    QFETCH(bool, memory);
    QFETCH(int, firstScreen);
    QFETCH(QStringList, logged);

    CapturedLog log;
    const CommandLineOptions options = readCommandLine(arguments, log.log());
    QCOMPARE(options.maximized, maximized);
    // This separate check takes no log, and it has to agree with the full reading on every row.
    QCOMPARE(wantsMaximized(arguments), maximized);
    QCOMPARE(options.debug, debug);
    QCOMPARE(options.custom, custom);
    QCOMPARE(options.memory, memory);
    QCOMPARE(int(firstScreenFor(options)), firstScreen);
    // Each search starts where the last match ended: a 6-character line found at 10 moves the
    // start to 16. This is what enforces the order and lets a repeated line match only once.
    int from = 0;
    for (const QString &line : logged) {
        const int at = log.text().indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing in order: ") + line + QStringLiteral("\nlog:\n") + log.text()));
        from = at + line.size();
    }

    // The four switches hold only in debug mode; HTTP to the classifier is never touched.
    ProgramConfig config;
    // All switches start at 1, so a cleared one can be told from one left alone.
    config.eegEmulation = config.webServiceEmulation = config.classifierEmulation = config.ignoreElectrodeLoss = 1;
    config.useHttp = 1;
    applyDebugMode(options, config);
    // Debug mode keeps the configured 1; without it the emulations and the ignoring of electrode
    // loss are forced to 0.
    const int kept = debug ? 1 : 0;
    QCOMPARE(config.eegEmulation, kept);
    QCOMPARE(config.webServiceEmulation, kept);
    QCOMPARE(config.classifierEmulation, kept);
    QCOMPARE(config.ignoreElectrodeLoss, kept);
    QCOMPARE(config.useHttp, 1);
}

void TestStartupOptions::maximizedNeedsASecondArgument()
{
    // The program path alone never counts, even if it were spelled like the switch.
    QVERIFY(!wantsMaximized({"-maximized"}));
    // The switch is also found when another argument follows it.
    QVERIFY(wantsMaximized({"x", "-maximized", "-custom"}));
}

void TestStartupOptions::electrodeFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    // Position is the electrode and value the channel it takes its signal from, so {7, 6, ...}
    // gives electrode 0 channel 7.
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QString>("logged");

    const QList<int> identity{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("missing") << QByteArray() << false << identity << QString();
    // Fewer than 8 usable lines leave the whole table as it was, yet the lines read are still
    // logged.
    QTest::newRow("7 lines change nothing") << QByteArray("7\n6\n5\n4\n3\n2\n1\n") << true << identity
                                            << QStringLiteral("Загрузили список замен каналов электродов:\n7\n6");
    // Without the blank line there are nine values, 7 down to 0 and then 5. The first eight fill
    // the table and the last 5 is ignored.
    QTest::newRow("9 lines, empty ones skipped, the first 8 used")
        << QByteArray("7\n\n6\n5\n4\n3\n2\n1\n0\n5\n") << true << QList<int>{7, 6, 5, 4, 3, 2, 1, 0}
        << QStringLiteral("\t0=>7\n");
    // The bad line keeps its place: x is the second line, so electrode 1 gets 0 and the lines
    // after it do not shift.
    QTest::newRow("a line that is no number reads 0")
        << QByteArray("1\nx\n2\n3\n4\n5\n6\n7\n") << true << QList<int>{1, 0, 2, 3, 4, 5, 6, 7}
        << QStringLiteral("\t1=>0\n");
    // 12 and -1 lie outside 0-7, so electrodes 0 and 2 keep 0 and 2. The 0 on the second line is
    // valid, so electrode 1 really is moved to 0.
    QTest::newRow("out of range keeps the electrode's own signal")
        << QByteArray("12\n0\n-1\n3\n4\n5\n6\n7\n") << true << QList<int>{0, 0, 2, 3, 4, 5, 6, 7}
        << QStringLiteral("***WARNING!!! Замена электрода 0 на 12 вне диапазона 0-7");
}

void TestStartupOptions::electrodeFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    QFETCH(QList<int>, expected);
    QFETCH(QString, logged);

    QTemporaryDir work;
    // Without the file the temp folder is not made either, so that row also tests a start in an
    // empty folder.
    if (present) {
        QVERIFY(QDir(work.path()).mkpath("temp"));
        // Closed at the end of this block, so its content is on disk before it is loaded.
        QFile file(work.filePath("temp/electrode_replaces.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    CapturedLog log;
    // The loader changes a table it is given, so it starts from the identity, which is also the
    // expected result when nothing is replaced.
    ElectrodeReplaces replaces = identityElectrodeReplaces();
    loadElectrodeReplaces(work.path(), replaces, log.log());
    QCOMPARE(QList<int>(replaces.begin(), replaces.end()), expected);
    // In the "missing" row only the loader can have created this folder.
    QVERIFY(QDir(work.filePath("temp")).exists());
    // A missing file is a normal case and must leave no line in the log.
    if (logged.isEmpty())
        QVERIFY2(log.text().isEmpty(), qPrintable(log.text()));
    else
        QVERIFY2(log.text().contains(logged), qPrintable(log.text()));
}

void TestStartupOptions::channelKeys_data()
{
    QTest::addColumn<int>("kind");
    // The order of the keys counts, as the lists are compared element by element; kind 4 holds 1
    // to 10 in an order of its own.
    QTest::addColumn<QVector<int>>("keys");
    QTest::addColumn<int>("windowLength");
    QTest::newRow("2") << 2 << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11} << 2000;
    QTest::newRow("3") << 3 << QVector<int>{36, 37, 38, 39, 40, 26, 27, 28, 53, 54} << 2000;
    QTest::newRow("4") << 4 << QVector<int>{2, 3, 5, 1, 4, 8, 6, 7, 9, 10} << 1000;
    // A kind without keys gives an empty list, but still a window length of 2000.
    QTest::newRow("6") << 6 << QVector<int>{} << 2000;
}

void TestStartupOptions::channelKeys()
{
    QFETCH(int, kind);
    QFETCH(QVector<int>, keys);
    QFETCH(int, windowLength);
    QCOMPARE(channelKeysForDevice(kind), keys);
    QCOMPARE(eegWindowLengthForDevice(kind), windowLength);
}

void TestStartupOptions::translation_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("ttsTag");
    QTest::addColumn<QLocale>("locale");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("0") << 0 << "tessaline_ru" << "ru" << QLocale(QLocale::Russian, QLocale::Russia);
    QTest::newRow("1") << 1 << "tessaline_en" << "en" << us;
    QTest::newRow("2") << 2 << "tessaline_en" << "en" << us;
    // The three parts of a choice can differ: 4 loads the German file while its speech locale is
    // US English, which the tag shows as "de (en)".
    QTest::newRow("4") << 4 << "tessaline_de" << "de (en)" << us;
    // Like 2, this number gets the same English file, tag and locale as 1.
    QTest::newRow("5") << 5 << "tessaline_en" << "en" << us;
}

void TestStartupOptions::translation()
{
    QFETCH(int, language);
    QFETCH(QString, file);
    QFETCH(QString, ttsTag);
    QFETCH(QLocale, locale);
    // Only the choice is tested; no translation file is loaded here.
    const TranslationChoice choice = translationForLanguage(language);
    QCOMPARE(choice.fileName, file);
    QCOMPARE(choice.ttsTag, ttsTag);
    QCOMPARE(choice.speechLocale, locale);
}

void TestStartupOptions::newcomerSeesEnglish()
{
    // A configuration nobody has filled in must hold 1, which the rows above map to tessaline_en.
    QCOMPARE(ProgramConfig().language, 1);
}

QTEST_MAIN(TestStartupOptions)
#include "tst_startupoptions.moc"
