// Particle systems on room layers: creation on a layer or at depth 0,
// deferred depth changes, layer moves, clearing, lost layers and room changes.
#include "engine/physics/physics_state.h"
#include "tests/particles/particle_fixture.h"

namespace {

// Checks which room layer a particle system's element sits on after creation, depth changes,
// clearing, layer loss and room changes. Each test acts through the particle and layer calls, then
// finds the layer again through the system's elementId, so the particle record and the room have
// to agree. Depth changes are queued and take effect in ParticleSystem_ApplyDepths, which tests
// call before they look at the result. The base fixture supplies the first room and turns the
// layer system on before each test.
class ParticleLayerTest : public ParticleTest {
protected:
    // Searches the current room, not m_room, so after ChangeRoom it answers for the new room. The
    // null start value is what the tests see when no layer holds the element.
    CLayer* SystemLayer(int32_t system) {
        CLayer* layer = nullptr;
        Layer_FindElement(Room_Current(), ParticleSystem_Get(system)->elementId, &layer);
        return layer;
    }
    // Ends the current room and starts `next` the way the room change does.
    void ChangeRoom(CRoom* next) {
        // The end step needs the old room still current and the start step needs the new one, so
        // the switch sits between them. The caller keeps ownership of `next`.
        Particle_RoomEnd();
        SetCurrent(next);
        Particle_RoomStart();
    }
};

TEST_F(ParticleLayerTest, NewSystemSitsOnADynamicLayerAtDepthZeroOrOnTheGivenLayer) {
    const int32_t plain = NewSystem();
    ASSERT_NE(SystemLayer(plain), nullptr);
    EXPECT_EQ(SystemLayer(plain)->depth, 0);
    EXPECT_TRUE(SystemLayer(plain)->dynamic);
    CLayer* named = Layer_Create(m_room.get(), 300, "Fx");
    const int32_t onLayer = ParticleSystem_Create(named->id, false);
    EXPECT_EQ(SystemLayer(onLayer), named);
    EXPECT_EQ(ParticleSystem_Get(onLayer)->depth, 300);
    EXPECT_EQ(ParticleSystem_GetLayer(onLayer), named->id);
    // No layer has this id, so creation fails with -1 and does not fall back to depth 0.
    EXPECT_EQ(ParticleSystem_Create(named->id + 100, false), -1);
    Layer_SetSystemOn(false);
    EXPECT_EQ(ParticleSystem_Create(-1, true), -1);
}

TEST_F(ParticleLayerTest, DepthChangesWaitForTheFlushAndApplyTheLastDepthOnce) {
    const int32_t system = NewSystem();
    const int32_t before = ParticleSystem_GetLayer(system);
    ParticleSystem_SetDepth(system, 100);
    ParticleSystem_SetDepth(system, 200);
    // The fraction is cut toward zero: -50.7 becomes -50, where rounding down would give -51.
    ParticleSystem_SetDepth(system, -50.7f);
    // Three calls for one system leave one pending entry, and the layer stays the same until the
    // flush.
    EXPECT_EQ(ParticleSystem_PendingDepthCount(), 1);
    EXPECT_EQ(ParticleSystem_GetLayer(system), before);
    ParticleSystem_ApplyDepths();
    ASSERT_NE(SystemLayer(system), nullptr);
    EXPECT_EQ(SystemLayer(system)->depth, -50);
    EXPECT_EQ(Layer_Find(m_room.get(), before), nullptr);  // the emptied dynamic layer went away
}

TEST_F(ParticleLayerTest, ClearKeepsADepthZeroLayerAndMovesOffAnyOther) {
    CLayer* zero = Layer_Create(m_room.get(), 0, "Zero");
    CLayer* deep = Layer_Create(m_room.get(), 400, "Deep");
    const int32_t a = ParticleSystem_Create(zero->id, false), b = ParticleSystem_Create(deep->id, false);
    ParticleSystem_Reset(a, true);
    // Both systems start on named layers, so it is the depth, 0 against 400, that decides which
    // one moves.
    ParticleSystem_Reset(b, true);
    EXPECT_EQ(SystemLayer(a), zero);
    ASSERT_NE(SystemLayer(b), nullptr);
    EXPECT_EQ(SystemLayer(b)->depth, 0);
    EXPECT_TRUE(SystemLayer(b)->dynamic);
}

TEST_F(ParticleLayerTest, SystemWhoseLayerIsDestroyedGoesBackToDepthZero) {
    CLayer* layer = Layer_Create(m_room.get(), 250, "Doomed");
    const int32_t system = ParticleSystem_Create(layer->id, false);
    CRoom_DestroyLayer(m_room.get(), layer->id);
    ParticleSystem_ApplyDepths();
    ASSERT_NE(SystemLayer(system), nullptr);
    EXPECT_EQ(SystemLayer(system)->depth, 0);
    EXPECT_EQ(ParticleSystem_Get(system)->depth, 0);
}

TEST_F(ParticleLayerTest, SetLayerMovesToTheLayerOrStaysAtItsDepthWhenTheLayerIsMissing) {
    CLayer* layer = Layer_Create(m_room.get(), 75, "Target");
    const int32_t system = NewSystem();
    ParticleSystem_SetLayer(system, layer->id);
    EXPECT_EQ(SystemLayer(system), layer);
    EXPECT_EQ(ParticleSystem_Get(system)->depth, 75);
    // No layer has this id. The system keeps depth 75 from the move before, not 0.
    ParticleSystem_SetLayer(system, 987654);
    ASSERT_NE(SystemLayer(system), nullptr);
    EXPECT_EQ(SystemLayer(system)->depth, 75);
}

TEST_F(ParticleLayerTest, RoomChangeKeepsPersistentSystemsOnTheirNamedLayerAndEndsTheOthers) {
    CLayer* fx = Layer_Create(m_room.get(), 120, "Effects");
    const int32_t named = ParticleSystem_Create(fx->id, true);
    const int32_t dynamic = NewSystem();
    ParticleSystem_SetDepth(dynamic, 30);
    ParticleSystem_ApplyDepths();
    const int32_t temporary = ParticleSystem_Create(-1, false);
    const int32_t type = NewType();
    ParticleSystem_CreateParticles(named, 0, 0, type, 3, false, 0);

    m_next = std::make_unique<CRoom>();
    // The depth differs from 120 on purpose of the lookup: the match is by name alone, and the
    // system's own depth stays 120, as the third room shows.
    CLayer* sameName = Layer_Create(m_next.get(), -10, "effects");
    ChangeRoom(m_next.get());
    EXPECT_FALSE(ParticleSystem_Exists(temporary));
    EXPECT_EQ(SystemLayer(named), sameName);  // names match ignoring case
    EXPECT_EQ(ParticleSystem_CountParticles(named), 3);
    ASSERT_NE(SystemLayer(dynamic), nullptr);
    EXPECT_EQ(SystemLayer(dynamic)->depth, 30);
    EXPECT_EQ(ParticleSystem_Create(-1, false), temporary);  // its index is reused

    // A room without the name gets a layer of that name at the system's depth.
    auto third = std::make_unique<CRoom>();
    ChangeRoom(third.get());
    ASSERT_NE(SystemLayer(named), nullptr);
    // The lower-case spelling comes from the second room's layer, the last one the system sat on.
    EXPECT_STREQ(SystemLayer(named)->name, "effects");
    EXPECT_EQ(SystemLayer(named)->depth, 120);
    EXPECT_FALSE(SystemLayer(named)->dynamic);
    // `third` is destroyed when this body ends, before TearDown runs, so the state is reset and
    // the current room put back while it still exists.
    Physics_ResetState();
    SetCurrent(m_room.get());
}

TEST_F(ParticleLayerTest, DestroyFreesTheSlotAndTheElement) {
    const int32_t system = NewSystem();
    const int32_t element = ParticleSystem_Get(system)->elementId;
    ParticleSystem_Destroy(system);
    EXPECT_FALSE(ParticleSystem_Exists(system));
    EXPECT_EQ(Layer_FindElement(m_room.get(), element), nullptr);
    int32_t highest = 0, slots = 0;
    EXPECT_EQ(ParticleSystem_Count(&highest, &slots), 0);
    EXPECT_EQ(highest, -1);
    // The table keeps its one slot after the destroy; only the highest used index drops to -1.
    EXPECT_EQ(slots, 1);
}

}  // namespace
