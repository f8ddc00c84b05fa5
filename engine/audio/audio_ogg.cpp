// Ogg decoding: whole-stream decoding, stream information, and the streaming
// channels of the voice slots, served by four streaming threads (voice slot v
// by thread v mod 4) or, when a thread cannot be made, by the main thread.
#include "engine/audio/audio_ogg.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/al_context.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/audio_sync.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/ogg_poll_thread.h"
#include "engine/core/console.h"
#include "engine/core/file_areas.h"
#include "engine/core/timing.h"
#include "engine/file/file_bytes.h"
#include "engine/memory/mutex.h"

using namespace zmal;

namespace {

// Plays Ogg sounds by decoding them piece by piece into two buffers queued on the voice slot's
// source. The main thread leaves play, stop and seek requests in a channel under its thread's
// lock; the next poll picks them up, opens the stream and refills buffers the source has finished.
// When a stream runs out the poll clears inUse, and Ogg_Update then finishes the voice. Pause,
// resume and loop changes act at once under the same lock. Ogg_Init needs the sources generated
// first, and Ogg_Shutdown has to run before they are deleted.
constexpr int32_t kHalfBytes = 16384;

// DRAINED means the decoder has nothing more to give while queued audio may still be sounding; the
// channel goes IDLE once the source stops.
enum ChannelState { IDLE = 0, OPENING = 1, OPENED = 2, PLAYING_ONCE = 3, PLAYING_LOOPED = 4, DRAINED = 5 };
constexpr uint8_t kPlay = 1, kLoop = 2, kSeek = 16, kStop = 8;

// Ties a frame inside a queued buffer to a position in the stream. A buffer that wraps at frame
// 3000 from the loop end to sample 1000 might hold {0, 45000} and {3000, 1000}.
struct Marker {
    int64_t frame;
    int64_t position;
};

// The streaming side of one voice slot. The pending fields belong to the last play request and are
// copied to their working counterparts when a poll accepts it, so a stream still playing keeps its
// own values until then.
struct SOggChannel {
    COggDecoder decoder;
    std::vector<uint8_t> block = std::vector<uint8_t>(2 * kHalfBytes);
    // Which half of block the next fill writes, 0 or 1.
    int32_t half = 0;
    uint32_t buffers[2] = {0, 0};
    uint32_t source = 0;
    int32_t slot = -1;
    cAudio_Sound* sound = nullptr;
    CNoise* voice = nullptr;
    int32_t state = IDLE;
    bool looping = false;
    int32_t startMs = 0;
    int64_t streamPosition = 0;
    int64_t total = 0;
    // Loop points are sample positions in the stream; a loopEnd of 0 stands for the end of the
    // stream.
    int64_t loopStart = 0;
    int64_t loopEnd = 0;
    // One list per filled buffer, oldest first, kept in step with the source's queue.
    std::deque<std::vector<Marker>> markers;
    // Set by the play request itself and cleared when the channel is released. Ogg_Update reads it
    // to finish voices and to decide when a destroyed stream can be freed.
    bool inUse = false;
    // Bits of the request waiting for the next poll. Play and stop overwrite it, seek adds to it.
    uint8_t command = 0;
    cAudio_Sound* pendingSound = nullptr;
    CNoise* pendingVoice = nullptr;
    int32_t playMask = 1;
    float seekTime = 0.0f;
    // The voice's loop points in seconds, taken with the play request.
    double pendingLoopStart = 0.0, pendingLoopEnd = 0.0;
    double voiceLoopStart = 0.0, voiceLoopEnd = 0.0;
};

// One streaming thread and the channels it serves. Its lock guards the
// channels, the error text and the last poll time: a poll runs under it, and
// the main thread's requests take it.
struct OggStreamThread {
    int32_t index = 0;
    Mutex lock{"OggMutex"};
    std::vector<SOggChannel*> channels;
    std::string error;
    bool started = false;
    COggPollThread worker;
    int64_t lastPollUs = 0;
};

// The channels are owned here; the threads hold plain pointers to them, so no thread may poll once
// the channels are cleared.
struct OggState {
    std::vector<std::unique_ptr<SOggChannel>> channels;
    std::vector<std::unique_ptr<OggStreamThread>> threads;
    int32_t threadCount = 4;
    bool mainThreadPolling = false;
};

OggState& Ogg() {
    static OggState state;
    return state;
}

// The error text of the thread whose poll runs on this thread.
thread_local std::string* t_errorText = nullptr;

void AppendError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void AppendError(const char* format, ...) {
    // Outside a poll there is no text to add to, and the message is dropped.
    if (t_errorText == nullptr) return;
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string& error = *t_errorText;
    // The text stops growing at 2047 characters until Ogg_Update prints and clears it: with 2000
    // stored, a 100-character message adds its first 47.
    if (error.size() < 2047) error.append(text, std::min(std::strlen(text), 2047 - error.size()));
}

SOggChannel* ChannelOf(int32_t slot) {
    auto& channels = Ogg().channels;
    return slot >= 0 && size_t(slot) < channels.size() ? channels[size_t(slot)].get() : nullptr;
}

// Slots are dealt out in turn: with four threads slot 6 belongs to thread 2. A slot without a
// channel has no thread either.
OggStreamThread* ThreadOf(int32_t slot) {
    OggState& ogg = Ogg();
    if (ChannelOf(slot) == nullptr || ogg.threadCount <= 0) return nullptr;
    const size_t t = size_t(slot % ogg.threadCount);
    return t < ogg.threads.size() ? ogg.threads[t].get() : nullptr;
}

// Sounds that are not streamed need no file and succeed at once. A path found is kept on the
// sound, so later calls skip the lookup.
bool ResolvePath(cAudio_Sound* sound, bool report) {
    if (!sound->streamed || !sound->resolvedPath.empty()) return true;
    std::string path;
    if (OSFile_MapBundle(sound->name.c_str(), &path) && OSFile_BundleExists(sound->name.c_str())) {
        sound->resolvedPath = path;
        return true;
    }
    if (report) DebugConsole->Output("can't find file for %s at %s\n", sound->name.c_str(), path.c_str());
    return false;
}

// Opens the sound's stream (its file or its memory); 0 or the decoder's code.
int OpenStream(COggDecoder& decoder, const cAudio_Sound* sound, bool reportErrors) {
    if (sound->streamed) {
        std::vector<uint8_t> bytes;
        if (!File_ReadBytes(sound->resolvedPath, &bytes)) {
            if (reportErrors) AppendError("Could not open Ogg file %s\n", sound->resolvedPath.c_str());
            return -128;
        }
        // The whole file was read above and is handed to the decoder, so streaming does no further
        // file reading.
        const int result = decoder.OpenBytes(std::move(bytes));
        if (result != 0 && reportErrors) AppendError("ov_open returned %d -> %s\n", result, Ogg_ErrorText(result));
        return result;
    }
    const int result = decoder.OpenMemory(sound->oggData, sound->oggLength);
    if (result != 0 && reportErrors) {
        AppendError("ov_open_callbacks returned %d -> %s\n", result, Ogg_ErrorText(result));
    }
    return result;
}

// The markers describe queued buffers, so they are dropped together with the queue;
// Ogg_TrackPosition would otherwise pair new buffers with old positions.
void UnqueueAll(SOggChannel& ch) {
    AL_StopAndUnqueueAll(ch.source);
    alSourcei(ch.source, AL_BUFFER, 0);
    ch.markers.clear();
}

// Leaves inUse alone, because a play request stops the old stream while the slot stays taken.
// Callers that release the slot clear it themselves.
void StopChannel(SOggChannel& ch) {
    if (ch.state == IDLE) return;
    UnqueueAll(ch);
    ch.decoder.Clear();
    ch.state = IDLE;
}

int64_t SamplesFromSeconds(const SOggChannel& ch, double seconds) {
    return int64_t(std::floor(double(ch.decoder.Rate()) * seconds));
}

// Zero seconds means the end of the stream. The result stays above loopStart and within the
// stream: at 44100 Hz with 100000 samples and loopStart 50000, one second gives 44100 and is
// raised to 50001.
void SetLoopEndSeconds(SOggChannel& ch, double seconds) {
    if (ch.decoder.Rate() <= 0) return;
    const int64_t t = ch.total;
    int64_t e = SamplesFromSeconds(ch, seconds);
    if (e == 0) e = t;
    ch.loopEnd = std::min(t, std::max(std::min(t, ch.loopStart + 1), e));
}

// The start stays at least one sample before the end: at 44100 Hz with loopEnd 44100, two seconds
// gives 88200 and is cut to 44099. Negative times become 0. Without a known rate the call changes
// nothing.
void SetLoopStartSeconds(SOggChannel& ch, double seconds) {
    if (ch.decoder.Rate() <= 0) return;
    const int64_t e = SamplesFromSeconds(ch, seconds);
    const int64_t end = ch.loopEnd != 0 ? ch.loopEnd : ch.total;
    const int64_t limit = end > 1 ? end - 1 : 0;
    ch.loopStart = std::min(limit, std::max<int64_t>(e, 0));
}

// Decodes the next half into `buffer`; the bytes queued.
int32_t FillBuffer(SOggChannel& ch, uint32_t buffer, bool looping) {
    uint8_t* p = ch.block.data() + size_t(ch.half) * kHalfBytes;
    const int32_t frameBytes = 2 * std::clamp(ch.decoder.Channels(), 1, 2);
    // 2 bytes per mono frame, 4 per stereo frame, so a half holds 8192 or 4096 frames.
    const int32_t framesPerHalf = kHalfBytes / frameBytes;
    int64_t pos = ch.streamPosition;
    const int64_t ls = ch.loopStart;
    const int64_t le = ch.loopEnd == 0 ? ch.total : ch.loopEnd;
    std::vector<Marker> markers{{0, pos}};
    int32_t filled = 0;
    int32_t emptyReads = 0;
    for (;;) {
        // With loopEnd 0 this is false throughout, reads are not shortened, and the wrap happens
        // when decoding reaches the total.
        const bool inside = ls <= pos && pos < ch.loopEnd;
        int32_t want = kHalfBytes - filled;
        if (inside && looping) {
            // Shortens the read so that nothing past the loop end is decoded: in stereo, with 100
            // frames left before the end, 400 bytes are asked for.
            want = int32_t(std::min<int64_t>(framesPerHalf - filled / frameBytes, le - pos)) * frameBytes;
        }
        const long got = want > 0 ? ch.decoder.Read(p + filled, want) : 0;
        if (got < 0) {
            AppendError("ov_read returned %d -> %s\n", int(got), Ogg_ErrorText(int(got)));
            return 0;
        }
        int64_t next;
        if (got == 0) {
            // A loop with its own end point does not wrap once playback is beyond it; the stream
            // runs out instead. The counter ends the fill at the fifth empty read in a row, since
            // a loop that yields no audio would spin here forever.
            if (!looping || (!inside && le != ch.total) || ++emptyReads > 4) break;
            const int r = ch.decoder.SeekSample(ls);
            if (r != 0) {
                AppendError("ov_raw_seek returned %d -> %s\n", r, Ogg_ErrorText(r));
                break;
            }
            next = ch.decoder.SamplePosition();
            // From this frame of the buffer on, positions count from the loop start again.
            markers.push_back({filled / frameBytes, next});
        } else {
            emptyReads = 0;
            filled += int32_t(got);
            next = ch.decoder.SamplePosition();
            // This read reached the loop end, so decoding goes back to the loop start and the rest
            // of the same buffer is filled from there, which leaves no gap at the seam.
            if (looping && pos < le && le <= next) {
                const int r = ch.decoder.SeekSample(ls);
                if (r != 0) {
                    AppendError("ov_pcm_seek returned %d -> %s\n", r, Ogg_ErrorText(r));
                    break;
                }
                next = ch.decoder.SamplePosition();
                markers.push_back({filled / frameBytes, next});
            }
        }
        if (filled >= kHalfBytes) break;
        pos = next;
    }
    if (filled > 0) {
        alBufferData(buffer, frameBytes == 2 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, p, filled,
                     ch.decoder.Rate());
        // The next fill starts from here, after any wrap made in this one.
        ch.streamPosition = ch.decoder.SamplePosition();
        ch.markers.push_back(std::move(markers));
    }
    // The halves take turns, so the next fill writes the half of the buffer that finishes first
    // and not the one still queued.
    ch.half ^= 1;
    return filled;
}

// Fills both halves from the decoder's position and starts the source.
bool QueueAndPlay(SOggChannel& ch) {
    // Starting at half 0 pairs it with buffers[0], the order in which finished buffers come back
    // to ServiceChannel.
    ch.half = 0;
    if (FillBuffer(ch, ch.buffers[0], ch.state == PLAYING_LOOPED) == 0) return false;
    // A short sound may fit in one buffer: 5000 mono frames are 10000 bytes, the second fill gives
    // 0 and a single buffer is queued. When even the first is empty the source is not started.
    const bool second = FillBuffer(ch, ch.buffers[1], ch.state == PLAYING_LOOPED) > 0;
    alSourceQueueBuffers(ch.source, second ? 2 : 1, ch.buffers);
    alSetNextPlayMask(ch.playMask);
    alSourcePlay(ch.source);
    return true;
}

void StartChannel(SOggChannel& ch) {
    // Set before QueueAndPlay, which reads the state to decide whether its fills wrap.
    ch.state = ch.looping ? PLAYING_LOOPED : PLAYING_ONCE;
    alSourcei(ch.source, AL_BUFFER, 0);
    if (const uint32_t e = alGetError()) AppendError("AL Error %x detaching buffer", e);
    // Loops are made by the decoder. A looping source would repeat its queue and never report
    // buffers as processed, so no refill would happen.
    alSourcei(ch.source, AL_LOOPING, 0);
    if (const uint32_t e = alGetError()) AppendError("AL Error %x set looping to false", e);
    if (ch.startMs > 0) {
        const int64_t totalMs = ch.decoder.TotalMs();
        const int64_t start = std::min<int64_t>(ch.startMs, totalMs);
        if (start < totalMs) {
            ch.decoder.SeekMs(start);
        } else {
            // A start at or past the end, such as 5000 ms into a 3000 ms sound, leaves the decoder
            // at its end; a sound played once then decodes nothing and the channel is released
            // below.
            ch.decoder.SeekRawEnd();
        }
    }
    ch.streamPosition = ch.decoder.SamplePosition();
    ch.total = ch.decoder.TotalSamples();
    ch.loopStart = ch.loopEnd = 0;
    if (ch.voice != nullptr) {
        // The end goes first because the start is limited against it, and both were zeroed above
        // so that values from the last stream do not take part.
        SetLoopEndSeconds(ch, ch.voiceLoopEnd);
        SetLoopStartSeconds(ch, ch.voiceLoopStart);
        // No end given: back to 0, so the loop runs to the end of the stream.
        if (ch.voiceLoopEnd <= 0) ch.loopEnd = 0;
    }
    if (!QueueAndPlay(ch)) {
        StopChannel(ch);
        ch.inUse = false;
    }
}

void SeekChannel(SOggChannel& ch, int32_t ms) {
    if (ch.state == IDLE) return;
    int32_t state = 0;
    // Read before the queue is emptied, which stops the source and would hide that it was paused.
    alGetSourcei(ch.source, AL_SOURCE_STATE, &state);
    UnqueueAll(ch);
    ch.decoder.SeekMs(ms);
    ch.streamPosition = ch.decoder.SamplePosition();
    if (!QueueAndPlay(ch)) {
        StopChannel(ch);
        ch.inUse = false;
        return;
    }
    alSourcef(ch.source, AL_SAMPLE_OFFSET, 0);
    // QueueAndPlay has started the source, so a paused sound is paused again at its new position.
    if (uint32_t(state) == AL_PAUSED) alSourcePause(ch.source);
}

// Takes back the buffers the source has played, refills them and queues them again, then looks at
// whether the source has stopped.
void ServiceChannel(SOggChannel& ch, bool looping) {
    int32_t processed = 0;
    alGetSourcei(ch.source, AL_BUFFERS_PROCESSED, &processed);
    for (int32_t i = 0; i < processed; ++i) {
        uint32_t id = 0;
        alSourceUnqueueBuffers(ch.source, 1, &id);
        if (!ch.markers.empty()) ch.markers.pop_front();
        // Nothing is left to decode, so the buffer is taken off the queue and not refilled.
        if (ch.state == DRAINED) continue;
        // The buffer's half is the one the next fill writes.
        if (FillBuffer(ch, id, looping) == 0) {
            ch.state = DRAINED;
        } else {
            alSourceQueueBuffers(ch.source, 1, &id);
        }
    }
    int32_t state = 0;
    alGetSourcei(ch.source, AL_SOURCE_STATE, &state);
    if (uint32_t(state) != AL_STOPPED) return;
    // Stopped with data still coming means the refill was late and the source ran dry, so it is
    // started again.
    if (ch.state != DRAINED) {
        alSetNextPlayMask(ch.playMask);
        alSourcePlay(ch.source);
        return;
    }
    // The main thread's update finishes the voice once it finds the channel
    // no longer in use.
    StopChannel(ch);
    ch.inUse = false;
}

void Poll(SOggChannel& ch) {
    // Taken and cleared in one go under the thread's lock, so a request is acted on once.
    const uint8_t command = ch.command;
    ch.command = 0;
    if (ch.state == OPENING) return;
    if (ch.state == OPENED) {
        StartChannel(ch);
        return;
    }
    if (command == 0 && ch.state == IDLE) return;
    // A play request ends whatever the slot was doing before, without giving up the slot.
    if ((command & kPlay) || command == kStop) {
        StopChannel(ch);
        if (command == kStop) ch.inUse = false;
    }
    if (command & kPlay) {
        ch.sound = ch.pendingSound;
        ch.voice = ch.pendingVoice;
        ch.voiceLoopStart = ch.pendingLoopStart;
        ch.voiceLoopEnd = ch.pendingLoopEnd;
        ch.state = OPENING;
        ch.looping = (command & kLoop) != 0;
        // Together with play, a seek is the start offset and not a jump: 1.5 seconds becomes 1500
        // ms.
        ch.startMs = (command & kSeek) ? int32_t(ch.seekTime * 1000.0f) : 0;
        if (ch.sound != nullptr && OpenStream(ch.decoder, ch.sound, true) == 0) {
            ch.state = OPENED;
            StartChannel(ch);
        } else {
            // The stream could not be opened; releasing the slot lets Ogg_Update finish the voice.
            ch.state = IDLE;
            ch.inUse = false;
        }
    } else if ((command & kSeek) && ch.state != IDLE) {
        SeekChannel(ch, int32_t(ch.seekTime * 1000.0f));
    }
    if (ch.state != IDLE) ServiceChannel(ch, ch.state == PLAYING_LOOPED);
}

// One poll of a thread's channels, under its lock; true once the thread is
// asked to stop (its channels are then stopped).
bool PollThread(OggStreamThread& thread, bool stop) {
    MutexLock lock(thread.lock);
    t_errorText = &thread.error;
    // Ogg_Update uses this time to space out the polls it makes for a thread that is not running.
    thread.lastPollUs = Timing_GetTimeUs();
    if (stop) {
        for (SOggChannel* ch : thread.channels) {
            StopChannel(*ch);
            ch->inUse = false;
        }
    } else {
        for (SOggChannel* ch : thread.channels) Poll(*ch);
    }
    t_errorText = nullptr;
    return stop;
}

bool StreamThreadPoll(void* context) {
    auto* thread = static_cast<OggStreamThread*>(context);
    return PollThread(*thread, thread->worker.StopRequested());
}

// Starts the slot's thread on its first request; when the thread cannot be
// made, the main thread's update polls its channels.
OggStreamThread* StartedThreadOf(int32_t slot) {
    OggStreamThread* thread = ThreadOf(slot);
    if (thread == nullptr || thread->started) return thread;
    // Set before the attempt, so a failed start is not repeated; the channels then count as served
    // and Ogg_Update polls them.
    thread->started = true;
    int32_t error = 0;
    if (!thread->worker.Start(StreamThreadPoll, thread, "OggThread", 2, &error)) {
        DebugConsole->Output("Error %d creating ogg thread, swapping to main thread polling\n", error);
        Ogg().mainThreadPolling = true;
    }
    return thread;
}

}  // namespace

// Decodes the whole sound into one mixer buffer and gives its id, or 0 on failure. Needs oggData
// and oggLength set.
uint32_t DecompressOgg(cAudio_Sound* sound) {
    if (sound->oggData == nullptr || sound->oggLength == 0) return 0;
    DebugConsole->Output("Decoding ogg %s ...\n", sound->name.c_str());
    COggDecoder decoder;
    const int result = decoder.OpenMemory(sound->oggData, sound->oggLength);
    if (result != 0) {
        DebugConsole->Output("Error %d opening ogg stream for %s\n", result, sound->name.c_str());
        return 0;
    }
    const bool mono = decoder.Channels() == 1;
    const int64_t total = decoder.TotalSamples();
    // Bytes for 16-bit samples: 44100 stereo frames take 176400 bytes. No frames give 0, which
    // ends in the failure branch below.
    const int64_t size = total > 0 ? total * (mono ? 2 : 4) : 0;
    // The size is later passed as a 32-bit int, so anything that does not fit is refused before
    // allocating.
    auto* memory = size > 0 && size < INT32_MAX ? static_cast<uint8_t*>(std::malloc(size_t(size))) : nullptr;
    if (memory == nullptr) {
        DebugConsole->Output("ERROR: failed to allocate buffer of %d bytes for sound %s\n", int32_t(size),
                             sound->name.c_str());
        return 0;
    }
    int64_t written = 0;
    while (written < size) {
        // A read may return less than asked for, so the loop goes on until the size is reached,
        // the stream ends or an error comes back.
        const long got = decoder.Read(memory + written, int32_t(std::min<int64_t>(size - written, 65536)));
        if (got < 0) DebugConsole->Output("ov_read error: %d\n", int(got));
        if (got <= 0) break;
        written += got;
    }
    // A stream shorter than announced is reported but kept; the buffer gets the bytes actually
    // written.
    if (written != size) {
        DebugConsole->Output("Ogg unexpected decompressed size: %d (expected: %d)\n", int32_t(written),
                             int32_t(size));
    }
    if (written == 0) {
        std::free(memory);
        return 0;
    }
    uint32_t id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, memory, int32_t(written), decoder.Rate());
    Audio_CheckError("DecompressOgg: alBufferData");
    // Without a buffer to take the memory over, it has to be freed here.
    if (!alIsBuffer(id)) {
        std::free(memory);
        return 0;
    }
    alBufferOwnData(id);  // the memory goes with the buffer from here on
    return id;
}

// If the file is missing or the stream does not open, the sound's fields keep their old values.
void Ogg_ReadStreamInfo(cAudio_Sound* sound) {
    if (!ResolvePath(sound, true)) return;
    COggDecoder decoder;
    if (OpenStream(decoder, sound, false) != 0) return;
    const int64_t total = decoder.TotalSamples();
    sound->sampleRate = decoder.Rate();
    sound->channels = decoder.Channels();
    sound->totalSamples = total;
    // Samples over rate: 88200 at 44100 Hz is 2.0 seconds. A rate of 0 gives length 0 instead of a
    // division by zero.
    sound->length = total == -131 || sound->sampleRate <= 0 ? 0.0f : float(total) / float(sound->sampleRate);
}

void Ogg_PrepareStreamInfo(cAudio_Sound* sound) {
    ResolvePath(sound, false);
    Ogg_ReadStreamInfo(sound);
}

void Ogg_Init(int32_t threads, int32_t voiceChannels) {
    // Clears channels and threads of an earlier start, so calling this again does not add to them.
    Ogg_Shutdown();
    OggState& ogg = Ogg();
    ogg.threadCount = std::max(threads, 1);
    // Rounded down so that the threads get equal shares: 129 voices on four threads serve 128
    // slots. The slots left over have no channel, and requests for them fail.
    const int32_t served = voiceChannels - voiceChannels % ogg.threadCount;
    const std::vector<uint32_t>& sources = Audio_State().sources;
    for (int32_t t = 0; t < ogg.threadCount; ++t) {
        ogg.threads.push_back(std::make_unique<OggStreamThread>());
        ogg.threads.back()->index = t;
    }
    for (int32_t slot = 0; slot < served && size_t(slot) < sources.size(); ++slot) {
        auto ch = std::make_unique<SOggChannel>();
        ch->slot = slot;
        ch->source = sources[size_t(slot)];
        // Slots are added in rising order, which Ogg_Update relies on when it leaves its loop
        // early.
        ogg.threads[size_t(slot % ogg.threadCount)]->channels.push_back(ch.get());
        ogg.channels.push_back(std::move(ch));
    }
}

void Ogg_Shutdown() {
    OggState& ogg = Ogg();
    for (auto& thread : ogg.threads) {
        // The worker ends first, so nothing else polls while the channels are stopped from here.
        thread->worker.Stop();
        if (thread->started) PollThread(*thread, true);
    }
    for (auto& ch : ogg.channels) {
        StopChannel(*ch);
        // Buffers still attached to a source cannot be deleted, hence the stop just before.
        // Channels that never played have none.
        if (ch->buffers[0] != 0) alDeleteBuffers(2, ch->buffers);
    }
    ogg.threads.clear();
    ogg.channels.clear();
    ogg.mainThreadPolling = false;
    Ogg_ShutdownSyncGroups();
}

bool Ogg_MainThreadPolling() { return Ogg().mainThreadPolling; }

void Ogg_PollThreadsNow() {
    for (auto& thread : Ogg().threads) {
        if (!thread->started) continue;
        // A running worker is asked to poll; for a thread that could not be made the poll happens
        // right here.
        if (thread->worker.Running()) {
            thread->worker.PollNow();
        } else {
            PollThread(*thread, false);
        }
    }
    Ogg_PollSyncGroupsNow();
}

// Records the request and returns; the stream is opened by the next poll. The result is the
// channel's place within its thread, slot 9 of four threads giving 2, or -1 when nothing was
// requested.
int32_t Ogg_PlaySound(cAudio_Sound* sound, CNoise* voice) {
    // The path is not looked up here, so a streamed sound must have been resolved before it is
    // played.
    if (sound->streamed && sound->resolvedPath.empty()) {
        DebugConsole->Output("COggAudio::PlaySound- could not find audio file for sound %s\n", sound->name.c_str());
        return -1;
    }
    SOggChannel* ch = ChannelOf(voice->sourceIndex);
    OggStreamThread* thread = StartedThreadOf(voice->sourceIndex);
    if (ch == nullptr || thread == nullptr) return -1;
    MutexLock lock(thread->lock);
    // Buffers are made on a slot's first play and then reused.
    if (ch->buffers[0] == 0) {
        Audio_CheckError("SOggChannel before alGenBuffers");
        alGenBuffers(2, ch->buffers);
        Audio_CheckError("SOggChannel alGenBuffers");
    }
    const float start = voice->GetStartOffset();
    // Replaces any request still waiting. A looped voice starting at 2.5 seconds gives 1 + 16 + 2
    // = 19.
    ch->command = kPlay | (start > 0 ? kSeek : 0) | (voice->loop ? kLoop : 0);
    if (start > 0) ch->seekTime = start;
    ch->playMask = voice->listenerMask;
    ch->pendingSound = sound;
    ch->pendingVoice = voice;
    ch->pendingLoopStart = voice->loopStart;
    ch->pendingLoopEnd = voice->loopEnd;
    // Set now and not in the poll, since Ogg_Update would otherwise finish the new voice before
    // its stream had begun.
    ch->inUse = true;
    alBufferName(ch->buffers[0], sound->name.c_str());
    alBufferName(ch->buffers[1], sound->name.c_str());
    return voice->sourceIndex / Ogg().threadCount;
}

// Replaces a play request that no poll has seen yet; a stream already playing goes on until the
// next poll.
void Ogg_StopSound(int32_t slot) {
    SOggChannel* ch = ChannelOf(slot);
    OggStreamThread* thread = StartedThreadOf(slot);
    if (ch == nullptr || thread == nullptr) return;
    MutexLock lock(thread->lock);
    ch->command = kStop;
}

void Ogg_PauseSound(int32_t slot) {
    SOggChannel* ch = ChannelOf(slot);
    OggStreamThread* thread = ThreadOf(slot);
    if (ch == nullptr || thread == nullptr) return;
    MutexLock lock(thread->lock);
    int32_t state = 0;
    alGetSourcei(ch->source, AL_SOURCE_STATE, &state);
    // Pausing just a playing source keeps Ogg_ResumeSound from later starting one that was not
    // sounding.
    if (uint32_t(state) == AL_PLAYING) alSourcePause(ch->source);
}

void Ogg_ResumeSound(int32_t slot, CNoise* voice) {
    SOggChannel* ch = ChannelOf(slot);
    OggStreamThread* thread = ThreadOf(slot);
    if (ch == nullptr || thread == nullptr) return;
    MutexLock lock(thread->lock);
    int32_t state = 0;
    alGetSourcei(ch->source, AL_SOURCE_STATE, &state);
    if (uint32_t(state) != AL_PAUSED) return;
    alSetNextPlayMask(voice->listenerMask);
    alSourcePlay(ch->source);
}

void Ogg_Seek(int32_t slot, float seconds) {
    SOggChannel* ch = ChannelOf(slot);
    OggStreamThread* thread = ThreadOf(slot);
    if (ch == nullptr || thread == nullptr) return;
    MutexLock lock(thread->lock);
    // Added to the waiting command, so a play request not yet handled stays and takes this time as
    // its start.
    ch->command |= kSeek;
    ch->seekTime = seconds;
}

void Ogg_SetLoopStart(int32_t slot, double seconds) {
    SOggChannel* ch = ChannelOf(slot);
    OggStreamThread* thread = ThreadOf(slot);
    if (ch == nullptr || thread == nullptr) return;
    MutexLock lock(thread->lock);
    // Takes effect with the next fill; audio already queued plays on as decoded. It needs the
    // stream's rate, so before the stream opens the loop points come from the play request.
    SetLoopStartSeconds(*ch, seconds);
}

void Ogg_SetLoopEnd(int32_t slot, double seconds) {
    SOggChannel* ch = ChannelOf(slot);
    OggStreamThread* thread = ThreadOf(slot);
    if (ch == nullptr || thread == nullptr) return;
    MutexLock lock(thread->lock);
    SetLoopEndSeconds(*ch, seconds);
}

void Ogg_SetLooping(int32_t slot, bool looping) {
    SOggChannel* ch = ChannelOf(slot);
    OggStreamThread* thread = ThreadOf(slot);
    if (ch == nullptr || thread == nullptr) return;
    MutexLock lock(thread->lock);
    ch->looping = looping;
    // A channel that is not playing keeps its state; the flag alone is changed there.
    if (ch->state == PLAYING_ONCE || ch->state == PLAYING_LOOPED) ch->state = looping ? PLAYING_LOOPED : PLAYING_ONCE;
}

// Position in the stream in seconds, 0 when nothing is open or queued. The source knows its offset
// within the buffer, and the markers turn that into a stream position across loop seams.
float Ogg_TrackPosition(const CNoise* voice) {
    const SOggChannel* ch = ChannelOf(voice->sourceIndex);
    OggStreamThread* thread = ThreadOf(voice->sourceIndex);
    if (ch == nullptr || thread == nullptr) return 0.0f;
    MutexLock lock(thread->lock);
    if (ch->decoder.Rate() <= 0) return 0.0f;
    int32_t offset = 0, processed = 0;
    alGetSourcei(ch->source, AL_SAMPLE_OFFSET, &offset);
    alGetSourcei(ch->source, AL_BUFFERS_PROCESSED, &processed);
    if (ch->markers.empty()) return 0.0f;
    // Played buffers not yet taken back still have their lists at the front, so the current
    // buffer's list is that many places in, limited to the last one.
    size_t list = std::min<size_t>(size_t(std::max(processed, 0)), ch->markers.size() - 1);
    Marker found{0, 0};
    for (const Marker& m : ch->markers[list]) {
        if (m.frame <= offset) found = m;
    }
    // With markers {0, 45000} and {3000, 1000}, offset 3500 gives 1000 + 500 = 1500 samples, about
    // 0.034 seconds at 44100 Hz.
    return float(found.position + (offset - found.frame)) / float(ch->decoder.Rate());
}

void Ogg_Update() {
    OggState& ogg = Ogg();
    AudioState& a = Audio_State();
    for (auto& thread : ogg.threads) {
        if (!thread->started) continue;
        // Stands in for a worker that is not running, at most once per 15 ms. PollThread takes the
        // lock itself, so this comes before the lock below.
        if (!thread->worker.Running() && Timing_GetTimeUs() - thread->lastPollUs > 15000) {
            PollThread(*thread, false);
        }
        MutexLock lock(thread->lock);
        if (!thread->error.empty()) {
            DebugConsole->Output("Error (thread index %d): %s", thread->index, thread->error.c_str());
            thread->error.clear();
        }
        for (SOggChannel* ch : thread->channels) {
            // Channels are in rising slot order, so the ones after this have no voice either.
            if (size_t(ch->slot) >= a.voices.size()) break;
            CNoise* voice = a.voices[size_t(ch->slot)].get();
            // The stream has ended or failed to open, so the voice is freed here and taken off its
            // emitter.
            if (voice->active && voice->streamed && !ch->inUse) {
                voice->active = false;
                voice->stopping = 0;
                voice->stopRequested = false;
                if (voice->emitter != nullptr) voice->emitter->RemoveVoice(voice);
            }
        }
    }
    for (size_t i = a.streams.size(); i-- > 0;) {
        cAudio_Sound* sound = a.streams[i].get();
        if (sound == nullptr || !sound->destroyed) continue;
        bool used = false;
        for (auto& thread : ogg.threads) {
            MutexLock lock(thread->lock);
            // Checked under each thread's lock, since a poll may be changing the channel at that
            // moment.
            for (const SOggChannel* ch : thread->channels) used = used || (ch->inUse && ch->sound == sound);
        }
        // The slot is emptied, not erased, so the ids of the other streams stay valid.
        if (!used) a.streams[i].reset();
    }
    Ogg_UpdateSyncGroups();
}
