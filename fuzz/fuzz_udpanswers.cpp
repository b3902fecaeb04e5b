// Classifier answers arrive as UDP datagrams from the network: any bytes at all must parse safely.
#include "datanetworkworker.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char *>(data), int(size));
    const QVector<DataNetworkWorker::AnswerRecord> records = DataNetworkWorker::parseAnswers(datagram);
    if (records.size() * DataNetworkWorker::HEADER_SIZE > datagram.size())
        __builtin_trap();
    return 0;
}
