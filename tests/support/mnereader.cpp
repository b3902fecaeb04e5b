/*
 * Has a separate Python process read a recording and brings the result back as JSON on its
 * standard output. Call available first: it tells whether MNE can be imported, while read reports
 * a missing MNE only as an error text. Errors leave the other fields at their defaults, so check
 * error before using them.
 */
#include "mnereader.h"

#include "simulatorprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

bool MneReader::available()
{
    // The import is tried once per test process and its answer kept, since starting Python for
    // each test would be slow.
    static const bool importable = [] {
        QProcess probe;
        probe.start(SimulatorProcess::python(), {QStringLiteral("-c"), QStringLiteral("import mne")});
        return probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }();
    return importable;
}

MneRecording MneReader::read(const QString &path, bool withData)
{
    // The file's suffix picks the reader: ".bdf" in any case is read as BDF, everything else as
    // EDF. Samples are loaded only on request, which keeps header checks quick.
    static const char *script =
        "import json, sys, mne\n"
        "path, with_data = sys.argv[1], sys.argv[2] == '1'\n"
        "read = mne.io.read_raw_bdf if path.lower().endswith('.bdf') else mne.io.read_raw_edf\n"
        "raw = read(path, preload=with_data, verbose='error')\n"
        "out = {'names': raw.ch_names, 'rate': raw.info['sfreq'], 'times': int(raw.n_times)}\n"
        "if with_data:\n"
        "    out['data'] = raw.get_data().tolist()\n"
        "print(json.dumps(out))\n";

    MneRecording result;
    QProcess mne;
    mne.start(SimulatorProcess::python(),
              {QStringLiteral("-c"), QString::fromLatin1(script), path, withData ? QStringLiteral("1") : QStringLiteral("0")});
    // Waiting also collects the output, so a long sample list cannot block Python on a full pipe.
    // A Python that could not be started ends up here too.
    if (!mne.waitForFinished(120000)) {
        mne.kill();
        // Lets the killed process end before its QProcess is destroyed.
        mne.waitForFinished(3000);
        result.error = QStringLiteral("MNE did not finish reading ") + path;
        return result;
    }
    if (mne.exitStatus() != QProcess::NormalExit || mne.exitCode() != 0) {
        // For a Python exception this is the traceback.
        result.error = QString::fromUtf8(mne.readAllStandardError());
        return result;
    }
    const QJsonObject out = QJsonDocument::fromJson(mne.readAllStandardOutput()).object();
    for (const QJsonValue &v : out.value(QStringLiteral("names")).toArray())
        result.names << v.toString();
    result.rate = out.value(QStringLiteral("rate")).toDouble();
    result.sampleCount = out.value(QStringLiteral("times")).toInt();
    // Channels come in the order of names: two channels of 512 samples give two vectors of 512.
    // Without samples the key is absent and the loop does not run.
    for (const QJsonValue &channel : out.value(QStringLiteral("data")).toArray()) {
        QVector<double> values;
        for (const QJsonValue &v : channel.toArray())
            values << v.toDouble();
        result.data << values;
    }
    return result;
}
