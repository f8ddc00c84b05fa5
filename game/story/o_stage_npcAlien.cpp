// o_stage_npcAlien: the alien prisoner PR4WN. It talks in Lyzz: without the
// language every talk gives the same unintelligible line; with it the talk
// opens its escape conversation, or its later one once its relation is
// above 0. All its logic runs in its Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

// Lets the player talk to one character through a button prompt and the shared dialog line. Create
// clears the two instance flags, and Draw works them out again each frame: v_showBut says the
// prompt is on offer, v_iSaid that this character has already spoken. Draw first settles both from
// the open line and the distance, then copies the prompt to the button objects, and last tests the
// key press, so the press acts on this frame's state.
constexpr int32_t kSpeaker = 9;
constexpr int32_t kLyzz = 4;
constexpr int32_t kRelation = 9;
constexpr int32_t kUnintelligible = 294, kEscapeNode = 452, kLaterNode = 456;
constexpr double kTalkRange = 64, kButtonRange = 128;

// True while the dialog line is an empty string. A value that is not a string counts as a line
// being open, and text() is read only after that test.
bool NoLine() {
    const CValue dialog = Global(gv_dialog).get();
    return dialog.isString() && dialog.text()[0] == '\0';
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_npcAlien_Create_0, self, other);
    frame.line(1);
    Var(self, v_showBut) = 0;
    Var(self, v_iSaid) = 0;
    frame.line(2);
    frame.call(fn_scrScanInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_npcAlien_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(2);
    // Once the line has closed the character may speak again; without this the player would have
    // to step out of range first.
    if (NoLine()) Var(self, v_iSaid) = 0;
    frame.line(3);
    if (Global(gv_stop).get() > CValue(0)) {
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_image_speed) = 0;
    } else {
        Builtin(self, b_image_speed) = 1;
    }
    frame.line(4);
    const CValue distance = frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get());
    // The test is strict, so a distance of exactly 64 is already out of range and clears both
    // flags.
    if (distance < CValue(kTalkRange)) {
        Var(self, v_showBut) = NoLine() ? 1 : 0;
    } else {
        Var(self, v_showBut) = 0;
        Var(self, v_iSaid) = 0;
    }
    frame.line(5);
    // The wider range lets the cleared flag reach the buttons: at distance 100 v_showBut is 0 and
    // is still copied. From 128 on the buttons are left alone.
    if (distance < CValue(kButtonRange) && frame.call(fn_scrInstanceExists, obj::o_stage_showbutton).truth()) {
        const CValue showBut = Var(self, v_showBut).get();
        const bool move = showBut > CValue(0) && Var(self, v_iSaid).get() == CValue(0);
        const CValue x = Builtin(self, b_x).get();
        for (ZMObjectBase* button : frame.with(obj::o_stage_showbutton)) {
            if (move) Builtin(button, b_x) = x;
            Var(button, v_showTalk) = 1;
            Var(button, v_showBut) = showBut;
        }
    }
    frame.line(6);
    // The sum is 0 only with none of these keys held, which the talk requires. Up is not among
    // them, so holding it does not block the talk.
    CValue keys = Global(gv_move_left).get();
    for (const GameVariable* held : {&v_move_right, &v_move_down, &v_move_fire, &v_move_block}) keys += Global(*held).get();
    frame.line(7);
    if (Var(self, v_showBut).get() > CValue(0) && Var(self, v_iSaid).get() == CValue(0) &&
        Global(gv_move_sprint_press).get() > CValue(0) && Global(gv_inventory).get() == CValue(0) && keys == CValue(0)) {
        CValue line = frame.call(fn_scr_text, kUnintelligible);
        if (frame.call(fn_scrGetLanguage, kLyzz) > CValue(0)) {
            const CValue relations = Global(gv_player_relations).get();
            // The node number doubles as the text id on the next line: relation 0 stores 452 and
            // speaks text 452, relation 1 gives 456. Without the language gv_conversation keeps
            // its old value.
            Global(gv_conversation) = relations[kRelation] > CValue(0) ? kLaterNode : kEscapeNode;
            line = frame.call(fn_scr_text, Global(gv_conversation).get());
        }
        frame.call(fn_scr_dialog, line, kSpeaker);
        Var(self, v_iSaid) = 1;
    }
}

GameEvent g_create("o_stage_npcAlien", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_npcAlien", EVENT_DRAW, 0, &Draw);

}  // namespace
