// Saved games: a snapshot of the running game (builtin state, global
// variables, cameras, every live room with its instances, virtual keys)
// written to a file or a buffer at once, and loaded at the start of the next
// frame step.
//
// Conventions
// - Main thread only.
// - The snapshot begins with the tag 852 and has no length or version: the
//   reader checks every count against the bytes that remain and stops at the
//   first part that fails, leaving the game partly restored.
// - A game with a live physics room is not saved at all (the error is
//   reported and nothing is written).
#pragma once

#include <cstdint>

class IBuffer;

// Writes the snapshot to the named file in the save area (through a
// temporary file). False when it could not be made or written. Rooms with a
// physics world are saved without it; once the file is written, a
// debug-console line names each such room and the runtime error "ERROR:
// game_save unavailable for rooms using physics" is reported.
bool Game_Save(const char* name);
// Writes the snapshot into a buffer at its position (physics worlds left out
// and reported as above, after the write).
bool Game_SaveToBuffer(IBuffer* buffer);
bool Game_SaveBuffer(int32_t bufferIndex);

// Queue a load (one at a time).
void Game_QueueLoad(const char* name);
bool Game_QueueLoadBuffer(int32_t bufferIndex);
bool Game_IsLoadQueued();
// Carries out a queued load; false when none was queued or it failed.
bool Game_LoadQueued();
// Reads a snapshot from the buffer's start.
bool Game_LoadFromBuffer(IBuffer* buffer);

// Drops a queued load (shut-down, tests).
void GameSave_Reset();
