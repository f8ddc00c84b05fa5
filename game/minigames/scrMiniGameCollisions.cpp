// scrMiniGameCollisions(kind, offset): 1 when the hacking game's player is hit now.
// In the flight the craft's row is tested against the open rows of wall `kind`
// (shifted by `offset`); in the tunnel the gate due at the clock is tested against
// the marker's place in the ring, and a hit leaves a debug line with its reason.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/debug_log.h"
#include "game/minigames/folder_names.h"

namespace {

bool Among(const CValue& row, const CValue& offset, std::initializer_list<int> rows) {
    for (int r : rows)
        if (row == offset + r) return true;
    return false;
}

// Whether row `up` is outside the open rows of wall `kind`.
bool WallHits(const CValue& kind, const CValue& o, const CValue& up) {
    if (kind == 7) return !Among(up, o, {0, 1, 2, 7, 8, 9, 10, 14, 15, 16});
    if (kind == 6) return !Among(up, o, {3, 4, 5, 11, 12, 13});
    if (kind == 5) return !(up >= o + 9 && up <= o + 12);
    if (kind == 4) return !(up >= o + 7 && up <= o + 10);
    if (kind == 3) return !(up >= o + 8 && up <= o + 11);
    if (kind == 2) return !(up <= o + 9);
    if (kind == 1) return !(up >= o + 10);
    return false;
}

// The reason code of gate `gate` (1 to 3) hitting the marker, 0 when it lets it pass:
// A blocks 0 and 3 upright, B 0 and 1, C all but 3; a half turn moves each by two.
int GateReason(int gate, const CValue& shape, const CValue& scale, const CValue& position) {
    const bool upright = scale == 1;
    int shapeCode = 0;
    bool blocked = false;
    auto at = [&](std::initializer_list<int> places) {
        for (int p : places)
            if (position == (upright ? p : (p + 2) % 4)) return true;
        return false;
    };
    if (shape == spr::tunnel_gate_a_small) {
        shapeCode = 1;
        blocked = at({0, 3});
    } else if (shape == spr::tunnel_gate_b_small) {
        shapeCode = 3;
        blocked = at({0, 1});
    } else if (shape == spr::tunnel_gate_c_small) {
        shapeCode = 5;
        blocked = at({0, 1, 2});
    }
    if (!blocked) return 0;
    return 6 * (gate - 1) + shapeCode + (upright ? 0 : 1);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrMiniGameCollisions, self, other, argc, args);
    frame.line(1);
    int hit = 0;
    int reason = 0;
    const bool tunnel = Var(self, v_gameType).get() == 0;
    if (!tunnel) {
        frame.line(3);
        hit = WallHits(frame.arg(0), frame.arg(1), Var(self, v_iPlayUp).get()) ? 1 : 0;
    } else {
        frame.line(20);
        const CValue clock = Var(self, v_iPlayDur).get();
        const CValue position = Var(self, v_playerPosition).get();
        if (clock > 26 && clock < 33)
            reason = GateReason(1, Var(self, v_gameObstacle1).get(), Var(self, v_gameScale1).get(), position);
        else if (clock > 58 && clock < 65)
            reason = GateReason(2, Var(self, v_gameObstacle2).get(), Var(self, v_gameScale2).get(), position);
        else if (clock > 90 && clock < 97)
            reason = GateReason(3, Var(self, v_gameObstacle3).get(), Var(self, v_gameScale3).get(), position);
        if (reason > 0) hit = 1;
    }
    frame.line(60);
    if (tunnel && hit >= 1 && DebugLog_On()) {
        frame.call(fn_scr_debug_message, CValue("HACKING MINIGAME FAILED - SCALE: ") +
                                             frame.call(fn_string, Var(self, v_gameScale1).get()) + CValue(" ") +
                                             frame.call(fn_string, Var(self, v_gameScale2).get()) + CValue(" ") +
                                             frame.call(fn_string, Var(self, v_gameScale3).get()) +
                                             CValue(" REASON: ") + frame.call(fn_string, reason));
    }
    return frame.ret(hit);
}

GameScript g_script("scrMiniGameCollisions", &Script);

}  // namespace
