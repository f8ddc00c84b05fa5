// Sequence particle tracks: the system made from the keyframe's asset when
// the track is drawn, remade when the asset changes, stepped by the update
// only between keyframes, and destroyed with the instance.
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_keys.h"
#include "engine/sequence/sequence_state.h"
#include "engine/sequence/sequence_track.h"
#include "engine/particles/particle_sequence_track.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/particles/particle_fixture.h"
#include "tools/datafile/particle_chunks.h"

namespace {

class ParticleTrackTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
        Sequence_ResetState();
        // Two assets: a 4-particle burst and a 2-particle burst.
        datafile::ParticleEmitterAsset four, two;
        four.mode = two.mode = 1;
        four.number = 4;
        two.number = 2;
        four.lifeMin = four.lifeMax = two.lifeMin = two.lifeMax = 1000;
        four.speedMin = four.speedMax = 1;
        datafile::ParticleSystemAsset a, b;
        a.emitters = {0};
        b.emitters = {1};
        datafile::DataFileWriter writer;
        datafile::WriteParticleEmitters(writer, {four, two});
        datafile::WriteParticleSystems(writer, {a, b});
        writer.WriteStrings();
        ASSERT_TRUE(LoadAssets(writer.Finish()));
        m_sequence = SequenceManager_NewSequence();
        m_sequence->length = 30;
        m_instance = SequenceManager_NewInstance();
        m_track = SequenceTrack_Create(18);
        // Asset 0 over [0, 10), nothing over [10, 20), asset 1 over [20, 30).
        AddKey(0, 0);
        AddKey(20, 1);
    }
    void TearDown() override {
        ParticleTrack_FreeInstance(m_instance);
        Sequence_ResetState();
        ParticleTest::TearDown();
        Value_ResetState();
    }
    void AddKey(float frame, int32_t asset) {
        auto* key = new CParticleTrackKey();
        key->particleSystemIndex = asset;
        KeyChannelMap map;
        KeyChannelMap_Put(map, 0, key);
        ASSERT_TRUE(m_track->store->AddKeyframe(frame, 10, false, false, map));
    }
    int32_t System() const { return ParticleTrack_System(m_instance, m_track->id); }
    void Draw(float head) { ParticleTrack_Draw(m_instance, m_track, m_sequence, head, 0xFFFFFF, 1); }
    void Apply(float head) {
        const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
        ParticleTrack_Apply(m_instance, m_track, m_sequence, head, world);
    }

    CSequence* m_sequence = nullptr;
    CSequenceInstance* m_instance = nullptr;
    CSequenceBaseTrack* m_track = nullptr;
};

TEST_F(ParticleTrackTest, DrawMakesTheSystemFromTheKeyframeAssetWithoutAutomaticUpdateOrDraw) {
    Draw(3);
    const int32_t system = System();
    ASSERT_TRUE(ParticleSystem_Exists(system));
    EXPECT_FALSE(ParticleSystem_Get(system)->autoUpdate);
    EXPECT_FALSE(ParticleSystem_Get(system)->autoDraw);
    EXPECT_EQ(ParticleSystem_CountParticles(system), 4);
    Draw(4);
    EXPECT_EQ(System(), system);  // held while the asset stays
    EXPECT_EQ(ParticleTrack_Asset(m_instance, m_track->id), 0);
}

TEST_F(ParticleTrackTest, AssetChangeReplacesTheSystemAndNoAssetKeepsNone) {
    Draw(3);
    const int32_t first = System();
    Draw(25);
    EXPECT_FALSE(ParticleSystem_Exists(first) && ParticleSystem_CountParticles(first) == 4);
    ASSERT_NE(System(), -1);
    EXPECT_EQ(ParticleSystem_CountParticles(System()), 2);
    Draw(15);  // between keyframes: the asset is none
    EXPECT_EQ(System(), -1);
    EXPECT_EQ(ParticleTrack_Asset(m_instance, m_track->id), -1);
}

TEST_F(ParticleTrackTest, UpdateStepsTheSystemOnlyWhereNoKeyframeCoversTheHead) {
    Draw(3);
    const int32_t system = System();
    Apply(3);  // a keyframe is active: the update leaves the system alone
    EXPECT_EQ(Particles(system)[0].age, 0);
    Apply(12);  // the keyframe has ended: the system follows the track and steps
    EXPECT_EQ(Particles(system)[0].age, 1);
    EXPECT_EQ(ParticleSystem_Get(system)->matrix[12], 5);
    m_instance->wrapped = true;  // a wrap fires the burst emitters again
    Apply(12);
    EXPECT_EQ(ParticleSystem_CountParticles(system), 8);
}

TEST_F(ParticleTrackTest, DestroyingTheInstanceDestroysItsSystems) {
    Draw(3);
    const int32_t system = System();
    ParticleTrack_FreeInstance(m_instance);
    EXPECT_FALSE(ParticleSystem_Exists(system));
    EXPECT_EQ(System(), -1);
}

}  // namespace
