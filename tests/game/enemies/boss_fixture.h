// Fixture of the boss tests: bosses created by their Create event (the enemy
// set-up and the boss set-up) in the enemy tests' room or in a small arena,
// held still unless a test lets them move, the room anchors that bound
// their arenas, and the debug lines, sounds and creations they ask for.
#pragma once

#include <string>
#include <vector>

#include "game/core/helpers/debug_log.h"
#include "tests/game/enemies/enemy_pattern_fixture.h"

class BossTest : public EnemyPatternTest {
protected:
    void TearDown() override {
        DebugLog_Set(false);
        EnemyPatternTest::TearDown();
    }
    // A boss (or boss part) of the object at (x, y) with a 16 x 16 box, no
    // gravity and no shots of the common step.
    static ZMObjectBase* Boss(int32_t object, double x, double y) {
        ZMObjectBase* boss = Fresh(object, x, y);
        if (boss == nullptr) return boss;
        Set(boss, "sprite_index", spr::spr_block);
        Set(boss, "mask_index", spr::spr_block);
        SetInstanceValue(boss, "grav", 0);
        SetInstanceValue(boss, "canShoot", 0);
        return boss;
    }
    // A marker instance (anchor, landing strip, block) with a 16 x 16 box.
    static ZMObjectBase* Marker(int32_t object, double x, double y) { return Make(object, x, y); }

    // The spy, remembering what it watches.
    void Spy(std::initializer_list<const char*> names) {
        m_watched.assign(names.begin(), names.end());
        EnemyPatternTest::Spy(names);
    }
    // Calls a boss script once on the boss and returns its result.
    static CValue Once(ZMObjectBase* boss, const char* script) { return Call(boss, script); }

    // The debug lines handed to scr_debugmsg, scr_debug_message and
    // show_debug_message (those the spy watches) since the spy began.
    std::vector<std::string> DebugLines() const {
        std::vector<std::string> lines;
        for (const std::string& name : m_watched)
            if (name == "scr_debugmsg" || name == "scr_debug_message" || name == "show_debug_message")
                for (const CallSpy::Args& args : m_spy->Calls(name)) lines.push_back(args.at(0).text());
        return lines;
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : DebugLines())
            if (l == line) return true;
        return false;
    }
    // A global array entry and the current stage's unlock slot.
    std::vector<std::string> m_watched;

    static double StageSlot(int32_t slot) {
        return CellOf("stage_unlock", GlobalValue("stage_id").toInt(), slot);
    }
    static void SetStageSlot(int32_t slot, double value) {
        SetCell("stage_unlock", GlobalValue("stage_id").toInt(), slot, value);
    }
};
