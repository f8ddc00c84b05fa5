// Skeletal-animation runtime: animations and their timelines (bone rotate,
// translate, scale and shear, slot attachment and colours, draw order,
// events) and how a timeline poses a skeleton with an alpha.
// Principles: see spine_atlas.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct SkSkeleton;
struct SkEvent;
struct SkSkeletonData;

// How a keyed value reaches the pose: First sets it from the set-up value
// (track 0), Replace blends from the current value (later tracks and the
// entry being mixed in).
enum SkMixBlend { SK_BLEND_FIRST = 0, SK_BLEND_REPLACE = 1 };

enum SkCurveType { SK_CURVE_LINEAR = 0, SK_CURVE_STEPPED = 1, SK_CURVE_BEZIER = 2 };

enum SkTimelineType {
    SK_TL_ROTATE, SK_TL_TRANSLATE, SK_TL_TRANSLATEX, SK_TL_TRANSLATEY, SK_TL_SCALE, SK_TL_SCALEX, SK_TL_SCALEY,
    SK_TL_SHEAR, SK_TL_SHEARX, SK_TL_SHEARY, SK_TL_ATTACHMENT, SK_TL_RGBA, SK_TL_RGB, SK_TL_ALPHA, SK_TL_RGBA2,
    SK_TL_RGB2, SK_TL_DRAW_ORDER, SK_TL_EVENT,
};

// Keyframes of up to 7 values. A frame's curve leads to the next frame; a
// Bezier curve keeps its two control points per value in absolute (time,
// value) coordinates.
struct SkTimeline {
    SkTimelineType type = SK_TL_ROTATE;
    int target = 0;       // bone or slot index
    int valueCount = 1;   // values per frame
    std::vector<float> times;
    std::vector<float> values;             // frame x valueCount
    std::vector<int> curveTypes;           // per frame
    std::vector<float> curves;             // frame x valueCount x 4
    std::vector<std::string> names;        // attachment names per frame ("" clears)
    std::vector<bool> hasName;
    std::vector<std::vector<int>> drawOrders;  // per frame; empty: set-up order
    std::vector<std::unique_ptr<SkEvent>> events;

    // Property id: timelines of the same id key the same pose value.
    int PropertyId() const;
    // Value `v` of the pose at time `t` (t within the keyed range or clamped).
    float ValueAt(float t, int v) const;
    void Apply(SkSkeleton& skeleton, float time, float alpha, SkMixBlend blend) const;
    // Moves the keyed values back toward the set-up pose by `alpha`.
    void MixToSetup(SkSkeleton& skeleton, float alpha) const;
};

struct SkAnimation {
    std::string name;
    float duration = 0;
    std::vector<std::unique_ptr<SkTimeline>> timelines;

    bool HasProperty(int id) const;
    // Poses the skeleton at `time` (wrapped when looping).
    void Apply(SkSkeleton& skeleton, float time, bool loop, float alpha, SkMixBlend blend) const;
    // Events keyed in (lastTime, time] (with a wrap when looping); from -1
    // every event from 0 on.
    void CollectEvents(float lastTime, float time, bool loop, std::vector<const SkEvent*>* out) const;
    // The first event timeline, or null.
    const SkTimeline* EventTimeline() const;
};
