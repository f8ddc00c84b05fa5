/*
 * Runs the engine's own instance code against fake sprites and one shared event handler. A test
 * adds objects and handlers, usually calls FinishObjects, and then creates instances. Handle files
 * an action under (object, type, subtype), and LogHandler finds it again from the same three
 * numbers in the event context. Sprite facts and mask facts both come from one map that AddSprite
 * fills. The maps, the log and the saved providers outlive a single test object, so SetUp and
 * TearDown must bracket each test.
 */
#include "tests/object/instance_fixture.h"

#include <tuple>

#include "engine/core/time_source.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/variable_access.h"
#include "engine/core/room_change.h"
#include "engine/datafile/general_settings.h"
#include "engine/host/frame_step.h"
#include "engine/datafile/host_provider.h"
#include "engine/host/startup.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance_variables.h"
#include "engine/object/mask_provider.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/object/object_state.h"
#include "engine/object/room_provider.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/value/gc.h"
#include "tests/support/instance_providers.h"

namespace {

using ActionKey = std::tuple<int32_t, int32_t, int32_t>;

std::map<ActionKey, InstanceTest::Action>& Actions() {
    static std::map<ActionKey, InstanceTest::Action> actions;
    return actions;
}

struct FakeSprite {
    InstanceSpriteInfo info;
    CollisionSpriteMask mask;
};

std::map<int32_t, FakeSprite>& Sprites() {
    static std::map<int32_t, FakeSprite> sprites;
    return sprites;
}

// Logs before it looks for an action, so a run without an action still shows and an action finds
// its own run as the newest entry. A self that is null or not an instance is logged with id -1,
// and its action receives null.
void LogHandler(ZMObjectBase* self, ZMObjectBase*) {
    const EventContext context = Event_GetContext();
    CInstance* instance = self && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
    InstanceTest::Log().push_back(LoggedEvent{instance ? instance->m_id : -1, context.type, context.number,
                                              context.object});
    auto found = Actions().find(ActionKey{context.object, context.type, context.number});
    if (found != Actions().end() && found->second) found->second(instance);
}

CodeTableEntry g_codeTable[] = {
    {"tsk_Object_o_test_Step_0", CodeKind::ObjectEvent, nullptr, LogHandler, nullptr},
};
NameSlot* g_noSlots[] = {nullptr};
StackTraceFrame* g_traceHead = nullptr;
const CodeLinkTable g_linkSource = {nullptr, 0, 0, 0, 1, g_noSlots, g_noSlots, g_codeTable, &g_traceHead};

// Returns false for an index that AddSprite never received, and then leaves `out` untouched.
bool FakeSpriteInfo(int32_t sprite, InstanceSpriteInfo* out) {
    auto found = Sprites().find(sprite);
    if (found == Sprites().end()) return false;
    *out = found->second.info;
    return true;
}

bool SpriteMask(int32_t sprite, CollisionSpriteMask* out) {
    auto found = Sprites().find(sprite);
    if (found == Sprites().end()) return false;
    *out = found->second.mask;
    return true;
}

// The fixture's sprites as the collision code sees them.
class FixtureMasks : public CNullMaskProvider {
public:
    // The leading `::` picks the free function above; without it the name would find this member
    // and call itself without end.
    bool SpriteMask(int32_t sprite, CollisionSpriteMask* out) override { return ::SpriteMask(sprite, out); }
};

FixtureMasks g_fixtureMasks;

// Every seam the fixture or Instance_Install changes, restored afterwards;
// the rooms' own provider and the program's instances with the fixture's
// sprites answer meanwhile.
struct SavedSeams {
    ProviderScope<IRoomProvider> rooms{Room_SetProvider, &Room_EngineProvider()};
    ProviderScope<IMaskProvider> masks{Mask_SetProvider, &g_fixtureMasks};
    InstanceProvidersScope instances{InstanceSide::kProgram};
    InstanceTestSprites sprites;
    // Points at `sprites`, so it must stay declared after it: members are built in order and
    // destroyed in reverse, which keeps the provider alive for as long as it is installed.
    ProviderScope<ISpriteFactsProvider> installedSprites{SpriteFacts_SetProvider, &sprites};
    ProviderScope<IHostProvider> host{Host_SetProvider, &Host_Provider()};

    void Restore() const {}
};

SavedSeams* g_saved = nullptr;

void TakeOut(CInstanceList& list) {
    while (CInstance* instance = list.head) {
        // Unlinking moves the list's head on, which is what ends the loop. The GC root goes last,
        // so the instance stays rooted while the earlier steps still use it.
        InstanceList_Unlink(instance);
        InstanceHash_Remove(instance);
        Instance_Unlink(instance);
        GC_RemoveRoot(instance);
    }
}


}  // namespace

bool InstanceTestSprites::SpriteInfo(int32_t sprite, InstanceSpriteInfo* out) { return FakeSpriteInfo(sprite, out); }

std::vector<LoggedEvent>& InstanceTest::Log() {
    static std::vector<LoggedEvent> log;
    return log;
}

void InstanceTest::SetUp() {
    ValueTest::SetUp();
    // The scopes must exist before Instance_Install below changes providers, because deleting them
    // in TearDown is what ends the override.
    g_saved = new SavedSeams();
    Code_SetLinkSource(&g_linkSource);
    ASSERT_EQ(0, Code_InitLinkTable(&m_record));
    Object_ResetState();
    // Fixes the ids a test sees: the first instance created gets 100001, whatever ran before.
    Instance_SetLastId(100000);
    Instance_Install();
    TimeSource_SetFPS(60.0);
    m_room = new CRoom();
    m_room->width = 640;
    m_room->height = 480;
    Room_SetCurrent(m_room, 0);
    Run_SetNewRoom(ROOM_CHANGE_NONE);
}

void InstanceTest::TearDown() {
    TimeSource_SetFPS(0.0);
    TakeOut(m_room->activeInstances);
    TakeOut(m_room->inactiveInstances);
    // The room stops being current before it is deleted, so the engine holds no current room that
    // is already freed.
    Room_SetCurrent(nullptr, -1);
    delete m_room;
    m_room = nullptr;
    Object_ResetState();
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    // Object indices repeat from test to test, so an action left here would run for another test's
    // object with the same index, type and subtype.
    Actions().clear();
    Sprites().clear();
    Log().clear();
    g_saved->Restore();
    delete g_saved;
    g_saved = nullptr;
    Code_FreeLinkData();
    Code_SetLinkSource(nullptr);
    ValueTest::TearDown();
}

CObject* InstanceTest::AddObject(int32_t parent) {
    CObject* object = Object_GetByIndex(Object_AddInternal());
    // Only stores the index; the parent link and inherited handlers come with FinishObjects.
    object->m_parentIndex = parent;
    return object;
}

CObject* InstanceTest::AddSolidObject(int32_t sprite) {
    CObject* object = AddObject();
    object->SetFlag(OBJECT_SOLID, true);
    object->m_spriteIndex = sprite;
    return object;
}

CObject* InstanceTest::AddCollidingObject(int32_t sprite) {
    CObject* object = AddObject();
    object->m_flags |= OBJECT_COLLISIONS;
    object->m_spriteIndex = sprite;
    return object;
}

void InstanceTest::Handle(CObject* object, int32_t type, int32_t subtype, Action action) {
    object->SetOwnEvent(type, subtype, Event_NewRecord(object->m_index, 0));
    // An empty action stores nothing, so the handler only logs. A later call for the same key
    // replaces the action only if it brings one.
    if (action) Actions()[ActionKey{object->m_index, type, subtype}] = std::move(action);
}

void InstanceTest::FinishObjects() {
    Object_LinkHierarchy();
    ObjectLists_Build();
}

CInstance* InstanceTest::Create(CObject* object, float x, float y) { return Create(object->m_index, x, y); }

CInstance* InstanceTest::Create(int32_t objectIndex, float x, float y) {
    return Room_CreateInstance(m_room, x, y, objectIndex);
}

void InstanceTest::AddSprite(int32_t index, const InstanceSpriteInfo& info, float maskRight, float maskBottom,
                             int32_t xOrigin, int32_t yOrigin) {
    FakeSprite sprite;
    sprite.info = info;
    // Frame count and collision kind are taken from `info`, so the sprite and mask answers for one
    // index agree.
    sprite.mask.frameCount = info.frameCount;
    sprite.mask.maskRight = maskRight;
    sprite.mask.maskBottom = maskBottom;
    sprite.mask.xOrigin = xOrigin;
    sprite.mask.yOrigin = yOrigin;
    sprite.mask.collisionKind = info.collisionKind;
    Sprites()[index] = sprite;
}

std::vector<LoggedEvent> InstanceTest::LoggedOfType(int32_t type) const {
    std::vector<LoggedEvent> out;
    for (const LoggedEvent& e : Log()) {
        if (e.type == type) out.push_back(e);
    }
    return out;
}
