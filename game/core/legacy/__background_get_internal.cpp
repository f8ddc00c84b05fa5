// __background_get_internal(property, slot, record): a background property by
// its number in the older interface, read from the slot record's element or
// layer (the record is resolved again when its element has gone); -1 for
// unknown ids and unresolved slots.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Makes sure the slot record still points at a live background element, then answers the property
// number with one query on that element, its layer or the record itself. __background_get passes
// in a record it has just resolved, so the second lookup is needed only when that record is
// unresolved or out of date. The lookup goes through __background_get_element, which can create a
// layer, so even a read may change the room.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script___background_get_internal, self, other, argc, args);
    const CValue& slot = frame.arg(1);
    CValue record = frame.arg(2);
    frame.line(1);
    // The -1 test comes first, so the existence call is not made for an unresolved record.
    if (record[0] == CValue(-1) || !frame.call(fn_layer_background_exists, record[1], record[0]).truth()) {
        frame.line(2);
        record = frame.call(fn___background_get_element, slot);
        // The element can still be -1 here, either for a slot outside the accepted range or when
        // the slot's layer holds no background element.
        if (record[0] == CValue(-1)) return frame.ret(-1);
    }
    // Both ids are taken only after the record may have been replaced; read earlier, they could
    // name the element that has gone.
    const CValue element = record[0];
    const CValue layer = record[1];
    frame.line(5);
    const CValue property = frame.arg(0);
    // The property is compared with each number instead of being converted to an integer, so 2.5
    // or 15 matches nothing and falls through to the final -1 rather than being rounded to a
    // neighbour.
    for (int32_t id = 0; id <= 14; ++id) {
        if (property != CValue(id)) continue;
        frame.line(6 + id);
        switch (id) {
            case 0: return frame.ret(frame.call(fn_layer_background_get_visible, element));
            case 1: return frame.ret(record[2]);
            case 2: return frame.ret(frame.call(fn_layer_background_get_sprite, element));
            // Position and speed belong to the layer, while sprite, tiling, scale, blend and alpha
            // belong to the element.
            case 3: return frame.ret(frame.call(fn_layer_get_x, layer));
            case 4: return frame.ret(frame.call(fn_layer_get_y, layer));
            case 5:
                // This is the width of the sprite itself; the scale that property 9 returns is not
                // applied.
                return frame.ret(frame.call(fn_sprite_get_width, frame.call(fn_layer_background_get_sprite, element)));
            case 6:
                return frame.ret(frame.call(fn_sprite_get_height, frame.call(fn_layer_background_get_sprite, element)));
            case 7: return frame.ret(frame.call(fn_layer_background_get_htiled, element));
            case 8: return frame.ret(frame.call(fn_layer_background_get_vtiled, element));
            case 9: return frame.ret(frame.call(fn_layer_background_get_xscale, element));
            case 10: return frame.ret(frame.call(fn_layer_background_get_yscale, element));
            case 11: return frame.ret(frame.call(fn_layer_get_hspeed, layer));
            case 12: return frame.ret(frame.call(fn_layer_get_vspeed, layer));
            case 13: return frame.ret(frame.call(fn_layer_background_get_blend, element));
            // Only 14 reaches the default, since the loop stops there and the other numbers have
            // their own case.
            default: return frame.ret(frame.call(fn_layer_background_get_alpha, element));
        }
    }
    return frame.ret(-1);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript___background_get_internal, self, other, argc, args);
    frame.line(1);
    Global(gv___background_get_internal) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("__background_get_internal", &Script);
GameGlobalScript g_file("__background_get_internal", 10, &FileInit);

}  // namespace
