// scrSequenceDestroyAll(layer): destroys every sequence element of a layer
// (given by name or id); its other elements stay.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

// The element type of a sequence element.
constexpr int32_t kSequenceElement = 8;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrSequenceDestroyAll, self, other, argc, args);
    frame.line(1);
    const CValue elements = frame.call(fn_layer_get_all_elements, frame.arg(0));
    frame.line(2);
    const int32_t count = frame.call(fn_array_length, elements).toInt();
    for (int32_t i = 0; i < count; ++i) {
        frame.line(3);
        const CValue element = elements[i];
        if (frame.call(fn_layer_get_element_type, element) == CValue(kSequenceElement)) {
            frame.line(4);
            frame.call(fn_layer_sequence_destroy, element);
        }
    }
    return frame.ret();
}

GameScript g_script("scrSequenceDestroyAll", &Script);

}  // namespace
