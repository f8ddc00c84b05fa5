// Loads the TAGS chunk into the asset tag store.
#include "engine/sequence/asset_tags_chunk.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/asset_lookup.h"
#include "engine/core/console.h"

namespace {

constexpr uint32_t kTagsVersion = 1;

// Reads words of the chunk and strings of the file; the first fault stops
// every read.
struct TagReader {
    const uint8_t* chunk;
    uint32_t length;
    const uint8_t* file;
    size_t fileSize;
    const char* fault = nullptr;

    bool Fail(const char* why) {
        if (fault == nullptr) fault = why;
        return false;
    }
    bool Word(uint64_t at, uint32_t* out) {
        if (fault != nullptr) return false;
        if (at > length || length - at < 4) return Fail("field outside the chunk");
        std::memcpy(out, chunk + at, 4);
        return true;
    }
    // A count of 4-byte entries starting at `at` that must fit the chunk.
    bool Count(uint64_t at, uint32_t count) {
        if (fault != nullptr) return false;
        if (at > length || count > (length - at) / 4) return Fail("count does not fit the chunk");
        return true;
    }
    bool Text(uint32_t offset, std::string* out) {
        if (fault != nullptr) return false;
        if (offset == 0 || offset >= fileSize) return Fail("tag text outside the file");
        const void* end = std::memchr(file + offset, 0, fileSize - offset);
        if (end == nullptr) return Fail("tag text runs past the end of the file");
        out->assign(reinterpret_cast<const char*>(file + offset));
        return true;
    }
    // A record offset (from the start of the file) as an offset in the chunk.
    bool Record(uint32_t offset, uint64_t* at) {
        if (fault != nullptr) return false;
        const uint64_t start = static_cast<uint64_t>(chunk - file);
        if (offset < start || offset - start >= length) return Fail("asset record outside the chunk");
        *at = offset - start;
        return true;
    }
};

// A chunk of another version is read as no tags at all (`Read` answers true
// with nothing stored); the game loads on without them.
bool Read(TagReader& r) {
    uint32_t version = 0, tagCount = 0;
    if (!r.Word(0, &version)) return false;
    if (version != kTagsVersion) {
        ReleaseConsole->Output("unknown TAGS_VERSION:%d expected:%d\n", static_cast<int32_t>(version),
                               static_cast<int32_t>(kTagsVersion));
        return true;
    }
    if (!r.Word(4, &tagCount) || !r.Count(8, tagCount)) return false;
    for (uint32_t i = 0; i < tagCount; ++i) {
        uint32_t offset;
        std::string text;
        if (!r.Word(8 + 4ull * i, &offset) || !r.Text(offset, &text)) return false;
        Tag_AddKnown(text);
    }
    const uint64_t assetsAt = 8 + 4ull * tagCount;
    uint32_t assetCount = 0;
    if (!r.Word(assetsAt, &assetCount) || !r.Count(assetsAt + 4, assetCount)) return false;
    for (uint32_t i = 0; i < assetCount; ++i) {
        uint32_t offset, key, count;
        uint64_t at = 0;
        if (!r.Word(assetsAt + 4 + 4ull * i, &offset) || !r.Record(offset, &at)) return false;
        if (!r.Word(at, &key) || !r.Word(at + 4, &count) || !r.Count(at + 8, count)) return false;
        std::vector<std::string> tags;
        for (uint32_t j = 0; j < count; ++j) {
            uint32_t text;
            std::string tag;
            if (!r.Word(at + 8 + 4ull * j, &text) || !r.Text(text, &tag)) return false;
            tags.push_back(std::move(tag));
        }
        Tag_SetAssetTags(key, std::move(tags));
    }
    return true;
}

}  // namespace

bool Tag_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    Tag_Reset();
    if (chunk == nullptr || file == nullptr || chunk < file || static_cast<size_t>(chunk - file) > fileSize ||
        length > fileSize - static_cast<size_t>(chunk - file)) {
        DebugConsole->Output("TAGS chunk: chunk outside the file\n");
        return false;
    }
    TagReader reader{chunk, length, file, fileSize};
    if (Read(reader)) return true;
    Tag_Reset();
    if (reader.fault != nullptr) DebugConsole->Output("TAGS chunk: %s\n", reader.fault);
    return false;
}
