// Fixture of the skeletal sprite tests: the skeleton seams installed (and
// put back afterwards), a skeletal sprite built from the fixture skeleton,
// instances that show it, a recorder of the animation events they perform,
// and fake ds_list / ds_map stores.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/skeleton_instance.h"
#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/spine/spine_atlas.h"
#include "engine/assets/spine/spine_skeleton.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/core/time_source.h"
#include "engine/draw/sprite_draw.h"
#include "engine/object/instance.h"
#include "engine/object/mask_provider.h"
#include "engine/value/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/event_object.h"
#include "tests/support/instance_providers.h"
#include "tests/support/skeleton_fixture.h"
#include "tests/support/value_fixture.h"

// Seams of the skeleton code saved, installed for a test and put back. The
// instances see the real sprite table and skeletal states: with the
// program's instance code behind the records when `side` says so (a test
// with instances of its own), else with none.
class SkeletonSeams {
public:
    explicit SkeletonSeams(InstanceSide side = InstanceSide::kAssetsOnly) : m_instances(side) {
        m_fps = TimeSource_GetFPS();
        TimeSource_SetFPS(60.0);
    }
    ~SkeletonSeams() {
        TimeSource_SetFPS(m_fps);
        SkSkeleton_SetYDown(false);
    }
    SkeletonSeams(const SkeletonSeams&) = delete;
    SkeletonSeams& operator=(const SkeletonSeams&) = delete;

private:
    InstanceProvidersScope m_instances;
    // The real collision masks (sprites and skeletons) for the scope.
    ProviderScope<IMaskProvider> m_masks{Mask_SetProvider, &Mask_EngineProvider()};
    double m_fps = 0;
};

// A skeletal sprite of the fixture skeleton (page texture `pageTexture`
// through an owned texture-page entry), added to the sprite table.
inline int32_t SkeletonFixture_AddSprite(const char* name, int16_t pageTexture = -1, float playbackSpeed = 30.0f) {
    auto* sprite = new CSprite();
    sprite->type = SPRITE_SKELETAL;
    sprite->frameCount = 2147483647;
    sprite->width = 40;
    sprite->height = 60;
    sprite->playbackSpeed = playbackSpeed;
    sprite->playbackSpeedType = 0;
    auto* entry = new TPageEntry{};
    entry->w = entry->cropWidth = entry->originalWidth = 64;
    entry->h = entry->cropHeight = entry->originalHeight = 32;
    entry->texture = pageTexture;
    TPageEntry_Register(entry);
    sprite->frameEntries = new TPageEntry*[1]{entry};
    sprite->frameEntryCount = 1;
    sprite->ownsFrameEntries = true;
    sprite->ownedEntryCount = 1;
    auto* skeleton = new CSkeletonSprite();
    std::vector<uint8_t> json(SkeletonFixture_Json(), SkeletonFixture_Json() + std::strlen(SkeletonFixture_Json()));
    std::vector<uint8_t> atlas(SkeletonFixture_Atlas(), SkeletonFixture_Atlas() + std::strlen(SkeletonFixture_Atlas()));
    Skeleton_Scramble(json.data(), json.size());
    Skeleton_Scramble(atlas.data(), atlas.size());
    const uint32_t page[3] = {64, 32, 0};
    EXPECT_TRUE(skeleton->LoadFromChunk(json.data(), uint32_t(json.size()), atlas.data(), uint32_t(atlas.size()),
                                        reinterpret_cast<const uint8_t*>(page), 1, sprite));
    sprite->skeleton = skeleton;
    return Sprite_Add(sprite, name);
}

// The skeleton tests' watcher of animation events (Other 58 and 59) on
// object 0, logging ":map<n>" after "id:type/subtype" while an event data
// map is current.
class SkeletonEventObject : public TestEventObject {
public:
    SkeletonEventObject() : TestEventObject({{EVENT_OTHER, 58}, {EVENT_OTHER, 59}}) {
        describe = [](CInstance* instance, int32_t type, int32_t subtype) {
            const int32_t map = Skeleton_EventDataMap();
            return std::to_string(instance->m_id) + ":" + std::to_string(type) + "/" + std::to_string(subtype) +
                   (map >= 0 ? ":map" + std::to_string(map) : "");
        };
    }
};

// Test base: value model, seams, the sprite and a few instances.
class SkeletonTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
        m_seams = std::make_unique<SkeletonSeams>();
        m_sprite = SkeletonFixture_AddSprite("spr_hero");
        Skeleton_SetDrawingInstance(nullptr);
    }
    void TearDown() override {
        Skeleton_SetDrawingInstance(nullptr);
        for (CInstance* i : m_instances) {
            Skeleton_FreeInstance(i->m_pSkeletonAnimation);
            i->m_pSkeletonAnimation = nullptr;
            Skeleton_FreeInstance(i->m_pSkeletonSecond);
            i->m_pSkeletonSecond = nullptr;
        }
        m_instances.clear();
        Assets_ResetState();
        m_seams.reset();
        Value_ResetState();
        ValueTest::TearDown();
    }
    CInstance* NewInstance(int32_t id, int32_t sprite) {
        auto* instance = new CInstance(100, 200, id, 0, false);
        instance->m_spriteIndex = sprite;
        m_instances.push_back(instance);
        return instance;
    }
    CSkeletonSprite* Skeleton() { return Sprite_Data(m_sprite)->skeleton; }

    std::unique_ptr<SkeletonSeams> m_seams;
    int32_t m_sprite = -1;
    std::vector<CInstance*> m_instances;
};
