// The event-pass counter, the list-driven step and alarm passes, timelines,
// time sources, the previous-position and animation walk, built-in motion,
// and the installation of the passes into the host's frame.
#include "engine/object/frame_passes.h"

#include <cmath>

#include "engine/code/sequence_provider.h"
#include "engine/core/frame_counters.h"
#include "engine/object/collision/collision_events.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes_internal.h"
#include "engine/object/instance.h"
#include "engine/object/instance_lists.h"
#include "engine/object/motion.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/object/object_state.h"
#include "engine/object/path_following.h"
#include "engine/object/sprite_facts_memo.h"
#include "engine/value/physics_provider.h"

namespace {

// This file's part of the object area's state record.
int64_t& Counter() { return Object_State().framePasses.counter; }
// Rebuilt by each FramePass_RememberPositions walk and read through FramePass_AnyTimelineRunning.
// A timeline started after that walk does not show here until the next one.
bool& AnyTimeline() { return Object_State().framePasses.anyTimeline; }

// Profiler marker ids of the engine group.
constexpr int32_t kMarkerHandleStep = 4;
constexpr int32_t kMarkerHandleAlarm = 8;

void SequenceEvent(int32_t type, int32_t subtype) { Sequence_Provider().EventOnAll(type, subtype); }

}  // namespace

void FramePass_BeginStep() {
    SequenceEvent(EVENT_STEP, EVENT_STEP_BEGIN);
    HandleStep(EVENT_STEP_BEGIN);
}
void FramePass_Step() {
    SequenceEvent(EVENT_STEP, EVENT_STEP_NORMAL);
    HandleStep(EVENT_STEP_NORMAL);
}
void FramePass_EndStep() {
    SequenceEvent(EVENT_STEP, EVENT_STEP_END);
    HandleStep(EVENT_STEP_END);
}

namespace {

// One moment of an instance's timeline step.
struct TimelineRun {
    CInstance* instance;
    int32_t timeline;
};

void RunMoment(const TimelineRun& run, int32_t moment) {
    Timeline_PerformMoment(run.instance, run.instance, run.timeline, moment);
}

// Runs the moments that one step passes over, then moves the position. The window includes the
// current position and excludes the end: at position 5 with speed 1 a moment at 5 runs and one at
// 6 waits for the next step, so consecutive steps neither repeat nor lose a moment. The caller
// guarantees a count above 0.
void StepTimeline(CInstance* instance, int32_t timeline, int32_t count) {
    ISequenceProvider& sequences = Sequence_Provider();
    CPathAndTimeline* state = instance->m_pPathAndTimeline;
    // Copied before a moment runs, because a handler may change the position or speed; the window
    // and the advance of this step keep the old values.
    const float p = state->timelinePosition, speed = state->timelineSpeed, q = state->timelinePrevious;
    const TimelineRun run{instance, timeline};
    auto time = [&](int32_t m) { return static_cast<double>(sequences.TimelineMomentTime(timeline, m)); };
    // A stopped timeline still runs what a jump passed over. With previous 0 and position 10,
    // moments from 0 up to but not including 10 run; previous then becomes 10, so the next step
    // finds an empty window.
    if (speed == 0.0f) {
        for (int32_t m = 0; m < count; ++m) {
            if (time(m) >= q && time(m) < p) RunMoment(run, m);
        }
    } else if (speed > 0.0f) {
        // Added as float and only then widened, so the end is rounded exactly like the position
        // stored below and the next window starts where this one stops.
        const double end = static_cast<double>(p + speed);
        for (int32_t m = 0; m < count; ++m) {
            if (time(m) >= p && time(m) < end) RunMoment(run, m);
        }
    } else {  // negative or not a number: backwards
        // Mirrors the forward case in descending order: position 5 with speed -1 runs moments
        // above 4 and up to 5. With a speed that is not a number the comparison with end fails, so
        // nothing runs.
        const double end = static_cast<double>(p + speed);
        for (int32_t m = count - 1; m >= 0; --m) {
            if (time(m) > end && time(m) <= p) RunMoment(run, m);
        }
    }
    // Read again because the moments above may have run handlers.
    state = instance->m_pPathAndTimeline;
    // The position advances only if no moment changed it, so a jump made by a handler is kept.
    if (state->timelinePosition == p) state->timelinePosition = p + speed;
    state->timelinePrevious = p;
    if (instance->m_instanceFlags & INSTANCE_FLAG_TIMELINE_LOOP) {
        // The loop relies on the highest moment index having the latest time. The wrap is strict:
        // with the last moment at 10 and speed 1, position 10 is kept so that moment can run, and
        // 11 then becomes 0. Any overshoot is dropped, not carried over. Without the loop flag the
        // position simply runs on.
        const float last = static_cast<float>(sequences.TimelineMomentTime(timeline, count - 1));
        if (speed >= 0.0f) {
            if (state->timelinePosition > last) state->timelinePosition = 0.0f;
        } else if (state->timelinePosition < 0.0f) {
            state->timelinePosition = last;
        }
    }
}

}  // namespace

int64_t FramePass_Counter() { return Counter(); }
// The old value is the stamp. With the counter at 7 a pass gets 7 and the counter becomes 8; an
// instance created during that pass carries 8 and is skipped, and the next pass, with stamp 8,
// visits it.
int64_t FramePass_TakeStamp() { return Counter()++; }
void FramePass_SetCounter(int64_t value) { Counter() = value; }

bool FramePass_Visits(const CInstance* instance, int64_t stamp) {
    return Instance_IsLive(instance) && instance->m_updateStamp <= stamp;
}

void FramePass_ForEachListed(int32_t type, int32_t subtype, int64_t stamp, void (*fn)(CInstance*, void*),
                             void* context) {
    const int32_t count = ObjectLists_Count(type, subtype);
    const int32_t* items = ObjectLists_Items(type, subtype);
    for (int32_t i = 0; i < count && items; ++i) {
        CObject* object = Object_GetByIndex(items[i]);
        if (!object) continue;
        for (CObjectInstanceNode* node = object->m_instances.first; node;) {
            CObjectInstanceNode* next = node->next;
            CInstance* instance = node->instance;
            // The next record loads while this instance runs its event.
            if (next) Instance_Prefetch(next->instance);
            // Tested when the walk reaches the instance, not beforehand, so one that an earlier
            // handler of the same pass destroyed or deactivated is left out.
            if (instance && FramePass_Visits(instance, stamp)) fn(instance, context);
            node = next;
        }
    }
}

void HandleStep(int32_t subtype) {
    FramePassMarker marker(kMarkerHandleStep);
    const int64_t stamp = FramePass_TakeStamp();
    // The lambda must not capture, as the walk takes a plain function pointer. The subtype travels
    // by address instead, which holds because the walk finishes before this function returns.
    FramePass_ForEachListed(
        EVENT_STEP, subtype, stamp,
        [](CInstance* instance, void* context) {
            Event_Perform(instance, instance, EVENT_STEP, *static_cast<int32_t*>(context));
        },
        &subtype);
}

// One stamp covers the whole pass, so an instance created by alarm 0's event does not count down
// alarm 3 in the same pass. Only objects listed for an alarm are walked, so this pass leaves the
// alarm unchanged on instances of other objects.
void HandleAlarm() {
    FramePassMarker marker(kMarkerHandleAlarm);
    const int64_t stamp = FramePass_TakeStamp();
    for (int32_t alarm = 0; alarm < INSTANCE_ALARM_COUNT; ++alarm) {
        FramePass_ForEachListed(
            EVENT_ALARM, alarm, stamp,
            [](CInstance* instance, void* context) {
                const int32_t a = *static_cast<int32_t*>(context);
                if (instance->m_alarm[a] < 0) return;
                // The count is lowered before the event, so a handler can set the same alarm again
                // and the new value stays. A value of 2 becomes 1, then 0 with the event, then -1,
                // where the test above stops it.
                if (--instance->m_alarm[a] == 0) Event_Perform(instance, instance, EVENT_ALARM, a);
            },
            &alarm);
    }
}

void HandleTimelines() {
    const int64_t stamp = FramePass_TakeStamp();
    const CInstanceList* active = InstanceLists_CurrentRoom().active;
    if (!active) return;
    ISequenceProvider& sequences = Sequence_Provider();
    for (CInstance* instance = active->head; instance;) {
        CInstance* next = instance->m_pRoomNext;
        const CPathAndTimeline* state = instance->m_pPathAndTimeline;
        if (FramePass_Visits(instance, stamp) && (instance->m_instanceFlags & INSTANCE_FLAG_TIMELINE_RUNNING) &&
            state && state->timelineIndex >= 0) {
            const int32_t count = sequences.TimelineMomentCount(state->timelineIndex);
            // An empty timeline is not stepped, so its position stands still; StepTimeline also
            // needs a last moment to read.
            if (count > 0) StepTimeline(instance, state->timelineIndex, count);
        }
        instance = next;
    }
}

namespace {

// Instance_IsLive, read in place.
[[gnu::always_inline]] inline bool Live(const CInstance* instance) {
    return (instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK) == 0;
}

// Friction and gravity change nothing while both are off (or nothing moves).
[[gnu::always_inline]] inline bool HasFrictionOrGravity(const CInstance* instance) {
    // Friction needs movement to act on, but gravity can start a resting instance, so gravity is
    // tested without the speed.
    return (instance->m_friction != 0.0f && instance->m_speed != 0.0f) || instance->m_gravity != 0.0f;
}

}  // namespace

void FramePass_RememberPositions() {
    // Cleared before the early return, so a room without an active list reports no running
    // timeline.
    AnyTimeline() = false;
    const CInstanceList* active = InstanceLists_CurrentRoom().active;
    if (!active) return;
    SpriteFactsMemo memo;
    for (CInstance* instance = active->head; instance;) {
        CInstance* next = instance->m_pRoomNext;
        // This walk takes no stamp; liveness alone decides who is visited.
        if (Live(instance)) {
            instance->m_xprevious = instance->m_x;
            instance->m_yprevious = instance->m_y;
            if (CPathAndTimeline* path = instance->m_pPathAndTimeline) {
                path->pathPositionPrevious = path->pathPosition;
            }
            if (instance->m_instanceFlags & INSTANCE_FLAG_TIMELINE_RUNNING) AnyTimeline() = true;
            Instance_AdvanceAnimationWith(instance, memo);
        }
        instance = next;
    }
}

bool FramePass_AnyTimelineRunning() { return AnyTimeline(); }

void FramePass_Motion() {
    // When the physics step returns true, the whole built-in motion is skipped and no stamp is
    // taken.
    if (Physics_Provider().Step()) return;
    const CInstanceList* active = InstanceLists_CurrentRoom().active;
    if (!active) return;
    const int64_t stamp = FramePass_TakeStamp();
    SpriteFactsMemo memo;
    for (CInstance* instance = active->head; instance;) {
        CInstance* next = instance->m_pRoomNext;
        if (Live(instance)) {
            if (HasFrictionOrGravity(instance)) Instance_ApplyFrictionGravity(instance);
            // The order of the tests matters. The path advances for a live instance whatever its
            // stamp; the stamp only holds back the end-of-path event for one created after this
            // pass began.
            if (instance->m_pPathAndTimeline != nullptr && Path_StepPath(instance) &&
                instance->m_updateStamp <= stamp) {
                // A handler may have changed what the memo remembers, so it is dropped. When the
                // cache answers that there is no handler, nothing ran and the memo stays usable.
                if (Event_PerformIfHandled(instance, instance, EVENT_OTHER, EVENT_OTHER_END_OF_PATH)) memo.Forget();
            }
            // Comes last so that the speeds already include this frame's friction, gravity and
            // path step.
            Instance_SetPositionWith(instance, instance->m_x + instance->m_hspeed, instance->m_y + instance->m_vspeed,
                                     memo);
        }
        instance = next;
    }
}

