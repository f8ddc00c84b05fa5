// Fixture of the movement pattern tests: enemies placed through their Create
// event, held still unless a test lets them move, patterns called on them
// directly or run through the real step and dispatch frame by frame, and the
// player of the room (one is brought in only when the room has none).
#pragma once

#include "tests/game/enemies/enemy_fixture.h"

class EnemyPatternTest : public EnemyTest {
protected:
    // An enemy of the object at (x, y) with a 16 x 16 box, no gravity and no
    // shots; `kind` (when not negative) selects its movement rule.
    static ZMObjectBase* Placed(int32_t object, double x, double y, double kind = -1) {
        ZMObjectBase* e = Enemy(object, x, y);
        SetInstanceValue(e, "grav", 0);
        SetInstanceValue(e, "canShoot", 0);
        if (kind >= 0) SetInstanceValue(e, "kitype", kind);
        return e;
    }
    // The player at (x, y): the room's own when it has one, else one brought
    // in; the published position follows it.
    ZMObjectBase* ThePlayer(double x, double y = kStand) {
        ZMObjectBase* player = Player();
        if (!player) player = PlayerAt(x);
        Set(player, "x", x);
        Set(player, "y", y);
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
        SetGlobal("mouselock", 0);
        return player;
    }
    // The player's published position only (no player instance).
    static void PlayerPoint(double x, double y) {
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
    }
    // Instances of the object that scr_create_depth was asked for since the spy
    // (which must watch scr_create_depth) began.
    int Created(int32_t object) const {
        int count = 0;
        for (const CallSpy::Args& args : m_spy->Calls("scr_create_depth")) count += args.at(3).real() == object;
        return count;
    }
    // The same, counting only what `self` asked for.
    int CreatedBy(int32_t object, const ZMObjectBase* self) const {
        int count = 0;
        for (const CallSpy::Args& args : m_spy->CallsBy("scr_create_depth", self)) count += args.at(3).real() == object;
        return count;
    }
    // The arguments of the first scr_create_depth call for the object.
    CallSpy::Args FirstCreated(int32_t object) const {
        for (const CallSpy::Args& args : m_spy->Calls("scr_create_depth"))
            if (args.at(3).real() == object) return args;
        return {};
    }
    // Calls a script `n` times on the enemy.
    static void Repeat(ZMObjectBase* e, const char* script, int n) {
        for (int i = 0; i < n; ++i) Call(e, script);
    }
};
