// seqEnd(): called by the first intro sequence when it has played: the second
// intro sequence starts on "layIntro2" at the view centre and the first
// layer loses its sequences. Runs with the sequence instance as self, which
// keeps the new element in mySeq.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_seqEnd, self, other, argc, args);
    frame.line(1);
    Var(self, v_mySeq) = frame.call(fn_layer_sequence_create, "layIntro2", Global(gv_view_xw2).get(),
                                    Global(gv_view_yh2).get(), seq::seqIntro2);
    frame.line(2);
    frame.call(fn_scrSequenceDestroyAll, "layIntro");
    frame.line(3);
    frame.call(fn_layer_sequence_play, Var(self, v_mySeq).get());
    return frame.ret();
}

GameScript g_script("seqEnd", &Script);

}  // namespace
