/*
 * Times the link to a classifier in three ways: building an outgoing packet, parsing answers, and
 * one full exchange over loopback. Generated samples feed the builder and the exchange, while
 * generated answer records feed the parser and serve as the classifier's replies. In the exchange
 * one thread plays both ends, so it has to send, read the packet, reply with that packet's number
 * and then run the event loop until the link signals a choice.
 */
#include "datanetworkworker.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// The values repeat from run to run and stay within -100e-6 to 99e-6: sample 10 of channel 3 gives
// (70 + 39) % 200 = 109, so 9e-6.
QList<taqEegData> epoch(int count)
{
    QList<taqEegData> samples;
    samples.reserve(count);
    for (int i = 0; i < count; ++i) {
        taqEegData s;
        for (int c = 0; c < taqEegData::VALUE_COUNT; ++c)
            s[c] = (i * 7 + c * 13) % 200 * 1e-6 - 100e-6;
        samples << s;
    }
    return samples;
}

QByteArray answer(quint32 number, qint16 value)
{
    uchar p[DataNetworkWorker::HEADER_SIZE];
    // Fields not set below keep their 0xFF bytes, which a signed read takes as -1.
    std::memset(p, 0xFF, sizeof p);
    qToLittleEndian<quint32>(number, p);
    qToLittleEndian<qint16>(3, p + 4);
    qToLittleEndian<qint16>(value, p + 44);
    return QByteArray(reinterpret_cast<const char *>(p), sizeof p);
}

void BM_BuildStimulusPacket(benchmark::State &state)
{
    const QList<taqEegData> samples = epoch(int(state.range(0)));
    const QList<int> ids{1, 5, 9, 13, 17, 21};
    quint32 number = 0;
    for (auto _ : state) {
        QByteArray packet = DataNetworkWorker::buildPacket(++number, ids, 0, samples);
        benchmark::DoNotOptimize(packet.constData());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * (DataNetworkWorker::HEADER_SIZE
                                                  + state.range(0) * DataNetworkWorker::SAMPLE_SIZE));
}
BENCHMARK(BM_BuildStimulusPacket)->Arg(1000)->Arg(2000);

void BM_ParseAnswers(benchmark::State &state)
{
    QByteArray datagram;
    // Records lie back to back in one datagram, so the item rate below counts answers and not
    // datagrams.
    for (int i = 0; i < state.range(0); ++i)
        datagram += answer(quint32(i + 1), 12);
    for (auto _ : state) {
        const QVector<DataNetworkWorker::AnswerRecord> records = DataNetworkWorker::parseAnswers(datagram);
        benchmark::DoNotOptimize(records.constData());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseAnswers)->Arg(1)->Arg(20);

// One 1000-sample epoch out and its answer back over loopback, with an in-process classifier.
void BM_LoopbackRoundTrip(benchmark::State &state)
{
    QUdpSocket classifier;
    // Port 0 lets the system pick a free port, so this bind has to precede the link's init, which
    // is given the number.
    if (!classifier.bind(QHostAddress(QHostAddress::LocalHost), 0)) {
        state.SkipWithError("cannot bind the classifier socket");
        return;
    }
    DataNetworkWorker link;
    if (!link.init(QStringLiteral("127.0.0.1"), classifier.localPort(), QStringLiteral("127.0.0.1"), 0, 0)) {
        state.SkipWithError("cannot bind the link");
        return;
    }
    int choices = 0;
    QObject::connect(&link, &DataNetworkWorker::newClassificationData, [&choices](QMap<int, int>) { ++choices; });
    EegStimulData data;
    data.ids = {3, 4};
    data.samples = epoch(1000);

    for (auto _ : state) {
        const int before = choices;
        link.sendEegStimulData(nullptr, &data);
        if (!classifier.waitForReadyRead(1000)) {
            state.SkipWithError("no packet arrived");
            return;
        }
        const QNetworkDatagram packet = classifier.receiveDatagram();
        const quint32 number = qFromLittleEndian<quint32>(packet.data().constData());
        classifier.writeDatagram(answer(number, 3), packet.senderAddress(), quint16(packet.senderPort()));
        // The reply reaches the link only while this thread runs the event loop; the cap ends the
        // wait when no choice is signalled.
        for (int spin = 0; choices == before && spin < 100000; ++spin)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (choices == before) {
            state.SkipWithError("no answer handled");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall-clock time, because waiting for a datagram hardly shows in CPU time.
BENCHMARK(BM_LoopbackRoundTrip)->UseRealTime();

} // namespace
