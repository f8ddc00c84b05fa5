// The NeuQuant colour quantiser in double precision (see neuquant.h).
#include "engine/io/neuquant.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Trains a row of 256 colour neurons on sampled pixels, then rounds them into a palette that can
// be searched by colour. The constructor runs the stages in order: it seeds m_network, lets Learn
// pull neurons towards samples through Contest, Move and MoveNeighbours, fills m_palette, and has
// BuildIndex sort a copy by green. Nearest reads just that copy and the green index, and changes
// nothing. Pixels and palette run red, green, blue, while neurons and sorted rows run blue, green,
// red.
constexpr int32_t kReserved = 3;
constexpr int32_t kEntries = 256;
}  // namespace

CNeuQuant::CNeuQuant(const uint8_t* rgb, int32_t count, int32_t factor) {
    m_network[0] = Neuron{0, 0, 0, 1.0 / kEntries, 0};
    m_network[1] = Neuron{255, 255, 255, 1.0 / kEntries, 0};
    // Neuron fields start with blue, hence rgb[2] first. The count test keeps an empty image from
    // being read.
    m_network[2] = count > 0 ? Neuron{static_cast<double>(rgb[2]), static_cast<double>(rgb[1]),
                                      static_cast<double>(rgb[0]), 1.0 / kEntries, 0}
                             : Neuron{0, 0, 0, 1.0 / kEntries, 0};
    for (int32_t i = kReserved; i < kEntries; ++i) {
        // Spreads the trainable neurons along a grey ramp, from 0 at entry 3 to about 254 at entry
        // 255.
        const double grey = (i - kReserved) * 255.0 / (kEntries - kReserved);
        m_network[i] = Neuron{grey, grey, grey, 1.0 / kEntries, 0};
    }
    // Learn divides by the factor, so anything below 1 is raised to 1.
    if (count > 0) Learn(rgb, count, factor < 1 ? 1 : factor);
    m_palette.resize(kEntries * 3);
    for (int32_t i = 0; i < kEntries; ++i) {
        // Clamped before the cast, because converting an out-of-range double to uint8_t is
        // undefined.
        const auto channel = [](double v) { return static_cast<uint8_t>(std::clamp(std::floor(v + 0.5), 0.0, 255.0)); };
        m_palette[i * 3 + 0] = channel(m_network[i].r);
        m_palette[i * 3 + 1] = channel(m_network[i].g);
        m_palette[i * 3 + 2] = channel(m_network[i].b);
    }
    BuildIndex();
}

int32_t CNeuQuant::Contest(double b, double g, double r) {
    double bestDistance = 1e30;
    double bestBiased = 1e30;
    int32_t bestBiasedAt = kReserved;
    for (int32_t i = kReserved; i < kEntries; ++i) {
        Neuron& n = m_network[i];
        const double distance = std::fabs(n.b - b) + std::fabs(n.g - g) + std::fabs(n.r - r);
        if (distance < bestDistance) bestDistance = distance;
        // A positive bias makes a neuron look closer than it is. Bias grows a little in each
        // contest and drops by 1 on a win, so neurons that rarely win get their turn and the
        // palette does not collapse onto a few colours.
        const double biased = distance - n.bias;
        if (biased < bestBiased) {
            bestBiased = biased;
            bestBiasedAt = i;
        }
        n.frequency -= n.frequency / 1024.0;
        n.bias += n.frequency;
    }
    m_network[bestBiasedAt].frequency += 1.0 / 1024.0;
    m_network[bestBiasedAt].bias -= 1.0;
    return bestBiasedAt;
}

void CNeuQuant::Move(int32_t i, double alpha, double b, double g, double r) {
    Neuron& n = m_network[i];
    // Alpha counts in 1024ths: 1024 lands on the sample, 512 goes halfway, so 100 pulled towards
    // 200 becomes 150.
    n.b -= alpha * (n.b - b) / 1024.0;
    n.g -= alpha * (n.g - g) / 1024.0;
    n.r -= alpha * (n.r - r) / 1024.0;
}

void CNeuQuant::MoveNeighbours(int32_t radius, int32_t i, double alpha, double b, double g, double r) {
    const double square = static_cast<double>(radius) * radius;
    for (int32_t k = 1; k < radius; ++k) {
        // The pull fades with the square of the distance: at radius 32, a neighbour 16 away gets
        // (1024 - 256) / 1024, or 0.75 of alpha.
        const double weight = alpha * (square - static_cast<double>(k) * k) / square;
        for (int32_t j : {i - k, i + k}) {
            // Skipping indexes below kReserved keeps the reserved colours fixed.
            if (j < kReserved || j >= kEntries) continue;
            Neuron& n = m_network[j];
            n.b -= weight * (n.b - b) / 1024.0;
            n.g -= weight * (n.g - g) / 1024.0;
            n.r -= weight * (n.r - r) / 1024.0;
        }
    }
}

void CNeuQuant::Learn(const uint8_t* rgb, int32_t count, int32_t factor) {
    const int32_t samples = count / factor;
    const int32_t delta = samples / 100;
    const int32_t alphaDecay = 30 + (factor - 1) / 3;
    // The step is a prime that does not divide count, so the walk reaches every pixel before
    // repeating one. A count of 998 is 2 * 499 and takes 491. The last choice, 503, needs no test,
    // as a multiple of all four primes does not fit in int32_t.
    int32_t step = 499;
    if (count % 499 == 0) {
        step = 491;
        if (count % 491 == 0) {
            step = 487;
            if (count % 487 == 0) step = 503;
        }
    }
    int32_t alpha = 1024;
    int32_t radius = 2048;
    // The radius is kept in 64ths, so 2048 means 32 entries. A width of 1 is treated as 0, since
    // it would reach no neighbour.
    int32_t entries = radius / 64;
    if (entries <= 1) entries = 0;
    int64_t position = 0;
    for (int32_t s = 0; s < samples; ++s) {
        const uint8_t* p = rgb + position * 3;
        const double r = p[0], g = p[1], b = p[2];
        int32_t chosen = -1;
        // Samples equal to a reserved colour train nothing, as the palette already holds them
        // exactly.
        for (int32_t i = 0; i < kReserved && chosen < 0; ++i) {
            if (m_network[i].b == b && m_network[i].g == g && m_network[i].r == r) chosen = i;
        }
        if (chosen < 0) {
            chosen = Contest(b, g, r);
            Move(chosen, alpha, b, g, r);
            if (entries > 0) MoveNeighbours(entries, chosen, alpha, b, g, r);
        }
        position = (position + step) % count;
        // Cools about a hundred times over the run. With fewer than 100 samples delta is 0, and
        // testing that first avoids a modulo by zero.
        if (delta == 0 || (s + 1) % delta == 0) {
            // Integer division: with factor 1, alpha goes from 1024 to 990. Once alpha is below
            // alphaDecay the quotient is 0 and it stops falling, so it does not reach zero.
            alpha -= alpha / alphaDecay;
            radius -= radius / 30;
            entries = radius / 64;
            if (entries <= 1) entries = 0;
        }
    }
}

void CNeuQuant::BuildIndex() {
    for (int32_t i = 0; i < kEntries; ++i) {
        m_sorted[i][0] = m_palette[i * 3 + 2];
        m_sorted[i][1] = m_palette[i * 3 + 1];
        m_sorted[i][2] = m_palette[i * 3 + 0];
        m_sorted[i][3] = i;
    }
    std::sort(m_sorted.begin(), m_sorted.end(), [](const std::array<int32_t, 4>& a, const std::array<int32_t, 4>& b) {
        // Equal greens fall back to the original index, because std::sort does not keep the order
        // of ties.
        return a[1] < b[1] || (a[1] == b[1] && a[3] < b[3]);
    });
    int32_t at = 0;
    for (int32_t green = 0; green < 256; ++green) {
        while (at < kEntries && m_sorted[at][1] < green) ++at;
        // The first row whose green is at least this value, or 256 when there is none; Nearest
        // accepts that as an upward scan already finished.
        m_greenIndex[green] = at;
    }
}

int32_t CNeuQuant::Nearest(int32_t red, int32_t green, int32_t blue) const {
    // Above 765, the largest distance between two in-range colours, so the first row examined is
    // accepted.
    int32_t best = 1000;
    int32_t found = 0;
    int32_t up = m_greenIndex[std::clamp(green, 0, 255)];
    int32_t down = up - 1;
    while (up < kEntries || down >= 0) {
        if (up < kEntries) {
            const std::array<int32_t, 4>& n = m_sorted[static_cast<size_t>(up)];
            int32_t d = n[1] - green;
            // Rows are sorted by green, so the green gap alone is a lower bound for this row and
            // those beyond it. Once it reaches the best total, this direction is closed by moving
            // its index out of range.
            if (d >= best) {
                up = kEntries;
            } else {
                ++up;
                d += std::abs(n[0] - blue) + std::abs(n[2] - red);
                if (d < best) {
                    best = d;
                    found = n[3];
                }
            }
        }
        if (down >= 0) {
            const std::array<int32_t, 4>& n = m_sorted[static_cast<size_t>(down)];
            int32_t d = green - n[1];
            if (d >= best) {
                down = -1;
            } else {
                --down;
                d += std::abs(n[0] - blue) + std::abs(n[2] - red);
                if (d < best) {
                    best = d;
                    found = n[3];
                }
            }
        }
    }
    return found;
}
