/*
 * Gives one EdfRecordFile the BDF marks and passes each call on to it, choosing the header field
 * that a setter addresses. The open file, signal count and record count live in that object. Open
 * must succeed before fields or records can be written, and Close ends the file by storing the
 * number of records written. A false result does not tell a refused text from a failed write.
 */
#include "BdfWriter.h"

using namespace EdfLayout;

// The literal is split after \xff because the B of BIOSEMI is itself a hex digit and would be
// taken into the escape. One byte plus seven letters fill the 8-byte version field exactly.
BdfWriter::BdfWriter()
    : file(QByteArrayLiteral("\xff" "BIOSEMI"), QStringLiteral("24BIT"), false)
{
}

BdfWriter::~BdfWriter() = default;

bool BdfWriter::Open(QString path, int n) { return file.open(path, n); }

bool BdfWriter::WriteStrInFile(qint64 position, QString text, int width)
{
    return file.writeField(position, text, width) == EdfRecordFile::Result::Written;
}

bool BdfWriter::SetPatientName(const QString &text, int length) { return file.setField(PATIENT, text, length); }
bool BdfWriter::SetRecordName(const QString &text, int length) { return file.setField(RECORDING, text, length); }
bool BdfWriter::SetStartDateOfRecrod(const QString &text, int length) { return file.setField(START_DATE, text, length); }
bool BdfWriter::SetStartTimeOfRecor(const QString &text, int length) { return file.setField(START_TIME, text, length); }
bool BdfWriter::SetDurationOfOneRecInSec(const QString &text, int length) { return file.setField(RECORD_DURATION, text, length); }
// Lasts only until Close, which overwrites this field with the sum of the counts given to
// WriteRecords.
bool BdfWriter::SetNumberOfRecords(const QString &text, int length) { return file.setField(RECORD_COUNT, text, length); }

bool BdfWriter::SetChannelLabel(const QString &text, int length, int i) { return file.setSignalField(LABEL, text, length, i); }
bool BdfWriter::SetChannelTrancducerType(const QString &text, int length, int i) { return file.setSignalField(TRANSDUCER, text, length, i); }
bool BdfWriter::SetChannelPhysicalDimension(const QString &text, int length, int i) { return file.setSignalField(DIMENSION, text, length, i); }
bool BdfWriter::SetChannelPhysicalMinimum(const QString &text, int length, int i) { return file.setSignalField(PHYSICAL_MIN, text, length, i); }
bool BdfWriter::SetChannelPhysicalMax(const QString &text, int length, int i) { return file.setSignalField(PHYSICAL_MAX, text, length, i); }
bool BdfWriter::SetChannelDigMin(const QString &text, int length, int i) { return file.setSignalField(DIGITAL_MIN, text, length, i); }
bool BdfWriter::SetChannelDigMax(const QString &text, int length, int i) { return file.setSignalField(DIGITAL_MAX, text, length, i); }
bool BdfWriter::SetChannelPrefiltering(const QString &text, int length, int i) { return file.setSignalField(PREFILTERING, text, length, i); }
bool BdfWriter::SetChannelNumberOfSamplesInRecord(const QString &text, int length, int i) { return file.setSignalField(SAMPLES, text, length, i); }

bool BdfWriter::CopyHeader(const Header &header) { return file.copyHeader(header); }
bool BdfWriter::WriteRecords(const unsigned char *data, int size, int count) { return file.writeRecords(data, size, count); }
bool BdfWriter::Close() { return file.close(); }

// Read this before Close, which sets the count back to 0.
quint64 BdfWriter::numberOfRecords() const { return file.recordsWritten(); }
