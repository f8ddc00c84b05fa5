// __background_set_internal(property, slot, value, record): writes a
// background property by its number in the older interface to the slot
// record's element or layer. Foreground (1) re-creates the slot's layer
// under the other prefix with the same image and settings. Returns -1.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// The setters of ids 0 to 14: element setters, layer setters, or none (1, 5, 6).
struct Setter {
    // Null marks an id that the table does not write. The slot is read through the pointer when
    // the setter is called, not when the table is built.
    const NameSlot* function;
    // Chooses the first argument of the call: the record's layer if true, its element if false.
    bool onLayer;
};
// The index is the property number, so the order of the entries must not change: 3 is the layer's
// x, 9 the element's xscale. The loop in Script has to cover the same 15 ids.
const Setter kSetters[15] = {{&fn_layer_background_visible, false},
                             {nullptr, false},
                             {&fn_layer_background_change, false},
                             {&fn_layer_x, true},
                             {&fn_layer_y, true},
                             {nullptr, false},
                             {nullptr, false},
                             {&fn_layer_background_htiled, false},
                             {&fn_layer_background_vtiled, false},
                             {&fn_layer_background_xscale, false},
                             {&fn_layer_background_yscale, false},
                             {&fn_layer_hspeed, true},
                             {&fn_layer_vspeed, true},
                             {&fn_layer_background_blend, false},
                             {&fn_layer_background_alpha, false}};

// Reads three entries of the record: [0] the element, [1] the layer and [2] the foreground flag.
// Foreground needs a rebuild because the side is part of the layer's name and depth; the other
// properties are a single setter call.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script___background_set_internal, self, other, argc, args);
    const CValue& slot = frame.arg(1);
    const CValue& value = frame.arg(2);
    const CValue record = frame.arg(3);
    frame.line(1);
    // An element of -1 marks a slot with no background, so there is nothing to write to.
    if (record[0] == CValue(-1)) return frame.ret(-1);
    const CValue element = record[0];
    const CValue layer = record[1];
    const CValue property = frame.arg(0);
    frame.line(3);
    if (property == CValue(1)) {
        // Both flags are rounded before the comparison, so 0.9 and 1 count as the same side and
        // the layer is not rebuilt.
        if (frame.call(fn_round, value) == frame.call(fn_round, record[2])) return frame.ret(-1);
        frame.line(5);
        // All settings are read before the rebuild, because __background_set_element destroys the
        // old layer, and its element with it.
        const CValue visible = frame.call(fn_layer_background_get_visible, element);
        const CValue sprite = frame.call(fn_layer_background_get_sprite, element);
        const CValue htiled = frame.call(fn_layer_background_get_htiled, element);
        const CValue vtiled = frame.call(fn_layer_background_get_vtiled, element);
        const CValue stretch = frame.call(fn_layer_background_get_stretch, element);
        const CValue blend = frame.call(fn_layer_background_get_blend, element);
        const CValue alpha = frame.call(fn_layer_background_get_alpha, element);
        const CValue xscale = frame.call(fn_layer_background_get_xscale, element);
        const CValue yscale = frame.call(fn_layer_background_get_yscale, element);
        const CValue x = frame.call(fn_layer_get_x, layer);
        const CValue y = frame.call(fn_layer_get_y, layer);
        const CValue hspeed = frame.call(fn_layer_get_hspeed, layer);
        const CValue vspeed = frame.call(fn_layer_get_vspeed, layer);
        frame.line(18);
        // The new flag takes the foreground position in the argument list; everything else is
        // passed on as just read, in the order that script expects.
        frame.call(fn___background_set_element, slot, visible, value, sprite, x, y, htiled, vtiled, xscale, yscale,
                   stretch, hspeed, vspeed, blend, alpha);
        return frame.ret(-1);
    }
    frame.line(21);
    for (int32_t id = 0; id <= 14; ++id) {
        // A property outside 0 to 14 matches no id and changes nothing. The null test also
        // protects the dereference in the call below, for ids 5 and 6.
        if (property != CValue(id) || kSetters[id].function == nullptr) continue;
        // Property 11 with value 4, for example, calls the layer's hspeed setter with the layer
        // and 4.
        frame.call(*kSetters[id].function, kSetters[id].onLayer ? layer : element, value);
    }
    return frame.ret(-1);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript___background_set_internal, self, other, argc, args);
    frame.line(1);
    Global(gv___background_set_internal) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("__background_set_internal", &Script);
GameGlobalScript g_file("__background_set_internal", 10, &FileInit);

}  // namespace
