// The frame step's stand-in: while a frame callback is set, a frame step only
// calls it with its context (the rollback driver's frame, or a test's in
// place of the frame's parts).
#pragma once

using FrameCallback = void (*)(void* context);

// Sets the callback and its context (null: the frame step runs its own parts).
void Run_SetFrameCallback(FrameCallback callback, void* context);
FrameCallback Run_GetFrameCallback();
void* Run_GetFrameContext();
