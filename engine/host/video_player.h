// The video player: one video at a time, decoded on a thread of its own,
// its pictures handed to the game once per frame and its sound played through
// a source of the engine's mixer. Main thread only.
//
// States: 0 created, 1 preparing (opened, not started), 2 playing, 4 stopped,
// 5 paused, 6 close requested, 7 closing, 8 closed, 9 shut down (a new video
// may be opened). "video_start" is posted at every start (the first, each
// resume, seek and loop restart) and "video_end" once a closed video has been
// released, both as asynchronous events of subtype 70 with the key "type".
#pragma once

#include <cstdint>

constexpr int32_t VIDEO_EVENT_SUBTYPE = 70;

void Video_Open(const char* url);
// Playing (state 2): asks for the video to close (state 6).
void Video_RequestClose();
// 0 when a player exists and is not shut down, else -1.
int32_t Video_IsOpen();
// The current picture size (the declared one until the first picture); 0 without player.
int32_t Video_GetWidth();
int32_t Video_GetHeight();
// Copies min(width x height x 4, the picture's size) bytes of the current
// RGBA picture; false without an open video.
bool Video_CopyFrame(uint8_t* destination, int32_t width, int32_t height);
// 1 preparing, 2 playing, 3 paused, else 0.
int32_t Video_GetStatus();
double Video_GetDuration();  // milliseconds
double Video_GetPosition();  // milliseconds
void Video_SetLoop(double on);
int32_t Video_IsLooping();
double Video_GetVolume();
void Video_SetVolume(double volume);
void Video_SeekTo(double ms);
void Video_Pause();
void Video_Resume();
// The per-frame step (after the views scroll).
void Video_Update();

// The player's state (-1 without player).
int32_t Video_State();
// Blocks until the picture due at the current position has been decoded, or
// decoding has ended (tests and start-up of a frame that must show it).
void Video_WaitForDecoder();
// Discards the player (shut-down and tests).
void Video_Shutdown();
