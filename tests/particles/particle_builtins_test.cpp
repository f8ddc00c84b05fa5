// The particle and effect builtins: argument handling, results, console
// messages and runtime errors.
#include <cmath>

#include "tests/particles/particle_builtins_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

// Calls the registered particle and effect builtins by name and checks what they leave behind.
// Call passes the arguments on and hands back the real result, mostly a handle that the tests cast
// to int32_t to read the same type, emitter or system record directly. Problems a builtin
// tolerates are looked for in DebugText, while errors that stop it are caught with ReportOf.
// Registration depends on whether layers are switched on, so the last test frees the function
// table and registers again with them off.
class ParticleBuiltinTest : public ParticleBuiltinsTest {
protected:
    // The builtin's real result; NaN for a builtin that sets none.
    static double Call(const char* name, std::vector<CValue> args = {}) {
        // NaN compares unequal to every number, so an EXPECT_EQ on Call also fails when the
        // builtin sets no real result.
        const CValue result = CallBuiltinByName(name, std::move(args));
        return result.kind() == VALUE_REAL ? result.raw()->real : std::nan("");
    }
};

TEST_F(ParticleBuiltinTest, TypeSettersStoreWhatTheBuiltinsSay) {
    const double t = Call("part_type_create");
    Call("part_type_alpha2", {t, 1.0, 0.0});
    // Fetched once and read after each setter; it is not read again once part_type_destroy has
    // run.
    const CParticleType* type = ParticleType_Get(static_cast<int32_t>(t));
    EXPECT_FLOAT_EQ(type->alpha1, 1);
    // The two-value form fills three alphas, with the middle one halfway: 1 and 0 give 0.5.
    EXPECT_FLOAT_EQ(type->alpha2, 0.5f);
    EXPECT_FLOAT_EQ(type->alpha3, 0);
    // The sprite has to be set before the shape, because the -1 expected below comes from the
    // shape setter.
    Call("part_type_sprite", {t, 4.0, true, false, true});
    Call("part_type_shape", {t, 6.0});
    EXPECT_EQ(type->sprite, -1);  // the shape is drawn again
    EXPECT_EQ(type->shape, 6);
    Call("part_type_colour_rgb", {t, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
    EXPECT_EQ(type->colourMode, 3);
    EXPECT_EQ(type->colours[5], 6u);
    Call("part_type_color2", {t, 255.0, 65280.0});  // the other spelling, same routine
    EXPECT_EQ(type->colourMode, 1);
    EXPECT_EQ(type->colours[1], 65280u);
    // One call sets both axes: 2.0 arrives as the Y maximum and 0.25 as the X wiggle.
    Call("part_type_size", {t, 1.0, 2.0, 0.5, 0.25});
    EXPECT_FLOAT_EQ(type->sizeYMax, 2);
    EXPECT_FLOAT_EQ(type->sizeXWiggle, 0.25f);
    EXPECT_EQ(Call("part_type_exists", {t}), 1);
    Call("part_type_destroy", {t});
    EXPECT_EQ(Call("part_type_exists", {t}), 0);
    Call("part_type_life", {t, 1.0, 2.0});  // a missing type is ignored
}

TEST_F(ParticleBuiltinTest, EmitterDelayTakesWholeNumbersAndSettersIgnoreBadEmitters) {
    const double ps = Call("part_system_create");
    const double em = Call("part_emitter_create", {ps});
    // Fractions are dropped, so 1.7 and 3.2 are stored as 1 and 3. The countdown starts inside
    // that range with the upper end left out.
    Call("part_emitter_delay", {ps, em, 1.7, 3.2, 1.0});
    const CParticleEmitter* e = ParticleEmitter_Get(static_cast<int32_t>(ps), static_cast<int32_t>(em));
    EXPECT_EQ(e->delayMin, 1);
    EXPECT_EQ(e->delayMax, 3);
    EXPECT_GE(e->delayLeft, 1);
    EXPECT_LT(e->delayLeft, 3);
    // Emitter 5 does not exist; the call just has to return without effect.
    Call("part_emitter_region", {ps, 5.0, 0.0, 1.0, 0.0, 1.0, 0.0, 0.0});
    Call("part_emitter_destroy", {ps, em});
    EXPECT_EQ(Call("part_emitter_exists", {ps, em}), 0);
    Call("part_emitter_stream", {ps, em, 0.0, 3.0});  // still accepted on a destroyed slot
    EXPECT_EQ(ParticleSystem_Get(static_cast<int32_t>(ps))->emitters[0]->number, 3);
    // The first call has a valid system with no emitter 9, the second has no system 50, so two
    // different messages must appear.
    Call("part_emitter_stream", {ps, 9.0, 0.0, 3.0});
    Call("part_emitter_stream", {50.0, 0.0, 0.0, 3.0});
    EXPECT_NE(DebugText().find("part_emitter_stream :: specified emitter does not exist"), std::string::npos);
    EXPECT_NE(DebugText().find("part_emitter_stream :: particle system does not exist!"), std::string::npos);
}

TEST_F(ParticleBuiltinTest, ParticleCreationReportsMissingSystemsAndTypesOnTheConsole) {
    const double ps = Call("part_system_create");
    const double t = Call("part_type_create");
    Call("part_particles_create", {ps, 1.0, 2.0, t, 3.0});
    Call("part_particles_create_colour", {ps, 1.0, 2.0, t, 255.0, 2.0});
    // 3 plain and 2 coloured particles make 5. They land in emitter 0 though the test creates no
    // emitter, and the last one carries the colour 255.
    EXPECT_EQ(Call("part_particles_count", {ps}), 5);
    EXPECT_EQ(ParticleSystem_Get(static_cast<int32_t>(ps))->emitters[0]->particles.back().colour, 255u);
    // Each call has one bad handle and one good one, which ties each message to its own cause.
    Call("part_particles_create", {ps + 1, 1.0, 2.0, t, 3.0});
    Call("part_particles_create", {ps, 1.0, 2.0, t + 1, 3.0});
    EXPECT_NE(DebugText().find("part_particles_create :: particle system does not exist!"), std::string::npos);
    EXPECT_NE(DebugText().find("part_particles_create :: particle type does not exist!"), std::string::npos);
    Call("part_particles_clear", {ps});
    EXPECT_EQ(Call("part_particles_count", {ps}), 0);
    EXPECT_FALSE(ErrorOccurred());
}

TEST_F(ParticleBuiltinTest, LayerBuiltinsFindLayersByNameOrIdAndAnswerMinusOne) {
    CLayer* layer = Layer_Create(m_room.get(), 40, "Sparks");
    EXPECT_EQ(Call("part_system_create_layer", {CValue("Nowhere")}), -1);
    EXPECT_FALSE(ErrorOccurred());
    // The lower-case name must find "Sparks". The optional true keeps the system past the room's
    // end; without it destroyAtRoomEnd is set.
    const double ps = Call("part_system_create_layer", {CValue("sparks"), CValue(true)});
    ASSERT_GE(ps, 0);
    EXPECT_EQ(Call("part_system_get_layer", {ps}), layer->id);
    EXPECT_FALSE(ParticleSystem_Get(static_cast<int32_t>(ps))->destroyAtRoomEnd);
    EXPECT_TRUE(ParticleSystem_Get(static_cast<int32_t>(Call("part_system_create_layer", {double(layer->id)})))
                    ->destroyAtRoomEnd);
    CLayer* other = Layer_Create(m_room.get(), -5, "Other");
    // -1 is the answer even when the move succeeds, so the next line checks the layer itself.
    EXPECT_EQ(Call("part_system_layer", {ps, CValue("Other")}), -1);
    EXPECT_EQ(Call("part_system_get_layer", {ps}), other->id);
    EXPECT_EQ(Call("part_system_global_space", {ps, true}), -1);
    EXPECT_TRUE(ParticleSystem_Get(static_cast<int32_t>(ps))->globalSpace);
}

TEST_F(ParticleBuiltinTest, ArgumentCountErrorsStopTheBuiltin) {
    // Counted first to show that the failed call creates no system.
    const int32_t before = ParticleSystem_Count(nullptr, nullptr);
    EXPECT_EQ(ReportOf([] { CallBuiltinByName("part_system_create_layer", {}); }),
              "part_system_create_layer() - wrong number of arguments");
    EXPECT_EQ(ParticleSystem_Count(nullptr, nullptr), before);
}

TEST_F(ParticleBuiltinTest, EffectOnAMissingLayerIsARuntimeError) {
    EXPECT_EQ(ReportOf([] {
                  CallBuiltinByName("effect_create_layer",
                                    {CValue("Missing"), CValue(0.0), CValue(0.0), CValue(0.0), CValue(1.0),
                                     CValue(0.0)});
              }),
              "Specified layer does not exist");
    Layer_Create(m_room.get(), 12, "Top");
    Call("effect_create_layer", {CValue("Top"), 1.0, 5.0, 5.0, 1.0, 255.0});
    EXPECT_EQ(ParticleSystem_Count(nullptr, nullptr), 3);  // lower, upper and the layer's
    // Kind 6 makes one particle, so a count of 1 also shows that the effect on "Top" did not go
    // into the lower system.
    Call("effect_create_below", {6.0, 5.0, 5.0, 0.0, 255.0});
    EXPECT_EQ(ParticleSystem_CountParticles(Effect_LowerSystem()), 1);
    Call("effect_clear");
    EXPECT_EQ(ParticleSystem_CountParticles(Effect_LowerSystem()), 0);
}

TEST_F(ParticleBuiltinTest, LayerBuiltinsExistOnlyInLayerMode) {
    EXPECT_GE(Function_IndexOf("part_system_create_layer"), 0);
    // The table must be emptied first, or the names registered in SetUp would still be found; the
    // layer switch must change before registering again.
    Function_FreeTable();
    Layer_SetSystemOn(false);
    Particle_RegisterBuiltins();
    EXPECT_LT(Function_IndexOf("part_system_layer"), 0);
    EXPECT_GE(Function_IndexOf("part_system_create"), 0);
    EXPECT_EQ(Call("part_system_create"), -1);
}

}  // namespace
