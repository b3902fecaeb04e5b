#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Reads an EDF or BDF file with MNE (an implementation independent of ours), run by the Python
// the tests are given. Values come back in MNE's units: volts for signals measured in volts.
struct MneRecording
{
    QString error;        // empty on success
    QStringList names;    // channel labels (MNE leaves annotation signals out)
    double rate = 0;      // MNE brings every channel to the highest rate
    int sampleCount = 0;  // samples per channel
    QVector<QVector<double>> data;
};

class MneReader
{
public:
    // False when MNE cannot be imported; the caller then skips with a clear message.
    static bool available();
    static MneRecording read(const QString &path, bool withData = true);
};
