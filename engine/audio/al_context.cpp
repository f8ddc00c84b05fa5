// The mixer context: start-up, the error state, the listener and the source
// entry points.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "engine/audio/al_context.h"
#include "engine/audio/al_device.h"
#include "engine/audio/audio_state.h"

namespace zmal {

namespace {

// Holds the mixer's current context and carries out the source and listener calls on it. Most
// entry points build a ContextLock, look the source up by id and change its fields under that
// lock. The current context pointer, last error and tick time live in the shared mixer state and
// are read and written without the lock. Some entry points call others while holding the lock, so
// it has to be re-entrant. ALC_Init must come first, because without a current context these calls
// have nothing to act on.
AudioState::Mixer& Mixer() { return Audio_State().mixer; }

// The current context, locked for the life of the object.
class ContextLock {
public:
    ContextLock() : m_context(Mixer().current.load()), m_lock(m_context != nullptr ? &m_context->lock : nullptr) {}
    ALCcontext* Context() const { return m_context; }
    // The current context's source of that id, or null.
    ALCsource* Source(uint32_t id) const { return m_context != nullptr ? m_context->FindSource(id) : nullptr; }

private:
    // Must stay declared before m_lock: members are initialised in declaration order, and the
    // lock's initialiser reads this pointer.
    ALCcontext* m_context;
    MutexLock m_lock;
};

// A NaN fails both comparisons, so it counts as out of range.
bool InRange(float value, float low, float high) { return value >= low && value <= high; }

}  // namespace

// Unlisted formats give 0, so a caller that divides by a frame size must rule them out first, as
// alBufferData does.
int32_t AL_FormatChannels(uint32_t format) {
    switch (format) {
    case AL_FORMAT_MONO8: case AL_FORMAT_MONO16: case AL_FORMAT_MONO_FLOAT32: case AL_FORMAT_MONO_DOUBLE_EXT:
        return 1;
    case AL_FORMAT_STEREO8: case AL_FORMAT_STEREO16: case AL_FORMAT_STEREO_FLOAT32: case AL_FORMAT_STEREO_DOUBLE_EXT:
        return 2;
    case AL_FORMAT_QUAD8: case AL_FORMAT_QUAD16: case AL_FORMAT_QUAD32: case AL_FORMAT_QUAD8_LOKI:
    case AL_FORMAT_QUAD16_LOKI:
        return 4;
    case AL_FORMAT_51CHN8: case AL_FORMAT_51CHN16: case AL_FORMAT_51CHN32: return 6;
    case AL_FORMAT_61CHN8: case AL_FORMAT_61CHN16: case AL_FORMAT_61CHN32: return 7;
    case AL_FORMAT_71CHN8: case AL_FORMAT_71CHN16: case AL_FORMAT_71CHN32: return 8;
    default: return 0;
    }
}

// Bytes for one sample of one channel; multiplied by AL_FormatChannels it gives the frame size,
// such as 2 * 4 = 8 for stereo float. Unlisted formats give 0.
int32_t AL_FormatSampleBytes(uint32_t format) {
    switch (format) {
    case AL_FORMAT_MONO8: case AL_FORMAT_STEREO8: case AL_FORMAT_QUAD8: case AL_FORMAT_51CHN8:
    case AL_FORMAT_61CHN8: case AL_FORMAT_71CHN8: case AL_FORMAT_QUAD8_LOKI:
        return 1;
    case AL_FORMAT_MONO16: case AL_FORMAT_STEREO16: case AL_FORMAT_QUAD16: case AL_FORMAT_51CHN16:
    case AL_FORMAT_61CHN16: case AL_FORMAT_71CHN16: case AL_FORMAT_QUAD16_LOKI:
        return 2;
    case AL_FORMAT_QUAD32: case AL_FORMAT_51CHN32: case AL_FORMAT_61CHN32: case AL_FORMAT_71CHN32:
    case AL_FORMAT_MONO_FLOAT32: case AL_FORMAT_STEREO_FLOAT32:
        return 4;
    case AL_FORMAT_MONO_DOUBLE_EXT: case AL_FORMAT_STEREO_DOUBLE_EXT: return 8;
    default: return 0;
    }
}

// A source sits in either the live list or the free list, so deleting both lists frees each one
// once. Sample memory is freed only for buffers that own it.
ALCcontext::~ALCcontext() {
    for (ALCsource* s : sources) delete s;
    for (ALCsource* s : freeSources) delete s;
    for (ALCbuffer* b : buffers) {
        if (b->flags & 1) std::free(const_cast<uint8_t*>(b->data));
        delete b;
    }
}

ALCsource* ALCcontext::FindSource(uint32_t id) const {
    if (id == 0 || sources.empty()) return nullptr;
    // Sources made together have consecutive ids in creation order, as the
    // engine makes its voices' sources at start-up: the id's place is tried
    // first.
    const uint64_t place = uint64_t(id) - sources.front()->id;
    // The id is compared as well because deletions and recycled sources can leave the list out of
    // step with the ids; the scan below covers those cases.
    if (place < sources.size() && sources[place]->id == id) return sources[place];
    for (ALCsource* s : sources) {
        if (s->id == id) return s;
    }
    return nullptr;
}

ALCbuffer* ALCcontext::FindBuffer(uint32_t id) const {
    if (id == 0) return nullptr;
    for (ALCbuffer* b : buffers) {
        if (b->id == id) return b;
    }
    return nullptr;
}

bool ALC_Init(const void* arguments, int32_t count) {
    if (Mixer().initialised) return false;
    // Arguments and count must agree: either null with 0 or non-null with a non-zero count.
    // Nothing else is read from them.
    if ((arguments == nullptr) != (count == 0)) return false;
    ALCdevice_struct* device = OpenAudioDevice();
    ALCcontext* context = alcCreateContext(device);
    if (context == nullptr) {
        alcCloseDevice(device);
        return false;
    }
    alcMakeContextCurrent(context);
    Mixer().initialised = true;
    return true;
}


ALCcontext* alcCreateContext(ALCdevice_struct* device) {
    ALCcontext* context = new ALCcontext();
    context->device = device;
    return context;
}

bool alcMakeContextCurrent(ALCcontext* context) {
    Mixer().current.store(context);
    return true;
}

ALCcontext* ALC_GetCurrentContext() { return Mixer().current.load(); }

// Clears the current pointer before deleting, so that later calls find no context. The device is
// left open.
void alcDestroyContext(ALCcontext* context) {
    if (Mixer().current.load() == context) Mixer().current.store(nullptr);
    delete context;
}

// Reading the error also resets it, in one atomic step, so an error is reported once.
uint32_t alGetError() { return Mixer().lastError.exchange(AL_NO_ERROR); }
// A newer error replaces one that has not been read yet.
void AL_SetError(uint32_t error) { Mixer().lastError.store(error); }

void alDistanceModel(int32_t model) {
    ContextLock lock;
    if (lock.Context() == nullptr) return;
    // 0 is accepted besides the range of named models.
    if (model == 0 || (model >= int32_t(AL_INVERSE_DISTANCE) && model <= int32_t(AL_EXPONENT_DISTANCE_FADE))) {
        lock.Context()->distanceModel = model;
    } else {
        AL_SetError(AL_INVALID_ENUM);
    }
}

// The mask is copied into a source when it is played, so a change affects later plays and not
// sources already started. It stays in force until set again.
void alSetNextPlayMask(int32_t mask) {
    ContextLock lock;
    if (lock.Context() != nullptr) lock.Context()->nextPlayMask = mask;
}

// alSourcePlay stamps sources with this time, so sources started between two updates share the
// same play time.
void ALC_SetTickTime(int64_t us) { Mixer().tickTime.store(us); }
int64_t ALC_TickTime() { return Mixer().tickTime.load(); }

void alGenSources(int32_t n, uint32_t* ids) {
    ContextLock lock;
    ALCcontext* c = lock.Context();
    if (c == nullptr || ids == nullptr) return;
    for (int32_t i = 0; i < n; ++i) {
        ALCsource* s;
        // Sources given back by alDeleteSources are reused first and keep their old id, so ids in
        // the live list need not be in ascending order.
        if (!c->freeSources.empty()) {
            s = c->freeSources.back();
            c->freeSources.pop_back();
        } else {
            s = new ALCsource();
            s->id = c->nextSourceId++;
        }
        c->sources.push_back(s);
        ids[i] = s->id;
    }
}

void alDeleteSources(int32_t n, const uint32_t* ids) {
    ContextLock lock;
    ALCcontext* c = lock.Context();
    if (c == nullptr || ids == nullptr) return;
    for (int32_t i = 0; i < n; ++i) {
        auto it = std::find_if(c->sources.begin(), c->sources.end(), [&](ALCsource* s) { return s->id == ids[i]; });
        if (it == c->sources.end()) continue;
        // The object is kept for reuse and freed only with the context. It must be pushed before
        // the erase, which invalidates the iterator.
        c->freeSources.push_back(*it);
        c->sources.erase(it);
    }
}

namespace {

// Sets the offset from a frame position on the current buffer.
void SetOffsetFrames(ALCsource* s, double frames) {
    if (s->currentBuffer == nullptr) return;
    const double limit = s->currentBuffer->frameCount;
    // Clamped before the cast so the result fits and never passes the end: frame 22050 on a
    // 10000-frame buffer becomes 10000.
    s->offset = static_cast<uint32_t>(std::min(std::trunc(frames), limit));
    s->fraction = 0;
}

// A paused source counts too, so its offset can still be read.
bool Playing(const ALCsource* s) { return s->state == AL_PLAYING || s->state == AL_PAUSED; }

// The source a getter reads, or null after setting the error: invalid value
// for a missing destination, invalid name for an unknown source.
ALCsource* SourceToRead(const ContextLock& lock, uint32_t id, const void* out) {
    if (out == nullptr) {
        AL_SetError(AL_INVALID_VALUE);
        return nullptr;
    }
    ALCsource* s = lock.Source(id);
    if (s == nullptr) AL_SetError(AL_INVALID_NAME);
    return s;
}

}  // namespace

void alSourcef(uint32_t id, uint32_t property, float value) {
    ContextLock lock;
    ALCsource* s = lock.Source(id);
    // Setters ignore an unknown source silently, whereas the getters report an invalid name
    // through SourceToRead.
    if (s == nullptr) return;
    // Records the error and passes the verdict on, so a refused value leaves the field as it was.
    // Tests of the form value >= 0 also refuse NaN.
    auto check = [](bool ok) {
        if (!ok) AL_SetError(AL_INVALID_VALUE);
        return ok;
    };
    switch (property) {
    case AL_CONE_INNER_ANGLE: if (check(InRange(value, 0, 360))) s->coneInnerAngle = value; break;
    case AL_CONE_OUTER_ANGLE: if (check(InRange(value, 0, 360))) s->coneOuterAngle = value; break;
    // Zero is accepted but stored as 0.001, so the pitch never becomes zero.
    case AL_PITCH: if (check(value >= 0)) s->pitch = std::max(value, 0.001f); break;
    // Writes the target gain, while alGetSourcef reads the current gain, so a value read straight
    // back may differ from the one just set.
    case AL_GAIN: if (check(value >= 0)) s->targetGain = value; break;
    case AL_MIN_GAIN: if (check(InRange(value, 0, 1))) s->minGain = value; break;
    case AL_MAX_GAIN: if (check(InRange(value, 0, 1))) s->maxGain = value; break;
    case AL_REFERENCE_DISTANCE: if (check(value >= 0)) s->referenceDistance = value; break;
    case AL_ROLLOFF_FACTOR: if (check(value >= 0)) s->rolloffFactor = value; break;
    case AL_CONE_OUTER_GAIN: if (check(InRange(value, 0, 1))) s->coneOuterGain = value; break;
    case AL_MAX_DISTANCE: if (check(value >= 0)) s->maxDistance = value; break;
    case AL_SEC_OFFSET:
        // The check runs first, so a negative time is reported even when no buffer is attached.
        if (check(value >= 0) && s->currentBuffer != nullptr) {
            SetOffsetFrames(s, double(value) * s->currentBuffer->frequency);
        }
        break;
    case AL_SAMPLE_OFFSET: if (check(value >= 0)) SetOffsetFrames(s, value); break;
    // The value is only validated; the offset does not move, and the getter reports 0 for this
    // property.
    case AL_BYTE_OFFSET: check(value >= 0); break;
    case AL_DOPPLER_FACTOR: if (check(InRange(value, 0, 1))) s->dopplerFactor = value; break;
    default: AL_SetError(AL_INVALID_ENUM); break;
    }
}

void alSource3f(uint32_t id, uint32_t property, float x, float y, float z) {
    ContextLock lock;
    ALCsource* s = lock.Source(id);
    if (s == nullptr) return;
    // Picks the vector to write; null stands for a property that is not a vector.
    float* target = property == AL_POSITION ? s->position
                    : property == AL_DIRECTION ? s->direction
                    : property == AL_VELOCITY ? s->velocity
                                               : nullptr;
    if (target == nullptr) {
        AL_SetError(AL_INVALID_ENUM);
        return;
    }
    target[0] = x;
    target[1] = y;
    target[2] = z;
}

void alSourcei(uint32_t id, uint32_t property, int32_t value) {
    ContextLock lock;
    ALCcontext* c = lock.Context();
    ALCsource* s = c != nullptr ? c->FindSource(id) : nullptr;
    if (s == nullptr) return;
    switch (property) {
    case AL_SOURCE_RELATIVE:
    case AL_LOOPING:
        if (value != 0 && value != 1) {
            AL_SetError(AL_INVALID_VALUE);
        } else if (property == AL_LOOPING) {
            s->looping = value == 1;
        } else {
            s->relative = value == 1;
        }
        break;
    case AL_BUFFER:
        // The buffer can be swapped only while the source is initial or stopped; a playing or
        // paused source must be stopped first.
        if (s->state != AL_INITIAL && s->state != AL_STOPPED) {
            AL_SetError(AL_INVALID_VALUE);
            break;
        }
        // Zero detaches the buffer, and so does an id that is not found, without an error.
        s->currentBuffer = value == 0 ? nullptr : c->FindBuffer(uint32_t(value));
        s->offset = 0;
        s->fraction = 0;
        if (s->currentBuffer == nullptr) s->processedCount = 0;
        break;
    case AL_CONE_INNER_ANGLE: case AL_CONE_OUTER_ANGLE: case AL_REFERENCE_DISTANCE: case AL_ROLLOFF_FACTOR:
    case AL_MAX_DISTANCE: case AL_SEC_OFFSET: case AL_SAMPLE_OFFSET: case AL_BYTE_OFFSET: case AL_DOPPLER_FACTOR:
        // These share alSourcef's range checks. The call takes the context lock a second time on
        // this thread.
        alSourcef(id, property, float(value));
        break;
    case AL_DISTANCE_MODEL: s->distanceModel = uint32_t(value); break;
    case AL_NON_SPATIAL: s->nonSpatial = value != 0; break;
    default: AL_SetError(AL_INVALID_ENUM); break;
    }
}

void alGetSourcef(uint32_t id, uint32_t property, float* out) {
    ContextLock lock;
    ALCsource* s = SourceToRead(lock, id, out);
    if (s == nullptr) return;
    switch (property) {
    case AL_CONE_INNER_ANGLE: *out = s->coneInnerAngle; break;
    case AL_CONE_OUTER_ANGLE: *out = s->coneOuterAngle; break;
    case AL_PITCH: *out = s->pitch; break;
    // The gain in effect now, not the target that alSourcef stores.
    case AL_GAIN: *out = s->currentGain; break;
    case AL_MIN_GAIN: *out = s->minGain; break;
    case AL_MAX_GAIN: *out = s->maxGain; break;
    case AL_REFERENCE_DISTANCE: *out = s->referenceDistance; break;
    case AL_ROLLOFF_FACTOR: *out = s->rolloffFactor; break;
    case AL_CONE_OUTER_GAIN: *out = s->coneOuterGain; break;
    case AL_MAX_DISTANCE: *out = s->maxDistance; break;
    // Frames divided by rate: offset 22050 at 44100 Hz reads as 0.5. A source that is neither
    // playing nor paused reads as 0, and the frequency test avoids a division by zero.
    case AL_SEC_OFFSET:
        *out = Playing(s) && s->currentBuffer != nullptr && s->currentBuffer->frequency > 0
                   ? float(s->offset) / float(s->currentBuffer->frequency)
                   : 0.0f;
        break;
    case AL_SAMPLE_OFFSET: *out = Playing(s) ? float(s->offset) : 0.0f; break;
    case AL_BYTE_OFFSET: *out = 0.0f; break;
    case AL_DOPPLER_FACTOR: *out = s->dopplerFactor; break;
    default: AL_SetError(AL_INVALID_ENUM); break;
    }
}

void alGetSourcei(uint32_t id, uint32_t property, int32_t* out) {
    ContextLock lock;
    ALCsource* s = SourceToRead(lock, id, out);
    if (s == nullptr) return;
    switch (property) {
    case AL_SOURCE_RELATIVE: *out = s->relative ? 1 : 0; break;
    case AL_LOOPING: *out = s->looping ? 1 : 0; break;
    // Tells only whether a buffer is attached, as 1 or 0; it is not the buffer's id.
    case AL_BUFFER: *out = s->currentBuffer != nullptr ? 1 : 0; break;
    case AL_SOURCE_STATE: *out = int32_t(s->state); break;
    case AL_BUFFERS_QUEUED: *out = int32_t(s->queuedCount); break;
    case AL_BUFFERS_PROCESSED: *out = s->processedCount; break;
    case AL_SOURCE_TYPE: *out = int32_t(s->sourceType); break;
    case AL_DISTANCE_MODEL: *out = int32_t(s->distanceModel); break;
    case AL_CONE_INNER_ANGLE: case AL_CONE_OUTER_ANGLE: case AL_REFERENCE_DISTANCE: case AL_ROLLOFF_FACTOR:
    case AL_MAX_DISTANCE: case AL_SEC_OFFSET: case AL_SAMPLE_OFFSET: case AL_BYTE_OFFSET: case AL_DOPPLER_FACTOR: {
        // Read as a float and then cut towards zero, so an offset of 1.9 seconds is returned as 1.
        float value = 0.0f;
        alGetSourcef(id, property, &value);
        *out = static_cast<int32_t>(value);
        break;
    }
    default: AL_SetError(AL_INVALID_ENUM); break;
    }
}

// The offset is left alone, so a resumed source, or one given an offset beforehand, carries on
// from there. The mask and time are taken as they stand at this moment.
void alSourcePlay(uint32_t id) {
    ContextLock lock;
    ALCcontext* c = lock.Context();
    ALCsource* s = c != nullptr ? c->FindSource(id) : nullptr;
    if (s == nullptr) return;
    s->state = AL_PLAYING;
    s->mask = c->nextPlayMask;
    s->playTime = Mixer().tickTime.load();
    s->firstBlock = true;
    s->startFrames = 0;
}

void alSourcePause(uint32_t id) {
    ContextLock lock;
    ALCsource* s = lock.Source(id);
    if (s != nullptr) s->state = AL_PAUSED;
}

void alSourceStop(uint32_t id) {
    ContextLock lock;
    ALCsource* s = lock.Source(id);
    if (s == nullptr) return;
    // Marks the whole queue as processed, which is what lets alSourceUnqueueBuffers remove all of
    // it after a stop.
    s->processedCount = int32_t(s->queuedCount);
    s->state = AL_STOPPED;
}

void alSourceQueueBuffers(uint32_t id, int32_t n, const uint32_t* buffers) {
    ContextLock lock;
    ALCcontext* c = lock.Context();
    ALCsource* s = c != nullptr ? c->FindSource(id) : nullptr;
    if (s == nullptr || buffers == nullptr) return;
    for (int32_t i = 0; i < n; ++i) {
        ALCbuffer* b = c->FindBuffer(buffers[i]);
        // Unknown ids are skipped and the rest are still queued.
        if (b == nullptr) continue;
        // The links are stored in the buffer itself, so a buffer can be in one queue, and in it
        // once, at a time. Queueing it again while linked would break the chain.
        b->queueNext = nullptr;
        b->queuePrevious = s->queueTail;
        if (s->queueTail != nullptr) s->queueTail->queueNext = b;
        s->queueTail = b;
        if (s->queueHead == nullptr) s->queueHead = b;
        ++s->queuedCount;
    }
    // A source with nothing attached starts at the head of the queue; one that already has a
    // buffer keeps it.
    if (s->currentBuffer == nullptr) s->currentBuffer = s->queueHead;
}

void alSourceUnqueueBuffers(uint32_t id, int32_t n, uint32_t* buffers) {
    ContextLock lock;
    ALCsource* s = lock.Source(id);
    if (s == nullptr) return;
    // All or nothing: with 2 processed buffers, a request for 3 sets the error and removes none.
    if (s->processedCount < n) {
        AL_SetError(AL_INVALID_VALUE);
        return;
    }
    for (int32_t i = 0; i < n && s->queueHead != nullptr; ++i) {
        ALCbuffer* b = s->queueHead;
        s->queueHead = b->queueNext;
        if (s->queueHead != nullptr) s->queueHead->queuePrevious = nullptr;
        // Removing the last buffer must clear the tail too, or the next queue call would link onto
        // a buffer that has left.
        if (s->queueTail == b) s->queueTail = nullptr;
        b->queueNext = nullptr;
        b->queuePrevious = nullptr;
        if (buffers != nullptr) buffers[i] = b->id;
        // Keeps the source from going on with a buffer that is no longer in its queue.
        if (s->currentBuffer == b) s->currentBuffer = nullptr;
        --s->queuedCount;
        --s->processedCount;
    }
}

// The stop has to come before the loop: it makes the processed count equal the queued count, so
// with 3 queued each of the 3 single removals passes the check. An unknown source sets the invalid
// name error and leaves the count at 0, so the loop does not run.
void AL_StopAndUnqueueAll(uint32_t id) {
    int32_t queued = 0;
    alGetSourcei(id, AL_BUFFERS_QUEUED, &queued);
    alSourceStop(id);
    for (int32_t i = 0; i < queued; ++i) {
        uint32_t buffer = 0;
        alSourceUnqueueBuffers(id, 1, &buffer);
    }
}

// Holds until the next alSourcePlay, which overwrites it with the context's mask.
void alSourceMask(uint32_t id, int32_t mask) {
    ContextLock lock;
    ALCsource* s = lock.Source(id);
    if (s != nullptr) s->mask = mask;
}

void alSourceOutput(uint32_t id, void* bus) {
    ContextLock lock;
    ALCsource* s = lock.Source(id);
    if (s != nullptr) s->output = bus;
}

// Loop points are kept on the buffer, so they apply to every source that uses it, and a buffer
// must be attached first. Each point is clamped against the other, so order matters: to move a
// loop later set the end first, to move it earlier set the start first.
void alSourceLoopPointf(uint32_t id, uint32_t property, double seconds) {
    ContextLock lock;
    ALCsource* s = lock.Source(id);
    if (s == nullptr) return;
    if (property != AL_LOOP_START_SECONDS && property != AL_LOOP_END_SECONDS) {
        AL_SetError(AL_INVALID_ENUM);
        return;
    }
    ALCbuffer* b = s->currentBuffer;
    if (b == nullptr) return;
    const uint32_t n = b->frameCount;
    const double frames = seconds * b->frequency;
    // Negative times become 0, and large ones are capped at the 32-bit maximum before the cast.
    const uint32_t value = frames > 0 ? static_cast<uint32_t>(std::min(frames, 4294967295.0)) : 0;
    if (property == AL_LOOP_END_SECONDS) {
        // An end of 0 means the end of the buffer. Otherwise it stays at least one frame past the
        // start: with 1000 frames and a start of 400, a request for 220 gives 401.
        const uint32_t e = value == 0 ? n : value;
        b->loopEnd = std::min(n, std::max(std::min(n, b->loopStart + 1), e));
    } else {
        const uint32_t end = b->loopEnd == 0 ? n : b->loopEnd;
        // The start stays at least one frame before the end: with an end of 600, a request for 882
        // gives 599.
        b->loopStart = std::min(end > 0 ? end - 1 : 0, value);
    }
}

void alListener3f(uint32_t property, float x, float y, float z) {
    ContextLock lock;
    ALCcontext* c = lock.Context();
    if (c == nullptr) return;
    float* target = property == AL_POSITION ? c->listenerPosition
                    : property == AL_VELOCITY ? c->listenerVelocity
                                               : nullptr;
    if (target == nullptr) {
        AL_SetError(AL_INVALID_ENUM);
        return;
    }
    target[0] = x;
    target[1] = y;
    target[2] = z;
}

void alListenerf(uint32_t property, float value) {
    ContextLock lock;
    ALCcontext* c = lock.Context();
    if (c == nullptr) return;
    if (property != AL_GAIN) {
        AL_SetError(AL_INVALID_ENUM);
    } else if (value < 0) {
        AL_SetError(AL_INVALID_VALUE);
    } else {
        c->listenerGain = value;
    }
}

// The array must hold three values for position or velocity, one for gain and six for orientation,
// as no length is passed in.
void alListenerfv(uint32_t property, const float* values) {
    ContextLock lock;
    ALCcontext* c = lock.Context();
    if (c == nullptr || values == nullptr) return;
    switch (property) {
    case AL_POSITION: case AL_VELOCITY: alListener3f(property, values[0], values[1], values[2]); break;
    case AL_GAIN: alListenerf(property, values[0]); break;
    case AL_ORIENTATION:
        // Orientation is the forward vector followed by the up vector.
        std::copy(values, values + 3, c->listenerAt);
        std::copy(values + 3, values + 6, c->listenerUp);
        break;
    default: AL_SetError(AL_INVALID_ENUM); break;
    }
}

}  // namespace zmal
