/*
 * Runs DataNetworkWorker against a classifier simulator over real UDP sockets and checks both the
 * packets it sends and the signals it raises for the answers. Each test gets a fresh simulator
 * process and a fresh link from init, so packet numbers start at 1 in each. Tests steer the
 * simulator with text commands, send through the link, then read what the simulator decoded from
 * its output lines. Answers are observed with signal spies and the count of packets still waiting.
 * Many checks depend on timing, around a resend interval of about one second.
 */
#include "datanetworkworker.h"
#include "simulatorprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// "key=value" words of one simulator line.
QHash<QString, QString> fields(const QString &line)
{
    // Words without "=" are skipped, such as the leading PACKET, as are words that start with it.
    // Only the first "=" splits, so a value may hold commas or further "=" signs. An empty line
    // gives an empty hash, which callers take as a time-out.
    QHash<QString, QString> out;
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &w : words) {
        const int eq = w.indexOf(QLatin1Char('='));
        if (eq > 0)
            out.insert(w.left(eq), w.mid(eq + 1));
    }
    return out;
}

// QMap iterates in ascending key order, so the text doesn't depend on insertion order: ids 7 and 5
// with value 12 give "5:12,7:12". An empty map gives an empty string.
QString mapText(const QMap<int, int> &map)
{
    QStringList parts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        parts << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    return parts.join(QLatin1Char(','));
}

// One answer record as the classifier writes it.
QByteArray answerRecord(quint32 number, const QList<int> &ids, qint16 value)
{
    // The record is 46 little-endian bytes: the packet number at 0, twenty 16-bit ids from 4 to
    // 43, and the 16-bit value at 44. Unused id slots hold -1, and ids past the twentieth are left
    // out.
    uchar p[46];
    qToLittleEndian<quint32>(number, p);
    for (int i = 0; i < 20; ++i)
        qToLittleEndian<qint16>(qint16(i < ids.size() ? ids.at(i) : -1), p + 4 + 2 * i);
    qToLittleEndian<qint16>(value, p + 44);
    return QByteArray(reinterpret_cast<const char *>(p), sizeof p);
}

// Sets the leading values in order. Those not listed keep what a new taqEegData holds, which the
// recordLayout rows expect to be 0.
taqEegData sample(std::initializer_list<double> values)
{
    taqEegData s;
    int i = 0;
    for (double v : values)
        s[i++] = v;
    return s;
}

// Joins without a trailing comma, so a caller that puts ids in front must add its own, as in
// "5,7," plus eighteen times "-1".
QString repeated(const QString &item, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << item;
    return parts.join(QLatin1Char(','));
}

} // namespace

// The tests use only the link's public calls and signals. Qt Test runs init and cleanup around
// each test function, and again for each data row, wherever they stand among the slots.
class TestDataNetworkWorker : public QObject
{
    Q_OBJECT

private slots:
    void defaultManagePort_data();
    void defaultManagePort();
    void init();
    void cleanup();

    void packetBytes();
    void recordLayout_data();
    void recordLayout();
    void numbersAndControlPackets();
    void answers_data();
    void answers();
    void classifierAnswersEveryKind();
    void resendsUntilAnswered_data();
    void resendsUntilAnswered();
    void newCycleAnsweredOrDropped();
    void newCyclePacketsStayBounded();
    void unansweredStimulusDropped_data();
    void unansweredStimulusDropped();
    void secondAnswerIgnored();
    void wrongSenderIgnored();
    void datagramsParsedOnTheirOwn_data();
    void datagramsParsedOnTheirOwn();
    void initReportsBindFailure_data();
    void initReportsBindFailure();
    void manageSocketNamesCell();

private:
    bool command(const QString &line);
    // Waits for the simulator to decode a packet; returns its fields (empty on time-out).
    QHash<QString, QString> nextPacket(int timeoutMs = 3000);
    QHash<QString, QString> sendStimulus(const QList<int> &ids, quint16 type = 0,
                                         const QList<taqEegData> &samples = {});

    // The link is declared after the simulator, so it is also destroyed first if both are still
    // alive when the test object goes.
    std::unique_ptr<SimulatorProcess> m_sim;
    std::unique_ptr<DataNetworkWorker> m_link;
};

void TestDataNetworkWorker::init()
{
    // A new process per test keeps settings such as "silent on" or "choose 9" from reaching the
    // next one.
    m_sim = std::make_unique<SimulatorProcess>(QStringLiteral("classifiersim.py"));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->stderrText()));
    QVERIFY(m_sim->port(QStringLiteral("udp")) != 0);
    QVERIFY(m_sim->port(QStringLiteral("http")) != 0);
    m_link = std::make_unique<DataNetworkWorker>();
    // The two zeros ask for any free port, so that runs side by side don't collide. The ports
    // really bound are read back just below and must not be 0.
    QVERIFY(m_link->init(m_sim->host(), m_sim->port(QStringLiteral("udp")), QStringLiteral("127.0.0.1"), 0, 0));
    QVERIFY(m_link->localPort() != 0);
    QVERIFY(m_link->managePort() != 0);
}

void TestDataNetworkWorker::cleanup()
{
    // The link goes before its peer, so it never outlives the ports it was given. Resetting an
    // empty pointer does nothing, so this also works when init stopped halfway.
    m_link.reset();
    m_sim.reset();
}

// Sends one line and waits for its OK or ERROR reply, so the setting is in force before the test
// goes on. No reply gives an empty string and thus false.
bool TestDataNetworkWorker::command(const QString &line)
{
    m_sim->send(line);
    const QString reply = m_sim->waitForLine(QRegularExpression(QStringLiteral("^(OK|ERROR)")));
    return reply.startsWith(QLatin1String("OK"));
}

// The simulator describes a packet in one PACKET line and, if it carries samples, a SAMPLES line
// with the same number. Both are merged into one hash, so tests can read "ids" and "first" from
// the same place.
QHash<QString, QString> TestDataNetworkWorker::nextPacket(int timeoutMs)
{
    const QString line = m_sim->waitForLine(QRegularExpression(QStringLiteral("^PACKET via=udp ")), timeoutMs);
    QHash<QString, QString> out = fields(line);
    if (out.isEmpty())
        return out;
    // Without samples there is no second line to wait for, and the keys "first", "last" and "sum"
    // are then missing from the result.
    if (out.value(QStringLiteral("samples")).toInt() > 0) {
        // Matching on the packet number keeps the SAMPLES line of another packet from being merged
        // into this one.
        const QString samples = m_sim->waitForLine(
            QRegularExpression(QStringLiteral("^SAMPLES number=%1 ").arg(out.value(QStringLiteral("number")))));
        const QHash<QString, QString> more = fields(samples);
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            if (it.key() != QLatin1String("number"))
                out.insert(it.key(), it.value());
    }
    return out;
}

// Sends one stimulus packet and returns the next PACKET line the simulator printed. That is this
// packet only if the lines of earlier packets have already been read.
QHash<QString, QString> TestDataNetworkWorker::sendStimulus(const QList<int> &ids, quint16 type,
                                                            const QList<taqEegData> &samples)
{
    EegStimulData data;
    data.ids = ids;
    data.type = type;
    data.samples = samples;
    m_link->sendEegStimulData(nullptr, &data);
    return nextPacket();
}

void TestDataNetworkWorker::packetBytes()
{
    // The expected bytes come from files under the directory named by TESSALINE_TEST_DATA. Without
    // that variable the files aren't found and the test fails at open.
    const QString dir = qEnvironmentVariable("TESSALINE_TEST_DATA") + QStringLiteral("/classifier/");
    QFile stimulus(dir + QStringLiteral("stimulus_packet.bin"));
    QFile reset(dir + QStringLiteral("reset_packet.bin"));
    QVERIFY(stimulus.open(QIODevice::ReadOnly));
    QVERIFY(reset.open(QIODevice::ReadOnly));

    // With 5 to 25 added this makes 25 ids, more than the 20 a packet holds, and 70000 and -5 test
    // ids that are too large or negative.
    QList<int> ids{1, 2, 70000, -5};
    for (int i = 5; i <= 25; ++i)
        ids << i;
    // The values probe the conversion to millionths: fractions of either sign, NaN, and 3000,
    // which scales to 3,000,000,000 and is beyond a signed 32-bit integer. The stored file fixes
    // the result for each.
    const QList<taqEegData> samples{
        sample({-0.0000123, 0.0000029, 1.5, -2.0000009, 0, 100, -100, 0.0000015, 55, 123456}),
        sample({3000, -3000, std::numeric_limits<double>::quiet_NaN(), 0.0000075, -0.0000075}),
    };
    QCOMPARE(DataNetworkWorker::buildPacket(1, ids, 11, samples), stimulus.readAll());
    QCOMPARE(DataNetworkWorker::buildControlPacket(7, 100, 3), reset.readAll());
}

void TestDataNetworkWorker::recordLayout_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<taqEegData>>("samples");
    QTest::addColumn<QString>("sentIds");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // Values are scaled by a million and cut toward zero, not rounded: 0.0000029 becomes 2.9 and
    // is sent as 2. With a single sample, "first" and "last" are the same.
    QTest::newRow("ids padded with -1")
        << QList<int>{5, 7} << 0 << QList<taqEegData>{sample({0.000001, 0, 0, 0, 0, 0, 0, 0.0000029})}
        << QStringLiteral("5,7,") + repeated("-1", 18) << "1,0,0,0,0,0,0,2" << "1,0,0,0,0,0,0,2";
    // The third id is 70000, whose low 16 bits are 70000 - 65536 = 4464. Ids 21 to 25 must not
    // show up in the packet.
    QList<int> many;
    for (int i = 1; i <= 25; ++i)
        many << (i == 3 ? 70000 : i);
    // The last sample has ten values, but only the first eight are sent, so neither 99 appears.
    // Its first value, -12.3 after scaling, is cut to -12.
    QTest::newRow("first 20 ids, low 16 bits")
        << many << 11 << QList<taqEegData>{sample({}), sample({-0.0000123, 1, 2, 3, 4, 5, 6, 7, 99, 99})}
        << "1,2,4464,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20" << "0,0,0,0,0,0,0,0"
        << "-12,1000000,2000000,3000000,4000000,5000000,6000000,7000000";
    // No SAMPLES line is printed here, so "first" and "last" are missing and read as empty
    // strings.
    QTest::newRow("no ids, no samples") << QList<int>{} << 10 << QList<taqEegData>{} << repeated("-1", 20)
                                        << QString() << QString();
}

void TestDataNetworkWorker::recordLayout()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, type);
    QFETCH(QList<taqEegData>, samples);
    QFETCH(QString, sentIds);
    QFETCH(QString, first);
    QFETCH(QString, last);

    const QHash<QString, QString> packet = sendStimulus(ids, quint16(type), samples);
    QCOMPARE(packet.value("number"), QStringLiteral("1"));
    QCOMPARE(packet.value("type"), QString::number(type));
    QCOMPARE(packet.value("ids"), sentIds);
    QCOMPARE(packet.value("samples"), QString::number(samples.size()));
    QCOMPARE(packet.value("first"), first);
    QCOMPARE(packet.value("last"), last);
}

void TestDataNetworkWorker::numbersAndControlPackets()
{
    // Answers to type 300 are turned off for this test, which looks only at what goes out.
    QVERIFY(command("reply 300 off"));
    // Takes number 1 and reads its line, so the loop below starts at the first control packet.
    sendStimulus({3});
    m_link->sendResetCalibration(nullptr, 1000);
    m_link->sendGetCalibrationResult(nullptr, 2000);
    m_link->sendNewStimulusCycle(nullptr, 0);
    // Pairs of packet type and sample count. Control packets share the numbering of stimulus
    // packets, hence i + 2 for numbers 2, 3 and 4.
    const QList<QPair<int, int>> expected{{100, 1000}, {200, 2000}, {300, 0}};
    for (int i = 0; i < expected.size(); ++i) {
        const QHash<QString, QString> packet = nextPacket();
        QCOMPARE(packet.value("number"), QString::number(i + 2));
        QCOMPARE(packet.value("type"), QString::number(expected.at(i).first));
        QCOMPARE(packet.value("ids"), repeated("-1", 20));
        QCOMPARE(packet.value("samples"), QString::number(expected.at(i).second));
        // A "sum" of 0 shows that the samples of a control packet are all-zero filler. The packet
        // with 0 samples has no SAMPLES line and so no sum to compare.
        if (expected.at(i).second)
            QCOMPARE(packet.value("sum"), QStringLiteral("0"));
    }
}

void TestDataNetworkWorker::answers_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("answerIds");
    QTest::addColumn<QString>("expected"); // "ok", "end a b", "map k:v,...", or "none"

    // The value tells the kind of answer: -100 acknowledges a reset, and -200 or below carries two
    // scores.
    QTest::newRow("reset acknowledged") << -100 << QList<int>{} << "ok";
    // The scores are packed as -(200 + 100 * first + second): 7585 - 200 = 7385, which splits into
    // 73 and 85.
    QTest::newRow("scores 73 and 85") << -7585 << QList<int>{} << "end 73 85";
    QTest::newRow("scores 0 and 0") << -200 << QList<int>{} << "end 0 0";
    // 32768 - 200 = 32568 gives 325 and 68. Negating -32768 within 16 bits would overflow, so the
    // row needs wider arithmetic.
    QTest::newRow("most negative value") << -32768 << QList<int>{} << "end 325 68";
    QTest::newRow("-199 is a cell value") << -199 << QList<int>{5} << "map 5:-199";
    // The first negative id ends the list, so the 9 behind it is ignored.
    QTest::newRow("ids up to the first negative") << 12 << QList<int>{5, 7, -1, 9} << "map 5:12,7:12";
    QTest::newRow("repeated id once") << 12 << QList<int>{3, 3, 4} << "map 3:12,4:12";
    QTest::newRow("all twenty ids") << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                                       16, 17, 18, 19}
                                    << "map 0:0,1:0,2:0,3:0,4:0,5:0,6:0,7:0,8:0,9:0,10:0,11:0,12:0,13:0,"
                                       "14:0,15:0,16:0,17:0,18:0,19:0";
    // With no id before the first -1 there is nothing to map and no signal is raised, yet the
    // packet still counts as answered.
    QTest::newRow("no id, no choice") << 12 << QList<int>{-1, 4} << "none";
}

void TestDataNetworkWorker::answers()
{
    QFETCH(int, value);
    QFETCH(QList<int>, answerIds);
    QFETCH(QString, expected);

    QSignalSpy ok(m_link.get(), &DataNetworkWorker::classificatonOk);
    QSignalSpy end(m_link.get(), &DataNetworkWorker::calibrationEnd);
    QSignalSpy data(m_link.get(), &DataNetworkWorker::newClassificationData);
    // Stops the simulator's own answers, so the one composed below is the only one.
    QVERIFY(command("silent on"));
    const QHash<QString, QString> packet = sendStimulus({1, 2});
    QCOMPARE(m_link->pendingPacketCount(), 1);

    // The command reads "answer", packet number, value, then the ids, for example "answer 1 12 5 7
    // -1 9".
    QStringList words{QStringLiteral("answer"), packet.value("number"), QString::number(value)};
    for (int id : answerIds)
        words << QString::number(id);
    QVERIFY(command(words.join(QLatin1Char(' '))));
    QTRY_COMPARE_WITH_TIMEOUT(m_link->pendingPacketCount(), 0, 2000);
    // Leaves time for a signal that should not come, so that the count at the end can catch a
    // second one.
    QTest::qWait(50);

    QString got = QStringLiteral("none");
    if (!ok.isEmpty())
        got = QStringLiteral("ok");
    else if (!end.isEmpty())
        got = QStringLiteral("end %1 %2").arg(end.first().at(0).toInt()).arg(end.first().at(1).toInt());
    else if (!data.isEmpty())
        got = QStringLiteral("map ") + mapText(data.first().at(0).value<QMap<int, int>>());
    QCOMPARE(got, expected);
    QVERIFY(ok.size() + end.size() + data.size() <= 1);
}

void TestDataNetworkWorker::classifierAnswersEveryKind()
{
    QSignalSpy ok(m_link.get(), &DataNetworkWorker::classificatonOk);
    QSignalSpy end(m_link.get(), &DataNetworkWorker::calibrationEnd);
    QSignalSpy data(m_link.get(), &DataNetworkWorker::newClassificationData);
    // These scores travel as -(200 + 4107) = -4307 and must come out again as 41 and 7.
    QVERIFY(command("scores 41 7"));
    QVERIFY(command("choose 12"));

    m_link->sendResetCalibration(nullptr, 4);
    QTRY_VERIFY_WITH_TIMEOUT(!ok.isEmpty(), 2000);
    m_link->sendNewStimulusCycle(nullptr, 4);
    // The returned fields are not used: the lines of the control packets sent before are still
    // unread, so they may describe one of those.
    sendStimulus({12, 13, 30}, 11, {sample({0.00001})});
    QTRY_VERIFY_WITH_TIMEOUT(!data.isEmpty(), 2000);
    // Each id of the answered packet is mapped to the chosen cell, 12, including ids that were not
    // chosen.
    QCOMPARE(mapText(data.first().at(0).value<QMap<int, int>>()), QStringLiteral("12:12,13:12,30:12"));
    m_link->sendGetCalibrationResult(nullptr, 4);
    QTRY_VERIFY_WITH_TIMEOUT(!end.isEmpty(), 2000);
    QCOMPARE(end.first().at(0).toInt(), 41);
    QCOMPARE(end.first().at(1).toInt(), 7);
    QTRY_COMPARE_WITH_TIMEOUT(m_link->pendingPacketCount(), 0, 2000);
    QCOMPARE(ok.size(), 1);
    // Four packets were answered but only one gave classification data, so the answer to the
    // new-cycle packet raised none.
    QCOMPARE(data.size(), 1);
}

void TestDataNetworkWorker::resendsUntilAnswered_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("answer");
    QTest::newRow("reset calibration") << 1 << 100 << -100;
    QTest::newRow("get calibration result") << 2 << 200 << -7585;
}

void TestDataNetworkWorker::resendsUntilAnswered()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(int, answer);

    QSignalSpy ok(m_link.get(), &DataNetworkWorker::classificatonOk);
    QSignalSpy end(m_link.get(), &DataNetworkWorker::calibrationEnd);
    QVERIFY(command("silent on"));
    if (kind == 1)
        m_link->sendResetCalibration(nullptr, 10);
    else
        m_link->sendGetCalibrationResult(nullptr, 10);

    QElapsedTimer clock;
    clock.start();
    QList<qint64> seen;
    // Three sightings with the same number show that a resend repeats the packet and does not take
    // a new number.
    for (int i = 0; i < 3; ++i) {
        const QHash<QString, QString> packet = nextPacket(2500);
        QCOMPARE(packet.value("number"), QStringLiteral("1"));
        QCOMPARE(packet.value("type"), QString::number(type));
        QCOMPARE(packet.value("samples"), QStringLiteral("10"));
        seen << clock.elapsed();
    }
    for (int i = 1; i < seen.size(); ++i) {
        const qint64 gap = seen.at(i) - seen.at(i - 1);
        // The bounds are wide around the one-second interval, because the times include the
        // simulator's output and the wait for it.
        QVERIFY2(gap >= 800 && gap <= 2400, qPrintable(QString::number(gap)));
    }

    QVERIFY(command(QStringLiteral("answer 1 %1").arg(answer)));
    QTRY_COMPARE_WITH_TIMEOUT(ok.size() + end.size(), 1, 2000);
    QCOMPARE(m_link->pendingPacketCount(), 0);
    // The wait is longer than a resend interval, so a packet still being resent would be seen
    // here.
    QVERIFY(nextPacket(1500).isEmpty());
}

// Answered within the resend interval it is taken off the list; unanswered it goes after that interval
// like a stimulus packet, is never sent again, and a late answer finds nothing waiting.
void TestDataNetworkWorker::newCycleAnsweredOrDropped()
{
    QSignalSpy data(m_link.get(), &DataNetworkWorker::newClassificationData);
    QVERIFY(command("silent on"));
    m_link->sendNewStimulusCycle(nullptr, 2);
    QCOMPARE(nextPacket().value("type"), QStringLiteral("300"));
    QCOMPARE(m_link->pendingPacketCount(), 1);
    QVERIFY(command("answer 1 0"));
    // The limit of 500 ms is shorter than the resend interval, so it must be the answer that
    // removed the packet, not its expiry.
    QTRY_COMPARE_WITH_TIMEOUT(m_link->pendingPacketCount(), 0, 500);

    QElapsedTimer clock;
    clock.start();
    m_link->sendNewStimulusCycle(nullptr, 1000);
    const QHash<QString, QString> packet = nextPacket();
    QCOMPARE(packet.value("number"), QStringLiteral("2"));
    QCOMPARE(packet.value("samples"), QStringLiteral("1000"));
    QCOMPARE(m_link->pendingPacketCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_link->pendingPacketCount(), 0, 2500);
    // The clock started before the send, so the time measured can't be shorter than the packet's
    // stay on the list. Leaving at 900 ms or later rules out an early drop.
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(nextPacket(1200).isEmpty());
    QVERIFY(command("answer 2 0"));
    QTest::qWait(100);
    QCOMPARE(m_link->pendingPacketCount(), 0);
    // Neither answer named a cell, so no classification may be reported, whether the packet was
    // still waiting or not.
    QCOMPARE(data.size(), 0);
}

// A classifier that never answers the flashing starts: what waits is what one resend interval sent.
void TestDataNetworkWorker::newCyclePacketsStayBounded()
{
    QVERIFY(command("silent on"));
    int most = 0;
    for (int i = 0; i < 20; ++i) {
        m_link->sendNewStimulusCycle(nullptr, 1000);
        QTest::qWait(100);
        most = qMax(most, m_link->pendingPacketCount());
    }
    // One packet every 100 ms with a stay of about a second leaves around 10 waiting. Without the
    // drop the count would climb to 20.
    QVERIFY2(most >= 5 && most <= 12, qPrintable(QString::number(most)));
    QTRY_COMPARE_WITH_TIMEOUT(m_link->pendingPacketCount(), 0, 2500);
    // Exactly 20 lines for 20 sends shows that none was sent twice.
    QCOMPARE(m_sim->linesMatching(QRegularExpression(QStringLiteral("^PACKET .*type=300 "))).size(), 20);
}

void TestDataNetworkWorker::unansweredStimulusDropped_data()
{
    QTest::addColumn<bool>("simulated"); // the simulator's own late answer, else one sent by command
    QTest::addColumn<bool>("newCycle");  // a new-cycle packet goes out before the answer comes
    QTest::addColumn<bool>("taken");
    QTest::newRow("1.2 s late") << true << false << true;
    QTest::newRow("3 s late, same cycle") << false << false << true;
    QTest::newRow("after a new cycle") << false << true << false;
}

// An unanswered stimulus packet leaves the list after about a second and is never sent again; its
// answer is still taken while its cycle lasts, and ignored once a new cycle has begun.
void TestDataNetworkWorker::unansweredStimulusDropped()
{
    QFETCH(bool, simulated);
    QFETCH(bool, newCycle);
    QFETCH(bool, taken);
    QSignalSpy data(m_link.get(), &DataNetworkWorker::newClassificationData);
    // A delay of 1200 ms puts the simulator's own answer just after the packet has left the list.
    QVERIFY(command(simulated ? "delay 1200" : "silent on"));
    QVERIFY(command("choose 9"));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(sendStimulus({9}).value("number"), QStringLiteral("1"));
    QCOMPARE(m_link->pendingPacketCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_link->pendingPacketCount(), 0, 3000);
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
    if (newCycle) {
        m_link->sendNewStimulusCycle(nullptr, 1);
        QVERIFY(!nextPacket().isEmpty());
    }
    if (!simulated) {
        // Waits for the rest of the three seconds counted from before the send, since the steps
        // above have used up part of them.
        QTest::qWait(3000 - int(clock.elapsed()));
        QVERIFY(command("answer 1 9 9"));
    }
    QVERIFY(!m_sim->waitForLine(QRegularExpression("^ANSWER number=1 value=9 "), 3000).isEmpty());
    if (taken) {
        QTRY_COMPARE_WITH_TIMEOUT(data.size(), 1, 2000);
        QCOMPARE(mapText(data.first().at(0).value<QMap<int, int>>()), QStringLiteral("9:9"));
    } else {
        // Nothing can be polled for when no signal is expected, so a fixed wait gives a wrong one
        // time to arrive.
        QTest::qWait(200);
        QCOMPARE(data.size(), 0);
    }
    // Stimulus packets go out here with type 0, so this counts them without the new-cycle packet,
    // which has type 300.
    QCOMPARE(m_sim->linesMatching(QRegularExpression("^PACKET .*type=0 ")).size(), 1);
    // A second answer to it finds nothing.
    QVERIFY(command("answer 1 9 9"));
    QTest::qWait(200);
    QCOMPARE(data.size(), taken ? 1 : 0);
}

void TestDataNetworkWorker::secondAnswerIgnored()
{
    QSignalSpy data(m_link.get(), &DataNetworkWorker::newClassificationData);
    QVERIFY(command("twice on"));
    QVERIFY(command("choose 4"));
    sendStimulus({4, 5});
    sendStimulus({6});
    // Each answer is sent twice. Waiting for both answers to packet 2 makes sure the repeats are
    // really out before the signals are counted.
    QVERIFY(!m_sim->waitForLine(QRegularExpression("^ANSWER number=2 ")).isEmpty());
    QVERIFY(!m_sim->waitForLine(QRegularExpression("^ANSWER number=2 ")).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(m_link->pendingPacketCount(), 0, 2000);
    QTest::qWait(100);
    // Four answers arrived for two packets, and only the first for each may raise a signal.
    QCOMPARE(data.size(), 2);
    QCOMPARE(mapText(data.at(0).at(0).value<QMap<int, int>>()), QStringLiteral("4:4,5:4"));
    QCOMPARE(mapText(data.at(1).at(0).value<QMap<int, int>>()), QStringLiteral("6:4"));
}

void TestDataNetworkWorker::wrongSenderIgnored()
{
    QSignalSpy data(m_link.get(), &DataNetworkWorker::newClassificationData);
    QVERIFY(command("other-port on"));
    QVERIFY(command("choose 3"));
    sendStimulus({3});
    const QHash<QString, QString> answer = fields(m_sim->waitForLine(QRegularExpression("^ANSWER number=1 ")));
    // Confirms that the answer came from another port, as otherwise the checks below would prove
    // nothing.
    QVERIFY(answer.value("from") != QString::number(m_sim->port(QStringLiteral("udp"))));
    QTest::qWait(200);
    QCOMPARE(data.size(), 0);
    // The ignored answer must not use up the packet, so the correct one sent next is still
    // accepted.
    QCOMPARE(m_link->pendingPacketCount(), 1);

    QVERIFY(command("other-port off"));
    QVERIFY(command("answer 1 3 3"));
    QTRY_VERIFY_WITH_TIMEOUT(!data.isEmpty(), 2000);
    QCOMPARE(mapText(data.first().at(0).value<QMap<int, int>>()), QStringLiteral("3:3"));
}

void TestDataNetworkWorker::datagramsParsedOnTheirOwn_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QStringList>("afterFirst");
    QTest::addColumn<QStringList>("afterSecond");

    const QByteArray one = answerRecord(1, {4}, 9);
    const QByteArray two = answerRecord(2, {6}, 9);
    // Both records, 92 bytes in all, are taken at once. The second datagram then repeats an answer
    // already used and gives nothing.
    QTest::newRow("two records in one datagram") << one + two << QStringList{"4:9", "6:9"} << QStringList{};
    // The 30 bytes left of the second record are too few for the 46 it needs and must be
    // discarded, not kept for the next datagram.
    QTest::newRow("cut second record") << one + two.left(30) << QStringList{"4:9"} << QStringList{"6:9"};
    QTest::newRow("30 bytes alone") << two.left(30) << QStringList{} << QStringList{"6:9"};
    QTest::newRow("47 bytes") << one + QByteArray(1, '\x02') << QStringList{"4:9"} << QStringList{"6:9"};
}

// A datagram that ends inside a record must not shift the records of the next one.
void TestDataNetworkWorker::datagramsParsedOnTheirOwn()
{
    QFETCH(QByteArray, first);
    QFETCH(QStringList, afterFirst);
    QFETCH(QStringList, afterSecond);

    QSignalSpy data(m_link.get(), &DataNetworkWorker::newClassificationData);
    QVERIFY(command("silent on"));
    sendStimulus({4});
    sendStimulus({6});
    // The bytes go as hex text because commands are plain lines, and the simulator sends them out
    // as one datagram.
    QVERIFY(command(QStringLiteral("raw ") + QString::fromLatin1(first.toHex())));
    QTest::qWait(300);
    QStringList got;
    for (const QList<QVariant> &args : qAsConst(data))
        got << mapText(args.at(0).value<QMap<int, int>>());
    QCOMPARE(got, afterFirst);

    data.clear();
    // This is a whole record for packet 2. Had leftover bytes been put in front of it, its number
    // and ids would be read from the wrong places.
    QVERIFY(command(QStringLiteral("raw ") + QString::fromLatin1(answerRecord(2, {6}, 9).toHex())));
    QTest::qWait(300);
    got.clear();
    for (const QList<QVariant> &args : qAsConst(data))
        got << mapText(args.at(0).value<QMap<int, int>>());
    QCOMPARE(got, afterSecond);
}

void TestDataNetworkWorker::initReportsBindFailure_data()
{
    // -1 stands for a port that another socket holds.
    QTest::addColumn<int>("mainPort");
    QTest::addColumn<int>("managePort");
    QTest::newRow("main port taken") << -1 << 0;
    QTest::newRow("manage port taken") << 0 << -1;
    // Cut to 16 bits, 70000 would be 4464, a port that may well be free, so init has to reject it
    // before any such cut.
    QTest::newRow("port out of range") << 70000 << 0;
}

void TestDataNetworkWorker::initReportsBindFailure()
{
    QFETCH(int, mainPort);
    QFETCH(int, managePort);

    // Holds a port on the loopback address for the whole test, so that binding the link to it must
    // fail.
    QUdpSocket blocker;
    QVERIFY(blocker.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const int taken = blocker.localPort();
    DataNetworkWorker link;
    QVERIFY(!link.init(m_sim->host(), m_sim->port(QStringLiteral("udp")), QStringLiteral("127.0.0.1"),
                       mainPort < 0 ? taken : mainPort, managePort < 0 ? taken : managePort));
    // Only the socket that could not be bound reports port 0. The other one is bound and keeps its
    // port, even though init returned false.
    QCOMPARE(link.localPort() == 0, mainPort != 0);
    QCOMPARE(link.managePort() == 0, managePort != 0);
    // A second init of a bound link fails too.
    QVERIFY(!m_link->init(m_sim->host(), m_sim->port(QStringLiteral("udp")), QStringLiteral("127.0.0.1"), 0, 0));
}

void TestDataNetworkWorker::manageSocketNamesCell()
{
    QSignalSpy data(m_link.get(), &DataNetworkWorker::newClassificationData);
    const QString port = QString::number(m_link->managePort());
    // A datagram that is not one cell id is dropped and counted: the first at once in a line, the next
    // within the second in the following count.
    QTest::ignoreMessage(QtDebugMsg, "DataNetworkWorker: 1 manage datagrams not of one cell id (2 bytes) dropped");
    // Three bytes here and one byte next: a cell id is exactly two, so both are dropped without a
    // signal.
    QVERIFY(command(QStringLiteral("manage %1 070000").arg(port)));
    QVERIFY(command(QStringLiteral("manage %1 07").arg(port)));
    // The bytes 23 01 are little-endian 0x0123, which is 291. No stimulus packet is waiting, so
    // this path works without one.
    QVERIFY(command(QStringLiteral("manage %1 2301").arg(port)));
    QVERIFY(command(QStringLiteral("manage %1 0500").arg(port)));
    QTRY_VERIFY_WITH_TIMEOUT(data.size() >= 2, 2000);
    QTest::qWait(100);
    QCOMPARE(data.size(), 2);
    // The id named is the cell chosen, never a fixed one.
    QCOMPARE(mapText(data.at(0).at(0).value<QMap<int, int>>()), QStringLiteral("291:291"));
    QCOMPARE(mapText(data.at(1).at(0).value<QMap<int, int>>()), QStringLiteral("5:5"));
}

void TestDataNetworkWorker::defaultManagePort_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<int>("port");
    // A null array means the variable is unset, unlike one set to some text. Settings that are not
    // a valid port fall back to the same 9992.
    QTest::newRow("none") << QByteArray() << 9992;
    QTest::newRow("any free port") << QByteArray("0") << 0;
    QTest::newRow("another") << QByteArray("20001") << 20001;
    QTest::newRow("no number") << QByteArray("abc") << 9992;
    QTest::newRow("too large") << QByteArray("70000") << 9992;
    QTest::newRow("negative") << QByteArray("-1") << 9992;
}

void TestDataNetworkWorker::defaultManagePort()
{
    QFETCH(QByteArray, setting);
    QFETCH(int, port);
    // The environment belongs to the whole process, so the old state is kept. Whether it was set
    // is stored separately, because qgetenv alone can't clearly tell an empty variable from a
    // missing one.
    const QByteArray before = qgetenv("TESSALINE_MANAGE_PORT");
    const bool wasSet = qEnvironmentVariableIsSet("TESSALINE_MANAGE_PORT");
    if (setting.isNull())
        qunsetenv("TESSALINE_MANAGE_PORT");
    else
        qputenv("TESSALINE_MANAGE_PORT", setting);
    const int got = DataNetworkWorker::defaultManagePort();
    // Restored before the comparison, since a failing QCOMPARE returns at once and would leave the
    // changed variable to later tests.
    if (wasSet)
        qputenv("TESSALINE_MANAGE_PORT", before);
    else
        qunsetenv("TESSALINE_MANAGE_PORT");
    QCOMPARE(got, port);
}

// Runs with a QCoreApplication, which gives the sockets and timers an event loop without needing a
// display. The moc include below is required because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestDataNetworkWorker)
#include "tst_datanetworkworker.moc"
