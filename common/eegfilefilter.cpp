/*
 * Picks a reader and writer pair by the path's suffix, loads the recording, hands its values to
 * the caller's function and writes the result to a second file. The returned signals are checked
 * for length, turned back into digital codes and packed record by record, while signals the
 * function did not return keep their stored codes. The two write methods take header and records
 * from the member readers, so the matching reader must be loaded and the matching writer open,
 * with its header copied, before they run. An output that fails while being written is removed.
 */
#include "eegfilefilter.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace {

constexpr int EDF_WIDTH = 2;
constexpr int BDF_WIDTH = 3;

// Every returned signal must cover the whole file, or the output would hold made-up samples.
bool coversFile(const Header &header, const QList<QList<double> > &filtered)
{
    // Surplus returned signals are ignored here and in writeRecords, which looks them up by header
    // index.
    const int count = qMin(filtered.size(), header.signalDefinitions.size());
    for (int j = 0; j < count; ++j) {
        // A negative record count is taken as zero. The product is formed in 64 bits; 10 records
        // of 250 samples need 2500 values.
        const qint64 needed = qint64(qMax(0, header.recordCount)) * header.signalDefinitions.at(j).samplesPerRecord;
        if (filtered.at(j).size() < needed) {
            qCWarning(lcEegFile) << "Filtered signal" << j << "holds" << filtered.at(j).size() << "values of"
                                 << needed << "; nothing written";
            return false;
        }
    }
    return true;
}

// The value as a code of the 24-bit range, truncated toward zero; out-of-range values are held at
// the range's ends rather than wrapped.
int bdfCode(double value, const EdfSignalScaling &scaling)
{
    const float v = float(scaling.toDigital(value));
    // NaN would fail both range tests below, and converting it to int is undefined, so it has to
    // leave first.
    if (std::isnan(v))
        return 0;
    if (v >= 8388607.0f)
        return 8388607;
    if (v <= -8388608.0f)
        return -8388608;
    return int(v);
}

// The logarithmic code of the value, held at the ends of the 16-bit range.
int edfCode(double value, const EdfSignalScaling &scaling, float threshold, float step)
{
    const float v = float(scaling.toDigital(value));
    // The negated test catches NaN as well as the band from -threshold to threshold; both become
    // code 0.
    if (!(v > threshold || v < -threshold))
        return 0;
    const float magnitude = std::log(std::fabs(v) / threshold) / step;
    // The cap comes before the rounding, so an infinite value never reaches lround. With threshold
    // 1 and step 0.001, a digital value of 2.718 has logarithm 1 and gives code 1000, and -2.718
    // gives -1000. Codes are symmetric, so the lowest is -32767.
    const long code = magnitude >= 32767.0f ? 32767L : std::lround(magnitude);
    return v > 0 ? int(code) : -int(code);
}

// Writes every record of the output: the returned signals through `encode`, the others as stored.
template <class Writer, class RecordList, class Raw, class Encode>
bool writeRecords(Writer &writer, const Header &header, const RecordList &records,
                  const QList<QList<double> > &filtered, int width, Raw raw, Encode encode)
{
    qint64 size = 0;
    for (const SignalDefinition &d : header.signalDefinitions)
        size += qint64(d.samplesPerRecord) * width;
    // The sum is kept in 64 bits so that it can be compared before it is narrowed to the int used
    // for the buffer and the writer.
    if (size > std::numeric_limits<int>::max()) {
        qCWarning(lcEegFile) << "Filtered copy not written: a record of" << size << "bytes";
        return false;
    }
    const int recordSize = int(size);
    QByteArray buffer(recordSize, '\0');
    QList<EdfSignalScaling> scalings;
    for (const SignalDefinition &d : header.signalDefinitions)
        scalings.append(EdfSignalScaling::of(d));

    for (int r = 0; r < records.size(); ++r) {
        auto *out = reinterpret_cast<unsigned char *>(buffer.data());
        for (int j = 0; j < header.signalDefinitions.size(); ++j) {
            const int k = int(header.signalDefinitions.at(j).samplesPerRecord);
            const auto &stored = records.at(r).signalRecords.at(j).samples;
            for (int l = 0; l < k; ++l) {
                // Returned signals are indexed through the whole file, stored ones from the start
                // of each record: with 250 samples per record, sample 5 of record 2 is value 505
                // of the returned signal.
                const int code = j < filtered.size() ? encode(filtered.at(j).at(r * k + l), scalings.at(j))
                                                     : raw(stored.at(l));
                // Low byte first, in two's complement: -2 in three bytes becomes FE FF FF.
                for (int byte = 0; byte < width; ++byte)
                    *out++ = static_cast<unsigned char>((unsigned(code) >> (8 * byte)) & 0xFF);
            }
        }
        if (!writer.WriteRecords(reinterpret_cast<const unsigned char *>(buffer.constData()), recordSize, 1))
            return false;
    }
    return true;
}

} // namespace

QString EegFileFilter::filteredPath(const QString &path)
{
    const int nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // This covers a name without a dot (-1) and a dot that belongs to a folder, as in "a.b/rec".
    // "a/run.1.edf" becomes "a/run.1_filtered.edf".
    if (dot < nameStart)
        return QString();
    return path.left(dot) + QStringLiteral("_filtered") + path.mid(dot);
}

bool EegFileFilter::fileFiltering(const QString &path, int a, int b, FilterFunction function)
{
    // Only all-lower or all-upper suffixes match, so "Edf" is refused.
    if (path.endsWith(QLatin1String("edf")) || path.endsWith(QLatin1String("EDF")))
        return filterWith(edfReader, edfWriter, path, a, b, function, &EegFileFilter::writeFilteredEdfValues);
    if (path.endsWith(QLatin1String("bdf")) || path.endsWith(QLatin1String("BDF")))
        return filterWith(bdfReader, bdfWriter, path, a, b, function, &EegFileFilter::writeFilteredBdfValues);
    qCWarning(lcEegFile) << "Not filtered:" << path << "is neither an EDF nor a BDF file";
    return false;
}

template <class Reader, class Writer>
bool EegFileFilter::filterWith(Reader &reader, Writer &writer, const QString &path, int a, int b,
                               FilterFunction &function, bool (EegFileFilter::*write)(const QList<QList<double> > &))
{
    const QString output = filteredPath(path);
    const QFileInfo outputInfo(output);
    // An existing output may be a link to the input; opening it for writing would then destroy the
    // source. Existence is tested first because canonicalFilePath is empty for a missing file.
    if (output.isEmpty()
        || (outputInfo.exists() && outputInfo.canonicalFilePath() == QFileInfo(path).canonicalFilePath())) {
        qCWarning(lcEegFile) << "Not filtered:" << path << "has no output name apart from itself";
        return false;
    }
    // Calling an empty std::function would throw.
    if (!function) {
        qCWarning(lcEegFile) << "Not filtered:" << path << "was given no filter function";
        return false;
    }
    if (!reader.open(path))
        return false;

    const QList<QList<double> > filtered = function(reader.values, a, b);
    // Checked before the writer opens, so a result that is too short leaves an earlier output
    // untouched.
    if (!coversFile(reader.header, filtered))
        return false;
    if (!writer.Open(output, int(reader.header.signalCount)))
        return false;

    const bool written = writer.CopyHeader(reader.header) && (this->*write)(filtered);
    // Close runs even after a failed write, so the file is closed before it is removed, and a
    // failed close counts as a failed copy.
    const bool closed = writer.Close();
    if (written && closed)
        return true;
    qCWarning(lcEegFile) << "Filtered copy" << output << "could not be written; removed";
    QFile::remove(output);
    return false;
}

bool EegFileFilter::writeFilteredBdfValues(const QList<QList<double> > &filtered)
{
    return writeRecords(bdfWriter, bdfReader.header, bdfReader.records, filtered, BDF_WIDTH,
                        [](const uchar24bit &sample) { return sample.value(); }, bdfCode);
}

bool EegFileFilter::writeFilteredEdfValues(const QList<QList<double> > &filtered)
{
    // Both numbers come from the writer that produces the file, so the codes match its logarithmic
    // scale.
    const float threshold = edfWriter.logThreshold;
    const float step = edfWriter.logStep;
    return writeRecords(edfWriter, edfReader.header, edfReader.records, filtered, EDF_WIDTH,
                        [](short sample) { return int(sample); },
                        [threshold, step](double value, const EdfSignalScaling &scaling) {
                            return edfCode(value, scaling, threshold, step);
                        });
}
