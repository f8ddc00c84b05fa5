// The FEDS chunk (effect type declarations) and the effects' places in
// start-up, the frame, rooms, layer drawing and the end of the game.
#include <cstring>

#include "engine/code/calling.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/draw/effects.h"
#include "engine/room/layer/layer_types.h"
#include "engine/value/value.h"

namespace {

uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A zero-terminated text at a file offset: null for 0; false when the offset
// or the text's end lies outside the file.
bool TextAt(uint32_t offset, const uint8_t* file, size_t fileSize, const char** out) {
    *out = nullptr;
    if (offset == 0) return true;
    if (offset >= fileSize) return false;
    const void* end = std::memchr(file + offset, 0, fileSize - offset);
    if (end == nullptr) return false;
    *out = reinterpret_cast<const char*>(file + offset);
    return true;
}

}  // namespace

void Effect_CallLayerMethod(CLayer* layer, const char* name, int32_t layerId) {
    ZMObjectBase* object = FilterHost_GetParams(&layer->effect);
    if (object == nullptr) return;
    RValue arg;
    RValue_InitInt32(&arg, layerId);
    Effect_CallMethod(object, name, 1, &arg);
}

bool FEDS_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    if (chunk == nullptr || length < 8) return DataFile_LoadFailure("FEDS: chunk too short for its header");
    const int32_t count = static_cast<int32_t>(ReadU32(chunk + 4));
    if (count <= 0) return true;
    if (static_cast<uint64_t>(count) * 4 > length - 8)
        return DataFile_LoadFailure("FEDS: entry count runs past the chunk");
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t entry = ReadU32(chunk + 8 + 4 * static_cast<size_t>(i));
        if (file == nullptr || static_cast<uint64_t>(entry) + 8 > fileSize)
            return DataFile_LoadFailure("FEDS: effect entry outside the file");
        const char* name = nullptr;
        const char* info = nullptr;
        if (!TextAt(ReadU32(file + entry), file, fileSize, &name) ||
            !TextAt(ReadU32(file + entry + 4), file, fileSize, &info))
            return DataFile_LoadFailure("FEDS: effect name or info text outside the file");
        // Inserted before the text is read: a parse error may leave by a
        // script exception, and the map then still owns the type.
        EffectType* type = new EffectType();
        EffectTypes_Insert(Code_StrDup(name != nullptr ? name : ""), type);
        if (info != nullptr) EffectType_ParseInfo(type, info);
    }
    return true;
}

void Effects_Install() {
    ChunkLoaders_Register(ChunkTag("FEDS"), nullptr, FEDS_Load);
    DataFile_HookLists().resetAssets.Add(EffectTypes_Clear);
}
