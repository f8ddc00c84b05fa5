// The path record: editing operations, the curve construction (straight or
// smooth by quadratic subdivision) and position look-up along the curve.
#include <algorithm>
#include <cmath>

#include "engine/object/path.h"

namespace {

// Keeps a path as editable control points and derives from them a polyline whose points carry
// their distance from the start. An edit changes m_points and then runs ComputeCurve, which
// refills m_curve, with Subdivide for smooth paths, and sets m_length last; Clear resets all three
// itself. GetPosition reads only the derived data, so an edit that skipped the rebuild would leave
// it answering for the old shape.
constexpr float kPi = 3.1415927f;

PathCurvePoint Mid(const PathCurvePoint& a, const PathCurvePoint& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.speed + b.speed) / 2, 0.0f};
}

PathCurvePoint FromPoint(const PathPoint& p) { return {p.x, p.y, p.speed, 0.0f}; }

}  // namespace

int32_t CPath::AddPoint(float x, float y, float speed) {
    const int32_t index = GetNumber();
    InsertPoint(index, x, y, speed);
    return index;
}

// An index equal to the point count is accepted and appends, which AddPoint relies on. A full
// vector first gets room for six more points.
void CPath::InsertPoint(int32_t index, float x, float y, float speed) {
    if (index < 0 || index > GetNumber()) return;
    if (m_points.size() == m_points.capacity()) m_points.reserve(m_points.size() + 6);
    m_points.insert(m_points.begin() + index, PathPoint{x, y, speed});
    ComputeCurve();
}

void CPath::ChangePoint(int32_t index, float x, float y, float speed) {
    if (index < 0 || index >= GetNumber()) return;
    m_points[static_cast<size_t>(index)] = PathPoint{x, y, speed};
    ComputeCurve();
}

void CPath::DeletePoint(int32_t index) {
    if (index < 0 || index >= GetNumber()) return;
    m_points.erase(m_points.begin() + index);
    ComputeCurve();
}

// Swapping with empty temporaries gives the storage back, which clear() need not do. Without
// points the curve is empty and its length zero, so no rebuild is needed.
void CPath::Clear() {
    std::vector<PathPoint>().swap(m_points);
    std::vector<PathCurvePoint>().swap(m_curve);
    m_length = 0.0f;
}

void CPath::Assign(const CPath& source) {
    if (&source == this) return;
    m_kind = source.m_kind;
    m_closed = source.m_closed;
    m_precision = source.m_precision;
    m_points.assign(source.m_points.begin(), source.m_points.end());
    m_points.shrink_to_fit();
    ComputeCurve();
}

void CPath::Append(const CPath* source) {
    if (source == nullptr || source->m_points.empty()) return;
    const std::vector<PathPoint> copy = source->m_points;  // the source may be this path
    m_points.insert(m_points.end(), copy.begin(), copy.end());
    ComputeCurve();
}

void CPath::Shift(float dx, float dy) {
    for (PathPoint& p : m_points) {
        p.x += dx;
        p.y += dy;
    }
    ComputeCurve();
}

void CPath::GetCentre(float* cx, float* cy) const {
    // The starting bounds are opposite numbers, so without points each sum is zero. The result is
    // the middle of the box, not the mean: x values 0, 0 and 10 give 5.
    float minX = 100000000.0f, maxX = -100000000.0f, minY = 100000000.0f, maxY = -100000000.0f;
    for (const PathPoint& p : m_points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    *cx = (minX + maxX) / 2;
    *cy = (minY + maxY) / 2;
}

void CPath::Rotate(float angle) {
    float cx, cy;
    GetCentre(&cx, &cy);
    const float a = angle * kPi / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    for (PathPoint& p : m_points) {
        // Both offsets are taken before p.x is overwritten. With y growing downwards, 90 degrees
        // makes c about 0 and s 1, so a point 10 to the right of the centre ends 10 above it.
        const float dx = p.x - cx, dy = p.y - cy;
        p.x = cx + dx * c + dy * s;
        p.y = cy + dy * c - dx * s;
    }
    ComputeCurve();
}

void CPath::Rescale(float sx, float sy) {
    float cx, cy;
    GetCentre(&cx, &cy);
    for (PathPoint& p : m_points) {
        p.x = cx + (p.x - cx) * sx;
        p.y = cy + (p.y - cy) * sy;
    }
    ComputeCurve();
}

void CPath::Mirror() {
    float cx, cy;
    GetCentre(&cx, &cy);
    for (PathPoint& p : m_points) p.x = 2 * cx - p.x;
    ComputeCurve();
}

void CPath::Flip() {
    float cx, cy;
    GetCentre(&cx, &cy);
    for (PathPoint& p : m_points) p.y = 2 * cy - p.y;
    ComputeCurve();
}

void CPath::Reverse() {
    if (m_points.size() < 2) return;
    std::reverse(m_points.begin(), m_points.end());
    ComputeCurve();
}

void CPath::SetKind(int32_t kind) {
    m_kind = (kind == 0 || kind == 1) ? kind : 0;
    ComputeCurve();
}

void CPath::SetClosed(bool closed) {
    m_closed = closed;
    ComputeCurve();
}

void CPath::SetPrecision(int32_t precision) {
    m_precision = std::clamp(precision, 0, 8);
    ComputeCurve();
}

void CPath::Load(int32_t kind, bool closed, int32_t precision, std::vector<PathPoint> points) {
    m_kind = kind;
    m_closed = closed;
    // The subdivision doubles its points per level: a stored precision beyond
    // the setter's range would make the curve grow without bound.
    m_precision = std::clamp(precision, 0, 8);
    m_points = std::move(points);
    m_points.shrink_to_fit();
    ComputeCurve();
}

const PathPoint& CPath::GetPoint(int32_t index) const {
    static const PathPoint kNone{0.0f, 0.0f, 1.0f};
    if (index < 0 || index >= GetNumber()) return kNone;
    return m_points[static_cast<size_t>(index)];
}

// Adds the inner points of the quadratic curve from p0 to p2 with control point p1, in curve
// order: first half, middle, second half. The ends are left to the caller. For (0,0), (10,0),
// (10,10) the middle is (7.5, 2.5). One call adds at most 2^depth - 1 points, 15 at depth 4.
void CPath::Subdivide(int32_t depth, const PathCurvePoint& p0, const PathCurvePoint& p1,
                      const PathCurvePoint& p2) {
    if (depth <= 0) return;
    const PathCurvePoint m{(p0.x + 2 * p1.x + p2.x) / 4, (p0.y + 2 * p1.y + p2.y) / 4,
                           (p0.speed + 2 * p1.speed + p2.speed) / 4, 0.0f};
    const float ax = p1.x - p0.x, ay = p1.y - p0.y;
    // A half is split further only while p1 lies more than 4 units from that half's outer end; 16
    // is the squared distance.
    if (ax * ax + ay * ay > 16) Subdivide(depth - 1, p0, Mid(p0, p1), m);
    m_curve.push_back(m);
    const float bx = p1.x - p2.x, by = p1.y - p2.y;
    if (bx * bx + by * by > 16) Subdivide(depth - 1, m, Mid(p1, p2), p2);
}

void CPath::ComputeCurve() {
    m_curve.clear();
    const int32_t n = GetNumber();
    if (m_kind == 1) {
        if (n > 0) {
            if (!m_closed) m_curve.push_back(FromPoint(m_points[0]));
            // Each smooth piece runs from the midpoint of a-b to the midpoint of b-c and bends
            // towards b. A closed path has n pieces, wrapping by the modulo; an open one has n -
            // 2, so 4 points give last = 1 and fewer than 3 give no piece.
            const int32_t last = m_closed ? n - 1 : n - 3;
            for (int32_t i = 0; i <= last; ++i) {
                const PathCurvePoint a = FromPoint(m_points[static_cast<size_t>(i % n)]);
                const PathCurvePoint b = FromPoint(m_points[static_cast<size_t>((i + 1) % n)]);
                const PathCurvePoint c = FromPoint(m_points[static_cast<size_t>((i + 2) % n)]);
                Subdivide(m_precision, Mid(a, b), b, Mid(b, c));
            }
            if (m_closed) {
                // At precision 0 Subdivide adds nothing, and front() may not be called on an empty
                // curve.
                if (!m_curve.empty()) m_curve.push_back(m_curve.front());
            } else {
                m_curve.push_back(FromPoint(m_points[static_cast<size_t>(n - 1)]));
            }
        }
    } else {
        for (const PathPoint& p : m_points) m_curve.push_back(FromPoint(p));
        // Repeating the first point makes the closing edge count: a square of side 10 has length
        // 40 closed and 30 open.
        if (m_closed && n > 0) m_curve.push_back(FromPoint(m_points[0]));
    }
    float l = 0.0f;
    for (size_t i = 0; i < m_curve.size(); ++i) {
        if (i > 0) {
            const float dx = m_curve[i].x - m_curve[i - 1].x, dy = m_curve[i].y - m_curve[i - 1].y;
            l += std::sqrt(dx * dx + dy * dy);
        }
        m_curve[i].l = l;
    }
    m_length = m_curve.empty() ? 0.0f : m_curve.back().l;
}

PathCurvePoint CPath::GetPosition(float t) const {
    const size_t n = m_curve.size();
    if (n == 0) return PathCurvePoint{0.0f, 0.0f, 100.0f, 0.0f};
    if (n == 1 || m_length == 0.0f) return m_curve[0];
    if (!(t > 0.0f)) return m_curve[0];  // also NaN
    if (t >= 1.0f) return m_curve[n - 1];
    const float d = m_length * t;
    // The search stops at n - 2 so that i + 1 stays valid. With lengths 0, 10, 20, 30, 40 and t =
    // 0.625, d is 25, i ends at 2 and f is 0.5.
    size_t i = 0;
    while (i + 2 < n && d >= m_curve[i + 1].l) ++i;
    const PathCurvePoint& a = m_curve[i];
    const PathCurvePoint& b = m_curve[i + 1];
    const float s = b.l - a.l;
    if (s == 0.0f) return a;
    const float f = (d - a.l) / s;
    return PathCurvePoint{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.speed + (b.speed - a.speed) * f, d};
}
