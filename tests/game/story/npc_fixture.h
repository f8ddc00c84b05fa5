// Fixture of the talking-character tests: a stage room whose player has come
// in and stands on the floor, play running with nothing open, and a spy on
// the scripts and builtins through which the characters speak, reward, hand
// out quests and draw. Characters are placed on the player's floor level, at
// a chosen distance from the point 8 px above the player that they measure to.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/calling.h"
#include "engine/code/function_table.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

class NpcTest : public RunningGameTest {
protected:
    void SetUp() override {
        RunningGameTest::SetUp();
        if (HasFatalFailure()) return;
        EnterStage(rm::rm_stage_test);
    }
    void TearDown() override {
        m_spy.reset();
        RunningGameTest::TearDown();
    }

    // Enters a stage and waits until its player stands on the floor: coming from no
    // neighbour, the player is brought in by the room's default creator.
    void EnterStage(int32_t room) {
        m_spy.reset();
        SetGlobal("stage_prev", rm::rm_stats);
        m_control = Enter(room);
        ASSERT_NE(m_control, nullptr);
        if (room == rm::rm_stage_test) ClearTestArea();
        SetGlobal("mouselock", 0);  // the unfocused test window does not pause the game
        SetGlobal("loading", 0);
        for (int i = 0; i < 240 && !Grounded(); ++i) Run(1);
        ASSERT_TRUE(Grounded()) << "the player does not land";
        Calm();
        Run(2);
        m_player = FirstInstance(obj::o_player);
        m_px = G("playerx");
        m_py = G("playery");
        m_spy = std::make_unique<CallSpy>(std::initializer_list<const char*>{
            "scr_dialog", "scrQuestSet", "scrItemCreate", "scr_popup", "scr_sfx", "scrKarma", "scrDialogButton",
            "draw_sprite_ext", "draw_sprite", "audio_stop_sound"});
    }

    static bool Grounded() {
        ZMObjectBase* player = FirstInstance(obj::o_player);
        return player && InstanceValue(player, "ground").real() > 0;
    }
    // A timed stop for the next `frames` frames (the controller keeps global.stop
    // at 1 while it runs).
    static void TimedStop(double frames) { SetGlobal("stoptime", frames); }
    // Play running after the room's first second, with nothing open, no line on
    // screen, no input and a weapon selected.
    static void Calm() {
        for (const char* name : {"stop", "stoptime", "pause", "inventory", "store_open", "loading", "move_sprint",
                                 "move_sprint_press", "move_left", "move_right", "move_up", "move_down",
                                 "move_fire", "move_jump", "move_jump_press", "player_fire", "player_usable",
                                 "terminal", "dashTalk", "conversation"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
        SetGlobal("time_room", 5);
        SetGlobal("firemode", 1);
        SetGlobal("blink", 0.5);
    }

    // A character `distance` px (to the right) from the player's reference point.
    ZMObjectBase* Npc(int32_t object, double distance = 200) {
        ZMObjectBase* npc = Make(object, m_px + 8 + distance, m_py);
        if (npc) PlaceAt(npc, distance);
        return npc;
    }
    // Moves a character along x until its box is `distance` px from the point
    // 8 px above the player.
    void PlaceAt(ZMObjectBase* npc, double distance) {
        for (int i = 0; i < 3; ++i) {
            const double d = DistanceToPlayer(npc);
            if (d == distance) return;
            Set(npc, b_x, Get(npc, b_x) + (distance - d));
        }
        EXPECT_EQ(DistanceToPlayer(npc), distance);
    }
    double DistanceToPlayer(ZMObjectBase* npc) const {
        return AsSelf(npc, "distance_to_point", {m_px, m_py - 8}).real();
    }
    // A builtin with an instance as self.
    static CValue AsSelf(ZMObjectBase* self, const char* name, std::initializer_list<CValue> args) {
        int32_t index = -1;
        CValue result;
        EXPECT_TRUE(Function_FindByName(name, &index)) << name;
        std::vector<RValue> block;
        for (const CValue& arg : args) block.push_back(*arg.raw());
        block.emplace_back();
        Code_CallBuiltinValues(self, self, result.raw(), int(args.size()), index, block.data());
        return result;
    }

    // One frame with the talk (sprint) input pressed, no line on screen before it.
    static void Press() {
        SetGlobal("dialog", "");
        SetGlobal("move_sprint", 1);
        SetGlobal("move_sprint_press", 1);
        Run(1);
        SetGlobal("move_sprint", 0);
        SetGlobal("move_sprint_press", 0);
    }

    // Destroys one instance (its Destroy event runs).
    static void Destroy(ZMObjectBase* instance) { CallBuiltin("instance_destroy", {Builtin(instance, b_id).get()}); }

    static ZMObjectBase* Make(int32_t object, double x, double y, double depth = 0) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, depth, object}).toInt());
    }
    static double Get(ZMObjectBase* i, const BuiltinName& name) { return Builtin(i, name).get().real(); }
    static void Set(ZMObjectBase* i, const BuiltinName& name, const CValue& value) { Builtin(i, name) = value; }
    static double Value(ZMObjectBase* i, const char* name) { return InstanceValue(i, name).real(); }
    static double G(const char* name) { return GlobalValue(name).real(); }
    static std::string Text(double id) { return CallScript("scr_text", {id}).text(); }

    // Flags of the current stage, and of any stage.
    static void SetStageFlag(const char* table, const CValue& flag, const CValue& value) {
        SetFlag(table, GlobalValue("stage_id").toInt(), flag.toInt(), value);
    }
    static double StageFlag(const char* table, const CValue& flag) {
        return Flag(table, GlobalValue("stage_id").toInt(), flag.toInt());
    }
    static void SetFlag(const char* table, int32_t stage, int32_t flag, const CValue& value) {
        CValue rows = GlobalValue(table);
        CValue cells = rows[stage];
        cells[flag] = value;
        rows[stage] = cells;
        SetGlobal(table, rows);
    }
    static double Flag(const char* table, int32_t stage, int32_t flag) {
        const CValue rows = GlobalValue(table);
        return rows[stage][flag].get().real();
    }

    // Runs the character's Alarm 0 event on its own.
    static void Alarm(ZMObjectBase* npc) {
        PerformEvent(npc, npc, int32_t(Get(npc, b_object_index)), EVENT_ALARM, 0);
    }

    // The spied lines: text and speaker of each scr_dialog call.
    struct Line {
        std::string text;
        double speaker;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> Lines() const {
        std::vector<Line> lines;
        for (const CallSpy::Args& args : m_spy->Calls("scr_dialog"))
            lines.push_back({args.at(0).isString() ? args.at(0).text() : "?", args.at(1).real()});
        return lines;
    }
    // The quests the spied scrQuestSet calls took (mode 0) or completed (mode 1).
    std::vector<double> Quests(double mode) const {
        std::vector<double> quests;
        for (const CallSpy::Args& args : m_spy->Calls("scrQuestSet"))
            if (args.at(0).real() == mode) quests.push_back(args.at(1).real());
        return quests;
    }
    // The spied calls of `name` by `self` whose first argument is `first`.
    std::vector<CallSpy::Args> CallsWith(const char* name, const ZMObjectBase* self, double first) const {
        std::vector<CallSpy::Args> calls;
        for (const CallSpy::Args& args : m_spy->CallsBy(name, self))
            if (!args.empty() && args[0].real() == first) calls.push_back(args);
        return calls;
    }
    int Sounds(double sound) const {
        int n = 0;
        for (const CallSpy::Args& args : m_spy->Calls("scr_sfx")) n += args.at(0).real() == sound;
        return n;
    }

    static inline const BuiltinName b_id{"id"};
    static inline const BuiltinName b_x{"x"};
    static inline const BuiltinName b_y{"y"};
    static inline const BuiltinName b_alarm{"alarm"};
    static inline const BuiltinName b_sprite_index{"sprite_index"};
    static inline const BuiltinName b_image_index{"image_index"};
    static inline const BuiltinName b_image_speed{"image_speed"};
    static inline const BuiltinName b_image_xscale{"image_xscale"};
    static inline const BuiltinName b_hspeed{"hspeed"};
    static inline const BuiltinName b_object_index{"object_index"};
    static inline const BuiltinName b_room_speed{"room_speed"};
    ZMObjectBase* m_control = nullptr;
    ZMObjectBase* m_player = nullptr;
    double m_px = 0, m_py = 0;
    std::unique_ptr<CallSpy> m_spy;
};
