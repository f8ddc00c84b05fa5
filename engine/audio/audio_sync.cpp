// Audio sync groups: tracks decoded in turn and mixed into one queued stream,
// each group served by a thread of its own under the group's lock.
#include "engine/audio/audio_sync.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/al_context.h"
#include "engine/audio/audio_group.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/ogg_poll_thread.h"
#include "engine/core/console.h"
#include "engine/core/file_areas.h"
#include "engine/file/file_bytes.h"
#include "engine/memory/mutex.h"

using namespace zmal;

namespace {

// Size in bytes of one half-block, which is also what each mixer buffer receives: 8192 16-bit
// samples, so 4096 sample frames in stereo or 8192 in mono.
constexpr int32_t kHalfBytes = 16384;
constexpr int32_t kCapacity = 32;  // voice channels per streaming thread with 128 sources

enum GroupState { STOPPED = 0, PLAYING = 1, PAUSED = 2 };
enum GroupCommand { NONE = 0, STOP = 1, PLAY = 2, PAUSE = 3, RESUME = 4 };
// ONCE and LOOPED are the states in which a track decodes. DRAINED lasts only within one
// FillTracks call, which turns it back into IDLE.
enum TrackState { IDLE = 0, ONCE = 3, LOOPED = 4, DRAINED = 5 };

struct SyncTrack {
    COggDecoder decoder;
    std::vector<int16_t> block = std::vector<int16_t>(kHalfBytes);  // two halves of 8192 samples
    int32_t half = 0;
    cAudio_Sound* sound = nullptr;
    // Set by Ogg_AddTrack and moved into `sound` by StartGroup, so a track added while the group
    // plays stays silent until the group is next started.
    cAudio_Sound* pendingSound = nullptr;
    int32_t state = IDLE;
    bool inUse = false;
    bool command = false;
    float previousGain = 1.0f;
    float gain = 1.0f;  // the sound's gain, published by the main thread
    // Counted in sample frames since the track's start, wrapped at `length` when looping. It is
    // kept after the track ends, so the group's position still counts it.
    int64_t syncPosition = 0;
    // INT64_MAX marks a track that has not been opened yet; UpdateDecodedPosition leaves such
    // tracks out.
    int64_t length = INT64_MAX;
};

struct SyncGroup {
    std::string error;
    bool failed = false;
    std::vector<std::unique_ptr<SyncTrack>> tracks;
    int32_t added = 0;
    int64_t decodedPosition = 0;
    int32_t rate = 0;
    uint32_t format = 0;
    // Counts the passes that found the source not playing again after an earlier restart; the
    // debug display shows it.
    int32_t failCount = 0;
    bool restarted = false;
    int32_t state = STOPPED;
    int32_t command = NONE;
    bool looping = false;
    std::vector<int16_t> block = std::vector<int16_t>(kHalfBytes);
    uint32_t buffers[2] = {0, 0};
    uint32_t source = 0;
    int32_t half = 0;
    // Guards everything above: the group's thread passes under it and the
    // main thread's requests and queries take it.
    Mutex lock{"OggMutex"};
    COggPollThread worker;
    bool mainThreadPasses = false;  // no thread could be made

    // The offset is in 16-bit samples, not bytes: Half(1) starts at element 8192.
    int16_t* Half(int32_t h) { return block.data() + h * (kHalfBytes / 2); }
};

// A group's index is its slot here. Freed slots stay as nulls so that the other indices hold, and
// are reused later. The group threads never touch this list, only the group they were given, so no
// lock guards it.
std::vector<std::unique_ptr<SyncGroup>>& Groups() {
    static std::vector<std::unique_ptr<SyncGroup>> groups;
    return groups;
}

SyncGroup* GroupOf(int32_t index) {
    auto& groups = Groups();
    return index >= 0 && size_t(index) < groups.size() ? groups[size_t(index)].get() : nullptr;
}

// Returns 0 on success; StartGroup fails the whole group on any other value. A streamed sound's
// file is read into memory in full before decoding, while other sounds are decoded from the data
// they already point to.
int OpenTrack(SyncTrack& t) {
    const cAudio_Sound* sound = t.sound;
    if (sound->streamed) {
        std::vector<uint8_t> bytes;
        if (!File_ReadBytes(sound->resolvedPath, &bytes)) return -128;
        return t.decoder.OpenBytes(std::move(bytes));
    }
    return t.decoder.OpenMemory(sound->oggData, sound->oggLength);
}


// Decodes the track's next half and mixes it into the group's current half
// with the gain ramped from the last fill's; the bytes decoded.
int32_t FillTrack(SyncGroup& g, SyncTrack& t, bool looping) {
    int16_t* in = t.block.data() + t.half * (kHalfBytes / 2);
    auto* bytes = reinterpret_cast<uint8_t*>(in);
    int32_t filled = 0;
    int32_t emptyReads = 0;
    // A single read may return less than was asked for, so reading goes on until the half is full
    // or the stream ends.
    while (filled < kHalfBytes) {
        const long got = t.decoder.Read(bytes + filled, kHalfBytes - filled);
        // Returning 0 drops whatever this call had decoded and makes the caller end the track. The
        // group itself is not marked failed, so its other tracks play on.
        if (got < 0) {
            g.error += "ov_read returned " + std::to_string(got) + " -> " + Ogg_ErrorText(int(got)) + "\n";
            return 0;
        }
        if (got == 0) {
            // The count runs over the whole call: up to four empty reads may wrap to the start,
            // and a fifth ends the fill, so a stream that yields nothing after a seek cannot spin
            // here forever.
            if (!looping || t.length <= 0 || ++emptyReads > 4) break;
            // At the end of the stream the position equals the length, so the remainder is 0 and
            // decoding goes on from the start within the same half.
            const int r = t.decoder.SeekSample(t.decoder.SamplePosition() % t.length);
            if (r != 0) {
                g.error += "ov_pcm_seek returned " + std::to_string(r) + " -> " + Ogg_ErrorText(r) + "\n";
                break;
            }
            continue;
        }
        filled += int32_t(got);
    }
    if (filled == 0) {
        t.half ^= 1;
        return 0;
    }
    const float g0 = t.previousGain;
    const float g1 = t.gain;
    const int32_t n = filled / 2;
    int16_t* out = g.Half(g.half);
    // Adds to what earlier tracks left in the half, which is why callers zero it first. The gain
    // moves in a straight line across the samples: from 0 to 1 over 8192 samples, sample 4096 gets
    // 0.5. Sums are clamped after each track, so 30000 + 10000 becomes 32767 before the next track
    // is added.
    for (int32_t i = 0; i < n; ++i) {
        const float v = float(out[i]) + float(in[i]) * (g0 + (g1 - g0) * float(i) / float(n));
        out[i] = int16_t(std::clamp(int32_t(v), -32767, 32767));
    }
    t.previousGain = g1;
    const int32_t channels = std::max(t.decoder.Channels(), 1);
    // Bytes to frames: a full stereo half adds 16384 / 4 = 4096. With a loop of 10000 frames, a
    // track at 8192 reaches 12288 and wraps to 2288, where the decoder also stands after its own
    // wrap.
    t.syncPosition += filled / (2 * channels);
    if (looping && t.length > 0) t.syncPosition %= t.length;
    t.half ^= 1;
    return filled;
}

// The group's position is that of its furthest track, held to the longest opened track's length;
// it is 0 when no track has been opened.
void UpdateDecodedPosition(SyncGroup& g) {
    int64_t furthest = 0, longest = 0;
    for (auto& t : g.tracks) {
        furthest = std::max(furthest, t->syncPosition);
        if (t->length != INT64_MAX) longest = std::max(longest, t->length);
    }
    g.decodedPosition = std::min(furthest, longest);
}

// Mixes one half from each active track into the group's current half, then closes the tracks that
// gave nothing.
void FillTracks(SyncGroup& g) {
    for (auto& t : g.tracks) {
        if (!t->inUse || t->state == IDLE) continue;
        // Brings a decoder back to the counted position when the two differ, as after a loop that
        // ended exactly on a half: the count wrapped to 0 while the decoder still stands at the
        // end.
        if (t->decoder.SamplePosition() != t->syncPosition && t->length >= t->syncPosition) {
            t->decoder.SeekSample(t->syncPosition);
        }
        // The last, partly filled half of a one-shot track still returns a nonzero count, so the
        // track drains on the fill after it.
        if (FillTrack(g, *t, t->state == LOOPED) == 0) t->state = DRAINED;
    }
    for (auto& t : g.tracks) {
        if (t->state != DRAINED) continue;
        t->decoder.Clear();
        t->state = IDLE;
        t->inUse = false;
    }
    UpdateDecodedPosition(g);
}

// Opens each track that has a sound from its beginning, fills both halves, queues them and starts
// the source. A track that cannot be opened fails the group for good: its thread ends and
// Ogg_UpdateSyncGroups frees it.
void StartGroup(SyncGroup& g) {
    std::fill(g.block.begin(), g.block.end(), int16_t(0));
    for (auto& t : g.tracks) {
        if (t->pendingSound != nullptr) {
            t->sound = t->pendingSound;
            t->pendingSound = nullptr;
        }
    }
    g.half = 0;
    for (auto& t : g.tracks) {
        if (t->sound == nullptr) continue;
        // Starting and target gain are made equal, so the first half plays at a steady level
        // instead of ramping from an older gain.
        t->previousGain = t->gain;
        if (OpenTrack(*t) != 0) {
            g.error += "failed to open stream file!";
            g.failed = true;
            return;
        }
        t->inUse = true;
        t->state = g.looping ? LOOPED : ONCE;
        t->syncPosition = 0;
        t->length = t->decoder.TotalSamples();
        if (FillTrack(g, *t, g.looping) == 0) {
            t->decoder.Clear();
            t->state = IDLE;
            t->inUse = false;
        }
    }
    // The first track alone decides the stream's channel count and rate; the others are mixed in
    // sample for sample with no conversion.
    const SyncTrack& first = *g.tracks[0];
    g.format = first.decoder.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    g.rate = first.decoder.Rate() > 0 ? first.decoder.Rate() : (first.sound != nullptr ? first.sound->sampleRate : 0);
    UpdateDecodedPosition(g);
    if (g.rate <= 0) return;
    alBufferData(g.buffers[0], g.format, g.Half(0), kHalfBytes, g.rate);
    // The second half was zeroed with the whole block above, so FillTracks can mix straight into
    // it.
    g.half = 1;
    FillTracks(g);
    alBufferData(g.buffers[1], g.format, g.Half(1), kHalfBytes, g.rate);
    alSourceQueueBuffers(g.source, 2, g.buffers);
    alSourcef(g.source, AL_GAIN, 1.0f);
    alSourcePlay(g.source);
    // Buffer 0 finishes first, so the first refill writes half 0 again; from there the halves
    // alternate. alBufferData copies the samples, which lets a half be reused at once.
    g.half = 0;
    g.state = PLAYING;
}

// Keeps the queue full while a track still decodes. After the last one ends, played buffers are
// taken off without refilling, and the group becomes STOPPED only when the queue is empty, so the
// tail is heard.
void RefillGroup(SyncGroup& g, uint32_t sourceState) {
    const bool anyPlaying = std::any_of(g.tracks.begin(), g.tracks.end(),
                                        [](const auto& t) { return t->state >= 1 && t->state <= 4; });
    int32_t processed = 0;
    alGetSourcei(g.source, AL_BUFFERS_PROCESSED, &processed);
    if (!anyPlaying) {
        for (int32_t i = 0; i < processed; ++i) {
            uint32_t id = 0;
            alSourceUnqueueBuffers(g.source, 1, &id);
        }
        int32_t queued = 0;
        alGetSourcei(g.source, AL_BUFFERS_QUEUED, &queued);
        if (queued == 0) g.state = STOPPED;
        return;
    }
    for (int32_t i = 0; i < processed; ++i) {
        uint32_t id = 0;
        alSourceUnqueueBuffers(g.source, 1, &id);
        std::fill(g.Half(g.half), g.Half(g.half) + kHalfBytes / 2, int16_t(0));
        FillTracks(g);
        alBufferData(id, g.format, g.Half(g.half), kHalfBytes, g.rate);
        alSourceQueueBuffers(g.source, 1, &id);
        g.half ^= 1;
    }
    // The group should be playing but the source ran dry or stopped, so it is started again on the
    // refilled queue. Only repeats count as fails, until a pass finds the group no longer PLAYING.
    if (sourceState != AL_PLAYING) {
        if (g.restarted) ++g.failCount;
        alSourcePlay(g.source);
        g.restarted = true;
    }
}

void StopTracks(SyncGroup& g) {
    for (auto& t : g.tracks) {
        if (t->state == IDLE) continue;
        t->decoder.Clear();
        t->state = IDLE;
        t->inUse = false;
    }
}

// Serves the waiting command, then refills. Must run under the group's lock. PLAY on a source that
// is already playing does nothing, and a failed group ignores all commands.
void Pass(SyncGroup& g) {
    const int32_t c = g.command;
    g.command = NONE;
    int32_t s = 0;
    alGetSourcei(g.source, AL_SOURCE_STATE, &s);
    if (g.failed) return;
    switch (c) {
    case STOP:
        AL_StopAndUnqueueAll(g.source);
        g.state = STOPPED;
        break;
    case PAUSE:
        if (uint32_t(s) == AL_PLAYING) alSourcePause(g.source);
        g.state = PAUSED;
        break;
    case RESUME:
        if (uint32_t(s) == AL_PAUSED) alSourcePlay(g.source);
        g.state = PLAYING;
        break;
    case PLAY:
        if (uint32_t(s) != AL_PLAYING) StartGroup(g);
        break;
    default: break;
    }
    if (g.failed) return;
    if (g.state == PLAYING) {
        // Read again because the command may have just changed it: after PLAY the earlier value
        // would still say not playing, and RefillGroup would restart the source for nothing.
        alGetSourcei(g.source, AL_SOURCE_STATE, &s);
        RefillGroup(g, uint32_t(s));
    } else {
        g.restarted = false;
    }
}

// One pass of the group under its lock; true once the group failed (its
// thread then ends and the main thread's update frees it).
bool LockedPass(SyncGroup& g) {
    MutexLock lock(g.lock);
    Pass(g);
    return g.failed;
}

// The context is a plain pointer to the group, so the thread must have ended before the group is
// freed; FreeGroup sees to that.
bool GroupThreadPoll(void* context) { return LockedPass(*static_cast<SyncGroup*>(context)); }

// Stops the group's thread, then frees the group.
void FreeGroup(std::unique_ptr<SyncGroup>& slot) {
    SyncGroup& g = *slot;
    // Must come first, since the steps below use the source and tracks without the lock. The
    // caller must not hold the lock either: a pass in progress needs it to finish, and it is
    // destroyed with the group.
    g.worker.Stop();
    int32_t s = 0;
    alGetSourcei(g.source, AL_SOURCE_STATE, &s);
    AL_StopAndUnqueueAll(g.source);
    StopTracks(g);
    if (!g.error.empty()) DebugConsole->Output("%s\n", g.error.c_str());
    // The source goes before its buffers, because OpenAL refuses to delete a buffer still attached
    // to a source.
    alDeleteSources(1, &g.source);
    alDeleteBuffers(2, g.buffers);
    slot.reset();
}

}  // namespace

// Returns the new group's index. The source and all tracks are ready before the thread starts,
// since its first pass may come at once. Moving the group into its slot moves only the owning
// pointer, so the address given to the thread stays good.
int32_t Ogg_CreateSyncGroup(bool looping) {
    auto group = std::make_unique<SyncGroup>();
    group->looping = looping;
    for (int32_t i = 0; i < kCapacity; ++i) group->tracks.push_back(std::make_unique<SyncTrack>());
    alGenSources(1, &group->source);
    alSourcef(group->source, AL_GAIN, 0.0f);
    alSourcei(group->source, AL_DISTANCE_MODEL, 0);
    alSourcei(group->source, AL_NON_SPATIAL, 1);
    alGenBuffers(2, group->buffers);
    int32_t error = 0;
    // Without a thread the group still works: Ogg_UpdateSyncGroups then makes its passes on the
    // main thread.
    if (!group->worker.Start(GroupThreadPoll, group.get(), "Ogg Sync Thread", 0, &error)) {
        DebugConsole->Output("Error %d creating ogg thread\n", error);
        group->mainThreadPasses = true;
    }
    auto& groups = Groups();
    auto empty = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return !g; });
    if (empty == groups.end()) {
        // Slots grow by eight: the first group makes 8 and gets index 0, and a ninth live group
        // makes 16 and gets index 8.
        groups.resize(groups.size() + 8);
        empty = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return !g; });
    }
    *empty = std::move(group);
    return int32_t(empty - groups.begin());
}

void Ogg_DestroySyncGroup(int32_t index) {
    if (GroupOf(index) != nullptr) FreeGroup(Groups()[size_t(index)]);
}

// The sound must not be null and is not owned by the track, which keeps the pointer for later
// passes. Adding does not start playback. A full group returns 32, one past the last track index.
int32_t Ogg_AddTrack(int32_t index, cAudio_Sound* sound) {
    SyncGroup* g = GroupOf(index);
    if (g == nullptr) return -1;
    {
        MutexLock lock(g->lock);
        if (g->added < kCapacity) {
            SyncTrack& t = *g->tracks[size_t(g->added)];
            t.inUse = true;
            t.command = true;
            t.pendingSound = sound;
            t.gain = sound->gain.Get();
            return g->added++;
        }
    }
    DebugConsole->Output("Warning: Audio sync groups cannot contain more than %d tracks.\n", kCapacity);
    return g->added;
}

namespace {
// There is one command slot, so a second command sent before the next pass replaces the first.
// PLAY is ignored while the group has no tracks.
void SetCommand(int32_t index, int32_t command) {
    SyncGroup* g = GroupOf(index);
    if (g == nullptr) return;
    MutexLock lock(g->lock);
    if (command != PLAY || g->added > 0) g->command = command;
}
}  // namespace

void Ogg_PlaySyncGroup(int32_t index) { SetCommand(index, PLAY); }
void Ogg_StopSyncGroup(int32_t index) { SetCommand(index, STOP); }
void Ogg_PauseSyncGroup(int32_t index) { SetCommand(index, PAUSE); }
void Ogg_ResumeSyncGroup(int32_t index) { SetCommand(index, RESUME); }

// A paused group counts as playing. Commands take effect in a later pass, so this can still be
// false just after Ogg_PlaySyncGroup.
bool Ogg_IsSyncGroupPlaying(int32_t index) {
    SyncGroup* g = GroupOf(index);
    if (g == nullptr) return false;
    MutexLock lock(g->lock);
    return g->state == PLAYING || g->state == PAUSED;
}

bool Ogg_IsSyncGroupPaused(int32_t index) {
    SyncGroup* g = GroupOf(index);
    if (g == nullptr) return false;
    MutexLock lock(g->lock);
    return g->state == PAUSED;
}

float Ogg_GetSyncGroupPosition(int32_t index) {
    SyncGroup* g = GroupOf(index);
    if (g == nullptr) return -1.0f;
    MutexLock lock(g->lock);
    const int32_t channels = AL_FormatChannels(g->format);
    if (g->rate <= 0 || channels == 0) return -1.0f;
    int32_t offset = 0, queued = 0, processed = 0;
    alGetSourcei(g->source, AL_SAMPLE_OFFSET, &offset);
    alGetSourcei(g->source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(g->source, AL_BUFFERS_PROCESSED, &processed);
    const int32_t pending = queued - processed;
    // Decoding runs ahead of playback by the buffers still waiting, so their frames are taken off.
    // In stereo at 44100 Hz, 12288 frames decoded with two unplayed buffers and an offset of 1024
    // give 12288 + 1024 - 8192 = 5120 frames, about 0.116 seconds.
    const int64_t behind = pending >= 1 ? int64_t(pending) * (8192 / channels) : 0;
    return float(g->decodedPosition + offset - behind) / float(g->rate);
}

void Ogg_UpdateSyncGroups() {
    auto& groups = Groups();
    for (size_t i = 0; i < groups.size(); ++i) {
        if (!groups[i]) continue;
        SyncGroup& g = *groups[i];
        if (g.mainThreadPasses) LockedPass(g);
        bool failed = false;
        {
            MutexLock lock(g.lock);
            // The thread mixes with the gains the main thread's ramps reached.
            for (auto& t : g.tracks) {
                // A track not yet started has only its pending sound, whose gain is followed too
                // so that it starts at the right level.
                const cAudio_Sound* sound = t->sound != nullptr ? t->sound : t->pendingSound;
                if (sound != nullptr) t->gain = sound->gain.Get();
            }
            failed = g.failed;
            if (failed) {
                DebugConsole->Output("Error (thread index %d): %s\n", int32_t(i), g.error.c_str());
                // Cleared so that FreeGroup does not print the same text again.
                g.error.clear();
            } else if (!g.error.empty()) {
                DebugConsole->Output("Error (thread index %d): %s", int32_t(i), g.error.c_str());
                g.error.clear();
            }
        }
        // Done after the lock's scope has closed, because freeing waits for the thread and
        // destroys the lock.
        if (failed) FreeGroup(groups[i]);
    }
}

void Ogg_PollSyncGroupsNow() {
    for (auto& slot : Groups()) {
        if (!slot) continue;
        if (slot->mainThreadPasses) {
            LockedPass(*slot);
        } else {
            slot->worker.PollNow();
        }
    }
}

void Ogg_SetDebugSyncGroup(int32_t group) { Audio_State().debugSyncGroup = group; }

std::vector<SyncGroupDebugLine> Ogg_SyncGroupDebugLines() {
    std::vector<SyncGroupDebugLine> lines;
    char text[512];
    // Counts slots, empty ones included, so it moves in steps of eight.
    const auto count = static_cast<int32_t>(Groups().size());
    const int32_t debugGroup = Audio_State().debugSyncGroup;
    SyncGroup* g = GroupOf(debugGroup);
    if (g == nullptr) {
        std::snprintf(text, sizeof text, "Audio Sync Count %d", count);
        lines.push_back({text, 0xFF00FFFFu});
        return lines;
    }
    // Held to the end so that the group's thread cannot change tracks or queue between the lines.
    MutexLock lock(g->lock);
    std::snprintf(text, sizeof text, "Audio Sync Count %d Debug %d, %d channels, %d fails", count, debugGroup,
                  g->added, g->failCount);
    lines.push_back({text, 0xFF00FFFFu});
    int32_t queued = 0, state = 0, offset = 0;
    alGetSourcei(g->source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(g->source, AL_SOURCE_STATE, &state);
    alGetSourcei(g->source, AL_SAMPLE_OFFSET, &offset);
    std::snprintf(text, sizeof text, "%d buffers queued", queued);
    lines.push_back({text, 0xFF00FFFFu});
    for (int32_t i = 0; i < g->added; ++i) {
        SyncTrack& t = *g->tracks[size_t(i)];
        uint32_t colour = 0xFF00FFFFu;
        if (uint32_t(state) == AL_PLAYING) {
            // The source's state is shared by all tracks; only while it plays does a track's own
            // gain matter, with 0.01 or less shown as silent.
            colour = t.gain <= 0.01f ? 0xFF0000FFu : 0xFF00FF00u;
        } else if (uint32_t(state) == AL_PAUSED) {
            colour = 0xFFFF0000u;
        } else if (uint32_t(state) == AL_STOPPED) {
            colour = 0xFFFF00FFu;
        }
        const cAudio_Sound* sound = t.sound != nullptr ? t.sound : t.pendingSound;
        // Position, channels and rate are 0 while the decoder is closed, and a length not yet
        // known prints as 0.
        std::snprintf(text, sizeof text, "Channel %d : %s : %lld bytes %d channels %d hz synclen %lld (%lld)", i,
                      sound != nullptr ? sound->name.c_str() : "NULL",
                      static_cast<long long>(t.decoder.IsOpen() ? t.decoder.SamplePosition() : 0),
                      t.decoder.IsOpen() ? t.decoder.Channels() : 0, t.decoder.IsOpen() ? t.decoder.Rate() : 0,
                      static_cast<long long>(t.length == INT64_MAX ? 0 : t.length),
                      static_cast<long long>(g->decodedPosition));
        lines.push_back({text, colour});
    }
    return lines;
}

// Ends each group's thread before the list is emptied; indices then start from 0 again.
void Ogg_ShutdownSyncGroups() {
    for (auto& slot : Groups()) {
        if (slot) FreeGroup(slot);
    }
    Groups().clear();
    Ogg_SetDebugSyncGroup(-1);
}

// Only checks and adds; Ogg_PlaySyncGroup must follow for the track to be heard. The tracks decode
// Ogg data, hence the refusal of uncompressed sounds.
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId) {
    if (!Audio_Active()) return -1;
    cAudio_Sound* sound = Audio_GetSound(soundId);
    if (sound == nullptr) {
        DebugConsole->Output("Error: no sound exists for soundid %d\n", soundId);
        return -1;
    }
    if (!sound->StreamedOrCompressed()) {
        DebugConsole->Output("Error: cannot play uncompressed sounds in a sync group\n");
        return -1;
    }
    if (!AudioGroups().IsLoaded(int32_t(sound->group))) {
        DebugConsole->Output("%s: Audio Group %d is not loaded\n", Audio_GetSoundName(soundId), int32_t(sound->group));
        return -1;
    }
    // The path is looked up on first use and kept in the sound record, where OpenTrack reads it
    // when the group starts.
    if (sound->streamed && sound->resolvedPath.empty()) {
        std::string path;
        if (OSFile_MapBundle(sound->name.c_str(), &path) && OSFile_BundleExists(sound->name.c_str())) {
            sound->resolvedPath = path;
        }
    }
    if (sound->streamed && sound->resolvedPath.empty()) {
        DebugConsole->Output("COggAudio::PlaySound- could not find audio file for sound %s\n", sound->name.c_str());
        return -1;
    }
    return Ogg_AddTrack(group, sound);
}

namespace {

constexpr float kDebugLeft = 10.0f;
constexpr float kDebugTop = 40.0f;
constexpr float kDebugBarWidth = 128.0f;
constexpr float kDebugBarHeight = 8.0f;
constexpr float kDebugBarGap = 4.0f;
constexpr uint32_t kDebugBarColour = 0xFF404040u;
constexpr uint32_t kDebugMarkColour = 0xFFFFFFFFu;

// A bar per buffer queued on the group's source, the first marked where it
// plays; the height they take.
float DrawQueueBars(const AudioDebugDrawer& drawer, float y) {
    SyncGroup* g = GroupOf(Audio_State().debugSyncGroup);
    if (g == nullptr) return 0.0f;
    MutexLock lock(g->lock);
    int32_t queued = 0, offset = 0;
    alGetSourcei(g->source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(g->source, AL_SAMPLE_OFFSET, &offset);
    // At least 1, since a group that has not started has no format yet and the next line divides
    // by it.
    const int32_t channels = std::max(AL_FormatChannels(g->format), 1);
    const float samplesPerBuffer = float(kHalfBytes / (2 * channels));
    for (int32_t i = 0; i < queued; ++i) {
        const float x = kDebugLeft + float(i) * (kDebugBarWidth + kDebugBarGap);
        drawer.rect(x, y, kDebugBarWidth, kDebugBarHeight, kDebugBarColour);
        if (i == 0) {
            const float played = std::clamp(float(offset) / samplesPerBuffer, 0.0f, 1.0f);
            // The mark is 2 wide and travels over 126, so it stays inside the bar: halfway through
            // the buffer it stands 63 from the left edge.
            drawer.rect(x + played * (kDebugBarWidth - 2.0f), y, 2.0f, kDebugBarHeight, kDebugMarkColour);
        }
    }
    return kDebugBarHeight + kDebugBarGap;
}

}  // namespace

int32_t Ogg_DebugSyncGroup() { return Audio_State().debugSyncGroup; }

void Ogg_DrawDebug(const AudioDebugDrawer& drawer) {
    if (drawer.text == nullptr || drawer.rect == nullptr) return;
    const std::vector<SyncGroupDebugLine> lines = Ogg_SyncGroupDebugLines();
    float y = kDebugTop;
    for (size_t i = 0; i < lines.size(); ++i) {
        drawer.text(kDebugLeft, y, lines[i].colour, lines[i].text.c_str());
        y += drawer.lineHeight;
        // More than one line means the chosen group exists. With a line height of 16, the first
        // line is at 40, the bars at 56 and the second line at 56 + 12 = 68.
        if (i == 0 && lines.size() > 1) y += DrawQueueBars(drawer, y);
    }
}

void Audio_DrawSyncGroupDebug(const AudioDebugDrawer& drawer) { Ogg_DrawDebug(drawer); }
