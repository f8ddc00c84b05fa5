// Audio sync groups: several Ogg streams (tracks) decoded in lockstep and
// mixed, each with its sound's gain, into one 16-bit stream kept queued on
// one private non-spatial mixer source. Each group is served by a thread of
// its own ("Ogg Sync Thread", a pass every 16 ms under the group's lock); the
// main thread sends commands, publishes the sounds' gains and frees groups
// that failed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
// On the main thread: publishes the tracks' gains, reports the groups'
// errors, and destroys groups that failed.
void Ogg_UpdateSyncGroups();
// Wakes every group's thread and waits for a pass begun after the call
// (tests; bounded).
void Ogg_PollSyncGroupsNow();
void Ogg_ShutdownSyncGroups();

// The group the debug display shows (-1: none).
void Ogg_SetDebugSyncGroup(int32_t group);
// The debug display's lines, top to bottom, each with its colour
// (0xAARRGGBB): the group count, the chosen group's figures and queue, and
// one line per track coloured by the group's playing state. Only the count
// when the chosen index names no group.
struct SyncGroupDebugLine {
    std::string text;
    uint32_t colour;
};
std::vector<SyncGroupDebugLine> Ogg_SyncGroupDebugLines();
// The sync-group debug display as the overlay draws it, with its own text and
// rectangles handed in here; `text` draws one line at (x, y).
struct AudioDebugDrawer {
    void (*rect)(float x, float y, float width, float height, uint32_t colour);
    void (*text)(float x, float y, uint32_t colour, const char* text);
    float lineHeight;
};
int32_t Ogg_DebugSyncGroup();
// The lines above, with a bar per queued buffer (the playing position marked
// in the first) under the first line.
void Ogg_DrawDebug(const AudioDebugDrawer& drawer);
// What the overlay calls every frame while its sync-group bit is set.
void Audio_DrawSyncGroupDebug(const AudioDebugDrawer& drawer);

// audio_play_in_sync_group: the checks, then the track's index or -1.
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId);
