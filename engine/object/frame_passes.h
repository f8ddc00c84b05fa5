// The frame's event passes over the current room's instances: begin step,
// step and end step, alarms, timelines, time sources, the Other events
// (outside room, intersect boundary, outside and boundary view), the
// asynchronous events, and the per-frame previous-position and sprite
// animation step. The host's frame step calls them in frame order.
//
// Every pass takes a stamp from the event-pass counter and skips instances
// that are not live or were created after its stamp. List-driven passes walk
// the objects of the pass's object list in ascending index and each object's
// own instance list, taking the next node before an event runs.
// Main thread only, inside the frame lock.
#pragma once

#include <cstdint>

// --- the event-pass counter ------------------------------------------------------------
// Current value (a new instance's creation stamp).
int64_t FramePass_Counter();
// Takes the current value as a pass stamp and advances the counter.
int64_t FramePass_TakeStamp();
void FramePass_SetCounter(int64_t value);
// True when a pass with this stamp visits the instance.
class CInstance;
bool FramePass_Visits(const CInstance* instance, int64_t stamp);

// --- passes ------------------------------------------------------------------------------
void HandleStep(int32_t subtype);   // 0 step, 1 begin step, 2 end step
// The step passes of the frame: the room's sequences get the event first.
void FramePass_BeginStep();
void FramePass_Step();
void FramePass_EndStep();
void HandleAlarm();
void HandleTimelines();
void HandleOther();
void HandleAsyncEvent(int32_t subtype);
// The Broadcast Message event (Other 76) on every live instance of the objects
// that handle it, skipping instances created during the delivery.
void HandleBroadcastMessage();
// Previous positions and the sprite animation of every active instance.
void FramePass_RememberPositions();
// Built-in motion: friction and gravity, path, then x + hspeed, y + vspeed.
void FramePass_Motion();
// Some active instance has timeline_running set (read before the passes).
bool FramePass_AnyTimelineRunning();

// The ds_map index of the asynchronous event being delivered; -1 outside.
int32_t FramePass_AsyncLoad();
// Makes a map the current event data while other events (gestures) run; -1: none.
void FramePass_SetAsyncLoad(int32_t map);

