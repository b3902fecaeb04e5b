#pragma once

#include "EdfWriter.h"

#include <QFile>
#include <limits>
#include <QList>
#include <QString>

#include <QVector>

// The standard EDF scaling of one signal between digital codes and physical values.
struct EdfSignalScaling
{
    double physicalMinimum = 0.0;
    double physicalMaximum = 0.0;
    double digitalMinimum = 0.0;
    double digitalMaximum = 0.0;

    // A range text that is no number counts as 0.
    static EdfSignalScaling of(const SignalDefinition &definition);
    // Inline: the readers call it once for every sample of a file.
    double toPhysical(double digital) const
    {
        return (digital - digitalMinimum) * (physicalMaximum - physicalMinimum) / (digitalMaximum - digitalMinimum)
            + physicalMinimum;
    }
    double toDigital(double physical) const;
};

// What both readers share: the header and the checks that keep a hostile header from driving a huge
// allocation or a read past the end of the file.
namespace EdfFileFormat {

// Data records are read in blocks of whole records of about this size (one record when it is larger).
constexpr qint64 BLOCK_BYTES = 4 << 20;

bool openForReading(QFile &file, const QString &path);
bool readHeader(QFile &file, Header &header);
// True when the file was closed by its writer and the data records that its header declares,
// `sampleWidth` bytes a sample, fit in what the file holds after the current position.
bool recordsReadable(const QFile &file, const Header &header, int sampleWidth);
// Reads exactly `size` bytes into `block`, which keeps its allocation from one block to the next.
bool readBlock(QFile &file, qint64 size, QByteArray &block);

// Reads every data record, a block of whole records at a time, and decodes each stored sample once,
// straight from the block: `decode` gives the raw sample kept in `records`, `digital` its code, which
// is scaled into the signal's list of `values` (one list per signal, record after record).
template <class RecordType, class Decode, class Digital>
bool readRecords(QFile &file, const Header &header, int sampleWidth, QList<RecordType> &records,
                 QList<QList<double> > &values, Decode decode, Digital digital)
{
    values.clear();
    if (!recordsReadable(file, header, sampleWidth))
        return false;
    records.clear();
    const int signalCount = header.signalDefinitions.size();
    const qint32 recordCount = qMax<qint32>(0, header.recordCount);
    qint64 recordSize = 0;
    QVector<EdfSignalScaling> scalings;
    for (const SignalDefinition &d : header.signalDefinitions) {
        recordSize += qint64(d.samplesPerRecord) * sampleWidth;
        scalings.append(EdfSignalScaling::of(d));
        // recordsReadable has bounded the total by the file's size.
        QList<double> list;
        list.reserve(int(qMin<qint64>(qint64(recordCount) * d.samplesPerRecord, std::numeric_limits<int>::max())));
        values.append(list);
    }
    records.reserve(recordCount);
    const qint32 perBlock = recordSize > 0 ? qint32(qMax<qint64>(1, BLOCK_BYTES / recordSize)) : 1;
    QByteArray block;
    for (qint32 first = 0; first < recordCount; first += perBlock) {
        const qint32 count = qMin(perBlock, recordCount - first);
        if (!readBlock(file, recordSize * count, block)) {
            values.clear();
            return false;
        }
        const auto *p = reinterpret_cast<const unsigned char *>(block.constData());
        for (qint32 r = 0; r < count; ++r) {
            RecordType record;
            record.signalRecords.reserve(signalCount);
            for (int s = 0; s < signalCount; ++s) {
                const int n = int(header.signalDefinitions.at(s).samplesPerRecord);
                const EdfSignalScaling scaling = scalings.at(s);
                QList<double> &list = values[s];
                typename decltype(record.signalRecords)::value_type signal;
                signal.samples.resize(n);
                auto *raw = signal.samples.data();
                for (int k = 0; k < n; ++k, p += sampleWidth) {
                    raw[k] = decode(p);
                    list.append(scaling.toPhysical(digital(raw[k])));
                }
                record.signalRecords.append(std::move(signal));
            }
            records.append(std::move(record));
        }
    }
    return true;
}

} // namespace EdfFileFormat

// The raw samples of one signal in one record. A vector, not a list: a list would hold every
// two-byte sample in a pointer-sized slot, and the raw samples would outweigh the scaled values.
struct SignalRecord
{
    QVector<short> samples;
};

struct Record
{
    QList<SignalRecord> signalRecords;
};

// Reads a whole EDF file into memory: header, raw records and scaled values per signal.
class EdfReader
{
public:
    bool open(const QString &path);
    bool parseHeader(QFile &file);
    bool parseData(QFile &file);

    QList<QList<double> > values;
    Header header;
    QList<Record> records;
};
