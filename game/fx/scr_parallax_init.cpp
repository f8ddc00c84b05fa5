// scr_parallax_init(): sets the background controller up for the room: layer
// mode when the room has "bg_layer0" (the eight "bg_layer" slots are moved
// by the parallax each frame), else legacy mode (the eight legacy
// backgrounds are hidden and drawn by the parallax itself); records the side
// layers' vertical speeds and the animation speed table of scenery sprites.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Legacy background properties.
constexpr int32_t kVisible = 0, kSprite = 2, kX = 3, kY = 4, kHTiled = 7, kVTiled = 8, kHSpeed = 11, kVSpeed = 12;
// Divisor for a legacy background's x, in place of the global depth that layers use: an x of 250
// is stored as 2.5.
constexpr double kLegacyDepth = 100;

// Scenery sprites and the frames per second they run at while the game runs.
struct SpriteSpeed {
    int32_t sprite;
    double speed;
};
// The size is tied to the copy loop in ScrParallaxInit, which starts at 41; change both together.
// If a row were removed but the size kept, the last entry would be zero-filled and set the speed
// of sprite 0. Sprites that appear twice have the same speed in both rows, so the order in which
// they are applied does not matter.
constexpr SpriteSpeed kSpeedTable[42] = {
    {spr::spr_371, 3},   {spr::spr_1257, 6},  {spr::spr_1399, 4},  {spr::spr_1430, 4},  {spr::spr_663, 4},
    {spr::spr_1395, 4},  {spr::spr_371, 3},   {spr::spr_1540, 2},  {spr::spr_1549, 6},  {spr::spr_351, 6},
    {spr::spr_1276, 4},  {spr::spr_402, 12},  {spr::spr_1511, 8},  {spr::spr_1233, 5},  {spr::spr_1283, 5},
    {spr::spr_356, 8},   {spr::spr_1302, 6},  {spr::spr_1385, 12}, {spr::store_keeper, 5},  {spr::spr_510, 4},
    {spr::portrait_rota, 4},  {spr::spr_871, 3},   {spr::spr_490, 4},   {spr::spr_563, 12},  {spr::spr_489, 0},
    {spr::spr_1565, 8},  {spr::spr_772, 8},   {spr::spr_302, 8},   {spr::spr_645, 4},   {spr::spr_1390, 0},
    {spr::liquid_overlay, 8},   {spr::spr_386, 12},  {spr::spr_389, 12},  {spr::spr_387, 12},  {spr::portrait_max, 4},
    {spr::spr_68, 3},    {spr::spr_1251, 6},  {spr::spr_1061, 4},  {spr::spr_1061, 4},  {spr::bigbot, 8},
    {spr::spr_78, 10},   {spr::spr_1281, 8},
};

// Returns before building any text, so the name lookups and string calls cost nothing while the
// debug log is off.
void LogSlot(ScriptFrame& frame, ZMObjectBase* self, int32_t i, const char* mode) {
    if (!DebugLog_On()) return;
    CValue text = "LAYER: ";
    text += frame.call(fn_string, i);
    text += mode;
    text += frame.call(fn_room_get_name, Builtin(self, b_room).get());
    text += " ";
    text += frame.call(fn_string, frame.call(fn_instance_exists, obj::o_control_backgrounds));
    frame.call(fn_scr_debugmsg, text);
}

// Order matters here: the slots are cleared before the room is read, and the sprite table is
// filled before its length is taken. scr_parallax_draw relies on everything recorded here and does
// not check that it has run.
RValue ScrParallaxInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_parallax_init, self, other, argc, args);
    frame.line(1);
    // Assumes layer mode; the slot loop below drops it to 0 when the room has no "bg_layer0".
    Var(self, v_pmode) = 1;
    Var(self, v_pstep) = 0;
    frame.line(2);
    for (int32_t i = 0; i < 8; ++i) {
        // Clearing every array first gives all eight slots a defined value. A slot whose layer is
        // absent or hidden keeps visibility 0, which makes the draw script skip it.
        for (const GameVariable* slot : {&v_prlid, &v_prlax, &v_prlay, &v_prlxx, &v_prlyy, &v_prlav, &v_prlhs, &v_prlvs,
                                         &v_prlht, &v_prlvt})
            Var(self, *slot)[i] = 0;
        Var(self, v_prlai)[i] = spr::spr_1080;
    }
    frame.line(3);
    Var(self, v_idLi) = frame.call(fn_layer_get_id, "bg_layerL");
    Var(self, v_idRi) = frame.call(fn_layer_get_id, "bg_layerR");
    // The speed is recorded only for a layer that exists; the draw script repeats the same
    // existence test before it reads the value.
    if (frame.call(fn_layer_exists, Var(self, v_idLi).get()).truth())
        Var(self, v_idLv) = frame.call(fn_layer_get_vspeed, Var(self, v_idLi).get());
    if (frame.call(fn_layer_exists, Var(self, v_idRi).get()).truth())
        Var(self, v_idRv) = frame.call(fn_layer_get_vspeed, Var(self, v_idRi).get());
    frame.line(4);
    // Starting as paused makes the first running frame apply the sprite speeds and restore the
    // side layers, so this script need not set any speed itself.
    Var(self, v_spPause) = 1;
    // Goes from the last row down, so the first write already takes the array to its full 42
    // entries.
    for (int32_t k = 41; k >= 0; --k) {
        Var(self, v_spIndex)[k] = kSpeedTable[k].sprite;
        Var(self, v_spSpeed)[k] = kSpeedTable[k].speed;
    }
    // Stores the last valid index: 42 entries give 41, where the draw script's countdown begins.
    Var(self, v_spTotal) = frame.call(fn_array_length, Var(self, v_spIndex).get()) - CValue(1);
    frame.line(5);
    for (int32_t i = 0; i < 8; ++i) {
        // Tests slot 0 on every pass, not slot i, so the eight slots all take the same branch and
        // the room never mixes modes. A room with only "bg_layer0" to "bg_layer2" is still in
        // layer mode, and slots 3 to 7 keep their cleared values.
        if (frame.call(fn_layer_exists, frame.call(fn_layer_get_id, "bg_layer0")).truth()) {
            CValue name = "bg_layer";
            name += frame.call(fn_string, i);
            const CValue id = frame.call(fn_layer_get_id, name);
            const CValue bg = frame.call(fn_layer_background_get_id, id);
            // This checks the background element's visibility, while v_prlav below records the
            // layer's own. A slot needs both to be moved.
            if (frame.call(fn_layer_exists, id).truth() && frame.call(fn_layer_background_get_visible, bg).truth()) {
                frame.line(6);
                const CValue lid = frame.call(fn_layer_get_id, name);
                Var(self, v_prlid)[i] = lid;
                // Only x is divided by the depth; y is stored as it stands.
                Var(self, v_prlax)[i] = frame.call(fn_layer_get_x, lid) / Global(gv_bg_depth).get();
                Var(self, v_prlay)[i] = frame.call(fn_layer_get_y, lid);
                Var(self, v_prlav)[i] = frame.call(fn_layer_get_visible, lid);
                Var(self, v_prlhs)[i] = frame.call(fn_layer_get_hspeed, lid);
                Var(self, v_prlvs)[i] = frame.call(fn_layer_get_vspeed, lid);
                const CValue element = frame.call(fn_layer_background_get_id, lid);
                Var(self, v_prlai)[i] = frame.call(fn_layer_background_get_sprite, element);
                Var(self, v_prlht)[i] = frame.call(fn_layer_background_get_htiled, element);
                Var(self, v_prlvt)[i] = frame.call(fn_layer_background_get_vtiled, element);
                LogSlot(frame, self, i, " BG MODE = LAYERS ");
            }
        } else {
            frame.line(7);
            // The first legacy slot changes the mode and later passes find it already 0.
            if (Var(self, v_pmode).get() == CValue(1)) Var(self, v_pmode) = 0;
            Var(self, v_prlax)[i] = frame.call(fn___background_get, kX, i) / CValue(kLegacyDepth);
            Var(self, v_prlay)[i] = frame.call(fn___background_get, kY, i);
            Var(self, v_prlav)[i] = frame.call(fn___background_get, kVisible, i);
            Var(self, v_prlai)[i] = frame.call(fn___background_get, kSprite, i);
            Var(self, v_prlhs)[i] = frame.call(fn___background_get, kHSpeed, i);
            Var(self, v_prlvs)[i] = frame.call(fn___background_get, kVSpeed, i);
            Var(self, v_prlht)[i] = frame.call(fn___background_get, kHTiled, i);
            Var(self, v_prlvt)[i] = frame.call(fn___background_get, kVTiled, i);
            // Has to follow the reads above: v_prlav must hold the room's own setting, since
            // hiding the background first would record it as invisible and DrawLegacy would then
            // skip the slot. Hiding it keeps it from showing a second time beside the copy that
            // DrawLegacy paints.
            frame.call(fn___background_set, kVisible, i, false);
            LogSlot(frame, self, i, " BG MODE = QXS1*** ");
        }
        frame.line(8);
        // Runs in both modes, starting the current position at the recorded one, so a slot has a
        // valid place before its first parallax update. For an unfilled slot it copies 0.
        Var(self, v_prlxx)[i] = Var(self, v_prlax)[i].get();
        Var(self, v_prlyy)[i] = Var(self, v_prlay)[i].get();
    }
    return frame.ret();
}

// Puts the script into its global as a method value; code that goes through the global needs this
// to have run.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_parallax_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_parallax_init) = Method_New(&ScrParallaxInit);
    return frame.ret();
}

GameScript g_script("scr_parallax_init", &ScrParallaxInit);
GameGlobalScript g_file("scr_parallax_init", 10, &FileInit);

}  // namespace
