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

// audio_play_in_sync_group: the checks, then the track's index or -1.
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId);
