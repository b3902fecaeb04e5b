// The classifier's HTTP answers: to a calibration reset, to the end of a calibration and to an epoch,
// and the list of the classifiers on offer.
#include "webtarget.h"

#include <QtEndian>

namespace {

QByteArray packet(quint32 number, quint16 type)
{
    QByteArray bytes(46, '\0');
    qToLittleEndian(number, bytes.data());
    qToLittleEndian(type, bytes.data() + 44);
    return bytes;
}

} // namespace

void fuzzWeb(WebService &client)
{
    for (const quint16 type : {quint16(100), quint16(200), quint16(4)})
        client.sendDataToClassificator(packet(1, type), 2);
    QVector<ClassificatorListItem> list;
    client.getAvailableClassificators(list);
}
