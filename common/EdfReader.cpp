/*
 * Turns the space-padded text header of an EDF or BDF file into a Header, then checks that its
 * data records fit in the file before they are decoded. The steps must run in order on one QFile:
 * open, header, records. The header step leaves the file positioned at the first data record, and
 * the size checks count the bytes from there. Each step reports failure as false, and
 * EdfReader::open stops at the first one.
 */
#include "EdfReader.h"

#include <limits>

using namespace EdfLayout;

namespace {

// Latin-1 maps each byte to one character, so byte widths and text widths agree. Trimming strips
// the padding at both ends, and a blank field becomes an empty string.
QString textAt(const QByteArray &bytes, qint64 offset, int width)
{
    return QString::fromLatin1(bytes.mid(int(offset), width)).trimmed();
}

// Blank, negative or fractional text gives 0, so "-1" and "2.5" both count as 0.
quint32 unsignedAt(const QByteArray &bytes, qint64 offset, int width)
{
    bool ok = false;
    const quint32 value = textAt(bytes, offset, width).toUInt(&ok);
    return ok ? value : 0;
}

double numberOf(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

// Held at 0 or above because callers cast the result to unsigned, where a negative number would
// become a huge size.
qint64 bytesLeft(const QFile &file)
{
    return qMax<qint64>(0, file.size() - file.pos());
}

} // namespace

EdfSignalScaling EdfSignalScaling::of(const SignalDefinition &definition)
{
    EdfSignalScaling scaling;
    scaling.physicalMinimum = numberOf(definition.physicalMinimum);
    scaling.physicalMaximum = numberOf(definition.physicalMaximum);
    scaling.digitalMinimum = numberOf(definition.digitalMinimum);
    scaling.digitalMaximum = numberOf(definition.digitalMaximum);
    return scaling;
}

// Inverse of toPhysical, and needs physical limits that differ. With physical -100 to 100 and
// digital -2048 to 2047, 0 gives 100 * 4095 / 200 - 2048 = -0.5. The result is neither rounded nor
// clamped to the digital range.
double EdfSignalScaling::toDigital(double physical) const
{
    return (physical - physicalMinimum) * (digitalMaximum - digitalMinimum) / (physicalMaximum - physicalMinimum)
        + digitalMinimum;
}

bool EdfFileFormat::readHeader(QFile &file, Header &header)
{
    if (!file.isOpen()) {
        qCWarning(lcEegFile) << "Header not read: the file is not open";
        return false;
    }
    const QByteArray fixed = file.read(FIXED_SIZE);
    if (fixed.size() < FIXED_SIZE) {
        qCWarning(lcEegFile) << file.fileName() << "refused: shorter than a header";
        return false;
    }
    header.version = textAt(fixed, VERSION.offset, VERSION.width);
    header.patient = textAt(fixed, PATIENT.offset, PATIENT.width);
    header.recording = textAt(fixed, RECORDING.offset, RECORDING.width);
    header.startDate = textAt(fixed, START_DATE.offset, START_DATE.width);
    header.startTime = textAt(fixed, START_TIME.offset, START_TIME.width);
    header.headerBytes = textAt(fixed, HEADER_BYTES.offset, HEADER_BYTES.width);
    header.reserved = textAt(fixed, RESERVED.offset, RESERVED.width);
    bool ok = false;
    // Parsed as signed, unlike the other counts: -1 marks a file that was not closed, and
    // recordsReadable must still see it. Text that is no number becomes 0.
    header.recordCount = textAt(fixed, RECORD_COUNT.offset, RECORD_COUNT.width).toInt(&ok);
    if (!ok)
        header.recordCount = 0;
    header.recordDuration = numberOf(textAt(fixed, RECORD_DURATION.offset, RECORD_DURATION.width));
    header.signalCount = unsignedAt(fixed, SIGNAL_COUNT.offset, SIGNAL_COUNT.width);

    // The count field has four characters, so n is at most 9999 and this part at most 2,559,744
    // bytes, which keeps the int casts below in range. Comparing with the bytes left comes first,
    // so that a false count does not cause a large read.
    const quint64 signalPartSize = quint64(SIGNAL_SIZE) * header.signalCount;
    if (signalPartSize > quint64(bytesLeft(file))) {
        qCWarning(lcEegFile) << file.fileName() << "refused: its header declares" << header.signalCount
                             << "signals, more than the file holds";
        return false;
    }
    const QByteArray part = file.read(qint64(signalPartSize));
    if (quint64(part.size()) < signalPartSize) {
        qCWarning(lcEegFile) << file.fileName() << "refused: its signal header could not be read";
        return false;
    }

    const int n = int(header.signalCount);
    // A Header that is read into twice must not keep the signals of the first file.
    header.signalDefinitions.clear();
    for (int i = 0; i < n; ++i) {
        SignalDefinition d;
        // Each field has its own table, so one signal's texts are not adjacent. With n = 3, signal
        // 1 has its label at 16 * 0 + 16 = 16 and its transducer at 16 * 3 + 80 = 128.
        d.label = textAt(part, signalFieldOffset(LABEL, n, i), LABEL.width);
        d.transducerType = textAt(part, signalFieldOffset(TRANSDUCER, n, i), TRANSDUCER.width);
        d.physicalDimension = textAt(part, signalFieldOffset(DIMENSION, n, i), DIMENSION.width);
        d.physicalMinimum = textAt(part, signalFieldOffset(PHYSICAL_MIN, n, i), PHYSICAL_MIN.width);
        d.physicalMaximum = textAt(part, signalFieldOffset(PHYSICAL_MAX, n, i), PHYSICAL_MAX.width);
        d.digitalMinimum = textAt(part, signalFieldOffset(DIGITAL_MIN, n, i), DIGITAL_MIN.width);
        d.digitalMaximum = textAt(part, signalFieldOffset(DIGITAL_MAX, n, i), DIGITAL_MAX.width);
        d.prefiltering = textAt(part, signalFieldOffset(PREFILTERING, n, i), PREFILTERING.width);
        d.samplesPerRecord = unsignedAt(part, signalFieldOffset(SAMPLES, n, i), SAMPLES.width);
        d.reserved = textAt(part, signalFieldOffset(SIGNAL_RESERVED, n, i), SIGNAL_RESERVED.width);
        header.signalDefinitions.append(d);
    }
    return true;
}

bool EdfFileFormat::openForReading(QFile &file, const QString &path)
{
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcEegFile) << "Cannot open" << path << ":" << file.errorString();
        return false;
    }
    return true;
}

bool EdfFileFormat::recordsReadable(const QFile &file, const Header &header, int sampleWidth)
{
    if (header.recordCount == -1) {
        qCWarning(lcEegFile) << file.fileName() << "refused: its record count is -1 (never closed)";
        return false;
    }
    // Zero and counts below -1 pass as a file without records; readRecords then leaves its lists
    // empty of samples and succeeds.
    if (header.recordCount <= 0)
        return true;
    quint64 recordSize = 0;
    for (const SignalDefinition &d : header.signalDefinitions)
        recordSize += quint64(d.samplesPerRecord) * quint64(sampleWidth);
    // Records without samples would let a few header bytes declare millions of empty records.
    if (recordSize == 0) {
        qCWarning(lcEegFile) << file.fileName() << "refused:" << header.recordCount
                             << "data records that hold no samples";
        return false;
    }
    // Dividing avoids the product of count and record size, which can exceed 64 bits. With 1000
    // bytes left and records of 300, 1000 / 300 = 3, so a count of 4 is refused. Bytes left over
    // after the last whole record are accepted.
    const quint64 available = quint64(bytesLeft(file));
    if (recordSize > available || quint64(header.recordCount) > available / recordSize) {
        qCWarning(lcEegFile) << file.fileName() << "refused: its header declares" << header.recordCount
                             << "records of" << recordSize << "bytes, more than the" << available
                             << "bytes it holds";
        return false;
    }
    return true;
}

bool EdfFileFormat::readBlock(QFile &file, qint64 size, QByteArray &block)
{
    // Both limits are tested before the resize: the size has to fit an int, and the buffer must
    // not grow beyond what the file can fill.
    if (size > qint64(std::numeric_limits<int>::max() / 2) || size > bytesLeft(file)) {
        qCWarning(lcEegFile) << file.fileName() << "refused: a block of" << size << "bytes cannot be read";
        return false;
    }
    block.resize(int(size));
    if (file.read(block.data(), size) != size) {
        qCWarning(lcEegFile) << file.fileName() << "refused: it ends inside a data record";
        return false;
    }
    return true;
}

// The QFile is local and closes on return, whichever step fails.
bool EdfReader::open(const QString &path)
{
    QFile file;
    return EdfFileFormat::openForReading(file, path) && parseHeader(file) && parseData(file);
}

bool EdfReader::parseHeader(QFile &file)
{
    return EdfFileFormat::readHeader(file, header);
}

// Needs the header from parseHeader and the file position it left. The low byte comes first: 0x34
// 0x12 gives 4660. Going through quint16 to short restores the sign, so 0xFF 0xFF gives -1.
bool EdfReader::parseData(QFile &file)
{
    return EdfFileFormat::readRecords(
        file, header, 2, records, values, [](const unsigned char *p) { return short(quint16(p[0] | (p[1] << 8))); },
        [](short sample) { return double(sample); });
}
