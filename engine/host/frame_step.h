// The frame step and the game's life cycle: the order of the passes that make
// one frame (input, the event passes of the room's instances, drawing, the
// collector), the room-change codes the step leaves for the tick, and the
// start and end of the game and of rooms.
//
// Every pass (input, instances, events, rooms, layers, sequences, networking,
// particles, drawing, the debugger's and the profiler's start) is called
// directly. Main thread only, under the frame lock.
#pragma once

#include <cstdint>

#include "engine/core/frame_counters.h"

// One frame step.
void Run_FrameStep();
// A step that draws nothing (a frame the tick drops to keep the game at its
// rate): the frame step without the draw events, the room's drawing and the
// video; the backgrounds still scroll. With a frame callback set, nothing.
void Run_FrameStepWithoutDraw();
// The event passes of one frame; returns early once a pass asks for a room change.
void Run_Update();
void Run_FlushDeferred();
// Acts on the pending room change; true when the game has ended.
bool Run_HandleRoomChange();

// Starts the game when it is not running and prepares the tick.
void Run_Start();
void Run_StartGame();
void Run_EndGame();
void Run_StartRoom(int32_t index, bool first);
void Run_EndRoom(bool gameEnding);
void SwitchRoom(int32_t index);
// The room index Run_StartRoom last entered (-1 before the first).
int32_t Run_CurrentRoomIndex();


// Rollback driver entry points (through the host provider): each runs exactly
// its named piece of the step. While the frame stand-in is active
// (engine/host/frame_stand_in_provider.h), a frame step only runs it.
void Run_RollbackPreFrame();
void Run_RollbackIO();
void Run_RollbackUpdate();
void Run_RollbackDraw();
void Run_RollbackCollect();
bool Run_RollbackRoomChange();

// Drawing depth: clamped to -16000..16000.
float Depth_Clamp(float depth);
