#include "BdfReader.h"

#include <algorithm>

int uchar24bit::value() const
{
    const int raw = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
    return bytes[2] >= 128 ? raw - 16777216 : raw;
}

bool BdfReader::open(const QString &path)
{
    QFile file;
    return EdfFileFormat::openForReading(file, path) && parseHeader(file) && parseData(file);
}

bool BdfReader::parseHeader(QFile &file)
{
    return EdfFileFormat::readHeader(file, header);
}

bool BdfReader::parseData(QFile &file)
{
    values.clear();
    const bool read = EdfFileFormat::readRecords(file, header, 3, records, [](const unsigned char *p) {
        uchar24bit sample;
        std::copy(p, p + 3, sample.bytes);
        return sample;
    });
    if (read)
        values = EdfFileFormat::scaledValues(header, records, [](const uchar24bit &sample) { return double(sample.value()); });
    return read;
}
