// SPRT chunk writer (see sprite_chunk.h).
#include "tools/datafile/sprite_chunk.h"

namespace datafile {

// Rounds each row up to whole bytes: 9 x 4 takes 2 bytes a row, 8 in all.
uint32_t SpriteMaskBytes(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return 0;
    return static_cast<uint32_t>((width + 7) / 8) * static_cast<uint32_t>(height);
}

// The mask is as high as the number of rows. Pixels past the end of a short row stay clear, and
// characters beyond the width are ignored.
std::vector<uint8_t> SpriteMaskFromRows(int32_t width, const std::vector<std::string>& rows) {
    const size_t rowBytes = width > 0 ? static_cast<size_t>((width + 7) / 8) : 0;
    std::vector<uint8_t> mask(rowBytes * rows.size(), 0);
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size() && x < static_cast<size_t>(width); ++x) {
            if (rows[y][x] == '.' || rows[y][x] == ' ') continue;
            // x / 8 picks the byte and x & 7 the bit from the left: x = 9 sets 0x40 in the row's
            // second byte.
            mask[y * rowBytes + x / 8] |= static_cast<uint8_t>(0x80u >> (x & 7));
        }
    }
    return mask;
}

namespace {

void WriteEntry(DataFileWriter& writer, ChunkBuilder& chunk, const SpriteRecord& s) {
    chunk.TextRef(s.name);
    chunk.I32(s.width);
    chunk.I32(s.height);
    chunk.I32(s.bboxLeft);
    chunk.I32(s.bboxRight);
    chunk.I32(s.bboxBottom);
    chunk.I32(s.bboxTop);
    chunk.U32(s.transparent ? 1 : 0);
    chunk.U32(s.smooth ? 1 : 0);
    chunk.U32(s.preload ? 1 : 0);
    chunk.I32(s.bboxMode);
    chunk.I32(s.collisionKind);
    chunk.I32(s.xOrigin);
    chunk.I32(s.yOrigin);
    const int32_t frameCount = static_cast<int32_t>(s.frames.size());
    // These stay unset unless an offset word is written for them, and the IsSet tests at the end
    // rely on that: data is appended only where an offset points at it.
    Label nineSlice, sequence;
    bool frameWord = s.majorVersion2;
    if (s.extended) {
        chunk.I32(-1);
        chunk.I32(s.entryVersion);
        chunk.I32(s.type);
        if (s.majorVersion2) {
            chunk.F32(s.playbackSpeed);
            chunk.I32(s.playbackSpeedType);
            if (s.entryVersion >= 2) {
                if (s.sequence) {
                    sequence = writer.NewLabel();
                    chunk.OffsetOf(sequence);
                } else {
                    chunk.U32(0);
                }
            }
            if (s.entryVersion >= 3) {
                if (s.nineSlice) {
                    nineSlice = writer.NewLabel();
                    chunk.OffsetOf(nineSlice);
                } else {
                    chunk.U32(0);
                }
            }
        }
    } else {
        // Legacy layout: the frame count is word 56; a major-version-2 file
        // repeats it in the payload only when it is 0.
        chunk.I32(frameCount);
        // With 3 frames the count appears once, in word 56; with none, the 0 there is followed by
        // a second 0 in the payload.
        frameWord = s.majorVersion2 && frameCount == 0;
    }
    if (s.type == 0) {
        if (frameWord) chunk.I32(frameCount);
        // The labels are bound where the texture pages are written, not here. A missing frame
        // still takes a word, so a frame's position in the list stays its number.
        for (const auto& frame : s.frames) {
            if (frame) {
                chunk.OffsetOf(*frame);
            } else {
                chunk.U32(0);
            }
        }
        chunk.I32(static_cast<int32_t>(s.masks.size()));
        for (const auto& mask : s.masks) chunk.Bytes(mask);
    } else {
        // With vectorVersion 0 nothing is put before the payload, which must then carry its own
        // version word. Versions 1 to 7 add that word alone, without frame count or offsets.
        if (s.type == 1 && s.vectorVersion > 0) {
            chunk.I32(s.vectorVersion);
            if (s.vectorVersion >= 8) {
                chunk.I32(frameCount);
                for (const auto& frame : s.frames) {
                    if (frame) {
                        chunk.OffsetOf(*frame);
                    } else {
                        chunk.U32(0);
                    }
                }
            }
        }
        // The page list comes ahead of the bytes that SkeletonPayload or SkeletonPayloadSinglePage
        // builds.
        if (s.type == 2) {
            chunk.I32(frameCount);
            for (const auto& frame : s.frames) {
                if (frame) {
                    chunk.OffsetOf(*frame);
                } else {
                    chunk.U32(0);
                }
            }
        }
        chunk.Bytes(s.payload);
    }
    // Masks and payloads may end on any byte; the padding brings the words that follow back to a
    // 4-byte boundary.
    chunk.Align(4);
    if (nineSlice.IsSet()) {
        chunk.Bind(nineSlice);
        // Ten words, so a sequence after them needs no further padding.
        for (int32_t value : *s.nineSlice) chunk.I32(value);
    }
    if (sequence.IsSet()) {
        chunk.Bind(sequence);
        chunk.U32(1);
        WriteSequenceRecord(chunk, *s.sequence);
        chunk.Align(4);
    }
}

}  // namespace

// The offset table covers all slots, but records holds labels for the present sprites alone.
void WriteSprites(DataFileWriter& writer, const std::vector<std::optional<SpriteRecord>>& sprites) {
    ChunkBuilder& chunk = writer.BeginChunk("SPRT");
    std::vector<Label> records;
    chunk.U32(static_cast<uint32_t>(sprites.size()));
    for (const auto& sprite : sprites) {
        if (sprite) {
            records.push_back(writer.NewLabel());
            chunk.OffsetOf(records.back());
        } else {
            chunk.U32(0);
        }
    }
    // Counts present sprites, not slots: for {A, empty, B}, B sits in slot 2 but uses records[1].
    size_t next = 0;
    for (const auto& sprite : sprites) {
        if (!sprite) continue;
        chunk.Bind(records[next++]);
        WriteEntry(writer, chunk, *sprite);
    }
    chunk.Align(4);
}

}  // namespace datafile
