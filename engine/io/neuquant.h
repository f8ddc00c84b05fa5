// The NeuQuant colour quantiser: a 256-colour palette learnt from sampled
// pixels (three entries reserved: black, white, the first sample), and the
// nearest palette entry of any colour.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class CNeuQuant {
public:
    // Learns from `count` RGB pixels (3 bytes each) sampling one in `factor`.
    CNeuQuant(const uint8_t* rgb, int32_t count, int32_t factor);
    // The palette as 256 RGB triples.
    const std::vector<uint8_t>& Palette() const { return m_palette; }
    // The index of the palette entry nearest to the colour.
    int32_t Nearest(int32_t red, int32_t green, int32_t blue) const;

private:
    struct Neuron {
        double b, g, r;
        double frequency;
        double bias;
    };
    void Learn(const uint8_t* rgb, int32_t count, int32_t factor);
    int32_t Contest(double b, double g, double r);
    void Move(int32_t i, double alpha, double b, double g, double r);
    void MoveNeighbours(int32_t radius, int32_t i, double alpha, double b, double g, double r);
    void BuildIndex();

    Neuron m_network[256];
    std::vector<uint8_t> m_palette;
    // Entries sorted by green: (b, g, r, original index).
    std::array<std::array<int32_t, 4>, 256> m_sorted{};
    int32_t m_greenIndex[256];
};
