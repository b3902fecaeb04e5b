#pragma once

#include "EdfWriter.h"

// Writes a BDF file (24-bit samples): the same header as EDF under the BIOSEMI version mark. The
// caller supplies every header text ready and every data record as bytes.
class BdfWriter
{
public:
    BdfWriter();
    virtual ~BdfWriter();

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

    quint64 numberOfRecords() const;

private:
    EdfRecordFile file;
};
