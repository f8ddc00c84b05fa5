// Audio sync groups: several Ogg streams (tracks) decoded in lockstep and
// mixed, each with its sound's gain, into one 16-bit stream kept queued on
// one private non-spatial mixer source. Served on the main thread with the
// streaming channels.
#pragma once

#include <cstdint>

struct cAudio_Sound;

int32_t Ogg_CreateSyncGroup(bool looping);
void Ogg_DestroySyncGroup(int32_t group);
// Adds the sound as the group's next track; its index, or the track count
// (with a warning) when the group is full.
int32_t Ogg_AddTrack(int32_t group, cAudio_Sound* sound);
void Ogg_PlaySyncGroup(int32_t group);
void Ogg_StopSyncGroup(int32_t group);
void Ogg_PauseSyncGroup(int32_t group);
void Ogg_ResumeSyncGroup(int32_t group);
bool Ogg_IsSyncGroupPlaying(int32_t group);
bool Ogg_IsSyncGroupPaused(int32_t group);
// Seconds played, or -1.
float Ogg_GetSyncGroupPosition(int32_t group);
// One pass of every group; groups that failed are reported and destroyed.
void Ogg_UpdateSyncGroups();
void Ogg_ShutdownSyncGroups();

// The sync-group debug display. The overlay draws it with its own text and
// rectangles, handed in here; `text` draws one line at (x, y).
struct AudioDebugDrawer {
    void (*rect)(float x, float y, float width, float height, uint32_t colour);
    void (*text)(float x, float y, uint32_t colour, const char* text);
    float lineHeight;
};
// The group the display shows; -1: none.
void Ogg_SetDebugSyncGroup(int32_t group);
int32_t Ogg_DebugSyncGroup();
// "Audio Sync Count %d Debug %d, %d channels, %d fails", a bar per queued
// buffer (the playing position marked in the first), "%d buffers queued" and
// a line per track coloured by the group source's state; only "Audio Sync
// Count %d" when the chosen index names no group.
void Ogg_DrawDebug(const AudioDebugDrawer& drawer);
// What the overlay calls every frame while its sync-group bit is set.
void Audio_DrawSyncGroupDebug(const AudioDebugDrawer& drawer);

// audio_play_in_sync_group: the checks, then the track's index or -1.
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId);
