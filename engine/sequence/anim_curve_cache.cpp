// The sample cache of a curve channel (linear, bezier, centripetal
// catmull-rom) and the evaluation of a channel at a position.
#include <algorithm>
#include <cmath>

#include "engine/core/console.h"
#include "engine/sequence/anim_curve.h"

namespace {

// The cache of one channel holds at most this many samples: iterations
// beyond what fits (a damaged data file, a script's mistake) are cut down
// rather than exhausting memory.
constexpr int64_t kMaxCacheSamples = 1 << 20;

// Samples per segment for `perIteration` samples per iteration, 0 for
// iterations below 1.
int32_t SegmentSamples(const CAnimCurveChannel* channel, int64_t perIteration) {
    if (channel->iterations < 1) return 0;
    const int64_t segments = static_cast<int64_t>(channel->points.size()) - 1;
    const int64_t wanted = perIteration * channel->iterations;
    const int64_t room = segments > 0 ? kMaxCacheSamples / segments : kMaxCacheSamples;
    return static_cast<int32_t>(std::max<int64_t>(1, std::min(wanted, room)));
}

struct Pair {
    double x, y;
};

Pair Mix(const Pair& a, double wa, const Pair& b, double wb, double divisor) {
    return Pair{(wa * a.x + wb * b.x) / divisor, (wa * a.y + wb * b.y) / divisor};
}

// Knot interval: the square root of the distance; a zero squared distance
// counts as 0.0001 so that repeated points still give a usable interval.
double KnotInterval(const Pair& a, const Pair& b) {
    double squared = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    if (squared == 0.0) squared = 0.0001;
    return std::sqrt(std::sqrt(squared));
}

void BuildLinear(CAnimCurveChannel* channel) {
    for (const CCurvePoint* point : channel->points) {
        CurveSample& sample = channel->AddCachePoint();
        sample.x = point->posx;
        sample.y = point->value;
    }
}

void AppendLast(CAnimCurveChannel* channel) {
    const CCurvePoint* last = channel->points.back();
    CurveSample& sample = channel->AddCachePoint();
    sample.x = last->posx;
    sample.y = last->value;
}

void BuildBezier(CAnimCurveChannel* channel) {
    const std::vector<CCurvePoint*>& points = channel->points;
    if (points.size() < 2) {
        DebugConsole->Output("Cannot evaluate bezier animation curve, a minimum of 2 points is required\n");
        return;
    }
    const int32_t samples = SegmentSamples(channel, 2);
    const float step = samples > 0 ? 1.0f / static_cast<float>(samples) : 0.0f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const CCurvePoint& from = *points[i];
        const CCurvePoint& to = *points[i + 1];
        const Pair p0{from.posx, from.value};
        const Pair p1{p0.x + from.outX, p0.y + from.outY};
        const Pair p3{to.posx, to.value};
        const Pair p2{p3.x + to.inX, p3.y + to.inY};
        for (int32_t j = 0; j < samples; ++j) {
            const float t = static_cast<float>(j) * step;
            const float u = 1.0f - t;
            const float a = u * u * u, b = 3.0f * u * u * t, c = 3.0f * u * t * t, d = t * t * t;
            CurveSample& sample = channel->AddCachePoint();
            sample.x = static_cast<float>(a * p0.x + b * p1.x + c * p2.x + d * p3.x);
            sample.y = static_cast<float>(a * p0.y + b * p1.y + c * p2.y + d * p3.y);
        }
    }
    AppendLast(channel);
}

void BuildCatmullRom(CAnimCurveChannel* channel) {
    const std::vector<CCurvePoint*>& points = channel->points;
    if (points.size() < 2) {
        DebugConsole->Output("Cannot evaluate catmull-rom animation curve, a minimum of 2 points is required\n");
        return;
    }
    // Values are normalised to their range (a range of 1 or less is kept).
    float low = 3.4028235e38f, high = 1.1754944e-38f;
    for (const CCurvePoint* point : points) {
        low = std::min(low, point->value);
        high = std::max(high, point->value);
    }
    float range = high - low;
    if (!(range > 1.0f)) range = 1.0f;
    // The points padded with a copy of the first and of the last.
    std::vector<Pair> padded;
    padded.reserve(points.size() + 2);
    auto normalised = [&](const CCurvePoint* p) { return Pair{p->posx, (p->value - low) / range}; };
    padded.push_back(normalised(points.front()));
    for (const CCurvePoint* point : points) padded.push_back(normalised(point));
    padded.push_back(normalised(points.back()));

    const int32_t iterations = SegmentSamples(channel, 1);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Pair& a = padded[i];
        const Pair& b = padded[i + 1];
        const Pair& c = padded[i + 2];
        const Pair& d = padded[i + 3];
        const double t0 = 0.0;
        const double t1 = KnotInterval(a, b);
        const double t2 = t1 + KnotInterval(b, c);
        const double t3 = t2 + KnotInterval(c, d);
        double previousX = points[i]->posx;
        const double endX = points[i + 1]->posx;
        for (int32_t j = 0; j < iterations; ++j) {
            const double s = t1 + static_cast<double>(j) * (t2 - t1) / static_cast<double>(iterations);
            const Pair a1 = Mix(a, t1 - s, b, s - t0, t1 - t0);
            const Pair a2 = Mix(b, t2 - s, c, s - t1, t2 - t1);
            const Pair a3 = Mix(c, t3 - s, d, s - t2, t3 - t2);
            const Pair b1 = Mix(a1, t2 - s, a2, s - t0, t2 - t0);
            const Pair b2 = Mix(a2, t3 - s, a3, s - t1, t3 - t1);
            const Pair point = Mix(b1, t2 - s, b2, s - t1, t2 - t1);
            double x = std::max(point.x, previousX);
            x = std::min(x, endX);
            previousX = x;
            CurveSample& sample = channel->AddCachePoint();
            sample.x = static_cast<float>(x);
            sample.y = static_cast<float>(point.y * range + low);
        }
    }
    AppendLast(channel);
}

bool CacheIsStale(CAnimCurveChannel* channel) {
    if (channel->cache.empty()) return true;
    if (channel->m_checkStamp == SequenceStamp_Counter()) return false;
    channel->m_checkStamp = SequenceStamp_Counter();
    for (const CCurvePoint* point : channel->points) {
        if (point != nullptr && point->m_changeStamp > channel->m_changeStamp) return true;
    }
    return false;
}

}  // namespace

void AnimCurveChannel_BuildCache(CAnimCurveChannel* channel) {
    if (channel == nullptr) return;
    channel->cache.clear();
    // Points the script left empty (null entries) are not sampled.
    channel->points.erase(std::remove(channel->points.begin(), channel->points.end(), nullptr),
                          channel->points.end());
    switch (channel->type) {
        case ANIMCURVE_BEZIER: BuildBezier(channel); break;
        case ANIMCURVE_CATMULL_ROM: BuildCatmullRom(channel); break;
        default: BuildLinear(channel); break;
    }
    // The newest stamp of the channel and its points: a point changed later
    // takes a greater stamp, so the next staleness test sees it.
    channel->m_changeStamp = channel->NewestStamp();
}

void AnimCurveChannel_RefreshCache(CAnimCurveChannel* channel) {
    if (channel != nullptr && CacheIsStale(channel)) AnimCurveChannel_BuildCache(channel);
}

float AnimCurveChannel_Evaluate(CAnimCurveChannel* channel, float x) {
    if (channel == nullptr) return 0.0f;
    AnimCurveChannel_RefreshCache(channel);
    const std::vector<CurveSample>& cache = channel->cache;
    if (cache.empty()) return 0.0f;
    if (cache.size() == 1) return cache[0].y;
    x = std::clamp(x, 0.0f, 1.0f);
    // The last sample whose x is not above the position (never the last one).
    int32_t lo = 0, hi = static_cast<int32_t>(cache.size()) - 1;
    int32_t mid = hi >> 1;
    while (mid != lo) {
        if (cache[static_cast<size_t>(mid)].x <= x) {
            lo = mid;
        } else {
            hi = mid;
        }
        mid = (lo + hi) >> 1;
    }
    const CurveSample& a = cache[static_cast<size_t>(mid)];
    const CurveSample& b = cache[static_cast<size_t>(mid) + 1];
    if (a.x == b.x) return a.y;
    return (x - a.x) / (b.x - a.x) * (b.y - a.y) + a.y;
}
