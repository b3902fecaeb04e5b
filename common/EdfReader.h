#pragma once

#include "EdfWriter.h"

#include <QFile>
#include <limits>
#include <QList>
#include <QString>

// The standard EDF scaling of one signal between digital codes and physical values.
struct EdfSignalScaling
{
    double physicalMinimum = 0.0;
    double physicalMaximum = 0.0;
    double digitalMinimum = 0.0;
    double digitalMaximum = 0.0;

    // A range text that is no number counts as 0.
    static EdfSignalScaling of(const SignalDefinition &definition);
    double toPhysical(double digital) const;
    double toDigital(double physical) const;
};

// What both readers share: the header and the checks that keep a hostile header from driving a huge
// allocation or a read past the end of the file.
namespace EdfFileFormat {

bool openForReading(QFile &file, const QString &path);
bool readHeader(QFile &file, Header &header);
// True when the file was closed by its writer and the data records that its header declares,
// `sampleWidth` bytes a sample, fit in what the file holds after the current position.
bool recordsReadable(const QFile &file, const Header &header, int sampleWidth);
// Reads one signal's samples of one record, `count` x `sampleWidth` bytes.
bool readSamples(QFile &file, quint32 count, int sampleWidth, QByteArray &bytes);

// Reads every data record; `decode` turns the bytes of one stored sample into a raw sample.
template <class RecordType, class Decode>
bool readRecords(QFile &file, const Header &header, int sampleWidth, QList<RecordType> &records, Decode decode)
{
    if (!recordsReadable(file, header, sampleWidth))
        return false;
    records.clear();
    QByteArray bytes;
    for (qint32 r = 0; r < header.recordCount; ++r) {
        RecordType record;
        for (const SignalDefinition &d : header.signalDefinitions) {
            if (!readSamples(file, d.samplesPerRecord, sampleWidth, bytes))
                return false;
            typename decltype(record.signalRecords)::value_type signal;
            signal.samples.reserve(int(d.samplesPerRecord));
            const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
            for (quint32 k = 0; k < d.samplesPerRecord; ++k, p += sampleWidth)
                signal.samples.append(decode(p));
            record.signalRecords.append(signal);
        }
        records.append(record);
    }
    return true;
}

// One list per signal of physical values, record after record; `digital` decodes a stored sample.
template <class RecordList, class Digital>
QList<QList<double> > scaledValues(const Header &header, const RecordList &records, Digital digital)
{
    QList<QList<double> > values;
    for (int s = 0; s < header.signalDefinitions.size(); ++s) {
        const EdfSignalScaling scaling = EdfSignalScaling::of(header.signalDefinitions.at(s));
        QList<double> list;
        list.reserve(int(qMin<qint64>(qint64(records.size()) * header.signalDefinitions.at(s).samplesPerRecord,
                                      std::numeric_limits<int>::max())));
        for (const auto &record : records) {
            for (const auto &sample : record.signalRecords.at(s).samples)
                list.append(scaling.toPhysical(digital(sample)));
        }
        values.append(list);
    }
    return values;
}

} // namespace EdfFileFormat

struct SignalRecord
{
    QList<short> samples;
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
