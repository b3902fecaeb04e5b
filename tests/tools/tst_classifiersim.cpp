/*
 * Runs the classifier simulator as a separate process and checks it from outside, with the
 * library's UDP link or web-service client as the sender. A test writes commands to the
 * simulator's standard input, sends packets, and waits for printed lines such as PACKET, ANSWER or
 * DUMP, which keeps the two processes in step. The simulators are members that cleanup() ends
 * after each data row, so a row starts with fresh counts and ports. Results are read on both
 * sides: from the simulator's output or files, and from what the library reports.
 */
#include "datanetworkworker.h"
#include "simulatorprocess.h"
#include "webservice.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The classifier simulator's delayed choice ("choose CELL after N", --choose/--after), seen by the
// library's two classifier transports: the UDP link and the web-service client's HTTP request.

namespace {

// Marks a step that sends a new-cycle packet. It has to be told apart before its ids are used,
// since idsOf() would turn the word into the single id 0.
const QString NEW_CYCLE = QStringLiteral("cycle");

// A text such as "0:0,3:0", so a failed comparison shows the contents. QMap iterates in key order,
// so equal maps give equal texts.
QString mapText(const QMap<int, int> &map)
{
    QStringList parts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        parts << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    return parts.join(QLatin1Char(','));
}

// "3,0" gives the ids 3 and 0 in that order; an empty step gives no ids.
QList<int> idsOf(const QString &step)
{
    QList<int> ids;
    for (const QString &id : step.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << id.toInt();
    return ids;
}

} // namespace

// The test functions share two simulator processes. m_classifier must be running before command()
// or openTransport() is called, as both use it unchecked; m_web exists only in HTTP rows.
class TestClassifierSim : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void choiceAfterPackets_data();
    void choiceAfterPackets();
    void malformedChoiceRefused();
    void dumpHoldsPackets_data();
    void dumpHoldsPackets();
    void httpDelaysInTurnAndVerify();

private:
    bool command(const QString &line);
    // The UDP link to the running classifier simulator, or over HTTP a web-service client logged in
    // at a web-service simulator that names the classifier's HTTP side.
    void openTransport(bool http, DataNetworkWorker &link, std::unique_ptr<WebService> &client);

    std::unique_ptr<SimulatorProcess> m_classifier;
    std::unique_ptr<SimulatorProcess> m_web;
};

// Qt Test calls this after every data row, failed ones included. openTransport() sets m_web for
// HTTP alone, so without the reset a web simulator would run on into later rows.
void TestClassifierSim::cleanup()
{
    m_classifier.reset();
    m_web.reset();
}

// Sends one command and blocks until the simulator prints its OK or ERROR line. An ERROR gives
// false, and so does an empty result, when no such line came.
bool TestClassifierSim::command(const QString &line)
{
    m_classifier->send(line);
    return m_classifier->waitForLine(QRegularExpression(QStringLiteral("^(OK|ERROR) "))).startsWith(QLatin1String("OK"));
}

// A failing QVERIFY leaves just this function, so callers must check currentTestFailed() before
// they go on. Over HTTP the link stays uninitialised, and over UDP the client stays null.
void TestClassifierSim::openTransport(bool http, DataNetworkWorker &link, std::unique_ptr<WebService> &client)
{
    if (http) {
        m_web = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
        // The web simulator has to be up first, because its port goes into the client's address,
        // and the log-in that follows init() is a request to it.
        QVERIFY(m_web->start());
        client = std::make_unique<WebService>(QStringLiteral("chat"), nullptr);
        QVERIFY(client->init(QStringLiteral("http://127.0.0.1:%1").arg(m_web->port()), false,
                             QStringLiteral("http://127.0.0.1:%1/classify/").arg(m_classifier->port(QStringLiteral("http"))),
                             QString(), 4, false));
        QVERIFY(client->login(QStringLiteral("user"), QStringLiteral("secret")));
    } else {
        QVERIFY(link.init(m_classifier->host(), m_classifier->port(QStringLiteral("udp")), QStringLiteral("127.0.0.1"), 0, 0));
    }
}

void TestClassifierSim::choiceAfterPackets_data()
{
    QTest::addColumn<bool>("http");
    QTest::addColumn<QStringList>("options");  // of the simulator's command line
    QTest::addColumn<QStringList>("commands"); // on its standard input, after the start
    QTest::addColumn<int>("cell");
    QTest::addColumn<QStringList>("steps");    // a new cycle, the ids of one stimulus packet, or a command
    QTest::addColumn<QList<int>>("answered");  // numbers (from 1) of the packets answered with the cell

    // Each row exists once per transport, so both must give the same answered packet numbers.
    for (bool http : {false, true}) {
        const char *via = http ? "http: " : "udp: ";
        // Packets are numbered across cycles. Cell 0 is in packets 2, 4 and 5, so 5 is the third
        // and gets the answer, and 6 gets none. Packet 7 starts a new cycle and the count again;
        // then 8, 10 and 11 name the cell, so 11 is answered.
        QTest::addRow("%sthe third naming the cell, none after it until the next cycle", via)
            << http << QStringList() << QStringList{"choose 0 after 3"} << 0
            << QStringList{NEW_CYCLE, "0,1", "2", "0", "3,0", "0", NEW_CYCLE, "0", "1", "0", "0"}
            << QList<int>{5, 11};
        // With a count of 1 the first packet naming cell 4 is answered and the second is not.
        // After the cycle, packet 3, the next one to name it is packet 5.
        QTest::addRow("%sby options, counted from the start", via)
            << http << QStringList{"--choose", "4", "--after", "1"} << QStringList() << 4
            << QStringList{"4", "4", NEW_CYCLE, "5", "5,4", "4"} << QList<int>{1, 5};
        QTest::addRow("%sa cell never flashed is never chosen", via)
            << http << QStringList() << QStringList{"choose 9 after 1"} << 9
            << QStringList{"1", "2", NEW_CYCLE, "3,4"} << QList<int>();
        // The command between the steps is not a packet and takes no number. It sets the count
        // back, so packets 2 and 3 are the two that count; without the restart packet 2 would be
        // answered.
        QTest::addRow("%sa new choice restarts the count", via)
            << http << QStringList{"--choose", "2", "--after", "2"} << QStringList() << 2
            << QStringList{"2", "choose 2 after 2", "2", "2"} << QList<int>{3};
        // Packet 1 flashes cell 1 alone and is still answered with 6: a plain choice does not look
        // at the ids.
        QTest::addRow("%sa plain choice answers every packet again", via)
            << http << QStringList() << QStringList{"choose 6 after 2", "choose 6"} << 6
            << QStringList{"1", "6"} << QList<int>{1, 2};
        QTest::addRow("%soff", via)
            << http << QStringList{"--choose", "1", "--after", "1"} << QStringList{"choose off"} << 1
            << QStringList{"1", "1"} << QList<int>();
    }
}

// Plays the steps of a row, then compares three things with the expected packet numbers: the
// simulator's ANSWER lines, over HTTP also its count of -1 answers, and the signals the library
// emitted.
void TestClassifierSim::choiceAfterPackets()
{
    QFETCH(bool, http);
    QFETCH(QStringList, options);
    QFETCH(QStringList, commands);
    QFETCH(int, cell);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, answered);

    m_classifier = std::make_unique<SimulatorProcess>(QStringLiteral("classifiersim.py"));
    QVERIFY2(m_classifier->start(options), qPrintable(m_classifier->stderrText()));
    // These commands are acknowledged before the first packet goes out, so they hold for all of
    // the row's packets.
    for (const QString &line : qAsConst(commands))
        QVERIFY(command(line));

    DataNetworkWorker link;
    std::unique_ptr<WebService> client;
    openTransport(http, link, client);
    if (QTest::currentTestFailed())
        return;
    // The two senders have different classes, so the spy is given a plain QObject and finds the
    // signal by its text at run time.
    QObject *source = http ? static_cast<QObject *>(client.get()) : &link;
    QSignalSpy choices(source, SIGNAL(newClassificationData(QMap<int, int>)));

    // Every step is one packet, sent only once the simulator has seen the one before, so the
    // count runs over the packets in their order.
    QStringList packets;
    for (const QString &step : qAsConst(steps)) {
        if (step.startsWith(QLatin1String("choose"))) {
            // A command in the middle of the steps is awaited too, so it takes effect between the
            // packets around it.
            QVERIFY(command(step));
            continue;
        }
        packets << step;
        // Taken after the append, so the first packet is number 1. Over HTTP this number is
        // written into the packet; over UDP the link numbers its own packets, and the wait below
        // fails if the two counts differ.
        const quint32 number = quint32(packets.size());
        const bool cycle = step == NEW_CYCLE;
        EegStimulData record;
        record.ids = idsOf(step);
        if (http) {
            const QByteArray packet = cycle ? DataNetworkWorker::buildControlPacket(number, 300, 2)
                                            : DataNetworkWorker::buildPacket(number, record.ids, 0, {taqEegData()});
            QVERIFY(client->sendDataToClassificator(packet, 5));
        } else if (cycle) {
            link.sendNewStimulusCycle(nullptr, 2);
        } else {
            record.samples = {taqEegData()};
            link.sendEegStimulData(nullptr, &record);
        }
        // Type 300 is a new cycle and 0 a stimulus packet, so this line also proves that the
        // simulator read the right kind of packet over the right transport.
        QVERIFY2(!m_classifier->waitForLine(QRegularExpression(QStringLiteral("^PACKET via=%1 number=%2 type=%3 ")
                                                                   .arg(http ? "http" : "udp").arg(number)
                                                                   .arg(cycle ? 300 : 0))).isEmpty(),
                 qPrintable(step));
    }
    // A PACKET line shows arrival, not the answer. The pause runs the event loop so that the last
    // answers and their signals can come in.
    QTest::qWait(300);

    // The simulator's answers to stimulus packets that named the cell (a new cycle is answered with 0).
    QList<int> answeredNumbers;
    // The closing brace or the space ends the number, so a search for cell 1 does not match an
    // answer of 10.
    const QString chosen = http ? QStringLiteral("\"stimulus_id\":%1}").arg(cell) : QStringLiteral("value=%1 ").arg(cell);
    for (const QString &line : m_classifier->linesMatching(QRegularExpression(QStringLiteral("^ANSWER ")))) {
        // The second word of an ANSWER line has the form KEY=NUMBER; the part after the equals
        // sign is the packet number.
        const int n = line.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('='), 1).toInt();
        // Packet n is at index n - 1. Cycles must be left out for rows that choose cell 0: in the
        // first row packets 1 and 7 would otherwise pass for choices.
        if (line.contains(chosen) && packets.value(n - 1) != NEW_CYCLE)
            answeredNumbers << n;
    }
    QCOMPARE(answeredNumbers, answered);
    // Over HTTP a stimulus packet without a choice is answered with -1. In the first row that is
    // 11 packets less 2 cycles less 2 choices, so 7 such lines.
    if (http)
        QCOMPARE(m_classifier->linesMatching(QRegularExpression(QStringLiteral("\"stimulus_id\":-1"))).size(),
                 packets.size() - packets.count(NEW_CYCLE) - answered.size());

    // What the library made of them: one choice of the cell per answer, keyed by the flashed ids.
    QCOMPARE(choices.size(), answered.size());
    // The signals are expected in the order of the answered packets, so signal i belongs to packet
    // answered[i].
    for (int i = 0; i < choices.size(); ++i) {
        const QMap<int, int> map = choices.at(i).at(0).value<QMap<int, int>>();
        QMap<int, int> expected;
        // Over HTTP the map holds the cell alone, as its own key. Over UDP each flashed id maps to
        // the cell: packet 5 of the first row, "3,0" with cell 0, gives "0:0,3:0".
        if (http) {
            expected.insert(cell, cell);
        } else {
            for (int id : idsOf(packets.at(answered.at(i) - 1)))
                expected.insert(id, cell);
        }
        QCOMPARE(mapText(map), mapText(expected));
    }
}

// Bad choices are refused in both places they can be given, as a command on standard input and as
// options at the start.
void TestClassifierSim::malformedChoiceRefused()
{
    m_classifier = std::make_unique<SimulatorProcess>(QStringLiteral("classifiersim.py"));
    QVERIFY(m_classifier->start());
    // In turn: a count of zero, a count that is no number, a wrong word, and a missing cell.
    for (const char *line : {"choose 3 after 0", "choose 3 after x", "choose 3 before 2", "choose after 2"})
        QVERIFY2(!command(QLatin1String(line)), line);
    // A correct command still succeeds after the refusals, so they did not stop the simulator or
    // its reading of commands.
    QVERIFY(command(QStringLiteral("choose 3 after 2")));

    // Run as a plain process, because the simulator is expected to end at once with exit code 2. A
    // count of 0 gets the same message as a missing --choose.
    for (const QStringList &args : {QStringList{"--after", "2"}, QStringList{"--choose", "1", "--after", "0"}}) {
        QProcess p;
        p.start(SimulatorProcess::python(), QStringList{SimulatorProcess::toolsDir() + QStringLiteral("/classifiersim.py")} + args);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardError().contains("--after needs --choose"));
    }
}

void TestClassifierSim::dumpHoldsPackets_data()
{
    QTest::addColumn<bool>("http");
    QTest::addColumn<bool>("byOption"); // --dump FOLDER, or the command "dump FOLDER"

    QTest::newRow("udp, by option") << false << true;
    QTest::newRow("udp, by command") << false << false;
    QTest::newRow("http, by command") << true << false;
}

// A test reads whole epochs out of the dump: each packet as the link sent it, named by its number.
void TestClassifierSim::dumpHoldsPackets()
{
    QFETCH(bool, http);
    QFETCH(bool, byOption);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder does not exist yet, so the simulator has to create it, and the space in its name
    // checks that the command takes the rest of the line as the path.
    const QString folder = dir.filePath(QStringLiteral("dump folder"));
    m_classifier = std::make_unique<SimulatorProcess>(QStringLiteral("classifiersim.py"));
    QVERIFY2(m_classifier->start(byOption ? QStringList{"--dump", folder} : QStringList()),
             qPrintable(m_classifier->stderrText()));
    if (!byOption)
        QVERIFY(command(QStringLiteral("dump ") + folder));

    DataNetworkWorker link;
    std::unique_ptr<WebService> client;
    openTransport(http, link, client);
    if (QTest::currentTestFailed())
        return;

    // A new cycle, then an epoch whose samples differ from one another.
    EegStimulData record;
    // The ids are out of numeric order on purpose of the byte comparison below: a dump that sorted
    // them would differ.
    record.ids = {4, 1, 7};
    for (int k = 0; k < 1000; ++k) {
        taqEegData sample;
        // The first electrode runs from -125 at k = 0 to 124.75 at k = 999, so swapped, repeated
        // or lost samples change the bytes. Steps of 0.25 are exact in binary floating point.
        for (int c = 0; c < taqEegData::ELECTRODE_COUNT; ++c)
            sample[c] = (k - 500) * 0.25 + c;
        record.samples.append(sample);
    }
    // The client is null in UDP rows, and the link then sends over UDP itself; otherwise the
    // packet goes out through the client.
    link.sendNewStimulusCycle(client.get(), 1000);
    link.sendEegStimulData(client.get(), &record);
    // Built apart from the sending, with the numbers 1 and 2 that a fresh link gives its first two
    // packets.
    const QList<QByteArray> expected{DataNetworkWorker::buildControlPacket(1, DataNetworkWorker::NewStimulusCycle, 1000),
                                     DataNetworkWorker::buildPacket(2, record.ids, 0, record.samples)};
    for (int n = 1; n <= expected.size(); ++n) {
        // The number is padded to ten digits, so packet 1 is "0000000001.bin".
        const QString name = QStringLiteral("%1.bin").arg(n, 10, 10, QLatin1Char('0'));
        // Waiting for the DUMP line keeps the test from opening the file before the simulator has
        // reported it.
        QVERIFY2(!m_classifier->waitForLine(QRegularExpression(QStringLiteral("^DUMP number=%1 type=%2 len=%3 file=.*/%4$")
                                                                   .arg(n).arg(n == 1 ? 300 : 0)
                                                                   .arg(expected.at(n - 1).size()).arg(name)))
                      .isEmpty(),
                 qPrintable(name));
        QFile file(QDir(folder).filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected.at(n - 1));
    }
    // The size depends on the number of samples and not on the three ids. This catches a packet
    // cut short, which the comparison above would miss if both sides were cut alike.
    QCOMPARE(expected.at(1).size(), DataNetworkWorker::HEADER_SIZE + 1000 * DataNetworkWorker::SAMPLE_SIZE);

    // Off: packets are still seen, no longer written.
    QVERIFY(command(QStringLiteral("dump off")));
    // The link's third packet. Its PACKET line proves that it arrived, so a missing file cannot
    // come from a lost packet.
    link.sendEegStimulData(client.get(), &record);
    QVERIFY(!m_classifier->waitForLine(QRegularExpression(QStringLiteral("^PACKET via=%1 number=3 ")
                                                              .arg(http ? "http" : "udp"))).isEmpty());
    // Leaves time for a late write to show up before the folder is listed.
    QTest::qWait(100);
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"0000000001.bin", "0000000002.bin"}));
    QVERIFY(m_classifier->linesMatching(QRegularExpression(QStringLiteral("^DUMP number=3 "))).isEmpty());

    // A folder that cannot be made is refused.
    QVERIFY(!command(QStringLiteral("dump ") + QDir(folder).filePath(QStringLiteral("0000000001.bin/x"))));
}

// Checks the simulator's HTTP settings: answer delays, timed by the client's test request, and
// whether a verifying GET is answered.
void TestClassifierSim::httpDelaysInTurnAndVerify()
{
    m_classifier = std::make_unique<SimulatorProcess>(QStringLiteral("classifiersim.py"));
    // Port 0 lets the system pick a free port, which port() then gives for the address.
    QVERIFY(m_classifier->start({QStringLiteral("--http-port"), QStringLiteral("0")}));
    const QString url = QStringLiteral("http://127.0.0.1:%1/classify/").arg(m_classifier->port(QStringLiteral("http")));
    // No web service is asked: the test request needs no log-in.
    WebService client(QStringLiteral("test"), nullptr);
    QVERIFY(client.init(QStringLiteral("http://127.0.0.1:1"), false, url, QString(), 4, false));

    // In turn: no delays at all, one that is no number, a value the simulator refuses as out of
    // range, and a word other than on or off.
    for (const char *line : {"delays", "delays 10 x", "delays 20000", "verify maybe"})
        QVERIFY2(!command(QLatin1String(line)), line);
    QVERIFY(command(QStringLiteral("delay 300")));
    // The listed delays serve the next requests one by one, and after them the single delay set
    // above applies again: 700, 0, then 300 ms.
    QVERIFY(command(QStringLiteral("delays 700 0")));
    QByteArray packet(46, '\0');
    packet[44] = char(100);
    int durations[3] = {};
    for (int &duration : durations)
        QCOMPARE(client.testClassificator(packet, 5, &duration), 0);
    // A request takes some time beyond its delay, so the first and third durations have lower
    // bounds only. The second, without a delay, just has to be shorter than the first.
    QVERIFY2(durations[0] >= 700 && durations[1] < durations[0] && durations[2] >= 300,
             qPrintable(QStringLiteral("%1 %2 %3").arg(durations[0]).arg(durations[1]).arg(durations[2])));
    // Without a log-in the request carries no Authorization header.
    for (const QString &line : m_classifier->linesMatching(QRegularExpression(QStringLiteral("^HTTP POST "))))
        QVERIFY2(line.endsWith(QLatin1String(" auth=-")), qPrintable(line));

    // A GET on any path: answered while verify is on (at start), 404 once it is off.
    QVERIFY(client.checkVerifying(url.toUtf8()));
    // The address ends in a slash, so this asks for /classify/other/path.
    QVERIFY(client.checkVerifying(url.toUtf8() + "other/path"));
    QVERIFY(command(QStringLiteral("verify off")));
    QVERIFY(!client.checkVerifying(url.toUtf8()));
    // Turning it on again shows that the 404 came from the setting and not from a simulator that
    // had stopped answering.
    QVERIFY(command(QStringLiteral("verify on")));
    QVERIFY(client.checkVerifying(url.toUtf8()));
    client.deinit(true);
}

// Gives the tests a QCoreApplication, whose event loop the sockets and processes need, without a
// display.
QTEST_GUILESS_MAIN(TestClassifierSim)
#include "tst_classifiersim.moc"
