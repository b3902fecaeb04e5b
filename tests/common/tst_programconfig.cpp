/*
 * Checks how program settings and work schemes are turned into bytes, saved, read back, compared
 * and reset, mostly against golden files found through an environment variable. Every test runs in
 * its own temporary working directory, because the configuration code keeps a companion file,
 * "1.bin", in the current directory and merges it when reading. The lowest tests cover single
 * texts, integers and colours, the next ones scheme records and files, and the later ones whole
 * configurations with damaged input and failing disks. Sample objects carry values that differ
 * from the defaults, so a table of first versions can tell for each field whether a file of a
 * given version supplied it.
 */
#include "filesizelimit.h"
#include "programconfig.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The variable has to hold an absolute path: init() changes the working directory before a test
// body runs, so a relative one would no longer lead to the golden files.
QString fixture(const QString &name)
{
    return qEnvironmentVariable("TESSALINE_TEST_DATA") + QStringLiteral("/config/") + name;
}

// A file that cannot be opened gives the same empty array as an empty file, so callers that need
// to know the difference must check for it themselves.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Comparing the written count with the full size turns a short write into a failure instead of
// leaving a test with a partial input file. The file is closed when f goes out of scope, so the
// next step can read it.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The mask drops the file-type bits and keeps permissions plus setuid, setgid and sticky: 0100600
// becomes 0600. The failure value -1 cannot equal a real mode, so a missing file fails the
// comparison.
int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The sample values of the golden files (make_fixtures.py): every field differs from its default.
WorkScheme sampleScheme(int base, const QString &name)
{
    // Most numbers are base plus a distinct offset, so two swapped fields show up as a mismatch.
    // With base 30, showTime is 31, memoryColumns is 51 and levels[5][4] is 30 + 100 + 50 + 4 =
    // 184. Changing an offset here also means regenerating the golden files.
    WorkScheme s;
    s.name = name;
    s.flashPicturePath = QStringLiteral("/pics/flash-") + name + QStringLiteral(".png");
    s.showTime = base + 1;
    s.hideTime = base + 2;
    s.countdown = base + 3;
    s.cellBorderWidth = base + 4;
    s.captionTextSize = base + 5;
    s.firstLineTextSize = base + 6;
    s.secondLineTextSize = base + 7;
    s.useFlashPicture = 1;
    s.flashPictureMargins = base + 8;
    s.flashPictureOpacity = base + 9;
    s.keyboardType = 4;
    s.reserved = base + 10;
    s.calibrationCycles = base + 11;
    s.calibrationTargets = base + 12;
    s.quickTypingTextSize = base + 13;
    s.shownBorderWidth = base + 14;
    // qRgb sets alpha to 0xFF, which matters because a stored colour has three bytes and reads
    // back opaque. Entry 16 for base 30 is red 46, green 32, blue 239.
    for (int i = 0; i < 17; ++i)
        s.colors.colors[size_t(i)] = qRgb((base + i) & 0xFF, (2 * i) & 0xFF, (255 - i) & 0xFF);
    s.restTime = base + 15;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            s.levels[size_t(r)][size_t(c)] = base + 100 + 10 * r + c;
    s.checkerboard = 1;
    s.checkerboardGroupSize = base + 16;
    s.memorySecondCardPause = base + 17;
    s.memoryStartCountdown = base + 18;
    s.memoryRecordsTime = base + 19;
    s.memoryPictureKinds = 2;
    s.memoryPictureColours = 1;
    s.calibrationKeyboard = 1;
    s.memoryRows = base + 20;
    s.memoryColumns = base + 21;
    s.memoryCardBack = 1;
    return s;
}

ProgramConfig sampleConfig()
{
    // formatVersion is left at its default here; tests that care about it set it themselves. The
    // umlauts and Cyrillic letters make sure that text goes through the encoders as more than
    // plain ASCII.
    ProgramConfig c;
    c.login = QStringLiteral("carer-ä");
    c.password = QStringLiteral("pässwörd");
    c.headsetAddress = QStringLiteral("10.0.0.7");
    c.eegEmulation = 1;
    c.webServiceEmulation = 1;
    c.classifierEmulation = 1;
    c.classifierAddress = QStringLiteral("10.1.1.1");
    c.classifierPort = 9100;
    c.clientAddress = QStringLiteral("10.2.2.2");
    c.clientPort = 9101;
    c.respondentName = QStringLiteral("Анна");
    c.currentScheme = 1;
    c.deviceKind = 6;
    c.webServiceAddress = QStringLiteral("svc.example.org");
    c.openVpnPath = QStringLiteral("/opt/vpn/bin/openvpn");
    c.language = 3;
    c.useHttp = 0;
    c.classifierParameters = QStringLiteral("model=fast");
    c.ignoreElectrodeLoss = 1;
    c.soundsOff = 1;
    c.runGame = 1;
    c.memoryStart = 1;
    c.reserved1 = 2001;
    c.reserved2 = 4001;
    c.reserved3 = 10001;
    // Different bases keep the two schemes apart, so reading them in the wrong order or reading
    // one twice is noticed. currentScheme = 1 is a valid index into this list.
    c.schemes = {sampleScheme(30, QStringLiteral("alpha")), sampleScheme(60, QStringLiteral("beta"))};
    return c;
}

// One row of a version table: the field's name for failure messages, the first file version that
// carries it, and a comparison of that single field between two records.
template <class Record>
struct FieldCheck
{
    const char *name;
    int from;
    std::function<bool(const Record &, const Record &)> same;
};

// Builds a row from the member's name, using it both as text and inside the comparison, so the
// message cannot drift from the field being compared. The lambda captures nothing and can
// therefore live in a static list.
#define FIELD(Record, member, from) \
    FieldCheck<Record>{#member, from, [](const Record &a, const Record &b) { return a.member == b.member; }}

// A new stored field needs a row here with the version that introduced it, and a non-default value
// in sampleConfig(). The schemes are left out because versionTable() checks them one by one with
// schemeFields().
const QList<FieldCheck<ProgramConfig>> &configFields()
{
    static const QList<FieldCheck<ProgramConfig>> fields = {
        FIELD(ProgramConfig, language, 10), FIELD(ProgramConfig, login, 8), FIELD(ProgramConfig, password, 8),
        FIELD(ProgramConfig, respondentName, 8), FIELD(ProgramConfig, webServiceAddress, 8),
        FIELD(ProgramConfig, eegEmulation, 8), FIELD(ProgramConfig, webServiceEmulation, 8),
        FIELD(ProgramConfig, classifierEmulation, 8), FIELD(ProgramConfig, ignoreElectrodeLoss, 14),
        FIELD(ProgramConfig, classifierAddress, 8), FIELD(ProgramConfig, classifierPort, 8),
        FIELD(ProgramConfig, clientAddress, 8), FIELD(ProgramConfig, clientPort, 8),
        FIELD(ProgramConfig, headsetAddress, 8), FIELD(ProgramConfig, currentScheme, 8),
        FIELD(ProgramConfig, deviceKind, 8), FIELD(ProgramConfig, openVpnPath, 9), FIELD(ProgramConfig, useHttp, 12),
        FIELD(ProgramConfig, classifierParameters, 13), FIELD(ProgramConfig, soundsOff, 16),
        FIELD(ProgramConfig, runGame, 16), FIELD(ProgramConfig, memoryStart, 18),
        FIELD(ProgramConfig, reserved1, 18), FIELD(ProgramConfig, reserved2, 18),
        FIELD(ProgramConfig, reserved3, 18)};
    return fields;
}

// Arrays such as colors and levels are compared as a whole, so one wrong element fails the row.
// The latest entry is memoryCardBack, which version 18 files lack and version 19 files have.
const QList<FieldCheck<WorkScheme>> &schemeFields()
{
    static const QList<FieldCheck<WorkScheme>> fields = {
        FIELD(WorkScheme, name, 8), FIELD(WorkScheme, showTime, 8), FIELD(WorkScheme, hideTime, 8),
        FIELD(WorkScheme, countdown, 8), FIELD(WorkScheme, cellBorderWidth, 8),
        FIELD(WorkScheme, captionTextSize, 8), FIELD(WorkScheme, firstLineTextSize, 8),
        FIELD(WorkScheme, secondLineTextSize, 8), FIELD(WorkScheme, useFlashPicture, 8),
        FIELD(WorkScheme, flashPictureMargins, 8), FIELD(WorkScheme, flashPictureOpacity, 8),
        FIELD(WorkScheme, flashPicturePath, 8), FIELD(WorkScheme, keyboardType, 8), FIELD(WorkScheme, reserved, 8),
        FIELD(WorkScheme, calibrationCycles, 8), FIELD(WorkScheme, calibrationTargets, 8),
        FIELD(WorkScheme, quickTypingTextSize, 8), FIELD(WorkScheme, shownBorderWidth, 8),
        FIELD(WorkScheme, colors, 8), FIELD(WorkScheme, restTime, 11), FIELD(WorkScheme, levels, 14),
        FIELD(WorkScheme, checkerboard, 15), FIELD(WorkScheme, checkerboardGroupSize, 15),
        FIELD(WorkScheme, calibrationKeyboard, 18), FIELD(WorkScheme, memorySecondCardPause, 18),
        FIELD(WorkScheme, memoryStartCountdown, 18), FIELD(WorkScheme, memoryRecordsTime, 18),
        FIELD(WorkScheme, memoryRows, 18), FIELD(WorkScheme, memoryColumns, 18),
        FIELD(WorkScheme, memoryCardBack, 19), FIELD(WorkScheme, memoryPictureKinds, 18),
        FIELD(WorkScheme, memoryPictureColours, 18)};
    return fields;
}

// Expects the sample value for a field the version carries and the default for one it does not.
// For version 13, classifierParameters (from 13) must hold "model=fast" while ignoreElectrodeLoss
// (from 14) must keep its default.
template <class Record>
void verifyFieldsByVersion(const Record &read, const Record &sample, const Record &defaults, int version,
                           const QList<FieldCheck<Record>> &fields)
{
    for (const FieldCheck<Record> &f : fields) {
        const bool carried = version >= f.from;
        // On failure this macro returns from the helper alone: the test is marked as failed at the
        // first wrong field, but the calling test function carries on with its next statement.
        QVERIFY2(f.same(read, carried ? sample : defaults),
                 qPrintable(QString("%1 should hold its %2 value").arg(f.name, carried ? "stored" : "default")));
    }
}

} // namespace

// Qt Test runs the private slots as tests, takes rows for a test from the slot of the same name
// ending in _data, and calls init() and cleanup() around each row. Rows therefore cannot see files
// left by earlier ones.
class TestProgramConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void countedText_data();
    void countedText();
    void countedTextReadingLimits_data();
    void countedTextReadingLimits();
    void base64Text_data();
    void base64Text();
    void base64TextReadingLimits();
    void integersAndColours();

    void defaultSchemeRecord();
    void schemeRecordCounts();
    void schemeEquality();
    void schemeFileRoundTrip();
    void schemeFileVersions_data();
    void schemeFileVersions();

    void newConfigFile();
    void sampleConfigFileRoundTrip();
    void versionTable_data();
    void versionTable();
    void oldVersionRefused();
    void readingTwiceAppendsSchemes();
    void companionOverrides_data();
    void companionOverrides();
    void companionWithoutConfigFile();
    void truncatedFilesRefused_data();
    void truncatedFilesRefused();
    void damagedSchemeCountRefused();
    void damagedBytesNeverCrash();
    void savedFilesAreOwnerOnly();
    void failedConfigWriteKeepsOldFile();
    void failedCompanionWriteLeavesNoStaleCompanion();

    void currentSchemeRepair();
    void configEqualityAndAssignment();
    void defaultSchemes();
    void makeDefault();

private:
    // Owned by the fixture: created in init(), deleted in cleanup(). Deleting it removes the
    // directory with its contents.
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
};

// The old directory is remembered before the switch so that cleanup() can return to it. The switch
// itself matters because "1.bin" is looked up relative to the current directory; without it, tests
// would share one companion file.
void TestProgramConfig::init()
{
    m_oldCwd = QDir::currentPath();
    m_dir = new QTemporaryDir();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

// The order counts: leave the temporary directory, detach a file system still mounted inside it,
// then delete the tree. A live mount would keep its mount point from being removed.
void TestProgramConfig::cleanup()
{
    QDir::setCurrent(m_oldCwd);
    // A test that failed half-way may have left its small file system mounted.
    const QByteArray mountPoint = QFile::encodeName(m_dir->path() + QStringLiteral("/small"));
    // The folder also exists after the test has unmounted it properly; the call then fails and its
    // result is ignored. MNT_DETACH lets go of the mount even while something still has it in use.
    if (QFileInfo::exists(QString::fromLocal8Bit(mountPoint)))
        ::umount2(mountPoint.constData(), MNT_DETACH);
    delete m_dir;
    m_dir = nullptr;
}

// The expected layout is a big-endian 32-bit count, then big-endian UTF-16 units, and the count
// includes a closing zero unit. "abc" gives count 4 and 4 + 8 = 12 bytes; an empty text still
// gives count 1 and one zero unit.
void TestProgramConfig::countedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray::fromHex("000000010000");
    QTest::newRow("abc") << "abc" << QByteArray::fromHex("00000004006100620063" "0000");
    QTest::newRow("a-umlaut") << QString(QChar(0x00E4)) << QByteArray::fromHex("0000000200E40000");
    QTest::newRow("schwa") << QString(QChar(0x04D9)) << QByteArray::fromHex("0000000204D90000");
    QTest::newRow("cyrillic") << QStringLiteral("Анна") << QByteArray::fromHex("000000050410043D043D04300000");
}

void TestProgramConfig::countedText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Starting with a byte already in the buffer shows that appendString adds to it instead of
    // replacing it.
    QByteArray out("x");
    ConfigUtils::appendString(out, text);
    QCOMPARE(out, "x" + bytes);
    int consumed = -1;
    // The extra bytes stand for the next field. The reader has to stop where the count says and
    // report that length, since callers use it to find the following field.
    QCOMPARE(ConfigUtils::getStringFromArray(bytes + "tail", consumed), text);
    QCOMPARE(consumed, bytes.size());
}

// Two outcomes without text are kept apart. A count of zero or less is a complete empty field and
// consumes its 4 bytes; missing bytes consume 0, which tells the caller that the input is broken.
void TestProgramConfig::countedTextReadingLimits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("consumed");
    QTest::newRow("count 0") << QByteArray::fromHex("00000000ffff") << QString() << 4;
    QTest::newRow("negative count") << QByteArray::fromHex("ffffffff") << QString() << 4;
    QTest::newRow("three bytes") << QByteArray::fromHex("000000") << QString() << 0;
    QTest::newRow("count past the end") << QByteArray::fromHex("0000000500610062") << QString() << 0;
    // This count would need 2 × 0x7fffffff bytes, more than a 32-bit int can hold, so a length
    // check done in int arithmetic would wrap around and let it through.
    QTest::newRow("huge count") << QByteArray::fromHex("7fffffff0061") << QString() << 0;
    // The last unit is dropped only when it is zero, so "ab" survives. In the next row the text
    // ends at the inner zero, yet 4 + 3 × 2 = 10 bytes are consumed: the position follows the
    // count, not the length of the text.
    QTest::newRow("no closing zero") << QByteArray::fromHex("0000000200610062") << "ab" << 8;
    QTest::newRow("zero inside") << QByteArray::fromHex("00000003006100000062") << "a" << 10;
}

void TestProgramConfig::countedTextReadingLimits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, consumed);
    // Starting at -1 proves that the reader sets the output itself, including when it refuses the
    // input.
    int got = -1;
    QCOMPARE(ConfigUtils::getStringFromArray(bytes, got), text);
    QCOMPARE(got, consumed);
}

// Here the count is the length of the Base64 text in bytes, with no closing zero. "pässwörd" has 8
// letters but 10 UTF-8 bytes, which encode to 16 Base64 characters, hence 0x10.
void TestProgramConfig::base64Text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray::fromHex("00000000");
    QTest::newRow("abc") << "abc" << QByteArray::fromHex("00000004") + "YWJj";
    QTest::newRow("ab") << "ab" << QByteArray::fromHex("00000004") + "YWI=";
    QTest::newRow("utf-8") << QStringLiteral("pässwörd") << QByteArray::fromHex("00000010") + "cMOkc3N3w7ZyZA==";
}

void TestProgramConfig::base64Text()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QByteArray out;
    ConfigUtils::appendStringBase64(out, text);
    QCOMPARE(out, bytes);
    int consumed = -1;
    // The letters of "tail" are valid Base64 too, so reading past the count would change the
    // decoded text and not go unnoticed.
    QCOMPARE(ConfigUtils::getStringBase64FromArray(bytes + "tail", consumed), text);
    QCOMPARE(consumed, bytes.size());
}

// Follows the same convention as the counted texts: a cut-off count or too few bytes consume 0,
// while a negative count is an empty field of 4 bytes. Count 8 with four characters present is
// refused outright, not decoded in part.
void TestProgramConfig::base64TextReadingLimits()
{
    int consumed = -1;
    QCOMPARE(ConfigUtils::getStringBase64FromArray(QByteArray::fromHex("000000"), consumed), QString());
    QCOMPARE(consumed, 0);
    QCOMPARE(ConfigUtils::getStringBase64FromArray(QByteArray::fromHex("fffffff0"), consumed), QString());
    QCOMPARE(consumed, 4);
    QCOMPARE(ConfigUtils::getStringBase64FromArray(QByteArray::fromHex("00000008") + "YWJj", consumed), QString());
    QCOMPARE(consumed, 0);
    // Decoded bytes end at the first zero byte ("ab\0c").
    QCOMPARE(ConfigUtils::getStringBase64FromArray(QByteArray::fromHex("00000008") + "YWIAYw==", consumed),
             QStringLiteral("ab"));
    // The 4 count bytes plus 8 Base64 characters are consumed, although decoding stopped at the
    // zero byte.
    QCOMPARE(consumed, 12);
}

// Integers are four bytes, big-endian, two's complement, so -2 is fffffffe. Colours are three
// bytes in the order red, green, blue.
void TestProgramConfig::integersAndColours()
{
    QByteArray out;
    ConfigUtils::appendInt(out, -2);
    ConfigUtils::appendInt(out, 0x01020304);
    QCOMPARE(out, QByteArray::fromHex("fffffffe01020304"));
    QCOMPARE(ConfigUtils::getIntFromArray(out), -2);
    QCOMPARE(ConfigUtils::getIntFromArray(out.mid(4)), 0x01020304);
    // Too few bytes read as 0, the same as a stored zero, so callers must check the length where
    // the difference matters.
    QCOMPARE(ConfigUtils::getIntFromArray(QByteArray::fromHex("010203")), 0);

    const WorkScheme scheme;
    QCOMPARE(scheme.colors.colors[0], QRgb(0xFF94B2D6));
    out.clear();
    ConfigUtils::appendRgb(out, scheme.colors.colors[0]);
    // The alpha of 0x80 is lost in writing, and the colour comes back with alpha 0xFF. Input
    // shorter than three bytes gives opaque black.
    ConfigUtils::appendRgb(out, qRgba(1, 2, 3, 0x80));
    QCOMPARE(out, QByteArray::fromHex("94b2d6010203"));
    QCOMPARE(ConfigUtils::getRgbFromArray(out.mid(3)), QRgb(0xFF010203));
    QCOMPARE(ConfigUtils::getRgbFromArray(QByteArray::fromHex("0102")), QRgb(0xFF000000));
}

// Fixes the size of a default record, 303 bytes at version 19 and 131 at version 8. A changed size
// means a changed file format, which existing files would no longer match.
void TestProgramConfig::defaultSchemeRecord()
{
    const WorkScheme defaults;
    QByteArray out;
    defaults.writeToArray(out);
    QCOMPARE(out.size(), 303);
    QCOMPARE(out, readAll(fixture("scheme_default_v19.rec")));

    WorkScheme read;
    int consumed = 0;
    QVERIFY(read.readFromArray(19, out, consumed));
    QCOMPARE(consumed, 303);
    QVERIFY(read == defaults);

    const QByteArray v8 = readAll(fixture("scheme_default_v08.rec"));
    QCOMPARE(v8.size(), 131);
    // The four added bytes must stay unread: the version passed in decides where the record ends,
    // not the length of the input.
    QVERIFY(read.readFromArray(8, v8 + "more", consumed));
    QCOMPARE(consumed, 131);
    QVERIFY(read == defaults);
}

// A record states how many colours it holds. With 3 of 17 present it is 14 × 3 = 42 bytes shorter;
// the other 14 keep their defaults.
void TestProgramConfig::schemeRecordCounts()
{
    const WorkScheme alpha = sampleScheme(30, QStringLiteral("alpha"));
    QByteArray full;
    alpha.writeToArray(full);
    const QByteArray three = readAll(fixture("scheme_alpha_3colours_v19.rec"));
    QCOMPARE(three.size(), full.size() - 42);

    WorkScheme read;
    int consumed = 0;
    QVERIFY(read.readFromArray(19, three, consumed));
    QCOMPARE(consumed, three.size());
    const WorkScheme defaults;
    for (size_t i = 0; i < 17; ++i)
        QCOMPARE(read.colors.colors[i], i < 3 ? alpha.colors.colors[i] : defaults.colors.colors[i]);
    // These two fields show that the shorter colour list did not shift the rest of the record.
    QCOMPARE(read.memoryCardBack, 1);
    QCOMPARE(read.levels, alpha.levels);
}

// Each step changes one member and then resets b, so every inequality rests on a single
// difference. The last level and the last colour are used to catch comparisons that stop one
// element early.
void TestProgramConfig::schemeEquality()
{
    const WorkScheme a;
    WorkScheme b = a;
    QVERIFY(a == b);
    b.reserved = 11;
    QVERIFY(a != b);
    b = a;
    b.levels[5][4] = 41;
    QVERIFY(a != b);
    b = a;
    b.colors.colors[16] = qRgb(0, 0, 1);
    QVERIFY(a != b);
    b = a;
    b.name = QStringLiteral("x");
    QVERIFY(a != b);
}

void TestProgramConfig::schemeFileRoundTrip()
{
    const WorkScheme alpha = sampleScheme(30, QStringLiteral("alpha"));
    // The target already exists, so the byte-for-byte comparison below also proves that none of
    // its earlier content remains.
    QVERIFY(writeBytes("export.schm", "old and longer content that must go away entirely"));
    QVERIFY(alpha.writeToFile("export.schm"));
    QCOMPARE(readAll("export.schm"), readAll(fixture("scheme_alpha_v19.schm")));
    WorkScheme read;
    QVERIFY(read.readFromFile("export.schm"));
    QVERIFY(read == alpha);

    // A write that fails part-way keeps the old export.
    const WorkScheme beta = sampleScheme(60, QStringLiteral("beta"));
    // The limit of 64 is far below a scheme record, whose default form already takes 303 bytes, so
    // the write has to break off before it is complete.
    QVERIFY(!saveUnderSizeLimit([&beta] { return beta.writeToFile("export.schm"); }, 64));
    QCOMPARE(readAll("export.schm"), readAll(fixture("scheme_alpha_v19.schm")));
    // Hidden files are listed as well, so a leftover temporary file would fail the test whatever
    // its name.
    QCOMPARE(QDir(".").entryList(QDir::Files | QDir::Hidden), QStringList({"export.schm"}));

    QVERIFY(!read.readFromFile("missing.schm"));
    QVERIFY(!alpha.writeToFile("no/such/folder/x.schm"));
    // A failed read must leave the object as it was, so callers can go on using the scheme they
    // had.
    QVERIFY(read == alpha);
}

// carriedVersion names the version whose fields are expected, not the one in the file. A file
// marked 25 is read by the rules of 19, the newest one these tests know, and anything below 8 is
// refused.
void TestProgramConfig::schemeFileVersions_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("carriedVersion");
    QTest::newRow("version 7 refused") << "scheme_alpha_v07.schm" << false << 0;
    QTest::newRow("version 8") << "scheme_alpha_v08.schm" << true << 8;
    QTest::newRow("version 19") << "scheme_alpha_v19.schm" << true << 19;
    QTest::newRow("version 25 read as 19") << "scheme_alpha_v25.schm" << true << 19;
    QTest::newRow("extra colours and levels skipped") << "scheme_alpha_wide_v19.schm" << true << 19;
}

void TestProgramConfig::schemeFileVersions()
{
    QFETCH(QString, file);
    QFETCH(bool, accepted);
    QFETCH(int, carriedVersion);
    WorkScheme read;
    // A name that differs from both the default and the stored "alpha" shows whether a refused
    // read touched or reset the object.
    read.name = QStringLiteral("untouched");
    QCOMPARE(read.readFromFile(fixture(file)), accepted);
    if (!accepted) {
        WorkScheme expected;
        expected.name = QStringLiteral("untouched");
        QVERIFY(read == expected);
        return;
    }
    verifyFieldsByVersion(read, sampleScheme(30, QStringLiteral("alpha")), WorkScheme(), carriedVersion,
                          schemeFields());
}

void TestProgramConfig::newConfigFile()
{
    ProgramConfig config;
    QVERIFY(config.writeFile("config.cfg"));
    const QByteArray bytes = readAll("config.cfg");
    // Version 19 (0x13), two zero integers, then a text with count 0x10: fifteen characters and
    // the closing zero. Checking this start separately makes a wrong header easier to spot than a
    // mismatch somewhere in the whole file.
    const QByteArray start = QByteArray::fromHex("00000013" "00000000" "00000000" "00000010"
                                                 "003100390032002e003100360038002e003100320037002e0031003200350000");
    QVERIFY(bytes.startsWith(start));
    QCOMPARE(bytes, readAll(fixture("config_new_v19.cfg")));
}

void TestProgramConfig::sampleConfigFileRoundTrip()
{
    ProgramConfig config = sampleConfig();
    // An older version set on the object has no influence on the output: writing uses version 19
    // and updates formatVersion to match.
    config.formatVersion = 12;
    QVERIFY(config.writeFile("config.cfg"));
    QCOMPARE(config.formatVersion, 19);
    QCOMPARE(readAll("config.cfg"), readAll(fixture("config_v19.cfg")));
    // One writeFile() call produces both files, the configuration at the given path and "1.bin" in
    // the working directory.
    QCOMPARE(readAll("1.bin"), readAll(fixture("companion_sample.bin")));

    ProgramConfig read;
    QVERIFY(read.readFile("config.cfg"));
    QVERIFY(read == config);
    // Compared separately because operator== of ProgramConfig ignores respondentName and
    // formatVersion, as configEqualityAndAssignment() shows.
    QCOMPARE(read.respondentName, config.respondentName);
    QCOMPARE(read.formatVersion, 19);
}

void TestProgramConfig::versionTable_data()
{
    QTest::addColumn<int>("version");
    for (int v = 8; v <= 19; ++v)
        QTest::addRow("version %d", v) << v;
}

void TestProgramConfig::versionTable()
{
    QFETCH(int, version);
    ProgramConfig read;
    // No "1.bin" exists in the fresh directory, so the values can come from nowhere but the
    // configuration file. The %02d format turns version 8 into "config_v08.cfg".
    QVERIFY(read.readFile(fixture(QString::asprintf("config_v%02d.cfg", version))));
    QCOMPARE(read.formatVersion, version);
    const ProgramConfig sample = sampleConfig();
    verifyFieldsByVersion(read, sample, ProgramConfig(), version, configFields());
    QCOMPARE(read.schemes.size(), 2);
    for (int i = 0; i < 2; ++i)
        verifyFieldsByVersion(read.schemes.at(i), sample.schemes.at(i), WorkScheme(), version, schemeFields());
}

void TestProgramConfig::oldVersionRefused()
{
    // Put in place as a trap: if the refused file still led to reading the companion, login would
    // no longer be empty.
    QVERIFY(QFile::copy(fixture("companion_full.bin"), "1.bin"));
    ProgramConfig config;
    QVERIFY(!config.readFile(fixture("config_v07.cfg")));
    // A refusal for age still records the version found. The object nevertheless equals a default
    // one, because formatVersion takes no part in the comparison.
    QCOMPARE(config.formatVersion, 7);
    QVERIFY(config.schemes.isEmpty());
    QVERIFY(config == ProgramConfig());
    QVERIFY(config.login.isEmpty()); // "1.bin" not read

    QVERIFY(config.writeFile("config.cfg"));
    QCOMPARE(config.formatVersion, 19);
    QCOMPARE(ConfigUtils::getIntFromArray(readAll("config.cfg")), 19);
}

// readFile() adds to the scheme list instead of clearing it, so two reads of a two-scheme file
// give four. Code that reloads settings should start from a fresh object or empty the list first.
void TestProgramConfig::readingTwiceAppendsSchemes()
{
    ProgramConfig config;
    QVERIFY(config.readFile(fixture("config_v19.cfg")));
    QVERIFY(config.readFile(fixture("config_v19.cfg")));
    QCOMPARE(config.schemes.size(), 4);
    QVERIFY(config.schemes.at(2) == config.schemes.at(0));
}

// The companion's login and password win even when they are empty, while an empty web-service
// address leaves the one from the configuration file. The last row pairs a version 16
// configuration with a companion whose texts are stored in counted form.
void TestProgramConfig::companionOverrides_data()
{
    QTest::addColumn<QString>("configFile");
    QTest::addColumn<QString>("companion");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("webService");
    const QString sampleWeb = QStringLiteral("svc.example.org");
    QTest::newRow("all fields") << "config_v19.cfg" << "companion_full.bin" << "bin-login" << "bin-pw"
                                << "bin.example.org";
    QTest::newRow("empty login replaces") << "config_v19.cfg" << "companion_empty_login.bin" << "" << ""
                                          << "bin.example.org";
    QTest::newRow("empty address does not") << "config_v19.cfg" << "companion_empty_web.bin" << "bin-login"
                                            << "bin-pw" << sampleWeb;
    QTest::newRow("counted texts after version 16") << "config_v16.cfg" << "companion_counted.bin" << "old-login"
                                                    << "old-pw" << sampleWeb;
}

void TestProgramConfig::companionOverrides()
{
    QFETCH(QString, configFile);
    QFETCH(QString, companion);
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, webService);
    // The copy has to be there before readFile(), which picks up the companion during the same
    // call.
    QVERIFY(QFile::copy(fixture(companion), "1.bin"));
    ProgramConfig config;
    QVERIFY(config.readFile(fixture(configFile)));
    QCOMPARE(config.login, login);
    QCOMPARE(config.password, password);
    QCOMPARE(config.webServiceAddress, webService);
    QCOMPARE(config.respondentName, QStringLiteral("bin-resp"));
    QCOMPARE(config.headsetAddress, QStringLiteral("10.9.9.9"));
    QCOMPARE(config.deviceKind, 8);
    QCOMPARE(config.classifierPort, 9100); // not carried by "1.bin"
}

// A missing configuration file makes readFile() return false, yet the companion is still applied.
// So false does not mean that the object is unchanged; compare oldVersionRefused(), where the
// companion is left alone.
void TestProgramConfig::companionWithoutConfigFile()
{
    QVERIFY(QFile::copy(fixture("companion_full.bin"), "1.bin"));
    ProgramConfig config;
    QVERIFY(!config.readFile("config.cfg"));
    QCOMPARE(config.login, QStringLiteral("bin-login"));
    QCOMPARE(config.password, QStringLiteral("bin-pw"));
    QCOMPARE(config.webServiceAddress, QStringLiteral("bin.example.org"));
    QCOMPARE(config.deviceKind, 8);
    QVERIFY(config.schemes.isEmpty());
}

// The cuts fall inside the version number (0 and 2), directly after it (4), in the early fields,
// further into the data, and just before the end, where a single missing byte must still cause a
// refusal.
void TestProgramConfig::truncatedFilesRefused_data()
{
    QTest::addColumn<int>("cut");
    const int size = int(QFileInfo(fixture("config_v19.cfg")).size());
    for (int cut : {0, 2, 4, 6, 9, 40, 120, 200, 450, 700, size - 5, size - 1})
        QTest::addRow("%d of %d bytes", cut, size) << cut;
}

void TestProgramConfig::truncatedFilesRefused()
{
    QFETCH(int, cut);
    const QByteArray full = readAll(fixture("config_v19.cfg"));
    QVERIFY(writeBytes("config.cfg", full.left(cut)));

    ProgramConfig config;
    // A non-default value makes the comparison below detect a reset to defaults as well as a
    // partly applied file.
    config.language = 5;
    const ProgramConfig before = config;
    QVERIFY(!config.readFile("config.cfg"));
    QVERIFY(config == before);
    QCOMPARE(config.formatVersion, 19);

    // The companion file and a scheme file cut at the same point are refused as well.
    const QByteArray companion = readAll(fixture("companion_full.bin"));
    // Without this check a cut beyond the companion's length would leave that file whole, and it
    // would rightly be accepted. The scheme file below has the same guard.
    if (cut < companion.size()) {
        QVERIFY(writeBytes("1.bin", companion.left(cut)));
        config.read1bin();
        QVERIFY(config == before);
    }
    const QByteArray scheme = readAll(fixture("scheme_alpha_v19.schm"));
    if (cut < scheme.size()) {
        QVERIFY(writeBytes("cut.schm", scheme.left(cut)));
        WorkScheme read;
        QVERIFY(!read.readFromFile("cut.schm"));
        QVERIFY(read == WorkScheme());
    }
}

void TestProgramConfig::damagedSchemeCountRefused()
{
    QByteArray bytes = readAll(fixture("config_v08.cfg"));
    // The scheme count of a version-8 file follows the web-service address.
    const QByteArray web = QByteArray::fromHex("00000010") + QByteArray::fromHex(
        "007300760063002e006500780061006d0070006c0065002e006f007200670000");
    const int at = bytes.indexOf(web) + web.size();
    // If the address is not found, indexOf gives -1 and at becomes web.size() - 1, which this
    // check rejects. The next line then confirms that the position really holds the scheme count,
    // 2, before it is overwritten.
    QVERIFY(at > web.size());
    QCOMPARE(ConfigUtils::getIntFromArray(bytes.mid(at)), 2);
    bytes.replace(at, 4, QByteArray::fromHex("7fffffff"));
    QVERIFY(writeBytes("config.cfg", bytes));
    ProgramConfig config;
    QVERIFY(!config.readFile("config.cfg"));
    // Two intact scheme records still follow the false count, but none of them may be kept once
    // the file is refused.
    QVERIFY(config.schemes.isEmpty());
}

void TestProgramConfig::damagedBytesNeverCrash()
{
    const QByteArray full = readAll(fixture("config_v19.cfg"));
    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    QRandomGenerator random(2024);
    // Each refusal logs a line; hundreds of them would only bury the test's own output.
    struct Silence
    {
        // The previous handler is put back by the destructor because QVERIFY returns from the
        // function on failure; otherwise later tests would stay silent.
        QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        ~Silence() { qInstallMessageHandler(previous); }
    } silence;
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = full;
        // Between one and four positions are overwritten in each round, since bounded(4) gives 0
        // to 3.
        for (int flips = 1 + random.bounded(4); flips > 0; --flips)
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        QVERIFY(writeBytes("config.cfg", bytes));
        ProgramConfig config;
        // Damage may hit a harmless value, so acceptance is allowed. The limit ties the number of
        // schemes to the input size, with 131 bytes, the version 8 default record, as the smallest
        // unit.
        if (config.readFile("config.cfg"))
            QVERIFY(config.schemes.size() <= bytes.size() / 131);
        WorkScheme scheme;
        int consumed = 0;
        // Configuration bytes after the version number serve as arbitrary input for a scheme
        // record. If they are accepted, the consumed length has to be positive and within the
        // buffer.
        if (scheme.readFromArray(19, bytes.mid(4), consumed))
            QVERIFY(consumed > 0 && consumed <= bytes.size() - 4);
    }
}

void TestProgramConfig::savedFilesAreOwnerOnly()
{
    QVERIFY(writeBytes("config.cfg", "old"));
    // Starting from a world-readable file shows that saving does not inherit the old permissions.
    // With the umask then cleared, the resulting 0600 must come from the saving code itself.
    QVERIFY(::chmod("config.cfg", 0644) == 0);
    ::umask(0);
    ProgramConfig config = sampleConfig();
    // The result is kept in a variable because QVERIFY could return early and leave the whole
    // process with an empty umask.
    const bool ok = config.writeFile("config.cfg");
    ::umask(022);
    QVERIFY(ok);
    QCOMPARE(modeOf("config.cfg"), 0600);
    QCOMPARE(modeOf("1.bin"), 0600);
    // Nothing but the two files is left behind.
    QCOMPARE(QDir(".").entryList(QDir::Files | QDir::Hidden), QStringList({"1.bin", "config.cfg"}));
}

// When the configuration cannot be written, neither file may change. A new companion beside an old
// configuration would mix two sets of settings at the next read.
void TestProgramConfig::failedConfigWriteKeepsOldFile()
{
    ProgramConfig old;
    QVERIFY(old.writeFile("config.cfg"));
    const QByteArray oldConfig = readAll("config.cfg");
    const QByteArray oldCompanion = readAll("1.bin");

    ProgramConfig sample = sampleConfig();
    const auto save = [&sample] { return sample.writeFile("config.cfg"); };
    QVERIFY(!saveUnderSizeLimit(save, 100));
    QCOMPARE(readAll("config.cfg"), oldConfig);
    QCOMPARE(readAll("1.bin"), oldCompanion);
    QCOMPARE(QDir(".").entryList(QDir::Files | QDir::Hidden), QStringList({"1.bin", "config.cfg"}));

    // The same save succeeds with a limit of 1 MiB, so the failure above came from the limit and
    // not from the data or the helper.
    QVERIFY(saveUnderSizeLimit(save, 1 << 20));
    QCOMPARE(readAll("config.cfg"), readAll(fixture("config_v19.cfg")));
}

void TestProgramConfig::failedCompanionWriteLeavesNoStaleCompanion()
{
    // "1.bin" lives in the working directory: put that on a tiny file system and fill it up.
    const QString mountPoint = m_dir->path() + QStringLiteral("/small");
    QVERIFY(QDir().mkpath(mountPoint));
    // Mounting needs privileges, so the test is skipped where they are lacking. The 16 KiB size
    // lets a few small writes fill the file system.
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=16k") != 0)
        QSKIP("cannot mount a small tmpfs here (needs root)");
    // An absolute path outside the small file system, so the configuration itself can be saved
    // while the companion runs out of space.
    const QString configPath = m_dir->path() + QStringLiteral("/config.cfg");
    QVERIFY(QDir::setCurrent(mountPoint));
    ProgramConfig old;
    old.login = QStringLiteral("stale");
    // From here on results are stored and checked after the unmount, because a failing QVERIFY
    // would return with the working directory still on the small file system.
    const bool oldSaved = old.writeFile(configPath);
    QFile filler("filler");
    bool full = filler.open(QIODevice::WriteOnly);
    const QByteArray block(512, 'x');
    // Flushing each block is necessary: QFile buffers writes, so a full disk may show up in
    // flush() rather than in write().
    while (full && filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();

    ProgramConfig fresh = sampleConfig();
    const bool saved = fresh.writeFile(configPath);
    // The old companion has to be gone, since the next read would let its "stale" login override
    // the one just saved.
    const bool staleLeft = QFile::exists("1.bin");
    const QStringList left = QDir(".").entryList(QDir::Files | QDir::Hidden);
    ProgramConfig reread;
    // Read while the small file system is still the working directory, so a companion left there
    // would be found and would change the result.
    const bool reread_ok = reread.readFile(configPath);
    // Leave the mount before detaching it; the assertions can then return at any point.
    QDir::setCurrent(m_dir->path());
    ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);

    QVERIFY(oldSaved);
    QVERIFY(!saved);
    QVERIFY(!staleLeft);
    QCOMPARE(left, QStringList({"filler"}));
    QVERIFY(reread_ok);
    // With no companion present the login comes from the configuration file, so the settings
    // survive although writeFile() reported failure.
    QCOMPARE(reread.login, fresh.login);
    QVERIFY(reread == fresh);
}

// getCurrentScheme() may change the object. On an empty list it adds a default scheme; with index
// 5 and two schemes it appends a default one, resets the index to 0 and returns the first scheme,
// not the new one.
void TestProgramConfig::currentSchemeRepair()
{
    ProgramConfig config;
    QVERIFY(config.getCurrentScheme() == WorkScheme());
    QCOMPARE(config.schemes.size(), 1);

    config = sampleConfig();
    config.currentScheme = 5;
    const WorkScheme first = config.schemes.first();
    QVERIFY(config.getCurrentScheme() == first);
    QCOMPARE(config.schemes.size(), 3);
    QCOMPARE(config.currentScheme, 0);
    QVERIFY(config.schemes.last() == WorkScheme());

    config.currentScheme = 1;
    // This is a copy, so the edit reaches the list only through replaceCurrentScheme(), which
    // writes to the slot currentScheme points at.
    WorkScheme edited = config.getCurrentScheme();
    edited.showTime = 77;
    config.replaceCurrentScheme(edited);
    QCOMPARE(config.schemes.at(1).showTime, 77);
    QCOMPARE(config.schemes.at(0).showTime, first.showTime);
}

// Equality covers the settings and the schemes but not respondentName or formatVersion. Use it to
// ask whether settings differ, not whether two objects are identical.
void TestProgramConfig::configEqualityAndAssignment()
{
    const ProgramConfig a = sampleConfig();
    ProgramConfig b = a;
    b.respondentName = QStringLiteral("someone else");
    b.formatVersion = 9;
    QVERIFY(a == b);
    b.schemes.removeLast();
    QVERIFY(a != b);
    b = a;
    b.reserved3 = 1;
    QVERIFY(a != b);
    b = a;
    b.schemes[1].memoryCardBack = 0;
    QVERIFY(a != b);

    ProgramConfig c;
    c.formatVersion = 12;
    // Assignment copies respondentName but leaves the target's formatVersion alone, so 12 stays.
    // The copy constructor below does take the version over.
    c = a;
    QCOMPARE(c.formatVersion, 12);
    QCOMPARE(c.respondentName, a.respondentName);
    QVERIFY(c == a);
    const ProgramConfig copied(c);
    QCOMPARE(copied.formatVersion, 12);
}

void TestProgramConfig::defaultSchemes()
{
    ProgramConfig config;
    // Without a "black.schm" in the directory a single scheme is added and the index is left as it
    // is, even though 3 lies outside the list. The second call finds a scheme and does nothing.
    config.currentScheme = 3;
    config.LoadDefaultBlackSchemeIfNoSchemesPresent();
    QCOMPARE(config.schemes.size(), 1);
    QCOMPARE(config.schemes.first().name, QStringLiteral("current"));
    QCOMPARE(config.currentScheme, 3);
    config.LoadDefaultBlackSchemeIfNoSchemesPresent();
    QCOMPARE(config.schemes.size(), 1);

    // The name stored in the file wins over the preset one; a refused file adds nothing.
    const struct
    {
        const char *file;
        int schemes;
        QString secondName;
    } cases[] = {{"black.schm", 2, QStringLiteral("black")},
                 {"scheme_alpha_v19.schm", 2, QStringLiteral("alpha")},
                 {"scheme_alpha_v07.schm", 1, QString()}};
    for (const auto &c : cases) {
        // QFile::copy() does not overwrite an existing file, so the one from the previous case has
        // to be removed first.
        QFile::remove("black.schm");
        QVERIFY(QFile::copy(fixture(c.file), "black.schm"));
        ProgramConfig loaded;
        loaded.LoadDefaultBlackSchemeIfNoSchemesPresent();
        QCOMPARE(loaded.schemes.size(), c.schemes);
        // The added scheme becomes the current one: two schemes give index 1. With a refused file
        // a single scheme remains and the index is 0.
        QCOMPARE(loaded.currentScheme, c.schemes - 1);
        if (c.schemes == 2)
            QCOMPARE(loaded.schemes.at(1).name, c.secondName);
        if (QLatin1String(c.file) == QLatin1String("black.schm")) {
            QCOMPARE(loaded.schemes.at(1).colors.colors[0], QRgb(0xFF000000));
            QCOMPARE(loaded.schemes.at(1).colors.colors[4], QRgb(0xFFFFFFFF));
        }
    }
}

// Runs both ways: false keeps login and password, true clears them. The other settings checked
// return to their defaults in either case, the two sample schemes give way to one named "current",
// and formatVersion is not touched.
void TestProgramConfig::makeDefault()
{
    for (const bool resetAccount : {false, true}) {
        ProgramConfig config = sampleConfig();
        config.formatVersion = 14;
        config.MakeDefault(resetAccount);
        QCOMPARE(config.login, resetAccount ? QString() : QStringLiteral("carer-ä"));
        QCOMPARE(config.password, resetAccount ? QString() : QStringLiteral("pässwörd"));
        QCOMPARE(config.formatVersion, 14);
        QCOMPARE(config.classifierPort, 8090);
        QCOMPARE(config.webServiceAddress, ProgramConfig::defaultWebServiceAddress());
        QCOMPARE(config.schemes.size(), 1);
        QCOMPARE(config.schemes.first().name, QStringLiteral("current"));
    }
}

// No window or graphics object is used, so the test runs on a core application and needs no
// display.
QTEST_GUILESS_MAIN(TestProgramConfig)
#include "tst_programconfig.moc"
