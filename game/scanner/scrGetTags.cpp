// scrGetTags(asset, separator): the object asset's tags joined with the
// separator, none after the last; "" for an object without tags.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/scanner/folder_names.h"

namespace {

RValue ScrGetTags(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetTags, self, other, argc, args);
    frame.line(1);
    const CValue tags = frame.call(fn_asset_get_tags, frame.arg(0), 0);
    const CValue n = frame.call(fn_array_length, tags);
    CValue s = "";
    frame.line(4);
    for (int32_t i = 0; CValue(i) < n; ++i) {
        CValue sep = "";
        if (CValue(i) < n - CValue(1)) sep = frame.arg(1);
        s = s + frame.call(fn_string, tags[i]) + frame.call(fn_string, sep);
    }
    return frame.ret(s);
}

GameScript g_script("scrGetTags", &ScrGetTags);

}  // namespace
