/*
 * Tests the command-line tool that writes a program configuration by running it as a child process
 * and reading its files back through ProgramConfig. The tests cover three things: settings given
 * as FIELD=VALUE come back equal, --list prints the fields with the password hidden, and a bad
 * argument ends the run with exit code 2 and leaves the disk as it was. Tests that write use a
 * temporary folder of their own, so rows do not see each other's files.
 */
#include "programconfig.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What one run of the tool gave. An exit code of -1 stands for a run that timed out, crashed or
// did not start, so it fails the checks for 0 and for 2 alike.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run runTool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(TESSALINECONFIG_PATH), args);
    Run r;
    // Also false when the tool could not be started. The second wait lets a killed process end
    // before its QProcess is destroyed, and r goes back with its -1 and empty texts.
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Reads the folder's files as the programs do: "config.cfg" and "1.bin" from the working directory.
bool readBack(const QString &folder, ProgramConfig &config)
{
    // The working directory belongs to the whole process, so it is put back whether or not the
    // reading worked; otherwise later relative paths would resolve in the test's folder.
    const QString previous = QDir::currentPath();
    if (!QDir::setCurrent(folder))
        return false;
    const bool ok = config.readFile(QStringLiteral("config.cfg"));
    QDir::setCurrent(previous);
    return ok;
}

} // namespace

// Lets a ProgramConfig travel through a test data column, which stores its values by meta type.
Q_DECLARE_METATYPE(ProgramConfig)

class TestTessalineConfig : public QObject
{
    Q_OBJECT

private slots:
    void writtenFieldsReadBack_data();
    void writtenFieldsReadBack();
    void listShowsEveryField();
    void refused_data();
    void refused();
};

void TestTessalineConfig::writtenFieldsReadBack_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<ProgramConfig>("expected");

    ProgramConfig plain;
    // The returned scheme is dropped. The call is there so that the expected configuration holds
    // its one current scheme, as the written file does.
    plain.getCurrentScheme();
    QTest::newRow("defaults, one scheme") << QStringList() << plain;

    // What the run command writes.
    ProgramConfig loopback = plain;
    loopback.deviceKind = 4;
    loopback.headsetAddress = QStringLiteral("127.0.0.1:40001");
    loopback.webServiceAddress = QStringLiteral("http://127.0.0.1:40002");
    loopback.login = QStringLiteral("user");
    loopback.password = QStringLiteral("secret");
    loopback.classifierAddress = QStringLiteral("127.0.0.1");
    loopback.classifierPort = 40003;
    loopback.clientPort = 40004;
    loopback.useHttp = 0;
    // The three emulation fields are passed as 0 but not set in the expected value, so this row
    // also needs 0 to be their default.
    QTest::newRow("loopback peers")
        << QStringList{"deviceKind=4", "headsetAddress=127.0.0.1:40001", "webServiceAddress=http://127.0.0.1:40002",
                       "login=user", "password=secret", "classifierAddress=127.0.0.1", "classifierPort=40003",
                       "clientPort=40004", "useHttp=0", "eegEmulation=0", "webServiceEmulation=0",
                       "classifierEmulation=0"}
        << loopback;

    ProgramConfig various = plain;
    various.language = 0;
    various.respondentName = QStringLiteral("Анна Мария");
    // The value itself contains '=': the argument must be split at its first one, giving the value
    // "a=1&b=x y".
    various.classifierParameters = QStringLiteral("a=1&b=x y");
    various.reserved3 = -5;
    various.openVpnPath = QString();
    various.ignoreElectrodeLoss = 1;
    QTest::newRow("texts with spaces, '=' and Cyrillic, negative numbers, empty text")
        << QStringList{"language=0", "respondentName=Анна Мария", "classifierParameters=a=1&b=x y", "reserved3=-5",
                       "openVpnPath=", "ignoreElectrodeLoss=1"}
        << various;

    ProgramConfig styled = plain;
    // A copy, so the changes below reach the configuration only through replaceCurrentScheme().
    WorkScheme scheme = styled.getCurrentScheme();
    scheme.name = QStringLiteral("current");
    scheme.showTime = 20;
    scheme.colors.colors[0] = qRgb(0x12, 0x34, 0x56);
    // Index 16 is the last colour, and the argument writes it in mixed case, so hex digits must be
    // read in either case.
    scheme.colors.colors[16] = qRgb(0xAB, 0xCD, 0xEF);
    // Row 5, column 4 is the last of the 6 x 5 cells. The cell 0.1 set below would land in 1.0 if
    // row and column were swapped.
    scheme.levels[5][4] = 99;
    scheme.levels[0][1] = 7;
    scheme.memoryCardBack = 1;
    scheme.flashPicturePath = QStringLiteral("/pics/flash.png");
    styled.replaceCurrentScheme(scheme);
    QTest::newRow("scheme fields, colours by index, level cells")
        << QStringList{"scheme.name=current", "scheme.showTime=20", "scheme.colors.0=#123456",
                       "scheme.colors.16=#abCDef", "scheme.levels.5.4=99", "scheme.levels.0.1=7",
                       "scheme.memoryCardBack=1", "scheme.flashPicturePath=/pics/flash.png"}
        << styled;

    ProgramConfig later = plain;
    later.deviceKind = 6;
    QTest::newRow("the last setting of a field holds") << QStringList{"deviceKind=2", "deviceKind=6"} << later;
}

void TestTessalineConfig::writtenFieldsReadBack()
{
    QFETCH(QStringList, args);
    QFETCH(ProgramConfig, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Neither "run" nor "nested" exists, so the tool has to create both levels.
    const QString folder = dir.filePath(QStringLiteral("run/nested"));
    const Run r = runTool(QStringList{"--dir", folder} + args);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(QFile::exists(folder + QStringLiteral("/1.bin")));

    ProgramConfig read;
    QVERIFY(readBack(folder, read));
    QCOMPARE(read.formatVersion, int(ProgramConfig::CURRENT_VERSION));
    QCOMPARE(read.schemes.size(), 1);
    QVERIFY(read == expected);
    // These two fields are compared on their own as well, so the row does not rest on operator==
    // alone.
    QCOMPARE(read.respondentName, expected.respondentName);
    QCOMPARE(read.getCurrentScheme().colors.colors[16], expected.getCurrentScheme().colors.colors[16]);
}

void TestTessalineConfig::listShowsEveryField()
{
    // The settings come after --list, so the printed values must be the defaults with these three
    // changes applied.
    const Run r = runTool({"--list", "deviceKind=6", "password=hunter2", "scheme.colors.5=#0a0b0c"});
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // 24 configuration fields, 30 plain scheme fields, 17 colours, 30 level cells.
    QCOMPARE(lines.size(), 24 + 30 + 17 + 30);
    // A mix of changed fields, defaults, and the first and last level cells. The colour given in
    // lower case is printed in upper case, and a password that is set appears as "(set)".
    for (const char *line : {"deviceKind=6", "scheme.colors.5=#0A0B0C", "scheme.colors.0=#94B2D6", "language=1",
                             "headsetAddress=192.168.127.125", "scheme.levels.0.0=20", "scheme.levels.5.4=40",
                             "scheme.memoryPictureColours=0", "password=(set)"})
        QVERIFY2(lines.contains(QLatin1String(line)), line);
    // Looks through the whole output, so the password may not turn up in another line either.
    QVERIFY(!r.out.contains(QLatin1String("hunter2")));
    // An unset password gives an empty value and not "(set)". The newlines on both sides make this
    // match a complete line.
    QVERIFY(runTool({"--list"}).out.contains(QLatin1String("\npassword=\n")));
}

// The message is a part of the expected error text, so some rows give just its telling words.
void TestTessalineConfig::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    // The first setting is valid, so a tool that wrote while still reading its arguments would
    // leave files behind and fail the test.
    QTest::newRow("unknown field") << QStringList{"deviceKind=4", "deviceType=4"} << "unknown field 'deviceType'";
    QTest::newRow("field of the scheme without its prefix") << QStringList{"showTime=4"} << "unknown field 'showTime'";
    QTest::newRow("no value") << QStringList{"deviceKind"} << "'deviceKind' is not FIELD=VALUE";
    QTest::newRow("no name") << QStringList{"=4"} << "'=4' is not FIELD=VALUE";
    QTest::newRow("not a number") << QStringList{"deviceKind=four"} << "deviceKind: 'four' is not a whole number";
    QTest::newRow("number with a tail") << QStringList{"scheme.showTime=12ms"} << "'12ms' is not a whole number";
    QTest::newRow("empty number") << QStringList{"clientPort="} << "clientPort: '' is not a whole number";
    // One past the largest port, 65535: a whole number, but refused for its range.
    QTest::newRow("port out of range") << QStringList{"classifierPort=65536"} << "65536 lies outside 0 to 65535";
    QTest::newRow("short colour") << QStringList{"scheme.colors.3=#12345"} << "not a colour of the form #RRGGBB";
    QTest::newRow("colour by name") << QStringList{"scheme.colors.3=red"} << "not a colour of the form #RRGGBB";
    QTest::newRow("colour with alpha") << QStringList{"scheme.colors.3=#FF123456"} << "not a colour";
    // There are 17 colours, numbered 0 to 16. A bad index is refused as an unknown field, as is a
    // level row past 5.
    QTest::newRow("colour index past 16") << QStringList{"scheme.colors.17=#123456"} << "unknown field 'scheme.colors.17'";
    QTest::newRow("level row past 5") << QStringList{"scheme.levels.6.0=1"} << "unknown field 'scheme.levels.6.0'";
    QTest::newRow("unknown option") << QStringList{"--force"} << "unknown option '--force'";
    // The test puts its own "--dir" with a folder in front, so it is this second one, at the end,
    // that lacks its folder.
    QTest::newRow("folder missing after --dir") << QStringList{"deviceKind=4", "--dir"} << "--dir needs a folder";
}

// A refused command line writes nothing and leaves an earlier configuration as it was.
void TestTessalineConfig::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    Run r = runTool(QStringList{"--dir", fresh} + args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Not even the folder may be there, so the arguments have to be checked before it is created.
    QVERIFY(!QFileInfo::exists(fresh));

    const QString kept = dir.filePath(QStringLiteral("kept"));
    // Writes a good configuration first, for the refused run to leave alone.
    QVERIFY(runTool({"--dir", kept, "deviceKind=2"}).exitCode == 0);
    QFile config(kept + QStringLiteral("/config.cfg"));
    QVERIFY(config.open(QIODevice::ReadOnly));
    const QByteArray before = config.readAll();
    // Closed so that opening it again after the second run reads from the start whatever the file
    // then holds.
    config.close();
    r = runTool(QStringList{"--dir", kept} + args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(config.open(QIODevice::ReadOnly));
    QCOMPARE(config.readAll(), before);
    // Hidden files are listed too, so a leftover temporary file would show up even with a leading
    // dot.
    QCOMPARE(QDir(kept).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"1.bin", "config.cfg"}));
}

QTEST_GUILESS_MAIN(TestTessalineConfig)
#include "tst_tessalineconfig.moc"
