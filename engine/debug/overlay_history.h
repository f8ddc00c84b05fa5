// A ring of (x, y) points that keeps the last `capacity` points; the offset
// is the index of the oldest once the ring is full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct HistoryPoint {
    float x, y;
};

class HistoryRing {
public:
    explicit HistoryRing(int32_t capacity = 2000) : m_capacity(capacity > 0 ? capacity : 1) {
        m_points.reserve(static_cast<size_t>(m_capacity));
    }
    void AddPoint(float x, float y) {
        if (static_cast<int32_t>(m_points.size()) < m_capacity) {
            m_points.push_back({x, y});
            return;
        }
        m_points[static_cast<size_t>(m_offset)] = {x, y};
        m_offset = (m_offset + 1) % m_capacity;
    }
    int32_t Size() const { return static_cast<int32_t>(m_points.size()); }
    int32_t Offset() const { return m_offset; }
    // The i-th point from the oldest.
    const HistoryPoint& At(int32_t i) const {
        return m_points[static_cast<size_t>((m_offset + i) % static_cast<int32_t>(m_points.size()))];
    }

private:
    int32_t m_capacity;
    int32_t m_offset = 0;
    std::vector<HistoryPoint> m_points;
};
