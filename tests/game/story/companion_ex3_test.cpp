// The companion EX3: relation raises in any room, the World Gates scene
// (walking up, the conversation by relation, the escort to the gate, the
// return with its news and the teleporter reveal), its turning, the Drone
// Arena's step aside and the Energy Hub's busy lines; the prop beside it and
// the framework character PR4Y.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

constexpr int32_t kStage = 73;  // the World Gates
// Ex3 puts the character at this x by default and at this floor height. Limits in the tests are
// written as offsets from them, so a player at kHomeX - 8 - 104 stands at 488, which is 104 px
// from the edge at 592.
constexpr double kHomeX = 600, kFloorY = 540;

// A test drives the scenes from outside: it creates the character with Ex3, places the player
// through the globals playerx and playery, forces the scene state through the instance variable
// move, and runs frames. Results are read from instance variables, globals and the recorded calls
// of the spied scripts.
class Ex3Test : public StoryTest {
protected:
    // The scripts named here are replaced by the answers given in SetUp. With scr_controls
    // answered, the controller does not overwrite the move_ globals a test has set.
    std::vector<const char*> MoreSpied() const override {
        return {"scr_dialog", "scrQuestSet", "scr_controls", "scrInvArtifactsGet", "scrGetQuestSlotFromId"};
    }
    void SetUp() override {
        StoryTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it has to be checked
        // here before the spy is used.
        if (HasFatalFailure()) return;
        m_spy->Answer("scr_dialog", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scrQuestSet", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scr_controls", [](const CallSpy::Args&) { return CValue(); });
        // The lambdas capture this and read the members at each call, so a test can change
        // m_artifact or m_questSlot between two frames and the next call sees the new value.
        m_spy->Answer("scrInvArtifactsGet", [this](const CallSpy::Args&) { return CValue(m_artifact); });
        m_spy->Answer("scrGetQuestSlotFromId", [this](const CallSpy::Args&) { return CValue(m_questSlot); });
        EnterRoom(rm::rm_stage_ionBiomes);
    }
    // The room with no player and no EX3 of its own, play running after its first seconds.
    void EnterRoom(int32_t room) {
        // The controller is fetched again for each room entered, because later calls use m_control
        // as the current one.
        m_control = Enter(room);
        if (room == rm::rm_stage_ionBiomes) {
            ZMObjectBase* placed = FirstInstance(obj::obj_301);
            ASSERT_NE(placed, nullptr) << "the World Gates place EX3";
            EXPECT_DOUBLE_EQ(Number(placed, "unlockid"), 4) << "the planetary gate's flag";
            EXPECT_DOUBLE_EQ(Number(placed, "xx"), Get(placed, "x"));
        }
        // The room's own character would answer a press as well and double the recorded lines. The
        // frame runs before Calm, so that Calm overwrites what entering the room and that frame
        // left in the globals, and ClearCalls then drops their calls.
        CallBuiltin("instance_destroy", {obj::obj_301});
        RemovePlayer();
        Run(1);
        Calm();
        ClearCalls();
    }
    // Resets the globals the scenes read, but not the relation, the stage_unlock and stage_drop
    // flags, or the spy. It ends by sending the player away, so PlayerOn has to be called after
    // it.
    static void Calm() {
        for (const char* name : {"stop", "loading", "pause", "inventory", "move_sprint", "move_sprint_press", "move_up",
                                 "move_left", "move_right", "player_key", "arena", "conversation", "highlight"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
        SetGlobal("mouselock", 0);  // the unfocused test window does not pause the game
        SetGlobal("stoptime", 0);
        // A value of 5 is past the room's opening seconds; the test of those seconds sets 2 to be
        // inside them.
        SetGlobal("time_room", 5);
        SetGlobal("stage_buttons", Zeros(4));
        SetGlobal("stage_visited", Zeros(140));
        SetGlobal("player_teleport", Zeros(8));
        // With -1 in all three target globals, a test can tell that no map target was set.
        SetGlobal("mapTargetId", -1);
        SetGlobal("mapTargetX", -1);
        SetGlobal("mapTargetY", -1);
        FarPlayer();
    }
    // Far outside the approach range of 104 by 64 px, so that no scene starts by itself until a
    // test places the player.
    static void FarPlayer() {
        SetGlobal("playerx", -4000);
        SetGlobal("playery", -4000);
    }
    // The builtin returns an instance id, which is looked up to get the pointer. The x given here
    // is also the character's home, the place it walks back to.
    ZMObjectBase* Ex3(double x = kHomeX) {
        ZMObjectBase* npc = Instance_Find(CallBuiltin("instance_create_depth", {x, kFloorY, 0, obj::obj_301}).toInt());
        return npc;
    }
    // The player standing on the character (distance 0).
    void PlayerOn(ZMObjectBase* npc) {
        SetGlobal("playerx", Get(npc, "x"));
        SetGlobal("playery", Get(npc, "y") - 8);
    }
    // One frame with the talk input pressed.
    static void Press() {
        // The input is cleared by hand after one frame, since the answered scr_controls does not
        // release it.
        SetGlobal("move_sprint_press", 1);
        Run(1);
        SetGlobal("move_sprint_press", 0);
    }
    // Slot 7 has the same number as the speaker passed with this character's lines.
    static double Relation() { return At("player_relations", 7); }
    static void SetRelation(double value) { SetAt("player_relations", 7, value); }
    // The first two arguments of each call, in call order since the last ClearCalls. Comparing
    // with {{1, 7}, {0, 8}} therefore also checks that the call for 7 comes before the one for 8.
    std::vector<std::pair<double, double>> Quests() const {
        std::vector<std::pair<double, double>> out;
        for (const CallSpy::Args& a : m_spy->Calls("scrQuestSet")) out.emplace_back(a[0].real(), a[1].real());
        return out;
    }
    // Text and speaker of each line asked for. The answered scr_dialog puts nothing in
    // global.dialog, so the box stays as the test left it and a talk does not block the next one
    // by its line.
    std::vector<std::pair<std::string, double>> Lines() const {
        std::vector<std::pair<std::string, double>> out;
        for (const CallSpy::Args& a : m_spy->Calls("scr_dialog")) out.emplace_back(Text(a[0]), a[1].real());
        return out;
    }
    // The alarm builtin is an array, so slot 0 is read by index. The static keeps the name from
    // being built again on each call.
    static double Alarm0(ZMObjectBase* npc) {
        static const BuiltinName alarm("alarm");
        return Builtin(npc, alarm, 0).get().real();
    }
    // Power cores are the stage flags that the core count reads.
    static void PowerCores(int count) {
        const std::pair<int, int> cores[] = {{71, 4}, {114, 3}, {40, 12}, {112, 8}};
        // All four flags are written each time: a count of 3 sets the first three and clears the
        // fourth, and 0 clears what an earlier case set.
        for (int i = 0; i < 4; ++i) SetFlag("stage_unlock", cores[i].first, cores[i].second, i < count ? 1 : 0);
    }
    static std::vector<double> MapTarget() { return {G("mapTargetId"), G("mapTargetX"), G("mapTargetY")}; }

    double m_artifact = 0;
    // A slot of -1 stands for a quest that is not in the list.
    double m_questSlot = -1;
};

// Three or more cores lift the relation to 10; the visited city together with its flag lifts it to
// 9, and one of the two alone does nothing. A raise does not lower a higher value: 10 with the
// city stays 10, and 8 with both reasons ends at 10.
TEST_F(Ex3Test, RelationsRiseWithThePowerCoresAndTheHiddenCityInAnyRoom) {
    struct Case {
        double relation;
        int cores;
        double visited, cityFlag;
        double expected;
    };
    const Case cases[] = {
        {0, 3, 0, 0, 10}, {9.5, 4, 0, 0, 10}, {3, 2, 0, 0, 3},  {3, 0, 1, 1, 9},  {8, 3, 1, 1, 10},
        {3, 0, 1, 0, 3},  {3, 0, 0, 1, 3},    {9, 0, 1, 1, 9},  {10, 0, 1, 1, 10},
    };
    // One room with scenes and one without, to show that the raises do not depend on a scene
    // running.
    for (int32_t room : {rm::rm_stage_ionBiomes, rm::rm_stats}) {
        EnterRoom(room);
        ZMObjectBase* npc = Ex3();
        for (const Case& c : cases) {
            SetRelation(c.relation);
            PowerCores(c.cores);
            SetAt("stage_visited", 94, c.visited);
            SetFlag("stage_unlock", 94, 1, c.cityFlag);
            Run(1);
            EXPECT_DOUBLE_EQ(Relation(), c.expected) << "room " << room << " relation " << c.relation;
        }
        // Cleared so that the cores do not raise the relation in the checks that follow.
        PowerCores(0);
        if (room == rm::rm_stats) {
            // Outside the scenes' rooms the character stands, facing right, never offering to talk.
            SetRelation(0);
            PlayerOn(npc);
            Run(5);
            EXPECT_DOUBLE_EQ(Number(npc, "move"), 0);
            EXPECT_DOUBLE_EQ(Number(npc, "hSpeedSet"), 0);
            EXPECT_DOUBLE_EQ(Number(npc, "showBut"), 0);
            EXPECT_DOUBLE_EQ(Get(npc, "image_xscale"), 1);
            EXPECT_DOUBLE_EQ(Get(npc, "sprite_index"), spr::spr_542);
            EXPECT_DOUBLE_EQ(Get(npc, "image_speed"), 1);
            // The player stands on the character here, so it is the room and not the distance that
            // keeps it silent.
            Press();
            EXPECT_TRUE(Lines().empty());
        }
    }
}

TEST_F(Ex3Test, ItWalksUpToThePlayerEasingToOnePixelAndStandsOnceClose) {
    ZMObjectBase* npc = Ex3();
    // The approach needs under 104 px across and under 64 px up or down.
    SetGlobal("playery", kFloorY - 8);
    SetGlobal("playerx", kHomeX - 8 - 104);
    Run(1);
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 0);
    // One pixel nearer than before, so the distance across now fits and only the height can
    // refuse: 540 - 32 - 64 is 444, exactly 64 px above the top. At 445 the gap is 63 and the walk
    // starts.
    SetGlobal("playerx", kHomeX - 8 - 103);
    SetGlobal("playery", kFloorY - 32 - 64);
    Run(1);
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 0) << "too far up";
    SetGlobal("playery", kFloorY - 32 - 63);
    Run(1);
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 1);
    EXPECT_DOUBLE_EQ(Number(npc, "xScale"), -1);
    // It turns first: the turning sprite, and the wanted speed cleared once as the turn starts.
    EXPECT_DOUBLE_EQ(Get(npc, "sprite_index"), spr::spr_1397);
    EXPECT_DOUBLE_EQ(Number(npc, "hSpeedSet"), 0);
    EXPECT_DOUBLE_EQ(Get(npc, "hspeed"), 0);
    // The facing has two stages: xScale holds the wanted side at once, while image_xscale keeps
    // the old one until the turning sprite has finished.
    EXPECT_DOUBLE_EQ(Get(npc, "image_xscale"), 1);
    Run(1);
    EXPECT_DOUBLE_EQ(Number(npc, "hSpeedSet"), -1) << "the scene asks again during the turn";
    int turning = 0;
    // The cap of 60 frames keeps a turn that does not end from hanging the test; the checks after
    // the loop would then fail.
    while (Get(npc, "sprite_index") == spr::spr_1397 && turning < 60) {
        Run(1);
        ++turning;
    }
    EXPECT_DOUBLE_EQ(Get(npc, "image_xscale"), -1) << "the turn's end applies the facing";
    EXPECT_DOUBLE_EQ(Number(npc, "xScaleSet"), -1);
    // During the turn the scene set hSpeedSet again, so the character already eases off.
    const double h1 = Get(npc, "hspeed");
    Run(1);
    const double h2 = Get(npc, "hspeed");
    // Each frame closes 2 percent of the gap to the wanted speed: from 0 towards -1 it gives
    // -0.02, then -0.0396.
    EXPECT_NEAR(h2, h1 + (-1 - h1) * 0.02, 1e-6);
    EXPECT_DOUBLE_EQ(Get(npc, "sprite_index"), spr::spr_545);
    EXPECT_NEAR(Get(npc, "image_speed"), std::abs(h2), 1e-6);
    // It stops once it is no longer more than 18 px right of the player.
    double x = Get(npc, "x");
    int steps = 0;
    while (Number(npc, "move") == 1 && steps < 600) {
        // The position is stored before each frame, so after the loop x is where the character
        // stood just before the frame that stopped it. The one pixel of tolerance below covers a
        // step at full speed.
        x = Get(npc, "x");
        Run(1);
        ++steps;
    }
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 2);
    EXPECT_LE(x, G("playerx") + 18 + 1);
    EXPECT_DOUBLE_EQ(Number(npc, "hSpeedSet"), 0);
    EXPECT_DOUBLE_EQ(Number(npc, "showBut"), 1);
    // With the walking rate of 0.02, about 0.45 of the speed would be left after 40 frames, so an
    // exact 0 shows that stopping uses a stronger rule.
    Run(40);
    EXPECT_DOUBLE_EQ(Get(npc, "hspeed"), 0) << "stopping is quick";
}

TEST_F(Ex3Test, ItNeverWalksFurtherLeftThan460) {
    ZMObjectBase* npc = Ex3(470);
    SetGlobal("playerx", 300);
    SetGlobal("playery", kFloorY - 8);
    // The walking state is forced because the player at 300 is out of approach range. Following
    // him to within 18 px would lead to 318, so it is the limit at 460 that ends the walk.
    SetInstanceValue(npc, "move", 1);
    for (int i = 0; i < 400 && Number(npc, "move") == 1; ++i) Run(1);
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 2);
    EXPECT_LE(Get(npc, "x"), 460 + 1e-9);
    EXPECT_GT(Get(npc, "x"), 455);
}

TEST_F(Ex3Test, TheConversationFollowsTheRelation) {
    struct Case {
        double relation;
        int text;  // 0: "Hmmm..."
        double conversation;
        std::vector<std::pair<double, double>> quests;
        double move;
    };
    // Whole relations from 0 to 10 each have their own result, and 11 and 2.5 match none and give
    // the plain line. The value 7.000001 still counts as 7, because the engine compares reals with
    // a small tolerance.
    const Case cases[] = {
        {0, 263, 263, {}, 2},
        {1, 264, 264, {}, 2},
        {2, 265, 265, {}, 2},
        {3, 268, 268, {}, 2},
        {4, 268, 268, {}, 2},
        {5, 279, 279, {}, 3},
        {6, 0, 0, {{1, 6}}, 4},
        {7, 311, 0, {{1, 7}, {0, 8}}, 2},
        {8, 388, 388, {{1, 8}, {0, 9}}, 2},
        {9, 437, 0, {{0, 12}, {0, 11}, {0, 10}}, 2},
        {10, 471, 0, {}, 2},
        {11, 0, 0, {}, 2},
        {2.5, 0, 0, {}, 2},
        {7.000001, 311, 0, {{1, 7}, {0, 8}}, 2},
    };
    for (const Case& c : cases) {
        // A character left from the previous case would answer the press too, and a blueprint left
        // from relation 8 would spoil the count. Calm follows the frame so that conversation and
        // map target start from their reset values.
        CallBuiltin("instance_destroy", {obj::obj_301});
        CallBuiltin("instance_destroy", {obj::objItemArtifact});
        Run(1);
        Calm();
        ZMObjectBase* npc = Ex3();
        // State 2 is the one in which it talks, so the walk up to the player is skipped.
        SetInstanceValue(npc, "move", 2);
        SetRelation(c.relation);
        PlayerOn(npc);
        ClearCalls();
        Press();
        const std::string line = c.text ? TextOf(c.text) : "Hmmm...";
        EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, double>>{{line, 7}})) << "relation " << c.relation;
        EXPECT_DOUBLE_EQ(G("conversation"), c.conversation) << "relation " << c.relation;
        EXPECT_EQ(Quests(), c.quests) << "relation " << c.relation;
        EXPECT_DOUBLE_EQ(Number(npc, "move"), c.move) << "relation " << c.relation;
        // A range instead of an equality, because the case 7.000001 has to be checked like 7.
        const bool seven = c.relation > 6.5 && c.relation < 7.5;
        if (seven) {
            EXPECT_EQ(MapTarget(), (std::vector<double>{66, 440, 172}));
            EXPECT_DOUBLE_EQ(Number(npc, "showTeleport"), 1);
            EXPECT_DOUBLE_EQ(Alarm0(npc), 60);
        } else if (c.relation == 8) {
            EXPECT_EQ(MapTarget(), (std::vector<double>{84, 740, 132}));
            EXPECT_EQ(Live(obj::objItemArtifact), 1);
        } else {
            EXPECT_EQ(MapTarget(), (std::vector<double>{-1, -1, -1})) << "relation " << c.relation;
            EXPECT_DOUBLE_EQ(Number(npc, "showTeleport"), 0);
        }
        // A sprint press further off does not talk.
        SetInstanceValue(npc, "move", 2);
        ClearCalls();
        Run(1);
        SetGlobal("playerx", Get(npc, "x") + 8 + 30);
        Press();
        EXPECT_TRUE(Lines().empty()) << "relation " << c.relation;
        // A talk by itself leaves the relation alone, even at 8, where the blueprint is out but
        // not yet collected.
        EXPECT_DOUBLE_EQ(Relation(), c.relation);
    }
}

TEST_F(Ex3Test, TheBlueprintComesOnceAboveItAndTheInstalledArtifactRaisesTheRelation) {
    ZMObjectBase* npc = Ex3();
    SetInstanceValue(npc, "move", 2);
    SetRelation(8);
    PlayerOn(npc);
    Press();
    ASSERT_EQ(Live(obj::objItemArtifact), 1);
    ZMObjectBase* blueprint = FirstInstance(obj::objItemArtifact);
    EXPECT_DOUBLE_EQ(Get(blueprint, "x"), kHomeX);
    EXPECT_DOUBLE_EQ(Get(blueprint, "y"), kFloorY - 32);
    EXPECT_DOUBLE_EQ(Get(blueprint, "depth"), 200);
    EXPECT_DOUBLE_EQ(Number(blueprint, "artifactId"), 1);
    // This is the drop slot that is set further down, at the stage's slot 5, to mark the blueprint
    // as collected.
    EXPECT_DOUBLE_EQ(Number(blueprint, "lid"), 5);
    EXPECT_DOUBLE_EQ(Relation(), 8) << "not collected yet";
    // A second talk while it lies there makes none.
    Run(1);
    Press();
    EXPECT_EQ(Live(obj::objItemArtifact), 1);
    // Collected (its drop slot set) and installed: the talk raises the relation; no new blueprint.
    CallBuiltin("instance_destroy", {obj::objItemArtifact});
    Run(1);
    SetFlag("stage_drop", kStage, 5, 1);
    m_artifact = 0;
    Press();
    EXPECT_EQ(Live(obj::objItemArtifact), 0);
    EXPECT_DOUBLE_EQ(Relation(), 8) << "collected but not installed";
    // The answer changes without any event in the game; the next call of scrInvArtifactsGet picks
    // it up.
    m_artifact = 1;
    Run(1);
    Press();
    EXPECT_DOUBLE_EQ(Relation(), 9);
    EXPECT_EQ(Live(obj::objItemArtifact), 0);
}

TEST_F(Ex3Test, TheEscortWaitsForExactlyTwoSensorsAndEndsAtTheOpenGate) {
    ZMObjectBase* npc = Ex3();
    // Gives the created character the flag number that EnterRoom checks on the placed one, so that
    // stage_unlock slot 4 is the gate it waits for.
    SetInstanceValue(npc, "unlockid", 4);
    SetInstanceValue(npc, "move", 3);
    SetRelation(5);
    // Three sensors hold it back just as none or one does, so the count must equal two. Slot 0 of
    // the array stays unused.
    for (double pressed : {0, 1, 3}) {
        CValue buttons = Zeros(4);
        for (int i = 1; i <= pressed; ++i) buttons[i] = 1;
        SetGlobal("stage_buttons", buttons);
        Run(1);
        EXPECT_DOUBLE_EQ(Number(npc, "hSpeedSet"), 0) << pressed;
        EXPECT_DOUBLE_EQ(Number(npc, "showBut"), 0);
    }
    CValue two = Zeros(4);
    // Sensors 1 and 3 instead of 1 and 2, so that the number pressed counts and not a run of
    // slots.
    two[1] = 1;
    two[3] = 1;
    SetGlobal("stage_buttons", two);
    // Two frames, because the start of the turn clears the wanted speed once and the scene sets it
    // again in the next frame.
    Run(2);
    EXPECT_DOUBLE_EQ(Number(npc, "hSpeedSet"), -1);
    EXPECT_DOUBLE_EQ(Number(npc, "xScale"), -1);
    // The way from 600 to 350 is 250 px at no more than 1 px a frame, so 2000 frames leave ample
    // room for the turn and the slow start.
    for (int i = 0; i < 2000 && Get(npc, "x") > 350; ++i) Run(1);
    Run(30);
    EXPECT_LE(Get(npc, "x"), 350);
    EXPECT_DOUBLE_EQ(Number(npc, "hSpeedSet"), 0) << "it stops at 350";
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 3);
    // The gate opens: back towards home, and the news once the player is near.
    SetFlag("stage_unlock", kStage, 4, 1);
    Run(1);
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 4);
    EXPECT_DOUBLE_EQ(Number(npc, "xScale"), 1) << "it turns to walk home";
    Run(1);
    EXPECT_DOUBLE_EQ(Number(npc, "hSpeedSet"), 1);
    EXPECT_TRUE(Lines().empty()) << "the player is far away";
    PlayerOn(npc);
    Run(1);
    EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, double>>{{TextOf(280), 7}}));
    EXPECT_DOUBLE_EQ(Relation(), 6);
    EXPECT_EQ(Quests(), (std::vector<std::pair<double, double>>{{0, 7}}));
    // The news raised the relation from 5 to 6, so the next frame does not tell it again although
    // the player is still there.
    Run(1);
    EXPECT_EQ(Lines().size(), 1u);
}

// One press runs through the whole chain: the talk at 5 starts the escort, the open gate turns it
// into the return, and with the player already near, the news raises the relation to 6.
TEST_F(Ex3Test, WithTheGateAlreadyOpenTheEscortPassesStraightToTheReturn) {
    ZMObjectBase* npc = Ex3();
    SetInstanceValue(npc, "unlockid", 4);
    SetFlag("stage_unlock", kStage, 4, 1);
    SetInstanceValue(npc, "move", 2);
    SetRelation(5);
    PlayerOn(npc);
    Press();
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 4);
    EXPECT_DOUBLE_EQ(Relation(), 6) << "the news follow in the same frame";
}

TEST_F(Ex3Test, AtRelationSixThePowerCoreInViewPromotesToSevenAndArmsTheReveal) {
    // Gives the camera a frame to set view_x and view_xw, from which the positions below are
    // worked out.
    Run(1);
    // The camera sets the view: the character is placed against its edges (its home with it, so it stays).
    const double left = G("view_x");
    ZMObjectBase* npc = Ex3(left + 40 + 100);
    SetInstanceValue(npc, "move", 4);
    SetRelation(6);
    Run(3);
    EXPECT_DOUBLE_EQ(Relation(), 6) << "no power core yet";
    SetGlobal("player_key", 1);
    // Not well inside the view: nothing.
    Set(npc, "x", G("view_x") + 40);
    SetInstanceValue(npc, "xx", Get(npc, "x"));
    Run(1);
    EXPECT_DOUBLE_EQ(Relation(), 6);
    Set(npc, "x", G("view_xw") - 40);
    SetInstanceValue(npc, "xx", Get(npc, "x"));
    Run(1);
    EXPECT_DOUBLE_EQ(Relation(), 6);
    Set(npc, "x", G("view_x") + 41);
    SetInstanceValue(npc, "xx", Get(npc, "x"));
    Run(1);
    // The player is still far away, so the view alone decides. The line, quests, map target and
    // reveal are the same as in a talk at relation 7.
    EXPECT_DOUBLE_EQ(Relation(), 7);
    EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, double>>{{TextOf(311), 7}}));
    EXPECT_EQ(Quests(), (std::vector<std::pair<double, double>>{{1, 7}, {0, 8}}));
    EXPECT_EQ(MapTarget(), (std::vector<double>{66, 440, 172}));
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 2);
    EXPECT_DOUBLE_EQ(Number(npc, "showTeleport"), 1);
    EXPECT_DOUBLE_EQ(Alarm0(npc), 60);
}

TEST_F(Ex3Test, AtRelationEightWithoutQuestNineItTalksAgain) {
    ZMObjectBase* npc = Ex3();
    SetInstanceValue(npc, "move", 4);
    SetRelation(8);
    // Any slot other than -1 means the quest is there, and the character stays in state 4 until
    // the slot is gone.
    m_questSlot = 3;
    Run(2);
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 4);
    m_questSlot = -1;
    Run(1);
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 2);
}

TEST_F(Ex3Test, TheRevealWaitsForNoLineAndNeverRepeatsAKnownTeleporter) {
    ZMObjectBase* npc = Ex3();
    const int32_t planet = Number(npc, "planetId");
    ASSERT_GE(planet, 1);
    SetInstanceValue(npc, "showTeleport", 1);
    SetGlobal("dialog", "talking");
    // Set to 1, the alarm fires in the next frame, so the refusal by the open line shows at once.
    Builtin(npc, BuiltinName("alarm"), 0) = 1;
    Run(1);
    EXPECT_DOUBLE_EQ(At("player_teleport", planet), 0) << "a line is on screen";
    EXPECT_DOUBLE_EQ(Alarm0(npc), 60) << "it arms itself again";
    SetGlobal("dialog", "");
    // The alarm armed itself with 60 above, so the reveal comes in the last of these frames.
    Run(60);
    EXPECT_DOUBLE_EQ(At("player_teleport", planet), 1);
    EXPECT_DOUBLE_EQ(G("highlight"), 51);
    EXPECT_DOUBLE_EQ(Number(npc, "showTeleport"), 0);
    // A planet already known: no notice.
    SetGlobal("highlight", 0);
    SetInstanceValue(npc, "showTeleport", 1);
    // One frame longer than the alarm's wait of 60. The flag showTeleport stays set, as the reveal
    // clears it only when it discovers something.
    Run(61);
    EXPECT_DOUBLE_EQ(G("highlight"), 0);
    EXPECT_DOUBLE_EQ(Number(npc, "showTeleport"), 1);
}

TEST_F(Ex3Test, DuringTheRoomsFirstSecondsNoSceneRunsButRaisesAndTheButtonDo) {
    ZMObjectBase* button = Instance_Find(CallBuiltin("instance_create_depth", {0, 0, 0, obj::o_stage_showbutton}).toInt());
    ZMObjectBase* npc = Ex3();
    SetInstanceValue(npc, "move", 2);
    // Set by hand, because no scene runs here that could raise it; the test follows it to the
    // button.
    SetInstanceValue(npc, "showBut", 1);
    PlayerOn(npc);
    for (const char* hold : {"time_room", "stop", "loading"}) {
        // Lifts the previous hold before the next one is set. It also moves the player away, hence
        // PlayerOn once more.
        Calm();
        PlayerOn(npc);
        // A stop is held by a timed stop, which the controller turns into global.stop.
        const std::string held = hold;
        if (held == "stop") SetGlobal("stoptime", 5);
        else SetGlobal(hold, held == "time_room" ? 2 : 1);
        SetRelation(0);
        PowerCores(3);
        // A leftover speed, to show that a hold stops the character and does not merely skip the
        // scene.
        Set(npc, "hspeed", 0.5);
        ClearCalls();
        Press();
        EXPECT_TRUE(Lines().empty()) << hold;
        EXPECT_DOUBLE_EQ(Get(npc, "hspeed"), 0) << hold;
        EXPECT_DOUBLE_EQ(Get(npc, "image_speed"), 0) << hold;
        EXPECT_DOUBLE_EQ(Relation(), 10) << hold;
        EXPECT_DOUBLE_EQ(Number(button, "showTalk"), 1) << hold;
        EXPECT_DOUBLE_EQ(Number(button, "showBut"), 1) << hold << " own " << Number(npc, "showBut") << " n " << Live(obj::o_stage_showbutton);
        EXPECT_DOUBLE_EQ(Get(button, "x"), Get(npc, "x")) << hold;
        EXPECT_DOUBLE_EQ(Get(button, "y"), kFloorY - 52) << hold;
    }
    PowerCores(0);
}

// The states have other meanings in this room: 1 walks aside, 2 waits there, 3 walks back and 4 is
// the end.
TEST_F(Ex3Test, InTheDroneArenaItStepsAsideAndBackOnceThePlayerHasPassed) {
    EnterRoom(rm::rm_stage_arena);
    ZMObjectBase* npc = Ex3();
    SetGlobal("playerx", kHomeX + 80);
    SetGlobal("playery", kFloorY - 8);
    Run(1);
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 1);
    for (int i = 0; i < 600 && Number(npc, "move") == 1; ++i) Run(1);
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 2);
    EXPECT_GE(Get(npc, "x"), kHomeX + 24);
    // The step aside is 24 px, from 600 to 624, and the walk may run over by less than two pixels.
    EXPECT_LT(Get(npc, "x"), kHomeX + 26);
    Run(60);
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 2) << "waits until the player has passed it on the left";
    // One pixel more than the 8 px between the character's x and its edge.
    SetGlobal("playerx", Get(npc, "x") - 9);
    Run(1);
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 3);
    for (int i = 0; i < 600 && Number(npc, "move") == 3; ++i) Run(1);
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 4);
    EXPECT_LE(Get(npc, "x"), kHomeX);
    Run(60);
    EXPECT_DOUBLE_EQ(Get(npc, "hspeed"), 0);
    EXPECT_DOUBLE_EQ(Number(npc, "showBut"), 0);
}

TEST_F(Ex3Test, InTheEnergyHubItIsBusyWhenThePlayerOverlapsItAndPressesUp) {
    EnterRoom(rm::rm_stage_bossroom);
    ZMObjectBase* npc = Ex3();
    // This scene tests the overlap with a real player instance, so the globals playerx and playery
    // used elsewhere are not enough.
    ZMObjectBase* player = Make(obj::o_player, kHomeX, kFloorY - 16);
    SetGlobal("move_up", 1);
    Set(player, "x", kHomeX + 100);
    Run(1);
    EXPECT_TRUE(Lines().empty()) << "not overlapping";
    Set(player, "x", kHomeX);
    Set(player, "y", kFloorY - 16);
    Run(1);
    SetGlobal("arena", 1);
    Run(1);
    SetGlobal("move_up", 0);
    Run(1);
    // Up is held for three frames: the first without overlap is silent, the second gives 241, and
    // the third, with the arena on, gives 242. The frame after the release adds nothing.
    EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, double>>{{TextOf(241), 7}, {TextOf(242), 7}}));
    EXPECT_DOUBLE_EQ(Number(npc, "move"), 0);
}

TEST_F(Ex3Test, ThePropFreezesWithinThirtyStepsOfAStopAndPr4yOpensWithItsLyzzOffer) {
    ZMObjectBase* prop = Make(obj::o_stage_npc2pc, 100, 100);
    EXPECT_DOUBLE_EQ(Get(prop, "image_speed"), 1);
    SetGlobal("stoptime", 1000);
    // The prop looks at the stop once in 30 frames, so it still moves after 29 and freezes in the
    // 30th. The same wait applies when the stop is lifted.
    Run(29);
    EXPECT_DOUBLE_EQ(Get(prop, "image_speed"), 1);
    Run(1);
    EXPECT_DOUBLE_EQ(Get(prop, "image_speed"), 0);
    SetGlobal("stoptime", 0);
    SetGlobal("stop", 0);
    Run(30);
    EXPECT_DOUBLE_EQ(Get(prop, "image_speed"), 1);

    ZMObjectBase* pr4y = Make(obj::o_stage_npc, 200, kFloorY, spr::spr_npc_pr4y);
    EXPECT_DOUBLE_EQ(Number(pr4y, "dialogFirst"), 378);
    // rfind with position 0 returns 0 only if the text starts with these words, so the rest of the
    // line is left open.
    EXPECT_EQ(TextOf(378).rfind("Haven't seen a walking MK-V Clone here", 0), 0u);
    Run(2);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
