/*
 * Creates an EDF or BDF file and keeps its header editable while data records are appended.
 * EdfRecordFile does the work: open writes a complete blank header and fixes the signal count, the
 * field setters overwrite parts of it at computed offsets, writeRecords adds bytes at the end, and
 * close stores the final record count. All of these reach the disk through writeAt, which takes an
 * absolute position, so header edits and records may be mixed in any order between open and close.
 * EdfWriter only selects the EDF marks and maps its setters to fields.
 */
#include "EdfWriter.h"

Q_LOGGING_CATEGORY(lcEegFile, "tessaline.eegfile")

using namespace EdfLayout;

namespace {

// A header field as it stands in the file: Latin-1 ("?" for anything outside it), padded with spaces.
QByteArray fieldBytes(const QString &text, int width)
{
    QByteArray bytes = text.toLatin1();
    // The last argument cuts longer text, so the result has exactly `width` bytes: "EDF" in a
    // field of 44 becomes three letters and 41 spaces.
    return bytes.leftJustified(width, ' ', true);
}

// Replaces `width` bytes by as many, which keeps the header's length and with it the offset of
// each later field.
void placeField(QByteArray &header, qint64 position, const QString &text, int width)
{
    header.replace(int(position), width, fieldBytes(text, width));
}

} // namespace

// The version is padded here to its 8 bytes, so open can replace that range without shifting the
// header: "0" is stored as "0" and seven spaces.
EdfRecordFile::EdfRecordFile(const QByteArray &versionField, const QString &mark, bool markFirstSignal)
    : m_versionField(versionField.leftJustified(VERSION.width, ' ', true))
    , m_mark(mark)
    , m_markFirstSignal(markFirstSignal)
{
}

bool EdfRecordFile::open(const QString &path, int n)
{
    // At 9999 signals the count fills its four characters, and the header size, 256 + 256 * 9999 =
    // 2,560,000, still fits its field of eight.
    if (n < 1 || n > MAX_SIGNALS) {
        qCWarning(lcEegFile) << "Refused to open" << path << "for" << n << "signals";
        return false;
    }
    // One object serves one file at a time, because the signal count and record count belong to
    // the file now open.
    if (m_file.isOpen()) {
        qCWarning(lcEegFile) << "Refused to open" << path << "while" << m_file.fileName() << "is open";
        return false;
    }
    m_file.setFileName(path);
    // Unbuffered, so that a failing write is seen by the call that makes it, not by a later flush.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        qCWarning(lcEegFile) << "Cannot create" << path << ":" << m_file.errorString();
        return false;
    }

    // Two signals give 256 + 2 * 256 = 768 bytes. Starting from spaces leaves each field that is
    // not set later as valid blank text.
    const qint64 size = headerSize(n);
    QByteArray header(int(size), ' ');
    header.replace(0, VERSION.width, m_versionField);
    placeField(header, HEADER_BYTES.offset, QString::number(size), HEADER_BYTES.width);
    // Marks the file as unfinished. recordsReadable refuses a count of -1, and close replaces it
    // with the real one.
    placeField(header, RECORD_COUNT.offset, QStringLiteral("-1"), RECORD_COUNT.width);
    placeField(header, SIGNAL_COUNT.offset, QString::number(n), SIGNAL_COUNT.width);
    placeField(header, RESERVED.offset, m_mark, RESERVED.width);
    if (m_markFirstSignal)
        placeField(header, FIXED_SIZE + signalFieldOffset(SIGNAL_RESERVED, n, 0), QStringLiteral("1.00"), 4);

    if (!writeAt(0, header)) {
        m_file.close();
        return false;
    }
    // Set only once the header is on disk, so a failed open leaves both counts as they were.
    m_signalCount = n;
    m_recordsWritten = 0;
    return true;
}

// A partial write counts as a failure, but the bytes already written stay in the file.
bool EdfRecordFile::writeAt(qint64 position, const QByteArray &bytes)
{
    if (!m_file.seek(position)) {
        qCWarning(lcEegFile) << "Cannot seek to" << position << "in" << m_file.fileName() << ":"
                             << m_file.errorString();
        return false;
    }
    if (m_file.write(bytes) != bytes.size()) {
        qCWarning(lcEegFile) << "Cannot write" << bytes.size() << "bytes at" << position << "in"
                             << m_file.fileName() << ":" << m_file.errorString();
        return false;
    }
    return true;
}

// Takes any position without checking it against the layout; WriteStrInFile relies on the caller
// for that. Text that is too long is refused here before fieldBytes could cut it. Refused means
// nothing was written, Failed that the seek or write went wrong.
EdfRecordFile::Result EdfRecordFile::writeField(qint64 position, const QString &text, int width)
{
    if (!m_file.isOpen()) {
        qCWarning(lcEegFile) << "Header field at" << position << "not written: no file is open";
        return Result::Refused;
    }
    if (text.size() > width) {
        qCWarning(lcEegFile) << "Header field at" << position << "refused: the text" << text
                             << "is longer than" << width << "characters";
        return Result::Refused;
    }
    return writeAt(position, fieldBytes(text, width)) ? Result::Written : Result::Failed;
}

// `length` is only the caller's claim and is compared with the field width alone; writeField then
// measures the text itself. For a field of 8, a text of 10 characters with a stated length of 5
// passes here and is refused there.
EdfRecordFile::Result EdfRecordFile::setChecked(qint64 position, const QString &text, int length, int width)
{
    if (length > width) {
        qCWarning(lcEegFile) << "Header field at" << position << "refused: stated length" << length
                             << "exceeds" << width;
        return Result::Refused;
    }
    return writeField(position, text, width);
}

bool EdfRecordFile::setField(Field field, const QString &text, int length)
{
    return setChecked(field.offset, text, length, field.width) == Result::Written;
}

// Without an open file the index test is skipped, and writeField refuses the call and logs the
// actual reason.
bool EdfRecordFile::setSignalField(SignalField field, const QString &text, int length, int i)
{
    // An index outside the signals would land in another signal's or another table's field.
    if (m_file.isOpen() && (i < 0 || i >= m_signalCount)) {
        qCWarning(lcEegFile) << "Signal field refused: signal" << i << "of" << m_signalCount;
        return false;
    }
    // For the dimension of signal 2 among 4 this is 256 + 96 * 4 + 8 * 2 = 656.
    const qint64 position = FIXED_SIZE + signalFieldOffset(field, m_signalCount, i);
    return setChecked(position, text, length, field.width) == Result::Written;
}

// Leaves out the version, header size, reserved text and signal count, which open wrote to suit
// this file; a BDF header can therefore be copied into an EDF file without changing its format
// marks. The result is true even when texts were skipped.
bool EdfRecordFile::copyHeader(const Header &header)
{
    if (!m_file.isOpen()) {
        qCWarning(lcEegFile) << "Header not copied: no file is open";
        return false;
    }
    // A text too long for its field is skipped and the copy goes on; a failed write ends it.
    const QList<QPair<Field, QString> > fixed{
        {PATIENT, header.patient},
        {RECORDING, header.recording},
        {START_DATE, header.startDate},
        {START_TIME, header.startTime},
        {RECORD_COUNT, QString::number(header.recordCount)},
        {RECORD_DURATION, QString::number(header.recordDuration, 'g', 6)},
    };
    for (const auto &f : fixed) {
        if (setChecked(f.first.offset, f.second, f.second.size(), f.first.width) == Result::Failed)
            return false;
    }
    // The two signal counts may differ. Surplus source signals are ignored, and surplus signals of
    // this file keep their present fields.
    const int count = qMin(m_signalCount, header.signalDefinitions.size());
    for (int i = 0; i < count; ++i) {
        const SignalDefinition &d = header.signalDefinitions.at(i);
        const QList<QPair<SignalField, QString> > fields{
            {LABEL, d.label},
            {TRANSDUCER, d.transducerType},
            {DIMENSION, d.physicalDimension},
            {PHYSICAL_MIN, d.physicalMinimum},
            {PHYSICAL_MAX, d.physicalMaximum},
            {DIGITAL_MIN, d.digitalMinimum},
            {DIGITAL_MAX, d.digitalMaximum},
            {PREFILTERING, d.prefiltering},
            {SAMPLES, QString::number(d.samplesPerRecord)},
        };
        for (const auto &f : fields) {
            // The tables are spaced by this file's signal count; the source header's count would
            // give wrong offsets when the two differ.
            const qint64 position = FIXED_SIZE + signalFieldOffset(f.first, m_signalCount, i);
            if (setChecked(position, f.second, f.second.size(), f.first.width) == Result::Failed)
                return false;
        }
    }
    return true;
}

// `size` is in bytes and `count` in records. They are not compared, so the caller must pass whole
// records and their true number. A null pointer is accepted only with size 0.
bool EdfRecordFile::writeRecords(const unsigned char *data, int size, int count)
{
    if (!m_file.isOpen()) {
        qCWarning(lcEegFile) << "Records not written: no file is open";
        return false;
    }
    if (size < 0 || (size > 0 && !data)) {
        qCWarning(lcEegFile) << "Records not written: no data of" << size << "bytes";
        return false;
    }
    // The end of the file is looked up each time because a header edit may have moved the
    // position. The bytes are wrapped without copying, so `data` has to stay valid only during
    // this call.
    if (!writeAt(m_file.size(), QByteArray::fromRawData(reinterpret_cast<const char *>(data), size)))
        return false;
    m_recordsWritten += quint64(qint64(count));
    return true;
}

// The count must be written while the file is still open. The file is closed and the state reset
// even if that write fails, so false does not mean that close can be tried again. A count of more
// than eight digits is refused and leaves the field as it was.
bool EdfRecordFile::close()
{
    if (!m_file.isOpen()) {
        qCWarning(lcEegFile) << "Close refused: no file is open";
        return false;
    }
    const Result counted = writeField(RECORD_COUNT.offset, QString::number(m_recordsWritten), RECORD_COUNT.width);
    m_file.close();
    m_recordsWritten = 0;
    m_signalCount = 0;
    return counted == Result::Written;
}

EdfWriter::EdfWriter()
    : file(QByteArrayLiteral("0"), QStringLiteral("EDF"), true)
{
}

// Destroying the QFile closes the file but does not write the record count; only Close does that.
EdfWriter::~EdfWriter() = default;

bool EdfWriter::Open(QString path, int n) { return file.open(path, n); }

bool EdfWriter::WriteStrInFile(qint64 position, QString text, int width)
{
    return file.writeField(position, text, width) == EdfRecordFile::Result::Written;
}

bool EdfWriter::SetPatientName(const QString &text, int length) { return file.setField(PATIENT, text, length); }
bool EdfWriter::SetRecordName(const QString &text, int length) { return file.setField(RECORDING, text, length); }
bool EdfWriter::SetStartDateOfRecrod(const QString &text, int length) { return file.setField(START_DATE, text, length); }
bool EdfWriter::SetStartTimeOfRecor(const QString &text, int length) { return file.setField(START_TIME, text, length); }
bool EdfWriter::SetDurationOfOneRecInSec(const QString &text, int length) { return file.setField(RECORD_DURATION, text, length); }
// Close replaces this text with the count it has kept itself.
bool EdfWriter::SetNumberOfRecords(const QString &text, int length) { return file.setField(RECORD_COUNT, text, length); }

// In this and the other channel setters, `i` counts from 0 and must be below the n given to Open.
bool EdfWriter::SetChannelLabel(const QString &text, int length, int i) { return file.setSignalField(LABEL, text, length, i); }
bool EdfWriter::SetChannelTrancducerType(const QString &text, int length, int i) { return file.setSignalField(TRANSDUCER, text, length, i); }
bool EdfWriter::SetChannelPhysicalDimension(const QString &text, int length, int i) { return file.setSignalField(DIMENSION, text, length, i); }
bool EdfWriter::SetChannelPhysicalMinimum(const QString &text, int length, int i) { return file.setSignalField(PHYSICAL_MIN, text, length, i); }
bool EdfWriter::SetChannelPhysicalMax(const QString &text, int length, int i) { return file.setSignalField(PHYSICAL_MAX, text, length, i); }
bool EdfWriter::SetChannelDigMin(const QString &text, int length, int i) { return file.setSignalField(DIGITAL_MIN, text, length, i); }
bool EdfWriter::SetChannelDigMax(const QString &text, int length, int i) { return file.setSignalField(DIGITAL_MAX, text, length, i); }
bool EdfWriter::SetChannelPrefiltering(const QString &text, int length, int i) { return file.setSignalField(PREFILTERING, text, length, i); }
bool EdfWriter::SetChannelNumberOfSamplesInRecord(const QString &text, int length, int i) { return file.setSignalField(SAMPLES, text, length, i); }

bool EdfWriter::CopyHeader(const Header &header) { return file.copyHeader(header); }
bool EdfWriter::WriteRecords(const unsigned char *data, int size, int count) { return file.writeRecords(data, size, count); }
bool EdfWriter::Close() { return file.close(); }
