// The administration program as installed, under Xvfb, offered an update by tools/updatesim.py over
// HTTPS with a CA this test makes: the carer confirms the box, the archive is fetched and verified,
// the real install script runs through a stub terminal in a scratch home whose name holds a blank,
// and the program ends with 0 while the new version replaces the old, the user's data kept.
// needs: display
#include "childprocess.h"
#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "installfixture.h"
#include "loopbackconfig.h"
#include "simulatorprocess.h"
#include "testfiles.h"
#include "updatepki.h"
#include "xvfbtools.h"

class TestAdminUpdateProgram : public QObject
{
    Q_OBJECT
private slots:
    void offeredUpdateInstalls();
};

void TestAdminUpdateProgram::offeredUpdateInstalls()
{
    QTemporaryDir dir;
    UpdatePki pki;
    QVERIFY(QDir().mkpath(dir.filePath("keys")));
    QVERIFY(pki.make(dir.filePath("keys")));

    // What the publisher serves.
    const QString served = dir.filePath("served");
    QVERIFY(QDir().mkpath(served));
    const QString zip = served + "/TessalineUbuntuSetup.zip";
    QVERIFY(InstallFixture::makeZip(zip, {{"Tessaline_deploy/TessalineAdmin", "new program"},
                                          {"Tessaline_deploy/config.cfg", "new defaults"}}));
    const QByteArray md5 = QCryptographicHash::hash(readFileBytes(zip), QCryptographicHash::Md5).toHex();
    QVERIFY(writeFileBytes(served + "/config.xml",
                           "<update><version>1.0.13.2</version><ubuntu_md5_hash>" + md5 + "</ubuntu_md5_hash></update>"));
    QVERIFY(UpdatePki::sign(zip, pki.signingKey, zip + ".sig"));
    SimulatorProcess server(QStringLiteral("updatesim.py"));
    QVERIFY(server.start({"--cert", pki.serverCert, "--key", pki.serverKey, "--folder", served}));

    // The carer's home with the installation and its data.
    const QString home = dir.filePath("home of carer");
    const QString deploy = home + "/Tessaline_deploy";
    const QMap<QString, QByteArray> kept = {{"1.bin", "account"}, {"progress.dat", "4"},
                                            {"Saved/rec.bdf", QByteArray(2000, '\x05')}, {"logs/old.log", "old"}};
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        QVERIFY(writeFileBytes(deploy + "/" + it.key(), it.value()));
    const QString bin = dir.filePath("bin");
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(InstallFixture::writeStubTerminal(bin));

    // The program in its own folder, its update settings beside it.
    const QString work = dir.filePath("program");
    QVERIFY(QDir().mkpath(work));
    const QString program = work + "/TessalineAdmin";
    QVERIFY(QFile::copy(QStringLiteral(TESSALINE_ADMIN_BINARY_DIR "/TessalineAdmin"), program));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(LoopbackConfig().write(work));
    QVERIFY(QFile::copy(pki.caCert, work + "/update_ca.pem"));
    QVERIFY(QFile::copy(pki.publicKey, work + "/publisher.pem"));
    QVERIFY(writeFileBytes(work + "/deployment.ini",
                           QStringLiteral("[update]\nserver=https://127.0.0.1:%1\nca_file=update_ca.pem\npublic_key=publisher.pem\n")
                               .arg(server.port()).toLatin1()));
    const QString tmp = dir.filePath("tmp");
    QVERIFY(QDir().mkpath(tmp));

    ChildProcess admin;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("PATH", bin + ":" + env.value("PATH"));
    env.insert("TMPDIR", tmp);
    admin.setProcessEnvironment(env);
    admin.setWorkingDirectory(work);
    admin.setProcessChannelMode(QProcess::ForwardedChannels);
    admin.start(program, QStringList());
    QVERIFY(admin.waitForStarted(5000));

    // The box about the new version; OK starts the download.
    const QString box = findWindow("^Внимание$", 20000);
    QVERIFY(!box.isEmpty());
    QVERIFY(!server.waitForLine(QRegularExpression("^FINISHED /media/update/config.xml status=200")).isEmpty());
    runTool("xdotool", {"windowfocus", "--sync", box, "key", "Return"});
    QVERIFY(!server.waitForLine(QRegularExpression("^FINISHED /media/update/TessalineUbuntuSetup.zip.sig status=200"), 20000)
                 .isEmpty());
    QVERIFY(admin.waitForFinished(20000));
    QCOMPARE(admin.exitStatus(), QProcess::NormalExit);
    QCOMPARE(admin.exitCode(), 0);

    // The script runs on after the program: the new version in place, the data kept, its folder gone.
    QVERIFY(waitFor([&] { return readFileBytes(deploy + "/TessalineAdmin") == "new program"; }, 20000));
    QVERIFY(waitFor([&] { return QDir(tmp).entryList({"tessaline-update-*"}, QDir::AllEntries | QDir::Hidden).isEmpty(); },
                    10000));
    const QMap<QString, QByteArray> now = InstallFixture::tree(deploy);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        QVERIFY2(now.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(now.value("config.cfg"), QByteArray("new defaults"));
}

QTEST_MAIN(TestAdminUpdateProgram)
#include "tst_adminupdateprogram.moc"
