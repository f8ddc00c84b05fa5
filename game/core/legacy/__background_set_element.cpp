// __background_set_element(slot, visible, foreground, sprite, x, y, htiled,
// vtiled, xscale, yscale, stretch, hspeed, vspeed, blend, alpha): re-places
// every compatibility layer in its depth band (background slots behind all
// other layers, foreground slots in front, the colour layer behind them all)
// and (re)creates the slot's layer with one background element. Returns
// [element, layer]; slots other than -1 to 7 get [-1, -1] and nothing changes.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Scans the room's layers, sorts out the compatibility layers by name and measures how deep the
// others reach, then moves the compatibility layers outside that range and rebuilds one of them.
// State between calls lives in the layer names: the prefix tells the side and the character after
// it the slot, so a later call finds the layers that an earlier one created. The depths are
// settled before the old layer is destroyed, and the new layer takes the depth its slot has in
// that same layout.
const char* const kForegroundPrefix = "Compatibility_Foreground_";
const char* const kBackgroundPrefix = "Compatibility_Background_";
const char* const kColourName = "Compatibility_Colour";
// Depth distance between neighbouring slots; a lower depth is drawn nearer to the viewer.
constexpr double kStep = 100;

// The slot a layer name gives after the prefix, or undefined when the name
// ends with the prefix.
CValue SlotOf(ScriptFrame& frame, const CValue& name, const char* prefix) {
    // String positions count from 1, so length + 1 is the first character after the prefix. Just
    // that one character is read, which is enough for slots 0 to 7.
    const CValue digit = frame.call(fn_string_char_at, name, frame.call(fn_string_length, prefix) + CValue(1));
    if (digit == CValue("")) return CValue();
    return frame.call(fn_real, digit);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script___background_set_element, self, other, argc, args);
    const CValue& slot = frame.arg(0);
    frame.line(1);
    double nearest = 1000000000;
    double farthest = -1000000000;
    CValue made;
    made[1] = -1;
    made[0] = -1;
    const double number = slot.real();
    // The range is tested before the cast to int, so the cast sees only 0 to 7. A fraction such as
    // 2.5 fails the last comparison.
    if (!(number == -1 || (number >= 0 && number <= 7 && number == double(int(number))))) return frame.ret(made);
    // One entry per slot for both sides, with -1 for no layer. If two layers give the same slot,
    // the later one in the list takes the entry.
    CValue slotLayers[8];
    bool slotFront[8] = {};
    for (CValue& id : slotLayers) id = -1;
    CValue colourLayer = -1;
    frame.line(2);
    const CValue layers = frame.call(fn_layer_get_all);
    for (int32_t i = 0; i < layers.length(); ++i) {
        const CValue layer = layers[i];
        frame.line(3);
        const CValue name = frame.call(fn_layer_get_name, layer);
        CValue found;
        bool front = true;
        if (frame.call(fn_string_pos, kForegroundPrefix, name) > CValue(0)) {
            found = SlotOf(frame, name, kForegroundPrefix);
        } else if (frame.call(fn_string_pos, kBackgroundPrefix, name) > CValue(0)) {
            found = SlotOf(frame, name, kBackgroundPrefix);
            front = false;
        } else if (frame.call(fn_string_pos, kColourName, name) > CValue(0)) {
            colourLayer = layer;
            continue;
        } else {
            // Only ordinary layers are measured. Counting the compatibility layers, which already
            // sit at the extremes, would push the band outward on each call.
            const double d = frame.call(fn_layer_get_depth, layer).real();
            if (d < nearest) nearest = d;
            if (d > farthest) farthest = d;
            continue;
        }
        if (found.isUndefined()) continue;
        const double index = found.real();
        // Only slots 0 to 7 have a table entry.
        if (index >= 0 && index <= 7 && index == double(int(index))) {
            slotLayers[int(index)] = layer;
            slotFront[int(index)] = front;
        }
    }
    frame.line(20);
    farthest = farthest + kStep + 1000;
    nearest = nearest - kStep;
    // The limits apply unless an ordinary layer lies beyond them. With a deepest layer at 500,
    // farthest is first 1600 and then becomes 2147483600.
    if (farthest < 2147483600) farthest = 2147483600;
    if (nearest > -2147482000) nearest = -2147482000;
    frame.line(24);
    for (int i = 0; i < 8; ++i) {
        if (slotLayers[i] == CValue(-1)) continue;
        // With the usual limits, foreground slot 3 gets -2147482000 - 300 = -2147482300 and
        // background slot 2 gets 2147483600 - 100 - 200 = 2147483300. Higher slots lie further
        // forward on both sides.
        const double depth = slotFront[i] ? nearest - i * kStep : farthest - kStep - i * kStep;
        frame.call(fn_layer_depth, slotLayers[i], depth);
    }
    frame.line(28);
    if (colourLayer != CValue(-1)) frame.call(fn_layer_depth, colourLayer, farthest);
    frame.line(30);
    CValue name;
    double depth;
    CValue oldLayer;
    if (number == -1) {
        name = kColourName;
        depth = farthest;
        oldLayer = colourLayer;
    } else {
        if (frame.arg(2) == CValue(true)) {
            name = CValue(kForegroundPrefix) + frame.call(fn_string, slot);
            depth = nearest - number * kStep;
        } else {
            name = CValue(kBackgroundPrefix) + frame.call(fn_string, slot);
            depth = farthest - kStep - number * kStep;
        }
        // The table ignores the side, so a slot that changes from background to foreground still
        // finds its old layer here.
        oldLayer = slotLayers[int(number)];
    }
    frame.line(40);
    // Goes before the creation, so the slot never has two layers; element and layer ids kept from
    // before are invalid afterwards.
    if (oldLayer != CValue(-1)) frame.call(fn_layer_destroy, oldLayer);
    frame.line(42);
    const CValue layer = frame.call(fn_layer_create, depth, name);
    // Position and speed belong to the layer; the remaining settings go to the element.
    frame.call(fn_layer_x, layer, frame.arg(4));
    frame.call(fn_layer_y, layer, frame.arg(5));
    frame.call(fn_layer_hspeed, layer, frame.arg(11));
    frame.call(fn_layer_vspeed, layer, frame.arg(12));
    frame.line(47);
    const CValue element = frame.call(fn_layer_background_create, layer, frame.arg(3));
    frame.call(fn_layer_background_visible, element, frame.arg(1));
    frame.call(fn_layer_background_htiled, element, frame.arg(6));
    frame.call(fn_layer_background_vtiled, element, frame.arg(7));
    frame.call(fn_layer_background_xscale, element, frame.arg(8));
    frame.call(fn_layer_background_yscale, element, frame.arg(9));
    frame.call(fn_layer_background_stretch, element, frame.arg(10));
    frame.call(fn_layer_background_blend, element, frame.arg(13));
    frame.call(fn_layer_background_alpha, element, frame.arg(14));
    frame.line(57);
    made[0] = element;
    made[1] = layer;
    return frame.ret(made);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript___background_set_element, self, other, argc, args);
    frame.line(1);
    Global(gv___background_set_element) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("__background_set_element", &Script);
GameGlobalScript g_file("__background_set_element", 10, &FileInit);

}  // namespace
