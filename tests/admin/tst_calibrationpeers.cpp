// The calibration window against real peers on loopback: the classifier simulator over UDP and
// HTTP for the calibration reset, its resends and a late acknowledgement; the web-service simulator
// for the log-in, the events of a run and of closing, a refused log-in and a server that is away.
// needs: serial
#include <QtTest>

#include <QJsonDocument>
#include <QJsonObject>

#include "livecalibration.h"

namespace {

QRegularExpression re(const QString &pattern)
{
    return QRegularExpression(pattern);
}

// Ticks the window (10 ms steps on the fake clock) until its first flash or its stop.
void runToFirstFlash(CalibrationRun &run)
{
    QVERIFY(run.runTo(CalibrationForm::Blinking));
    run.tick();
}

} // namespace

class TestCalibrationPeers : public QObject
{
    Q_OBJECT

private slots:
    void udpResetResentUntilAnswered();
    void httpResetAndTheRunsEvents();
    void webServiceOutcomes_data();
    void webServiceOutcomes();
};

void TestCalibrationPeers::udpResetResentUntilAnswered()
{
    SimulatorProcess classifier(QStringLiteral("classifiersim.py"));
    QVERIFY(classifier.start());
    QVERIFY(command(classifier, QStringLiteral("silent on")));
    CalibrationRun run;
    run.hub.m_config.classifierEmulation = 0;
    run.hub.m_config.deviceKind = 4;
    run.hub.m_config.classifierPort = classifier.port(QStringLiteral("udp"));
    // Started before the window: a loaded machine can only make what is seen later than what was sent.
    QElapsedTimer clock;
    clock.start();
    run.build();
    // The header and 1000 zero samples of 8 channels.
    QVERIFY(!classifier.waitForLine(re(QStringLiteral("^DATAGRAM .* len=32046$")), 5000).isEmpty());
    QVERIFY(!classifier.waitForLine(re(QStringLiteral("^PACKET via=udp number=\\d+ type=100 .*samples=1000$")), 5000)
                 .isEmpty());
    // Unanswered, it goes again about every second: the third cannot leave before two intervals.
    QVERIFY(!classifier.waitForLine(re(QStringLiteral("^PACKET via=udp .*type=100 ")), 5000).isEmpty());
    QVERIFY(!classifier.waitForLine(re(QStringLiteral("^PACKET via=udp .*type=100 ")), 5000).isEmpty());
    QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
    runToFirstFlash(run);
    QCOMPARE(run.form->calibrationState(), int(CalibrationForm::Message));
    QCOMPARE(run.form->messageText(), QStringLiteral("Не получен ответ классификатора!"));
    const int target = run.form->currentTarget();
    QVERIFY(command(classifier, QStringLiteral("silent off")));
    QVERIFY(!classifier.waitForLine(re(QStringLiteral("^ANSWER number=\\d+ value=-100 ")), 5000).isEmpty());
    // The acknowledgement resumes the run with the target shown again.
    QTRY_COMPARE(run.form->calibrationState(), int(CalibrationForm::TargetDisplay));
    QVERIFY(run.logHas(QStringLiteral("Получен ответ от классификатора на команду сброса калибровки")));
    run.tick();
    QVERIFY(run.spy.callTexts().contains(QStringLiteral("showBtn(i:%1)").arg(target)));
    QVERIFY(run.runTo(CalibrationForm::Blinking));
    QCOMPARE(run.tick(), QStringLiteral("L"));
}

void TestCalibrationPeers::httpResetAndTheRunsEvents()
{
    SimulatorProcess classifier(QStringLiteral("classifiersim.py"));
    QVERIFY(classifier.start({QStringLiteral("--http-port"), QStringLiteral("0")}));
    SimulatorProcess web(QStringLiteral("websim.py"));
    QVERIFY(web.start());
    QTemporaryDir logDir;
    CalibrationRun run;
    ProgramConfig &c = run.hub.m_config;
    c.webServiceEmulation = 0;
    c.classifierEmulation = 0;
    c.useHttp = 1;
    c.webServiceAddress = QStringLiteral("http://127.0.0.1:%1").arg(web.port());
    c.classifierPort = classifier.port(QStringLiteral("udp"));
    run.build(QStringLiteral("http://127.0.0.1:%1/classify/").arg(classifier.port(QStringLiteral("http"))));
    QVERIFY(!classifier.waitForLine(re(QStringLiteral("^PACKET via=http number=\\d+ type=100 ")), 10000).isEmpty());
    // No datagram: the reset took the web-service client.
    QVERIFY(classifier.linesMatching(re(QStringLiteral("^PACKET via=udp"))).isEmpty());
    QTRY_VERIFY(run.form->resetAcknowledged());
    const SeenEvent login = eventOf(web.waitForLine(re(QStringLiteral("^EVENT ")), 10000));
    const SeenEvent reset = eventOf(web.waitForLine(re(QStringLiteral("^EVENT ")), 10000));
    QCOMPARE(login.code, 1);
    QCOMPARE(login.arguments, QJsonObject({{"source", "admin"}}));
    QCOMPARE(reset.code, 1001);
    QCOMPARE(reset.arguments, QJsonObject({{"source", "admin"}}));
    // The respondent the service names replaces the configured one (websim's default first name).
    QCOMPARE(run.hub.m_config.respondentName, QStringLiteral("Анна"));
    runToFirstFlash(run);
    QCOMPARE(run.form->calibrationState(), int(CalibrationForm::Blinking));
    // Closing lets event 2 reach the server before the client ends.
    run.form.reset();
    const SeenEvent closing = eventOf(web.waitForLine(re(QStringLiteral("^EVENT ")), 5000));
    QCOMPARE(closing.code, 2);
    QCOMPARE(closing.arguments, QJsonObject({{"source", "admin"}, {"window", 6}}));
    // The password is in no request and no log line.
    for (const QString &line : web.allLines())
        QVERIFY2(!line.contains(QStringLiteral("secret"))
                     || (line.startsWith(QLatin1String("REQUEST")) && line.contains(QStringLiteral("/api/login/"))),
                 qPrintable(line));
    for (const QString &line : web.linesMatching(re(QStringLiteral("^EVENT "))))
        QVERIFY(!line.contains(QStringLiteral("secret")));
    for (const QString &line : run.hub.logLines())
        QVERIFY2(!line.contains(QStringLiteral("secret")), qPrintable(line));
}

void TestCalibrationPeers::webServiceOutcomes_data()
{
    QTest::addColumn<QStringList>("webArgs");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("respondent");
    QTest::newRow("refused log-in") << QStringList() << QStringLiteral("пользователь") << QString() << 10001
                                    << QStringLiteral("Неверный логин/пароль для связи с сервером!")
                                    << QStringLiteral("R7");
    QTest::newRow("away") << QStringList() << QStringLiteral("user") << QStringLiteral("away") << 0
                          << QStringLiteral("Отсутствует связь с сервером!") << QStringLiteral("R7");
    QTest::newRow("first name") << QStringList{QStringLiteral("--first-name"), QStringLiteral("Мария")}
                                << QStringLiteral("user") << QString() << 1 << QString() << QStringLiteral("Мария");
}

void TestCalibrationPeers::webServiceOutcomes()
{
    QFETCH(QStringList, webArgs);
    QFETCH(QString, login);
    QFETCH(QString, before);
    QFETCH(int, event);
    QFETCH(QString, message);
    QFETCH(QString, respondent);
    SimulatorProcess web(QStringLiteral("websim.py"));
    QVERIFY(web.start(webArgs));
    if (!before.isEmpty())
        QVERIFY(command(web, before));
    CalibrationRun run;
    ProgramConfig &c = run.hub.m_config;
    c.webServiceEmulation = 0;
    c.login = login;
    c.respondentName = QStringLiteral("R7");
    c.webServiceAddress = QStringLiteral("http://127.0.0.1:%1").arg(web.port());
    run.build();
    QCOMPARE(run.hub.m_config.respondentName, respondent);
    if (event) {
        const SeenEvent first = eventOf(web.waitForLine(re(QStringLiteral("^EVENT ")), 10000));
        QCOMPARE(first.code, event);
        if (event == 10001) {
            // Only the login, as the Base64 of its UTF-8 bytes, and the source.
            QCOMPARE(first.arguments,
                     QJsonObject({{"login", QString::fromLatin1(login.toUtf8().toBase64())}, {"source", "admin"}}));
        }
    }
    runToFirstFlash(run);
    if (message.isEmpty()) {
        QCOMPARE(run.form->calibrationState(), int(CalibrationForm::Blinking));
    } else {
        QCOMPARE(run.form->calibrationState(), int(CalibrationForm::Message));
        QCOMPARE(run.form->messageText(), message);
    }
}

QTEST_MAIN(TestCalibrationPeers)
#include "tst_calibrationpeers.moc"
