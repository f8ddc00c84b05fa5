// Sprites for tests: register one straight into the sprite table, or write
// sprites into a data file and load it through the real chunk pass.
//
//   SpriteFixture_Add({.name = "spr_box", .width = 8, .height = 8});
//   SpriteFixtureFile file;  // TPAG entries, then SPRT
//   file.Load({record, ...});
//
// Either way, call Assets_ResetState() in TearDown (SpriteFixtureFile's
// destructor empties the sprite table and frees the loaded image).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/object/room_provider.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/value/instance.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/sprite_chunk.h"

struct TestSprite {
    const char* name = nullptr;  // null: "__newsprite<index>"
    int32_t width = 1, height = 1;
    int32_t xOrigin = 0, yOrigin = 0;
    int32_t frames = 1;
    // Mask box; right < 0 means the whole frame.
    float bboxLeft = 0, bboxTop = 0, bboxRight = -1, bboxBottom = -1;
    int32_t collisionKind = 1;  // 0 rectangle, 1 precise
    float playbackSpeed = 30.0f;
    int32_t playbackSpeedType = 0;
    // Masks as rows of text ('.' clear, anything else set); one mask for all
    // frames, or one per frame. Empty: no masks.
    std::vector<std::vector<std::string>> masks = {};
};

// Adds a bitmap sprite with owned frame entries (no texture) and generated
// masks; returns its index.
inline int32_t SpriteFixture_Add(const TestSprite& wanted) {
    auto* sprite = new CSprite();
    sprite->width = wanted.width;
    sprite->height = wanted.height;
    sprite->xOrigin = wanted.xOrigin;
    sprite->yOrigin = wanted.yOrigin;
    sprite->frameCount = wanted.frames;
    sprite->bbox = SpriteBox{wanted.bboxLeft, wanted.bboxTop, wanted.bboxRight < 0 ? float(wanted.width - 1) : wanted.bboxRight,
                             wanted.bboxBottom < 0 ? float(wanted.height - 1) : wanted.bboxBottom};
    sprite->collisionKind = wanted.collisionKind;
    sprite->playbackSpeed = wanted.playbackSpeed;
    sprite->playbackSpeedType = wanted.playbackSpeedType;
    if (wanted.frames > 0) {
        sprite->frameEntries = new TPageEntry*[size_t(wanted.frames)];
        sprite->frameEntryCount = wanted.frames;
        for (int32_t i = 0; i < wanted.frames; ++i) {
            auto* entry = new TPageEntry{};
            entry->w = entry->cropWidth = entry->originalWidth = int16_t(wanted.width);
            entry->h = entry->cropHeight = entry->originalHeight = int16_t(wanted.height);
            entry->texture = -1;
            TPageEntry_Register(entry);
            sprite->frameEntries[i] = entry;
        }
        sprite->ownsFrameEntries = true;
        sprite->ownedEntryCount = wanted.frames;
    }
    if (!wanted.masks.empty()) {
        sprite->AllocateGeneratedMasks(int32_t(wanted.masks.size()));
        sprite->separateMasks = int32_t(wanted.masks.size()) == wanted.frames;
        for (size_t i = 0; i < wanted.masks.size(); ++i) {
            const std::vector<uint8_t> bits = datafile::SpriteMaskFromRows(wanted.width, wanted.masks[i]);
            const size_t bytes = std::min(bits.size(), size_t(sprite->generatedMasks[i].byteSize));
            if (bytes > 0) std::memcpy(sprite->generatedMasks[i].bits, bits.data(), bytes);
        }
    }
    sprite->ComputeCullRadius();
    return Sprite_Add(sprite, wanted.name);
}

// A data file of a general header, one TPAG entry per frame of every
// sprite (frame i of a sprite gets placement x = i), and the SPRT chunk;
// loaded through the pre-scan and the main pass with the SPRT loader.
class SpriteFixtureFile {
public:
    SpriteFixtureFile() {
        GeneralSettings_RegisterLoaders();
        ChunkLoaders_Register(ChunkTag("SPRT"), nullptr, Sprite_LoadChunk);
    }
    ~SpriteFixtureFile() {
        Sprite_ClearAll();
        DataFile_ResetState();
    }
    SpriteFixtureFile(const SpriteFixtureFile&) = delete;
    SpriteFixtureFile& operator=(const SpriteFixtureFile&) = delete;

    // `frameCounts[i]` frames for sprite i are made and set in its record
    // (records left nullopt stay empty slots). `majorVersion` goes into the
    // general header (the records' majorVersion2 must agree).
    static std::vector<uint8_t> Bytes(std::vector<std::optional<datafile::SpriteRecord>> sprites,
                                      const std::vector<int32_t>& frameCounts, uint32_t majorVersion = 2) {
        datafile::DataFileWriter writer;
        datafile::GeneralInfo info;
        info.majorVersion = majorVersion;
        writer.WriteGeneral(info);
        writer.WriteStrings();
        std::vector<datafile::TexturePageEntry> entries;
        for (size_t s = 0; s < sprites.size(); ++s) {
            const int32_t frames = s < frameCounts.size() ? frameCounts[s] : 0;
            for (int32_t f = 0; f < frames; ++f) {
                datafile::TexturePageEntry e;
                const uint16_t w = uint16_t(sprites[s] ? sprites[s]->width : 1);
                const uint16_t h = uint16_t(sprites[s] ? sprites[s]->height : 1);
                e.placement = {uint16_t(f), 0, w, h, 0, 0, w, h, w, h};
                entries.push_back(e);
            }
        }
        const std::vector<datafile::Label> labels =
            entries.empty() ? std::vector<datafile::Label>{} : writer.WriteTexturePages(entries);
        size_t next = 0;
        for (size_t s = 0; s < sprites.size(); ++s) {
            const int32_t frames = s < frameCounts.size() ? frameCounts[s] : 0;
            if (sprites[s]) sprites[s]->frames.clear();
            for (int32_t f = 0; f < frames; ++f, ++next) {
                if (sprites[s]) sprites[s]->frames.push_back(labels[next]);
            }
        }
        datafile::WriteSprites(writer, sprites);
        return writer.Finish();
    }

    // Loads the bytes (kept as the data file image); false with
    // DataFile_Error() set when a loader refuses them.
    bool LoadBytes(const std::vector<uint8_t>& bytes) {
        DataFile_UseImage(bytes.data(), bytes.size());
        return LoadGame_PreScan(DataFile_Image(), DataFile_ImageSize()) &&
               LoadGameData_ProcessChunks(DataFile_Image(), DataFile_ImageSize());
    }
    bool Load(std::vector<std::optional<datafile::SpriteRecord>> sprites, const std::vector<int32_t>& frameCounts,
              uint32_t majorVersion = 2) {
        return LoadBytes(Bytes(std::move(sprites), frameCounts, majorVersion));
    }
};

// A current room holding one instance per sprite index given, their boxes
// clean: Dirty(sprite) tells whether a change notice marked the box of the
// instance showing that sprite. The sprites reach it through the rooms'
// provider, installed meanwhile. The room stops being current at the end.
class SpriteNoticeRoom {
public:
    explicit SpriteNoticeRoom(std::initializer_list<int32_t> sprites) {
        for (int32_t sprite : sprites) {
            auto* instance = new CInstance(0.0f, 0.0f, 100000 + int32_t(m_instances.size()), -1, false);
            instance->m_spriteIndex = sprite;
            instance->m_instanceFlags &= ~INSTANCE_FLAG_BBOX_DIRTY;
            InstanceList_Append(m_room.activeInstances, instance);
            m_instances.push_back(instance);
        }
        Room_SetCurrent(&m_room, 0);
    }
    ~SpriteNoticeRoom() {
        Room_SetCurrent(nullptr, -1);
        for (CInstance* instance : m_instances) InstanceList_Unlink(instance);
    }
    SpriteNoticeRoom(const SpriteNoticeRoom&) = delete;
    SpriteNoticeRoom& operator=(const SpriteNoticeRoom&) = delete;

    bool Dirty(int32_t sprite) const {
        for (const CInstance* instance : m_instances)
            if (instance->m_spriteIndex == sprite) return (instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) != 0;
        return false;
    }
    void Clean() {
        for (CInstance* instance : m_instances) instance->m_instanceFlags &= ~INSTANCE_FLAG_BBOX_DIRTY;
    }

private:
    ProviderScope<IRoomProvider> m_rooms{Room_SetProvider, &Room_EngineProvider()};
    CRoom m_room;
    std::vector<CInstance*> m_instances;
};
