#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

// The live BDF recording of a headset stream: the headset's own header with a few fields filled in,
// then every data payload unchanged as one data record. The record count in the header is kept true
// after every record and the records reach the disk once a second, so a file cut short by a crash
// still opens in strict readers. It never replaces an existing file. Not locked: its owner holds the
// record mutex around every call.
class Vesk8Recording
{
public:
    // Header fields: offset of the record count, first signal label, label width.
    static constexpr int RECORD_COUNT_OFFSET = 236;
    static constexpr int RECORD_COUNT_WIDTH = 8;
    static constexpr int LABELS_OFFSET = 256;
    static constexpr int LABEL_WIDTH = 16;
    // How often the records reach the disk, so that a power loss costs at most this much.
    static constexpr int SYNC_INTERVAL_MS = 1000;

    // Creates the file (refusing one that exists) and writes the header with the patient, the
    // recording identification, today's date and time, "24BIT", the labels and a count of 0.
    bool Start(const QString &path, const QByteArray &header, const QString &patient, const QString &identification,
               const QStringList &labels);
    // Appends one record; false when it could not be written, and the recording has then ended
    // with the records written before it.
    bool Append(const unsigned char *payload, int size);
    // Writes the count, brings the file to the disk and closes it.
    void End();

    bool IsOpen() const { return m_file.isOpen(); }
    int RecordsWritten() const { return m_recordsWritten; }

    // A header field: cut or space-padded to width; characters outside printable ASCII become "?".
    static QByteArray HeaderField(const QString &text, int width);

private:
    // The count field follows the records that reached the file.
    bool WriteRecordCount();
    // Cuts a partly written record off, writes the count and closes.
    void Abandon(const QString &why);
    void Sync();

    QFile m_file;
    int m_recordsWritten = 0;
    // Bytes of the file that hold the header and whole records.
    qint64 m_recordedBytes = 0;
    QElapsedTimer m_syncClock;
};
