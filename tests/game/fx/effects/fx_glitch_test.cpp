// The glitch shader library (noise texture, input handles, setters and the
// per-frame binding), the glitch controller's states and strengths, and the
// burst trigger.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/window_record.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "game/core/helpers/debug_log.h"
#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Tests the glitch effect on three levels: the library scripts that look up shader inputs and
// write them, the objJexGlitch controller that decides when and how strongly to draw, and the
// scrGlitch trigger. SetUp switches the effect and the states that influence it off, then removes
// the room's controller so that each test starts from its own. Tests that need a working shader
// first create a CallSpy over the ShaderCalls list and pass it to StandInShader. Written and
// Intensity then read the results back from the recorded calls.
class GlitchTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* name : {"fx_noise", "switch_os", "pause", "inventory", "highlight", "underwater",
                                 "playIntro", "screenshake", "fx_shake"})
            SetGlobal(name, 0);
        SetGlobal("player_oxygen", 10);
        SetGlobal("view_w", 384);
        SetGlobal("view_h", 216);
        // The room's own controller is set aside: each test places its own.
        CallBuiltin("instance_destroy", {obj::objJexGlitch});
        Run(1);
    }
    // The value written to the input of `handle` by the last uniform write to it.
    static std::vector<double> Written(const CallSpy& spy, const CValue& handle) {
        std::vector<double> values;
        // Goes through the writes in order and starts over at each match, so the last one wins.
        // The result is empty if the input was not written, which is why callers check the size
        // before indexing.
        for (const CallSpy::Args& call : spy.Calls("shader_set_uniform_f")) {
            if (call[0] != handle) continue;
            values.clear();
            for (size_t i = 1; i < call.size(); ++i) values.push_back(call[i].real());
        }
        return values;
    }
    // Reads the library's global array of handles, so it is meaningful only once the library has
    // filled it.
    static CValue Handle(int entry) { return GlobalValue("jexGlitchUniform")[entry]; }
    // The headless test game has no graphics device, so no shader program is
    // made: the spy stands in for a compiled glitch shader whose inputs are
    // found at handles 0 to 18 in the library's order (the content test
    // checks that the program declares them all).
    static std::vector<const char*> ShaderCalls(std::initializer_list<const char*> more = {}) {
        // The list covers the calls StandInShader answers; a test adds the further ones it wants
        // to record.
        std::vector<const char*> names = {"shader_is_compiled", "shader_get_uniform",     "shader_get_sampler_index",
                                          "shader_set",         "shader_current",         "texture_set_stage",
                                          "gpu_set_tex_repeat_ext", "gpu_set_tex_filter_ext", "shader_set_uniform_f"};
        names.insert(names.end(), more.begin(), more.end());
        return names;
    }
    static void StandInShader(CallSpy& spy, bool bound = true) {
        // The position in this list is the handle that gets returned, so it has to match the
        // library's entry order. Reordering it would make the entry numbers used in the tests
        // point at other inputs.
        static const char* const names[19] = {
            "lineSpeed", "lineShift", "lineResolution", "lineVertShift", "lineDrift", "jumbleSpeed", "jumbleShift",
            "jumbleResolution", "jumbleness", "dispersion", "channelShift", "noiseLevel", "shakiness", "rngSeed",
            "intensity", "time", "resolution", "noiseTexture", "randomValues"};
        auto none = [](const CallSpy::Args&) { return CValue(); };
        // Only this one shader counts as compiled; asking about another gives false.
        spy.Answer("shader_is_compiled", [](const CallSpy::Args& a) { return CValue(a[0] == CValue(shd::shd_3)); });
        spy.Answer("shader_get_uniform", [](const CallSpy::Args& a) {
            for (int i = 0; i < 19; ++i)
                if (a[1] == CValue(names[i])) return CValue(i);
            return CValue(-1);
        });
        // The noise texture is a sampler and is looked up by a different function, yet it shares
        // the numbering: entry 17.
        spy.Answer("shader_get_sampler_index",
                   [](const CallSpy::Args& a) { return CValue(a[1] == CValue("noiseTexture") ? 17 : -1); });
        // With bound set to false the current shader reads as -1, which lets a test call setters
        // while the shader is not active. The flag is captured by value because the answer is used
        // after this function has returned.
        spy.Answer("shader_current", [bound](const CallSpy::Args&) { return CValue(bound ? shd::shd_3 : -1); });
        for (const char* name : {"shader_set", "texture_set_stage", "gpu_set_tex_repeat_ext", "gpu_set_tex_filter_ext",
                                 "shader_set_uniform_f"})
            spy.Answer(name, none);
    }
    // The intensity the controller sent in its last draw through the shader.
    static double Intensity(const CallSpy& spy) {
        const auto& calls = spy.Calls("JexGlitch_config");
        // The fourteenth argument is the intensity. -1 means the controller did not configure the
        // shader at all, and it cannot be mistaken for one of the positive strengths the tests
        // expect.
        return calls.empty() ? -1 : calls.back()[13].real();
    }
};

TEST_F(GlitchTest, TheGameFilesGlitchProgramDeclaresEveryInput) {
    const CShader* shader = Shader_GetByIndex(shd::shd_3);
    ASSERT_NE(shader, nullptr);
    ShaderReflection pixel;
    // Works on the compiled pixel program's declarations, which needs no graphics device.
    ASSERT_TRUE(ShaderReflection_Parse(shader->pixelBlob, shader->pixelBlobSize, &pixel));
    std::set<std::string> uniforms, samplers;
    for (const auto& v : pixel.variables) uniforms.insert(v.name.get());
    for (const auto& s : pixel.samplers) samplers.insert(s.name.get());
    for (const char* name : {"lineSpeed", "lineShift", "lineResolution", "lineVertShift", "lineDrift", "jumbleSpeed",
                             "jumbleShift", "jumbleResolution", "jumbleness", "dispersion", "channelShift",
                             "noiseLevel", "shakiness", "rngSeed", "intensity", "time", "resolution", "randomValues"})
        EXPECT_TRUE(uniforms.count(name)) << name;
    EXPECT_TRUE(samplers.count("noiseTexture"));
    EXPECT_TRUE(samplers.count("qx_BaseTexture"));
}

TEST_F(GlitchTest, InitialisationLooksUpEveryInputOnceByName) {
    CallSpy spy(ShaderCalls());
    StandInShader(spy);
    CallScript("jexglitch_init");
    const CValue handles = GlobalValue("jexGlitchUniform");
    ASSERT_TRUE(handles.isArray());
    ASSERT_EQ(handles.length(), 19);
    for (int entry = 0; entry < 19; ++entry) EXPECT_EQ(handles[entry].real(), entry) << "entry " << entry;
    EXPECT_EQ(spy.Count("shader_get_uniform"), 18u);
    EXPECT_EQ(spy.Count("shader_get_sampler_index"), 1u);
    EXPECT_TRUE(CallBuiltin("sprite_exists", {GlobalValue("jexGlitchNoiseSprite")}).truth());
}

TEST_F(GlitchTest, WithoutACompiledShaderNothingIsBoundOrWritten) {
    CallSpy spy({"shader_set", "shader_set_uniform_f", "scr_debug_message"});
    // The log has to be on for the failure message to be made, and is switched off again so that
    // the setting does not carry over into other tests.
    DebugLog_Set(true);
    EXPECT_EQ(CallScript("jexglitch_init"), CValue(0));
    CallScript("jexglitch_activate", {384, 216});
    CallScript("jexglitch_set_intensity", {1});
    DebugLog_Set(false);
    EXPECT_EQ(spy.Count("shader_set"), 0u);
    EXPECT_EQ(spy.Count("shader_set_uniform_f"), 0u);
    ASSERT_GE(spy.Count("scr_debug_message"), 1u);
    EXPECT_EQ(spy.Calls("scr_debug_message")[0][0],
              CValue("jexGlitch failed to compile, the effect will not be visible."));
}

TEST_F(GlitchTest, TheNoiseIsMadeOnceFromASeedThatIsNeverZero) {
    SetGlobal("jexGlitchNoiseSprite", -1);  // as before the room's controller made it
    // A xorshift generator that starts from 0 yields nothing but zeros, so this seed exercises the
    // replacement by 1.
    CallBuiltin("random_set_seed", {0});
    CValue sprite;
    {
        CallSpy spy(ShaderCalls({"buffer_write"}));
        StandInShader(spy);
        // The return value tells the two paths apart: undefined after the setup has been done, 0
        // when there was nothing to do.
        EXPECT_TRUE(CallScript("jexglitch_init").isUndefined());
        ASSERT_EQ(spy.Count("buffer_write"), 32768u);
        // xorshift 13-7-17 from the state 1: 8193, then 8257, then 8257 ^ (8257 << 17).
        EXPECT_EQ(spy.Calls("buffer_write")[0][2].toInt64(), int64_t{1082269761});
        EXPECT_EQ(spy.Calls("buffer_write")[0][1].real(), 12);
        sprite = GlobalValue("jexGlitchNoiseSprite");
        EXPECT_TRUE(CallBuiltin("sprite_exists", {sprite}).truth());
    }
    // A second spy with its own counts: a repeated call must neither fill the noise again nor look
    // up the inputs, and the sprite must stay the same one.
    CallSpy spy(ShaderCalls({"buffer_write"}));
    StandInShader(spy);
    EXPECT_EQ(CallScript("jexglitch_init"), CValue(0));
    EXPECT_EQ(spy.Count("buffer_write"), 0u);
    EXPECT_EQ(spy.Count("shader_get_uniform"), 0u);
    EXPECT_EQ(GlobalValue("jexGlitchNoiseSprite"), sprite);
}

TEST_F(GlitchTest, SettersWriteTheirValueAsItsMagnitude) {
    CallSpy spy(ShaderCalls());
    StandInShader(spy);
    CallScript("jexglitch_activate", {384, 216});
    struct Case {
        const char* setter;
        int entry;
        double argument;
        double written;
    };
    // Signs are dropped and 0 becomes a tiny positive value, so these inputs are not written as
    // zero. Time follows another rule: large values wrap, 5184000.5 being written as 0.5, and a
    // negative value keeps its sign.
    const Case cases[] = {
        {"jexglitch_set_line_resolution", 2, 0, 0.000001},
        {"jexglitch_set_rng_seed", 13, -3, 3},
        {"jexglitch_set_rng_seed", 13, 0, 0.000001},
        {"jexglitch_set_line_shift", 1, -0.5, 0.5},
        {"jexglitch_set_intensity", 14, -2, 2},
        {"jexglitch_set_time", 15, 5184000.5, 0.5},
        {"jexglitch_set_time", 15, -1, -1},
    };
    for (const Case& c : cases) {
        // Drops the calls recorded so far, so that the value read back was written by this setter
        // and not by the activation or an earlier row.
        spy.Clear();
        CallScript(c.setter, {c.argument});
        const std::vector<double> values = Written(spy, Handle(c.entry));
        ASSERT_EQ(values.size(), 1u) << c.setter;
        EXPECT_NEAR(values[0], c.written, 1e-12) << c.setter << " " << c.argument;
    }
}

TEST_F(GlitchTest, ASetterWithoutTheShaderBoundLogsAndStillWrites) {
    CallSpy spy(ShaderCalls({"scr_debug_message"}));
    StandInShader(spy, false);
    CallScript("jexglitch_init");
    CallScript("jexglitch_set_intensity", {1});
    EXPECT_EQ(spy.Count("scr_debug_message"), 0u) << "the message is made only while the log writes";
    EXPECT_EQ(spy.Count("shader_set_uniform_f"), 1u);
    DebugLog_Set(true);
    CallScript("jexglitch_set_intensity", {1});
    DebugLog_Set(false);
    ASSERT_EQ(spy.Count("scr_debug_message"), 1u);
    EXPECT_EQ(spy.Calls("scr_debug_message")[0][0],
              CValue("ERROR: attempting to set jexGlitch.intensity while the shader is not active!"));
    // Two in total, one for each call: the message does not prevent the write.
    EXPECT_EQ(spy.Count("shader_set_uniform_f"), 2u);
}

TEST_F(GlitchTest, ActivationTakesTheSizeGivenOrTheApplicationSurfaces) {
    struct Case {
        std::initializer_list<CValue> args;
        bool fromSurface;
        double w, h;
    };
    // A missing width makes both sides come from the surface, even when a height is given, as in
    // the second row. A negative size is taken as its magnitude, so -320 becomes 320.
    const Case cases[] = {{{}, true, 0, 0}, {{CValue(), 180}, true, 0, 0}, {{-320, 180}, false, 320, 180}};
    for (const Case& c : cases) {
        CallSpy spy(ShaderCalls({"surface_get_width", "surface_get_height"}));
        StandInShader(spy);
        CallScript("jexglitch_activate", c.args);
        const std::vector<double> size = Written(spy, Handle(16));
        ASSERT_EQ(size.size(), 2u);
        if (c.fromSurface) {
            ASSERT_EQ(spy.Count("surface_get_width"), 1u);
            EXPECT_GT(size[0], 0);
            // Asks for the size of the very surface the script queried, so the test needs no fixed
            // resolution.
            EXPECT_EQ(size[0], CallBuiltin("surface_get_width", {spy.Calls("surface_get_width")[0][0]}).real());
            EXPECT_EQ(size[1], CallBuiltin("surface_get_height", {spy.Calls("surface_get_height")[0][0]}).real());
        } else {
            EXPECT_EQ(size[0], c.w);
            EXPECT_EQ(size[1], c.h);
        }
        ASSERT_EQ(spy.Count("shader_set"), 1u);
        EXPECT_EQ(spy.Calls("shader_set")[0][0], CValue(shd::shd_3));
        ASSERT_EQ(spy.Count("texture_set_stage"), 1u);
        // The noise has to go to the stage found for the sampler, entry 17.
        EXPECT_EQ(spy.Calls("texture_set_stage")[0][0], Handle(17));
        EXPECT_EQ(Written(spy, Handle(18)).size(), 3u) << "three random values";
    }
}

TEST_F(GlitchTest, TheConfigForwarderFillsMissingValuesWithUndefined) {
    CallSpy spy(ShaderCalls({"jexglitch_config"}));
    StandInShader(spy);
    // Two scripts differ only in their capitals: JexGlitch_config forwards to jexglitch_config.
    // Answering the inner one keeps it from running, so just the forwarded arguments are examined.
    spy.Answer("jexglitch_config", [](const CallSpy::Args&) { return CValue(); });
    CallScript("JexGlitch_config", {-0.1, 0.2, 0.3});
    ASSERT_EQ(spy.Count("jexglitch_config"), 1u);
    const CallSpy::Args& args = spy.Calls("jexglitch_config")[0];
    ASSERT_EQ(args.size(), 15u);
    EXPECT_EQ(args[2], CValue(0.3));
    // Three arguments were given, so the remaining twelve of the fifteen must be filled in.
    for (size_t i = 3; i < 15; ++i) EXPECT_TRUE(args[i].isUndefined()) << i;
}

TEST_F(GlitchTest, TheControllerStartsWithAFrameThatOnlyHandsOverTheDrawing) {
    ZMObjectBase* glitch = Make(obj::objJexGlitch, 0, 0);
    CallSpy spy(ShaderCalls({"application_surface_draw_enable", "draw_surface_stretched"}));
    StandInShader(spy);
    Run(2);
    EXPECT_EQ(spy.Count("application_surface_draw_enable"), 0u) << "off while the option is off";
    SetGlobal("fx_noise", 1);
    // The first frame with the option on turns off the automatic drawing of the application
    // surface but does not yet draw it; the controller takes over one frame later.
    Run(1);
    ASSERT_EQ(spy.Count("application_surface_draw_enable"), 1u);
    EXPECT_FALSE(spy.Calls("application_surface_draw_enable")[0][0].truth());
    EXPECT_EQ(spy.Count("draw_surface_stretched"), 0u);
    EXPECT_EQ(Number(glitch, "iOn"), 1);
    Run(1);
    ASSERT_EQ(spy.Count("draw_surface_stretched"), 1u);
    const CallSpy::Args& draw = spy.Calls("draw_surface_stretched")[0];
    // The surface is stretched over the whole interface layer.
    EXPECT_EQ(draw[3].real(), CallBuiltin("display_get_gui_width").real());
    EXPECT_EQ(draw[4].real(), CallBuiltin("display_get_gui_height").real());
    ASSERT_EQ(spy.Count("shader_set"), 1u);
    EXPECT_EQ(spy.Calls("shader_set")[0][0], CValue(shd::shd_3));
    // Switching off must give the automatic drawing back, otherwise nothing would draw the
    // application surface any more.
    SetGlobal("fx_noise", 0);
    Run(1);
    ASSERT_EQ(spy.Count("application_surface_draw_enable"), 2u);
    EXPECT_TRUE(spy.Calls("application_surface_draw_enable")[1][0].truth());
    EXPECT_EQ(Number(glitch, "iOn"), 0);
}

// The effect draws the application surface itself, blended: where the room's
// drawing left the surface translucent (the interface's panels) the window
// colour shows through, and the game's data file makes that black.
TEST_F(GlitchTest, TheWindowBehindTheDrawnSurfaceIsBlack) {
    // The mask keeps the three colour bytes and ignores the top one.
    EXPECT_EQ(Window_GetColour() & 0xFFFFFF, 0);
}

TEST_F(GlitchTest, AnotherSystemNeverStartsTheEffect) {
    Make(obj::objJexGlitch, 0, 0);
    SetGlobal("fx_noise", 1);
    SetGlobal("switch_os", 1);
    CallSpy spy({"application_surface_draw_enable", "draw_surface_stretched"});
    // With switch_os at 0 two frames are enough to start and draw, so three would reveal an effect
    // that starts here.
    Run(3);
    EXPECT_EQ(spy.Count("application_surface_draw_enable"), 0u);
    EXPECT_EQ(spy.Count("draw_surface_stretched"), 0u);
}

TEST_F(GlitchTest, TheStrengthFollowsPauseInventoryAndOxygen) {
    ZMObjectBase* glitch = Make(obj::objJexGlitch, 0, 0);
    SetGlobal("fx_noise", 1);
    // The first frame only hands the drawing over, so the controller needs a second one before its
    // strength can be measured.
    Run(2);
    struct Case {
        const char* global;
        double value;
        double intensity;  // 0.5 x strength, the hit at 1 faded once to 0.98
    };
    // A full hit burst fades to 0.98 within the measured frame and adds to a base of 1, hence
    // 1.98. Pause replaces this sum by 1, inventory and highlight by 0.6, while low oxygen under
    // water scales it: 0.5 * 1.98 * 0.6 = 0.594.
    const Case cases[] = {
        {"none", 0, 0.5 * 1.98},
        {"pause", 1, 0.5},
        {"inventory", 2, 0.5 * 0.6},
        {"highlight", 1, 0.5 * 0.6},
        {"underwater", 1, 0.5 * 1.98 * 0.6},
    };
    for (const Case& c : cases) {
        SetGlobal(c.global, c.value);
        // Being under water is combined here with little oxygen left; the other rows keep the 10
        // from SetUp.
        if (std::string(c.global) == "underwater") SetGlobal("player_oxygen", 1.9);
        // Set again for each row, since the burst fades with every frame and the expected values
        // assume that it starts at 1.
        SetInstanceValue(glitch, "hit", 1);
        SetInstanceValue(glitch, "lineDrift", 1);
        CallSpy spy({"JexGlitch_config"});
        Run(1);
        EXPECT_NEAR(Intensity(spy), c.intensity, 1e-9) << c.global;
        // In these two states the line drift must be cleared as well, which is why it was set to 1
        // above.
        if (std::string(c.global) == "pause" || std::string(c.global) == "inventory") {
            EXPECT_EQ(Number(glitch, "lineDrift"), 0) << c.global;
        }
        SetGlobal(c.global, 0);
        SetGlobal("player_oxygen", 10);
    }
}

TEST_F(GlitchTest, TheTriggerRaisesABurstOnEveryController) {
    ZMObjectBase* first = Make(obj::objJexGlitch, 0, 0);
    ZMObjectBase* second = Make(obj::objJexGlitch, 0, 0);
    // Called once with two controllers present; both have to receive the burst.
    CallScript("scrGlitch", {1, 1});
    for (ZMObjectBase* glitch : {first, second}) {
        EXPECT_EQ(Number(glitch, "hit"), 1);
        EXPECT_NEAR(Number(glitch, "iNoise"), 0.1, 1e-12);
    }
    Run(10);
    EXPECT_EQ(Number(first, "hit"), 1) << "the hit burst holds while the effect is off";
    // The noise burst, unlike the hit, runs out even though the effect is off.
    EXPECT_NEAR(Number(first, "iNoise"), 0, 1e-9);
    SetGlobal("fx_noise", 1);
    // Two frames but a single fade, 1 to 0.98, because the first frame only takes over the
    // drawing.
    Run(2);
    EXPECT_NEAR(Number(first, "hit"), 0.98, 1e-9) << "and fades once it runs";
}

TEST_F(GlitchTest, TheTriggerWithoutAControllerDoesNothing) {
    EXPECT_TRUE(CallScript("scrGlitch", {1, 1}).isUndefined());
    // The undefined result alone could hide a script error, so the error text is checked too.
    EXPECT_EQ(Errors(), "");
}

TEST_F(GlitchTest, TheScreenShakeStartsAShakeBurst) {
    ZMObjectBase* glitch = Make(obj::objJexGlitch, 0, 0);
    SetGlobal("fx_shake", 1);
    SetGlobal("screenshake", 1);
    Run(1);
    // The option fx_noise is still 0 here, so the shake burst does not depend on it. The value has
    // already faded once in the frame that started it.
    EXPECT_NEAR(Number(glitch, "iShake"), 0.98, 1e-9);
}

}  // namespace
