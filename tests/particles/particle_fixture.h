// Fixture of the particle tests: empty particle tables, the generator at a
// fixed seed, the layer system on with a current room of the test's own, the
// debug console captured, and helpers to make a system with one emitter.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_assets.h"
#include "engine/particles/particle_effects.h"
#include "engine/particles/particle_layers.h"
#include "engine/physics/physics_state.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_state.h"
#include "tests/support/chunk_find.h"
#include "tests/support/value_fixture.h"

class ParticleTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Physics_ResetState();
        Random_SetSeed(1234);
        Room_ResetState();
        Layer_SetSystemOn(true);
        Layer_InitPools();
        m_room = std::make_unique<CRoom>();
        m_room->width = 640;
        m_room->height = 480;
        SetCurrent(m_room.get());
    }
    void TearDown() override {
        Physics_ResetState();
        Room_SetCurrent(nullptr, -1);
        m_room.reset();
        m_next.reset();
        Room_ResetState();
        ValueTest::TearDown();
    }

    static CRoom*& Current() {
        static CRoom* current = nullptr;
        return current;
    }
    void SetCurrent(CRoom* room) {
        Current() = room;
        Room_SetCurrent(room, room ? 0 : -1);
    }

    // A type with the defaults; a system with one emitter (index 0).
    int32_t NewType() { return ParticleType_Create(); }
    int32_t NewSystem() {
        const int32_t s = ParticleSystem_Create(-1, true);
        EXPECT_GE(s, 0);
        return s;
    }
    int32_t SystemWithEmitter() {
        const int32_t s = NewSystem();
        EXPECT_EQ(ParticleEmitter_Create(s), 0);
        return s;
    }
    static const std::vector<CParticle>& Particles(int32_t system, int32_t emitter = 0) {
        return ParticleSystem_Get(system)->emitters[static_cast<size_t>(emitter)]->particles;
    }
    static void Update(int32_t system, int times) {
        for (int i = 0; i < times; ++i) ParticleSystem_Update(system);
    }
    // Loads the PSEM and PSYS chunks of a data file kept by the fixture.
    bool LoadAssets(const std::vector<uint8_t>& file) {
        m_file = file;
        uint32_t psem = 0, psys = 0;
        const uint8_t* em = FindChunk(m_file, "PSEM", &psem);
        const uint8_t* sy = FindChunk(m_file, "PSYS", &psys);
        if (!em || !sy) return false;
        return Particle_LoadEmitterAssets(em, psem, m_file.data(), m_file.size()) &&
               Particle_LoadSystemAssets(sy, psys, m_file.data(), m_file.size());
    }
    std::string DebugText() const { return m_debug.Text(); }
    void ClearDebug() { m_debug.Clear(); }

    std::unique_ptr<CRoom> m_room;
    std::unique_ptr<CRoom> m_next;
    std::vector<uint8_t> m_file;

private:
    ConsoleCapture m_debug{DebugConsole};
};
