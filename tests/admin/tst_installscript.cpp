// The update's install script (the program's resource), run with /bin/sh against a scratch home
// whose name holds a blank and a stub "gnome-terminal" first on PATH that runs what follows "--":
// a good archive replaces ~/Tessaline_deploy and keeps the user's five items byte for byte, a bad
// one leaves the old installation exactly as it was.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "installfixture.h"
#include "testfiles.h"

using namespace InstallFixture;

class TestInstallScript : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void goodArchiveKeepsTheUserData();
    void badArchiveLeavesTheOldTree_data();
    void badArchiveLeavesTheOldTree();

private:
    // A private folder with the archive and the script, as the program leaves it; the script's exit code.
    int install(const QByteArray &archive, QString *output = nullptr);
    QStringList homeEntries() const
    {
        QStringList entries = QDir(m_home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        entries.sort(Qt::CaseSensitive);
        return entries;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_home;
    QString m_bin;
    QString m_deploy;
    QMap<QString, QByteArray> m_kept;
};

void TestInstallScript::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_home = m_dir->filePath("home of carer");
    m_bin = m_dir->filePath("bin");
    m_deploy = m_home + "/Tessaline_deploy";
    QVERIFY(QDir().mkpath(m_bin));
    QVERIFY(writeStubTerminal(m_bin));
    // The old installation with the user's data.
    m_kept = {{"1.bin", QByteArray("\x01\x02" "account\x00", 10)},
              {"config.cfg", "[settings]\nlanguage=4\n"},
              {"progress.dat", "3"},
              {"Saved/12_01_2026/rec 1.bdf", QByteArray(3000, '\x07')},
              {"Saved/12_01_2026/rec 1.txt", "stimuli\n"},
              {"logs/2026_12_01.log", "old log\n"}};
    for (auto it = m_kept.cbegin(); it != m_kept.cend(); ++it)
        QVERIFY(writeFileBytes(m_deploy + "/" + it.key(), it.value()));
    QVERIFY(writeFileBytes(m_deploy + "/TessalineAdmin", "old program"));
}

int TestInstallScript::install(const QByteArray &archive, QString *output)
{
    QTemporaryDir work(m_dir->filePath("tessaline-update-XXXXXX"));
    work.setAutoRemove(false);
    const QString folder = work.path();
    if (!writeFileBytes(folder + "/TessalineSetup.zip", archive) || !QFile::copy(":/install_linux.sh", folder + "/install_linux.sh"))
        return -1;
    QProcess sh;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_home);
    env.insert("PATH", m_bin + ":" + env.value("PATH"));
    sh.setProcessEnvironment(env);
    sh.setProcessChannelMode(QProcess::MergedChannels);
    sh.setWorkingDirectory(m_dir->path());
    sh.start("/bin/sh", {folder + "/install_linux.sh"});
    if (!sh.waitForFinished(60000))
        return -2;
    if (output)
        *output = QString::fromUtf8(sh.readAll());
    // The script removes its folder in every case.
    if (QFileInfo::exists(folder))
        return -3;
    return sh.exitCode();
}

void TestInstallScript::goodArchiveKeepsTheUserData()
{
    const QString zip = m_dir->filePath("good.zip");
    QVERIFY(makeZip(zip, {{"Tessaline_deploy/TessalineAdmin", "new program"},
                          {"Tessaline_deploy/config.cfg", "[settings]\nlanguage=0\n"},
                          {"Tessaline_deploy/Saved/", ""},
                          {"Tessaline_deploy/logs/readme.txt", "new"},
                          {"Tessaline_deploy/run_chat.sh", "exec ./Tessaline \"$@\"\n"}}));
    const QByteArray archive = readFileBytes(zip);
    for (int run = 1; run <= 2; ++run) {
        QString output;
        QCOMPARE(install(archive, &output), 0);
        QVERIFY2(output.contains("Finished!"), qPrintable(output));
        QCOMPARE(readFileBytes(m_home + "/terminal.pwd").trimmed(), QFile::encodeName(m_home));
        const QMap<QString, QByteArray> now = tree(m_deploy);
        QCOMPARE(now.value("TessalineAdmin"), QByteArray("new program"));
        QVERIFY(now.contains("run_chat.sh"));
        for (auto it = m_kept.cbegin(); it != m_kept.cend(); ++it)
            QVERIFY2(now.value(it.key()) == it.value(), qPrintable(it.key()));
        // Kept folders whole, never nested, and nothing of the new version's own in them.
        QVERIFY(!now.contains("Saved/Saved"));
        QVERIFY(!now.contains("logs/logs"));
        QVERIFY(!now.contains("logs/readme.txt"));
        QVERIFY(QFileInfo(m_deploy + "/run_chat.sh").isExecutable());
        QCOMPARE(homeEntries(), (QStringList{"Tessaline_deploy", "terminal.pwd"}));
    }
}

void TestInstallScript::badArchiveLeavesTheOldTree_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no Tessaline_deploy") << "other";
    QTest::newRow("broken archive") << "broken";
}

void TestInstallScript::badArchiveLeavesTheOldTree()
{
    QFETCH(QString, kind);
    QByteArray archive;
    if (kind == "other") {
        const QString zip = m_dir->filePath("other.zip");
        QVERIFY(makeZip(zip, {{"Something_else/TessalineAdmin", "new program"}}));
        archive = readFileBytes(zip);
    } else {
        archive = QByteArray("PK\x03\x04 this is no archive");
    }
    const QMap<QString, QByteArray> before = tree(m_deploy);
    QString output;
    const int code = install(archive, &output);
    QVERIFY2(code > 0, qPrintable(QString::number(code) + output));
    QVERIFY2(output.contains("installed version is unchanged"), qPrintable(output));
    QVERIFY(tree(m_deploy) == before);
    QCOMPARE(homeEntries(), (QStringList{"Tessaline_deploy", "terminal.pwd"}));
}

QTEST_MAIN(TestInstallScript)
#include "tst_installscript.moc"
