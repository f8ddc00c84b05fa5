// Values of real and colour channels: the per-channel point lists built from
// the keyframes (and their curves), value lookup, integration, and the image
// index of sprite-frames tracks.
#include <cfloat>
#include <cmath>

#include "engine/core/console.h"
#include "engine/sequence/anim_curve.h"
#include "engine/sequence/sequence_track.h"

namespace {

using Point = CSequenceParameterTrack::Point;

// Rebuilds channel c's points from the keyframes (sequence length L).
void RebuildChannel(CSequenceParameterTrack* track, int32_t c, float length) {
    // Must come before the reference is taken, since a resize can move the elements.
    if (static_cast<int32_t>(track->cache.size()) < c + 1) track->cache.resize(static_cast<size_t>(c) + 1);
    auto& cache = track->cache[static_cast<size_t>(c)];
    cache.built = true;
    cache.points.clear();
    const bool colour = track->type == TRACK_COLOUR;
    // End of a last key that stretches: a sequence of length 60 gives 61.
    const float e = length + 1.0f;
    const CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(track);
    if (store == nullptr) return;
    const size_t n = store->keyframes.size();
    for (size_t i = 0; i < n; ++i) {
        const Keyframe* k = store->keyframes[i];
        if (k == nullptr) continue;
        const bool last = i + 1 == n;
        const float nextTime = !last && store->keyframes[i + 1] != nullptr ? store->keyframes[i + 1]->frame : 0.0f;
        const auto* key = static_cast<const CCurveKey*>(k->Find(c));
        // Without a key for this channel the first key is used, if the track is a colour track,
        // whose one word carries all four channels, or if that key has a curve, which has channels
        // of its own. A plain real value is not shared between channels.
        if (key == nullptr) {
            key = static_cast<const CCurveKey*>(k->First());
            if (key == nullptr || (!colour && !key->HasCurve())) continue;
        }
        if (key->keyType != SEQKEY_REAL && key->keyType != SEQKEY_COLOUR) continue;
        const float t = k->frame;
        if (key->HasCurve()) {
            // The curve's samples are spread over span frames: from t = 10 with a span of 20, a
            // sample at x = 0.5 lands on frame 20. A stretched key reaches to the next key, or to
            // e when it is the last.
            float span;
            if (!k->stretch) {
                span = std::trunc(k->length);
            } else if (last) {
                if (!(e > 0.0f)) continue;
                span = std::trunc(e - t);
            } else {
                span = nextTime > t ? std::trunc(nextTime - t) : std::trunc(k->length);
            }
            CAnimCurve* curve = key->Curve();
            if (curve == nullptr) {
                DebugConsole->Output("Could not find anim curve.\n");
                continue;
            }
            if (curve->channels.empty()) continue;
            // Channels past the end of the curve use its last one: c = 3 on a curve with 2
            // channels reads index 1.
            const size_t which = static_cast<size_t>(c) < curve->channels.size() ? static_cast<size_t>(c)
                                                                                   : curve->channels.size() - 1;
            CAnimCurveChannel* channel = curve->channels[which];
            if (channel == nullptr) continue;
            AnimCurveChannel_RefreshCache(channel);
            // Brings curve values from a 0 to 255 scale to the 0 to 1 scale that plain colour keys
            // give below.
            const float scale = colour ? 1.0f / 255.0f : 1.0f;
            for (const CurveSample& s : channel->cache) cache.points.push_back({t + span * s.x, s.y * scale});
            continue;
        }
        float value;
        if (colour) {
            // Channel 0 is the top byte, and 1, 2 and 3 run up from the lowest: 0x80402010 gives
            // 0x80, 0x10, 0x20 and 0x40. SequenceTrack_Evaluate packs in the same order, so the
            // two must change together.
            static const int kShift[4] = {24, 0, 8, 16};
            const uint32_t word = static_cast<const CColorTrackKey*>(key)->colour;
            value = c >= 0 && c < 4 ? static_cast<float>((word >> kShift[c]) & 0xFFu) / 255.0f : 0.0f;
        } else {
            value = static_cast<const CRealTrackKey*>(key)->value;
        }
        cache.points.push_back({t, value});
        // The second point keeps the value flat up to the next key. For reals it sits on the next
        // key's frame, for colours one frame before it, so an interpolating colour track blends
        // over that last frame: keys at 0 and 10 give points at 0, 9 and 10.
        const float hold = colour ? 1.0f : 0.0f;
        if (!k->stretch) {
            if (k->length > 1.0f) cache.points.push_back({t + k->length - hold, value});
        } else if (last) {
            if (e - t > 1.0f) cache.points.push_back({e, value});
        } else if (nextTime > t + 1.0f) {
            cache.points.push_back({nextTime - hold, value});
        }
    }
}

bool Usable(CSequenceBaseTrack* track) {
    const CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(track);
    return SequenceTrack_IsEnabled(track) && store != nullptr && store->GetCount() > 0;
}

}  // namespace

// Rebuilds the cached points when needed, then searches them for p. For a null track, a negative
// channel or a channel without points it returns false and leaves out unwritten.
bool ParameterTrack_ValueAt(CSequenceParameterTrack* track, int32_t c, float p, float length, float* out) {
    if (track == nullptr || c < 0) return false;
    CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(track);
    bool rebuild = static_cast<int32_t>(track->cache.size()) <= c || !track->cache[static_cast<size_t>(c)].built ||
                   track->cache[static_cast<size_t>(c)].points.empty();
    if (!rebuild && store != nullptr && store->HasChangedSince(track->m_changeStamp)) rebuild = true;
    if (rebuild) {
        // The change stamp is shared by the whole track, so the channels built earlier are rebuilt
        // along with c; otherwise raising the stamp would hide that they are stale.
        const int32_t channels = std::max(static_cast<int32_t>(track->cache.size()), c + 1);
        for (int32_t i = 0; i < channels; ++i) {
            if (i == c || static_cast<size_t>(i) >= track->cache.size() || track->cache[static_cast<size_t>(i)].built) {
                RebuildChannel(track, i, length);
            }
        }
        if (store != nullptr) track->m_changeStamp = std::max(track->m_changeStamp, store->m_changeStamp);
    }
    const auto& points = track->cache[static_cast<size_t>(c)].points;
    const size_t n = points.size();
    if (n == 0) return false;
    if (p < points.front().x) {
        *out = points.front().y;
        return true;
    }
    if (p > points.back().x) {
        *out = points.back().y;
        return true;
    }
    // Binary search for the last point whose x is not above p; the tests above ensure that the
    // first point qualifies. Where points share an x the later one wins: with x = 0, 10, 10, 20
    // and p = 10, mid goes 2, 3, 2 and stops on the second 10, the start of the new key.
    size_t lo = 0, hi = n, mid = n / 2;
    while (mid != lo) {
        if (!(p < points[mid].x)) {
            lo = mid;
        } else {
            hi = mid;
        }
        mid = (lo + hi) / 2;
    }
    if (track->interpolation != 0 && mid + 1 < n) {
        const Point a = points[mid], b = points[mid + 1];
        const float dx = b.x - a.x;
        // Two points on the same frame would divide by zero, so a is used alone.
        const float g = dx > 0.0f ? (p - a.x) / dx : 0.0f;
        *out = (1.0f - g) * a.y + g * b.y;
    } else {
        *out = points[mid].y;
    }
    return true;
}

bool SequenceTrack_Evaluate(CSequenceBaseTrack* track, int32_t channel, float p, float length, float* real,
                            uint32_t* colour) {
    CSequenceBaseTrack* end = SequenceTrack_EndOfLinks(track);
    if (end == nullptr || (end->type != TRACK_REAL && end->type != TRACK_COLOUR) || !Usable(end)) return false;
    auto* parameter = static_cast<CSequenceParameterTrack*>(end);
    if (end->type == TRACK_REAL) return real != nullptr && ParameterTrack_ValueAt(parameter, channel, p, length, real);
    // A colour needs all four channels, so the channel argument matters for real tracks only, and
    // one channel without points fails the whole call.
    uint32_t bytes[4];
    for (int32_t c = 0; c < 4; ++c) {
        float v;
        if (!ParameterTrack_ValueAt(parameter, c, p, length, &v)) return false;
        const double scaled = std::trunc(static_cast<double>(v) * 255.0);
        bytes[c] = scaled >= 0.0 && scaled < 255.0 ? static_cast<uint32_t>(scaled) : 255u;
    }
    // Channel values 1, 0, 0, 1 become bytes 255, 0, 0, 255 and pack to 0xFFFF0000.
    if (colour != nullptr) *colour = bytes[0] << 24 | bytes[3] << 16 | bytes[2] << 8 | bytes[1];
    return true;
}

// Works on the cached points and builds none itself, so the channel must have been looked up
// through ParameterTrack_ValueAt before; until then the result is false. An empty or reversed
// range gives 0.
bool RealTrack_Integrate(CSequenceParameterTrack* track, int32_t c, float a, float b, float* out) {
    if (track == nullptr || !Usable(track) || c < 0 || static_cast<size_t>(c) >= track->cache.size()) return false;
    const auto& pts = track->cache[static_cast<size_t>(c)].points;
    if (pts.empty()) return false;
    if (!(b - a > 0.0f)) {
        *out = 0.0f;
        return true;
    }
    if (pts.size() == 1) {
        *out = (b - a) * pts[0].y;
        return true;
    }
    const bool linear = track->interpolation == 1;
    // Value of the piecewise function at x (for the trapezoid pieces).
    auto valueAt = [&](size_t i, double x) {
        const Point p0 = pts[i], p1 = pts[i + 1];
        if (!linear || !(p1.x > p0.x)) return static_cast<double>(p0.y);
        return p0.y + (p1.y - p0.y) * (x - p0.x) / (p1.x - p0.x);
    };
    double total = 0.0;
    const double lo = a, hi = b;
    // Before the first point and after the last, their values are held, as in the lookup.
    if (lo < pts.front().x) total += (std::min<double>(hi, pts.front().x) - lo) * pts.front().y;
    if (hi > pts.back().x) total += (hi - std::max<double>(lo, pts.back().x)) * pts.back().y;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // Each segment is clipped to the range and added as a trapezoid, which is exact for flat
        // and straight pieces. Linear points (0, 2) and (10, 4) over 5 to 15 give 5 * 4 = 20 past
        // the end plus 5 * (3 + 4) / 2 = 17.5, so 37.5.
        const double x0 = std::max<double>(lo, pts[i].x), x1 = std::min<double>(hi, pts[i + 1].x);
        if (!(x1 > x0)) continue;
        total += (x1 - x0) * (valueAt(i, x0) + valueAt(i, x1)) / 2.0;
    }
    *out = total < 0.0 ? 0.0f : static_cast<float>(total);
    return true;
}

// Finds the key that covers x and returns a fractional image index, or -1 when no key covers x or
// neither that key nor the next one holds an image.
float Sequence_SpriteFrameAt(CSequenceBaseTrack* track, float x) {
    const CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(track);
    if (store == nullptr || store->keyframes.empty()) return -1.0f;
    const auto& ks = store->keyframes;
    const size_t n = ks.size();
    auto covers = [&](size_t i) {
        const Keyframe* k = ks[i];
        if (k == nullptr || x < k->frame) return false;
        float span = k->length;
        // A stretched key ends where the next begins, and the last one has no end. The end itself
        // is excluded, so on the next key's frame only the next key covers x.
        if (k->stretch) span = i + 1 < n && ks[i + 1] != nullptr ? ks[i + 1]->frame - k->frame : FLT_MAX;
        return x < k->frame + span;
    };
    size_t lo = 0, hi = n, mid = n / 2;
    while (mid != lo) {
        if (covers(mid)) break;
        if (ks[mid] != nullptr && x < ks[mid]->frame) {
            hi = mid;
        } else {
            lo = mid;
        }
        mid = (lo + hi) / 2;
    }
    if (!covers(mid)) return -1.0f;
    const Keyframe* r = ks[mid];
    const Keyframe* q = mid + 1 < n ? ks[mid + 1] : nullptr;
    const auto* rk = static_cast<const CSpriteFramesTrackKey*>(r->First());
    const auto* qk = q != nullptr ? static_cast<const CSpriteFramesTrackKey*>(q->First()) : nullptr;
    if (rk != nullptr && rk->keyType != SEQKEY_SPRITE_FRAMES) rk = nullptr;
    if (qk != nullptr && qk->keyType != SEQKEY_SPRITE_FRAMES) qk = nullptr;
    if (rk != nullptr && qk != nullptr) {
        // Index 2 at frame 0 and index 6 at frame 10 give 4 at frame 5.
        return (x - r->frame) / (q->frame - r->frame) * static_cast<float>(qk->imageIndex - rk->imageIndex) +
               static_cast<float>(rk->imageIndex);
    }
    if (rk != nullptr) {
        float e = r->frame + r->length;
        // A key of length 0 counts as one frame long, which avoids dividing by zero. Index 3 at
        // frame 10 with length 5 gives 3.4 at frame 12.
        if (e == r->frame) e += 1.0f;
        return static_cast<float>(rk->imageIndex) + (x - r->frame) / (e - r->frame);
    }
    if (qk != nullptr) return static_cast<float>(qk->imageIndex);
    return -1.0f;
}
