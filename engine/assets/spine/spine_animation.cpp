// Skeletal-animation runtime: keyframe interpolation (linear, stepped,
// Bezier) and how each timeline poses the skeleton. Bone values are keyed
// relative to the set-up pose (rotation, translation and shear added,
// scale multiplied), as the skeleton JSON stores them.
#include "engine/assets/spine/spine_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/spine/spine_skeleton.h"

namespace {

// Samples keyframe curves and writes the results into a skeleton's bones, slots and draw order.
// SkAnimation::Apply wraps the time and runs the timelines in stored order; numeric ones get their
// values from ValueAt and mix them in through Blend, while attachments and draw order switch
// whole. MixToSetup pulls keyed fields back to the set-up pose, and SkTimeline::Apply uses it on
// track 0 for times before the first key. Events pose nothing: CollectEvents picks them out of a
// time interval instead.
float Bezier(float p0, float c1, float c2, float p1, float s) {
    const float r = 1 - s;
    return r * r * r * p0 + 3 * r * r * s * c1 + 3 * r * s * s * c2 + s * s * s * p1;
}

// With set-up 10, target 30 and alpha 0.5, First gives 20 whatever the current value is, while
// Replace from a current 50 gives 40. First therefore never accumulates from one frame to the
// next.
float Blend(float current, float setup, float target, float alpha, SkMixBlend blend) {
    const float from = blend == SK_BLEND_FIRST ? setup : current;
    return from + (target - from) * alpha;
}

// Relies on the enum order: every bone type stands at or before SK_TL_SHEARY, so a new bone type
// has to be inserted ahead of it.
bool IsBoneTimeline(SkTimelineType t) { return t <= SK_TL_SHEARY; }

}  // namespace

// The type sits above the low 16 bits, so ids stay distinct for targets 0 to 65535:
// SK_TL_TRANSLATE (1) on bone 3 gives 65539.
int SkTimeline::PropertyId() const { return int(type) * 65536 + target; }

float SkTimeline::ValueAt(float t, int v) const {
    const size_t n = times.size();
    const size_t vc = size_t(valueCount);
    if (n == 0) return 0;
    if (t <= times[0]) return values[size_t(v)];
    // Past the last key, and a time that no key orders against (NaN, from
    // an infinite key time): the last key's value.
    const size_t above = size_t(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    if (t >= times[n - 1] || above == 0 || above >= n) return values[(n - 1) * vc + size_t(v)];
    // upper_bound found the first key later than t, so key i is at or before t and key i + 1
    // exists. Of several keys at the same time the last one wins: with keys 0, 1, 1, 2 and t = 1,
    // i is 2.
    const size_t i = above - 1;
    const float t0 = times[i], t1 = times[i + 1];
    const float v0 = values[i * vc + size_t(v)], v1 = values[(i + 1) * vc + size_t(v)];
    switch (curveTypes[i]) {
        case SK_CURVE_STEPPED: return v0;
        case SK_CURVE_BEZIER: {
            // Each value of each frame has four floats: two control points as time, value. With
            // two values per frame, frame 1, value 1 starts at (1 * 2 + 1) * 4 = 12.
            const float* c = &curves[(i * vc + size_t(v)) * 4];
            float lo = 0, hi = 1, s = 0.5f;
            // The curve gives time as a function of s, so s is found by bisection, which relies on
            // time rising along the curve. After 24 halvings the interval is about 6e-8 wide, near
            // the limit of float precision.
            for (int k = 0; k < 24; ++k) {
                s = (lo + hi) * 0.5f;
                if (Bezier(t0, c[0], c[2], t1, s) < t) lo = s;
                else hi = s;
            }
            // The s found on the time axis is now used on the value axis.
            return Bezier(v0, c[1], c[3], v1, s);
        }
        // Two keys at the same time would divide by zero, so the earlier value is held instead.
        default: return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v0;
    }
}

void SkTimeline::Apply(SkSkeleton& skeleton, float time, float alpha, SkMixBlend blend) const {
    if (times.empty() || type == SK_TL_EVENT) return;
    const bool before = time < times[0];
    if (IsBoneTimeline(type)) {
        if (target < 0 || size_t(target) >= skeleton.bones.size()) return;
        SkBone& bone = skeleton.bones[size_t(target)];
        const SkBoneData& s = *bone.data;
        if (before) {
            // Track 0 restores the set-up value in full, whatever alpha is, so a pose left from an
            // earlier frame does not linger. Other tracks leave what is already there.
            if (blend == SK_BLEND_FIRST) MixToSetup(skeleton, 1.0f);
            return;
        }
        const float a = ValueAt(time, 0), b = valueCount > 1 ? ValueAt(time, 1) : 0.0f;
        switch (type) {
            case SK_TL_ROTATE: bone.rotation = Blend(bone.rotation, s.rotation, s.rotation + a, alpha, blend); break;
            case SK_TL_TRANSLATE:
                bone.x = Blend(bone.x, s.x, s.x + a, alpha, blend);
                bone.y = Blend(bone.y, s.y, s.y + b, alpha, blend);
                break;
            case SK_TL_TRANSLATEX: bone.x = Blend(bone.x, s.x, s.x + a, alpha, blend); break;
            case SK_TL_TRANSLATEY: bone.y = Blend(bone.y, s.y, s.y + a, alpha, blend); break;
            case SK_TL_SCALE:
                // Scale keys are factors: set-up 2 with key 1.5 aims for 3, and a key of 1 keeps
                // the set-up scale.
                bone.scaleX = Blend(bone.scaleX, s.scaleX, s.scaleX * a, alpha, blend);
                bone.scaleY = Blend(bone.scaleY, s.scaleY, s.scaleY * b, alpha, blend);
                break;
            case SK_TL_SCALEX: bone.scaleX = Blend(bone.scaleX, s.scaleX, s.scaleX * a, alpha, blend); break;
            case SK_TL_SCALEY: bone.scaleY = Blend(bone.scaleY, s.scaleY, s.scaleY * a, alpha, blend); break;
            case SK_TL_SHEAR:
                bone.shearX = Blend(bone.shearX, s.shearX, s.shearX + a, alpha, blend);
                bone.shearY = Blend(bone.shearY, s.shearY, s.shearY + b, alpha, blend);
                break;
            case SK_TL_SHEARX: bone.shearX = Blend(bone.shearX, s.shearX, s.shearX + a, alpha, blend); break;
            case SK_TL_SHEARY: bone.shearY = Blend(bone.shearY, s.shearY, s.shearY + a, alpha, blend); break;
            default: break;
        }
        return;
    }
    if (type == SK_TL_DRAW_ORDER) {
        // An order cannot be blended, so it switches as a whole once alpha reaches 0.5.
        if (before || alpha < 0.5f) {
            if (before && blend == SK_BLEND_FIRST) MixToSetup(skeleton, 1.0f);
            return;
        }
        // The time has reached the first key here, so upper_bound returns at least 1 and the
        // subtraction cannot wrap below zero.
        const size_t i = size_t(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
        const std::vector<int>& order = drawOrders[i];
        // An empty list stands for the set-up order. The size check also keeps the loop below
        // within drawOrder; each entry must already be a valid slot index.
        if (order.size() != skeleton.slots.size()) {
            MixToSetup(skeleton, 1.0f);
            return;
        }
        for (size_t k = 0; k < order.size(); ++k) skeleton.drawOrder[k] = &skeleton.slots[size_t(order[k])];
        return;
    }
    if (target < 0 || size_t(target) >= skeleton.slots.size()) return;
    SkSlot& slot = skeleton.slots[size_t(target)];
    const SkSlotData& s = *slot.data;
    if (before) {
        if (blend == SK_BLEND_FIRST) MixToSetup(skeleton, 1.0f);
        return;
    }
    if (type == SK_TL_ATTACHMENT) {
        // An attachment is swapped, not mixed: Replace waits for alpha 0.5, while First swaps at
        // any alpha.
        if (alpha < 0.5f && blend != SK_BLEND_FIRST) return;
        const size_t i = size_t(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
        slot.attachment = names[i].empty() ? nullptr : skeleton.GetAttachment(s.index, names[i]);
        return;
    }
    // Seven is the largest layout: four light channels followed by three dark ones.
    float v[7];
    for (int k = 0; k < valueCount && k < 7; ++k) v[k] = ValueAt(time, k);
    SkColor& c = slot.color;
    auto light = [&](int count) {
        c.r = Blend(c.r, s.color.r, v[0], alpha, blend);
        c.g = Blend(c.g, s.color.g, v[1], alpha, blend);
        c.b = Blend(c.b, s.color.b, v[2], alpha, blend);
        if (count == 4) c.a = Blend(c.a, s.color.a, v[3], alpha, blend);
    };
    // `first` is where the dark channels begin: 4 after RGBA, 3 after RGB. A slot without a dark
    // colour ignores them.
    auto dark = [&](int first) {
        if (!slot.hasDarkColor) return;
        SkColor& d = slot.darkColor;
        d.r = Blend(d.r, s.darkColor.r, v[first], alpha, blend);
        d.g = Blend(d.g, s.darkColor.g, v[first + 1], alpha, blend);
        d.b = Blend(d.b, s.darkColor.b, v[first + 2], alpha, blend);
    };
    switch (type) {
        case SK_TL_RGBA: light(4); break;
        case SK_TL_RGB: light(3); break;
        case SK_TL_ALPHA: c.a = Blend(c.a, s.color.a, v[0], alpha, blend); break;
        case SK_TL_RGBA2: light(4); dark(4); break;
        case SK_TL_RGB2: light(3); dark(3); break;
        default: break;
    }
    // Bezier keys can overshoot, so the blended colour goes back through Set for its clamp.
    c.Set(c.r, c.g, c.b, c.a);
}

void SkTimeline::MixToSetup(SkSkeleton& skeleton, float alpha) const {
    // Removes a share of the remaining distance: 50 toward 10 by 0.25 gives 40. Repeated calls
    // compound, so the next one gives 32.5.
    auto toward = [alpha](float& value, float setup) { value += (setup - value) * alpha; };
    if (IsBoneTimeline(type)) {
        if (target < 0 || size_t(target) >= skeleton.bones.size()) return;
        SkBone& bone = skeleton.bones[size_t(target)];
        const SkBoneData& s = *bone.data;
        switch (type) {
            case SK_TL_ROTATE: toward(bone.rotation, s.rotation); break;
            case SK_TL_TRANSLATE: toward(bone.x, s.x); toward(bone.y, s.y); break;
            case SK_TL_TRANSLATEX: toward(bone.x, s.x); break;
            case SK_TL_TRANSLATEY: toward(bone.y, s.y); break;
            case SK_TL_SCALE: toward(bone.scaleX, s.scaleX); toward(bone.scaleY, s.scaleY); break;
            case SK_TL_SCALEX: toward(bone.scaleX, s.scaleX); break;
            case SK_TL_SCALEY: toward(bone.scaleY, s.scaleY); break;
            case SK_TL_SHEAR: toward(bone.shearX, s.shearX); toward(bone.shearY, s.shearY); break;
            case SK_TL_SHEARX: toward(bone.shearX, s.shearX); break;
            case SK_TL_SHEARY: toward(bone.shearY, s.shearY); break;
            default: break;
        }
        return;
    }
    if (type == SK_TL_DRAW_ORDER) {
        // Uses the same half-way threshold as Apply, since an order has no values in between.
        if (alpha < 0.5f) return;
        for (size_t k = 0; k < skeleton.slots.size(); ++k) skeleton.drawOrder[k] = &skeleton.slots[k];
        return;
    }
    if (type == SK_TL_EVENT || target < 0 || size_t(target) >= skeleton.slots.size()) return;
    SkSlot& slot = skeleton.slots[size_t(target)];
    const SkSlotData& s = *slot.data;
    if (type == SK_TL_ATTACHMENT) {
        if (alpha < 0.5f) return;
        // The attachment is looked up again by name through the skeleton, so the result depends on
        // what GetAttachment finds at this moment.
        slot.attachment = s.attachmentName.empty() ? nullptr : skeleton.GetAttachment(s.index, s.attachmentName);
        return;
    }
    toward(slot.color.r, s.color.r);
    toward(slot.color.g, s.color.g);
    toward(slot.color.b, s.color.b);
    toward(slot.color.a, s.color.a);
    if (slot.hasDarkColor) {
        toward(slot.darkColor.r, s.darkColor.r);
        toward(slot.darkColor.g, s.darkColor.g);
        toward(slot.darkColor.b, s.darkColor.b);
    }
}

bool SkAnimation::HasProperty(int id) const {
    for (const auto& t : timelines) {
        if (t->PropertyId() == id) return true;
    }
    return false;
}

void SkAnimation::Apply(SkSkeleton& skeleton, float time, bool loop, float alpha, SkMixBlend blend) const {
    // With duration 2, time 5 becomes 1, and time 2 becomes 0, the start of the next loop. A zero
    // duration is left out because fmod by zero gives NaN.
    if (loop && duration > 0) time = std::fmod(time, duration);
    // Order matters where two timelines write the same field: the later one blends over, or under
    // First replaces, the earlier result.
    for (const auto& t : timelines) t->Apply(skeleton, time, alpha, blend);
}

const SkTimeline* SkAnimation::EventTimeline() const {
    for (const auto& t : timelines) {
        if (t->type == SK_TL_EVENT) return t.get();
    }
    return nullptr;
}

void SkAnimation::CollectEvents(float lastTime, float time, bool loop, std::vector<const SkEvent*>* out) const {
    const SkTimeline* events = EventTimeline();
    // Written as a negated comparison so that a NaN time is rejected along with a standstill or a
    // step backwards.
    if (events == nullptr || !(time > lastTime)) return;
    if (!loop || duration <= 0) {
        for (const auto& e : events->events) {
            // The start is excluded and the end included, so calls that pass the previous `time`
            // as `lastTime` report an event once. `out` is appended to, never cleared, and its
            // pointers are borrowed from the timeline.
            if (e->time > lastTime && e->time <= time) out->push_back(e.get());
        }
        return;
    }
    // Looping needs the running, unwrapped time. With duration 2 and a step from 1.5 to 4.5, loops
    // 0 to 2 are visited and an event at 0.5 fires at 2.5 and 4.5. A `lastTime` of -1 is clamped
    // only for the loop number, so an event at 0 still passes the test below.
    const double first = std::floor(std::max(0.0f, lastTime) / duration);
    const double last = std::floor(time / duration);
    // A long step fires each event once per loop passed, up to 64 loops.
    for (double k = first; k <= last && k < first + 64; k += 1.0) {
        for (const auto& e : events->events) {
            const double at = k * duration + e->time;
            if (at > lastTime && at <= time) out->push_back(e.get());
        }
    }
}
