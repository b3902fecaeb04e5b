// The update check of the hub against tools/updatesim.py over HTTPS with a CA this test makes, the
// program starter replaced so that no script runs: when a request is made at all, what is offered,
// fetched and started, and what a bad archive, a bad signature, a foreign certificate or a cancel
// during a slow transfer leave behind.
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "adminhubfixture.h"
#include "simulatorprocess.h"
#include "tessalinelauncher.h"
#include "updatedialog.h"
#include "updatepki.h"

namespace {

// Plays an update server and checks how far the hub goes with what it is offered. A case fills a
// folder with serve(), starts the HTTPS simulator on it, starts the hub with that address and
// triggers the check by hand. The outcome is read from four records: the requests the server
// printed, the dialogs shown, the hub's calls, and the starts and exits that RecordingStarter
// notes without carrying them out. Scratch folders are made under a temporary directory of the
// case's own, so anything left behind can be found.
QRegularExpression re(const QString &pattern) { return QRegularExpression(pattern); }

// Records what would be started, and keeps the program from ending.
class RecordingStarter : public ProgramStarter
{
public:
    // What one start looked like at the moment it was asked for. The archive and the script are
    // read right then, so the record does not depend on what becomes of the folder later.
    struct Start
    {
        QString program;
        QStringList arguments;
        QString dir;
        QByteArray archive;
        QByteArray script;
        uint folderMode = 0;
    };
    // The lists belong to the test object and are held by bare pointer, so they must outlive the
    // recorder.
    RecordingStarter(QList<Start> *starts, QList<int> *exits) : m_starts(starts), m_exits(exits) {}
    bool startDetached(const QString &program, const QStringList &arguments, const QString &dir) override
    {
        Start start{program, arguments, dir, readFileBytes(dir + "/TessalineSetup.zip"),
                    arguments.isEmpty() ? QByteArray() : readFileBytes(arguments.first()), 0};
        struct stat info;
        // Keeps the permission bits and drops the file type. If the folder cannot be examined the
        // mode stays 0, which does not match the 0700 the test expects.
        if (::stat(QFile::encodeName(dir).constData(), &info) == 0)
            start.folderMode = info.st_mode & 07777;
        m_starts->append(start);
        // Reports success, so the hub carries on as if the script were running.
        return true;
    }
    // Returns to the caller, unlike a real exit, so the test can still look at the hub afterwards.
    void exit(int code) override { m_exits->append(code); }

private:
    QList<Start> *m_starts;
    QList<int> *m_exits;
};

} // namespace

class TestAdminUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sameVersionStartsTheCheck();
    void noRequest_data();
    void noRequest();
    void goodUpdateStartsTheScript();
    void descriptionWithoutOffer_data();
    void descriptionWithoutOffer();
    void badArchiveGoesOn_data();
    void badArchiveGoesOn();
    void foreignCertificateOffersNothing_data();
    void foreignCertificateOffersNothing();
    void cancelDuringSlowTransfer_data();
    void cancelDuringSlowTransfer();

private:
    // The served folder: the description (version, digest of the archive unless given), the
    // archive and, unless told otherwise, its signature by the key.
    void serve(const QString &version, const QByteArray &archive, const QString &md5 = QString(),
               const QString &signingKey = QString(), bool signature = true);
    bool startServer(const QString &cert, const QString &key);
    MainWindow *startHub(const QString &server, const QStringList &arguments = {"TessalineAdmin"},
                         bool webEmulation = false);
    void checkUpdate();
    QStringList leftFolders() const;

    QTemporaryDir m_keys;
    UpdatePki m_pki;
    QByteArray m_previousTmp;
    std::unique_ptr<QTemporaryDir> m_served;
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<SimulatorProcess> m_server;
    std::unique_ptr<AdminHubFixture> m_f;
    QList<RecordingStarter::Start> m_starts;
    QList<int> m_exits;
};

void TestAdminUpdate::initTestCase()
{
    // The keys and certificates are made once for all cases. The original TMPDIR is remembered
    // here, before init() first replaces it.
    QVERIFY(m_pki.make(m_keys.path()));
    m_previousTmp = qgetenv("TMPDIR");
}

void TestAdminUpdate::init()
{
    m_served = std::make_unique<QTemporaryDir>();
    m_tmp = std::make_unique<QTemporaryDir>();
    // The private update folder is made under TMPDIR.
    qputenv("TMPDIR", QFile::encodeName(m_tmp->path()));
    // The lists are shared by all cases through the pointers given to the recorder, so they are
    // emptied before a new hub gets one.
    m_starts.clear();
    m_exits.clear();
    m_f = std::make_unique<AdminHubFixture>();
    m_f->starter = std::make_unique<RecordingStarter>(&m_starts, &m_exits);
}

void TestAdminUpdate::cleanup()
{
    // The hub goes first, while the server and the lists its recorder points to still exist.
    m_f.reset();
    if (m_server)
        m_server->stop();
    m_server.reset();
    // A null value means TMPDIR was not set at all; it is then removed again, because setting it
    // to an empty string would be a different state.
    if (m_previousTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_previousTmp);
}

void TestAdminUpdate::serve(const QString &version, const QByteArray &archive, const QString &md5,
                            const QString &signingKey, bool signature)
{
    const QString zip = m_served->filePath("TessalineUbuntuSetup.zip");
    QVERIFY(writeFileBytes(zip, archive));
    // By default the digest matches the archive and the signature is made with the key whose
    // public half the hub is given, so a plain call describes a valid update. Each of the last
    // three parameters spoils one thing.
    const QString digest = md5.isEmpty() ? QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Md5).toHex()) : md5;
    // The md5_hash element is filled with 0 on purpose of the format: a good update still passes
    // with it, so the digest the hub goes by here is the one in ubuntu_md5_hash.
    QVERIFY(writeFileBytes(m_served->filePath("config.xml"),
                           ("<?xml version=\"1.0\"?>\n<update><version>" + version + "</version><md5_hash>0</md5_hash>"
                            "<ubuntu_md5_hash>" + digest + "</ubuntu_md5_hash></update>\n").toLatin1()));
    if (signature)
        QVERIFY(UpdatePki::sign(zip, signingKey.isEmpty() ? m_pki.signingKey : signingKey, zip + ".sig"));
}

bool TestAdminUpdate::startServer(const QString &cert, const QString &key)
{
    m_server = std::make_unique<SimulatorProcess>(QStringLiteral("updatesim.py"));
    return m_server->start({"--cert", cert, "--key", key, "--folder", m_served->path()});
}

MainWindow *TestAdminUpdate::startHub(const QString &server, const QStringList &arguments, bool webEmulation)
{
    QByteArray ini = "[update]\n";
    // Without an address the line is left out altogether, which is how the "no server" row is
    // made. The CA and the public key are written in any case, so that row lacks nothing but the
    // server.
    if (!server.isEmpty())
        ini += "server=" + server.toLatin1() + "\n";
    ini += "ca_file=" + m_pki.caCert.toLatin1() + "\npublic_key=" + m_pki.publicKey.toLatin1() + "\n";
    if (!writeFileBytes(m_f->appDir() + "/deployment.ini", ini))
        return nullptr;
    LoopbackConfig loopback;
    ProgramConfig config = loopback.make();
    config.webServiceEmulation = webEmulation ? 1 : 0;
    MainWindow *hub = m_f->start(&config, arguments);
    if (!hub)
        return nullptr;
    // Has the dialogs run besides being recorded, which cancelDuringSlowTransfer relies on to find
    // the live update dialog.
    m_f->dialogs->runDialogs = true;
    if (!m_f->show(AdminHub::StartWindowType))
        return nullptr;
    // Opening the start window may record calls of its own. After this, "1:StartPingTimer" can
    // only come from the update check.
    m_f->calls.clear();
    return hub;
}

void TestAdminUpdate::checkUpdate()
{
    // Calls the timer's slot by name, so no case has to wait for the timer. The slot runs in this
    // thread and the call returns when it does, which is why the tests can compare dialogs and
    // starts right after it.
    QVERIFY(QMetaObject::invokeMethod(m_f->hub.get(), "onTimerCheckUpdate"));
}

QStringList TestAdminUpdate::leftFolders() const
{
    // Looks for entries of any type, hidden ones too, so a leftover is found whatever form it has.
    return QDir(m_tmp->path()).entryList({QStringLiteral("tessaline-update-*")},
                                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

QString serverUrl(SimulatorProcess &server) { return QStringLiteral("https://127.0.0.1:%1").arg(server.port()); }

void TestAdminUpdate::sameVersionStartsTheCheck()
{
    serve("1.0.13.1", "archive");
    QVERIFY(startServer(m_pki.serverCert, m_pki.serverKey));
    MainWindow *hub = startHub(serverUrl(*m_server));
    QVERIFY(hub);
    checkUpdate();
    QVERIFY(!m_server->waitForLine(re("^FINISHED /media/update/config.xml status=200")).isEmpty());
    QCOMPARE(m_server->linesMatching(re("^REQUEST")), QStringList{"REQUEST GET /media/update/config.xml"});
    // Takes up the one request line already printed, so the wait for the same pattern at the end
    // can be met only by a new request.
    QVERIFY(!m_server->waitForLine(re("^REQUEST")).isEmpty());
    QVERIFY(m_f->dialogs->calls.isEmpty());
    QCOMPARE(m_f->calls, QStringList{"1:StartPingTimer"});
    QVERIFY(hub->m_updateCheckDone);
    QVERIFY(m_starts.isEmpty());
    // Once a run.
    checkUpdate();
    QVERIFY(m_server->waitForLine(re("^REQUEST"), 500).isEmpty());
}

void TestAdminUpdate::noRequest_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("-noupdates") << "noupdates";
    QTest::newRow("web-service emulation") << "emulation";
    QTest::newRow("no server") << "none";
    QTest::newRow("an http server") << "http";
}

void TestAdminUpdate::noRequest()
{
    QFETCH(QString, kind);
    // A newer version is on offer in all four rows. If the hub did ask, it would show a dialog and
    // the case would fail on more than the request.
    serve("1.0.13.2", "archive");
    QVERIFY(startServer(m_pki.serverCert, m_pki.serverKey));
    QString server = serverUrl(*m_server);
    QStringList arguments{"TessalineAdmin"};
    if (kind == "noupdates")
        arguments << "-noupdates";
    if (kind == "emulation")
        arguments << "-debugtab";
    if (kind == "none")
        server.clear();
    if (kind == "http")
        server.replace("https:", "http:");
    MainWindow *hub = startHub(server, arguments, kind == "emulation");
    QVERIFY(hub);
    checkUpdate();
    QCOMPARE(m_f->calls, QStringList{"1:StartPingTimer"});
    // Emulation is the one row that leaves the check open; in the other three it counts as done
    // although no request was made.
    QCOMPARE(hub->m_updateCheckDone, kind != "emulation");
    QVERIFY(m_f->dialogs->calls.isEmpty());
    hub->getLogger()->Print("end\n");
    QVERIFY(m_f->waitLog("end"));
    QStringList warnings = m_f->logLines().filter("WARNING");
    // This test folder has no translations.
    warnings.removeAll(QStringLiteral("***WARNING!!! Ошибка загрузки файла перевода"));
    // Switching updates off by argument is a deliberate choice and stays silent. The other three
    // reasons leave exactly one warning, so the log tells why no check was made.
    if (kind == "noupdates")
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    else
        QVERIFY2(warnings.size() == 1, qPrintable(warnings.join('\n')));
    QVERIFY(m_server->waitForLine(re("^REQUEST"), 500).isEmpty());
}

void TestAdminUpdate::goodUpdateStartsTheScript()
{
    QByteArray archive;
    // The pattern repeats every 251 bytes, which does not divide the usual power-of-two block
    // sizes, so a lost, doubled or swapped block would change the content compared below.
    for (int i = 0; i < 300000; ++i)
        archive.append(char(i % 251));
    serve("1.0.13.2", archive);
    QVERIFY(startServer(m_pki.serverCert, m_pki.serverKey));
    MainWindow *hub = startHub(serverUrl(*m_server));
    QVERIFY(hub);
    QVERIFY(hub->isVisible());
    checkUpdate();
    QCOMPARE(m_f->dialogs->calls,
             (QStringList{"information(Внимание|Обнаружена новая версия!\nОбновление начнется после нажатия на кнопку "
                          "ОК.\nЗагрузка файлов может занять некоторое время.)",
                          "exec(UpdateDialog)"}));
    // The order matters: the description first, then the archive, then its signature, each
    // requested once.
    QCOMPARE(m_server->linesMatching(re("^REQUEST")),
             (QStringList{"REQUEST GET /media/update/config.xml", "REQUEST GET /media/update/TessalineUbuntuSetup.zip",
                          "REQUEST GET /media/update/TessalineUbuntuSetup.zip.sig"}));
    QCOMPARE(m_starts.size(), 1);
    const RecordingStarter::Start start = m_starts.first();
    QCOMPARE(start.program, QStringLiteral("/bin/sh"));
    QCOMPARE(start.arguments, QStringList{start.dir + "/install_linux.sh"});
    QCOMPARE(QFileInfo(start.dir).dir().absolutePath(), QDir(m_tmp->path()).absolutePath());
    QVERIFY(QFileInfo(start.dir).fileName().startsWith("tessaline-update-"));
    // Open to the owner alone, so no other user of the machine can exchange the script or the
    // archive between the check and the start.
    QCOMPARE(start.folderMode, 0700u);
    QVERIFY(start.archive == archive);
    QVERIFY(!start.script.isEmpty());
    // The script comes from the program's own resources; the server supplies the archive and its
    // signature and no script.
    QCOMPARE(start.script, readFileBytes(":/install_linux.sh"));
    // From here the script takes over: the hub is hidden, the check is not marked as done and the
    // ping timer does not start, so the normal start-up does not continue beside the installation.
    // No exit goes through the recorder on this path.
    QVERIFY(!hub->isVisible());
    QVERIFY(!hub->m_updateCheckDone);
    QVERIFY(m_f->calls.filter("StartPingTimer").isEmpty());
    QVERIFY(m_exits.isEmpty());
    // The folder is the script's now (here nothing ran it).
    QCOMPARE(leftFolders().size(), 1);
}

void TestAdminUpdate::descriptionWithoutOffer_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("warned");
    QTest::newRow("no version") << QByteArray("<update><ubuntu_md5_hash>00</ubuntu_md5_hash></update>") << false;
    // The version element is complete and newer, and just the closing tag of the root is missing.
    // The hub must not act on what it read before the error. The next row is the same idea with a
    // well-formed text whose 1100000 bytes of filler push it over the limit.
    QTest::newRow("not well-formed") << QByteArray("<update><version>1.0.13.2</version>") << true;
    QTest::newRow("over 1 MB") << (QByteArray("<update><version>1.0.13.2</version><pad>") + QByteArray(1100000, 'x')
                                   + "</pad></update>")
                               << true;
    // An empty answer and a missing version are taken as nothing to offer, without a log line; the
    // two rows marked true count as a failed check.
    QTest::newRow("empty answer") << QByteArray() << false;
}

void TestAdminUpdate::descriptionWithoutOffer()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, warned);
    serve("1.0.13.2", "archive");
    // Replaces the description serve() has just written. The archive and its signature stay valid,
    // so the description alone decides the outcome.
    QVERIFY(writeFileBytes(m_served->filePath("config.xml"), xml));
    QVERIFY(startServer(m_pki.serverCert, m_pki.serverKey));
    MainWindow *hub = startHub(serverUrl(*m_server));
    QVERIFY(hub);
    checkUpdate();
    QVERIFY(m_f->dialogs->calls.isEmpty());
    QCOMPARE(m_f->calls, QStringList{"1:StartPingTimer"});
    QVERIFY(hub->m_updateCheckDone);
    QCOMPARE(m_server->linesMatching(re("^REQUEST")), QStringList{"REQUEST GET /media/update/config.xml"});
    hub->getLogger()->Print("end\n");
    QVERIFY(m_f->waitLog("end"));
    QCOMPARE(m_f->logLines().filter("Проверка обновлений не удалась").size(), warned ? 1 : 0);
}

void TestAdminUpdate::badArchiveGoesOn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("wrong MD5") << "md5";
    QTest::newRow("signature of another key") << "stranger";
    QTest::newRow("no signature") << "nosig";
    QTest::newRow("archive changed after signing") << "changed";
}

void TestAdminUpdate::badArchiveGoesOn()
{
    QFETCH(QString, kind);
    const QByteArray archive(5000, 'z');
    // One fault per row. With "md5" the digest is 32 zeros and the signature is good; with
    // "stranger" the digest is right and the signature comes from a key the hub does not know;
    // with "nosig" no signature file exists.
    serve("1.0.13.2", archive, kind == "md5" ? QString(32, '0') : QString(),
          kind == "stranger" ? m_pki.otherSigningKey : QString(), kind != "nosig");
    if (kind == "changed") {
        // The description's digest follows the changed archive; the signature does not.
        QByteArray changed = archive;
        // One byte out of 5000 differs from what was signed. As the digest is computed anew, the
        // MD5 check passes and the signature is what has to catch it.
        changed[100] = 'y';
        QVERIFY(writeFileBytes(m_served->filePath("TessalineUbuntuSetup.zip"), changed));
        const QString digest = QString::fromLatin1(QCryptographicHash::hash(changed, QCryptographicHash::Md5).toHex());
        QVERIFY(writeFileBytes(m_served->filePath("config.xml"),
                               ("<update><version>1.0.13.2</version><ubuntu_md5_hash>" + digest
                                + "</ubuntu_md5_hash></update>").toLatin1()));
    }
    QVERIFY(startServer(m_pki.serverCert, m_pki.serverKey));
    MainWindow *hub = startHub(serverUrl(*m_server));
    QVERIFY(hub);
    checkUpdate();
    QVERIFY(m_starts.isEmpty());
    QVERIFY(m_exits.isEmpty());
    // The offer, the update dialog and then the warning, which is why the text is looked up at
    // index 2.
    QCOMPARE(m_f->dialogs->calls.size(), 3);
    QCOMPARE(m_f->dialogs->calls.at(2), QStringLiteral("warning(Внимание|Не удалось загрузить или проверить обновление.\n"
                                                       "Работа продолжится с текущей версией.)"));
    // Unlike after a good update, nothing may remain of the download, and the hub goes on as if
    // there had been no offer: visible, check done, ping timer started.
    QVERIFY2(leftFolders().isEmpty(), qPrintable(leftFolders().join(' ')));
    QCOMPARE(m_f->calls, QStringList{"1:StartPingTimer"});
    QVERIFY(hub->m_updateCheckDone);
    QVERIFY(hub->isVisible());
    hub->getLogger()->Print("end\n");
    QVERIFY(m_f->waitLog("end"));
    QCOMPARE(m_f->logLines().filter("Обновление не установлено").size(), 1);
}

void TestAdminUpdate::foreignCertificateOffersNothing_data()
{
    QTest::addColumn<bool>("otherCa");
    QTest::newRow("another CA") << true;
    QTest::newRow("another name") << false;
}

void TestAdminUpdate::foreignCertificateOffersNothing()
{
    QFETCH(bool, otherCa);
    serve("1.0.13.2", "archive");
    // Either the certificate comes from a CA that is not the one in ca_file, or it carries another
    // name than the address the hub connects to. Each must be enough to refuse the connection.
    QVERIFY(otherCa ? startServer(m_pki.otherCaServerCert, m_pki.otherCaServerKey)
                    : startServer(m_pki.otherNameCert, m_pki.otherNameKey));
    MainWindow *hub = startHub(serverUrl(*m_server));
    QVERIFY(hub);
    checkUpdate();
    QVERIFY(m_f->dialogs->calls.isEmpty());
    QCOMPARE(m_f->calls, QStringList{"1:StartPingTimer"});
    QVERIFY(hub->m_updateCheckDone);
    // The client refuses the certificate during or right after the handshake.
    QVERIFY(!m_server->waitForLine(re("^(TLSFAIL |CLOSED before a request)")).isEmpty());
    // The refusal comes before any HTTP, so the server does not even learn which file was wanted.
    QVERIFY(m_server->linesMatching(re("^REQUEST")).isEmpty());
    hub->getLogger()->Print("end\n");
    QVERIFY(m_f->waitLog("end"));
    QCOMPARE(m_f->logLines().filter("Проверка обновлений не удалась").size(), 1);
}

void TestAdminUpdate::cancelDuringSlowTransfer_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("ОТМЕНА") << false;
    QTest::newRow("Escape") << true;
}

void TestAdminUpdate::cancelDuringSlowTransfer()
{
    QFETCH(bool, escape);
    // Four million bytes against a rate of 100000 keep the transfer running long after the first
    // progress line, so the cancel falls in the middle of it.
    serve("1.0.13.2", QByteArray(4000000, 'q'));
    QVERIFY(startServer(m_pki.serverCert, m_pki.serverKey));
    m_server->send("rate 100000");
    QVERIFY(!m_server->waitForLine(re("^OK rate")).isEmpty());
    MainWindow *hub = startHub(serverUrl(*m_server));
    QVERIFY(hub);
    // Once the archive flows and a progress line shows, the carer calls it off.
    QString progress;
    QTimer act;
    // checkUpdate() does not return while the dialog is open, so the cancel has to come from a
    // timer that fires inside the dialog's event loop. Until the dialog is up and shows a progress
    // text, a tick does nothing.
    connect(&act, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<UpdateDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->form()->labelInfo->text().startsWith(QStringLiteral("Загружено")))
            return;
        const QString text = dialog->form()->labelInfo->text();
        // A line that still says 0 is passed over, so the cancel waits until some of the archive
        // has arrived.
        if (!text.startsWith(QStringLiteral("Загружено 0 ")))
            progress = text;
        if (progress.isEmpty())
            return;
        // Stopped before the key or the click, so that a further tick cannot cancel a second time.
        act.stop();
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->form()->pushButton->click();
    });
    act.start(50);
    checkUpdate();
    QVERIFY2(progress.endsWith(QStringLiteral(" из 4 МБайт")), qPrintable(progress));
    // The server saw the connection break off within the archive: the transfer was really cut and
    // did not run on behind a closed dialog.
    QVERIFY(!m_server->waitForLine(re("^BROKEN /media/update/TessalineUbuntuSetup.zip bytes=\\d+$"), 10000).isEmpty());
    // Calling it off ends the program with code 0, where a bad archive lets it continue. So there
    // is no third dialog and no ping timer, and the partial download is gone.
    QCOMPARE(m_exits, QList<int>{0});
    QVERIFY(m_starts.isEmpty());
    QVERIFY2(leftFolders().isEmpty(), qPrintable(leftFolders().join(' ')));
    QCOMPARE(m_f->dialogs->calls.size(), 2);
    QVERIFY(m_f->calls.filter("StartPingTimer").isEmpty());
}

QTEST_MAIN(TestAdminUpdate)
#include "tst_adminupdate.moc"
