// The ACRV chunk: animation curves of the game data file, and the channel
// records that embedded curves of sequence tracks share.
#include <cstring>
#include <vector>

#include "engine/core/console.h"
#include "engine/datafile/chunk_read.h"
#include "engine/sequence/anim_curve.h"

namespace {

// Four 4-byte words: name offset, type, iterations and point count. The channel's points follow
// directly.
constexpr size_t kChannelHeader = 16;
// Six floats in the order posx, value, inX, inY, outX, outY.
constexpr size_t kPointRecord = 24;
// The name offset is at byte 0 and the channel count at byte 8; the word between them is not read.
// The first channel follows the header.
constexpr size_t kCurveHeader = 12;

// A string offset: 0 is no string; otherwise the text must end inside the file.
bool ReadText(const uint8_t* file, size_t fileSize, uint32_t offset, std::optional<std::string>* out) {
    if (offset == 0) {
        out->reset();
        return true;
    }
    // Has to come before the search, because fileSize - offset would wrap round for an offset past
    // the end.
    if (offset >= fileSize) return false;
    const void* end = std::memchr(file + offset, 0, fileSize - offset);
    if (end == nullptr) return false;
    out->emplace(reinterpret_cast<const char*>(file + offset));
    return true;
}

// Answers false so that a caller can report and give up in one return statement.
bool Fail(const char* what, uint32_t item, const char* reason) {
    DebugConsole->Output("%s: curve %u: %s\n", what, item, reason);
    return false;
}

}  // namespace

// Walks records that lie back to back, so `at` must advance by exactly what each channel used: one
// with 2 points takes 16 + 2 * 24 = 64 bytes. On a fault the channels read so far stay in the
// curve and `end` is not written; discarding the curve is left to the caller.
bool AnimCurve_ReadChannels(CAnimCurve* curve, const uint8_t* file, size_t fileSize, size_t at, uint32_t count,
                            size_t* end, const char* what) {
    const uint32_t item = curve != nullptr && curve->index >= 0 ? static_cast<uint32_t>(curve->index) : 0;
    if (curve == nullptr || at > fileSize) return Fail(what, item, "channels outside the file");
    // Dividing the room left avoids the overflow that multiplying a huge count could cause. With
    // 40 bytes left, 40 / 16 allows 2 channels and a count of 3 is refused.
    if (count > (fileSize - at) / kChannelHeader) return Fail(what, item, "channel count does not fit the file");
    for (uint32_t c = 0; c < count; ++c) {
        // The count test above allowed for headers only. The points of earlier channels have used
        // up room since, so each header is tested again.
        if (fileSize - at < kChannelHeader) return Fail(what, item, "channel outside the file");
        const uint8_t* record = file + at;
        auto* channel = new CAnimCurveChannel();
        // Held by the curve at once, so the collector keeps it.
        curve->AddChannel(channel);
        if (!ReadText(file, fileSize, Chunk_ReadU32(record), &channel->name)) {
            return Fail(what, item, "channel name outside the file");
        }
        channel->type = static_cast<int32_t>(Chunk_ReadU32(record + 4));
        channel->iterations = static_cast<int32_t>(Chunk_ReadU32(record + 8));
        const uint32_t pointCount = Chunk_ReadU32(record + 12);
        at += kChannelHeader;
        if (pointCount > (fileSize - at) / kPointRecord) return Fail(what, item, "point count does not fit the file");
        std::vector<CCurvePoint*> points;
        points.reserve(pointCount);
        for (uint32_t p = 0; p < pointCount; ++p) {
            const uint8_t* data = file + at + kPointRecord * p;
            auto* point = new CCurvePoint();
            point->posx = Chunk_ReadF32(data);
            point->value = Chunk_ReadF32(data + 4);
            point->inX = Chunk_ReadF32(data + 8);
            point->inY = Chunk_ReadF32(data + 12);
            point->outX = Chunk_ReadF32(data + 16);
            point->outY = Chunk_ReadF32(data + 20);
            point->MarkChanged();
            channel->AddPoint(point);
        }
        at += kPointRecord * pointCount;
        channel->MarkChanged();
    }
    curve->MarkChanged();
    if (end != nullptr) *end = at;
    return true;
}

// Loads all curves or none: a fault in any record destroys those made before it. The count is at
// byte 4 of the chunk and the record offsets start at byte 8.
bool AnimCurve_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    const char* what = "ACRV chunk";
    if (chunk < file || static_cast<size_t>(chunk - file) > fileSize ||
        length > fileSize - static_cast<size_t>(chunk - file)) {
        return Fail(what, 0, "chunk outside the file");
    }
    if (length < 8) return Fail(what, 0, "chunk too short for its count");
    const uint32_t count = Chunk_ReadU32(chunk + 4);
    // The length is at least 8 by now, so the subtraction cannot wrap. A chunk of 20 bytes has
    // room for (20 - 8) / 4 = 3 offsets.
    if (count > (length - 8) / 4) return Fail(what, 0, "curve count does not fit the chunk");
    std::vector<CAnimCurve*> loaded;
    auto undo = [&loaded] {
        for (CAnimCurve* curve : loaded) AnimCurve_Destroy(curve);
    };
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t record = Chunk_ReadU32(chunk + 8 + 4 * i);
        // Offsets count from the start of the file, not of the chunk, so the bounds are those of
        // the file.
        if (record == 0 || record > fileSize || fileSize - record < kCurveHeader) {
            undo();
            return Fail(what, i, "record outside the file");
        }
        CAnimCurve* curve = AnimCurve_New();
        if (curve == nullptr) {
            undo();
            return Fail(what, i, "no slot for the curve");
        }
        // Listed before its name and channels are read, so that undo also destroys a curve that is
        // only half filled.
        loaded.push_back(curve);
        const uint8_t* at = file + record;
        if (!ReadText(file, fileSize, Chunk_ReadU32(at), &curve->name)) {
            undo();
            return Fail(what, i, "name outside the file");
        }
        // No end position is needed, since each curve is found by its own offset.
        // AnimCurve_ReadChannels prints its own message, so the failure branch only undoes and
        // returns.
        if (!AnimCurve_ReadChannels(curve, file, fileSize, record + kCurveHeader, Chunk_ReadU32(at + 8), nullptr, what)) {
            undo();
            return false;
        }
        // From here on animcurve_destroy refuses this curve.
        curve->fromDataFile = true;
    }
    return true;
}
