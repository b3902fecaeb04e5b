/*
 * Checks BandPassFilter against reference designs and outputs read from JSON, and against the gain
 * a band-pass must have at its centre and edges. The cases give the order, sampling rate, band
 * edges, expected sections and expected output; bandFilter() turns the edges into the centre and
 * width that setup() takes, and runChannel() sends a signal through one channel. The later tests
 * compare two runs of the filter itself, to show how its histories behave across blocks, channels,
 * repeated set-ups and resets. Those comparisons are exact, so both runs must do the same
 * arithmetic in the same order.
 */
#include "bandpassfilter.h"
#include "testfiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace {

using Signal = std::vector<double>;

// One reference design with the output it gives for the fixture input of its sampling rate. The
// rate and the edges are in the same unit, hertz, and a section holds six coefficients in the
// order gainAt() uses them.
struct Case
{
    int order = 0;
    double fs = 0, low = 0, high = 0;
    std::vector<BandPassFilter::Section> sos;
    Signal output;
};

// An absent or broken file raises no error here: parsing yields a null document and then an empty
// object. The count in initTestCase() is what turns that into a failure.
QJsonObject readJson(const QString &name)
{
    return QJsonDocument::fromJson(readFileBytes(testDataFile(QStringLiteral("bandpass/") + name))).object();
}

Signal toSignal(const QJsonArray &a)
{
    Signal s;
    s.reserve(size_t(a.size()));
    for (const QJsonValue &v : a)
        s.push_back(v.toDouble());
    return s;
}

std::vector<Case> readCases()
{
    std::vector<Case> cases;
    for (const QJsonValue &v : readJson(QStringLiteral("cases.json")).value("cases").toArray()) {
        const QJsonObject o = v.toObject();
        Case c;
        c.order = o.value("order").toInt();
        c.fs = o.value("fs").toDouble();
        c.low = o.value("low").toDouble();
        c.high = o.value("high").toDouble();
        for (const QJsonValue &row : o.value("sos").toArray()) {
            const Signal r = toSignal(row.toArray());
            // Zeroed first and filled with at most six numbers, so a short row leaves zeros and a
            // long one cannot run past the section.
            BandPassFilter::Section s {};
            std::copy_n(r.begin(), std::min<size_t>(6, r.size()), s.begin());
            c.sos.push_back(s);
        }
        c.output = toSignal(o.value("output").toArray());
        cases.push_back(c);
    }
    return cases;
}

// The rate picks the file: 500 reads input_500.json.
Signal fixtureInput(int fs)
{
    return toSignal(readJson(QStringLiteral("input_%1.json").arg(fs)).value("input").toArray());
}

// Gives 0 for an empty signal.
double largestMagnitude(const Signal &s)
{
    double m = 0;
    for (double v : s)
        m = std::max(m, std::abs(v));
    return m;
}

// setup() takes centre and width, not edges: 1 to 20 Hz becomes centre 10.5 and width 19. The
// result of setup() is dropped, so pass bands that can be designed; refusals are tested by calling
// setup() directly.
BandPassFilter bandFilter(int order, double fs, double low, double high)
{
    BandPassFilter f;
    f.setup(order, fs, (low + high) / 2, high - low);
    return f;
}

// Runs one channel's signal through channel `channel` of the filter, the others idle.
Signal runChannel(BandPassFilter &f, Signal x, int channel = 0)
{
    // The idle channels are null pointers. The filter works in place on x, which is a copy, so the
    // caller's signal stays as it was and can be used for a second run.
    double *channels[BandPassFilter::ChannelCount] = {};
    channels[channel] = x.data();
    f.process(int(x.size()), channels);
    return x;
}

// Evaluates the transfer function on the unit circle at the angle 2*pi*hz/fs and returns its
// magnitude. Sections run in series, so their responses multiply. Coefficients 0 to 2 form the
// numerator and 3 to 5 the denominator, in rising powers of 1/z.
double gainAt(const BandPassFilter &f, double hz, double fs)
{
    const std::complex<double> z = std::polar(1.0, 2 * M_PI * hz / fs);
    std::complex<double> h = 1.0;
    for (int i = 0; i < f.sectionCount(); ++i) {
        const auto &s = f.section(i);
        const std::complex<double> zi = 1.0 / z, zi2 = zi * zi;
        h *= (s[0] + s[1] * zi + s[2] * zi2) / (s[3] + s[4] * zi + s[5] * zi2);
    }
    return std::abs(h);
}

} // namespace

class TestBandPassFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without this the loops over readCases() would pass on an empty list. When initTestCase()
        // fails, Qt Test runs none of the test functions. Change the number along with the cases
        // file.
        QVERIFY2(readCases().size() == 18, "tests/data/bandpass/cases.json is missing or damaged");
    }

    // Section by section the design equals the reference's, in pairing and order.
    void sectionsAsReference()
    {
        for (const Case &c : readCases()) {
            const BandPassFilter f = bandFilter(c.order, c.fs, c.low, c.high);
            const QByteArray name = QByteArray::number(c.order) + " at " + QByteArray::number(c.low) + "-"
                + QByteArray::number(c.high) + "/" + QByteArray::number(c.fs);
            QVERIFY2(f.sectionCount() == int(c.sos.size()), name);
            for (size_t i = 0; i < c.sos.size(); ++i)
                for (size_t k = 0; k < 6; ++k) {
                    const double want = c.sos[i][k], got = f.section(int(i))[k];
                    // The tolerance is relative: a coefficient of 0.5 may be off by 5e-13. For an
                    // expected 0 that leaves practically nothing, so the check below accepts
                    // anything under 1e-15 there.
                    const double tolerance = 1e-12 * std::max(std::abs(want), 1e-300);
                    QVERIFY2(std::abs(got - want) <= tolerance || (want == 0 && std::abs(got) < 1e-15),
                             name + " section " + QByteArray::number(int(i)) + " coefficient "
                                 + QByteArray::number(int(k)) + ": " + QByteArray::number(got, 'g', 17)
                                 + " against " + QByteArray::number(want, 'g', 17));
                }
        }
    }

    // 1 at the prewarped edges' geometric mean, -3 dB at both edges, for every order.
    void gainAtCentreAndEdges_data()
    {
        QTest::addColumn<double>("fs");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("1-20 at 500") << 500.0 << 1.0 << 20.0;
        QTest::newRow("0.05-70 at 500") << 500.0 << 0.05 << 70.0;
        QTest::newRow("5-15 at 1000") << 1000.0 << 5.0 << 15.0;
        QTest::newRow("100-200 at 500") << 500.0 << 100.0 << 200.0;
    }
    void gainAtCentreAndEdges()
    {
        QFETCH(double, fs);
        QFETCH(double, low);
        QFETCH(double, high);
        // The bilinear transform bends the frequency axis, so the centre is found on the tangent
        // scale and mapped back. For 100-200 Hz at 500 Hz, w1 is 0.727 and w2 is 3.078, their
        // geometric mean is 1.495, and the centre is about 156.2 Hz, not 150.
        const double w1 = std::tan(M_PI * low / fs), w2 = std::tan(M_PI * high / fs);
        const double centre = fs / M_PI * std::atan(std::sqrt(w1 * w2));
        for (int order = 1; order <= 8; ++order) {
            const BandPassFilter f = bandFilter(order, fs, low, high);
            // A band-pass of order n has 2n poles, and a section takes two of them, so there are n
            // sections.
            QCOMPARE(f.sectionCount(), order);
            QVERIFY2(std::abs(gainAt(f, centre, fs) - 1) < 1e-9, QByteArray::number(order));
            QVERIFY2(std::abs(gainAt(f, low, fs) - M_SQRT1_2) < 1e-9, QByteArray::number(order));
            QVERIFY2(std::abs(gainAt(f, high, fs) - M_SQRT1_2) < 1e-9, QByteArray::number(order));
        }
    }

    // The fixture input's output equals the reference filter's within 1e-9 of the input's range at
    // 500 Hz; at 1000 Hz a 0.05 Hz edge puts poles so near z = 1 that one unit in the last place of a
    // coefficient moves the output by about 2e-9, hence 1e-8 there.
    void outputAsReference()
    {
        for (const Case &c : readCases()) {
            const Signal input = fixtureInput(int(c.fs));
            // Equal lengths are needed before the loop below indexes both signals with i.
            QCOMPARE(input.size(), c.output.size());
            BandPassFilter f = bandFilter(c.order, c.fs, c.low, c.high);
            // The remainder is a valid channel index for any order, and different orders can
            // exercise different channels.
            const Signal out = runChannel(f, input, c.order % BandPassFilter::ChannelCount);
            double worst = 0;
            for (size_t i = 0; i < out.size(); ++i)
                worst = std::max(worst, std::abs(out[i] - c.output[i]));
            const double limit = (c.fs > 500 ? 1e-8 : 1e-9) * largestMagnitude(input);
            QVERIFY2(worst <= limit, QByteArray::number(c.order) + " at " + QByteArray::number(c.low) + "-"
                         + QByteArray::number(c.high) + "/" + QByteArray::number(c.fs) + ": "
                         + QByteArray::number(worst, 'g', 3));
        }
    }

    // A signal on one channel leaves the others at 0, and each channel equals a one-channel run.
    void channelsIndependent()
    {
        const Signal input = fixtureInput(500);
        for (int channel = 0; channel < BandPassFilter::ChannelCount; ++channel) {
            BandPassFilter f = bandFilter(8, 500, 1, 20);
            std::vector<Signal> data(BandPassFilter::ChannelCount, Signal(input.size(), 0.0));
            // The other channels get real buffers of zeros, not the null pointers of runChannel(),
            // so anything leaking into them can be seen.
            data[size_t(channel)] = input;
            double *channels[BandPassFilter::ChannelCount];
            for (int i = 0; i < BandPassFilter::ChannelCount; ++i)
                channels[i] = data[size_t(i)].data();
            // Two blocks: the histories carry across calls.
            f.process(300, channels);
            // The reference to the pointer matters: it moves the array's own entries on to sample
            // 300, where the second block starts.
            for (double *&p : channels)
                p += 300;
            f.process(int(input.size()) - 300, channels);

            // The comparison run uses channel 0 and a single block, so equality shows that neither
            // the channel number nor the split changes the result.
            BandPassFilter alone = bandFilter(8, 500, 1, 20);
            const Signal expected = runChannel(alone, input, 0);
            for (int i = 0; i < BandPassFilter::ChannelCount; ++i) {
                if (i == channel)
                    QVERIFY(data[size_t(i)] == expected);
                else
                    QVERIFY(std::all_of(data[size_t(i)].begin(), data[size_t(i)].end(),
                                        [](double v) { return v == 0.0; }));
            }
        }
    }

    // Setting up the same band mid-signal keeps the histories: the output runs on unchanged.
    void sameSetupMidSignal()
    {
        const Signal input = fixtureInput(500);
        BandPassFilter whole = bandFilter(6, 500, 0.05, 70);
        const Signal expected = runChannel(whole, input, 3);

        BandPassFilter f = bandFilter(6, 500, 0.05, 70);
        // The input must hold at least 400 samples for this split.
        Signal first(input.begin(), input.begin() + 400), second(input.begin() + 400, input.end());
        first = runChannel(f, first, 3);
        // Centre and width are formed with the same expressions as in bandFilter(), so the filter
        // receives exactly the same doubles as before.
        QVERIFY(f.setup(6, 500, (0.05 + 70) / 2, 70 - 0.05));
        second = runChannel(f, second, 3);
        first.insert(first.end(), second.begin(), second.end());
        QVERIFY(first == expected);
    }

    void resetGivesFreshStart()
    {
        const Signal input = fixtureInput(500);
        BandPassFilter fresh = bandFilter(4, 500, 1, 20);
        const Signal expected = runChannel(fresh, input, 5);

        BandPassFilter used = bandFilter(4, 500, 1, 20);
        // The output is dropped; this run is there to fill the histories that reset() must clear.
        // The coefficients have to survive, as no setup() follows.
        runChannel(used, input, 5);
        used.reset();
        QVERIFY(runChannel(used, input, 5) == expected);
    }

    // A band that cannot be designed keeps the previous set-up.
    void refusedBandKeepsOld_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // The edges reach setup() as centre and width: 0 to 20 arrives as centre 10 and width 20,
        // and 30 to 20 as width -10.
        QTest::newRow("low 0") << 8 << 0.0 << 20.0;
        QTest::newRow("low negative") << 8 << -1.0 << 20.0;
        QTest::newRow("low above high") << 8 << 30.0 << 20.0;
        QTest::newRow("low equals high") << 8 << 20.0 << 20.0;
        QTest::newRow("high at Nyquist") << 8 << 1.0 << 250.0;
        QTest::newRow("high above Nyquist") << 8 << 1.0 << 300.0;
        QTest::newRow("order 0") << 0 << 1.0 << 20.0;
        QTest::newRow("order 9") << 9 << 1.0 << 20.0;
        // The NaN spreads to both centre and width. Comparisons such as < and > are false for it,
        // so a range check must be written to refuse it.
        QTest::newRow("not a number") << 8 << std::nan("") << 20.0;
    }
    void refusedBandKeepsOld()
    {
        QFETCH(int, order);
        QFETCH(double, low);
        QFETCH(double, high);
        const Signal input = fixtureInput(500);
        BandPassFilter kept = bandFilter(3, 500, 1, 20);
        const Signal expected = runChannel(kept, input, 1);

        BandPassFilter f = bandFilter(3, 500, 1, 20);
        QVERIFY(!f.setup(order, 500, (low + high) / 2, high - low));
        QCOMPARE(f.sectionCount(), 3);
        QVERIFY(runChannel(f, input, 1) == expected);

        // With no earlier set-up to keep, a refused band leaves a filter that passes the signal
        // through unchanged.
        BandPassFilter never;
        QVERIFY(!never.setup(order, 500, (low + high) / 2, high - low));
        Signal untouched = input;
        QVERIFY(runChannel(never, untouched, 1) == input);
    }
};

QTEST_APPLESS_MAIN(TestBandPassFilter)
#include "tst_bandpassfilter.moc"
