// The video player's state machine, presentation clock, picture hand-off and
// sound stream.
#include "engine/host/video_player.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/al_context.h"
#include "engine/core/console.h"
#include "engine/core/timing.h"
#include "engine/file/async_request.h"
#include "engine/host/host_state.h"
#include "platform/media/media_decoder.h"

// Runs a single video from opening to release as a numeric state machine that Video_Update moves
// along, one step per call. While it plays, the position from the presentation clock selects the
// decoder's picture, and decoded sound is moved into buffers queued on a mixer source. Pausing,
// seeking, looping and closing work by changing the clock and the state, and closing is spread
// over two updates before the end event is posted. The public functions share the one player held
// in the host state, so they test for a missing player first, and many also for a missing decoder.
struct VideoPlayer {
    std::unique_ptr<CMediaDecoder> decoder;
    // Video_Open sets 1, Start sets 2, Video_Pause sets 5, and the closing steps run from 6 to 9.
    std::atomic<int32_t> state{0};
    // Zero or less means the length is unknown; Advance then ends the video as soon as the decoder
    // has finished.
    int64_t durationUs = 0;
    bool loop = false;
    // The -1 matches no ordinary gain, so the next ApplyVolume with a source sends the requested
    // volume.
    double appliedVolume = -1.0;
    double requestedVolume = 1.0;
    int32_t frameWidth = 1280;
    int32_t frameHeight = 720;
    uint32_t capabilities = 0;  // bit 0x2: seeking is possible

    // Presentation clock: the position at `baseTimeUs`, moving while running.
    int64_t basePositionUs = 0;
    // Read only while running; StartClock sets it afresh together with the position.
    int64_t baseTimeUs = 0;
    bool running = false;

    // The current picture, sized from the picture itself.
    std::vector<uint8_t> frame;
    // Kept equal to the size of `frame`; Video_CopyFrame uses it as its upper limit.
    int32_t frameBytes = 0;

    uint32_t source = 0;  // mixer source of the sound; 0: none
};

// Defined here because delete needs the complete VideoPlayer type.
void VideoPlayerFree::operator()(VideoPlayer* player) const { delete player; }

namespace {

// The player lives in the host area's state record.
std::unique_ptr<VideoPlayer, VideoPlayerFree>& Player() { return Host_State().video; }

void PostEvent(const char* type) {
    AsyncEventMap map;
    AsyncEventMap_AddText(&map, "type", type);
    Async_PostEvent(std::move(map), VIDEO_EVENT_SUBTYPE);
}

// With a base position of 2,000,000, a base time of 10,000,000 and a current time of 10,500,000, a
// running clock gives 2,500,000.
int64_t PositionUs(const VideoPlayer& p) {
    if (!p.running) return p.basePositionUs;
    return p.basePositionUs + (Timing_GetTimeUs() - p.baseTimeUs);
}

void StartClock(VideoPlayer& p, int64_t positionUs) {
    p.basePositionUs = positionUs;
    p.baseTimeUs = Timing_GetTimeUs();
    p.running = true;
}

void StopClock(VideoPlayer& p) {
    // The position must be taken before `running` is cleared, since PositionUs ignores elapsed
    // time afterwards. Stopping a stopped clock changes nothing.
    p.basePositionUs = PositionUs(p);
    p.running = false;
}

// --- sound ------------------------------------------------------------------------
void ReleaseProcessed(uint32_t source) {
    int32_t processed = 0;
    zmal::alGetSourcei(source, zmal::AL_BUFFERS_PROCESSED, &processed);
    // A buffer has to leave the queue before it is deleted, because OpenAL refuses to delete one
    // that is still attached to a source.
    for (int32_t i = 0; i < processed; ++i) {
        uint32_t buffer = 0;
        zmal::alSourceUnqueueBuffers(source, 1, &buffer);
        if (buffer != 0) zmal::alDeleteBuffers(1, &buffer);
    }
}

void FlushSound(VideoPlayer& p) {
    if (p.source == 0) return;
    // Stopping first makes OpenAL count the queued buffers as processed, so ReleaseProcessed can
    // unqueue and delete them.
    zmal::alSourceStop(p.source);
    ReleaseProcessed(p.source);
    zmal::AL_StopAndUnqueueAll(p.source);
}

void DeleteSound(VideoPlayer& p) {
    if (p.source == 0) return;
    FlushSound(p);
    zmal::alDeleteSources(1, &p.source);
    // Zero tells the other functions that there is no sound; FeedSound creates a new source if it
    // runs again.
    p.source = 0;
}

void ApplyVolume(VideoPlayer& p) {
    // Without a source the request stays stored, and FeedSound applies it once it has made one.
    if (p.requestedVolume == p.appliedVolume || p.source == 0) return;
    p.appliedVolume = p.requestedVolume;
    zmal::alSourcef(p.source, zmal::AL_GAIN, static_cast<float>(p.appliedVolume));
}

// Queues the decoded sound on the player's source; without a mixer it is dropped.
void FeedSound(VideoPlayer& p) {
    const MediaInfo& info = p.decoder->Info();
    if (!info.hasAudio) return;
    if (p.source == 0 && zmal::ALC_GetCurrentContext() != nullptr) {
        zmal::alGenSources(1, &p.source);
        zmal::alSourcei(p.source, zmal::AL_NON_SPATIAL, 1);  // stereo as recorded
        // A new source knows nothing of the gain given to an earlier one, so the remembered value
        // is dropped to force a send.
        p.appliedVolume = -1.0;
        ApplyVolume(p);
    }
    MediaAudio block;
    if (p.source == 0) {
        // The empty body discards the blocks, so decoded sound is still consumed when nothing can
        // play it.
        while (p.decoder->TakeAudio(&block)) {
        }
        return;
    }
    ReleaseProcessed(p.source);
    while (p.decoder->TakeAudio(&block)) {
        // The size is in bytes: 4096 samples of 16 bits give 8192 bytes, which is 2048 stereo
        // pairs.
        const int32_t bytes = static_cast<int32_t>(block.samples.size() * sizeof(int16_t));
        if (bytes <= 0) continue;
        // After alBufferOwnData this memory is not freed here; the branch without a buffer has to
        // free it itself.
        void* copy = std::malloc(static_cast<size_t>(bytes));
        if (copy == nullptr) continue;
        std::memcpy(copy, block.samples.data(), static_cast<size_t>(bytes));
        uint32_t buffer = 0;
        zmal::alGenBuffers(1, &buffer);
        if (buffer == 0) {
            std::free(copy);
            continue;
        }
        zmal::alBufferData(buffer, zmal::AL_FORMAT_STEREO16, copy, bytes, info.audioRate);
        zmal::alBufferOwnData(buffer);
        zmal::alSourceQueueBuffers(p.source, 1, &buffer);
    }
    int32_t sourceState = 0;
    zmal::alGetSourcei(p.source, zmal::AL_SOURCE_STATE, &sourceState);
    // A source that is new or has run dry is not playing, so it is started again after the queue
    // was filled.
    if (static_cast<uint32_t>(sourceState) != zmal::AL_PLAYING) zmal::alSourcePlay(p.source);
}

// --- the session ------------------------------------------------------------------------
void Start(VideoPlayer& p, int64_t positionUs) {
    StartClock(p, positionUs);
    p.state.exchange(2);
    PostEvent("video_start");
}

void Restart(VideoPlayer& p, int64_t positionUs) {
    // The queued sound belongs to the old position and would play on after the jump if it were
    // kept. Start then sets state 2, so seeking in a paused video also sets it playing.
    FlushSound(p);
    p.decoder->Seek(positionUs);
    Start(p, positionUs);
}

void Release(VideoPlayer& p) {
    DeleteSound(p);
    p.decoder.reset();
    // The player object and the picture's width and height stay; only the decoder, the sound and
    // the pixels go.
    p.frame.clear();
    p.frame.shrink_to_fit();
    p.frameBytes = 0;
}

void Advance(VideoPlayer& p) {
    // Read once, so that picture choice and end test use the same moment.
    const int64_t position = PositionUs(p);
    MediaFrame picture;
    // When no picture is taken, the previous one stays current.
    if (p.decoder->TakeFrame(position, &picture)) {
        p.frame = std::move(picture.rgba);
        p.frameBytes = static_cast<int32_t>(p.frame.size());
        p.frameWidth = picture.width;
        p.frameHeight = picture.height;
    }
    FeedSound(p);
    if (p.decoder->Failed()) {
        p.state.exchange(6);
        return;
    }
    // A finished decoder does not yet end a video of known length: with a duration of 5,000,000 it
    // goes on at position 4,960,000 and ends at 5,000,000.
    if (p.decoder->Finished() && (p.durationUs <= 0 || position >= p.durationUs)) {
        if (p.loop) {
            Restart(p, 0);
        } else {
            StopClock(p);
            p.state.exchange(6);
        }
    }
}

}  // namespace

void Video_Open(const char* url) {
    // A player in state 9 is reused; in any other state the new video is refused and the present
    // one is left alone.
    if (Player() != nullptr && Player()->state.load() != 9) {
        DebugConsole->Output("Please close video player before attempting to play a new one\n");
        return;
    }
    if (Player() == nullptr) Player().reset(new VideoPlayer());
    VideoPlayer& p = *Player();
    p.appliedVolume = -1.0;
    p.requestedVolume = 1.0;
    std::string error;
    p.decoder = CMediaDecoder::Open(url, &error);
    if (p.decoder == nullptr) {
        DebugConsole->Output("Video open failed (%s): %s\n", error.c_str(), url != nullptr ? url : "");
        DebugConsole->Output("Video player being freed\n");
        Player().reset();
        return;
    }
    const MediaInfo& info = p.decoder->Info();
    p.durationUs = info.durationUs;
    p.frameWidth = info.width;
    p.frameHeight = info.height;
    // Stays zero until the first Video_Update, so a seek before that is refused.
    p.capabilities = 0;
    p.basePositionUs = 0;
    p.running = false;
    p.frame.clear();
    p.frameBytes = 0;
    p.state.exchange(1);
}

void Video_RequestClose() {
    if (Player() != nullptr && Player()->decoder != nullptr && Player()->state.load() == 2) Player()->state.exchange(6);
}

// The result is not a truth value: 0 means open.
int32_t Video_IsOpen() { return Player() != nullptr && Player()->state.load() != 9 ? 0 : -1; }

int32_t Video_GetWidth() { return Player() != nullptr ? Player()->frameWidth : 0; }
int32_t Video_GetHeight() { return Player() != nullptr ? Player()->frameHeight : 0; }

bool Video_CopyFrame(uint8_t* destination, int32_t width, int32_t height) {
    if (Player() == nullptr || Player()->decoder == nullptr || destination == nullptr) return false;
    if (width <= 0 || height <= 0) return true;
    // Widened before multiplying, as 50000 x 50000 x 4 does not fit in 32 bits. The copy is one
    // flat run without scaling, so rows line up only if `width` is the picture's own.
    const int64_t wanted = static_cast<int64_t>(width) * height * 4;
    const int64_t bytes = wanted < Player()->frameBytes ? wanted : Player()->frameBytes;
    if (bytes > 0) std::memcpy(destination, Player()->frame.data(), static_cast<size_t>(bytes));
    return true;
}

int32_t Video_GetStatus() {
    if (Player() == nullptr) return 0;
    switch (Player()->state.load()) {
        case 1: return 1;
        case 2: return 2;
        case 5: return 3;
        default: return 0;
    }
}

// The integer division drops the part below a millisecond: 5,000,900 gives 5000.
double Video_GetDuration() { return Player() != nullptr ? static_cast<double>(Player()->durationUs / 1000) : 0.0; }

double Video_GetPosition() {
    if (Player() == nullptr || Player()->decoder == nullptr) return 0.0;
    return static_cast<double>(PositionUs(*Player()) / 1000);
}

void Video_SetLoop(double on) {
    if (Player() != nullptr) Player()->loop = on > 0.5;
}

int32_t Video_IsLooping() { return Player() != nullptr && Player()->loop ? 1 : 0; }

double Video_GetVolume() {
    if (Player() == nullptr || Player()->source == 0) return 1.0;
    float gain = 1.0f;
    zmal::alGetSourcef(Player()->source, zmal::AL_GAIN, &gain);
    return gain;
}

void Video_SetVolume(double volume) {
    if (Player() == nullptr || volume == Player()->appliedVolume) return;
    Player()->requestedVolume = volume;
    ApplyVolume(*Player());
}

void Video_SeekTo(double ms) {
    if (Player() == nullptr || Player()->decoder == nullptr) return;
    if ((Player()->capabilities & 0x2) == 0) {
        DebugConsole->Output("Error seeking video (No capability)\n");
        return;
    }
    // Milliseconds become microseconds, 1500.5 giving 1,500,500; negative values and NaN fail the
    // comparison and seek to 0.
    const int64_t us = ms > 0 ? static_cast<int64_t>(ms * 1000.0) : 0;
    Restart(*Player(), us);
}

void Video_Pause() {
    if (Player() == nullptr || Player()->decoder == nullptr || Player()->state.load() != 2) return;
    StopClock(*Player());
    // A paused source keeps its queue, so Video_Resume can continue with the same sound.
    if (Player()->source != 0) zmal::alSourcePause(Player()->source);
    Player()->state.exchange(5);
}

void Video_Resume() {
    if (Player() == nullptr || Player()->decoder == nullptr) return;
    const int32_t state = Player()->state.load();
    if (state != 2 && state != 4 && state != 5) return;
    if (Player()->source != 0) zmal::alSourcePlay(Player()->source);
    // The position is worked out before StartClock rebases the clock, so playback goes on where it
    // stood. In state 2 this merely rebases and posts another start event.
    Start(*Player(), PositionUs(*Player()));
}

void Video_Update() {
    if (Player() == nullptr) return;
    VideoPlayer& p = *Player();
    ApplyVolume(p);
    switch (p.state.load()) {
        case 8:
            // Released one frame after closing, then announced.
            Release(p);
            p.state.exchange(9);
            PostEvent("video_end");
            return;
        case 6:
            // State 7 lasts only within this call; the next update finds 8 and releases the rest.
            p.state.exchange(7);
            StopClock(p);
            DeleteSound(p);
            p.state.exchange(8);
            return;
        case 1:
            p.capabilities = p.decoder->Info().seekable ? 0x2 : 0;
            Start(p, 0);
            // The first picture is looked for in the same update that starts the clock.
            Advance(p);
            return;
        case 2:
            Advance(p);
            return;
        default:
            return;
    }
}

int32_t Video_State() { return Player() != nullptr ? Player()->state.load() : -1; }

void Video_WaitForDecoder() {
    if (Player() == nullptr || Player()->decoder == nullptr) return;
    Player()->decoder->WaitForFrame(PositionUs(*Player()));
}

void Video_Shutdown() {
    // Unlike the closing path, this posts no end event and steps through no states.
    if (Player() == nullptr) return;
    Release(*Player());
    Player().reset();
}
