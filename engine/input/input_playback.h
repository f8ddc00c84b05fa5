// The script-driven input recorder: while recording, every frame's mouse
// and keyboard state is appended to a buffer that saving compresses into a
// file in the save area; playing back loads such a file and overwrites the
// frame state with the recorded values frame by frame. Main thread only.
#pragma once

#include <cstdint>

// Content flags: device 0; all ten devices (wins over device 0); keyboard.
constexpr int32_t INPUT_PLAYBACK_MOUSE0 = 1;
constexpr int32_t INPUT_PLAYBACK_MOUSE_ALL = 2;
constexpr int32_t INPUT_PLAYBACK_KEYBOARD = 4;
constexpr int32_t INPUT_PLAYBACK_VERSION = 20817;

void InputPlayback_StartRecording(int32_t flags);
void InputPlayback_RecordFrame();
void InputPlayback_Save(const char* name);
void InputPlayback_Load(const char* name);
void InputPlayback_StartPlayback();
void InputPlayback_PlayFrame();
// The per-frame step of IO_Update: record or replay this frame.
void InputPlayback_Step();
bool InputPlayback_IsRecording();
bool InputPlayback_IsPlaying();
int32_t InputPlayback_FrameCount();
// Bytes recorded so far (header and frames, before compression).
int32_t InputPlayback_RecordedSize();
// Back to idle with no buffers (shut-down, tests).
void InputPlayback_Reset();
