// The input layer's life cycle and its once-per-frame step: the latch that
// copies the message state into the frame state, the mouse lock, gamepads,
// virtual keys, the recorder, and the raw per-frame dump that the command
// line's -record / -playback select. Main thread only.
#pragma once

void IO_Init();
void IO_End();
// Copies the message state into the frame state.
void IO_Latch();
// Once per frame before the instances are updated.
void IO_Update();
// Copies the touch table to the snapshot the virtual keys read (start of
// every main-loop iteration).
void IO_SnapshotTouches();

// Size of one raw per-frame record.
constexpr int IO_RAW_RECORD_SIZE = 5146;
// The frame state as one raw record / back from one (false: too short).
void IO_WriteRawRecord(unsigned char* out);
bool IO_ReadRawRecord(const unsigned char* in, int size);
