#pragma once

#include "EdfReader.h"

// One BDF sample as it stands in the file: three bytes, least significant first.
struct uchar24bit
{
    unsigned char bytes[3] = {0, 0, 0};

    // The 24-bit two's-complement value of the bytes.
    int value() const
    {
        const int raw = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
        return bytes[2] >= 128 ? raw - 16777216 : raw;
    }
};
Q_DECLARE_TYPEINFO(uchar24bit, Q_PRIMITIVE_TYPE);

// As SignalRecord: three bytes a sample in a vector.
struct SignalRecordBdf
{
    QVector<uchar24bit> samples;
};

struct RecordBdf
{
    QList<SignalRecordBdf> signalRecords;
};

// Reads a whole BDF file into memory: header, raw records and scaled values per signal.
class BdfReader
{
public:
    bool open(const QString &path);
    bool parseHeader(QFile &file);
    bool parseData(QFile &file);

    QList<QList<double> > values;
    Header header;
    QList<RecordBdf> records;
};
