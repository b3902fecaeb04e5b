// The whole road in the real program: Tessaline with the headset, web-service and classifier
// simulators logs in, connects the headset, counts down and flashes; the classifier chooses the
// start cell after five packets naming it, the start screen acts on it, and the stimulus log written
// at the end (the program stopped by SIGTERM) holds the recording start, flashes and the selection.
// needs: display
// needs: serial (the classifier link binds its fixed manage port)
#include <QtTest>

#include "loopbackconfig.h"
#include "simulatorprocess.h"

class TestTessalineRoad : public QObject
{
    Q_OBJECT
private slots:
    void selectionReachesTheStartScreen();
};

void TestTessalineRoad::selectionReachesTheStartScreen()
{
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    SimulatorProcess web(QStringLiteral("websim.py"));
    SimulatorProcess classifier(QStringLiteral("classifiersim.py"));
    QVERIFY(headset.start({"--stream"}));
    QVERIFY(web.start({"--first-name", "Anna"}));
    QVERIFY(classifier.start({"--choose", "0", "--after", "5"}));

    QTemporaryDir work;
    LoopbackConfig loopback;
    loopback.headsetPort = headset.port();
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(web.port());
    loopback.classifierPort = classifier.port(QStringLiteral("udp"));
    QVERIFY(loopback.write(work.path()));

    const QString logPath = chatProgramDir() + QStringLiteral("/logs/")
                            + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".log");
    const qint64 logOffset = QFileInfo(logPath).size();
    auto programLog = [&] {
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        file.seek(logOffset);
        return QString::fromUtf8(file.readAll());
    };

    QProcess program;
    program.setWorkingDirectory(work.path());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(chatProgramDir() + QStringLiteral("/Tessaline"), QStringList{});
    QVERIFY(program.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(programLog().contains(QStringLiteral("Выбор кнопки 'старт' (#0) на стартовом экране")), 60000);
    const QString log = programLog();
    QVERIFY(log.contains(QStringLiteral("Подключение к устройству...")));
    // The countdown before the flashing.
    QVERIFY(log.count(QStringLiteral("Отображение диалога с текстом")) >= 3);
    QVERIFY(!log.contains(QStringLiteral("Не удалось установить связь с устройством")));
    QVERIFY(!classifier.linesMatching(QRegularExpression(QStringLiteral("^PACKET .*type=0 "))).isEmpty());
    QVERIFY(!classifier.linesMatching(QRegularExpression(QStringLiteral("^ANSWER .*value=0"))).isEmpty());

    program.terminate();
    QVERIFY(program.waitForFinished(10000));
    const QString day = QDate::currentDate().toString(QStringLiteral("MM_dd_yyyy"));
    const QDir folder(work.filePath(QStringLiteral("Saved/user/Anna/") + day));
    const QStringList logs = folder.entryList({"*_info.csv"}, QDir::Files);
    QCOMPARE(logs.size(), 1);
    QFile stimuli(folder.filePath(logs.first()));
    QVERIFY(stimuli.open(QIODevice::ReadOnly));
    QStringList types;
    for (const QByteArray &line : stimuli.readAll().split('\n').mid(1)) {
        if (!line.isEmpty())
            types << QString::fromLatin1(line.split(';').value(1).trimmed());
    }
    QVERIFY(!types.isEmpty());
    QCOMPARE(types.first(), QStringLiteral("-1"));
    QVERIFY(types.contains(QStringLiteral("3")));
    QVERIFY(types.contains(QStringLiteral("10")));
}

QTEST_GUILESS_MAIN(TestTessalineRoad)
#include "tst_tessalineroad.moc"
