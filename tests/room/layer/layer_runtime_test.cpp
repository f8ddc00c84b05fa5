// Run-time parts of layer elements, the room start's placing of instances,
// depth changes through the pending list, layer moves and merges.
#include <gtest/gtest.h>

#include "engine/code/sequence_provider.h"
#include "engine/core/console.h"
#include "engine/room/layer/layer_internal.h"
#include "engine/room/room_state.h"
#include "engine/value/physics_provider.h"
#include "tests/room/layer/layer_fixture.h"

namespace {

using LayerRuntime = LayerTest;

// The mover starts at depth 10 on a dynamic layer with id 1; each case changes its depth and
// states the layers that remain.
struct DepthChangeCase {
    const char* name;
    float newDepth;
    bool otherDynamicAt15;  // a dynamic layer of depth 15 exists
    bool shared;            // another instance shares the starting layer
    // Written as depth:id in list order, with a d after a dynamic layer.
    const char* expectLayers;
    bool sameLayer;  // the instance is still on its starting layer
};

TEST_F(LayerRuntime, DepthChangesMoveMergeOrLeaveTheDynamicLayer) {
    // The layer moves along when the mover is alone on it and the step is small: 10 to 15 is 5. A
    // jump of 30 takes a new layer, id 2, and the emptied one goes. When shared, layer 1 stays for
    // the other instance. 10.9 truncates to 10, the depth the layer already has.
    const DepthChangeCase cases[] = {
        {"alone, small step: the layer moves", 15.0f, false, false, "15:1d", true},
        {"alone onto an existing dynamic depth: merge", 15.0f, true, false, "15:2d", false},
        {"alone, jump of 20 or more: new layer", 40.0f, false, false, "40:2d", false},
        {"shared: a new layer for the mover", 11.0f, false, true, "10:1d 11:2d", false},
        {"same truncated depth: nothing", 10.9f, false, false, "10:1d", true},
    };
    for (const DepthChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the state in each round so that ids start at 1 again, as the expected texts
        // assume.
        Room_ResetState();
        Layer_SetSystemOn(true);
        Layer_InitPools();
        ForgetInstances();
        CRoom local;  // freed before the next case resets the pools
        CRoom* room = &local;
        SetCurrent(room);
        CInstance* mover = MakeInstance(100001, 10.0f);
        Layer_AddInstance(room, mover);
        const int32_t start = mover->m_layerId;
        // The same depth of 10 puts this instance on the dynamic layer the mover is on.
        if (c.shared) Layer_AddInstance(room, MakeInstance(100002, 10.0f));
        if (c.otherDynamicAt15) Layer_AddInstance(room, MakeInstance(100003, 15.0f));

        // Writing the depth moves nothing by itself; the layers change when the pending list is
        // flushed.
        mover->m_depth = c.newDepth;
        Layer_QueueDepthChange(mover);
        Layer_QueueDepthChange(mover);
        EXPECT_EQ(Layer_PendingDepthChangeCount(), 1) << "queued once";
        Layer_FlushDepthChanges();
        EXPECT_EQ(Layer_PendingDepthChangeCount(), 0);
        EXPECT_EQ(Layers(room), c.expectLayers);
        EXPECT_EQ(mover->m_layerId == start, c.sameLayer);
        CLayer* now = Layer_Find(room, mover->m_layerId);
        ASSERT_NE(now, nullptr);
        // The room's lookup by instance id and the instance's own field are kept separately, and
        // both have to follow the move.
        EXPECT_EQ(Layer_GetInstanceLayerId(room, 100001), now->id);
        if (c.otherDynamicAt15) {
            EXPECT_EQ(Elements(now), "i100001 i100003") << "merged elements lead the target's list";
            EXPECT_EQ(instances[100003]->m_layerId, now->id);
        }
        // The room is a local of this round, so it must stop being the current one before it is
        // destroyed.
        SetCurrent(nullptr);
    }
}

TEST_F(LayerRuntime, AFreedInstanceLeavesThePendingList) {
    CInstance* a = MakeInstance(100001);
    CInstance* b = MakeInstance(100002);
    Layer_QueueDepthChange(a);
    Layer_QueueDepthChange(b);
    // The pending list refers to instances, so one that goes away has to be taken out before the
    // next flush reaches it.
    Layer_ForgetInstance(a);
    EXPECT_EQ(Layer_PendingDepthChangeCount(), 1);
    Layer_FlushDepthChanges();  // no current room: the list is emptied all the same
    EXPECT_EQ(Layer_PendingDepthChangeCount(), 0);
}

struct SetDepthCase {
    const char* name;
    int32_t from, to;
    const char* expect;  // depth:id after the move
};

TEST_F(LayerRuntime, MovedLayersGoAfterEqualDepthsWhenSinkingAndBeforeThemWhenRising) {
    // Before the move the list is 0:1 50:2 100:3 100:4 200:5. Going down to 100, layer 1 lands
    // behind 3 and 4; coming up to 100, layer 5 lands in front of them. Equal depths do not merge
    // here, as these layers are named and not dynamic.
    const SetDepthCase cases[] = {
        {"0 to 100 goes after both", 0, 100, "50:2 100:3 100:4 100:1 200:5"},
        {"200 to 100 goes before all three", 200, 100, "0:1 50:2 100:5 100:3 100:4"},
        {"to the far end", 0, 500, "50:2 100:3 100:4 200:5 500:1"},
        {"to the head", 200, -5, "-5:5 0:1 50:2 100:3 100:4"},
    };
    for (const SetDepthCase& c : cases) {
        SCOPED_TRACE(c.name);
        Room_ResetState();
        Layer_SetSystemOn(true);
        Layer_InitPools();
        CRoom local;
        CRoom* room = &local;
        CLayer* l0 = Layer_Create(room, 0, "a");
        Layer_Create(room, 50, "b");
        Layer_Create(room, 100, "c");
        Layer_Create(room, 100, "d");
        CLayer* l200 = Layer_Create(room, 200, "e");
        // Each case moves one of the two end layers, so the starting depth is enough to pick it.
        Layer_SetDepth(room, c.from == 0 ? l0 : l200, c.to, true);
        EXPECT_EQ(Layers(room), c.expect);
    }
}

TEST_F(LayerRuntime, MergingKeepsActiveMiddleAndDeactivatedRuns) {
    CRoom* room = MakeRoom();
    // Target at depth 20: active instance, a sprite, a deactivated instance.
    CLayer* target = Layer_CreateDynamic(room, 20);
    CInstance* tActive = MakeInstance(100010);
    CInstance* tOff = MakeInstance(100011);
    // The flags are set before the instance is added, because its state at that moment decides
    // whether it joins the head or the tail of the list.
    tOff->m_instanceFlags |= 0x2 | 0x80000;
    Layer_AddInstanceToLayer(room, target, tActive);
    const int32_t tSprite = Layer_AddElement(room, target, ElementPool_Alloc(LAYER_ELEMENT_SPRITE), false);
    Layer_AddInstanceToLayer(room, target, tOff);
    // Moving layer at depth 10 with the same three runs.
    CLayer* moving = Layer_CreateDynamic(room, 10);
    CInstance* mActive = MakeInstance(100020);
    CInstance* mOff = MakeInstance(100021);
    mOff->m_instanceFlags |= 0x2 | 0x80000;
    Layer_AddInstanceToLayer(room, moving, mActive);
    // Added after the active instance and yet listed behind it: elements that are not instances go
    // between the active and the deactivated run.
    const int32_t mSprite = Layer_AddElement(room, moving, ElementPool_Alloc(LAYER_ELEMENT_SPRITE), false);
    Layer_AddInstanceToLayer(room, moving, mOff);
    ASSERT_EQ(Elements(moving), "i100020 s" + std::to_string(mSprite) + " i100021");

    // Both layers are dynamic and now share depth 20, so the moving one is dissolved and the
    // target keeps its id.
    Layer_SetDepth(room, moving, 20, true);
    EXPECT_EQ(Layers(room), "20:" + std::to_string(target->id) + "d");
    // The lists are not simply joined: within each of the three runs the moved elements come
    // first, then those of the target.
    EXPECT_EQ(Elements(target), "i100020 i100010 s" + std::to_string(mSprite) + " s" + std::to_string(tSprite) +
                                    " i100021 i100011");
    // Three elements from each layer, two of them instances on either side, which gives 6 and 4.
    EXPECT_EQ(target->elementCount, 6);
    EXPECT_EQ(target->instanceElementCount, 4) << "the moved instances count on the target";
    EXPECT_EQ(mOff->m_layerId, target->id);
    CLayer* owner = nullptr;
    // The sprite keeps its id through the merge, and looking it up has to name the new owner.
    ASSERT_NE(Layer_FindElement(room, mSprite, &owner), nullptr);
    EXPECT_EQ(owner, target);
    EXPECT_TRUE(destroyed.empty()) << "merging never destroys instances";

    // A named layer never merges: it only moves.
    CLayer* named = Layer_Create(room, 5, "Named");
    // Depth 20 is already taken by the dynamic target, so a merge would leave one layer instead of
    // two.
    Layer_SetDepth(room, named, 20, true);
    EXPECT_EQ(Room_LayerState(room).count, 2);
}

TEST_F(LayerRuntime, RoomStartBindsElementsPlacesInstancesAndSendsDeactivatedOnesToTheTail) {
    CRoom* room = MakeRoom();
    SetCurrent(room);
    CLayer* placed = Layer_Create(room, 0, "Placed");
    // Elements for instances of the data file, not yet bound.
    for (int32_t id : {100001, 100002, 100003, 100009}) {
        // These elements carry just an instance id. With false as the last argument they are not
        // bound yet, and each goes to the head, so the list is in reverse order.
        auto* e = static_cast<CLayerInstanceElement*>(ElementPool_Alloc(LAYER_ELEMENT_INSTANCE));
        e->instanceId = id;
        Layer_AddElement(room, placed, e, false);
    }
    EXPECT_EQ(Elements(placed), "i100009 i100003 i100002 i100001");
    CInstance* a = MakeInstance(100001);
    CInstance* b = MakeInstance(100002);
    CInstance* c = MakeInstance(100003);
    // Set before the room start, which reads it to decide which elements go to the tail.
    a->m_instanceFlags |= 0x2;
    b->m_instanceFlags |= 0x2;
    // The first of these names its layer, the second gives a depth and no layer; the room start
    // has to find a place for both.
    CInstance* byLayer = MakeInstance(100004, 0.0f, placed->id);
    CInstance* byDepth = MakeInstance(100005, 33.0f);

    // Binding leaves 100009, 100003, 100002, 100001 in place. The two deactivated ones then end up
    // at the tail with their order turned round, and 100004 is put in front.
    CRoom_BuildLayerRuntime(room);
    EXPECT_EQ(Elements(placed), "i100004 i100009 i100003 i100001 i100002")
        << "deactivated to the tail, the first one last; a named instance at the head";
    EXPECT_TRUE(a->m_instanceFlags & 0x400);
    EXPECT_EQ(c->m_layerId, placed->id);
    EXPECT_EQ(byLayer->m_layerId, placed->id);
    CLayer* dynamic = Layer_Find(room, byDepth->m_layerId);
    ASSERT_NE(dynamic, nullptr);
    EXPECT_TRUE(dynamic->dynamic);
    EXPECT_EQ(dynamic->depth, 33);
    CLayer* owner = nullptr;
    // The head is 100004, so the next element is the one for 100009, an id for which no instance
    // was made.
    CLayerElement* missing = Layer_FindElement(room, placed->elementsHead->next->id, &owner);
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->runtimeBuilt) << "an element whose instance does not exist stays unbuilt";

    // Room end frees the bindings; a second start binds them again.
    CRoom_FreeLayerRuntime(room);
    EXPECT_FALSE(c->m_instanceFlags & 0x400);
    EXPECT_EQ(c->m_layerId, -1);
    CRoom_BuildLayerRuntime(room);
    EXPECT_EQ(c->m_layerId, placed->id);
    // The named layer and the one at depth 33; a second dynamic layer for the same depth would
    // make it three.
    EXPECT_EQ(Room_LayerState(room).count, 2) << "the dynamic layer was reused";
}

TEST_F(LayerRuntime, BindingAnInstanceTakesItOffTheLayerItWasOn) {
    CRoom* room = MakeRoom();
    CLayer* old = Layer_Create(room, 0, "Old");
    CLayer* fresh = Layer_Create(room, 1, "Fresh");
    CInstance* inst = MakeInstance(100001);
    Layer_AddInstanceToLayer(room, old, inst);
    auto* e = static_cast<CLayerInstanceElement*>(ElementPool_Alloc(LAYER_ELEMENT_INSTANCE));
    e->instanceId = 100001;
    // Adding with true binds at once. An instance is on one layer at a time, so its element on the
    // old layer has to go, or two lists would claim it.
    Layer_AddElement(room, fresh, e, true);
    EXPECT_EQ(old->elementCount, 0);
    EXPECT_EQ(inst->m_layerId, fresh->id);
    EXPECT_EQ(e->instance, inst);
    EXPECT_EQ(Layer_GetInstanceLayerId(room, 100001), fresh->id);
}

TEST_F(LayerRuntime, LegacyTileListsGetTheirBlocksAndCopiesKeepThem) {
    CRoom* room = MakeRoom();
    CLayer* layer = Layer_Create(room, 0, "Old tiles");
    auto* list = static_cast<CLayerOldTilemapElement*>(ElementPool_Alloc(LAYER_ELEMENT_OLD_TILEMAP));
    list->tiles = new LegacyTileBlock();
    list->tiles->count = 40;
    list->tiles->records = new LegacyTileRecord[40]();
    list->tiles->pointers = new LegacyTileRecord*[40];
    // Each record carries its own index in x and depth, so a tile in a block can be traced back to
    // its record.
    for (int32_t i = 0; i < 40; ++i) {
        list->tiles->pointers[i] = &list->tiles->records[i];
        list->tiles->records[i].x = i;
        list->tiles->records[i].depth = 100 + i;
        list->tiles->records[i].colour = 0xFF0000FFu;
    }
    // Pool 9 supplies the tile blocks. The test compares against this count, so it does not depend
    // on the size of the pool.
    const int32_t freeBlocks = LayerPool_FreeCount(9);
    Layer_AddElement(room, layer, list, true);
    EXPECT_EQ(list->tileCount, 40);
    // A block holds 32 tiles, so 40 records need two: the first full, the second with 8.
    EXPECT_EQ(LayerPool_FreeCount(9), freeBlocks - 2);
    ASSERT_NE(list->blocksHead, nullptr);
    ASSERT_NE(list->blocksHead->next, nullptr);
    EXPECT_EQ(list->blocksHead->used, 32);
    EXPECT_EQ(list->blocksHead->next->used, 8);
    // Tile 1 of the second block is record 32 + 1 = 33, hence x 33 and depth 133. The colour
    // 0xFF0000FF splits into its low 24 bits, 0x0000FF, and a top byte of 255, which becomes alpha
    // 1.
    const RoomTile& t = list->blocksHead->next->tiles[1];
    EXPECT_FLOAT_EQ(t.x, 33.0f);
    EXPECT_FLOAT_EQ(t.depth, 133.0f);
    EXPECT_EQ(t.blend, 0x0000FF);
    EXPECT_FLOAT_EQ(t.alpha, 1.0f);

    CRoom* copyRoom = MakeRoom();
    CRoom_CopyLayers(copyRoom, room);
    auto* copy = static_cast<CLayerOldTilemapElement*>(Room_LayerState(copyRoom).head->elementsHead);
    ASSERT_EQ(copy->type, LAYER_ELEMENT_OLD_TILEMAP);
    // Copying builds the run-time part too, without a separate room start.
    EXPECT_TRUE(copy->runtimeBuilt);
    ASSERT_NE(copy->tiles, nullptr);
    EXPECT_NE(copy->tiles->records, list->tiles->records);
    EXPECT_EQ(copy->tiles->pointers[5], &copy->tiles->records[5]) << "pointers aim at the copy's own records";
    EXPECT_EQ(copy->blocksHead->next->used, 8);
    // Two blocks for the original and two for the copy; blocks are not shared.
    EXPECT_EQ(LayerPool_FreeCount(9), freeBlocks - 4);

    // Frees the blocks of this room alone, so the two of the copy remain taken.
    CRoom_FreeLayerRuntime(room);
    EXPECT_EQ(list->blocksHead, nullptr);
    EXPECT_EQ(LayerPool_FreeCount(9), freeBlocks - 2);
}

TEST_F(LayerRuntime, SequenceElementsMakeAndFreeTheirInstanceOnce) {
    // Hands out indices from 40 upwards, notes which are freed, and returns -1 when told to fail.
    struct Player : CNullSequenceProvider {
        int32_t next = 40;
        std::vector<int32_t> freed;
        bool fail = false;
        int32_t CreateInstance(CLayerSequenceElement*) override { return fail ? -1 : next++; }
        void FreeInstance(int32_t index) override { freed.push_back(index); }
    } player;
    // Declared after the player and therefore destroyed before it, so the scope ends while the
    // provider still exists.
    ProviderScope<ISequenceProvider> installed(Sequence_SetProvider, &player);

    CRoom* room = MakeRoom();
    CLayer* layer = Layer_Create(room, 0, "Seq");
    auto* seq = static_cast<CLayerSequenceElement*>(Layer_NewSequenceElement());
    const int32_t id = Layer_AddElement(room, layer, seq, true);
    EXPECT_EQ(seq->sequenceInstance, 40);
    // The room lists its sequence elements by element id, not by the index of the sequence
    // instance.
    EXPECT_EQ(room->sequenceElementIds, std::vector<int32_t>{id});

    Layer_FreeElementRuntime(room, seq);
    // The second call must do nothing; otherwise the provider would be asked to free an index it
    // has already taken back.
    Layer_FreeElementRuntime(room, seq);
    EXPECT_EQ(player.freed, std::vector<int32_t>{40}) << "the clean-up runs once";
    EXPECT_TRUE(room->sequenceElementIds.empty());
    Layer_BuildElementRuntime(room, layer, seq);
    EXPECT_EQ(seq->sequenceInstance, 41) << "a new instance with a new index";

    player.fail = true;
    // Has to be in place before the failing element is added, as the message is written during
    // that call.
    ConsoleCapture debug(DebugConsole);
    auto* failing = static_cast<CLayerSequenceElement*>(Layer_NewSequenceElement());
    Layer_AddElement(room, layer, failing, true);
    EXPECT_EQ(debug.Text(), "Couldn't create new sequence instance for layer element\n");
    // Staying unbuilt with index -1 marks that there is no instance to free later.
    EXPECT_FALSE(failing->runtimeBuilt);
    EXPECT_EQ(failing->sequenceInstance, -1);
}

TEST_F(LayerRuntime, ParticleElementsAskForASystemOnlyWhenTheyHaveAnAssetAndNone) {
    struct Particles : CNullPhysicsProvider {
        int32_t made = 0;
        // Stores an index in the element as its answer; that index is how the element shows it has
        // a system.
        void CreateElementSystem(CLayerParticleElement* e) override {
            ++made;
            e->systemIndex = 7;
        }
    } particles;
    ProviderScope<IPhysicsProvider> installed(Physics_SetProvider, &particles);
    CRoom* room = MakeRoom();
    CLayer* layer = Layer_Create(room, 0, "Particles");
    auto* none = static_cast<CLayerParticleElement*>(Layer_NewParticleElement());
    auto* withAsset = static_cast<CLayerParticleElement*>(Layer_NewParticleElement());
    // Set before the element is added, because building it is the moment when the asset is looked
    // at.
    withAsset->assetIndex = 2;
    Layer_AddElement(room, layer, none, true);
    Layer_AddElement(room, layer, withAsset, true);
    EXPECT_EQ(particles.made, 1);
    EXPECT_EQ(withAsset->systemIndex, 7);
    // An element without an asset still counts as built; it just has no system.
    EXPECT_TRUE(none->runtimeBuilt);
    // Read beforehand, so that the element need not be touched once it is destroyed.
    const int32_t id = withAsset->id;
    Layer_DestroyElement(room, id, false, false);
    EXPECT_EQ(particles.made, 1);
}

TEST_F(LayerRuntime, FreeingARoomsLayersNeverDestroysInstances) {
    CRoom* room = MakeRoom();
    CLayer* layer = Layer_Create(room, 0, "L");
    CInstance* inst = MakeInstance(100001);
    Layer_AddInstanceToLayer(room, layer, inst);
    // Depth 8 has no layer yet, so this makes a dynamic one and the room holds two layers, which
    // explains the + 2 below.
    Layer_AddInstance(room, MakeInstance(100002, 8.0f));
    const int32_t layersFree = LayerPool_FreeCount(0);
    CRoom_FreeLayers(room);
    EXPECT_EQ(Layers(room), "");
    EXPECT_EQ(LayerPool_FreeCount(0), layersFree + 2);
    EXPECT_TRUE(destroyed.empty());
    // The instances outlive the layers, so the reference to the freed layer has to be cleared on
    // them.
    EXPECT_EQ(inst->m_layerId, -1);
    EXPECT_FALSE(inst->m_instanceFlags & 0x400);
    EXPECT_EQ(Layer_Find(room, layer->id), nullptr);
    // The room takes new layers afterwards.
    EXPECT_NE(Layer_Create(room, 0, "again"), nullptr);
    EXPECT_EQ(Room_LayerState(room).count, 1);
}

}  // namespace
