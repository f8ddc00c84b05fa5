// scr_block_draw: a block's drawing and the per-frame work kept with it: the
// auto-edge tile after a raise, the animation, the upright placement of a
// rotated or flipped block, the snow swap, the drawn frame, the body (once per
// instance of object 123), the hit flash, the corner marks, the platform arrow
// and the hint on blocks that have become breakable.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/folder_names.h"

namespace {

constexpr int kWhite = 16777215;
// The skill that shows breakable blocks to a shielded player, and the story
// relation and its value that show them through the scanner.
constexpr int kHintSkill = 66;
constexpr int kScanRelation = 7;
constexpr int kScanRelationValue = 8;
constexpr int kHoldFrames = 20;

// Inline: every block in view asks it each frame, and a call costs more
// than the compare. The helpers marked flatten run for every block in view
// too: the reads and compares they are made of are inlined into them.
[[gnu::always_inline]] inline bool Is(ZMObjectBase* self, int32_t object) {
    return Builtin(self, b_object_index).get() == CValue(object);
}

[[gnu::flatten]] void Tiling(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(5);
    if (Var(self, v_autoedgeVar).get() == CValue(1)) {
        if (Global(gv_autoedge).get() > CValue(0)) {
            Var(self, v_autoedge_update) = 1;
        } else if (Var(self, v_autoedge_update).get() > CValue(0)) {
            Builtin(self, b_image_index) = frame.call(fn_scr_block_col);
            Var(self, v_autoedge_update) = 0;
        }
    } else if (Global(gv_stop).get() == CValue(0) &&
               Var(self, v_anim).get() + Var(self, v_scratch).get() > CValue(0)) {
        frame.call(fn_scr_block_anim);
    }
}

[[gnu::flatten]] void Snow(ZMObjectBase* self) {
    if (!(Var(self, v_snow).get() > CValue(0))) return;
    if (Builtin(self, b_sprite_index).get() == CValue(spr::stone_block)) {
        Var(self, v_sprite) = spr::spr_176;
        Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
    }
    if (Builtin(self, b_sprite_index).get() == CValue(spr::castle_block)) {
        Var(self, v_sprite) = spr::spr_181;
        Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
    }
    Var(self, v_snow) = 0;
}

// The placement of a rotated or flipped block becomes its frame, once.
void PlacementFix(ZMObjectBase* self) {
    if (!(Var(self, v_setImg).get() > CValue(0))) return;
    const CValue sprite = Builtin(self, b_sprite_index).get();
    auto angle = [&] { return Builtin(self, b_image_angle).get(); };
    auto yscale = [&] { return Builtin(self, b_image_yscale).get(); };
    auto width = [&] { return Builtin(self, b_sprite_width).get(); };
    auto height = [&] { return Builtin(self, b_sprite_height).get(); };
    int f = 0;
    if (sprite == CValue(spr::spr_1563)) {
        if (angle() == CValue(180) && yscale() == CValue(1)) {
            f = 1;
            Builtin(self, b_x) -= width();
            Builtin(self, b_y) -= height();
            Builtin(self, b_image_angle) = 0;
        }
        if (angle() == CValue(0) && yscale() == CValue(-1)) {
            f = 1;
            Builtin(self, b_y) += height();
            Builtin(self, b_image_yscale) = 1;
        }
    }
    if ((sprite == CValue(spr::spr_98) || sprite == CValue(spr::spr_1268)) && yscale() == CValue(-1)) {
        f = 1;
        Builtin(self, b_image_yscale) = 1;
    }
    if (sprite == CValue(spr::spr_97) && Builtin(self, b_image_index).get() == CValue(0)) {
        if (yscale() == CValue(-1) && angle() == CValue(0)) {
            f = 1;
            Builtin(self, b_y) += height();
            Builtin(self, b_image_yscale) = 1;
        }
        if (angle() == CValue(180) && yscale() == CValue(1)) {
            f = 1;
            Builtin(self, b_x) -= width();
            Builtin(self, b_y) -= height();
            Builtin(self, b_image_angle) = 0;
        }
        if (angle() == CValue(270)) {
            f = 2;
            Builtin(self, b_x) -= width();
            Builtin(self, b_image_angle) = 0;
        }
        if (angle() == CValue(90)) {
            f = 3;
            Builtin(self, b_y) -= height();
            Builtin(self, b_image_angle) = 0;
        }
    }
    if (f > 0) Builtin(self, b_image_index) = f;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_setImg) = 0;
}

void Body(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(60);
    const CValue sprite = Var(self, v_sprite).get();
    if (sprite == CValue(spr::spr_89) || sprite == CValue(spr::spr_91) || sprite == CValue(spr::vr_block) ||
        sprite == CValue(spr::vr_block_red))
        return;
    const CValue frameNo = frame.call(fn_round, Var(self, v_imm).get());
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue sx = Builtin(self, b_image_xscale).get();
    const CValue sy = Builtin(self, b_image_yscale).get();
    const CValue angle = Builtin(self, b_image_angle).get();
    const CValue alpha = Builtin(self, b_image_alpha).get();
    for (ZMObjectBase* painter : frame.with(obj::block_body_anchor)) {
        (void)painter;
        frame.call(fn_draw_sprite_ext, sprite, frameNo, x, y, sx, sy, angle, kWhite, alpha);
    }
}

[[gnu::flatten]] void HoldDown(ZMObjectBase* self) {
    if (Global(gv_move_down).get() > CValue(0) &&
        Global(gv_move_left).get() + Global(gv_move_right).get() == CValue(0)) {
        if (Var(self, v_pmov_down_hold).get() < CValue(kHoldFrames))
            Var(self, v_pmov_down_hold) += 1;
        else
            Var(self, v_pmov_down_set) = 1;
    } else {
        Var(self, v_pmov_down_hold) = 0;
        Var(self, v_pmov_down_set) = 0;
    }
}

CValue PlayerDistance(ScriptFrame& frame) {
    return frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get());
}

void PlatformArrow(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_platform).get() != CValue(1) || Is(self, obj::o_block_chaspa)) return;
    frame.line(80);
    CValue alpha = 0.4;
    if (Var(self, v_pmov_down_set).get() > CValue(0)) {
        alpha = 1;
        if (Var(self, v_iimx).get() < CValue(8))
            Var(self, v_iimx) += 0.04;
        else
            Var(self, v_iimx) = 2;
    } else {
        Var(self, v_iimx) += 0.1;
    }
    frame.line(90);
    if (PlayerDistance(frame) < CValue(48) && Var(self, v_waterBlock).get() == CValue(0)) {
        const CValue d = Global(gv_playery).get() > Builtin(self, b_y).get() ? CValue(-1) : CValue(1);
        const int32_t arrow = Var(self, v_spw).get() < CValue(22) ? spr::spr_289 : spr::spr_134;
        frame.call(fn_draw_sprite_ext, arrow, frame.call(fn_floor, Var(self, v_iimx).get()), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get(), 1, d, 0, kWhite, alpha);
    }
}

void BreakableHint(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_destroyableSet).get() != CValue(0) || Var(self, v_destroyable).get() != CValue(1)) return;
    frame.line(100);
    bool hint = false;
    const CValue skill = Global(gv_skill).get();
    const CValue relations = Global(gv_player_relations).get();
    if (skill.isArray() && skill.length() > kHintSkill && skill[kHintSkill] == CValue(1) &&
        Global(gv_player_shield).get() > CValue(0)) {
        hint = true;
    } else if (relations.isArray() && relations.length() > kScanRelation &&
               relations[kScanRelation] == CValue(kScanRelationValue) && Global(gv_firemode).get() == CValue(0)) {
        if (Var(self, v_blinkException).get() > CValue(0) && Var(self, v_hit).get() < CValue(0.1)) Var(self, v_hit) = 1;
        hint = true;
    }
    frame.line(110);
    if (!hint) {
        Var(self, v_desPing) = 0;
        return;
    }
    if (!(PlayerDistance(frame) < CValue(160))) return;
    Var(self, v_desPing) += 0.1;
    const CValue ping = Var(self, v_desPing).get();
    frame.call(fn_draw_sprite_ext, spr::spr_41, frame.call(fn_floor, ping), Builtin(self, b_x).get(),
               Builtin(self, b_y).get(), 1, 1, 0, kWhite, frame.call(fn_clamp, ping / CValue(12), 0, 0.6));
}

// Everything after the first line: the drawing of a block in view or on the
// move. Out of line, so a still block out of view, which returns at the
// first line, runs in a small frame.
[[gnu::noinline]] void InViewDraw(ScriptFrame& frame, ZMObjectBase* self) {
    Tiling(frame, self);
    frame.line(20);
    Snow(self);
    frame.line(30);
    PlacementFix(self);
    frame.line(50);
    if (Global(gv_stop).get() == CValue(0)) {
        if (Is(self, obj::o_block_6416_fb) || Is(self, obj::o_block_6416_fbr))
            Var(self, v_imm) += 0.9;
        else
            Var(self, v_imm) = Builtin(self, b_image_index).get();
    }
    Body(frame, self);
    frame.line(65);
    if (Var(self, v_destroyable).get() > CValue(0) || Is(self, obj::o_block_zapfen) ||
        Global(gv_iScan).get() == Builtin(self, b_id).get())
        frame.call(fn_scr_fx_hit);
    frame.line(70);
    HoldDown(self);
    frame.line(75);
    if (Var(self, v_hit).get() == CValue(0) &&
        (Var(self, v_s_em1).get() > CValue(15) || Var(self, v_s_em2).get() > CValue(15) ||
         Var(self, v_s_em3).get() > CValue(15) || Var(self, v_s_em4).get() > CValue(15)))
        frame.call(fn_scr_block_edge);
    PlatformArrow(frame, self);
    BreakableHint(frame, self);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_block_draw, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_oov).get() != CValue(0) && Var(self, v_move).get() != CValue(1)) return frame.ret();
    InViewDraw(frame, self);
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_block_draw, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_block_draw) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_block_draw", &Script);
GameGlobalScript g_file("scr_block_draw", 10, &FileInit);

}  // namespace
