// The Other-event passes (outside room, intersect boundary, outside view,
// boundary view) and the asynchronous-event passes.
#include <cmath>

#include "engine/code/game_variables.h"
#include "engine/code/sequence_provider.h"
#include "engine/code/sprite_facts_provider.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/frame_passes_internal.h"
#include "engine/object/instance.h"
#include "engine/object/instance_lists.h"
#include "engine/object/layer_switch.h"
#include "engine/object/object.h"
#include "engine/object/object_state.h"
#include "engine/object/room_provider.h"

namespace {

constexpr int32_t kMarkerHandleOther = 10;
// This file's part of the object area's state record.
int32_t& AsyncLoad() { return Object_State().framePasses.asyncLoad; }

// Only the return value matters; the filled record is thrown away.
bool SpriteExists(int32_t sprite) {
    InstanceSpriteInfo info;
    return SpriteFacts_Provider().SpriteInfo(sprite, &info);
}

// An instance with a sprite or a mask is tested by its box, brought up to date first.
bool HasBox(CInstance* instance) {
    // Either one is enough: an instance without a sprite but with a mask still has a box. Callers
    // fall back to the plain position, or skip the instance, when this returns false.
    if (!SpriteExists(instance->m_spriteIndex) && !SpriteExists(instance->m_maskIndex)) return false;
    // The callers read the box edges straight after this call, so a stale box has to be recomputed
    // here.
    if (instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) Compute_BoundingBox(instance, true);
    return true;
}

struct RoomSize {
    float width, height;
};

bool PointOutside(const CInstance* instance, const RoomSize& room) {
    // A point exactly on the edge, at 0 or at the full width or height, still counts as inside.
    return instance->m_x < 0.0f || instance->m_x > room.width || instance->m_y < 0.0f || instance->m_y > room.height;
}

// Fires once per exit instead of in each pass, with the instance flag remembering that it was
// already outside. The box must have left completely: in a room 640 wide a left edge of 640 is
// still inside and 641 is outside.
void OutsideRoom(CInstance* instance, void* context) {
    const RoomSize& room = *static_cast<RoomSize*>(context);
    const bool outside = HasBox(instance) ? (instance->m_bboxRight < 0.0f || instance->m_bboxLeft > room.width ||
                                             instance->m_bboxBottom < 0.0f || instance->m_bboxTop > room.height)
                                          : PointOutside(instance, room);
    if (outside && !(instance->m_instanceFlags & INSTANCE_FLAG_OUTSIDE_ROOM)) {
        Event_Perform(instance, instance, EVENT_OTHER, EVENT_OTHER_OUTSIDE);
    }
    // Uses the result from before the event. If the handler wraps the instance back into the room,
    // the flag is still set now; the next pass finds it inside and clears it, which allows the
    // event again at the next exit.
    if (outside) {
        instance->m_instanceFlags |= INSTANCE_FLAG_OUTSIDE_ROOM;
    } else {
        instance->m_instanceFlags &= ~INSTANCE_FLAG_OUTSIDE_ROOM;
    }
}

// Keeps no memory, so the event repeats in each pass while the condition holds. A box fully
// outside also counts: in a room 640 wide, edges 630 to 650 and 700 to 720 both qualify, while 0
// to 640 does not.
void IntersectBoundary(CInstance* instance, void* context) {
    const RoomSize& room = *static_cast<RoomSize*>(context);
    const bool crosses = HasBox(instance) ? (instance->m_bboxLeft < 0.0f || instance->m_bboxRight > room.width ||
                                             instance->m_bboxTop < 0.0f || instance->m_bboxBottom > room.height)
                                          : PointOutside(instance, room);
    if (crosses) Event_Perform(instance, instance, EVENT_OTHER, EVENT_OTHER_BOUNDARY);
}

// --- view regions ----------------------------------------------------------------------

struct ViewRegion {
    int32_t view = 0;
    // Whole-number bounds around the corners, used for the quick tests; for a rotated region they
    // are only its enclosing box.
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool rotated = false;
    // Kept in order around the outline, so corner i and the next one form edge i. The direction
    // may differ between sources, which Beyond allows for.
    float cx[4] = {}, cy[4] = {};  // corners
};

void BoxFromCorners(ViewRegion& r) {
    float minX = r.cx[0], maxX = r.cx[0], minY = r.cy[0], maxY = r.cy[0];
    for (int i = 1; i < 4; ++i) {
        minX = std::fmin(minX, r.cx[i]);
        maxX = std::fmax(maxX, r.cx[i]);
        minY = std::fmin(minY, r.cy[i]);
        maxY = std::fmax(maxY, r.cy[i]);
    }
    // Truncation goes towards zero, so -10.7 becomes -10 and 10.7 becomes 10.
    r.left = static_cast<int32_t>(std::trunc(minX));
    r.right = static_cast<int32_t>(std::trunc(maxX));
    r.top = static_cast<int32_t>(std::trunc(minY));
    r.bottom = static_cast<int32_t>(std::trunc(maxY));
}

// Takes the outline from the camera when the layer system is on, otherwise from the legacy view
// fields. The view number is set first because the callbacks add it to the event subtype, even for
// a region left at zeros.
ViewRegion MakeRegion(const LegacyRoomFields& room, int32_t v) {
    ViewRegion r;
    r.view = v;
    const LegacyView& view = room.views[v];
    if (Layer_SystemOn()) {
        float corners[8];
        if (!Room_Provider().CameraCorners(view.cameraId, corners)) return r;  // zeros, not rotated
        for (int i = 0; i < 4; ++i) {
            r.cx[i] = corners[2 * i];
            r.cy[i] = corners[2 * i + 1];
        }
        BoxFromCorners(r);
        // Set for each camera outline, even an upright one, so the edge tests below are used as
        // well as the bounds.
        r.rotated = true;
        return r;
    }
    if (view.angle <= 0.0001f) {
        r.left = static_cast<int32_t>(std::nearbyint(view.xview));
        r.top = static_cast<int32_t>(std::nearbyint(view.yview));
        // The far edge is rounded from the sum, not from the rounded parts: xview 0.4 with wview
        // 100.4 gives left 0 and right 101.
        r.right = static_cast<int32_t>(std::nearbyint(view.xview + view.wview));
        r.bottom = static_cast<int32_t>(std::nearbyint(view.yview + view.hview));
        const float xs[4] = {float(r.left), float(r.right), float(r.right), float(r.left)};
        const float ys[4] = {float(r.top), float(r.top), float(r.bottom), float(r.bottom)};
        for (int i = 0; i < 4; ++i) {
            r.cx[i] = xs[i];
            r.cy[i] = ys[i];
        }
        return r;
    }
    // Degrees to radians, with the sign turned. A view at (0, 0) of 200 by 100 turned by 90 has
    // its centre at (100, 50) and corners near x 50 and 150, y -50 and 150, so the enclosing box
    // is about 100 wide and 200 high.
    const float theta = -view.angle * 0.017453292f;
    const float c = std::cos(theta), s = std::sin(theta);
    const float hw = view.wview * 0.5f, hh = view.hview * 0.5f;
    const float centreX = view.xview + hw, centreY = view.yview + hh;
    const float us[4] = {-hw, hw, hw, -hw};
    // Starts at the bottom edge, so these corners run round the outline in the opposite direction
    // to the unrotated case.
    const float vs[4] = {hh, hh, -hh, -hh};
    for (int i = 0; i < 4; ++i) {
        r.cx[i] = centreX + us[i] * c + vs[i] * s;
        r.cy[i] = centreY - us[i] * s + vs[i] * c;
    }
    BoxFromCorners(r);
    r.rotated = true;
    return r;
}

// Side of point (px, py) against edge i of the region: positive, negative or 0.
float EdgeSide(const ViewRegion& r, int i, float px, float py) {
    const int j = (i + 1) % 4;
    const float ex = r.cx[j] - r.cx[i], ey = r.cy[j] - r.cy[i];
    // Cross product of the edge and the vector to the point. For an edge from (0, 0) to (10, 0),
    // the point (5, 3) gives 30 and (5, -3) gives -30. The size grows with the edge length, so
    // only the sign is used.
    return ex * (py - r.cy[i]) - ey * (px - r.cx[i]);
}

// Beyond edge i: strictly on the side away from the region's other corners.
bool Beyond(const ViewRegion& r, int i, float px, float py) {
    // Corner i + 2 is never an end of edge i, so its sign marks the inner side whichever way the
    // corners run. If it gives 0, as in a region of zeros, no point is beyond the edge; a point on
    // the edge is not beyond it either.
    const float inside = EdgeSide(r, i, r.cx[(i + 2) % 4], r.cy[(i + 2) % 4]);
    const float side = EdgeSide(r, i, px, py);
    return (inside > 0.0f && side < 0.0f) || (inside < 0.0f && side > 0.0f);
}

bool PointOutsideRegion(const ViewRegion& r, float px, float py) {
    for (int i = 0; i < 4; ++i) {
        // Being beyond a single edge is enough, because the region is convex.
        if (Beyond(r, i, px, py)) return true;
    }
    return false;
}

// The box's four corners all lie beyond one and the same edge.
bool BoxBeyondOneEdge(const ViewRegion& r, const CInstance* instance) {
    const float xs[4] = {instance->m_bboxLeft, instance->m_bboxRight, instance->m_bboxRight, instance->m_bboxLeft};
    const float ys[4] = {instance->m_bboxTop, instance->m_bboxTop, instance->m_bboxBottom, instance->m_bboxBottom};
    for (int e = 0; e < 4; ++e) {
        bool all = true;
        // The corners must share one edge. A large box around the region can have each corner
        // beyond some edge and still overlap it, so mixed edges prove nothing.
        for (int k = 0; k < 4 && all; ++k) all = Beyond(r, e, xs[k], ys[k]);
        if (all) return true;
    }
    return false;
}

bool BoxInsideRegion(const ViewRegion& r, const CInstance* instance) {
    const float xs[4] = {instance->m_bboxLeft, instance->m_bboxRight, instance->m_bboxRight, instance->m_bboxLeft};
    const float ys[4] = {instance->m_bboxTop, instance->m_bboxTop, instance->m_bboxBottom, instance->m_bboxBottom};
    for (int k = 0; k < 4; ++k) {
        // With a convex region, four corners inside mean the whole box is inside; a corner on the
        // outline counts as inside.
        if (PointOutsideRegion(r, xs[k], ys[k])) return false;
    }
    return true;
}

bool MissesBox(const ViewRegion& r, const CInstance* instance) {
    // Strict comparisons, so a box that only shares an edge with the bounds does not miss them.
    return float(r.left) > instance->m_bboxRight || instance->m_bboxLeft > float(r.right) ||
           float(r.top) > instance->m_bboxBottom || instance->m_bboxTop > float(r.bottom);
}

void OutsideView(CInstance* instance, void* context) {
    const ViewRegion& r = *static_cast<ViewRegion*>(context);
    bool outside;
    if (HasBox(instance)) {
        // The bounds test separates along the x and y axes and the edge test along the sides of a
        // turned region. A box near a corner of the enclosing box can pass the first and still be
        // outside by the second.
        outside = MissesBox(r, instance) || (r.rotated && BoxBeyondOneEdge(r, instance));
    } else {
        const float x = instance->m_x, y = instance->m_y;
        outside = x < float(r.left) || x > float(r.right) || y < float(r.top) || y > float(r.bottom) ||
                  (r.rotated && PointOutsideRegion(r, x, y));
    }
    // No flag is kept, unlike for the room, so the event repeats in each pass while the instance
    // is outside the view.
    if (outside) Event_Perform(instance, instance, EVENT_OTHER, EVENT_OTHER_OUTSIDE_VIEW0 + r.view);
}

void BoundaryView(CInstance* instance, void* context) {
    const ViewRegion& r = *static_cast<ViewRegion*>(context);
    // Without a sprite or mask there is no boundary event here; the room version falls back to the
    // position instead.
    if (!HasBox(instance) || MissesBox(r, instance)) return;
    bool touches;
    if (!r.rotated) {
        // Touching is enough: with a right bound of 640, a box edge at 640 fires and one at 639
        // does not. The room boundary test needs a real crossing.
        touches = instance->m_bboxRight >= float(r.right) || instance->m_bboxLeft <= float(r.left) ||
                  instance->m_bboxBottom >= float(r.bottom) || instance->m_bboxTop <= float(r.top);
    } else {
        // What is neither wholly beyond one edge nor wholly inside must cross the outline.
        touches = !BoxBeyondOneEdge(r, instance) && !BoxInsideRegion(r, instance);
    }
    if (touches) Event_Perform(instance, instance, EVENT_OTHER, EVENT_OTHER_BOUNDARY_VIEW0 + r.view);
}

}  // namespace

void HandleOther() {
    const LegacyRoomFields* room = InstanceLists_CurrentRoom().fields;
    if (!room) return;
    FramePassMarker marker(kMarkerHandleOther);
    RoomSize size{static_cast<float>(room->width), static_cast<float>(room->height)};
    FramePass_ForEachListed(EVENT_OTHER, EVENT_OTHER_OUTSIDE, FramePass_TakeStamp(), OutsideRoom, &size);
    // Takes its own stamp, so an instance created by an outside-room event is already tested here.
    FramePass_ForEachListed(EVENT_OTHER, EVENT_OTHER_BOUNDARY, FramePass_TakeStamp(), IntersectBoundary, &size);

    ViewRegion regions[kLegacySlotCount];
    int32_t regionCount = 0;
    if (room->viewsEnabled) {
        for (int32_t v = 0; v < kLegacySlotCount; ++v) {
            // Visible views are packed together, so the index is not the view number. With views 1
            // and 3 visible, regions[1] holds view 3, and the passes below must use its view field
            // for the subtype.
            if (room->views[v].visible) regions[regionCount++] = MakeRegion(*room, v);
        }
    }
    // The room or its lists may change under an event; the regions are kept.
    const int64_t outsideStamp = FramePass_TakeStamp();
    for (int32_t i = 0; i < regionCount; ++i) {
        FramePass_ForEachListed(EVENT_OTHER, EVENT_OTHER_OUTSIDE_VIEW0 + regions[i].view, outsideStamp, OutsideView,
                                &regions[i]);
    }
    const int64_t boundaryStamp = FramePass_TakeStamp();
    for (int32_t i = 0; i < regionCount; ++i) {
        FramePass_ForEachListed(EVENT_OTHER, EVENT_OTHER_BOUNDARY_VIEW0 + regions[i].view, boundaryStamp,
                                BoundaryView, &regions[i]);
    }
}

// --- asynchronous events ----------------------------------------------------------------

int32_t FramePass_AsyncLoad() { return AsyncLoad(); }
void FramePass_SetAsyncLoad(int32_t map) { AsyncLoad() = map; }

void FramePass_ResetAsync() { AsyncLoad() = -1; }

void HandleAsyncEvent(int32_t subtype) {
    // Lets through 60 to 64, 66 to 75 and 80; any other number returns before sequences or
    // instances see it. The broadcast event, 76, has its own function below.
    if (subtype < 60 || subtype > 80 || subtype == 65 || (subtype >= 76 && subtype <= 79)) return;
    // Runs before the stamp is taken, so an instance created by a sequence's handler still
    // receives this event.
    Sequence_Provider().EventOnAll(EVENT_OTHER, subtype);
    FramePass_ForEachListed(
        EVENT_OTHER, subtype, FramePass_TakeStamp(),
        [](CInstance* instance, void* context) {
            // The walk has already checked liveness and the stamp. The subtype comes by address
            // because the lambda cannot capture it.
            PerformEvent_Unchecked(instance, instance, instance->m_objectIndex, EVENT_OTHER,
                                   *static_cast<int32_t*>(context));
        },
        &subtype);
}

void HandleBroadcastMessage() {
    const int32_t subtype = EVENT_OTHER_BROADCAST;
    // Unlike HandleAsyncEvent, this sends nothing to the sequences; only listed instances get the
    // message.
    FramePass_ForEachListed(
        EVENT_OTHER, subtype, FramePass_TakeStamp(),
        [](CInstance* instance, void*) {
            PerformEvent_Unchecked(instance, instance, instance->m_objectIndex, EVENT_OTHER, EVENT_OTHER_BROADCAST);
        },
        nullptr);
}
