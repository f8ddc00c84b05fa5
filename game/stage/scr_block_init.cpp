// scr_block_init: gives a block instance the shared block variables, its
// object's settings (sprite, hit points, breakability, falling, animation,
// platform, auto-edge), its hit points and its scanner entry.
#include <initializer_list>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/folder_names.h"

namespace {

// Hit points and breaking.
// Falling, floating and pushing.
// Moving blocks and unlocks.
// One-way platforms.
// Looks and tiling.

// How a per-object setting gets its value.
enum class Kind {
    Value,       // the number given
    Coins,       // a whole number from 0 to 2
    Frame,       // image_index: a whole number from 0 to image_number - 1
    HardBlast,   // explode: 1, or 3 in hard mode
};

// One assignment of the table. value is read for Kind::Value alone; the other kinds work theirs
// out in ApplyRow. variable may be null with Kind::Frame only, because ApplyRow dereferences it
// for every other kind.
struct Setting {
    const GameVariable* variable;  // null for image_index
    double value = 0;
    Kind kind = Kind::Value;
};

// Both lists only refer to their elements. Those live as long as kRows because the rows are
// brace-initialised in place there; a Row built inside a helper function and returned would be
// left with dangling lists.
struct Row {
    int32_t object;
    std::initializer_list<int32_t> sprites;  // one picked at random
    std::initializer_list<Setting> settings;  // applied in this order
};

Setting Set(const GameVariable& variable, double value) { return {&variable, value, Kind::Value}; }
// These three are copied into the rows while kRows is being initialised, so they have to stay
// above it.
const Setting kCoins{&v_dropcoin, 0, Kind::Coins};
const Setting kFrame{nullptr, 0, Kind::Frame};
const Setting kHardBlast{&v_explode, 0, Kind::HardBlast};

// The settings of a loose crate: breakable by shots, pushable, carried by
// conveyors, falling, blasting when it breaks and dropping coins.
#define CRATE(blast) Set(v_destroyable, 1), Set(v_anim, 1), Set(v_roll, 1), Set(v_bottom, 0), blast, kCoins, \
                     Set(v_canMove, 1), Set(v_explosion, 1)
// Differs from CRATE in v_anim 0 and the random frame. The two belong together: Script gives
// blocks with v_anim 1 a new image_index after the row, which would overwrite the frame picked
// here.
#define BOX(blast) Set(v_destroyable, 1), Set(v_anim, 0), Set(v_roll, 1), Set(v_bottom, 0), blast, kCoins, \
                   Set(v_canMove, 1), Set(v_explosion, 1), kFrame

// Each row lists settings laid over Defaults, so anything left out keeps its default: o_block_1616
// gets v_scratch 1 and stays at v_hpmax 5 and v_imspd 0.1. Within a row a later entry for the same
// variable wins. Only the first row of an object is ever used. v_hp has no place here, since
// Script copies it from v_hpmax afterwards.
const Row kRows[] = {
    {obj::objBlockIon128, {spr::spr_1563}, {Set(v_bottom, 1), Set(v_imspd, 1)}},
    {obj::obj_24, {spr::spr_1268}, {Set(v_bottom, 1)}},
    {obj::obj_298, {spr::spr_705}, {Set(v_bottom, 1), Set(v_anim, 1), Set(v_imspd, 1)}},
    {obj::obj_475, {spr::spr_233}, {Set(v_bottom, 1), Set(v_anim, 1), Set(v_imspd, 1)}},
    {obj::o_block_1616, {spr::spr_95}, {Set(v_scratch, 1)}},
    {obj::o_block_spike, {spr::spr_152}, {}},
    {obj::o_block_round16, {spr::spr_100}, {CRATE(Set(v_explode, 1)), Set(v_imspd, 1)}},
    {obj::o_block_1616_switch, {spr::spr_112}, {Set(v_bottom, 1), Set(v_anim, 3), Set(v_destroyable, 0)}},
    {obj::o_block_fall, {spr::spr_173}, {Set(v_fall, 1), Set(v_hpmax, 4), Set(v_destroyable, 2), Set(v_bottom, 1)}},
    {obj::o_block_16162, {spr::ramp_block}, {Set(v_bottom, 1), Set(v_setbloc, 1)}},
    {obj::o_block_16161, {spr::spr_104}, {Set(v_canswim, 1), CRATE(Set(v_explode, 1))}},
    {obj::o_block_1616nocol, {spr::spr_105}, {CRATE(kHardBlast)}},
    {obj::o_block_16explo, {spr::spr_110}, {BOX(Set(v_explode, 3))}},
    {obj::o_block_woodbox, {spr::spr_103}, {Set(v_canswim, 1), BOX(Set(v_explode, 1))}},
    {obj::o_block_woodexplo, {spr::spr_102}, {BOX(Set(v_explode, 3))}},
    {obj::o_block_6416, {spr::spr_116}, {Set(v_hpmax, 6), Set(v_scratch, 1)}},
    {obj::o_blockmetal_6416, {spr::spr_118}, {Set(v_hpmax, 6)}},
    {obj::o_blockmetal_1664, {spr::spr_121}, {Set(v_hpmax, 6)}},
    {obj::o_blockmetal16, {spr::metal_block}, {Set(v_hpmax, 12), Set(v_autoedgeVar, 1), Set(v_bottom, 1)}},
    {obj::o_block_4816, {spr::spr_145}, {Set(v_hpmax, 6), Set(v_scratch, 0)}},
    {obj::o_block_6416e, {spr::spr_131}, {Set(v_hpmax, 6)}},
    {obj::o_block_6416m, {spr::spr_136}, {Set(v_hpmax, 6)}},
    {obj::o_block_1664, {spr::spr_133}, {Set(v_hpmax, 6), Set(v_scratch, 1)}},
    {obj::o_block_6416_fb, {spr::spr_139}, {Set(v_anim, 1), Set(v_spw, 64), Set(v_imspd, 1)}},
    {obj::o_block_6416_fbr, {spr::spr_141}, {Set(v_anim, 1), Set(v_spw, 64), Set(v_imspd, 1)}},
    {obj::o_block_64161, {spr::spr_135}, {Set(v_destroyable, 1), Set(v_anim, 1), Set(v_hpmax, 9), Set(v_spw, 64)}},
    {obj::o_block_64163, {spr::spr_116}, {Set(v_hpmax, 12), Set(v_spw, 64), Set(v_bottom, 1)}},
    {obj::o_block_64162, {spr::spr_136}, {Set(v_hpmax, 12), Set(v_spw, 64)}},
    {obj::o_block_cave, {spr::spr_154, spr::spr_157, spr::spr_156}, {}},
    {obj::o_block_128ftb, {spr::spr_96}, {Set(v_bottom, 1)}},
    {obj::o_block_16ftb, {spr::spr_97}, {Set(v_bottom, 1)}},
    {obj::o_block_16eftb, {spr::spr_98}, {Set(v_bottom, 1)}},
    {obj::o_block_16iftb, {spr::spr_99}, {Set(v_bottom, 1)}},
    {obj::o_block_desert, {spr::spr_160}, {}},
    {obj::o_blocksand6416, {spr::sand_block}, {Set(v_destroyable, 1), Set(v_hpmax, 12), Set(v_autoedgeVar, 1)}},
    {obj::o_blocknature16, {spr::nature_block}, {Set(v_destroyable, 0), Set(v_hpmax, 12), Set(v_autoedgeVar, 1)}},
    {obj::o_blockpurple16, {spr::spr_170}, {Set(v_destroyable, 0), Set(v_hpmax, 12), Set(v_autoedgeVar, 1)}},
    {obj::o_blockmetal64, {spr::spr_197}, {Set(v_hpmax, 12), Set(v_bottom, 1)}},
    {obj::o_blockmetal48, {spr::spr_196}, {Set(v_hpmax, 12), Set(v_bottom, 1)}},
    {obj::o_blockcastle16, {spr::castle_block}, {Set(v_hpmax, 12), Set(v_autoedgeVar, 1)}},
    {obj::o_blockstone16, {spr::stone_block}, {Set(v_hpmax, 12), Set(v_autoedgeVar, 1)}},
    {obj::o_blocksand16, {spr::sand_block}, {Set(v_destroyable, 1), Set(v_hpmax, 1), Set(v_autoedgeVar, 1), Set(v_bottom, 0)}},
    {obj::o_blockvr16, {spr::vr_block}, {Set(v_hpmax, 4), Set(v_autoedgeVar, 1), Set(v_bottom, 1)}},
    {obj::o_blockvred16, {spr::vr_block_red},
     {Set(v_hpmax, 1), Set(v_autoedgeVar, 1), Set(v_bottom, 1), Set(v_destroyable, 1)}},
    {obj::o_blockice16, {spr::spr_175},
     {Set(v_destroyable, 0), Set(v_hpmax, 12), Set(v_autoedgeVar, 1), Set(v_bottom, 1)}},
    {obj::o_blockglas16, {spr::spr_174},
     {Set(v_destroyable, 1), Set(v_hpmax, 6), Set(v_autoedgeVar, 1), Set(v_bottom, 1)}},
    {obj::o_blocksnow16, {spr::snow_block},
     {Set(v_destroyable, 1), Set(v_hpmax, 2), Set(v_autoedgeVar, 1), Set(v_bottom, 0), Set(v_soft, 1)}},
    {obj::o_blocktech16, {spr::tech_block},
     {Set(v_destroyable, 1), Set(v_hpmax, 6), Set(v_autoedgeVar, 1), Set(v_bottom, 1)}},
    {obj::o_blockcyber16, {spr::spr_186}, {Set(v_destroyable, 0), Set(v_hpmax, 12), Set(v_autoedgeVar, 1)}},
    {obj::o_block_charge, {spr::spr_106},
     {Set(v_destroyable, 5), Set(v_hpmax, 8), Set(v_explode, 3), Set(v_anim, 1), Set(v_bottom, 0)}},
    {obj::o_block_chaspa, {spr::spr_107}, {Set(v_hpmax, 1), Set(v_platform, 1)}},
    {obj::o_blockgrid16, {spr::spr_183}, {Set(v_destroyable, 1), Set(v_hpmax, 2), Set(v_autoedgeVar, 1)}},
    {obj::o_block_container, {spr::spr_90}, {Set(v_destroyable, 0), Set(v_bottom, 1)}},
    {obj::o_blockzug, {spr::spr_194}, {Set(v_anim, 1), Set(v_imspd, 0.4)}},
    {obj::o_block_zapfen, {spr::spr_164}, {Set(v_destroyable, 1), Set(v_hpmax, 8), Set(v_bottom, 1)}},
    {obj::o_block_64164, {spr::spr_91}, {Set(v_hpmax, 12), Set(v_spw, 64), Set(v_bottom, 1)}},
    {obj::o_block_setup, {spr::spr_89}, {Set(v_bottom, 1)}},
    {obj::o_supercar, {spr::spr_520}, {}},
    {obj::objBlockTechfly, {spr::techfly_platform}, {Set(v_bottom, 1), Set(v_imspd, 1), Set(v_platform, 1)}},
};

#undef CRATE
#undef BOX

// The pointer goes into the static table and stays valid. Null means the object has no row, which
// is no error: the block then keeps the defaults and the sprite it was placed with.
const Row* RowOf(const CValue& object) {
    for (const Row& row : kRows)
        if (object == CValue(row.object)) return &row;
    return nullptr;
}

CValue PickSprite(ScriptFrame& frame, const Row& row) {
    const int32_t* sprites = row.sprites.begin();
    // choose takes its candidates as separate arguments, so each list length needs its own call. A
    // row must name one to three sprites: the default case reads exactly the first two. A single
    // sprite is returned without a random draw.
    switch (row.sprites.size()) {
        case 1: return sprites[0];
        case 3: return frame.call(fn_choose, sprites[0], sprites[1], sprites[2]);
        default: return frame.call(fn_choose, sprites[0], sprites[1]);
    }
}

void ApplyRow(ScriptFrame& frame, ZMObjectBase* self, const Row& row) {
    // Only the variable changes here; the built-in sprite_index is left as it was. scr_block_draw
    // paints the body from v_sprite, and Script takes the collision mask from it.
    Var(self, v_sprite) = PickSprite(frame, row);
    for (const Setting& setting : row.settings) {
        switch (setting.kind) {
            case Kind::Value: Var(self, *setting.variable) = setting.value; break;
            case Kind::Coins: Var(self, *setting.variable) = frame.call(fn_irandom, 2); break;
            // With gv_hardmode 0 this gives 1 + 2 * 0 = 1, with 1 it gives 1 + 2 * 1 = 3.
            case Kind::HardBlast: Var(self, *setting.variable) = CValue(1) + CValue(2) * Global(gv_hardmode).get(); break;
            case Kind::Frame:
                // irandom includes its upper bound, hence the minus one: 4 frames give 0 to 3. The
                // count is that of the instance's current sprite_index, not of the v_sprite picked
                // above.
                Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
                break;
        }
    }
}

// Every block variable at its value before the object's settings.
void Defaults(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    // Between two and four times the room speed, both ends included: at 60 that is 120 to 240. The
    // spread keeps blocks created together from all getting the same value.
    Var(self, v_setTimer) = frame.call(fn_irandom_range, CValue(2) * Builtin(self, b_room_speed).get(),
                                       CValue(4) * Builtin(self, b_room_speed).get());
    // Zero is also the off state for several readers: scr_block_anim ignores a switch while
    // v_unlockid or v_myid is 0, and scr_block_edge draws no mark for a slot at 0.
    for (const GameVariable* zero :
         {&v_hit, &v_destroyable, &v_scratch, &v_iDestroy, &v_explode, &v_explosion, &v_dropcoin, &v_isExplosive,
          &v_contactDestroy, &v_creatorKill, &v_ladderkill, &v_createdByPlayer, &v_fall, &v_falling, &v_soft,
          &v_canswim, &v_water, &v_canMove, &v_roll, &v_drag, &v_move, &v_mo_dist, &v_move_path, &v_setOnce,
          &v_wait, &v_pausecd, &v_iMovePlayer, &v_meetpla, &v_jumped, &v_unlockid, &v_myid, &v_imgset, &v_platform,
          &v_noplatform, &v_onplatform, &v_moju, &v_canPlatformSet, &v_pmov_down_hold, &v_pmov_down_set, &v_iimx,
          &v_anim, &v_imm, &v_setbloc, &v_autoedgeVar, &v_s_em1, &v_s_em2, &v_s_em3, &v_s_em4, &v_snow,
          &v_blinkException, &v_desPing, &v_twoStep, &v_oov, &v_canScanBlocks})
        Var(self, *zero) = 0;
    Var(self, v_hpmax) = 5;
    // A first value, so that v_hp is set while scrScanInit runs; Script sets it again once the row
    // has had its say on v_hpmax.
    Var(self, v_hp) = Var(self, v_hpmax).get();
    Var(self, v_createdDestruct) = 300;
    frame.line(10);
    Var(self, v_bottom) = 1;
    // This comes before the row, so a row with Set(v_bottom, 1) turns it on again even in this
    // room. v_canswim is handled the other way round, at the end of Script.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_entrance)) Var(self, v_bottom) = 0;
    // The damage frame that scr_block_anim shows on a scratched unbreakable block when v_hp is
    // below 1. Picked once here, so it does not flicker between the two.
    Var(self, v_destroimg) = frame.call(fn_choose, 1, 2);
    Var(self, v_dir) = -1;
    Var(self, v_hdir) = -1;
    Var(self, v_vdir) = -1;
    Var(self, v_mo_dist_max) = 120;
    Var(self, v_updowa) = Builtin(self, b_room_speed).get();
    Var(self, v_pausecd_init) = 4;
    Var(self, v_mylight) = -1;
    Var(self, v_showUnlock) = 1;
    // The number of switches that must be down at once before scr_block_anim sets the unlock flag.
    Var(self, v_unlockmin) = 4;
    Var(self, v_platform_noplayer) = -1;
    // The platform arrow in scr_block_draw needs exactly 0 here, so it stays hidden until
    // something else changes this value.
    Var(self, v_waterBlock) = -1;
    Var(self, v_imspd) = 0.1;
    // Arms the placement fix of scr_block_draw, which runs at the first draw that gets past the
    // view test and then clears this.
    Var(self, v_setImg) = 1;
    Var(self, v_blockset) = Global(gv_blocktype).get();
    Var(self, v_fallDistance) = 16;
    Var(self, v_initcd) = 60;
    Var(self, v_canScanThis) = -1;
    frame.line(40);
    // Measured on the sprite the instance was placed with and before the row is applied, so a
    // row's Set(v_spw, 64) replaces it.
    Var(self, v_spw) = Builtin(self, b_sprite_width).get();
    Var(self, v_sph) = Builtin(self, b_sprite_height).get();
    Var(self, v_sprite) = Builtin(self, b_sprite_index).get();
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
    frame.line(45);
    Builtin(self, b_image_alpha) = 1;
    // The block holds its frame until scr_block_anim sets a speed from v_imspd.
    Builtin(self, b_image_speed) = 0;
}

// The order matters. The row overrides the defaults, and the steps after it derive further values
// from what the row left behind, so a new setting that they read has to be in place before them.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_block_init, self, other, argc, args);
    Defaults(frame, self);
    frame.line(47);
    frame.call(fn_scrScanInit);
    frame.line(49);
    if (const Row* row = RowOf(Builtin(self, b_object_index).get())) ApplyRow(frame, self, *row);
    frame.line(120);
    const CValue angle = Builtin(self, b_image_angle).get();
    // A block placed on its side becomes an upright one with a sprite of its own; 0 and 180
    // degrees are left alone. The size is read after the swap because sprite_width follows
    // sprite_index, and it replaces a v_spw from the row, such as the 64 of o_block_64163.
    if (Builtin(self, b_sprite_index).get() == CValue(spr::spr_116) && (angle == CValue(90) || angle == CValue(270))) {
        frame.line(121);
        Var(self, v_sprite) = spr::spr_132;
        Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
        Builtin(self, b_image_angle) = 0;
        Var(self, v_spw) = Builtin(self, b_sprite_width).get();
        Var(self, v_sph) = Builtin(self, b_sprite_height).get();
    }
    frame.line(128);
    // Keeps the starting breakability. scr_block_draw hints only at blocks that started at 0 and
    // are now at 1, so o_block_64161, which starts at 1, never gets the hint. Taken before the
    // row, this would be 0 for every block.
    Var(self, v_destroyableSet) = Var(self, v_destroyable).get();
    frame.line(129);
    // For o_block_6416 this raises v_hp from the default 5 to the row's 6.
    Var(self, v_hp) = Var(self, v_hpmax).get();
    frame.line(130);
    // Follows the swap above, so a block placed on its side collides with its upright sprite.
    Builtin(self, b_mask_index) = Var(self, v_sprite).get();
    frame.line(131);
    // Mirrors falling blocks at random. v_spw was measured earlier and keeps its sign;
    // sprite_width read from here on turns negative with a scale of -1.
    if (Var(self, v_fall).get() > CValue(0)) Builtin(self, b_image_xscale) = frame.call(fn_choose, -1, 1);
    frame.line(132);
    // Auto-edge blocks start with an update pending, so the first draw with gv_autoedge at 0 works
    // out their edge tile.
    Var(self, v_autoedge_update) = Var(self, v_autoedgeVar).get();
    frame.line(133);
    // A start frame from 0 to 4, so that animated blocks side by side do not run in step.
    // Switches, with v_anim 3, are not touched.
    if (Var(self, v_anim).get() == CValue(1)) Builtin(self, b_image_index) = frame.call(fn_irandom, 4);
    frame.line(134);
    // Done after the row, so it also beats the Set(v_canswim, 1) of the wooden box.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_entrance)) Var(self, v_canswim) = 0;
    frame.line(135);
    frame.call(fn_scr_stop_init);
    frame.call(fn_scr_roundpos);
    frame.line(137);
    Var(self, v_canScanThis) = frame.call(fn_scrScanGetIdExt, Builtin(self, b_object_index).get());
    // Overrides the lookup just made and puts back the -1 that Defaults gave.
    if (Builtin(self, b_object_index).get() == CValue(obj::o_block_setup)) Var(self, v_canScanThis) = -1;
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_block_init, self, other, argc, args);
    frame.line(1);
    // The method wraps the same function that g_script holds, so a change to Script reaches both.
    Global(gv_scr_block_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_block_init", &Script);
GameGlobalScript g_file("scr_block_init", 10, &FileInit);

}  // namespace
