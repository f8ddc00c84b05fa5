// objBossShip: the flying warship with four tanks on its deck. Its Draw runs
// the common enemy step (its movement flies and fires), then fires rocket
// volleys once a tank is gone or the player is above it, raises the next tank
// while the player is above, holds its hit points between bounds set by the
// tanks still alive (none left ends it), throws explosions as it weakens,
// carries its tanks, draws itself and, until it sinks, burns a player who
// passes its right side, lights the warning lamps and sweeps its scan lines.
// A ship beaten before goes in its Create without making its tanks.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

const GameVariable* const kTankUp[4] = {&v_tankUp1, &v_tankUp2, &v_tankUp3, &v_tankUp4};
const GameVariable* const kMyTank[4] = {&v_myTank1, &v_myTank2, &v_myTank3, &v_myTank4};

constexpr double kGroundY = 296;
// The deck: the first slot's offset from x, the spacing and how high a tank rises.
constexpr double kDeckX = 72;
constexpr double kSlot = 32;
constexpr double kRaised = -24;
constexpr double kTankBehind = 100;
constexpr double kRocketCooldown = 240;
constexpr double kCooldownPerMode = 20;
// Hit-point bounds per live tank, as parts of hpmax.
constexpr double kCapPerTank = 0.25;
constexpr double kFloorPerTank = 0.12;
constexpr double kExplosionCap = 8;
// The beam's emitter, its reach and the warning lamps.
constexpr double kEmitterX = -80;
constexpr double kEmitterY = 16;
constexpr double kBeamReach = 248;
constexpr double kBeamDamage = 2;
constexpr double kLampHeight = 220;
constexpr double kScanRange = 64;
constexpr double kWhite = 16777215;
constexpr double kRed = 255;
constexpr double kMagenta = 16711935;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossShip_Create_0, self, other);
    frame.line(1);
    Var(self, v_yyy) = ReadBuiltin(self, b_y);
    Var(self, v_xxx) = ReadBuiltin(self, b_x);
    Var(self, v_yini) = 0;
    Var(self, v_destrox) = 1;
    Var(self, v_iim) = 0;
    Var(self, v_swah) = 0;
    Var(self, v_swar) = 0;
    Var(self, v_groundY) = kGroundY;
    frame.line(9);
    frame.call(fn_scr_enemy_init);
    frame.line(10);
    frame.call(fn_scr_boss_init);
    frame.line(11);
    Var(self, v_scanUp) = 0;
    Var(self, v_scanUpSet) = 0;
    for (const GameVariable* up : kTankUp) Var(self, *up) = 0;
    Var(self, v_rocketCd) = 0;
    // A ship already beaten is gone by now: it leaves no tanks behind.
    frame.line(19);
    if (!frame.call(fn_instance_exists, ReadBuiltin(self, b_id)).truth()) return;
    for (int k = 0; k < 4; ++k)
        Var(self, *kMyTank[k]) = frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x) + CValue(60 + 40 * k), ReadBuiltin(self, b_y),
                                            ReadBuiltin(self, b_depth) + CValue(kTankBehind), obj::objBossShipTank);
}

// Three rockets in front of the ship whenever the cool-down is over, none
// while rockets are still about or outside the fight phase.
void Rockets(ScriptFrame& frame, ZMObjectBase* self, const CValue& tanks) {
    frame.line(24);
    if (!(tanks < CValue(4) || Global(gv_playery).get() < ReadBuiltin(self, b_y))) return;
    if (ReadVar(self, v_rocketCd) > CValue(0)) {
        Var(self, v_rocketCd) -= 1;
        return;
    }
    frame.line(27);
    if (!frame.call(fn_instance_exists, obj::o_bossrocket_v).truth() && ReadVar(self, v_phase) == CValue(1)) {
        const CValue x = ReadBuiltin(self, b_x);
        const CValue y = ReadBuiltin(self, b_y) - CValue(32);
        const CValue depth = ReadBuiltin(self, b_depth) - CValue(100);
        for (double dx : {-16.0, 8.0, 32.0}) frame.call(fn_scr_create_depth, x + CValue(dx), y, depth, obj::o_bossrocket_v);
    }
    frame.line(32);
    Var(self, v_rocketCd) =
        CValue(kRocketCooldown) - CValue(kCooldownPerMode) * (Global(gv_hardmode).get() + Global(gv_hardcore).get());
}

// The tank to rise is chosen by the count: four left raises tank 1, one left tank 4.
void RaiseTank(ScriptFrame& frame, ZMObjectBase* self, const CValue& tanks) {
    frame.line(35);
    if (!(Global(gv_playery).get() < ReadBuiltin(self, b_y))) return;
    for (int k = 0; k < 4; ++k) {
        if (tanks != CValue(4 - k)) continue;
        if (ReadVar(self, *kTankUp[k]) > CValue(kRaised)) Var(self, *kTankUp[k]) -= 1;
    }
}

void Bounds(ScriptFrame& frame, ZMObjectBase* self, const CValue& tanks) {
    frame.line(42);
    if (!(ReadVar(self, v_phase) > CValue(0) && Global(gv_loading).get() == CValue(0) && Global(gv_stop).get() == CValue(0)))
        return;
    const CValue hpmax = ReadVar(self, v_hpmax);
    const CValue low = hpmax * CValue(kFloorPerTank) * tanks;
    if (ReadVar(self, v_hp) < low) Var(self, v_hp) = low;
    frame.line(45);
    const CValue cap = hpmax * CValue(kCapPerTank) * tanks;
    if (ReadVar(self, v_hp) > cap) Var(self, v_hp) = cap;
}

void ExplosionPair(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    frame.call(fn_scr_create_depth, x + frame.call(fn_irandom_range, -220, 0),
               y + frame.call(fn_irandom_range, -32, 32), -400, obj::o_fx_explosion);
    frame.call(fn_scr_create_depth, x + frame.call(fn_irandom_range, 0, 220),
               y + frame.call(fn_irandom_range, -32, 32), -400, obj::o_fx_explosion);
}

void Explosions(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(48);
    const CValue hpmax = ReadVar(self, v_hpmax);
    if (!(ReadVar(self, v_hp) < hpmax * CValue(0.4))) return;
    if (frame.call(fn_irandom, 100) > CValue(98)) ExplosionPair(frame, self);
    frame.line(52);
    if (!(ReadVar(self, v_hp) < hpmax * CValue(0.2))) return;
    if (frame.call(fn_irandom, 100) > CValue(98)) ExplosionPair(frame, self);
    frame.line(55);
    if (ReadVar(self, v_hp) <= hpmax * CValue(0.1) &&
        frame.call(fn_instance_number, obj::o_fx_explosion) < CValue(kExplosionCap))
        ExplosionPair(frame, self);
}

// The tanks sit on their deck slots; a lost tank's slot shows its wreck.
void Deck(ScriptFrame& frame, ZMObjectBase* self, const bool (&alive)[4]) {
    frame.line(60);
    const CValue deckX = ReadBuiltin(self, b_x) + CValue(kDeckX);
    const CValue y = ReadBuiltin(self, b_y);
    for (int k = 0; k < 4; ++k) {
        const CValue up = ReadVar(self, *kTankUp[k]);
        const CValue sx = deckX + CValue(kSlot * k);
        const CValue sy = y + up;
        if (!alive[k]) {
            frame.call(fn_draw_sprite, spr::spr_885, 0, sx, sy);
            continue;
        }
        for (ZMObjectBase* tank : frame.with(ReadVar(self, *kMyTank[k]))) {
            Builtin(tank, b_x) = sx;
            Builtin(tank, b_y) = sy;
            if (k == 0 || up < CValue(0)) Var(tank, v_iVulnerable) = 1;
        }
    }
}

// A player beyond the ship's right side is burnt by the beam; the lamps warn before.
void Beam(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = ReadBuiltin(self, b_x);
    const CValue frameIndex = ReadBuiltin(self, b_image_index);
    const CValue px = Global(gv_playerx).get();
    frame.line(70);
    if (px > x + CValue(kBeamReach) && Global(gv_player_exists).get() > CValue(0)) {
        const CValue ex = x + CValue(kEmitterX);
        const CValue ey = ReadBuiltin(self, b_y) + CValue(kEmitterY);
        const CValue tx = px;
        const CValue ty = Global(gv_playery).get() - CValue(16);
        const CValue length = frame.call(fn_point_distance, ex, ey, tx, ty);
        const CValue angle = frame.call(fn_point_direction, ex, ey, tx, ty);
        frame.call(fn_draw_sprite_ext, spr::beam_body, frameIndex, ex, ey, length / CValue(16), 1, angle, kWhite, 1);
        frame.call(fn_draw_sprite, spr::beam_end_cap, frameIndex, tx, ty);
        frame.line(78);
        frame.call(fn_scr_sfx, 74);
        frame.call(fn_scr_hpup, -kBeamDamage);
    }
    frame.line(81);
    const struct {
        double near, at;
    } lamps[] = {{160, 224}, {176, 240}, {192, 256}};
    for (const auto& lamp : lamps)
        if (px > x + CValue(lamp.near)) frame.call(fn_draw_sprite, spr::marker, frameIndex, x + CValue(lamp.at), kLampHeight);
}

void Scan(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(85);
    if (Global(gv_stop).get() == CValue(0)) {
        if (ReadVar(self, v_scanUpSet) == CValue(0)) {
            if (ReadVar(self, v_scanUp) < CValue(kScanRange))
                Var(self, v_scanUp) += 1;
            else
                Var(self, v_scanUpSet) = 1;
        }
        if (ReadVar(self, v_scanUpSet) == CValue(1)) {
            if (ReadVar(self, v_scanUp) > CValue(0))
                Var(self, v_scanUp) -= 1;
            else
                Var(self, v_scanUpSet) = 0;
        }
    }
    frame.line(95);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue ex = x + CValue(kEmitterX);
    const CValue ey = ReadBuiltin(self, b_y) + CValue(kEmitterY);
    const CValue ground = ReadVar(self, v_groundY);
    const CValue scan = ReadVar(self, v_scanUp);
    frame.call(fn_draw_set_alpha, frame.call(fn_random_range, 0.2, 0.4));
    frame.call(fn_draw_line_color, ex, ey, x + CValue(240) + scan, ground, kRed, kMagenta);
    frame.call(fn_draw_line_color, ex, ey, x + CValue(kBeamReach) - scan, ground, kRed, kMagenta);
    frame.call(fn_draw_set_alpha, 1);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossShip_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(3);
    bool alive[4];
    for (int k = 0; k < 4; ++k) alive[k] = frame.call(fn_instance_exists, ReadVar(self, *kMyTank[k])).truth();
    const CValue tanks = frame.call(fn_instance_number, obj::objBossShipTank);
    Rockets(frame, self, tanks);
    RaiseTank(frame, self, tanks);
    Bounds(frame, self, tanks);
    Explosions(frame, self);
    Deck(frame, self, alive);
    frame.line(66);
    frame.call(fn_scr_enemy_draw);
    if (!(ReadVar(self, v_phase) < CValue(2))) return;
    Beam(frame, self);
    Scan(frame, self);
}

GameEvent g_create("objBossShip", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objBossShip", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
