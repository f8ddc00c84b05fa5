// scrEnemyMoveEnigma: the Enigma boss. Pins its two saw blades to its sides,
// shows its damage stage by eighths of its health (flashing and glitching the
// screen on each change), bursts into explosions when low, and runs its
// cycle: hidden under the floor until hit, rising, hunting the player until
// its health drops past the next catch (80, 60, 40, 20 %), retreating immune
// while the arena's wave is fought, then sinking open to be hurt, and up
// again. The body takes the phase from it on every call.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/boss_instances.h"
#include "game/enemies/folder_names.h"

namespace {

// Drives the Enigma boss from its phase and health. Each call of Script places the blades,
// skipping one that BossInstance does not find, shows the damage stage, adds explosions, runs one
// step of the phase cycle and hands the resulting phase to the body. The cycle goes from 0 to 4
// and back to 1: health ends phases 0 and 2, height ends 1, and the v_phasecd countdown holds the
// boss in 3 and 4. v_hpCatch, worked out from v_hpCatchBase, is the health below which a hunt
// ends.
void Blades(ZMObjectBase* self) {
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    if (ZMObjectBase* left = BossInstance(ReadVar(self, v_mySwingL))) {
        Builtin(left, b_image_xscale) = -1;
        Builtin(left, b_x) = x - CValue(12);
        Builtin(left, b_y) = y + CValue(12);
    }
    if (ZMObjectBase* right = BossInstance(ReadVar(self, v_mySwingR))) {
        Builtin(right, b_x) = x + CValue(12);
        Builtin(right, b_y) = y + CValue(12);
    }
}

// The damage stage, 0 at more than 7/8 of full health up to 7 at 1/8 or less.
int Stage(const CValue& hp, const CValue& hpmax) {
    // With hpmax 800 and hp 500, the limits 700, 600 and 500 fail, as the test is strict, and 400
    // passes, giving stage 3.
    for (int stage = 0; stage < 7; ++stage)
        if (hp > hpmax * CValue(0.875 - 0.125 * stage)) return stage;
    return 7;
}

void ShowStage(ZMObjectBase* self, const CValue& hp, const CValue& hpmax) {
    const int stage = Stage(hp, hpmax);
    if (stage == 0) {
        Builtin(self, b_image_index) = 0;
        return;
    }
    // image_index serves as the memory of the last stage shown, so the flash and glitch start on a
    // change and not on every call.
    if (ReadBuiltin(self, b_image_index) != CValue(stage)) {
        Global(gv_stage_flash) = 0.2;
        Global(gv_glitch) = 20;
        Builtin(self, b_image_index) = stage;
    }
}

// The limits nest and the explosions add up: with hpmax 1000, hp 300 makes one explosion call, 150
// two and 90 three.
void Burst(ScriptFrame& frame, ZMObjectBase* self, const CValue& hp, const CValue& hpmax) {
    if (!(hp < hpmax * CValue(0.4))) return;
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    frame.call(fn_scrExplosions, x, y, 128, 128, 1, 1);
    if (!(hp < hpmax * CValue(0.2))) return;
    frame.call(fn_scrExplosions, x, y, 128, 128, 2, 2);
    if (hp < hpmax * CValue(0.1)) frame.call(fn_scrExplosions, x, y, 128, 128, 2, 2);
}

void Cycle(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue phase = ReadVar(self, v_phase);
    const CValue hp = ReadVar(self, v_hp);
    const CValue hpmax = ReadVar(self, v_hpmax);
    if (phase == CValue(0)) {
        frame.line(30);
        Builtin(self, b_y) = 520;
        if (hp < hpmax) {
            Global(gv_screenshake) = 1;
            // With hpmax 1000 and a base of 0.8, the first hunt ends below 800.
            Var(self, v_hpCatch) = hpmax * ReadVar(self, v_hpCatchBase);
            frame.call(fn_scr_sfx, 58);
            Var(self, v_phase) = 1;
        }
    } else if (phase == CValue(1)) {
        frame.line(38);
        Var(self, v_takeDamage) = 1;
        if (ReadBuiltin(self, b_y) <= CValue(399)) {
            // Loaded here for phase 3, as phase 2 does not touch it: the retreat lasts at least
            // 320 calls.
            Var(self, v_phasecd) = 320;
            Var(self, v_countUp) += 1;
            frame.call(fn_scr_sfx, 71);
            Var(self, v_phase) = 2;
        } else {
            Global(gv_screenshake) = 1;
            Builtin(self, b_y) -= 1;
        }
    } else if (phase == CValue(2)) {
        frame.line(48);
        Var(self, v_takeDamage) = 1;
        // Passing its own y as the target leaves only the player's x to follow.
        frame.call(fn_scrMove, Global(gv_playerx).get(), ReadBuiltin(self, b_y), 0.5, 8);
        const CValue catchAt = ReadVar(self, v_hpCatch);
        // A catch of 0 or less never ends the hunt, so after the last catch the boss does not
        // retreat again.
        if (hp < catchAt && catchAt > CValue(0)) {
            frame.call(fn_scr_sfx, 51);
            Var(self, v_phase) = 3;
        }
    } else if (phase == CValue(3)) {
        frame.line(55);
        frame.call(fn_scrMove, 504, 320, 0.5, 1);
        Var(self, v_takeDamage) = 0;
        Global(gv_useMe) = ReadVar(self, v_countUp);
        if (ReadVar(self, v_phasecd) > CValue(0)) {
            Var(self, v_phasecd) -= 1;
        } else if (frame.call(fn_instance_number, obj::enemy_parent) < CValue(3)) {
            Var(self, v_takeDamage) = 1;
            Var(self, v_phase) = 4;
            Var(self, v_phasecd) = 440;
        }
    } else if (phase == CValue(4)) {
        frame.line(66);
        Var(self, v_takeDamage) = 1;
        // From y 320, sinking to 496 takes 176 calls, which leaves 264 of the 440 at the bottom.
        if (ReadBuiltin(self, b_y) < CValue(496)) Builtin(self, b_y) += 1;
        if (ReadVar(self, v_phasecd) > CValue(0)) {
            Var(self, v_phasecd) -= 1;
        } else {
            frame.call(fn_scr_sfx, 58);
            if (ReadVar(self, v_hpCatchBase) > CValue(0)) {
                // Lowered before the new catch is worked out: 0.8 becomes 0.6, and with hpmax 1000
                // the next catch is at 600.
                Var(self, v_hpCatchBase) -= 0.2;
                Var(self, v_hpCatch) = hpmax * ReadVar(self, v_hpCatchBase);
            }
            Var(self, v_phase) = 1;
        }
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveEnigma, self, other, argc, args);
    ZMObjectBase* const boss = self;
    frame.line(1);
    Blades(boss);
    frame.line(10);
    const CValue hp = ReadVar(boss, v_hp);
    const CValue hpmax = ReadVar(boss, v_hpmax);
    ShowStage(boss, hp, hpmax);
    frame.line(20);
    Burst(frame, boss, hp, hpmax);
    Cycle(frame, boss);
    frame.line(80);
    // Read again after Cycle, so the body gets a phase change on the same call.
    const CValue phase = ReadVar(boss, v_phase);
    for (ZMObjectBase* body : frame.with(obj::objBossEnigmaBody)) Var(body, v_phase) = phase;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveEnigma, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveEnigma) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveEnigma", &Script);
GameGlobalScript g_file("scrEnemyMoveEnigma", 10, &FileInit);

}  // namespace
