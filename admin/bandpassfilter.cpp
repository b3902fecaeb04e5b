#include "bandpassfilter.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace {

using Complex = std::complex<double>;
using FilterState = std::array<std::array<std::array<double, 2>, BandPassFilter::MaxOrder>, BandPassFilter::ChannelCount>;

bool isReal(const Complex &c)
{
    return c.imag() == 0.0;
}

// Index of the candidate nearest to target (the first of equal distances).
size_t nearestIndex(const std::vector<double> &candidates, const Complex &target)
{
    size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < candidates.size(); ++i) {
        const double d = std::abs(Complex(candidates[i]) - target);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The poles split into one of each conjugate pair (upper half plane) and the real ones, each group
// ordered by real part, then by the size of the imaginary part.
void splitPoles(const std::vector<Complex> &poles, std::vector<Complex> &upper, std::vector<Complex> &reals)
{
    const double tolerance = 100 * std::numeric_limits<double>::epsilon();
    std::vector<Complex> sorted = poles;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Complex &a, const Complex &b) {
        if (a.real() != b.real())
            return a.real() < b.real();
        return std::abs(a.imag()) < std::abs(b.imag());
    });
    std::vector<Complex> lower;
    for (const Complex &p : sorted) {
        if (std::abs(p.imag()) <= tolerance * std::abs(p))
            reals.emplace_back(p.real(), 0.0);
        else if (p.imag() > 0)
            upper.push_back(p);
        else
            lower.push_back(p);
    }
    // A conjugate pair is kept as the mean of its two halves, so both sections' halves agree.
    for (size_t i = 0; i < upper.size() && i < lower.size(); ++i)
        upper[i] = (upper[i] + std::conj(lower[i])) / 2.0;
}

// Section by section over the whole block with the 8 channels side by side: their recursions are
// independent, so they run in vector registers (AVX2 where the processor has it; the arithmetic is
// the same element by element, without contraction, so the results are the same everywhere).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
void processSideBySide(const BandPassFilter::Section *sectionList, int sections, FilterState &state, int count,
                       double *const *channels)
{
    constexpr int Channels = BandPassFilter::ChannelCount;
    for (int s = 0; s < sections; ++s) {
        const BandPassFilter::Section &k = sectionList[s];
        const double b0 = k[0], b1 = k[1], b2 = k[2], a1 = k[4], a2 = k[5];
        double z0[Channels], z1[Channels];
        for (int c = 0; c < Channels; ++c) {
            z0[c] = state[size_t(c)][size_t(s)][0];
            z1[c] = state[size_t(c)][size_t(s)][1];
        }
        for (int i = 0; i < count; ++i) {
            double in[Channels];
            for (int c = 0; c < Channels; ++c)
                in[c] = channels[c][i];
            for (int c = 0; c < Channels; ++c) {
                const double out = b0 * in[c] + z0[c];
                z0[c] = b1 * in[c] - a1 * out + z1[c];
                z1[c] = b2 * in[c] - a2 * out;
                in[c] = out;
            }
            for (int c = 0; c < Channels; ++c)
                channels[c][i] = in[c];
        }
        for (int c = 0; c < Channels; ++c) {
            state[size_t(c)][size_t(s)][0] = z0[c];
            state[size_t(c)][size_t(s)][1] = z1[c];
        }
    }
}

} // namespace

bool BandPassFilter::design(int order, double sampleRate, double lowHz, double highHz,
                            std::array<Section, MaxOrder> &sections)
{
    if (order < 1 || order > MaxOrder || !(sampleRate > 0) || !(lowHz > 0) || !(lowHz < highHz)
        || !(highHz < sampleRate / 2))
        return false;

    // Edges as fractions of Nyquist, prewarped for the bilinear transform at a sample rate of 2.
    const double pi = 3.14159265358979323846;
    const double fs = 2.0;
    const double w1 = 2 * fs * std::tan(pi * (2 * lowHz / sampleRate) / fs);
    const double w2 = 2 * fs * std::tan(pi * (2 * highHz / sampleRate) / fs);
    const double bw = w2 - w1;
    const double wo = std::sqrt(w1 * w2);

    // Analogue prototype poles, moved to the band: each gives two.
    const int n = order;
    std::vector<Complex> analogue(size_t(2 * n));
    for (int i = 0; i < n; ++i) {
        const double m = -n + 1 + 2 * i;
        const Complex p = -std::exp(Complex(0.0, pi * m / (2 * n)));
        const Complex lp = p * (bw / 2);
        const Complex root = std::sqrt(lp * lp - wo * wo);
        analogue[size_t(i)] = lp + root;
        analogue[size_t(n + i)] = lp - root;
    }

    // Bilinear transform: n zeros at the origin go to z = 1, the n at infinity to z = -1.
    const double fs2 = 2 * fs;
    std::vector<Complex> poles(analogue.size());
    Complex denominator(1.0, 0.0);
    for (size_t i = 0; i < analogue.size(); ++i) {
        poles[i] = (fs2 + analogue[i]) / (fs2 - analogue[i]);
        denominator *= fs2 - analogue[i];
    }
    double numerator = 1.0;
    for (int i = 0; i < n; ++i)
        numerator *= fs2;
    const double gain = std::pow(bw, n) * (Complex(numerator) / denominator).real();

    std::vector<double> zeros;
    for (int i = 0; i < n; ++i)
        zeros.push_back(1.0);
    for (int i = 0; i < n; ++i)
        zeros.push_back(-1.0);

    std::vector<Complex> remaining;
    {
        std::vector<Complex> upper, reals;
        splitPoles(poles, upper, reals);
        remaining = upper;
        remaining.insert(remaining.end(), reals.begin(), reals.end());
    }

    // Pair the pole nearest the unit circle with its nearest zeros, section by section.
    std::vector<Section> built;
    while (!remaining.empty()) {
        size_t i1 = 0;
        for (size_t i = 1; i < remaining.size(); ++i)
            if (std::abs(1 - std::abs(remaining[i])) < std::abs(1 - std::abs(remaining[i1])))
                i1 = i;
        const Complex p1 = remaining[i1];
        remaining.erase(remaining.begin() + std::ptrdiff_t(i1));
        Complex p2 = std::conj(p1);
        if (isReal(p1)) {
            size_t i2 = remaining.size();
            for (size_t i = 0; i < remaining.size(); ++i)
                if (isReal(remaining[i])
                    && (i2 == remaining.size()
                        || std::abs(std::abs(remaining[i]) - 1) < std::abs(std::abs(remaining[i2]) - 1)))
                    i2 = i;
            if (i2 == remaining.size())
                return false; // a lone real pole: not a band-pass of this shape
            p2 = remaining[i2];
            remaining.erase(remaining.begin() + std::ptrdiff_t(i2));
        }
        if (zeros.size() < 2)
            return false;
        size_t j = nearestIndex(zeros, p1);
        const double z1 = zeros[j];
        zeros.erase(zeros.begin() + std::ptrdiff_t(j));
        j = nearestIndex(zeros, p1);
        const double z2 = zeros[j];
        zeros.erase(zeros.begin() + std::ptrdiff_t(j));

        const Complex a1 = -p1 - p2;
        const Complex a2 = p1 * p2;
        built.push_back({1.0, -z1 - z2, z1 * z2, 1.0, a1.real(), a2.real()});
    }
    if (int(built.size()) != n)
        return false;

    // The last section built (poles nearest the circle) runs last; the gain goes in the first.
    std::reverse(built.begin(), built.end());
    for (int k = 0; k < 3; ++k)
        built[0][size_t(k)] *= gain;
    for (const Section &s : built)
        for (double c : s)
            if (!std::isfinite(c))
                return false;
    std::copy(built.begin(), built.end(), sections.begin());
    return true;
}

bool BandPassFilter::setup(int order, double sampleRate, double centreHz, double widthHz)
{
    std::array<Section, MaxOrder> sections {};
    if (!design(order, sampleRate, centreHz - widthHz / 2, centreHz + widthHz / 2, sections))
        return false;
    m_sections = sections;
    m_sectionCount = order;
    return true;
}

void BandPassFilter::reset()
{
    for (auto &channel : m_state)
        for (auto &s : channel)
            s = {0.0, 0.0};
}

void BandPassFilter::process(int count, double *const *channels)
{
    if (count <= 0 || m_sectionCount == 0 || !channels)
        return;
    const int sections = m_sectionCount;
    const bool allChannels = std::all_of(channels, channels + ChannelCount, [](double *p) { return p != nullptr; });
    if (allChannels) {
        processSideBySide(m_sections.data(), sections, m_state, count, channels);
        return;
    }
    for (int c = 0; c < ChannelCount; ++c) {
        double *x = channels[c];
        if (!x)
            continue;
        auto &state = m_state[size_t(c)];
        for (int s = 0; s < sections; ++s) {
            const Section &k = m_sections[size_t(s)];
            const double b0 = k[0], b1 = k[1], b2 = k[2], a1 = k[4], a2 = k[5];
            double z0 = state[size_t(s)][0], z1 = state[size_t(s)][1];
            for (int i = 0; i < count; ++i) {
                const double in = x[i];
                const double out = b0 * in + z0;
                z0 = b1 * in - a1 * out + z1;
                z1 = b2 * in - a2 * out;
                x[i] = out;
            }
            state[size_t(s)][0] = z0;
            state[size_t(s)][1] = z1;
        }
    }
}
