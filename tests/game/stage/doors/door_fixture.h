// Fixture of the door, exit and portal tests: the player fixture's room with
// its floor and a player brought in by a creator, the save tables set up, a
// stage number of the test's choice, the view over the room's corner, and
// the current stage's flags read and written in place.
#pragma once

#include <string>
#include <vector>

#include "tests/game/player_fixture.h"

class DoorTest : public PlayerTest {
protected:
    static constexpr int32_t kStage = 3;

    void SetUp() override {
        PlayerTest::SetUp();
        if (HasFatalFailure()) return;
        Prepare();
    }

    // The globals every test starts from (again after a room change).
    static void Prepare() {
        CallScript("scr_ini_reset");
        SetGlobal("stage_id", kStage);
        // Without the mouse lock a stage does not pause itself for the missing window focus.
        for (const char* name : {"mouselock", "player_key", "enemy_exists", "stage_flash", "screenshake", "time_room", "stop",
                                 "loading", "pause", "inventory", "stage_end", "stage_camx", "stage_camy",
                                 "autoAim", "move_fire", "move_block", "zdebug"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
        SetGlobal("autoAimSet", 0);
        SetGlobal("view_x", 0);
        SetGlobal("view_y", 0);
        SetGlobal("view_xw", 384);
        SetGlobal("view_yh", 216);
        SetGlobal("player_exists", 1);
    }

    // Starts another room with a floor at kFloor, as the fixture's own.
    void EnterRoom(int32_t room) {
        Enter(room);
        RemovePlayer();  // the tests bring the player in where they need it
        Prepare();
        SetGlobal("stage_prev", room);  // no autosave from the player's creator
        Row(0, 384, kFloor);
    }

    static CValue Flag(int32_t id, int32_t stage = kStage) {
        const CValue rows = GlobalValue("stage_unlock");
        const CValue cells = rows[stage];
        return cells[id];
    }
    static void SetFlag(int32_t id, const CValue& value, int32_t stage = kStage) {
        CValue rows = GlobalValue("stage_unlock");
        CValue cells = rows[stage];
        cells[id] = value;
        rows[stage] = cells;
        SetGlobal("stage_unlock", rows);
    }

    // An instance of the object at (x, y) with the sprite (and mask) of its object.
    static ZMObjectBase* Place(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }

    // An instance with its link id set, as room code sets it.
    static ZMObjectBase* Linked(int32_t object, double x, double y, int32_t unlockid) {
        ZMObjectBase* instance = Place(object, x, y);
        SetInstanceValue(instance, "unlockid", unlockid);
        return instance;
    }

    // The four power-core flags (stage 71 flag 4, 114 flag 3, 40 flag 12, 112
    // flag 8), the first `count` of them set, and the count in global.player_key.
    static void SetCores(int count) {
        const int32_t flags[4][2] = {{71, 4}, {114, 3}, {40, 12}, {112, 8}};
        for (int i = 0; i < 4; ++i) SetFlag(flags[i][1], i < count ? 1 : 0, flags[i][0]);
        SetGlobal("player_key", count);
    }

    // An exit or portal with its destination set, as room code sets it.
    static ZMObjectBase* Leading(int32_t object, double x, double y, int32_t destination) {
        ZMObjectBase* instance = Place(object, x, y);
        SetInstanceValue(instance, "destination", destination);
        return instance;
    }

    // The player moved to (x, y) (its position globals follow at its next step).
    static void MovePlayer(double x, double y = kStand) {
        ZMObjectBase* player = Player();
        Set(player, "x", x);
        Set(player, "y", y);
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
    }

    // A freeze that the controller keeps (it clears global.stop in the normal
    // mode while nothing else holds it), and its end.
    static void Freeze() {
        SetGlobal("hardmode", 1);
        SetGlobal("stop", 1);
    }
    static void Thaw() {
        SetGlobal("stop", 0);
        SetGlobal("hardmode", 0);
    }

    // The texts of the calls of a script whose first argument is text.
    static std::vector<std::string> Texts(const CallSpy& spy, const char* name) {
        std::vector<std::string> texts;
        for (const CallSpy::Args& args : spy.Calls(name)) texts.push_back(args.at(0).text());
        return texts;
    }
};
