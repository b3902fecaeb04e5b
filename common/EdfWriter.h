#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcEegFile)

// One signal's part of an EDF or BDF header. Texts are stored without their padding spaces; the
// four range fields stay text and become numbers only where a value is scaled.
struct SignalDefinition
{
    QString label;
    QString transducerType;
    QString physicalDimension;
    QString physicalMinimum;
    QString physicalMaximum;
    QString digitalMinimum;
    QString digitalMaximum;
    QString prefiltering;
    quint32 samplesPerRecord = 0;
    QString reserved;
};

// One EDF or BDF file header as the readers read it and CopyHeader consumes it.
struct Header
{
    QString version;
    QString patient;
    QString recording;
    QString startDate;
    QString startTime;
    QString headerBytes;
    QString reserved;
    qint32 recordCount = 0;
    double recordDuration = 0.0;
    quint32 signalCount = 0;
    QList<SignalDefinition> signalDefinitions;
};

// Where each header field lies. The fixed part has absolute offsets; the signal part holds one table
// per field, each with one entry per signal, so a signal field's place depends on the signal count.
namespace EdfLayout {

constexpr int FIXED_SIZE = 256;
constexpr int SIGNAL_SIZE = 256;
// The signal count field is four characters wide.
constexpr int MAX_SIGNALS = 9999;

struct Field
{
    int offset;
    int width;
};

constexpr Field VERSION{0, 8};
constexpr Field PATIENT{8, 80};
constexpr Field RECORDING{88, 80};
constexpr Field START_DATE{168, 8};
constexpr Field START_TIME{176, 8};
constexpr Field HEADER_BYTES{184, 8};
constexpr Field RESERVED{192, 44};
constexpr Field RECORD_COUNT{236, 8};
constexpr Field RECORD_DURATION{244, 8};
constexpr Field SIGNAL_COUNT{252, 4};

// A signal table: it starts `start` x n bytes into the signal part and holds `width` bytes a signal.
struct SignalField
{
    int start;
    int width;
};

constexpr SignalField LABEL{0, 16};
constexpr SignalField TRANSDUCER{16, 80};
constexpr SignalField DIMENSION{96, 8};
constexpr SignalField PHYSICAL_MIN{104, 8};
constexpr SignalField PHYSICAL_MAX{112, 8};
constexpr SignalField DIGITAL_MIN{120, 8};
constexpr SignalField DIGITAL_MAX{128, 8};
constexpr SignalField PREFILTERING{136, 80};
constexpr SignalField SAMPLES{216, 8};
constexpr SignalField SIGNAL_RESERVED{224, 32};

// Offset of signal i's field counted from the start of the signal part.
inline qint64 signalFieldOffset(SignalField field, int signalCount, int i)
{
    return qint64(field.start) * signalCount + qint64(field.width) * i;
}

inline qint64 headerSize(int signalCount)
{
    return FIXED_SIZE + qint64(SIGNAL_SIZE) * signalCount;
}

} // namespace EdfLayout

// The file under both writers: a blank header laid down on open, fields edited in place, records
// appended, the record count written on close. Every seek and write is checked.
class EdfRecordFile
{
public:
    enum class Result { Written, Refused, Failed };

    // `versionField` is the 8 bytes at offset 0, `mark` the text at the start of the reserved field;
    // `markFirstSignal` writes "1.00" into signal 0's reserved field.
    EdfRecordFile(const QByteArray &versionField, const QString &mark, bool markFirstSignal);

    bool open(const QString &path, int n);
    bool isOpen() const { return m_file.isOpen(); }
    Result writeField(qint64 position, const QString &text, int width);
    bool setField(EdfLayout::Field field, const QString &text, int length);
    bool setSignalField(EdfLayout::SignalField field, const QString &text, int length, int i);
    bool copyHeader(const Header &header);
    bool writeRecords(const unsigned char *data, int size, int count);
    bool close();
    quint64 recordsWritten() const { return m_recordsWritten; }

private:
    bool writeAt(qint64 position, const QByteArray &bytes);
    Result setChecked(qint64 position, const QString &text, int length, int width);

    const QByteArray m_versionField;
    const QString m_mark;
    const bool m_markFirstSignal;
    QFile m_file;
    int m_signalCount = 0;
    quint64 m_recordsWritten = 0;
};

// Writes an EDF file (16-bit samples). The caller supplies every header text ready and every data
// record as bytes; the writer never encodes samples.
class EdfWriter
{
public:
    EdfWriter();
    virtual ~EdfWriter();

    bool Open(QString path, int n);
    bool WriteStrInFile(qint64 position, QString text, int width);

    bool SetPatientName(const QString &text, int length);
    bool SetRecordName(const QString &text, int length);
    bool SetStartDateOfRecrod(const QString &text, int length);
    bool SetStartTimeOfRecor(const QString &text, int length);
    bool SetDurationOfOneRecInSec(const QString &text, int length);
    bool SetNumberOfRecords(const QString &text, int length);

    bool SetChannelLabel(const QString &text, int length, int i);
    bool SetChannelTrancducerType(const QString &text, int length, int i);
    bool SetChannelPhysicalDimension(const QString &text, int length, int i);
    bool SetChannelPhysicalMinimum(const QString &text, int length, int i);
    bool SetChannelPhysicalMax(const QString &text, int length, int i);
    bool SetChannelDigMin(const QString &text, int length, int i);
    bool SetChannelDigMax(const QString &text, int length, int i);
    bool SetChannelPrefiltering(const QString &text, int length, int i);
    bool SetChannelNumberOfSamplesInRecord(const QString &text, int length, int i);

    bool CopyHeader(const Header &header);
    bool WriteRecords(const unsigned char *data, int size, int count);
    bool Close();

    // Parameters of the logarithmic sample code with which the file filter writes EDF output.
    const float logStep = 0.005f;
    const float logThreshold = 0.001f;

private:
    EdfRecordFile file;
};
