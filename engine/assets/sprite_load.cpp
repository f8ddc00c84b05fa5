// SPRT chunk: one sprite entry into a CSprite, every count and offset checked
// against the file image.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/assets/nine_slice.h"
#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/sprite.h"
#include "engine/assets/vector_sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/code/sequence_provider.h"
#include "engine/datafile/general_settings.h"

namespace {

// Turns one sprite entry into a filled CSprite by moving a payload offset forward: a fixed header
// of fifteen words, an optional extended header, then a bitmap, vector or skeletal payload, and
// last the sequence and nine-slice records found through header offsets. LoadFromChunk empties the
// sprite first, while LoadNewFromChunk frees nothing and so needs one that is already empty. Frame
// entries and collision masks are not copied but point into the file image, which must stay in
// memory while the sprite uses them. A failure writes a message, returns false and can leave the
// sprite partly filled.
constexpr uint32_t kLegacyHeaderSize = 60;
// Largest int32_t value, stored as the frame count of a skeletal sprite in place of a counted
// number of frames.
constexpr int32_t kSkeletalFrameCount = 2147483647;

// Reads of the file image that fail instead of running past its end.
class FileReader {
public:
    FileReader(const uint8_t* file, size_t size) : m_file(file), m_size(size) {}
    // Compares by subtraction, not by adding offset and bytes, so a huge offset cannot wrap round;
    // the first test keeps the subtraction from going below zero. In a 100-byte file, offset 96
    // with 4 bytes passes and offset 97 fails.
    bool Has(uint64_t offset, uint64_t bytes) const { return offset <= m_size && bytes <= m_size - offset; }
    bool U32(uint64_t offset, uint32_t* out) const {
        if (!Has(offset, 4)) return false;
        // memcpy because an offset need not be aligned for a 32-bit load.
        std::memcpy(out, m_file + offset, 4);
        return true;
    }
    bool I32(uint64_t offset, int32_t* out) const {
        uint32_t v;
        if (!U32(offset, &v)) return false;
        *out = static_cast<int32_t>(v);
        return true;
    }
    bool F32(uint64_t offset, float* out) const {
        if (!Has(offset, 4)) return false;
        std::memcpy(out, m_file + offset, 4);
        return true;
    }
    // Does no check of its own; callers ask Has for the range first.
    const uint8_t* At(uint64_t offset) const { return m_file + offset; }

private:
    const uint8_t* m_file;
    size_t m_size;
};

bool Fail(char* error, size_t size, const char* format, uint32_t value) {
    std::snprintf(error, size, format, value);
    return false;
}

// `count` texture-page entry offsets at `at` into the sprite's entry array.
bool ReadFrameEntries(CSprite& sprite, const FileReader& reader, uint64_t at, int32_t count, uint32_t entry,
                      char* error, size_t errorSize) {
    if (count < 0 || !reader.Has(at, uint64_t(count) * 4)) {
        return Fail(error, errorSize, "sprite at %u: frame list runs past the end of the file", entry);
    }
    if (count == 0) return true;
    // The trailing () sets every slot to null, so an entry offset of 0 leaves a frame without an
    // entry. The array is attached to the sprite before the loop starts, so a failure halfway does
    // not lose it.
    sprite.frameEntries = new TPageEntry*[size_t(count)]();
    sprite.frameEntryCount = count;
    for (int32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        reader.U32(at + uint64_t(i) * 4, &offset);
        if (offset == 0) continue;
        if (!reader.Has(offset, sizeof(TPageEntry))) {
            return Fail(error, errorSize, "sprite at %u: texture-page entry outside the file", entry);
        }
        sprite.frameEntries[i] = reinterpret_cast<TPageEntry*>(const_cast<uint8_t*>(reader.At(offset)));
    }
    return true;
}

bool ReadBitmapPayload(CSprite& sprite, const FileReader& reader, uint64_t at, bool extended, bool version2,
                       int32_t word56, uint32_t entry, char* error, size_t errorSize) {
    int32_t frames = 0;
    // The frame count sits in front of the offsets in these two cases; otherwise a legacy entry
    // gives it in word 14 (byte 56). With word56 = 4 the offsets fill bytes 60 to 75 of the entry
    // and the mask count is read at byte 76.
    if ((extended && version2) || (!extended && version2 && word56 == 0)) {
        if (!reader.I32(at, &frames)) return Fail(error, errorSize, "sprite at %u: truncated frame count", entry);
        at += 4;
    } else if (!extended) {
        frames = word56;
    }
    if (frames < 0) return Fail(error, errorSize, "sprite at %u: negative frame count", entry);
    if (!ReadFrameEntries(sprite, reader, at, frames, entry, error, errorSize)) return false;
    sprite.frameCount = frames;
    at += uint64_t(frames) * 4;
    int32_t masks = 0;
    if (!reader.I32(at, &masks)) return Fail(error, errorSize, "sprite at %u: truncated mask count", entry);
    at += 4;
    if (masks > 0) {
        if (!reader.Has(at, uint64_t(masks) * uint64_t(sprite.MaskBytes()))) {
            return Fail(error, errorSize, "sprite at %u: collision masks run past the end of the file", entry);
        }
        sprite.fileMasks = reader.At(at);
        sprite.fileMaskCount = masks;
        // One mask per frame: 3 masks for 3 frames set this, 1 mask for 3 frames does not.
        sprite.separateMasks = masks == frames;
    }
    sprite.ComputeCullRadius();
    return true;
}

}  // namespace

bool CSprite::LoadFromChunk(const uint8_t* file, size_t fileSize, uint32_t entry, char* error, size_t errorSize) {
    Clear();
    return LoadNewFromChunk(file, fileSize, entry, error, errorSize);
}

bool CSprite::LoadNewFromChunk(const uint8_t* file, size_t fileSize, uint32_t entry, char* error, size_t errorSize) {
    const FileReader reader(file, fileSize);
    if (!reader.Has(entry, kLegacyHeaderSize)) {
        return Fail(error, errorSize, "sprite at %u: entry runs past the end of the file", entry);
    }
    int32_t words[15];
    for (int32_t i = 0; i < 15; ++i) reader.I32(uint64_t(entry) + uint64_t(i) * 4, &words[i]);
    // The product is taken in 64 bits because two valid 32-bit sizes can overflow. The limit is
    // 1073741823, so 32768 x 32768 is refused by one pixel.
    if (words[1] < 0 || words[2] < 0 || int64_t(words[1]) * words[2] > INT32_MAX / 2) {
        return Fail(error, errorSize, "sprite at %u: bad frame size", entry);
    }
    width = words[1];
    height = words[2];
    bbox.left = float(words[3]);
    bbox.right = float(words[4]);
    bbox.bottom = float(words[5]);
    bbox.top = float(words[6]);
    transparent = words[7] != 0;
    smooth = words[8] != 0;
    preload = words[9] != 0;
    bboxMode = words[10];
    collisionKind = words[11];
    xOrigin = words[12];
    yOrigin = words[13];
    // Provisional: an extended entry resets it to 0 below, and the bitmap and skeletal branches
    // store their own count.
    frameCount = words[14];
    fromDataFile = true;

    const bool version2 = GeneralInfo_State().version2;
    const bool extended = words[14] == -1;
    uint64_t payload = uint64_t(entry) + kLegacyHeaderSize;
    uint32_t sequenceOffset = 0, nineSliceOffset = 0;
    type = SPRITE_BITMAP;
    if (extended) {
        int32_t version = 0;
        if (!reader.I32(uint64_t(entry) + 60, &version) || !reader.I32(uint64_t(entry) + 64, &type)) {
            return Fail(error, errorSize, "sprite at %u: truncated entry header", entry);
        }
        // The last branch below takes whatever is neither bitmap nor vector as skeletal, so values
        // out of range have to stop here.
        if (type < SPRITE_BITMAP || type > SPRITE_SKELETAL) {
            return Fail(error, errorSize, "sprite at %u: unknown sprite type", entry);
        }
        payload = uint64_t(entry) + 68;
        if (version2) {
            if (!reader.F32(uint64_t(entry) + 68, &playbackSpeed) ||
                !reader.I32(uint64_t(entry) + 72, &playbackSpeedType)) {
                return Fail(error, errorSize, "sprite at %u: truncated entry header", entry);
            }
            payload = uint64_t(entry) + 76;
            // Header versions append fields, so version 3 also passes this test: it reads the
            // sequence offset at 76, the nine-slice offset at 80, and its payload starts at 84.
            if (version >= 2) {
                if (!reader.U32(uint64_t(entry) + 76, &sequenceOffset)) {
                    return Fail(error, errorSize, "sprite at %u: truncated entry header", entry);
                }
                payload = uint64_t(entry) + 80;
            }
            if (version >= 3) {
                if (!reader.U32(uint64_t(entry) + 80, &nineSliceOffset)) {
                    return Fail(error, errorSize, "sprite at %u: truncated entry header", entry);
                }
                payload = uint64_t(entry) + 84;
            }
        }
        frameCount = 0;
    } else if (words[14] < 0) {
        return Fail(error, errorSize, "sprite at %u: negative frame count", entry);
    }

    if (type == SPRITE_BITMAP) {
        if (!ReadBitmapPayload(*this, reader, payload, extended, version2, words[14], entry, error, errorSize)) {
            return false;
        }
    } else if (type == SPRITE_VECTOR) {
        int32_t vectorVersion = 0;
        if (!reader.I32(payload, &vectorVersion)) {
            return Fail(error, errorSize, "sprite at %u: truncated vector data", entry);
        }
        payload += 4;
        if (vectorVersion >= 8) {
            int32_t count = 0;
            if (!reader.I32(payload, &count) ||
                !ReadFrameEntries(*this, reader, payload + 4, count, entry, error, errorSize)) {
                return Fail(error, errorSize, "sprite at %u: bad vector fill list", entry);
            }
            payload += 4 + uint64_t(count) * 4;
        }
        std::string vectorError;
        // The reads above proved that payload is at most fileSize, so the remaining size cannot
        // wrap below zero.
        if (!VectorSprite_Load(this, file + payload, fileSize - size_t(payload), xOrigin, yOrigin, &vectorError)) {
            std::snprintf(error, errorSize, "sprite at %u: %s", entry, vectorError.c_str());
            return false;
        }
    } else {
        int32_t count = 0;
        if (!reader.I32(payload, &count) ||
            !ReadFrameEntries(*this, reader, payload + 4, count, entry, error, errorSize)) {
            return Fail(error, errorSize, "sprite at %u: bad skeleton page list", entry);
        }
        payload += 4 + uint64_t(count) * 4;
        frameCount = kSkeletalFrameCount;
        // The skeleton loader names the sprite in its error report; the
        // table gives the sprite its own copy of the name afterwards.
        const uint32_t nameOffset = uint32_t(words[0]);
        // memchr proves that the name ends inside the file before it is used as a C string.
        if (nameOffset != 0 && nameOffset < fileSize && std::memchr(file + nameOffset, 0, fileSize - nameOffset)) {
            name = const_cast<char*>(reinterpret_cast<const char*>(file + nameOffset));
        }
        const bool loaded = Skeleton_LoadPayload(this, file, fileSize, uint32_t(payload), error, errorSize);
        // Cleared before the result is tested, so a failure too leaves no name pointing into the
        // file image.
        name = nullptr;
        if (!loaded) return false;
    }

    if (version2 && sequenceOffset != 0) {
        // Offset 0 means no sequence. Only the first four bytes are checked here; the provider
        // gets the file size for the rest.
        if (!reader.Has(sequenceOffset, 4)) {
            return Fail(error, errorSize, "sprite at %u: sequence outside the file", entry);
        }
        if (!Sequence_Provider().LoadSpriteSequence(this, file, fileSize, sequenceOffset)) {
            return Fail(error, errorSize, "sprite at %u: the sequence cannot be read", entry);
        }
    }
    if (version2 && nineSliceOffset != 0) {
        // Ten 32-bit values make the 40 bytes, so the reads in the loop need no test of their own.
        if (!reader.Has(nineSliceOffset, 40)) {
            return Fail(error, errorSize, "sprite at %u: nine-slice record outside the file", entry);
        }
        int32_t values[10];
        for (int32_t i = 0; i < 10; ++i) reader.I32(uint64_t(nineSliceOffset) + uint64_t(i) * 4, &values[i]);
        NineSlice_LoadSettings(this, values);
    }
    return true;
}
