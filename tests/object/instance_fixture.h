// Fixture of the instance and frame-pass tests: an object table built in
// code, a current room, fake sprites, and event handlers that are one native
// event function bound through the link table. Every handler run is logged
// with the event context; a test may attach an action to a handler.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/assets/skeleton_provider_install.h"
#include "engine/assets/sprite_facts_install.h"
#include "engine/code/link_record.h"
#include "engine/object/instance.h"
#include "engine/object/skeleton_provider.h"
#include "tests/support/value_fixture.h"

class CObject;
class CRoom;

struct LoggedEvent {
    int32_t id;     // self's instance id
    int32_t type;
    int32_t subtype;
    int32_t owner;  // event_object: the object that defined the handler
    bool operator==(const LoggedEvent&) const = default;
};

// The sprite facts the fixture installs: the fixture's fake sprites (not
// counted: any index may be given), the program's sprite table for the size
// and origin.
class InstanceTestSprites : public ISpriteFactsProvider {
public:
    bool SpriteInfo(int32_t sprite, InstanceSpriteInfo* out) override;
    bool SpriteMetricsOf(int32_t sprite, SpriteMetrics* out) override {
        return SpriteFacts_EngineProvider().SpriteMetricsOf(sprite, out);
    }
    const SpriteRecordView* SpriteRecords() override { return SpriteFacts_EngineProvider().SpriteRecords(); }
    int32_t SpriteCount() override { return INT32_MAX; }
};

// The program's skeletal states, for a test that answers some of them itself
// (it derives from this and installs its own over the fixture's).
class InstanceTestSkeletons : public ISkeletonProvider {
public:
    CSkeletonInstance* MakeSkeleton(int32_t sprite) override { return Engine().MakeSkeleton(sprite); }
    void FreeSkeleton(CSkeletonInstance* state) override { Engine().FreeSkeleton(state); }
    CSkeletonInstance* CopySkeleton(const CSkeletonInstance* state) override { return Engine().CopySkeleton(state); }
    float SkeletonFrameCount(CInstance* instance) override { return Engine().SkeletonFrameCount(instance); }
    bool SkeletonMatches(const CSkeletonInstance* state, int32_t sprite) override {
        return Engine().SkeletonMatches(state, sprite);
    }
    int32_t EventDataMap() override { return Engine().EventDataMap(); }

private:
    static ISkeletonProvider& Engine() { return Skeleton_EngineProvider(); }
};

class InstanceTest : public ValueTest {
public:
    using Action = std::function<void(CInstance* self)>;
    static std::vector<LoggedEvent>& Log();

protected:

    void SetUp() override;
    void TearDown() override;

    // A new object at the next index; `parent` -1 for none.
    CObject* AddObject(int32_t parent = -1);
    // New objects drawn with `sprite` that the collision tree holds: a solid
    // one, and one with collision events.
    CObject* AddSolidObject(int32_t sprite);
    CObject* AddCollidingObject(int32_t sprite);
    // A handler of the object for (type, subtype) that logs its run and then
    // runs the action, when one is given.
    void Handle(CObject* object, int32_t type, int32_t subtype, Action action = {});
    // Links parents, inherits handlers and builds the object lists.
    void FinishObjects();
    // A new instance in the current room (no event runs).
    CInstance* Create(CObject* object, float x = 0, float y = 0);
    CInstance* Create(int32_t objectIndex, float x = 0, float y = 0);
    // A fake sprite (also the collision mask facts).
    void AddSprite(int32_t index, const InstanceSpriteInfo& info, float maskRight = 15, float maskBottom = 15,
                   int32_t xOrigin = 0, int32_t yOrigin = 0);

    // Events of one type in the log.
    std::vector<LoggedEvent> LoggedOfType(int32_t type) const;

    CRoom* m_room = nullptr;

private:
    CodeLinkTable m_record{};
};
