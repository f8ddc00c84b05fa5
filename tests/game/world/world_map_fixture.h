// Fixture of the world-map screen tests: PAX's stages 1 (the current one)
// and 42 placed side by side, the player in the middle of stage 1, a 384 x
// 216 view at the origin, 1000 energy and PAX's teleporter active.
#pragma once

#include <string>

#include "tests/game/call_spy.h"
#include "tests/game/world/world_fixture.h"

// Gives the world-map tests a known screen to start from and helpers to read the result. SetUp
// fills the worldMap rows, the view and the inputs, and Print runs scrWorldMapPrint as the stage's
// controller. Values left on that controller and in the globals carry over to the next Print, so a
// test changes one thing, prints again and compares. Sprites and Texts filter what a CallSpy
// recorded, so the spy has to exist before Print is called.
class WorldMapTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        if (HasFatalFailure()) return;
        m_control = EnterStage(rm::rm_stage_cave);
        ASSERT_NE(m_control, nullptr);
        PlaceStage(1, 0, 0);
        PlaceStage(42, 1536, 0);
        // Room pixels are divided by this scale: stage 1 becomes 1024 / 64 = 16 wide, and stage 42
        // starts at 1536 / 64 = 24.
        SetGlobal("worldMapScale", 64);
        SetGlobal("playerx", 512);
        SetGlobal("playery", 288);
        const std::pair<const char*, double> view[] = {{"view_x", 0},    {"view_y", 0},     {"view_xw", 384},
                                                       {"view_yh", 216}, {"view_xw2", 192}, {"view_yh2", 108}};
        for (const auto& [name, value] : view) SetGlobal(name, value);
        for (const char* name : {"move_left", "move_right", "move_up", "move_down", "mouseactive", "move_press_mouse",
                                 "buttons_ah", "console", "control_input", "switch_os", "inDanger", "language",
                                 "zdebug"})
            SetGlobal(name, 0);
        SetGlobal("mousex", 0);
        SetGlobal("mousey", 0);
        SetGlobal("player_energy", 1000);
        SetGlobal("blink3", 0.5);
        SetAt("player_teleport", 4, 1);
        // PlaceStage puts stages on planet 4 by default, so they belong to the current planet only
        // while this holds.
        ASSERT_EQ(GlobalValue("planet_id").real(), 4);
    }

    static void PlaceStage(int32_t stage, double x, double y, double w = 1024, double h = 576, double planet = 4) {
        SetAt("worldMap", stage, 0, planet);
        SetAt("worldMap", stage, 1, x);
        SetAt("worldMap", stage, 2, y);
        SetAt("worldMap", stage, 3, w);
        SetAt("worldMap", stage, 4, h);
    }
    // One call of the screen at the view's centre.
    void Print() { CallScriptAs(m_control, "scrWorldMapPrint", {192, 108}); }
    double Control(const char* name) const { return InstanceValue(m_control, name).real(); }
    void SetControl(const char* name, const CValue& v) { SetInstanceValue(m_control, name, v); }

    // The draw_sprite and draw_sprite_ext calls of one sprite.
    static std::vector<CallSpy::Args> Sprites(const CallSpy& spy, int32_t sprite) {
        std::vector<CallSpy::Args> found;
        // Results are grouped by function, draw_sprite first, and not in drawing order. Only
        // draw_sprite_ext carries scale, rotation and alpha.
        for (const char* fn : {"draw_sprite", "draw_sprite_ext"})
            for (const CallSpy::Args& a : spy.Calls(fn))
                if (a.at(0).real() == sprite) found.push_back(a);
        return found;
    }
    static std::vector<std::string> Texts(const CallSpy& spy) {
        std::vector<std::string> texts;
        for (const CallSpy::Args& a : spy.Calls("draw_text_pixel")) texts.emplace_back(a.at(0).text());
        return texts;
    }

    ZMObjectBase* m_control = nullptr;
};
