/*
 * Drives GameMainWindowProceed through showStartScreen and compares the calls, requested state and
 * log-in result it leaves in a LevelRunHub. Each test fills the hub's fields first, makes the call
 * and then reads the recorded calls back as text. The saved level and the classifier address come
 * from files in the current folder, so init() moves the process into a fresh temporary one and
 * cleanup() moves it back. The first argument of showStartScreen decides whether the log-in runs;
 * the tests that let it run must put a WebService into the hub beforehand.
 */
#include "gamemainwindowproceed.h"

#include "levelrunhub.h"
#include "simulatorprocess.h"
#include "spyroot.h"
#include "testfiles.h"

#include "deploymentsettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The start screen on view: its labels and instruction by the saved level, and the first show's
// log-in against the web-service simulator.
class TestGameStartScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void labels_data();
    void labels();
    void firstShow_data();
    void firstShow();
    void classifierAddress_data();
    void classifierAddress();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    // The working directory to return to; it belongs to the whole process, so it has to be put
    // back after each test.
    QString m_previous;
};

void TestGameStartScreen::init()
{
    m_dir.reset(new QTemporaryDir);
    // Read before the change below, or cleanup() would return to the temporary folder.
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

// Leaves the temporary folder before it is removed: the QTemporaryDir lives on until the next
// init() or the end of the test object.
void TestGameStartScreen::cleanup() { QDir::setCurrent(m_previous); }

void TestGameStartScreen::labels_data()
{
    QTest::addColumn<QByteArray>("progress");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("firstState");
    QTest::addColumn<int>("restartState");
    // A null array means that no progress file is written at all. Without progress there is
    // nothing to restart, so the second button is disabled (2).
    QTest::newRow("none") << QByteArray() << 0 << "НАЧАТЬ" << 0 << 2;
    QTest::newRow("3") << QByteArray("3") << 3 << "ПРОДОЛЖИТЬ" << 0 << 0;
    // A level beyond the end is cut to 5. At that index there is nothing to continue, so the first
    // button is disabled and only the restart is open.
    QTest::newRow("9") << QByteArray("9") << 5 << "ПРОДОЛЖИТЬ" << 2 << 0;
    // A negative number and a text that is no number both count as no progress.
    QTest::newRow("-2") << QByteArray("-2") << 0 << "НАЧАТЬ" << 0 << 2;
    QTest::newRow("abc") << QByteArray("abc") << 0 << "НАЧАТЬ" << 0 << 2;
    // The length 3 is given because a plain literal would end at the NUL. Reading stops there, so
    // the x is ignored and the level is 2.
    QTest::newRow("2, NUL, x") << QByteArray("2\0x", 3) << 2 << "ПРОДОЛЖИТЬ" << 0 << 0;
}

void TestGameStartScreen::labels()
{
    QFETCH(QByteArray, progress);
    QFETCH(int, index);
    QFETCH(QString, first);
    QFETCH(int, firstState);
    QFETCH(int, restartState);
    // Tests for null, not empty: only the row without progress goes without a file.
    if (!progress.isNull())
        QVERIFY(writeFileBytes(m_dir->filePath("progress.dat"), progress));
    LevelRunHub hub;
    hub.currentLevel = LevelProgress::read(LevelProgress::defaultPath());
    QCOMPARE(hub.currentLevel, index);
    SpyRoot root;
    hub.m_root = &root;
    GameMainWindowProceed proceed(&hub);
    // The scores -1, -1 mean no result, so the instruction is shown alone.
    proceed.showStartScreen(false, -1, -1);
    QCOMPARE(root.callTexts().filter("setButtonTextAndState"),
             QStringList({QStringLiteral("setButtonTextAndState(i:0, s:%1, i:%2)").arg(first).arg(firstState),
                          QStringLiteral("setButtonTextAndState(i:1, s:НАЧАТЬ\nСНАЧАЛА, i:%1)").arg(restartState),
                          QStringLiteral("setButtonTextAndState(i:2, s:ВЫХОД, i:0)")}));
    QCOMPARE(hub.calls({"showTextData"}), QStringList{"showTextData(" + hub.levels.at(index).instruction + ")"});
    QCOMPARE(proceed.m_requestedStateId, 2);

    // After a level of this run, its scores follow the instruction.
    hub.clearCalls();
    // Scores of 49 and 20 add a line "49/20" below the instruction. The whole list of calls is
    // compared, so the earlier showTextData had to be cleared first.
    proceed.showStartScreen(false, 49, 20);
    QCOMPARE(hub.calls({"showTextData"}),
             QStringList{"showTextData(" + hub.levels.at(index).instruction + "\nПредыдущий результат калибровки: 49/20)"});
}

void TestGameStartScreen::firstShow_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("emulated");
    QTest::addColumn<bool>("first");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<int>("state");
    const QString connecting = QStringLiteral("showDialog(Идет подключение к ЭЭГ)");
    // The full path: online check, log-in, user info, one event, then the headset dialog and state
    // 6.
    QTest::newRow("logged in") << "secret" << "" << false << true
                               << QStringList{"/api/check_online", "/api/login/", "/api/get_user_info/"}
                               << QStringList{"sendApplicationEvent(1)"}
                               << QStringList{"showDialog(Загрузка информации с сервера...)", connecting} << "" << 6;
    // The refusal ends in state 3 before the user info is asked for. The event carries the login
    // in Base64, "user" as "dXNlcg==", and not the password.
    QTest::newRow("refused") << "Pw-7q9x" << "" << false << true
                             << QStringList{"/api/check_online", "/api/login/"}
                             << QStringList{"sendApplicationEvent(10001,login=" + QString::fromLatin1(QByteArray("user").toBase64()) + ")"}
                             << QStringList() << "Неверный логин/пароль для связи с сервером" << 3;
    // The control line makes the simulator answer the online check with 500, so no log-in request
    // follows.
    QTest::newRow("online check fails") << "secret" << "reply /api/check_online 500 length {}" << false << true
                                        << QStringList{"/api/check_online"} << QStringList() << QStringList()
                                        << "Остутствует связь с сервером" << 3;
    // With emulation on, no request is sent, yet the show goes on to the headset and counts as
    // logged in.
    QTest::newRow("web service emulated") << "secret" << "" << true << true << QStringList() << QStringList()
                                          << QStringList{connecting} << "" << 6;
    QTest::newRow("a later show") << "secret" << "" << false << false << QStringList() << QStringList()
                                  << QStringList() << "" << 2;
}

void TestGameStartScreen::firstShow()
{
    QFETCH(QString, password);
    QFETCH(QString, control);
    QFETCH(bool, emulated);
    QFETCH(bool, first);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, events);
    QFETCH(QStringList, dialogs);
    QFETCH(QString, errorText);
    QFETCH(int, state);

    SimulatorProcess web(QStringLiteral("websim.py"));
    // The simulator has to be running before its port can go into the service address below.
    QVERIFY2(web.start(), qPrintable(web.stderrText()));
    // Waits for the simulator to confirm the changed reply; otherwise the first request could
    // arrive before it takes effect.
    if (!control.isEmpty()) {
        web.send(control);
        QVERIFY(!web.waitForLine(QRegularExpression("^DONE ")).isEmpty());
    }
    LevelRunHub hub;
    WebService client(QStringLiteral("game"), hub.getLoggerInstance());
    // The hub gets only the address of this local object, which therefore has to be in place for
    // the whole show.
    hub.m_webService = &client;
    hub.m_config.webServiceAddress = QStringLiteral("http://127.0.0.1:%1").arg(web.port());
    hub.m_config.login = QStringLiteral("user");
    hub.m_config.password = password;
    hub.m_config.webServiceEmulation = emulated ? 1 : 0;
    GameMainWindowProceed proceed(&hub);
    // The results are read right after this call without any wait, so the requests have to be
    // finished when it returns.
    proceed.showStartScreen(first, -1, -1);

    QCOMPARE(proceed.m_requestedStateId, state);
    QCOMPARE(proceed.m_errorText, errorText);
    QCOMPARE(hub.m_loggedIn, state == 6);
    QCOMPARE(hub.calls({"sendApplicationEvent"}), events);
    QCOMPARE(hub.calls({"showDialog"}), dialogs);
    QStringList seen;
    // Cuts the 8 characters of "REQUEST " off each line and reads the path from the JSON behind
    // it. The order of the requests is compared too.
    for (const QString &line : web.linesMatching(QRegularExpression("^REQUEST ")))
        seen << QJsonDocument::fromJson(line.mid(8).toUtf8()).object().value("path").toString();
    QCOMPARE(seen, paths);
    // The password is in no event and no log line.
    for (const QString &text : hub.calls() + hub.logLines())
        QVERIFY2(!text.contains(password), qPrintable(text));
    client.deinit(true);
}

void TestGameStartScreen::classifierAddress_data()
{
    // Kept apart from the content because an empty file and a missing one give different results.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("address");
    QTest::newRow("named") << true << QByteArray("http://127.0.0.1:9/c") << "http://127.0.0.1:9/c";
    // The 25 bytes are the 20 of the address, the NUL and the 4 of "junk"; only the part before
    // the NUL is used.
    QTest::newRow("up to the NUL") << true << QByteArray("http://127.0.0.1:9/c\0junk", 25) << "http://127.0.0.1:9/c";
    // An existing but empty file gives an empty address, not the default.
    QTest::newRow("empty") << true << QByteArray() << "";
    QTest::newRow("missing: the default") << false << QByteArray()
                                          << DeploymentSettings::defaultClassifierAddress(QCoreApplication::applicationDirPath());
}

void TestGameStartScreen::classifierAddress()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, address);
    if (exists)
        QVERIFY(writeFileBytes(m_dir->filePath("used_classificator.txt"), content));
    LevelRunHub hub;
    WebService client(QStringLiteral("game"), nullptr);
    hub.m_webService = &client;
    // No simulator is started for this test: the classifier address must be set even though no web
    // service has been provided at this address.
    hub.m_config.webServiceAddress = QStringLiteral("http://127.0.0.1:1");
    GameMainWindowProceed proceed(&hub);
    proceed.showStartScreen(true, -1, -1);
    QCOMPARE(hub.classifierAddressInUse, address);
    client.deinit(true);
}

QTEST_MAIN(TestGameStartScreen)
#include "tst_gamestartscreen.moc"
