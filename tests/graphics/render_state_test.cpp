// The render state manager: pending states, the saved-state stack and the
// hand-over to the state cache.
#include <gtest/gtest.h>

#include "engine/graphics/render_state.h"
#include "engine/graphics/state_cache.h"
#include "tests/support/graphics_fixture.h"

namespace {

// Exercises the manager that collects render, sampler and texture states and passes them on only
// when ApplyDirty runs. The manager holds a current and an applied value for a state, and a dirty
// bit marks where the two differ. SaveStates and RestoreStates move the current values to and from
// a stack, and a restore recomputes the dirty bits against the applied values. SetUp applies the
// pending defaults first, so a test starts with clean masks and can check exact bits.
class RenderStateTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        States().ApplyDirty();  // the reset's "everything pending" is handed over
    }
    RenderStateManager& States() { return GR_RenderStates(); }
};

TEST_F(RenderStateTest, ResetGivesTheDefaultsAndMarksEverythingPending) {
    RenderStateManager& s = States();
    s.SetRenderState(RS_SRCBLEND, 1);
    s.SetSamplerState(3, SS_MAXANISO, 2);
    s.Reset();
    EXPECT_NE(s.AnyDirty(), 0u);
    // Reset sets all 64 bits of the mask, including those above the last state id, 35.
    EXPECT_EQ(s.RenderDirtyMask(), ~uint64_t{0});
    struct Case {
        int id;
        uint32_t value;
    } renderCases[] = {{1, 0},  {2, 3},          {4, 1}, {6, 5}, {7, 6}, {9, 4}, {11, 5}, {12, 1}, {16, 1},
                       {18, RS_FloatBits(1.0f)}, {23, 3}, {24, 15}, {26, 1}, {29, 8}, {31, 0xFFFFFFFFu}, {34, 5}, {35, 6}};
    for (const Case& c : renderCases) EXPECT_EQ(s.GetRenderState(c.id), c.value) << "render state " << c.id;
    // The array index is the sampler kind. Index 8 is SS_MAXANISO with a default of 16, and index
    // 6 holds a float as its bit pattern.
    const uint32_t samplerDefaults[10] = {1, 1, 1, 1, 1, 0, RS_FloatBits(16.0f), 0, 16, 2};
    for (int stage = 0; stage < 8; ++stage) {
        for (int kind = 0; kind < 10; ++kind) EXPECT_EQ(s.GetSamplerState(stage, kind), samplerDefaults[kind]);
    }
}

TEST_F(RenderStateTest, AStateSetAndSetBackBeforeADrawLeavesNothingPending) {
    RenderStateManager& s = States();
    s.SetRenderState(RS_CULLMODE, 2);
    EXPECT_NE(s.AnyDirty(), 0u);
    // Going back to the applied value has to clear the bit again, not merely leave it set with an
    // unchanged value.
    s.SetRenderState(RS_CULLMODE, 0);
    EXPECT_EQ(s.AnyDirty(), 0u);
    // Setting the value that is already current changes nothing either.
    s.SetRenderState(RS_ZWRITEENABLE, 1);
    EXPECT_EQ(s.AnyDirty(), 0u);
}

TEST_F(RenderStateTest, EachSamplerBitIsClearedOnItsOwn) {
    RenderStateManager& s = States();
    s.SetSamplerState(0, SS_MAXANISO, 4);
    s.SetSamplerState(4, SS_MAGFILTER, 0);
    s.SetSamplerState(4, SS_MAGFILTER, 1);
    EXPECT_NE(s.AnyDirty(), 0u);
    // A sampler bit is numbered stage * 10 + kind, so stage 0 with kind 8 is bit 8. The filter of
    // stage 4 was set and set back, which clears its own bit and leaves bit 8 alone.
    EXPECT_EQ(s.SamplerDirtyMask(0), uint64_t{1} << 8);
    EXPECT_EQ(s.SamplerDirtyMask(1), 0u);
    // Stage 7's bits live in the second word.
    s.SetSamplerState(7, SS_MIPENABLE, 0);
    // Stage 7 with kind 9 is number 79, which is bit 15 of the second 64-bit word.
    EXPECT_EQ(s.SamplerDirtyMask(1), uint64_t{1} << (79 - 64));
}

TEST_F(RenderStateTest, OutOfRangeIdsStagesAndKindsAreIgnoredAndReadAsZero) {
    RenderStateManager& s = States();
    s.SetRenderState(36, 7);
    s.SetRenderState(-1, 7);
    s.SetSamplerState(8, 0, 7);
    // Stage and kind need separate range checks: stage 0 with kind 10 would give number 10, which
    // is also stage 1 with kind 0.
    s.SetSamplerState(0, 10, 7);
    EXPECT_EQ(s.AnyDirty(), 0u);
    EXPECT_EQ(s.GetRenderState(36), 0u);
    EXPECT_EQ(s.GetSamplerState(8, 0), 0u);
    EXPECT_EQ(s.GetSamplerState(0, 10), 0u);
    EXPECT_EQ(s.GetAppliedSamplerState(0, -1), 0u);
}

TEST_F(RenderStateTest, ThirtyOnePushesFitAndTheNextIsReported) {
    RenderStateManager& s = States();
    // Each push stores a different reference value, so the value read back later tells which entry
    // it came from.
    for (int i = 1; i <= 31; ++i) {
        s.SetRenderState(RS_ALPHAREF, static_cast<uint32_t>(i));
        s.SaveStates();
    }
    EXPECT_EQ(s.StackDepth(), 31);
    EXPECT_EQ(DebugText(), "");
    s.SetRenderState(RS_ALPHAREF, 32);
    s.SaveStates();
    EXPECT_EQ(DebugText(), "GPU state stack has run out of space\n");
    // The rejected push leaves the depth at 31 and does not overwrite the top entry, so the value
    // 32 is never saved.
    EXPECT_EQ(s.StackDepth(), 31);
    s.RestoreStates(false);
    EXPECT_EQ(s.GetRenderState(RS_ALPHAREF), 31u);
    // After the pop the top entry is the one from push 30. Peeking reads it without changing the
    // current value, which stays 31.
    EXPECT_EQ(s.PeekPrevState(RS_ALPHAREF), 30u);
}

TEST_F(RenderStateTest, APopFromTheEmptyStackReportsAndAppliesTheBottomEntry) {
    RenderStateManager& s = States();
    s.SetRenderState(RS_FOGENABLE, 1);
    s.SaveStates();
    // This pop brings the depth to 0 but leaves the contents of entry 0 in place, with fog still 1
    // in it.
    s.RestoreStates(false);
    s.SetRenderState(RS_FOGENABLE, 0);
    ClearDebug();
    // The depth stays at 0 and entry 0 is applied once more, so fog goes from 0 back to the saved
    // 1.
    s.RestoreStates(false);
    EXPECT_EQ(DebugText(), "Attempting to drop below bottom of GPU state stack\n");
    EXPECT_EQ(s.StackDepth(), 0);
    EXPECT_EQ(s.GetRenderState(RS_FOGENABLE), 1u);
}

TEST_F(RenderStateTest, PopMarksOnlyStatesThatDifferFromTheirAppliedValues) {
    RenderStateManager& s = States();
    s.SaveStates();                       // blend on, applied
    s.SetRenderState(RS_ALPHABLENDENABLE, 0);
    s.ApplyDirty();                       // applied: off
    s.SetRenderState(RS_ZFUNC, 8);        // pending
    // The restore compares with the applied values, not with those it replaces. Blending returns
    // to 1 while 0 is applied, so it becomes pending; the depth function returns to 4, which is
    // applied, so its pending bit is cleared.
    s.RestoreStates(false);
    EXPECT_EQ(s.GetRenderState(RS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(s.GetRenderState(RS_ZFUNC), 4u);
    // zfunc went back to its applied value; blendenable differs from it.
    EXPECT_EQ(s.RenderDirtyMask(), uint64_t{1} << RS_ALPHABLENDENABLE);
}

TEST_F(RenderStateTest, PeekOnAnEmptyStackReportsAndGivesZero) {
    EXPECT_EQ(States().PeekPrevState(RS_SRCBLEND), 0u);
    EXPECT_EQ(DebugText(), "RenderStateManager::PeekPrevState() - state stack is empty so nothing to read\n");
}

TEST_F(RenderStateTest, ForgetTextureClearsCurrentAndStackedSlots) {
    RenderStateManager& s = States();
    GpuTexture* texture = TableTextures::Token(3);
    GpuTexture* other = TableTextures::Token(4);
    s.SetTexture(1, texture);
    s.SetTexture(2, other);
    s.SaveStates();
    // Saved entries hold texture pointers too. If only the current slot were cleared, the next
    // restore would bring the forgotten texture back.
    s.ForgetTexture(texture);
    EXPECT_EQ(s.GetTexture(1), nullptr);
    EXPECT_EQ(s.GetTexture(2), other);
    s.RestoreStates(false);
    s.RestoreStates(false);  // the empty-stack pop re-applies entry 0 too; its slot was cleared
    s.SetTexture(9, texture);  // ignored
    EXPECT_EQ(s.GetTexture(1), nullptr);
}

TEST_F(RenderStateTest, BlendModesSetBothColourAndAlphaFactorsButNotTheSeparateSwitch) {
    struct Case {
        int mode;
        uint32_t src, dest;
    } cases[] = {{0, 5, 6}, {1, 5, 2}, {2, 5, 4}, {3, 1, 4}, {7, 5, 6}};
    for (const Case& c : cases) {
        GR_SetBlendMode(c.mode);
        RenderStateManager& s = States();
        EXPECT_EQ(s.GetRenderState(RS_SRCBLEND), c.src) << c.mode;
        EXPECT_EQ(s.GetRenderState(RS_DESTBLEND), c.dest) << c.mode;
        EXPECT_EQ(s.GetRenderState(RS_SRCBLENDALPHA), c.src) << c.mode;
        EXPECT_EQ(s.GetRenderState(RS_DESTBLENDALPHA), c.dest) << c.mode;
        EXPECT_EQ(s.GetRenderState(RS_SEPARATEALPHABLENDENABLE), 0u);
    }
}

TEST_F(RenderStateTest, InterpolationSetsBothFiltersOnEveryStage) {
    GR_Texture_SetInterpolation(false);
    for (int stage = 0; stage < 8; ++stage) {
        EXPECT_EQ(States().GetSamplerState(stage, SS_MAGFILTER), 0u);
        EXPECT_EQ(States().GetSamplerState(stage, SS_MINFILTER), 0u);
    }
    EXPECT_FALSE(GR_Texture_GetInterpolation());
    GR_Texture_SetInterpolation(true);
    EXPECT_TRUE(GR_Texture_GetInterpolation());
}

TEST_F(RenderStateTest, ApplyDirtyHandsPendingValuesToTheStateCacheInOrder) {
    RenderStateManager& s = States();
    // States are stored as 32-bit words, so floats go in as bit patterns; the cache gets them back
    // as real floats, here 10.0 and 30.0.
    s.SetRenderState(RS_FOGSTART, RS_FloatBits(10.0f));
    s.SetRenderState(RS_FOGEND, RS_FloatBits(30.0f));
    s.SetRenderState(RS_COLORWRITEENABLE, 5);
    s.SetSamplerState(2, SS_ADDRESSU, 0);
    s.ApplyDirty();
    EXPECT_EQ(s.AnyDirty(), 0u);
    const GpuStateCache& cache = GpuStateCache_Get();
    EXPECT_EQ(cache.fogStart, 10.0f);
    EXPECT_EQ(cache.fogEnd, 30.0f);
    EXPECT_EQ(cache.colourWriteMask, 5u);
    EXPECT_EQ(cache.stages[2].addressU, 0u);
    // Applying also updates the manager's applied copy, which later changes are compared with.
    EXPECT_EQ(s.GetAppliedSamplerState(2, SS_ADDRESSU), 0u);
}

TEST_F(RenderStateTest, WriteStatesGivesStatesOneToThirtyFiveAsLittleEndianWords) {
    uint8_t out[140] = {};
    States().SetRenderState(RS_STENCILREF, 0x01020304);
    EXPECT_EQ(States().WriteStates(out), 35);
    EXPECT_EQ(out[0], 0u);  // state 1 (ztestenable 0)
    // State 0 is not written, so state n starts at byte (n - 1) * 4, and 35 states fill the 140
    // bytes exactly.
    const uint8_t* ref = out + (RS_STENCILREF - 1) * 4;
    EXPECT_EQ(ref[0], 4);
    EXPECT_EQ(ref[3], 1);
}

}  // namespace
