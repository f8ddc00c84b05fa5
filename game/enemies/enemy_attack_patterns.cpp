// Scripted attack patterns: the rotating boss's laser and rocket phases and
// minions, the ark boss's gun that follows its animation and its shot cycle,
// the mirror boss's minion and height-dependent shots, the cargo boss's twin
// spawns, the swamp boss's hands and sky volleys, the mounted defender's
// blind sides and the turret gun's side marker.
#include "game/builtin_names.h"
#include "game/enemies/enemy_attack_patterns.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

bool Kind(ZMObjectBase* self, double kind) { return ReadVar(self, v_kitype) == CValue(kind); }
bool Is(ZMObjectBase* self, int32_t object) { return ReadBuiltin(self, b_object_index) == CValue(object); }
bool Exists(ScriptFrame& frame, int32_t object) { return frame.call(fn_instance_exists, object).truth(); }

// The gun height of the ark boss by its animation step.
void ArkGunHeight(ScriptFrame& frame, ZMObjectBase* self) {
    const int32_t n = frame.call(fn_round, ReadVar(self, v_sui)).toInt();
    switch (n) {
    case 0: case 1: case 2: case 15: case 16: case 17: Var(self, v_fireoffsety) = -2; break;
    case 3: case 14: Var(self, v_fireoffsety) = -4; break;
    case 4: case 13: Var(self, v_fireoffsety) = -8; break;
    case 5: case 6: case 11: case 12: Var(self, v_fireoffsety) = -16; break;
    case 7: case 8: case 9: case 10: Var(self, v_fireoffsety) = -20; break;
    default: break;
    }
}

void RotabossPrepare(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const CValue px = Global(gv_playerx).get();
    if (frame.call(fn_instance_number, obj::o_enemy_bird) < CValue(1) + Global(gv_hardmode).get() &&
        x > px - CValue(32) && x < px + CValue(32) && y < CValue(196))
        frame.call(fn_scr_create_depth, x + frame.call(fn_irandom_range, -32, 32),
                   y + frame.call(fn_irandom_range, 24, 40), 600, obj::o_enemy_bird);
    const CValue phase = ReadVar(self, v_phase);
    if (phase < CValue(4)) {
        if (Exists(frame, obj::o_bossrocket_v)) {
            Var(self, v_firecd) = 10;
        } else {
            Var(self, v_ammotype) = obj::o_bosslaser;
            Var(self, v_firecd_init) = 140;
        }
    } else if (phase < CValue(8)) {
        Var(self, v_ammotype) = obj::o_bossrocket_v;
        Var(self, v_firecd_init) = 20;
    } else {
        Var(self, v_phase) = 0;
    }
}

}  // namespace

void EnemyPattern_Prepare(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(200);
    if (Kind(self, 41)) Var(self, v_ammotype) = obj::enemy_shot;
    if (Kind(self, 40) && (ReadVar(self, v_phase) == CValue(0) || ReadVar(self, v_phase) == CValue(2)))
        Var(self, v_ammotype) = obj::enemy_shot;
    if (Kind(self, 10)) {
        const CValue x = ReadBuiltin(self, b_x);
        const CValue y = ReadBuiltin(self, b_y);
        if (ReadVar(self, v_hp) < ReadVar(self, v_hpmax) * CValue(0.8) && !Exists(frame, obj::o_enemy_mirrorbug) &&
            ReadVar(self, v_ammotype) == CValue(obj::o_bulletrota))
            frame.call(fn_scr_create_depth, x, y - CValue(4) + ReadVar(self, v_fireoffsety), 0, obj::o_enemy_mirrorbug);
        const CValue gap = frame.call(fn_abs, Global(gv_playery).get() / CValue(20) - y / CValue(20));
        Var(self, v_ammotype) = gap < CValue(2) ? obj::o_bulletrota : obj::lob_shot;
    }
    if (Kind(self, 30)) {
        const CValue sec = ReadVar(self, v_secFire);
        Var(self, v_ammotype) = sec >= CValue(2) && sec <= CValue(6) ? obj::o_chainbomb : obj::o_bosslaser;
        if (ReadVar(self, v_secFire) < CValue(4)) {
            frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y) + CValue(1.5) * ReadVar(self, v_fireoffsety), -400,
                       obj::o_bossrocket_h);
            Var(self, v_secFire) += 1;
        }
    }
    if (Kind(self, 12)) RotabossPrepare(frame, self);
    if (Is(self, obj::o_enemy_arkboss)) ArkGunHeight(frame, self);
}

void EnemyPattern_Expiry(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(220);
    if (Kind(self, 12)) Var(self, v_phase) += 1;
    if (Is(self, obj::o_enemy_arkboss)) {
        if (ReadVar(self, v_phase) < CValue(6)) {
            Var(self, v_ammotype) = obj::ark_boss_shot;
            frame.call(fn_scr_sfx, 53);
            Var(self, v_phase) += 1;
        } else {
            Var(self, v_phase) = 0;
            frame.call(fn_scr_sfx, 17);
            Var(self, v_fireoffsety) = 16;
            Var(self, v_ammotype) = obj::o_arkboss_weapon;
        }
    }
    if (Is(self, obj::o_enemy_techboss)) Var(self, v_ammotype) = obj::tech_boss_shot;
}

bool EnemyPattern_Facing(ScriptFrame& frame, ZMObjectBase* self, bool facing) {
    frame.line(230);
    if (Is(self, obj::o_enemy_spimin)) {
        struct Veto {
            double yscale, angle;
            int side;  // 0 above, 1 below, 2 right, 3 left
        };
        static const Veto kVetoes[] = {{1, 0, 0},   {-1, 180, 0}, {-1, 0, 1}, {1, 180, 1},
                                       {1, 270, 2}, {-1, 90, 2},  {1, 90, 3}, {-1, 270, 3}};
        const CValue px = Global(gv_playerx).get();
        const CValue py = Global(gv_playery).get();
        const CValue x = ReadBuiltin(self, b_x);
        const CValue y = ReadBuiltin(self, b_y);
        for (const Veto& v : kVetoes) {
            if (ReadBuiltin(self, b_image_yscale) != CValue(v.yscale) || ReadBuiltin(self, b_image_angle) != CValue(v.angle)) continue;
            const bool blind = (v.side == 0 && py < y) || (v.side == 1 && py > y) || (v.side == 2 && px > x) ||
                               (v.side == 3 && px < x);
            if (blind) {
                Var(self, v_firecd) = ReadVar(self, v_firecd_init);
                facing = false;
            }
            break;
        }
    }
    if (Is(self, obj::objBossFish) && ReadBuiltin(self, b_x) > Global(gv_view_xw).get() + CValue(192)) facing = false;
    return facing;
}

void EnemyPattern_BeforeShot(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(240);
    if (!Kind(self, 24)) return;
    Var(self, v_fireoffsetx) = -ReadVar(self, v_fireoffsetx);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    if (ReadVar(self, v_phase) < CValue(4)) {
        Var(self, v_phase) += 1;
        const CValue phase = ReadVar(self, v_phase);
        if (phase == CValue(2) || phase == CValue(3)) {
            frame.call(fn_scr_create_depth, x - CValue(16), y - CValue(32), -400, obj::o_bossrocket_v);
            frame.call(fn_scr_create_depth, x + CValue(16), y - CValue(32), -400, obj::o_bossrocket_v);
        }
        if (phase == CValue(4)) frame.call(fn_scr_create_depth, x, y, 600, obj::o_stage_fire);
    } else {
        Var(self, v_phase) = 0;
    }
}

void EnemyPattern_AfterCreate(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(250);
    if (!Kind(self, 29)) return;
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    if (ReadVar(self, v_phase) < CValue(8)) {
        CValue choice = frame.call(fn_choose, 0, 1);
        if (Exists(frame, obj::o_swampboss_hand)) choice = 0;
        if (ReadVar(self, v_phase) > CValue(0)) {
            if (choice == CValue(0) || py < CValue(210)) {
                const CValue ox = ReadVar(self, v_fireoffsetx) * ReadBuiltin(self, b_image_xscale);
                const CValue gy = y + ReadVar(self, v_fireoffsety);
                frame.call(fn_scr_create_depth, x + ox, gy, -400, obj::o_attack_swampi);
                frame.call(fn_scr_create_depth, x - ox, gy, -400, obj::o_attack_swampi);
            } else {
                const CValue side = frame.call(fn_choose, -1, 1);
                const CValue hand = frame.call(fn_scr_create_depth, x - CValue(72) * side,
                                               frame.call(fn_clamp, py, 218, 280), -200, obj::o_swampboss_hand);
                for (ZMObjectBase* h : frame.with(hand)) Builtin(h, b_image_xscale) = side;
            }
        }
        if (!Exists(frame, obj::o_attack_swamp)) frame.call(fn_scr_create_depth, x, y + CValue(12), -400, obj::o_attack_swamp);
    } else {
        Global(gv_screenshake) = 1;
        for (CValue i = -128; i < CValue(128); i += frame.call(fn_irandom_range, 32, 48)) {
            const CValue drop = frame.call(fn_scr_create_depth, px + i, frame.call(fn_irandom_range, -32, -12), -400,
                                           obj::o_attack_swampi);
            for (ZMObjectBase* d : frame.with(drop)) Var(d, v_mode) = 1;
        }
    }
    frame.line(260);
    if (ReadVar(self, v_phase) > CValue(0)) {
        if (ReadVar(self, v_phase) < CValue(11))
            Var(self, v_phase) += 1;
        else
            Var(self, v_phase) = 1;
    }
    if (ReadVar(self, v_phase) == CValue(0) && ReadVar(self, v_hp) < ReadVar(self, v_hpmax) * CValue(0.82)) Var(self, v_phase) = 1;
}

void EnemyPattern_AfterAim(ScriptFrame& frame, ZMObjectBase* self, const CValue& shot) {
    frame.line(270);
    if (Kind(self, 26) && ReadVar(self, v_ammotype) == CValue(obj::o_bosslaser)) {
        const CValue angle = ReadBuiltin(self, b_image_angle);
        const CValue yscale = ReadBuiltin(self, b_image_yscale);
        const char* side = "up";
        if (angle == CValue(0) && yscale == CValue(-1)) side = "down";
        if (angle == CValue(90) && yscale == CValue(1)) side = "left";
        if (angle == CValue(180) && yscale == CValue(1)) side = "down";
        if (angle == CValue(270) && yscale == CValue(1)) side = "right";
        if (frame.call(fn_scrInstanceExists, shot).truth())
            for (ZMObjectBase* s : frame.with(shot)) Var(s, v_budir) = side;
    }
    if (Kind(self, 10) && ReadVar(self, v_ammotype) == CValue(obj::o_bulletrota)) {
        const CValue xscale = ReadBuiltin(self, b_image_xscale);
        const CValue aim = frame.call(fn_point_direction, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), Global(gv_playerx).get(),
                                      Global(gv_playery).get()) +
                           frame.call(fn_irandom_range, -8, 8);
        for (ZMObjectBase* s : frame.with(shot)) {
            Builtin(s, b_image_xscale) = xscale;
            Builtin(s, b_direction) = aim;
            Builtin(s, b_speed) = 0.1;
        }
    }
}
