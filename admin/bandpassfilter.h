#pragma once

#include <array>
#include <cstddef>

// Butterworth band-pass of prototype order 1 to 8 over 8 channels, each channel with its own history.
// The design follows the usual analogue route (prewarped edges, low-pass to band-pass, bilinear
// transform) and pairs the poles and zeros into second-order sections nearest first, the section with
// the poles nearest the unit circle last and the gain in the first; each section runs in transposed
// direct form II. Everything is double: float samples would round the output by about 6e-8.
class BandPassFilter
{
public:
    static constexpr int MaxOrder = 8;
    static constexpr int ChannelCount = 8;
    // b0, b1, b2, a0, a1, a2 with a0 = 1.
    using Section = std::array<double, 6>;

    // Edges at centreHz -/+ widthHz / 2. A band that cannot be designed (low <= 0, low >= high,
    // high >= sampleRate / 2, order outside 1..8) leaves the previous set-up and gives false.
    // The histories are kept (a running signal goes on through the new sections).
    bool setup(int order, double sampleRate, double centreHz, double widthHz);
    // Clears the history of every channel.
    void reset();
    // Filters count samples of each of the 8 channels in place; channels[i] may be null to skip one.
    void process(int count, double *const *channels);

    bool isSetUp() const { return m_sectionCount > 0; }
    int sectionCount() const { return m_sectionCount; }
    const Section &section(int i) const { return m_sections[size_t(i)]; }

    // The sections of a band, designed without touching any filter; false when it cannot be designed.
    static bool design(int order, double sampleRate, double lowHz, double highHz,
                       std::array<Section, MaxOrder> &sections);

private:
    std::array<Section, MaxOrder> m_sections {};
    int m_sectionCount = 0;
    // Two state values per section and channel.
    std::array<std::array<std::array<double, 2>, MaxOrder>, ChannelCount> m_state {};
};
