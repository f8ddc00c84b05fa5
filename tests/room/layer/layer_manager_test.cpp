// The layer model: ids, the order of layers and elements, dynamic layers per
// depth, the instance link, removal and destruction, the element cache,
// layer scripts, pools and the tilemap resize.
#include <gtest/gtest.h>

#include "engine/core/console.h"
#include "engine/datafile/general_settings.h"
#include "engine/room/layer/layer_gc_proxy.h"
#include "engine/room/room_state.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "tests/room/layer/layer_fixture.h"

namespace {

using LayerModel = LayerTest;

// Takes a sprite record from the pool that belongs to no layer yet and still has id -1. The id is
// given out when the element is added to a layer; a record that is never added must go back to the
// pool by hand.
CLayerElement* Sprite() { return ElementPool_Alloc(LAYER_ELEMENT_SPRITE); }

TEST_F(LayerModel, LayersOrderByDepthAndEqualDepthsKeepInsertionOrder) {
    CRoom* room = MakeRoom();
    // Stands in for a loaded file whose largest layer id was 7, so the first layer made here gets
    // 8.
    Layer_SetMaxLoadedId(7);
    CLayer* a = Layer_Create(room, 100, "a");
    CLayer* b = Layer_Create(room, 0, "b");
    CLayer* c = Layer_Create(room, 100, "c");
    EXPECT_EQ(a->id, 8) << "run-time ids start above the largest loaded id";
    EXPECT_EQ(b->id, 9);
    EXPECT_EQ(c->id, 10);
    // Layer b was made second but has the lowest depth, so it leads. Layers a and c share depth
    // 100 and stay in the order in which they were made.
    EXPECT_EQ(Layers(room), "0:9 100:8 100:10");
    EXPECT_EQ(Layer_Find(room, 10), c);
    EXPECT_EQ(Layer_FindByName(room, "C"), c) << "names compare without case";
    // With two layers at this depth the first in list order is found. The last argument limits the
    // search to dynamic layers, and neither of these is one.
    EXPECT_EQ(Layer_FindAtDepth(room, 100, false), a);
    EXPECT_EQ(Layer_FindAtDepth(room, 100, true), nullptr);
    EXPECT_EQ(Layer_FindAtDepth(room, 50, false), nullptr);

    CLayer* loose = Layer_Create(nullptr, 5, nullptr);
    ASSERT_NE(loose, nullptr) << "without a room the layer is made, linked nowhere";
    // A layer without a room still uses up an id from the same counter.
    EXPECT_EQ(loose->id, 11);
    // No room owns this layer, so nothing else would give its record back.
    LayerPool_Free(loose);
}

struct DepthCase {
    const char* name;
    float depth;
    int32_t expectDepth;
};

TEST_F(LayerModel, InstancesJoinTheDynamicLayerOfTheirTruncatedDepth) {
    const DepthCase cases[] = {
        {"fraction below", 99.7f, 99},
        {"negative fraction", -0.5f, 0},
        {"negative", -12.9f, -12},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an empty room, so that the layer count of 1 below doesn't depend on the
        // cases before it.
        CRoom* room = MakeRoom();
        CInstance* first = MakeInstance(100001, c.depth);
        Layer_AddInstance(room, first);
        CLayer* layer = Layer_Find(room, first->m_layerId);
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->dynamic);
        EXPECT_EQ(layer->depth, c.expectDepth);
        EXPECT_FLOAT_EQ(first->m_depth, static_cast<float>(c.expectDepth)) << "joining sets the layer's depth";
        // The 0x400 flag marks an instance as being on a layer. It is set on joining and cleared
        // on leaving, together with m_layerId.
        EXPECT_TRUE(first->m_instanceFlags & 0x400);
        // A second instance at a depth with the same truncation shares it.
        CInstance* second = MakeInstance(100002, static_cast<float>(c.expectDepth) + (c.depth < 0 ? -0.2f : 0.2f));
        // The offset takes the sign of the depth so that the cut gives the same whole number: -12
        // - 0.2 gives -12, whereas -12 + 0.2 would give -11 and a second layer.
        Layer_AddInstance(room, second);
        EXPECT_EQ(second->m_layerId, layer->id);
        EXPECT_EQ(Room_LayerState(room).count, 1);
        EXPECT_EQ(Layer_GetInstanceLayerId(room, 100002), layer->id);
        // The next case uses the same two ids, so these instances leave the id map first.
        ForgetInstances();
    }
}

TEST_F(LayerModel, NamedLayerOfTheSameDepthIsPassedOverForADynamicOne) {
    CRoom* room = MakeRoom();
    CLayer* named = Layer_Create(room, 50, "Instances");
    // This neighbour makes the position check below meaningful: the dynamic layer has to land
    // between depths 50 and 60, not merely at the end of the list.
    Layer_Create(room, 60, "Above");
    CInstance* inst = MakeInstance(100001, 50.0f);
    Layer_AddInstance(room, inst);
    CLayer* target = Layer_Find(room, inst->m_layerId);
    ASSERT_NE(target, nullptr);
    EXPECT_NE(target, named);
    EXPECT_TRUE(target->dynamic);
    EXPECT_EQ(named->next, target) << "the dynamic layer goes after the named one";

    // An instance naming an existing layer goes there.
    CInstance* byId = MakeInstance(100002, 0.0f, named->id);
    Layer_AddInstance(room, byId);
    EXPECT_EQ(byId->m_layerId, named->id);
    // The instance was made with depth 0. A valid layer id wins over the instance's own depth,
    // which is then overwritten with that of the layer.
    EXPECT_FLOAT_EQ(byId->m_depth, 50.0f);
}

TEST_F(LayerModel, ResettingTheGlobalsPutsTheSwitchBackOnTheGeneralHeader) {
    const bool saved = GeneralInfo_State().version2;
    for (const bool header : {false, true}) {
        GeneralInfo_State().version2 = header;
        // The switch is set to the opposite of the header, so that the two sources always give
        // different answers and it is clear which one was used.
        Layer_SetSystemOn(!header);
        EXPECT_EQ(Layer_SystemOn(), !header) << "a set switch overrides the header";
        Room_ResetState();
        EXPECT_EQ(Layer_SystemOn(), header) << "after the reset the header decides";
    }
    // The header flag is global and would otherwise carry over into later tests. The switch and
    // the pools are then put back as SetUp leaves them.
    GeneralInfo_State().version2 = saved;
    Layer_SetSystemOn(true);
    Layer_InitPools();
}

TEST_F(LayerModel, WithTheLayerSystemOffInstancesStayOffLayers) {
    // SetUp switched the system on, so it has to be switched off here before the instance is
    // added.
    Layer_SetSystemOn(false);
    CRoom* room = MakeRoom();
    CInstance* inst = MakeInstance(100001, 5.0f);
    Layer_AddInstance(room, inst);
    EXPECT_EQ(inst->m_layerId, -1);
    EXPECT_EQ(Layers(room), "");
}

TEST_F(LayerModel, NewElementsGoAfterTheActiveInstancesAndBeforeDeactivatedOnes) {
    CRoom* room = MakeRoom();
    CLayer* layer = Layer_Create(room, 0, "L");
    CInstance* a = MakeInstance(100001);
    CInstance* b = MakeInstance(100002);
    CInstance* off = MakeInstance(100003);
    off->m_instanceFlags |= 0x2 | 0x80000;  // deactivated and on the inactive list
    Layer_AddInstanceToLayer(room, layer, a);
    Layer_AddInstanceToLayer(room, layer, b);
    Layer_AddInstanceToLayer(room, layer, off);
    // Each active instance is put at the head, so the one added last comes first. The deactivated
    // one goes to the tail instead.
    EXPECT_EQ(Elements(layer), "i100002 i100001 i100003") << "instances at the head, the inactive one at the end";
    const int32_t sprite = Layer_AddElement(room, layer, Sprite(), false);
    EXPECT_EQ(Elements(layer), "i100002 i100001 s" + std::to_string(sprite) + " i100003");
    const int32_t second = Layer_AddElement(room, layer, Sprite(), false);
    // The second sprite is placed directly after the active instances too, which puts it in front
    // of the first sprite rather than behind it.
    EXPECT_EQ(Elements(layer), "i100002 i100001 s" + std::to_string(second) + " s" + std::to_string(sprite) +
                                   " i100003");
    EXPECT_EQ(layer->elementCount, 5);

    // Reactivation moves the element to the head, deactivation to the tail.
    off->m_instanceFlags &= ~(0x2u | 0x80000u);
    // Changing the flags moves nothing by itself. The element changes its place only through this
    // call, so it has to follow each change of state.
    Layer_RepositionInstanceElement(room, off);
    // "i100003" is seven characters long, which is why the first and last seven characters are
    // compared here and below.
    EXPECT_EQ(Elements(layer).substr(0, 7), "i100003");
    a->m_instanceFlags |= 0x2;
    // Flag 0x2 is enough to send the element to the tail; the inactive-list flag isn't needed for
    // that.
    Layer_RepositionInstanceElement(room, a);
    EXPECT_EQ(Elements(layer).substr(Elements(layer).size() - 7), "i100001");
}

TEST_F(LayerModel, ElementAtDepthFindsOrMakesTheLayer) {
    CRoom* room = MakeRoom();
    CLayer* named = Layer_Create(room, 10, "Named");
    EXPECT_EQ(Layer_AddElementAtDepth(room, 20, Sprite(), false, false), -1) << "no layer and none to be made";
    CLayerElement* onNamed = Sprite();
    // Without the create flag any layer of the right depth will do, named or not, so the element
    // lands on the named one.
    EXPECT_GE(Layer_AddElementAtDepth(room, 10, onNamed, false, false), 0);
    EXPECT_EQ(onNamed->layer, named);
    CLayerElement* onDynamic = Sprite();
    // With the create flag the named layer at depth 10 is passed over, and a dynamic layer is made
    // at the same depth.
    EXPECT_GE(Layer_AddElementAtDepth(room, 10, onDynamic, false, true), 0);
    ASSERT_NE(onDynamic->layer, named) << "with create set only a dynamic layer counts";
    EXPECT_TRUE(onDynamic->layer->dynamic);
}

TEST_F(LayerModel, TakingTheLastInstanceOffADynamicLayerDestroysIt) {
    CRoom* room = MakeRoom();
    CLayer* fixed = Layer_Create(room, 5, "Fixed");
    CInstance* onFixed = MakeInstance(100001, 0.0f, fixed->id);
    CInstance* onDynamic = MakeInstance(100002, 7.0f);
    Layer_AddInstance(room, onFixed);
    Layer_AddInstance(room, onDynamic);
    // Kept in a local because the removal below resets m_layerId to -1, after which the instance
    // can no longer tell which layer it was on.
    const int32_t dynamicId = onDynamic->m_layerId;
    ASSERT_NE(Layer_Find(room, dynamicId), nullptr);

    Layer_RemoveInstance(room, onDynamic);
    EXPECT_EQ(Layer_Find(room, dynamicId), nullptr);
    EXPECT_EQ(onDynamic->m_layerId, -1);
    EXPECT_FALSE(onDynamic->m_instanceFlags & 0x400);

    Layer_RemoveInstance(room, onFixed);
    // Only dynamic layers go away when they empty. A layer that was made by name may be used
    // again, so it stays findable by its id.
    EXPECT_EQ(Layer_Find(room, fixed->id), fixed) << "an empty non-dynamic layer stays";
    EXPECT_EQ(fixed->elementCount, 0);
    EXPECT_TRUE(destroyed.empty()) << "taking instances off never destroys them";
}

TEST_F(LayerModel, AStaleLayerLinkIsOnlyCleared) {
    CRoom* room = MakeRoom();
    CInstance* inst = MakeInstance(100001);
    // The flag and the id are set by hand, so the instance claims to be on a layer that the room
    // doesn't have. Removal must cope with the failed lookup and still leave the instance in the
    // off-layer state.
    inst->m_instanceFlags |= 0x400;
    inst->m_layerId = 999;
    Layer_RemoveInstance(room, inst);
    EXPECT_EQ(inst->m_layerId, -1);
    EXPECT_FALSE(inst->m_instanceFlags & 0x400);
}

TEST_F(LayerModel, DoubleEntriesAndWrongLayersAreRefusedWithAConsoleLine) {
    CRoom* room = MakeRoom();
    CLayer* a = Layer_Create(room, 0, "A");
    CLayer* b = Layer_Create(room, 1, "B");
    CInstance* inst = MakeInstance(100001);
    Layer_AddInstanceToLayer(room, a, inst);
    // Capture starts after the first, valid add, so the text holds only the lines of the refused
    // calls.
    ConsoleCapture debug(DebugConsole);

    // The on-layer flag cleared by hand: the element still holds the instance.
    inst->m_instanceFlags &= ~0x400u;
    // The flag says the instance is free, yet an element on layer A holds it. The refusal
    // therefore rests on the elements and not on the flag alone.
    Layer_AddInstanceToLayer(room, b, inst);
    EXPECT_EQ(debug.Text(), "Attempting to add instance 100001 multiple times to a layer\n");
    EXPECT_EQ(b->elementCount, 0);

    debug.Clear();
    // The flag is put back so that the wrong layer is the only thing amiss in the next call.
    inst->m_instanceFlags |= 0x400;
    Layer_RemoveInstanceFromLayer(room, b, inst);
    EXPECT_EQ(debug.Text(), "Layer system integrity compromised, instance 100001 not on layer " +
                                std::to_string(b->id) + "\n");
    EXPECT_EQ(a->elementCount, 1) << "nothing changed";
    // A refused removal must leave the link to layer A whole, or the instance and its element
    // would disagree.
    EXPECT_EQ(inst->m_layerId, a->id);
}

TEST_F(LayerModel, AnUnboundElementOfTheInstanceIsReusedWhereItStands) {
    CRoom* room = MakeRoom();
    CLayer* placed = Layer_Create(room, 5, "Placed");
    CLayer* other = Layer_Create(room, 9, "Other");
    // These elements carry an instance id but are tied to no instance yet, as after loading a
    // room. Each goes to the front, so 100002 stands before 100001, and the sprite goes before
    // both.
    for (int32_t id : {100001, 100002}) {
        auto* e = static_cast<CLayerInstanceElement*>(ElementPool_Alloc(LAYER_ELEMENT_INSTANCE));
        e->instanceId = id;
        Layer_AddElement(room, placed, e, false);
    }
    const std::string sprite = "s" + std::to_string(Layer_AddElement(room, placed, Sprite(), false));
    ASSERT_EQ(Elements(placed), sprite + " i100002 i100001") << "unbound instance elements are not active ones";

    // An instance on the deactivated list: its reused element goes to the end.
    CInstance* off = MakeInstance(100002);
    off->m_instanceFlags |= 0x2 | 0x80000;
    Layer_AddInstanceToLayer(room, placed, off);
    // The element isn't made anew but moved, so the count stays the same and 100002 passes from
    // the middle to the end.
    EXPECT_EQ(Elements(placed), sprite + " i100001 i100002");

    CInstance* inst = MakeInstance(100001);
    // The call names the other layer, but an element with this id already waits on "Placed". That
    // element decides where the instance goes, and its depth becomes 5 instead of 9.
    Layer_AddInstanceToLayer(room, other, inst);
    EXPECT_EQ(other->elementCount, 0) << "no second element";
    EXPECT_EQ(inst->m_layerId, placed->id) << "the instance belongs where its element stands";
    EXPECT_FLOAT_EQ(inst->m_depth, 5.0f);

    ConsoleCapture debug(DebugConsole);
    // Removal without a console line shows that the reused element was properly tied to the
    // instance, and that m_layerId names the layer it stands on.
    Layer_RemoveInstance(room, inst);
    EXPECT_EQ(debug.Text(), "");
    EXPECT_EQ(Elements(placed), sprite + " i100002");
}

TEST_F(LayerModel, DestroyingALayerDestroysItsInstancesOnceEvenWhenAskedAgain) {
    CRoom* room = MakeRoom();
    CLayer* layer = Layer_Create(room, 0, "Doomed");
    // The id is copied because the layer's record is gone after the call, and because the Destroy
    // hook below asks for the layer by this id.
    const int32_t layerId = layer->id;
    CInstance* a = MakeInstance(100001);
    CInstance* b = MakeInstance(100002);
    Layer_AddInstanceToLayer(room, layer, a);
    Layer_AddInstanceToLayer(room, layer, b);
    Layer_AddElement(room, layer, Sprite(), false);
    // A Destroy event that destroys the same layer again.
    onDestroy = [&](CInstance*) { CRoom_DestroyLayer(room, layerId); };

    CRoom_DestroyLayer(room, layerId);
    // Instances are destroyed from the head of the list, and 100002 was added last. Two entries,
    // not more, show that the nested calls from the hook didn't run an event twice.
    EXPECT_EQ(destroyed, (std::vector<int32_t>{100002, 100001}));
    EXPECT_EQ(Layer_Find(room, layerId), nullptr);
    EXPECT_EQ(Layers(room), "");
    EXPECT_EQ(a->m_layerId, -1);
    EXPECT_FALSE(b->m_instanceFlags & 0x400);
}

TEST_F(LayerModel, DestroyingAStoredRecordsLayerLeavesTheLiveInstancesAlone) {
    CRoom* stored = MakeRoom();
    CLayer* record = Layer_Create(stored, 0, "Instances");
    // The stored record gets an element with just an id, since no live instance belongs to it.
    auto* e = static_cast<CLayerInstanceElement*>(ElementPool_Alloc(LAYER_ELEMENT_INSTANCE));
    e->instanceId = 100001;
    Layer_AddElement(stored, record, e, false);
    CRoom* live = MakeRoom();
    SetCurrent(live);
    CRoom_CopyLayers(live, stored);
    CInstance* inst = MakeInstance(100001);
    // This step ties the copied element to the instance of the same id, which it finds through the
    // instance-id map. The instance must therefore exist before the call, and the layers must have
    // been copied.
    CRoom_BuildLayerRuntime(live);
    const int32_t layerId = record->id;
    ASSERT_EQ(inst->m_layerId, layerId) << "the live copy keeps the stored layer id";

    // Both rooms have a layer with this id and an element naming 100001. The room that is passed
    // has to decide, as going by the ids alone would destroy the live instance.
    CRoom_DestroyLayer(stored, layerId);
    EXPECT_TRUE(destroyed.empty());
    EXPECT_EQ(inst->m_layerId, layerId);
    EXPECT_TRUE(inst->m_instanceFlags & 0x400);

    CRoom_DestroyLayer(live, layerId);
    EXPECT_EQ(destroyed, std::vector<int32_t>{100001});
}

TEST_F(LayerModel, ARemovedElementIsNeverFoundAgainEvenThroughTheCache) {
    CRoom* room = MakeRoom();
    // A dynamic layer is used because only such a layer can be dropped once its last element is
    // gone.
    CLayer* layer = Layer_CreateDynamic(room, 3);
    const int32_t keep = Layer_AddElement(room, layer, Sprite(), false);
    const int32_t id = Layer_AddElement(room, layer, Sprite(), false);
    CLayer* found = nullptr;
    ASSERT_NE(Layer_FindElement(room, id, &found), nullptr);  // now the cached one
    EXPECT_EQ(found, layer);

    // The third argument asks for an emptied dynamic layer to be dropped. Here it has no effect
    // yet, as the other sprite remains.
    Layer_DestroyElement(room, id, true, false);
    // The lookup above left this element in the cache, so a removal that didn't clear the cache
    // would hand back a freed record here.
    EXPECT_EQ(Layer_FindElement(room, id), nullptr);
    EXPECT_EQ(Layer_Find(room, layer->id), layer) << "still holds an element";

    Layer_DestroyElement(room, keep, true, false);
    EXPECT_EQ(Layers(room), "") << "empty dynamic layer dropped when asked";
    // The earlier layer was dropped, so a new one is needed to hold the element.
    const int32_t next = Layer_AddElement(room, Layer_Create(room, 0, nullptr), Sprite(), false);
    EXPECT_EQ(next, id + 1) << "ids are never reused";
}

TEST_F(LayerModel, ReturnedRecordsComeBackInTheirPooledState) {
    CRoom* room = MakeRoom();
    CLayer* layer = Layer_Create(room, 0, "L");
    // Read before a sprite is taken, so that equal counts later prove that the destroyed element's
    // record went back to the pool.
    const int32_t freeBefore = LayerPool_FreeCount(LAYER_ELEMENT_SPRITE);
    auto* sprite = static_cast<CLayerSpriteElement*>(Sprite());
    sprite->spriteIndex = 12;
    sprite->alpha = 0.25f;
    sprite->blendColour = 0x123456;
    const int32_t id = Layer_AddElement(room, layer, sprite, false);
    Layer_DestroyElement(room, id, false, false);
    EXPECT_EQ(LayerPool_FreeCount(LAYER_ELEMENT_SPRITE), freeBefore);
    // Whichever record this is, it must show the pooled values and none of the 12, 0.25 and
    // 0x123456 written above. Code that takes an element relies on these starting values.
    auto* again = static_cast<CLayerSpriteElement*>(Sprite());
    EXPECT_EQ(again->id, -1);
    EXPECT_EQ(again->spriteIndex, -1);
    EXPECT_EQ(again->blendColour, -1);
    EXPECT_FLOAT_EQ(again->alpha, 1.0f);
    EXPECT_EQ(again->layer, nullptr);
    // This element was never put on a layer, so it is returned directly.
    ElementPool_Free(again);
}

TEST_F(LayerModel, PoolsGrowByTheirGrowthNumberThenDouble) {
    // These counts hold only on fresh pools, which SetUp makes before each test.
    EXPECT_EQ(LayerPool_FreeCount(0), 32);
    EXPECT_EQ(LayerPool_FreeCount(LAYER_ELEMENT_INSTANCE), 256);
    EXPECT_EQ(LayerPool_FreeCount(LAYER_ELEMENT_TILE), 1024);
    std::vector<CLayerElement*> taken;
    // The pool starts with 64 sprites. The 65th request finds it empty and adds 64, of which one
    // is taken at once, leaving 63.
    for (int i = 0; i < 64 + 1; ++i) taken.push_back(Sprite());
    EXPECT_EQ(LayerPool_FreeCount(LAYER_ELEMENT_SPRITE), 63) << "64 more made on the first refill";
    // The first 63 requests use up what is left and the 64th brings the next refill: 128 less one
    // is 127.
    for (int i = 0; i < 63 + 1; ++i) taken.push_back(Sprite());
    EXPECT_EQ(LayerPool_FreeCount(LAYER_ELEMENT_SPRITE), 127) << "then 128";
    for (CLayerElement* e : taken) ElementPool_Free(e);
}

// Here accepted means that no error is reported, while hasScript is the state after the call. They
// differ for -1, which is accepted and clears the script.
struct ScriptCase {
    const char* name;
    RValue value;
    bool accepted;
    bool hasScript;
};

TEST_F(LayerModel, LayerScriptsTakeScriptReferencesOnly) {
    CRoom* room = MakeRoom();
    CLayer* layer = Layer_Create(room, 0, "L");
    RValue real, negative, int64v, boolean, text;
    RValue_InitReal(&real, 3);
    RValue_InitReal(&negative, -1);
    RValue_InitInt64(&int64v, 0);
    RValue_InitBool(&boolean, 1);
    RValue_InitUndefined(&text);
    // The rows build on each other, because they all set the same layer's script. The undefined
    // row comes after the boolean one, so there is a script that the refused call can leave in
    // place.
    const ScriptCase cases[] = {
        {"number", real, true, true},
        {"minus one", negative, true, false},
        {"int64 zero", int64v, true, true},
        {"boolean", boolean, true, true},
        {"undefined", text, false, true /* keeps the previous */},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string report = ReportOf([&] { layer->SetBeginScript(c.value); });
        EXPECT_EQ(report.empty(), c.accepted) << report;
        if (!c.accepted) {
            EXPECT_EQ(report, "layer_script_begin :: invalid script reference");
        }
        EXPECT_EQ(layer->HasBeginScript(), c.hasScript);
    }
    EXPECT_EQ(ReportOf([&] { layer->SetEndScript(text); }), "layer_script_end :: invalid script reference");
    // The end script was never set, and the begin script set above doesn't count for it. A refused
    // value leaves it empty.
    EXPECT_FALSE(layer->HasEndScript());
}

TEST_F(LayerModel, AMethodScriptIsHeldThroughTheLayersCollectorProxy) {
    CRoom* room = MakeRoom();
    CLayer* layer = Layer_Create(room, 0, "L");
    CScriptRef* method = CScriptRef_Create();
    RValue value;
    // The value is put together by hand as a plain object reference, so it holds the method object
    // itself and not a script index.
    value.obj = method;
    value.flags = 0;
    value.kind = VALUE_OBJECT;
    EXPECT_EQ(ReportOf([&] { layer->SetBeginScript(value); }), "");
    EXPECT_TRUE(layer->HasBeginScript());
    ASSERT_NE(layer->gcProxy, nullptr) << "a method value makes the proxy";
    EXPECT_EQ(layer->gcProxy->m_kind, OBJECT_KIND_CONTAINER);
    // Checked before the collection, so that a badly linked proxy is reported as such and not as a
    // later failure.
    EXPECT_EQ(GC_CheckInvariants(), "");
    GC_CollectAll();
    EXPECT_EQ(RValue_Kind(&layer->beginScript), VALUE_OBJECT);
    // The collector reaches the method through the proxy. Without that link the layer would keep a
    // pointer to an object that a collection may free.
    EXPECT_EQ(layer->beginScript.obj, method) << "the method survived a collection";
    EXPECT_TRUE(layer->HasBeginScript());
}

TEST_F(LayerModel, TheTargetRoomFallsBackToTheCurrentRoom) {
    CRoom* current = MakeRoom();
    CRoom* stored = nullptr;
    // The target is set by an index into the room table, so this room must be a stored one. The
    // current room, by contrast, is owned by the fixture.
    const int32_t index = AddStoredRoom(&stored);
    SetCurrent(current);
    EXPECT_EQ(Layer_GetTargetRoom(), current);
    Layer_SetTargetRoomIndex(index);
    EXPECT_EQ(Layer_GetTargetRoom(), stored);
    // The stored room was the last one added, so the next index names nothing. The lookup then
    // falls back to the current room instead of giving null.
    Layer_SetTargetRoomIndex(index + 1);
    EXPECT_EQ(Layer_GetTargetRoom(), current) << "an index naming no room";
    Layer_SetTargetRoomIndex(-1);
    EXPECT_EQ(Layer_GetTargetRoom(), current);
}

struct ResizeCase {
    const char* name;
    int32_t width, height;
    std::vector<uint32_t> expect;
};

// Cells lie row by row, so a new width moves all rows but the first. Going from 4 by 3 to 2 by 5
// keeps 1 2, 5 6 and 9 10 and fills the two new rows with zeros.
TEST_F(LayerModel, TilemapResizeKeepsTheOverlap) {
    const ResizeCase cases[] = {
        {"narrower and taller", 2, 5, {1, 2, 5, 6, 9, 10, 0, 0, 0, 0}},
        {"zero becomes one", 0, 0, {1}},
        {"wider", 5, 1, {1, 2, 3, 4, 0}},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* map = static_cast<CLayerTilemapElement*>(ElementPool_Alloc(LAYER_ELEMENT_TILEMAP));
        map->width = 4;
        map->height = 3;
        map->cells = new uint32_t[12]{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        map->Resize(c.width, c.height);
        // Repeats the lower limit of 1 that Resize applies to each side, so the 0 by 0 case
        // expects a single cell holding the old first one.
        const int32_t w = c.width < 1 ? 1 : c.width, h = c.height < 1 ? 1 : c.height;
        EXPECT_EQ(map->width, w);
        EXPECT_EQ(map->height, h);
        EXPECT_EQ(std::vector<uint32_t>(map->cells, map->cells + w * h), c.expect);
        // The test made the cells itself, so it frees them and clears the pointer before the
        // record returns to the pool. Otherwise the pooled record would keep pointing to freed
        // memory.
        delete[] map->cells;
        map->cells = nullptr;
        ElementPool_Free(map);
    }
}

}  // namespace
