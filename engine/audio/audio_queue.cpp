// Buffer sounds, play queues and streams.
#include "engine/audio/audio_queue.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/al_context.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/error.h"
#include "engine/core/file_areas.h"
#include "engine/core/console.h"
#include "engine/file/async_request.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"

using namespace zmal;

namespace {

// These two are the accepted sample formats, with one and two bytes per sample; the length
// calculation below depends on that.
constexpr int32_t kBufferU8 = 1;
constexpr int32_t kBufferS16 = 4;

// The first empty slot of a table, grown by `grow` slots when full.
size_t TakeSlot(std::vector<std::unique_ptr<cAudio_Sound>>& table, size_t grow) {
    // The lowest empty slot is reused, so the id of a freed sound can later name a new one.
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) return i;
    }
    // A full table of 16 grown by 16 gets 32 slots and returns 16. Growing moves the owning
    // pointers but not the sounds, so raw cAudio_Sound pointers stay valid. The slot is not
    // reserved: it stays empty until the caller stores something there.
    const size_t slot = table.size();
    table.resize(slot + grow);
    return slot;
}

}  // namespace

// Checks the arguments, copies the bytes and uploads them to a new mixer buffer. The sound enters
// the table only after every step has worked, so a failure returns -1 and leaves the slot empty.
int32_t Audio_CreateBufferSound(int32_t bufferIndex, int32_t format, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels) {
    if (format != kBufferU8 && format != kBufferS16) {
        ReportError("audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)");
        return -1;
    }
    const IBuffer* buffer = Buffer_Get(bufferIndex);
    if (buffer == nullptr) {
        DebugConsole->Output("audio_create_buffer_sound: Invalid buffer id: %d\n", bufferIndex);
        return -1;
    }
    if (buffer->m_kind == BUFFER_GROW) {
        DebugConsole->Output("audio_create_buffer_sound: unsupported buffer type (buffer_grow)\n");
        return -1;
    }
    // Only bytes written so far count as sound data, not the whole allocated size.
    const int32_t used = std::min(buffer->m_usedSize, buffer->m_size);
    if (used <= 0) {
        DebugConsole->Output("audio_create_buffer_sound: not queueing data, buffer %d is empty\n", bufferIndex);
        return -1;
    }
    rate = std::clamp(rate, 8000, 48000);
    if (channels < 0 || channels > 2) {
        ReportError("audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d");
        return -1;
    }
    if (offset < 0) offset = 0;
    // The sum is made in 64 bits because a large offset plus a large length could overflow 32 bits
    // and pass the test.
    if (length < 0 || offset > used || int64_t(offset) + length > used) {
        DebugConsole->Output("audio_create_buffer_sound: not enough data in buffer to create sound with offset %d "
                             "length %d",
                             offset, length);
        return -1;
    }
    // A length of 0 asks for everything after the offset: with 1000 bytes used and offset 200, it
    // becomes 800.
    if (length == 0) length = used - offset;
    AudioState& a = Audio_State();
    const size_t slot = TakeSlot(a.bufferSounds, 16);
    auto sound = std::make_unique<cAudio_Sound>();
    sound->samples.assign(buffer->m_data + offset, buffer->m_data + offset + length);
    uint32_t id = 0;
    alGenBuffers(1, &id);
    if (Audio_CheckError("Audio_CreateBufferSound(1)") != AL_NO_ERROR || id == 0) return -1;
    // Only the value 1 selects stereo; 0 and 2 both produce mono data.
    const bool stereo = channels == 1;
    const uint32_t alFormat = format == kBufferU8 ? (stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8)
                                                  : (stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16);
    alBufferData(id, alFormat, sound->samples.data(), length, rate);
    if (Audio_CheckError("Audio_CreateBufferSound(2)") != AL_NO_ERROR) {
        // The id is not yet stored in the sound, so it has to be deleted here or the mixer buffer
        // would leak.
        alDeleteBuffers(1, &id);
        DebugConsole->Output("audio_create_buffer_sound: can't create buffer from this data - please check the "
                             "parameters");
        return -1;
    }
    sound->mixerBuffer = int32_t(id);
    sound->channels = stereo ? 2 : 1;
    // Bytes divided by bytes per second: 88200 bytes of 16-bit stereo at 44100 Hz give 88200 /
    // (44100 * 2 * 2) = 0.5 seconds.
    sound->length = float(length) / float(rate * sound->channels * (format == kBufferU8 ? 1 : 2));
    // Kept so that the playback event can tell the script which of its buffers has finished.
    sound->bufferIndex = bufferIndex;
    sound->name = "buffer sound";
    a.bufferSounds[slot] = std::move(sound);
    return AUDIO_BUFFER_SOUND_BASE + int32_t(slot);
}

int32_t Audio_FreeBufferSound(int32_t id) {
    AudioState& a = Audio_State();
    // The subtraction is made in 64 bits so that a very negative id cannot wrap round into a valid
    // slot.
    const int64_t slot = int64_t(id) - AUDIO_BUFFER_SOUND_BASE;
    if (slot < 0 || slot >= int64_t(a.bufferSounds.size()) || !a.bufferSounds[size_t(slot)]) return 0;
    // Voices still playing the sound are stopped before the sound they refer to is destroyed.
    for (auto& voice : a.voices) {
        if (voice->soundId == uint32_t(id)) Audio_StopVoice(voice.get(), true);
    }
    a.bufferSounds[size_t(slot)].reset();
    return 1;
}

int32_t Audio_CreatePlayQueue(int32_t format, int32_t rate, int32_t channels) {
    if (channels < 0 || channels > 2) {
        ReportError("audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d");
        return -1;
    }
    rate = std::clamp(rate, 1000, 48000);
    if (format != kBufferU8 && format != kBufferS16) {
        ReportError("audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)");
        return -1;
    }
    AudioState& a = Audio_State();
    const size_t slot = TakeSlot(a.playQueues, 1);
    auto queue = std::make_unique<cAudio_Sound>();
    queue->isPlayQueue = true;
    // A queue has no mixer buffer of its own; the sound data comes from the buffer sounds queued
    // on its voice.
    queue->mixerBuffer = -1;
    queue->sampleRate = rate;
    // Format and channels are fixed for the whole queue here and applied to each buffer added
    // later.
    queue->queueFormat = uint32_t(format);
    queue->queueChannels = uint32_t(channels);
    queue->name = "play queue";
    a.playQueues[slot] = std::move(queue);
    const int32_t id = AUDIO_PLAY_QUEUE_BASE + int32_t(slot);
    DebugConsole->Output("create queue %d\n", id);
    return id;
}

// Turns the script data into a buffer sound and appends it to the source of the queue's voice.
// That buffer sound is freed by Audio_ReleaseQueueBuffers after it has played.
int32_t Audio_QueueBufferSound(int32_t queueId, int32_t bufferIndex, int32_t offset, int32_t length) {
    if (!Audio_Active()) return -1;
    // The range test comes first so that the id of another kind of sound is not accepted as a
    // queue.
    cAudio_Sound* queue = queueId >= AUDIO_PLAY_QUEUE_BASE && queueId < AUDIO_STREAM_BASE ? Audio_GetSound(queueId)
                                                                                           : nullptr;
    if (queue == nullptr) {
        DebugConsole->Output("audio_queue_buffer_sound: Invalid queue id: %d\n", queueId);
        return -1;
    }
    const int32_t soundId = Audio_CreateBufferSound(bufferIndex, int32_t(queue->queueFormat),
                                                    std::clamp(queue->sampleRate, 8000, 48000), offset, length,
                                                    int32_t(queue->queueChannels));
    cAudio_Sound* sound = soundId >= 0 ? Audio_GetSound(soundId) : nullptr;
    if (sound == nullptr) {
        DebugConsole->Output("audio_queue_buffer_sound: Invalid buffer sound id: %d\n", soundId);
        return -1;
    }
    // The first buffer claims a voice for the queue. Later ones go to the same voice, which is
    // what makes them play one after another.
    if (queue->queueVoice == nullptr) {
        const SPlayRequest request = Audio_InitPlayRequestPlain(queueId, 10.0, false);
        CNoise* voice = Audio_FindVoice(queueId, 10.0f);
        if (voice == nullptr) {
            DebugConsole->Output("audio_queue_buffer_sound: Failed to find free voice\n");
            return -1;
        }
        Audio_SetupVoice(voice, request);
        queue->queueVoice = voice;
    }
    const uint32_t buffer = uint32_t(sound->mixerBuffer);
    alSourceQueueBuffers(queue->queueVoice->Source(), 1, &buffer);
    Audio_CheckError("audio_queue_buffer_sound (queueing buffer)");
    // A looping source would repeat its whole queue and not report buffers as processed, so they
    // could not be released.
    alSourcei(queue->queueVoice->Source(), AL_LOOPING, 0);
    // The caller gets the voice's id, not the buffer sound's, so the result works with the voice
    // properties.
    return int32_t(queue->queueVoice->voiceId);
}

void Audio_ReleaseQueueBuffers(CNoise* voice, int32_t queueId, bool shutdown) {
    if (voice == nullptr) return;
    AudioState& a = Audio_State();
    int32_t processed = 0;
    alGetSourcei(voice->Source(), AL_BUFFERS_PROCESSED, &processed);
    for (int32_t i = 0; i < processed; ++i) {
        uint32_t id = 0;
        // The buffer must leave the source first, since OpenAL refuses to delete a buffer that is
        // still attached to one.
        alSourceUnqueueBuffers(voice->Source(), 1, &id);
        // The mixer returns only its own buffer id, so the owning sound is searched for. The event
        // carries -1 if none matches.
        int32_t bufferIndex = -1;
        for (size_t slot = 0; slot < a.bufferSounds.size(); ++slot) {
            const cAudio_Sound* sound = a.bufferSounds[slot].get();
            if (sound != nullptr && sound->mixerBuffer == int32_t(id)) {
                // Read before the call below, which destroys the sound holding it.
                bufferIndex = sound->bufferIndex;
                Audio_FreeBufferSound(AUDIO_BUFFER_SOUND_BASE + int32_t(slot));
                break;
            }
        }
        // The event is posted only while the voice still belongs to a play queue.
        if (voice->soundId >= uint32_t(AUDIO_PLAY_QUEUE_BASE) && voice->soundId < uint32_t(AUDIO_STREAM_BASE)) {
            AsyncEventMap map;
            AsyncEventMap_AddReal(&map, "queue_id", queueId);
            AsyncEventMap_AddReal(&map, "buffer_id", bufferIndex);
            // Tells the script whether the buffer was played in the normal way (0) or handed back
            // because the queue is being freed (1).
            AsyncEventMap_AddReal(&map, "queue_shutdown", shutdown ? 1 : 0);
            Async_PostEvent(std::move(map), ASYNC_AUDIO_PLAYBACK);
        }
    }
}

void Audio_TickPlayQueues() {
    AudioState& a = Audio_State();
    for (size_t slot = 0; slot < a.playQueues.size(); ++slot) {
        if (!a.playQueues[slot]) continue;
        const int32_t id = AUDIO_PLAY_QUEUE_BASE + int32_t(slot);
        // A queue without a voice has nothing to release and is passed over.
        if (CNoise* voice = Audio_FindVoiceForSound(id)) Audio_ReleaseQueueBuffers(voice, id, false);
    }
}

int32_t Audio_FreePlayQueue(int32_t queueId) {
    AudioState& a = Audio_State();
    const int64_t slot = int64_t(queueId) - AUDIO_PLAY_QUEUE_BASE;
    if (slot < 0 || slot >= int64_t(a.playQueues.size()) || !a.playQueues[size_t(slot)]) return 0;
    if (CNoise* voice = a.playQueues[size_t(slot)]->queueVoice) {
        // Stopping a source marks all its queued buffers as processed, but has no effect on one
        // that was not started. Playing it first makes sure the release below gets every buffer
        // back.
        alSourcePlay(voice->Source());
        alSourceStop(voice->Source());
        // Runs before the voice is stopped because it needs the voice's source and sound id. The
        // script gets one event with queue_shutdown 1 for each buffer.
        Audio_ReleaseQueueBuffers(voice, queueId, true);
        Audio_StopVoice(voice, true);
    }
    a.playQueues[size_t(slot)].reset();
    return 1;
}

int32_t Audio_CreateStream(const char* fileName) {
    std::string path;
    // The save area is tried before the bundle, so a saved file hides a bundled one of the same
    // name. Only existence is checked; the contents are not read here.
    const bool found = fileName != nullptr && ((OSFile_SaveExists(fileName) && OSFile_MapSave(fileName, &path)) ||
                                               (OSFile_BundleExists(fileName) && OSFile_MapBundle(fileName, &path)));
    if (!found) {
        DebugConsole->Output("audio_create_stream : could not file file '%s'\n", fileName != nullptr ? fileName : "");
        return -1;
    }
    AudioState& a = Audio_State();
    const size_t slot = TakeSlot(a.streams, 1);
    auto stream = std::make_unique<cAudio_Sound>();
    stream->mixerBuffer = 0;
    // With these flags set, playback and seeking go through the streaming channels instead of a
    // loaded mixer buffer.
    stream->streamed = stream->compressed = true;
    stream->name = path;
    stream->resolvedPath = path;
    a.streams[slot] = std::move(stream);
    return AUDIO_STREAM_BASE + int32_t(slot);
}

int32_t Audio_DestroyStream(int32_t id) {
    if (id < AUDIO_STREAM_BASE || id >= AUDIO_FIRST_VOICE_ID) {
        DebugConsole->Output("audio_destroy_stream : Invalid stream id: %d\n", id);
        return -1;
    }
    AudioState& a = Audio_State();
    const size_t slot = size_t(id - AUDIO_STREAM_BASE);
    // Destroying the same stream twice returns -1 the second time, even while its slot is still
    // filled.
    if (slot >= a.streams.size() || !a.streams[slot] || a.streams[slot]->destroyed) return -1;
    for (auto& voice : a.voices) {
        if (voice->soundId == uint32_t(id)) Audio_StopVoice(voice.get(), true);
    }
    // The stream is only marked, because a streaming thread may still be using it. Ogg_Update
    // frees it once no channel does, and until then the filled slot keeps its id from being given
    // out again.
    a.streams[slot]->destroyed = true;
    return 1;
}
