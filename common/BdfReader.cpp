/*
 * Reads a BDF file by giving EdfFileFormat a sample size of three bytes and two functions, one
 * that copies a raw sample and one that turns it into a double.
 */
#include "BdfReader.h"

#include <algorithm>

bool BdfReader::open(const QString &path)
{
    QFile file;
    // The order matters: the records are read with the header parsed just before, and the first
    // step that fails stops the rest.
    return EdfFileFormat::openForReading(file, path) && parseHeader(file) && parseData(file);
}

bool BdfReader::parseHeader(QFile &file)
{
    return EdfFileFormat::readHeader(file, header);
}

bool BdfReader::parseData(QFile &file)
{
    return EdfFileFormat::readRecords(
        file, header, 3, records, values,
        [](const unsigned char *p) {
            uchar24bit sample;
            std::copy(p, p + 3, sample.bytes);
            return sample;
        },
        [](const uchar24bit &sample) { return double(sample.value()); });
}
