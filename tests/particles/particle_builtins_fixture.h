// Fixture of the tests that call the particle builtins: the particle
// fixture with the variable tables, the object model and the builtins
// registered, all taken down afterwards.
#pragma once

#include "engine/code/function_table.h"
#include "engine/particles/particle_builtins.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/particles/particle_fixture.h"

class ParticleBuiltinsTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
        Particle_RegisterBuiltins();
    }
    void TearDown() override {
        Function_FreeTable();
        Value_ResetState();
        ParticleTest::TearDown();
    }
};
