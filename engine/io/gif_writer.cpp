// Animated GIF recording over giflib (see gif_writer.h).
#include "engine/io/gif_writer.h"

#include <gif_lib.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/error.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/io_state.h"
#include "engine/io/neuquant.h"

namespace {

using GifFrame = IoState::GifFrame;
using GifRecord = IoState::GifRecord;

// Slots are indexed by the GIF number given to scripts; a null slot is free for reuse.
std::vector<std::unique_ptr<GifRecord>>& Table() { return Io_State().gifs; }

// Built once on first use: 8 red x 8 green x 4 blue levels fill exactly 256 entries. Each entry is
// the middle of its cell, so red level 0 becomes 15 and red level 7 becomes 239. The index formula
// must stay the same as in Gif_FixedIndex.
const std::vector<uint8_t>& FixedPalette() {
    static const std::vector<uint8_t> palette = [] {
        std::vector<uint8_t> p(256 * 3);
        for (int r = 0; r < 8; ++r) {
            for (int g = 0; g < 8; ++g) {
                for (int b = 0; b < 4; ++b) {
                    const int i = r * 32 + g * 4 + b;
                    p[i * 3 + 0] = static_cast<uint8_t>((r + 0.5) * 255 / 8);
                    p[i * 3 + 1] = static_cast<uint8_t>((g + 0.5) * 255 / 8);
                    p[i * 3 + 2] = static_cast<uint8_t>((b + 0.5) * 255 / 4);
                }
            }
        }
        return p;
    }();
    return palette;
}

// The output callback for giflib. UserData carries the buffer index itself, packed into the
// pointer, so there is nothing to allocate or release for it.
int WriteToBuffer(GifFileType* gif, const GifByteType* bytes, int length) {
    const int32_t index = static_cast<int32_t>(reinterpret_cast<intptr_t>(gif->UserData));
    Buffer_WriteBytes(index, bytes, length);
    return length;
}

struct ColorMapCloser {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// Expects 256 RGB triples, 768 bytes. Gives null when giflib cannot allocate the map, which
// WriteGif tests before using it.
std::unique_ptr<ColorMapObject, ColorMapCloser> MapOf(const std::vector<uint8_t>& palette) {
    std::unique_ptr<ColorMapObject, ColorMapCloser> map(GifMakeMapObject(256, nullptr));
    if (map == nullptr) return map;
    for (int i = 0; i < 256; ++i) {
        map->Colors[i].Red = palette[i * 3 + 0];
        map->Colors[i].Green = palette[i * 3 + 1];
        map->Colors[i].Blue = palette[i * 3 + 2];
    }
    return map;
}

// Streams the header and then each stored frame through WriteToBuffer. The first failure clears
// `ok`, which skips the remaining steps but still reaches the close.
bool WriteGif(GifRecord& record) {
    int error = 0;
    GifFileType* gif = EGifOpen(reinterpret_cast<void*>(static_cast<intptr_t>(record.buffer)), WriteToBuffer, &error);
    if (gif == nullptr) return false;
    // Selects GIF89a, the version that defines the extension blocks written below.
    EGifSetGifVersion(gif, true);
    // The screen's table is the fixed palette because record.background was computed by
    // Gif_FixedIndex and is an index into it. Frames bring their own local tables.
    auto global = MapOf(FixedPalette());
    bool ok = global != nullptr &&
              EGifPutScreenDesc(gif, record.width, record.height, 8, record.background, global.get()) == GIF_OK;
    for (GifFrame& frame : record.frames) {
        if (!ok) break;
        static const GifByteType kLoop[] = {0x01, 0x00, 0x00};
        ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
             EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, kLoop) == GIF_OK &&
             EGifPutExtensionTrailer(gif) == GIF_OK;
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.UserInputFlag = false;
        // GIF counts the delay in hundredths of a second: 5 shows the frame for 50 ms.
        control.DelayTime = frame.delay;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType controlBytes[4];
        const size_t controlLength = EGifGCBToExtension(&control, controlBytes);
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(controlLength), controlBytes) == GIF_OK;
        auto local = MapOf(frame.palette);
        // Each frame covers the whole screen from (0, 0); cropping and offsets were already
        // settled in Gif_AddFrame.
        ok = ok && local != nullptr &&
             EGifPutImageDesc(gif, 0, 0, record.width, record.height, false, local.get()) == GIF_OK;
        for (int32_t row = 0; ok && row < record.height; ++row) {
            ok = EGifPutLine(gif, frame.indices.data() + static_cast<size_t>(row) * record.width, record.width) == GIF_OK;
        }
    }
    int closeError = 0;
    // The close stands before `ok` in the condition so that short-circuiting cannot skip it:
    // giflib's handle is released after a failed write too.
    return EGifCloseFile(gif, &closeError) == GIF_OK && ok;
}

}  // namespace

// Integer division picks the cell in FixedPalette. For (255, 128, 64): red 7, green 4, blue 1, so
// 7 * 32 + 4 * 4 + 1 = 241.
int32_t Gif_FixedIndex(uint8_t red, uint8_t green, uint8_t blue) {
    return (red * 8 / 256) * 32 + (green * 8 / 256) * 4 + blue * 4 / 256;
}

int32_t Gif_Open(int32_t width, int32_t height, bool hasBackground, uint32_t background) {
    // The upper limit also keeps width * height at 268435456 or less, which fits the int32 pixel
    // count passed to the quantiser.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return -1;
    auto& table = Table();
    size_t slot = 0;
    while (slot < table.size() && table[slot] != nullptr) ++slot;
    // With no free slot, the old size is the first new one; the table grows 1, 2, 4, 8 and so on.
    if (slot == table.size()) table.resize(table.empty() ? 1 : table.size() * 2);
    auto record = std::make_unique<GifRecord>();
    record->width = width;
    record->height = height;
    record->buffer = Buffer_Create(16384, BUFFER_GROW, 1);
    // The slot is filled only after the buffer exists, so a failure here leaves it free.
    if (record->buffer < 0) return -1;
    if (hasBackground) {
        record->background = Gif_FixedIndex(static_cast<uint8_t>(background), static_cast<uint8_t>(background >> 8),
                                            static_cast<uint8_t>(background >> 16));
    }
    table[slot] = std::move(record);
    return static_cast<int32_t>(slot);
}

// Crops the source to the GIF's size, turns it into palette indices and keeps the result in the
// record. Nothing is encoded until Gif_Finish, so memory grows by about one byte per pixel for
// each frame.
int32_t Gif_AddFrame(int32_t gif, const uint8_t* rgba, int32_t sourceWidth, int32_t sourceHeight, int32_t x, int32_t y,
                     int32_t delay, int32_t quality) {
    auto& table = Table();
    if (gif < 0 || static_cast<size_t>(gif) >= table.size() || table[static_cast<size_t>(gif)] == nullptr) return -1;
    GifRecord& record = *table[static_cast<size_t>(gif)];
    const size_t count = static_cast<size_t>(record.width) * record.height;
    // The frame's RGB pixels and which of them the source covers.
    std::vector<uint8_t> rgb(count * 3, 0);
    // Uncovered pixels stay black in `rgb`. Only the fixed-palette branch reads this mask, to give
    // them the background index; the quantised branch treats them as ordinary black pixels.
    std::vector<bool> covered(count, false);
    for (int32_t row = 0; row < record.height; ++row) {
        // Frame pixel (column, row) shows source pixel (x + column, y + row). With x = -10, the
        // first ten columns fall outside the source and stay uncovered. The sum is 64-bit so that
        // a large script offset cannot overflow.
        const int64_t sy = static_cast<int64_t>(y) + row;
        if (sy < 0 || sy >= sourceHeight) continue;
        for (int32_t column = 0; column < record.width; ++column) {
            const int64_t sx = static_cast<int64_t>(x) + column;
            if (sx < 0 || sx >= sourceWidth) continue;
            const size_t at = static_cast<size_t>(row) * record.width + column;
            std::memcpy(&rgb[at * 3], rgba + (static_cast<size_t>(sy) * sourceWidth + static_cast<size_t>(sx)) * 4, 3);
            covered[at] = true;
        }
    }
    GifFrame frame;
    frame.delay = delay;
    frame.indices.assign(count, 0);
    if (quality == 0) {
        frame.palette = FixedPalette();
        for (size_t i = 0; i < count; ++i) {
            frame.indices[i] = static_cast<uint8_t>(covered[i] ? Gif_FixedIndex(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2])
                                                               : record.background);
        }
    } else {
        const int32_t factor = quality == 1 ? 30 : (quality == 3 ? 1 : 10);
        if (count < 503) ReportError("Gif too small");
        // The palette is trained on this frame alone, which is why every frame stores its own.
        CNeuQuant quantiser(rgb.data(), static_cast<int32_t>(count), factor);
        frame.palette = quantiser.Palette();
        for (size_t i = 0; i < count; ++i) {
            frame.indices[i] = static_cast<uint8_t>(quantiser.Nearest(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]));
        }
    }
    record.frames.push_back(std::move(frame));
    return 0;
}

int32_t Gif_Finish(int32_t gif) {
    auto& table = Table();
    if (gif < 0 || static_cast<size_t>(gif) >= table.size() || table[static_cast<size_t>(gif)] == nullptr) return -1;
    // Moving the record out frees the slot at once, so the index is gone on every path below. The
    // record and its frames are destroyed on return.
    std::unique_ptr<GifRecord> record = std::move(table[static_cast<size_t>(gif)]);
    IBuffer* buffer = Buffer_Get(record->buffer);
    if (buffer == nullptr) return -1;
    // Written from the start: giflib appends at the buffer's position.
    buffer->Seek(0);
    if (!WriteGif(*record)) {
        Buffer_Free(record->buffer);
        return -1;
    }
    // The buffer outlives the record: from here the caller owns it and must free it.
    return record->buffer;
}

