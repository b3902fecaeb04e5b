// Where recordings go: folder layout, names from outside input kept inside "Saved", no name reused.

#include "recordingpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// QtTest calls init before each test function and each data row, so a row starts in a new, empty
// root. The tests hand names and a time to RecordingPath::build and compare the whole returned
// path, which pins folder order, date format and replaced characters at once.
class TestRecordingPath : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // reset destroys the previous QTemporaryDir, which deletes its folder and content.
        // Otherwise a file left by one takenNameGetsSuffix row would hold the name in the next.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void layoutAndFolders_data();
    void layoutAndFolders();
    void relativeWorkingDirBecomesAbsolute();
    void outsideNamesStayInsideSaved_data();
    void outsideNamesStayInsideSaved();
    void takenNameGetsSuffix_data();
    void takenNameGetsSuffix();
    void folderThatCannotBeCreated();

private:
    static bool touch(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    }
    QString root() const { return m_dir->path(); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRecordingPath::layoutAndFolders_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("respondent");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("expected");
    QTest::newRow("login and respondent")
        << "op1" << "R7" << QDateTime(QDate(2021, 3, 3), QTime(14, 5, 9)) << "/Saved/op1/R7/03_03_2021/R7_14_05_09.bdf";
    // March 3 cannot show whether day or month comes first; December 31 can: the folder is
    // 12_31_2021.
    QTest::newRow("24-hour clock") << "op1" << "R7" << QDateTime(QDate(2021, 12, 31), QTime(23, 59, 58))
                                   << "/Saved/op1/R7/12_31_2021/R7_23_59_58.bdf";
    QTest::newRow("empty login and respondent")
        << "" << "" << QDateTime(QDate(2021, 3, 3), QTime(0, 0, 1)) << "/Saved/unknown/unknown/03_03_2021/unknown_00_00_01.bdf";
    QTest::newRow("Cyrillic names kept") << QString::fromUtf8("оператор") << QString::fromUtf8("Иван")
                                         << QDateTime(QDate(2021, 3, 3), QTime(9, 0, 0))
                                         << QString::fromUtf8("/Saved/оператор/Иван/03_03_2021/Иван_09_00_00.bdf");
}

void TestRecordingPath::layoutAndFolders()
{
    QFETCH(QString, login);
    QFETCH(QString, respondent);
    QFETCH(QDateTime, when);
    QFETCH(QString, expected);
    const QString path = RecordingPath::build(root(), login, respondent, when);
    QCOMPARE(path, root() + expected);
    QVERIFY(QFileInfo(path).dir().exists());
    // Only the folders: the recording creates its file.
    QVERIFY(!QFileInfo::exists(path));
}

void TestRecordingPath::relativeWorkingDirBecomesAbsolute()
{
    // The working directory belongs to the whole process. It is put back before QCOMPARE, because
    // a failed QCOMPARE returns at once and would leave the later tests in a folder about to be
    // deleted.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root()));
    const QString path = RecordingPath::build(QStringLiteral("."), "a", "b", QDateTime(QDate(2022, 1, 2), QTime(3, 4, 5)));
    QDir::setCurrent(previous);
    QCOMPARE(path, QDir(root()).absolutePath() + "/Saved/a/b/01_02_2022/b_03_04_05.bdf");
}

void TestRecordingPath::outsideNamesStayInsideSaved_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("respondent");
    QTest::addColumn<QString>("expected");
    // Each ".." and each slash becomes one underscore: three pairs and two slashes give five.
    QTest::newRow("parent folders") << "../../.." << "R7" << "/Saved/_____/R7/05_06_2023/R7_07_08_09.bdf";
    QTest::newRow("absolute respondent") << "op" << "/etc/passwd" << "/Saved/op/_etc_passwd/05_06_2023/_etc_passwd_07_08_09.bdf";
    QTest::newRow("backslash") << "a\\..\\b" << "R" << "/Saved/a___b/R/05_06_2023/R_07_08_09.bdf";
    // Pairs of dots are replaced from the left: ".." gives "_", while "..." gives "_" and keeps
    // its third dot.
    QTest::newRow("dots inside a name") << "op" << "a..b...c" << "/Saved/op/a_b_.c/05_06_2023/a_b_.c_07_08_09.bdf";
    QTest::newRow("single dot, dotted name kept") << "." << "J. Smith" << "/Saved/_/J. Smith/05_06_2023/J. Smith_07_08_09.bdf";
    // The length 3 is given because fromLatin1 would otherwise stop at the NUL and the row would
    // test plain "a".
    QTest::newRow("NUL") << "op" << QString::fromLatin1("a\0b", 3) << "/Saved/op/a_b/05_06_2023/a_b_07_08_09.bdf";
    QTest::newRow("control characters") << "op\n" << "x\ty\x7fz\x1b" << "/Saved/op_/x_y_z_/05_06_2023/x_y_z__07_08_09.bdf";
    QTest::newRow("C1 control") << "op" << QString(QChar(0x85)) + "r" << "/Saved/op/_r/05_06_2023/_r_07_08_09.bdf";
}

void TestRecordingPath::outsideNamesStayInsideSaved()
{
    QFETCH(QString, login);
    QFETCH(QString, respondent);
    QFETCH(QString, expected);
    const QString path = RecordingPath::build(root(), login, respondent, QDateTime(QDate(2023, 5, 6), QTime(7, 8, 9)));
    QCOMPARE(path, root() + expected);
    // canonicalFilePath resolves ".." and symbolic links, so the check is about where the folder
    // really lies. It returns an empty string for a missing path, so it is called after build has
    // made the folders.
    const QString saved = QFileInfo(root() + "/Saved").canonicalFilePath();
    const QString folder = QFileInfo(QFileInfo(path).path()).canonicalFilePath();
    QVERIFY2(folder.startsWith(saved + "/"), qPrintable(folder));
    QCOMPARE(QFileInfo(path).path(), folder);
}

void TestRecordingPath::takenNameGetsSuffix_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expectedName");
    QTest::newRow("free") << QStringList{} << "R_10_11_12.bdf";
    QTest::newRow("recording in the same second") << QStringList{"R_10_11_12.bdf"} << "R_10_11_12_2.bdf";
    QTest::newRow("third in the same second") << QStringList{"R_10_11_12.bdf", "R_10_11_12_2.bdf"} << "R_10_11_12_3.bdf";
    // The log counts as taken too: StimulLogger appends to an existing file, so a new recording
    // under this name would mix its events with the old ones.
    QTest::newRow("stimulus log alone holds the name") << QStringList{"R_10_11_12_info.csv"} << "R_10_11_12_2.bdf";
    // The lowest free number from 2 up is used, not the highest plus one: _3 exists, yet _2 is
    // returned.
    QTest::newRow("gap is reused") << QStringList{"R_10_11_12.bdf", "R_10_11_12_3.bdf"} << "R_10_11_12_2.bdf";
}

void TestRecordingPath::takenNameGetsSuffix()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, expectedName);
    const QDateTime when(QDate(2024, 2, 29), QTime(10, 11, 12));
    const QString folder = root() + "/Saved/op/R/02_29_2024";
    QVERIFY(QDir().mkpath(folder));
    for (const QString &name : existing)
        QVERIFY(touch(folder + "/" + name));
    QCOMPARE(RecordingPath::build(root(), "op", "R", when), folder + "/" + expectedName);
}

void TestRecordingPath::folderThatCannotBeCreated()
{
    // A file where the folder "Saved" belongs.
    QVERIFY(touch(root() + "/Saved"));
    // The expected warning is registered before the call that prints it; the test fails if it does
    // not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^RecordingPath: cannot create the folder .*/Saved/op/R/"));
    // With a file named "Saved" no folder can be made below it, and build reports this by an empty
    // string. The time does not matter, since no path is returned.
    QCOMPARE(RecordingPath::build(root(), "op", "R", QDateTime::currentDateTime()), QString());
}

QTEST_GUILESS_MAIN(TestRecordingPath)
#include "tst_recordingpath.moc"
