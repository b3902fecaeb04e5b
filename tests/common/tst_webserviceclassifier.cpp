/*
 * Drives WebService against two simulator processes, one playing the account's web service and one
 * the classifier, and checks the classifier packets, answers, classifier lists and calibration
 * uploads that pass between them. Tests steer the simulators with text commands, then compare the
 * lines these print with the client's return values and the signals gathered by
 * ClassifierRecorder. Packets and uploads go out either by a direct call that returns the outcome
 * or through the client's command queue, whose entries read 12 for a packet, 13 for an application
 * event and 14 for an upload. Both need init() and login() first, while the classifier list needs
 * init() alone.
 */
#include "datanetworkworker.h"
#include "simulatorprocess.h"
#include "webservice.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

// A classifier packet written by hand from its layout: number, 20 ids (-1 after the given ones),
// type, then n samples of eight zero values.
QByteArray packet(quint32 number, quint16 type, const QList<int> &ids = {}, int samples = 2)
{
    // The 46 bytes are 4 for the number, 20 times 2 for the ids and 2 for the type, so id i sits
    // at 4 + 2 * i and the type at 44. Values are written little-endian whatever the host's byte
    // order.
    uchar head[46];
    qToLittleEndian<quint32>(number, head);
    // Ids after the twentieth are ignored, and unused places get -1.
    for (int i = 0; i < 20; ++i)
        qToLittleEndian<qint16>(qint16(i < ids.size() ? ids.at(i) : -1), head + 4 + 2 * i);
    qToLittleEndian<quint16>(type, head + 44);
    // A sample takes 32 bytes, eight values of 4 each, so the default of two samples makes a
    // packet of 46 + 64 = 110 bytes.
    return QByteArray(reinterpret_cast<const char *>(head), sizeof head) + QByteArray(32 * samples, '\0');
}

// The 20 s reconnection pause is long on purpose: classifierFirstReconnectPause tells the
// classifier's short pause from it. The one-second connection timeout keeps attempts at an
// unreachable end brief.
WebService::Timing fastTiming()
{
    WebService::Timing t;
    t.reconnectPauseMs = 20000;
    t.connectTimeoutMs = 1000;
    return t;
}

// Cuts the leading word off and parses the rest as JSON. An empty or malformed line gives an empty
// object, so the comparisons that follow fail instead of crashing.
QJsonObject requestOf(const QString &line)
{
    return QJsonDocument::fromJson(line.mid(int(qstrlen("REQUEST "))).toUtf8()).object();
}

// Builds the form in which the web simulator reports an uploaded file: name, size and SHA-256 in
// hex. The 14-byte stimulus log of calibrationUpload gives "file:csv_file:14:" and 64 hex digits.
QString fileField(const QByteArray &content, const QString &fileName)
{
    return QStringLiteral("file:%1:%2:%3").arg(fileName).arg(content.size())
        .arg(QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()));
}

} // namespace

// The client's classifier signals in the order they arrived, whichever thread raised them.
class ClassifierRecorder : public QObject
{
    Q_OBJECT
public:
    // Connects by signal name because the source may be a WebService or a DataNetworkWorker, which
    // offer signals of the same names. The clock starts here, so errorTimes counts from
    // construction.
    explicit ClassifierRecorder(QObject *source)
    {
        // Queued delivery runs the slots on the recorder's own thread, so the lists need no lock.
        // The price is that nothing is recorded until the event loop runs, which is why tests use
        // QTRY_ macros or settle() before they look.
        const auto queued = Qt::QueuedConnection;
        clock.start();
        connect(source, SIGNAL(classificatonOk()), this, SLOT(onOk()), queued);
        connect(source, SIGNAL(calibrationEnd(int, int)), this, SLOT(onEnd(int, int)), queued);
        connect(source, SIGNAL(newClassificationData(QMap<int, int>)), this, SLOT(onChoice(QMap<int, int>)), queued);
        // For a DataNetworkWorker the cast gives null and just the three signals above are
        // recorded.
        if (qobject_cast<WebService *>(source)) {
            connect(source, SIGNAL(classificatorError()), this, SLOT(onError()), queued);
            connect(source, SIGNAL(classificatorSuccess()), this, SLOT(onSuccess()), queued);
            connect(source, SIGNAL(onConnectionStateChanged(int)), this, SLOT(onState(int)), queued);
            connect(source, SIGNAL(calibrationUploadFailed(QString, QString)), this, SLOT(onUploadFailed(QString, QString)), queued);
        }
    }

    QStringList events;
    // Milliseconds since construction, one entry for each "error" in events.
    QList<qint64> errorTimes;
    // Kept apart from events, so that connection changes do not disturb the exact event sequences
    // the tests compare.
    QList<int> states;
    // Entries have the form "bdf path|csv path".
    QStringList uploadFailures;
    QElapsedTimer clock;

private slots:
    void onOk() { events << QStringLiteral("ok"); }
    void onEnd(int cl0, int cl1) { events << QStringLiteral("end %1 %2").arg(cl0).arg(cl1); }
    // QMap iterates in key order, so the text does not depend on insertion order: {7:7, 5:5} would
    // read "choice 5:5,7:7".
    void onChoice(QMap<int, int> map)
    {
        QStringList pairs;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            pairs << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
        events << QStringLiteral("choice ") + pairs.join(QLatin1Char(','));
    }
    void onError()
    {
        events << QStringLiteral("error");
        errorTimes << clock.elapsed();
    }
    void onSuccess() { events << QStringLiteral("success"); }
    void onState(int state) { states << state; }
    void onUploadFailed(QString bdf, QString csv) { uploadFailures << bdf + QLatin1Char('|') + csv; }
};

class TestWebServiceClassifier : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that init() can start new processes for each test and cleanup() can end
    // them.
    std::unique_ptr<SimulatorProcess> m_web;
    std::unique_ptr<SimulatorProcess> m_classifier;

    QString webUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_web->port()); }
    QString classifierUrl() const
    {
        // The classifier simulator listens on several named ports; "http" is this one, and
        // linkOverHttp also uses "udp".
        return QStringLiteral("http://127.0.0.1:%1/classify/").arg(m_classifier->port(QStringLiteral("http")));
    }
    // Waits for the OK line so that the new behaviour is in force before the next request. A
    // failed check returns from this helper alone: the test is marked failed but its next lines
    // still run.
    void classifierCommand(const QString &line)
    {
        m_classifier->send(line);
        QVERIFY2(!m_classifier->waitForLine(QRegularExpression(QStringLiteral("^OK "))).isEmpty(), qPrintable(line));
    }
    // Same as classifierCommand(), except that the web simulator confirms with a DONE line.
    void webCommand(const QString &line)
    {
        m_web->send(line);
        QVERIFY2(!m_web->waitForLine(QRegularExpression(QStringLiteral("^DONE "))).isEmpty(), qPrintable(line));
    }
    // Gives a client ready to send. Device kind 4 makes reset packets ask for
    // eeg_type=maket_p_500. The outcome of init() and login() is not passed on, so a test that
    // depends on the log-in checks it itself, as classifierFirstReconnectPause does.
    std::unique_ptr<WebService> client(const QString &parameters = QString(), int deviceKind = 4, bool logIn = true)
    {
        auto c = std::make_unique<WebService>(QStringLiteral("chat"), nullptr);
        c->setTiming(fastTiming());
        c->init(webUrl(), false, classifierUrl(), parameters, deviceKind, false);
        if (logIn)
            c->login(QStringLiteral("user"), QStringLiteral("secret"));
        return c;
    }
    // Lets the client's queued signals arrive.
    static void settle(int ms = 150) { QTest::qWait(ms); }
    // Covers all packets since the simulator started, so counts add up within a test: 1 and then 4
    // in choiceDropsWaitingPackets.
    QStringList classifierPackets() { return m_classifier->linesMatching(QRegularExpression(QStringLiteral("^PACKET via=http"))); }

private slots:
    void init()
    {
        m_web = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
        QVERIFY(m_web->start());
        m_classifier = std::make_unique<SimulatorProcess>(QStringLiteral("classifiersim.py"));
        QVERIFY(m_classifier->start());
    }

    // Clients are local to the test functions, so they are gone before their simulators are
    // stopped.
    void cleanup()
    {
        m_classifier.reset();
        m_web.reset();
    }

    // The query is built in a fixed order: the account's token, the configured parameters if there
    // are any, then eeg_type for a reset (type 100) alone. Kinds 1 to 4 have names of their own,
    // and 7 stands for an unknown kind, sent as "invalid". The whole query is compared as text, so
    // a changed order fails as well.
    void requestAddress_data()
    {
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<int>("deviceKind");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("query");

        QTest::newRow("reset, no parameters") << "" << 4 << 100 << "token=42&eeg_type=maket_p_500";
        QTest::newRow("stimulus, no parameters") << "" << 4 << 0 << "token=42";
        QTest::newRow("reset, parameters, unknown kind") << "a=1" << 7 << 100 << "token=42&a=1&eeg_type=invalid";
        QTest::newRow("result, parameters") << "a=1" << 7 << 200 << "token=42&a=1";
        QTest::newRow("new cycle, parameters") << "a=1&b=2" << 1 << 300 << "token=42&a=1&b=2";
        QTest::newRow("reset, abm") << "" << 1 << 100 << "token=42&eeg_type=abm";
        QTest::newRow("reset, maket") << "" << 2 << 100 << "token=42&eeg_type=maket";
        QTest::newRow("reset, aster500") << "" << 3 << 100 << "token=42&eeg_type=aster500";
        QTest::newRow("calibration stimulus, target") << "x=y" << 3 << 11 << "token=42&x=y";
    }

    // The address, the account's token header and the one multipart file part "data".
    void requestAddress()
    {
        QFETCH(QString, parameters);
        QFETCH(int, deviceKind);
        QFETCH(int, type);
        QFETCH(QString, query);
        auto c = client(parameters, deviceKind);
        // Two ids and three samples make 46 + 3 * 32 = 142 bytes, the length the simulator must
        // report for the part.
        const QByteArray bytes = packet(77, quint16(type), {1, 2}, 3);
        QVERIFY(c->sendDataToClassificator(bytes, 0));
        const QString http = m_classifier->waitForLine(QRegularExpression(QStringLiteral("^HTTP POST")));
        QCOMPARE(http, QStringLiteral("HTTP POST path=/classify/ query=%1 auth=Token tok-0123456789abcdef").arg(query));
        QCOMPARE(m_classifier->waitForLine(QRegularExpression(QStringLiteral("^PART "))),
                 QStringLiteral("PART name=data filename=data len=%1").arg(bytes.size()));
        // linesMatching() still counts the line that the wait above took, so 1 means there was no
        // second part.
        QVERIFY(m_classifier->linesMatching(QRegularExpression(QStringLiteral("^PART "))).size() == 1);
        // The simulator's own reading of the packet shows that the bytes arrived unchanged, with
        // -1 after the two given ids.
        QVERIFY(!m_classifier->waitForLine(QRegularExpression(
            QStringLiteral("^PACKET via=http number=77 type=%1 ids=1,2,-1,.* samples=3$").arg(type))).isEmpty());
    }

    // Accepted is the return value of the direct call. An accepted answer ends in "success", after
    // the signal its content gives rise to, if any; a refused one gives "error" alone. A reply
    // with status OK but an unusable field still counts as accepted, and just the specific signal
    // is left out.
    void answers_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("authorized");

        const QStringList success{QStringLiteral("success")};
        QTest::newRow("reset") << QStringList() << 100 << true << QStringList{"ok", "success"} << true;
        QTest::newRow("result") << QStringList{"scores 73 85"} << 200 << true << QStringList{"end 73 85", "success"} << true;
        // The "end" signal needs both scores, so one without the other raises nothing.
        QTest::newRow("result without cl1") << QStringList{"http-answer 200 {\"status\": \"OK\", \"cl0\": 73}"} << 200
                                            << true << success << true;
        // Scores must be whole numbers: 7.5 suppresses the signal even though cl1 is valid.
        QTest::newRow("result as fraction") << QStringList{"http-answer 200 {\"status\": \"OK\", \"cl0\": 7.5, \"cl1\": 3}"}
                                            << 200 << true << success << true;
        QTest::newRow("new cycle") << QStringList() << 300 << true << success << true;
        // The chosen id is both key and value of the map, hence "17:17".
        QTest::newRow("stimulus chosen") << QStringList{"choose 17"} << 0 << true << QStringList{"choice 17:17", "success"} << true;
        QTest::newRow("calibration stimulus chosen") << QStringList{"choose 3"} << 11 << true
                                                     << QStringList{"choice 3:3", "success"} << true;
        QTest::newRow("stimulus not chosen") << QStringList() << 0 << true << success << true;
        // The id must be a JSON number; the text "5" is not converted.
        QTest::newRow("stimulus id as text") << QStringList{"http-answer 0 {\"status\": \"OK\", \"stimulus_id\": \"5\"}"} << 0
                                             << true << success << true;
        // The status is compared without regard to case.
        QTest::newRow("status lower case") << QStringList{"http-answer 0 {\"status\": \"ok\", \"stimulus_id\": 4}"} << 0
                                           << true << QStringList{"choice 4:4", "success"} << true;
        // A refusal for another reason fails the packet but leaves the authorisation flag true.
        QTest::newRow("other refusal") << QStringList{"http-answer 0 {\"status\": \"ERROR\", \"error\": \"Busy\"}"} << 0
                                       << false << QStringList{"error"} << true;
        QTest::newRow("not authorized") << QStringList{"deny on"} << 0 << false << QStringList{"error"} << false;
        QTest::newRow("not authorized, reset") << QStringList{"deny on"} << 100 << false << QStringList{"error"} << false;
    }

    void answers()
    {
        QFETCH(QStringList, commands);
        QFETCH(int, type);
        QFETCH(bool, accepted);
        QFETCH(QStringList, events);
        QFETCH(bool, authorized);
        // The simulator must be set up before the packet goes out, since the reply is produced
        // during the call below.
        for (const QString &command : commands)
            classifierCommand(command);
        auto c = client();
        ClassifierRecorder recorder(c.get());
        QCOMPARE(c->sendDataToClassificator(packet(5, quint16(type), {3, 17}), 0), accepted);
        // First wait for the expected events, then settle and compare again: the second look
        // catches a surplus signal that arrives late.
        QTRY_COMPARE(recorder.events, events);
        settle();
        QCOMPARE(recorder.events, events);
        QCOMPARE(c->classifierAuthorized.load(), authorized);
    }

    // One refusal must not lock the start screens for the rest of the run.
    void notAuthorizedRecovers()
    {
        auto c = client();
        classifierCommand(QStringLiteral("deny on"));
        QVERIFY(!c->sendDataToClassificator(packet(1, 0), 0));
        QVERIFY(!c->classifierAuthorized);
        // A second refusal, here of another packet type, must not flip the flag back.
        QVERIFY(!c->sendDataToClassificator(packet(2, 300), 0));
        QVERIFY(!c->classifierAuthorized);
        classifierCommand(QStringLiteral("deny off"));
        // One accepted packet is enough to restore the flag.
        QVERIFY(c->sendDataToClassificator(packet(3, 300), 0));
        QVERIFY(c->classifierAuthorized);

        classifierCommand(QStringLiteral("deny on"));
        QVERIFY(!c->sendDataToClassificator(packet(4, 0), 0));
        QVERIFY(!c->classifierAuthorized);
        // The classifier is still refusing at this point, so it is the log-in itself that resets
        // the flag.
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        QVERIFY(c->classifierAuthorized);

        // A token the classifier does not know is refused the same way.
        classifierCommand(QStringLiteral("deny off"));
        classifierCommand(QStringLiteral("token other"));
        QVERIFY(!c->sendDataToClassificator(packet(5, 0), 0));
        QVERIFY(!c->classifierAuthorized);
    }

    void refusedWithoutClient_data()
    {
        QTest::addColumn<bool>("initialised");
        QTest::newRow("not initialised") << false;
        QTest::newRow("not logged in") << true;
    }

    void refusedWithoutClient()
    {
        QFETCH(bool, initialised);
        // Built by hand, because client() would initialise it and log in.
        WebService c(QStringLiteral("chat"), nullptr);
        if (initialised)
            QVERIFY(c.init(webUrl(), false, classifierUrl(), QString(), 4, false));
        ClassifierRecorder recorder(&c);
        // The packet is well formed, so the missing set-up is the one reason for the refusal. It
        // shows in the return value alone: no signal, no request, and the authorisation flag stays
        // true.
        QVERIFY(!c.sendDataToClassificator(packet(1, 100), 0));
        QVERIFY(!c.sendCalibrationResultData(WebService::SendCalibrationStruct()));
        settle();
        QVERIFY(recorder.events.isEmpty());
        QVERIFY(m_classifier->linesMatching(QRegularExpression(QStringLiteral("^HTTP"))).isEmpty());
        QVERIFY(c.classifierAuthorized);
    }

    // At 45 bytes the packet is one short of the 46-byte header, so its type field is incomplete.
    // It must be turned down before any request is made.
    void shortPacketNotSent()
    {
        auto c = client();
        QVERIFY(!c->sendDataToClassificator(QByteArray(45, '\0'), 0));
        settle();
        QVERIFY(m_classifier->linesMatching(QRegularExpression(QStringLiteral("^HTTP"))).isEmpty());
    }

    // The classifier test's one-second limit applies to its request only.
    void timeoutOnlyForItsRequest()
    {
        auto c = client();
        classifierCommand(QStringLiteral("delay 2500"));
        ClassifierRecorder recorder(&c.operator*());
        QElapsedTimer timer;
        timer.start();
        // The last argument is the limit in seconds, 0 meaning that this limit is not applied. The
        // classifier answers after 2500 ms, so returning within 2300 ms proves that the call gave
        // up without waiting for it.
        QVERIFY(!c->sendDataToClassificator(packet(1, 100), 1));
        QVERIFY(timer.elapsed() < 2300);
        QTRY_COMPARE(recorder.events, QStringList{"error"});
        // A delay of 1500 ms is longer than the earlier limit: this packet would fail if the one
        // second were still in force.
        classifierCommand(QStringLiteral("delay 1500"));
        QVERIFY(c->sendDataToClassificator(packet(2, 100), 0));
    }

    // A choice drops the epochs still waiting; other commands keep their place.
    void choiceDropsWaitingPackets()
    {
        classifierCommand(QStringLiteral("choose 5"));
        auto c = client();
        ClassifierRecorder recorder(c.get());
        // What the queue holds the moment the choice is raised, on the task's thread.
        QList<int> queueAtChoice{-1};
        // The lambda captures a plain pointer because a unique_ptr cannot be copied into it.
        WebService *raw = c.get();
        // A direct connection runs the lambda inside the emitting call. Queued, it would run
        // later, when the queue might already have moved on.
        connect(raw, &WebService::newClassificationData, raw, [&queueAtChoice, raw]() { queueAtChoice = raw->queuedCommands(); },
                Qt::DirectConnection);
        c->sendDataToClassificatorInThread(packet(1, 0, {5}));
        // An application event placed between the packets shows that dropping goes by kind of
        // command, not by position.
        c->sendApplicationEventInThread(3003, {CEvent(QStringLiteral("window"), 0)});
        c->sendDataToClassificatorInThread(packet(2, 0, {6}));
        c->sendDataToClassificatorInThread(packet(3, 0, {7}));
        // Packet, event, packet, packet, in the order they were queued.
        QCOMPARE(c->queuedCommands(), (QList<int>{12, 13, 12, 12}));
        QTRY_COMPARE(recorder.events, (QStringList{"choice 5:5", "success"}));
        // When the choice is raised, packet 1 is no longer listed and packets 2 and 3 have been
        // dropped, which leaves the event alone.
        QCOMPARE(queueAtChoice, QList<int>{13});
        QVERIFY(!m_web->waitForLine(QRegularExpression(QStringLiteral("^EVENT "))).isEmpty());
        // Gives a packet that was wrongly kept the time to go out before the count is taken.
        settle(300);
        QCOMPARE(classifierPackets().size(), 1);
        QVERIFY(c->queuedCommands().isEmpty());
        QCOMPARE(recorder.events, (QStringList{"choice 5:5", "success"}));

        // Without a choice every packet goes out, in order.
        classifierCommand(QStringLiteral("choose off"));
        for (quint32 n = 10; n < 13; ++n)
            c->sendDataToClassificatorInThread(packet(n, 0));
        // The one packet from the first half plus these three make 4.
        QTRY_COMPARE(classifierPackets().size(), 4);
        const QStringList sent = classifierPackets();
        // Entry 0 is packet 1 of the first half, so entry i carries number 9 + i: 10, 11 and 12.
        for (int i = 1; i < 4; ++i)
            QVERIFY2(sent.at(i).startsWith(QStringLiteral("PACKET via=http number=%1 ").arg(9 + i)), qPrintable(sent.at(i)));
    }

    // Both ends unreachable: with a classifier packet first in the queue the client retries every
    // 240 ms and reports each failed attempt; back again, the same packet goes out.
    void classifierFirstReconnectPause()
    {
        classifierCommand(QStringLiteral("choose 8"));
        auto c = client();
        // The log-in has to succeed before both ends go away, since packets are refused without
        // it.
        QVERIFY(c->isLoggedIn());
        ClassifierRecorder recorder(c.get());
        classifierCommand(QStringLiteral("http away"));
        webCommand(QStringLiteral("away"));

        c->sendDataToClassificatorInThread(packet(21, 0, {8}));
        // The reconnection pause of the test client is 20 s: errors coming faster than that are the
        // classifier's short pause.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.errorTimes.size() >= 4, 4000);
        // Starts at 2, so the gap between the first two errors is not judged. The bound of 200 ms
        // leaves some slack below the pause of 240 ms.
        for (int i = 2; i < recorder.errorTimes.size(); ++i)
            QVERIFY2(recorder.errorTimes.at(i) - recorder.errorTimes.at(i - 1) >= 200,
                     qPrintable(QString::number(recorder.errorTimes.at(i) - recorder.errorTimes.at(i - 1))));
        // A failed attempt shows as state 1 followed by 0; state 2 turns up once both ends are
        // back.
        QCOMPARE(recorder.states.mid(0, 4), (QList<int>{1, 0, 1, 0}));
        // The retries keep the one queue entry and do not add copies of it.
        QCOMPARE(c->queuedCommands().count(WebService::COMMAND_SEND_TO_CLASSIFIER), 1);

        classifierCommand(QStringLiteral("http back"));
        webCommand(QStringLiteral("back"));
        // Recovery within 4 s shows that the short pause still applies, as the ordinary one would
        // take 20 s.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.events.contains(QStringLiteral("choice 8:8")), 4000);
        QVERIFY(recorder.states.contains(2));
        // Despite the many attempts, the classifier receives the packet once.
        QCOMPARE(classifierPackets().size(), 1);
        QVERIFY(classifierPackets().first().startsWith(QStringLiteral("PACKET via=http number=21 ")));
    }

    // A reply is given as status, the word "length" and the body. Unusable elements are skipped
    // one by one and the call still succeeds; an HTTP error or a body that is not JSON fails the
    // call and adds nothing.
    void classifierList_data()
    {
        QTest::addColumn<QString>("reply");       // websim "reply" for the list; empty: its own list
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("items");   // id|url|description

        QTest::newRow("service list") << QString() << true
                                      << QStringList{"1|http://127.0.0.1:9/classify/|first classifier",
                                                     "2|http://127.0.0.1:9/second/|second classifier"};
        QTest::newRow("incomplete element skipped")
            << "200 length {\"results\": [{\"id\": 1, \"url\": \"u1\", \"description\": \"d1\"}, {\"id\": 2, \"url\": \"u2\"},"
               " {\"id\": 3, \"url\": \"u3\", \"description\": \"d3\"}]}"
            << true << QStringList{"1|u1|d1", "3|u3|d3"};
        // None of the four elements qualifies: a fractional id, a bare number instead of an
        // object, an id given as text and a url given as a number.
        QTest::newRow("wrong member types skipped")
            << "200 length {\"results\": [{\"id\": 1.5, \"url\": \"u1\", \"description\": \"d1\"}, 7,"
               " {\"id\": \"4\", \"url\": \"u4\", \"description\": \"d4\"}, {\"id\": 5, \"url\": 5, \"description\": \"d5\"}]}"
            << true << QStringList();
        // A "results" of the wrong type counts as an empty list, not as a failure.
        QTest::newRow("results not an array") << "200 length {\"results\": {}}" << true << QStringList();
        // The body is a perfectly usable list, so the status code alone must cause the refusal.
        QTest::newRow("server error") << "500 length {\"results\": [{\"id\": 1, \"url\": \"u\", \"description\": \"d\"}]}"
                                      << false << QStringList();
        QTest::newRow("not JSON") << "200 length <html>" << false << QStringList();
    }

    void classifierList()
    {
        QFETCH(QString, reply);
        QFETCH(bool, accepted);
        QFETCH(QStringList, items);
        if (!reply.isEmpty())
            webCommand(QStringLiteral("reply /core/api/classificator/ ") + reply);
        // The list is read without a log-in.
        auto c = client(QString(), 4, false);
        // The list starts with an entry of its own to show that results are appended: entry 99
        // must stay first, also when the call fails, and item i lands at i + 1.
        QVector<ClassificatorListItem> list(1);
        list[0].id = 99;
        QCOMPARE(c->getAvailableClassificators(list), accepted);
        QCOMPARE(list.size(), items.size() + 1);
        QCOMPARE(list.first().id, qint64(99));
        for (int i = 0; i < items.size(); ++i) {
            const ClassificatorListItem &item = list.at(i + 1);
            QCOMPARE(QStringLiteral("%1|%2|%3").arg(item.id).arg(item.url, item.description), items.at(i));
            // The service sends no ping times or scores, so these fields must hold -1.
            for (qint32 field : {item.pingAverage, item.pingMin, item.pingMax, item.cl0, item.cl1})
                QCOMPARE(field, -1);
        }
        const QJsonObject request = requestOf(m_web->waitForLine(QRegularExpression(QStringLiteral("^REQUEST .*classificator/"))));
        QCOMPARE(request.value("method").toString(), QStringLiteral("GET"));
        QCOMPARE(request.value("path").toString(), QStringLiteral("/core/api/classificator/"));
    }

    // Without init() the call fails and leaves the list empty.
    void classifierListNeedsInit()
    {
        WebService c(QStringLiteral("TessalineAdmin"), nullptr);
        QVector<ClassificatorListItem> list;
        QVERIFY(!c.getAvailableClassificators(list));
        QVERIFY(list.isEmpty());
    }

    void calibrationUpload()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The space in the file names checks that they survive the multipart header.
        const QString bdfPath = dir.filePath(QStringLiteral("run 1.bdf"));
        const QString csvPath = dir.filePath(QStringLiteral("run 1_info.csv"));
        QByteArray bdf("0BIOSEMI");
        // The length 8 is given because the block starts with a zero byte, which would otherwise
        // end the string. The block also holds a line break followed by two dashes, as a multipart
        // boundary does, and a byte above 127. Repeated 500 times after the 8-byte start it gives
        // 4008 bytes, which must arrive unaltered.
        bdf += QByteArray("\0\x01\xff\r\n--x", 8).repeated(500);
        const QByteArray csv("time;type\n1;2\n");
        // Each file is closed at the end of its round, so its contents are on disk before the
        // upload reads them.
        for (auto f : {qMakePair(bdfPath, bdf), qMakePair(csvPath, csv)}) {
            QFile out(f.first);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(f.second);
        }
        auto c = client();
        ClassifierRecorder recorder(c.get());
        // The Cyrillic name checks that the meta text passes through the form without loss.
        WebService::SendCalibrationStruct upload{bdfPath, csvPath, QStringLiteral("{\"cl0\": 73, \"name\": \"Анна\"}")};
        c->sendCalibrationResultDataInThread(upload);
        QCOMPARE(c->queuedCommands(), (QList<int>{14}));
        const QString line = waitUpload();
        const QJsonObject form = requestOf(line).value("form").toObject();
        QCOMPARE(form.value("record_type").toString(), QStringLiteral("1"));
        // The account's id, the same 42 that appears as the token in classifier requests.
        QCOMPARE(form.value("user").toString(), QStringLiteral("42"));
        QCOMPARE(form.value("meta").toString(), upload.meta);
        QCOMPARE(form.value("bdf_file").toString(), fileField(bdf, QStringLiteral("run 1.bdf")));
        // The stimulus log is sent under the fixed file name "csv_file", while the recording keeps
        // its own.
        QCOMPARE(form.value("csv_file").toString(), fileField(csv, QStringLiteral("csv_file")));
        QCOMPARE(form.size(), 5);
        // The parts in their order.
        int at = -1;
        // Searches the raw line because a parsed QJsonObject does not keep the order of its
        // members. Each name, with its quotes, must be found further on than the one before.
        for (const char *name : {"\"record_type\"", "\"user\"", "\"meta\"", "\"bdf_file\"", "\"csv_file\""}) {
            const int next = line.indexOf(QLatin1String(name));
            QVERIFY2(next > at, name);
            at = next;
        }
        QCOMPARE(requestOf(line).value("auth").toString(), QStringLiteral("Token tok-0123456789abcdef"));
        QTRY_VERIFY(c->queuedCommands().isEmpty());
        settle();
        QVERIFY(recorder.uploadFailures.isEmpty());
        // The direct call uploads the same files again and reports success by its return value.
        QVERIFY(c->sendCalibrationResultData(upload));
    }

    void calibrationUploadFailure_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("csvExists");
        QTest::addColumn<bool>("requested");
        QTest::newRow("server error") << "500 length {\"detail\": \"no\"}" << true << true;
        // Status 201 is not enough: an answer that cannot be parsed makes the upload a failure
        // too.
        QTest::newRow("answer not JSON") << "201 length stored" << true << true;
        // A missing file is noticed before anything is sent, so the web service sees no request.
        QTest::newRow("stimulus log missing") << QString() << false << false;
    }

    // A failed upload is reported, never repeated, and leaves the run's files as they were.
    void calibrationUploadFailure()
    {
        QFETCH(QString, reply);
        QFETCH(bool, csvExists);
        QFETCH(bool, requested);
        if (!reply.isEmpty())
            webCommand(QStringLiteral("reply /core/api/classificatorbdf/ ") + reply);
        QTemporaryDir dir;
        const QString bdfPath = dir.filePath(QStringLiteral("run.bdf"));
        const QString csvPath = dir.filePath(QStringLiteral("run_info.csv"));
        for (const QString &path : {bdfPath, csvPath}) {
            if (path == csvPath && !csvExists)
                continue;
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("data");
        }
        auto c = client();
        ClassifierRecorder recorder(c.get());
        c->sendCalibrationResultDataInThread({bdfPath, csvPath, QStringLiteral("{}")});
        // The signal names both paths, even when one of the files does not exist.
        QTRY_COMPARE(recorder.uploadFailures, QStringList{bdfPath + QLatin1Char('|') + csvPath});
        settle(300);
        // Counted after the pause, so a repeated attempt would have had time to show: one request
        // where the upload was sent, none where the log is missing.
        QCOMPARE(m_web->linesMatching(QRegularExpression(QStringLiteral("^REQUEST .*classificatorbdf"))).size(), requested ? 1 : 0);
        QVERIFY(c->queuedCommands().isEmpty());
        QVERIFY(QFile::exists(bdfPath));
        QCOMPARE(QFile::exists(csvPath), csvExists);
    }

    // The UDP link handed a client sends through the client's queue; the answer comes from the client.
    void linkOverHttp()
    {
        classifierCommand(QStringLiteral("choose 4"));
        auto c = client();
        DataNetworkWorker link;
        // The link is pointed at the simulator's real UDP port, so a packet sent that way by
        // mistake would show up as a DATAGRAM line below.
        QVERIFY(link.init(QStringLiteral("127.0.0.1"), m_classifier->port(QStringLiteral("udp")), QStringLiteral("127.0.0.1"), 0, 0));
        ClassifierRecorder fromClient(c.get());
        ClassifierRecorder fromLink(&link);

        // The link builds the packet and the client sends it, so the request carries the client's
        // device kind: eeg_type=maket_p_500 for kind 4.
        link.sendResetCalibration(c.get(), 3);
        QTRY_COMPARE(fromClient.events, (QStringList{"ok", "success"}));
        QVERIFY(!m_classifier->waitForLine(QRegularExpression(QStringLiteral("^HTTP POST path=/classify/ query=token=42&eeg_type=maket_p_500 "))).isEmpty());

        EegStimulData record;
        record.ids = {3, 4};
        record.type = 0;
        taqEegData sample;
        // Electrode i holds i + 1.5 millionths, sent as i + 1. That gives 1 to 8 per sample,
        // summing to 36, and 72 over the two samples; rounding instead of truncating would change
        // the sum.
        for (int i = 0; i < taqEegData::ELECTRODE_COUNT; ++i)
            sample[i] = (i + 1.5) * 1e-6; // sent truncated: i + 1
        record.samples = {sample, sample};
        link.sendEegStimulData(c.get(), &record);
        // The recorder keeps the reset's two events, so the choice and its success follow them.
        QTRY_COMPARE(fromClient.events, (QStringList{"ok", "success", "choice 4:4", "success"}));
        // The packet has number 2 because the reset went out before it on the same link.
        QVERIFY(!m_classifier->waitForLine(QRegularExpression(
            QStringLiteral("^PACKET via=http number=2 type=0 ids=3,4,-1,.* samples=2$"))).isEmpty());
        QCOMPARE(m_classifier->waitForLine(QRegularExpression(QStringLiteral("^SAMPLES number=2 "))),
                 QStringLiteral("SAMPLES number=2 first=1,2,3,4,5,6,7,8 last=1,2,3,4,5,6,7,8 sum=72"));
        settle();
        // The link raises nothing itself and keeps no packet waiting for an answer, since the
        // client deals with the reply.
        QVERIFY(fromLink.events.isEmpty());
        QCOMPARE(link.pendingPacketCount(), 0);
        QVERIFY(m_classifier->linesMatching(QRegularExpression(QStringLiteral("^DATAGRAM"))).isEmpty());
    }

private:
    // Returns the whole line, as calibrationUpload needs the raw text for the order of the parts
    // as well as the parsed form.
    QString waitUpload() { return m_web->waitForLine(QRegularExpression(QStringLiteral("^REQUEST .*classificatorbdf"))); }
};

// As the classes with Q_OBJECT are declared in this .cpp file, its .moc output must be included
// after them.
QTEST_GUILESS_MAIN(TestWebServiceClassifier)
#include "tst_webserviceclassifier.moc"
