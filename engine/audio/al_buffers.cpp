// Mixer buffers: creation, sample data, queries, and buffers built from PCM
// data or a RIFF WAVE image.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/al_context.h"

namespace zmal {

namespace {

// Keeps the current context's list of sample buffers and fills them from raw PCM or a WAVE image.
// Calls look buffers up by id while holding the context's lock, and do little or nothing when
// there is no current context. Sample data is referenced, not copied, so the memory has to outlive
// the buffer unless alBufferOwnData hands it over. A WAVE image is parsed down to its samples,
// which go through ALC_CreateBufferFromPCM and then alBufferData, where size and format are
// checked.
bool DataFormat(uint32_t format) {
    switch (format) {
    case AL_FORMAT_MONO8: case AL_FORMAT_MONO16: case AL_FORMAT_STEREO8: case AL_FORMAT_STEREO16:
    case AL_FORMAT_MONO_FLOAT32: case AL_FORMAT_STEREO_FLOAT32: case AL_FORMAT_MONO_DOUBLE_EXT:
    case AL_FORMAT_STEREO_DOUBLE_EXT:
        return true;
    default: return false;
    }
}

// Little-endian read that needs no alignment: 10 27 00 00 (hex) gives 10000. The top byte is
// widened to unsigned first, since shifting it as a signed int could reach the sign bit.
uint32_t ReadU32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

void alGenBuffers(int32_t n, uint32_t* ids) {
    ALCcontext* c = ALC_GetCurrentContext();
    if (c == nullptr || ids == nullptr) return;
    MutexLock lock(c->lock);
    for (int32_t i = 0; i < n; ++i) {
        ALCbuffer* b = new ALCbuffer();
        b->id = c->nextBufferId++;
        c->buffers.push_back(b);
        ids[i] = b->id;
    }
}

void alDeleteBuffers(int32_t n, const uint32_t* ids) {
    ALCcontext* c = ALC_GetCurrentContext();
    if (c == nullptr || ids == nullptr) return;
    MutexLock lock(c->lock);
    for (int32_t i = 0; i < n; ++i) {
        auto it = std::find_if(c->buffers.begin(), c->buffers.end(), [&](ALCbuffer* b) { return b->id == ids[i]; });
        if (it == c->buffers.end()) continue;
        ALCbuffer* b = *it;
        c->buffers.erase(it);
        // Bit 0 of flags marks sample memory that belongs to the buffer. It is released with free,
        // so it must have come from malloc or a relative.
        if (b->flags & 1) std::free(const_cast<uint8_t*>(b->data));
        delete b;
    }
}

void alBufferData(uint32_t id, uint32_t format, const void* data, int32_t size, int32_t frequency) {
    ALCcontext* c = ALC_GetCurrentContext();
    if (c == nullptr) return;
    MutexLock lock(c->lock);
    ALCbuffer* b = c->FindBuffer(id);
    if (b == nullptr || size <= 0) {
        AL_SetError(AL_INVALID_VALUE);
        return;
    }
    if (!DataFormat(format)) {
        AL_SetError(AL_INVALID_ENUM);
        return;
    }
    // Cannot be zero here: each format DataFormat accepts has a channel count and a sample size,
    // so the remainder below is well defined. Stereo 16-bit gives 2 * 2 = 4, and a size of 6 is
    // refused because it leaves half a frame.
    const int32_t frameBytes = AL_FormatChannels(format) * AL_FormatSampleBytes(format);
    if (size % frameBytes != 0) {
        AL_SetError(AL_INVALID_VALUE);
        return;
    }
    // Done only after the checks have passed, so a refused call leaves the old samples in place.
    // Ownership does not carry over to the new pointer; alBufferOwnData has to be called again for
    // it.
    if (b->flags & 1) {
        std::free(const_cast<uint8_t*>(b->data));
        b->flags &= ~1u;
    }
    b->data = static_cast<const uint8_t*>(data);
    b->size = size;
    b->format = format;
    b->frequency = frequency;
    b->frameCount = uint32_t(size / frameBytes);
    b->loopStart = 0;
    // The loop starts out as the whole buffer, with loopEnd one past the last frame.
    b->loopEnd = b->frameCount;
}

void alGetBufferi(uint32_t id, uint32_t property, int32_t* out) {
    ALCcontext* c = ALC_GetCurrentContext();
    if (c == nullptr) return;
    MutexLock lock(c->lock);
    if (out == nullptr) {
        AL_SetError(AL_INVALID_VALUE);
        return;
    }
    ALCbuffer* b = c->FindBuffer(id);
    if (b == nullptr) {
        AL_SetError(AL_INVALID_NAME);
        return;
    }
    switch (property) {
    case AL_FREQUENCY: *out = b->frequency; break;
    case AL_BITS: *out = AL_FormatSampleBytes(b->format) * 8; break;
    case AL_CHANNELS: *out = AL_FormatChannels(b->format); break;
    case AL_SIZE: *out = b->size; break;
    default: AL_SetError(AL_INVALID_ENUM); break;
    }
}

bool alIsBuffer(uint32_t id) {
    ALCcontext* c = ALC_GetCurrentContext();
    if (c == nullptr || id == 0) return false;
    MutexLock lock(c->lock);
    return c->FindBuffer(id) != nullptr;
}

// Call after alBufferData, which clears the flag. The pointer must be the start of a malloc block,
// not a place inside a larger one.
void alBufferOwnData(uint32_t id) {
    ALCcontext* c = ALC_GetCurrentContext();
    if (c == nullptr) return;
    MutexLock lock(c->lock);
    if (ALCbuffer* b = c->FindBuffer(id)) b->flags |= 1;
}

void alBufferName(uint32_t id, const char* name) {
    ALCcontext* c = ALC_GetCurrentContext();
    if (c == nullptr) return;
    MutexLock lock(c->lock);
    if (ALCbuffer* b = c->FindBuffer(id)) b->name = name != nullptr ? name : "";
}

uint32_t ALC_CreateBufferFromPCM(const void* data, int32_t size, int32_t channels, int32_t bits, float frequency) {
    uint32_t format;
    if (channels == 1 && bits == 8) format = AL_FORMAT_MONO8;
    else if (channels == 1 && bits == 16) format = AL_FORMAT_MONO16;
    else if (channels == 2 && bits == 8) format = AL_FORMAT_STEREO8;
    else if (channels == 2 && bits == 16) format = AL_FORMAT_STEREO16;
    else return 0;
    uint32_t id = 0;
    alGenBuffers(1, &id);
    // The id is still 0 when alGenBuffers found no current context.
    if (id == 0) return 0;
    alBufferData(id, format, data, size, static_cast<int32_t>(frequency));
    ALCcontext* c = ALC_GetCurrentContext();
    MutexLock lock(c->lock);
    ALCbuffer* b = c->FindBuffer(id);
    // alBufferData returns nothing, so a refusal shows up here as a format that was never set; the
    // empty buffer is then removed.
    if (b == nullptr || b->format == 0) {
        alDeleteBuffers(1, &id);
        // The delete above takes the context lock again on the same thread, which relies on that
        // lock being re-entrant.
        return 0;
    }
    return id;
}

uint32_t ALC_CreateBufferFromWAV(const void* data, int32_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (p == nullptr || size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return 0;
    const uint64_t end = uint64_t(size);
    uint64_t at = 12;
    bool haveFormat = false;
    int32_t channels = 0, bits = 0;
    uint32_t rate = 0;
    // Each chunk is a 4-byte id, a 4-byte size and a body. Positions are 64-bit, so adding a chunk
    // size near 4 GB cannot wrap past the bounds check.
    while (at + 8 <= end) {
        const uint8_t* id = p + at;
        const uint32_t chunkSize = ReadU32(p + at + 4);
        const uint64_t body = at + 8;
        if (body + chunkSize > end) return 0;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            // Format tag 1 is plain PCM; other encodings are refused.
            if (chunkSize < 16 || ReadU16(p + body) != 1) return 0;
            channels = ReadU16(p + body + 2);
            rate = ReadU32(p + body + 4);
            bits = ReadU16(p + body + 14);
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // The format chunk has to come before the data chunk, as its values are needed to
            // build the buffer.
            if (!haveFormat || chunkSize > 0x7FFFFFFF) return 0;
            // The buffer points into the image itself, so the image must stay in memory while the
            // buffer is in use.
            return ALC_CreateBufferFromPCM(p + body, int32_t(chunkSize), channels, bits, float(rate));
        }
        // Chunks are padded to even length: a 5-byte body at 44 puts the next chunk at 50.
        at = body + chunkSize + (chunkSize & 1);
    }
    return 0;
}

}  // namespace zmal
