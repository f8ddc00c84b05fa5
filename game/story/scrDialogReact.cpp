// scrDialogReact(reply): the reactions to the player's replies. Each reply
// may test the player's state, change karma, relations, stage flags, quests,
// items, energy or the companion's tasks, give feedback, and names the next
// conversation node; 0 ends the conversation (the dialogue is reset, which
// shows a waiting request, and the node is cleared).
#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/world/world_tables.h"

namespace {

// Turns a chosen reply into its effects and the next conversation node. The script entry reduces
// its argument to a whole id, React runs the matching case, and a result of 0 makes the entry
// reset the dialogue and clear global.conversation. A non-zero result is only returned, so storing
// it as the new node is left to the caller. Progress lives in global tables, the relations and the
// current stage's unlock row, and many cases test those before rewarding or charging, so that a
// repeated reply does not pay twice.
constexpr double kAqua = 16776960;
constexpr double kOrange = 4235519;
constexpr double kSilver = 12632256;

// The whole reply id, or -1 for a value that is no whole number (within the
// language's tolerance).
int ReplyId(const CValue& reply) {
    if (reply.isString() || reply.isUndefined() || reply.isArray()) return -1;
    const double r = reply.real();
    const double whole = std::round(r);
    // 344.000004 gives 344, while 344.4 gives -1, which matches no case and so ends the
    // conversation. The 1e6 bound keeps the cast within int, and NaN fails the first comparison.
    return std::fabs(r - whole) <= 0.00001 && std::fabs(whole) < 1e6 ? static_cast<int>(whole) : -1;
}

// The row is the stage the player is in at the moment of the call, so the same k means a different
// flag in another stage. Flags of a fixed stage must go through TableCell with their own row.
CValue S(int32_t k) { return TableCell(v_stage_unlock, Global(gv_stage_id).get().toInt(), k); }
void SetS(int32_t k, const CValue& value) { SetTableCell(v_stage_unlock, Global(gv_stage_id).get().toInt(), k, value); }
CValue R(int32_t k) { return Global(gv_player_relations).get()[k]; }
void SetR(int32_t k, const CValue& value) { Global(gv_player_relations)[k] = value; }

CValue LanguageNotice(ScriptFrame& frame, int language) {
    return frame.call(fn_string, frame.call(fn_scrGetLanguageName, language)) + CValue(" ") +
           frame.call(fn_string, frame.call(fn_scr_text, 438));
}

// Replies 344 to 346: one prototype of the three, once.
int Prototype(ScriptFrame& frame, int item) {
    // The three replies share this one cell, so taking any prototype closes the offer for the
    // other two; later choices return 0 and end the conversation.
    if (TableCell(v_stage_drop, 88, 5) != CValue(0)) return 0;
    frame.call(fn_scrItemCreate, 128, 80, item, 2, 0);
    SetTableCell(v_stage_drop, 88, 5, 1);
    return 347;
}

// The end of the harvester decision: in Harvester I, once, the last quest
// closes and the final fade begins.
void HarvesterStep(ScriptFrame& frame, ZMObjectBase* self) {
    if (Builtin(self, b_room).get() != CValue(rm::rm_stage_ionOutrap)) return;
    // Replies 413 and 414 can both reach this step, and the check keeps a second fade from being
    // created while one exists.
    if (frame.call(fn_scrInstanceExists, obj::o_finalfade).truth()) return;
    if (S(3) == CValue(0)) SetS(3, 1);
    frame.call(fn_scrQuestSet, 1, 4);
    // In GameMaker a lower depth is drawn later, so this value puts the fade in front of ordinary
    // instances.
    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), -9999999, obj::o_finalfade);
}

// Sets a variable on every instance of an object (none: nothing).
void SetOnAll(ScriptFrame& frame, int32_t object, const GameVariable& variable, const CValue& value) {
    for (ZMObjectBase* target : frame.with(object)) Var(target, variable) = value;
}

int React(ScriptFrame& frame, ZMObjectBase* self, int reply, const CValue& link, const CValue& blueprintNotice) {
    switch (reply) {
        case 269: return 276;
        case 270: SetR(7, 1); return 264;
        case 272: SetR(7, 2); return 265;
        case 273:
            // Relation 7 works as a progress counter here. Whichever of 273 and 274 comes first
            // changes karma and raises it to 3, after which both still lead on but leave karma
            // alone.
            if (R(7) < CValue(3)) {
                frame.call(fn_scrKarmaReply, 266, -1);
                SetR(7, 3);
            }
            return 266;
        case 274:
            if (R(7) < CValue(3)) {
                frame.call(fn_scrKarmaReply, 267, 1);
                SetR(7, 3);
            }
            return 267;
        // scrGetLanguage wants relation 7 above 3 for language 1, so 4 is the first value set here
        // that grants it.
        case 275: SetR(7, 4); return 268;
        case 277: SetR(7, 5); return 279;
        case 278: return 284;
        case 282: return 268;
        case 283: SetR(7, 5); return 279;
        case 285: frame.call(fn_scrQuestSet, 0, 6); return 0;
        case 286:
            // Replies 286 and 287 share relation 0, so only the first of them changes karma. Reply
            // 291 sets it as well.
            if (R(0) == CValue(0)) {
                frame.call(fn_scrKarmaReply, 288, 1);
                SetR(0, 1);
            }
            return 288;
        case 287:
            if (R(0) == CValue(0)) {
                frame.call(fn_scrKarmaReply, 292, -1);
                SetR(0, 1);
            }
            return 292;
        case 289: return 290;
        case 291: SetR(0, 1); return 292;
        case 300:
            if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionVent)) frame.call(fn_scrQuestSet, 0, 16);
            return 0;
        case 304:
            Global(gv_player_hack) = 1;
            SetOnAll(frame, obj::o_player_drone, v_doTask, 1);
            return 306;
        case 305: return 308;
        case 344: return Prototype(frame, 66);
        case 345: return Prototype(frame, 71);
        case 346: return Prototype(frame, 67);
        case 348:
            Global(gv_stage_flash) = 1;
            frame.call(fn_scrQuestSet, 0, 5);
            if (frame.call(fn_instance_exists, obj::o_player).truth()) SetOnAll(frame, obj::o_player, v_wiredSpecial, 1);
            if (frame.call(fn_instance_exists, obj::objNpcDrone).truth())
                SetOnAll(frame, obj::objNpcDrone, v_wiredSpecial, 1);
            return 350;
        case 355: return 358;
        case 356:
            frame.call(fn_scrQuestSet, 1, 2);
            frame.call(fn_scrQuestSet, 0, 3);
            if (S(9) == CValue(0)) SetS(9, 1);
            return 357;
        case 359: return 361;
        case 360:
            Global(gv_stage_flash) = 1;
            frame.call(fn_scrKarma, -2);
            frame.call(fn_scrItemCreate, 560, 380, 15, 0, 0);
            SetS(6, 1);
            return 0;
        case 375: {
            const CValue karma = Global(gv_player_karma).get();
            if (karma > CValue(0)) {
                frame.call(fn_scr_popup, CValue("KARMA TEST FAILED ") + frame.call(fn_string, karma) + CValue(" > -2"),
                           kOrange);
                return 374;
            }
            frame.call(fn_scr_popup, "KARMA TEST PASSED", kAqua);
            frame.call(fn_scrQuestSet, 0, 13);
            return 433;
        }
        case 376: return 373;
        case 389: return 390;
        case 394:
            // Exactly 2000 is enough and leaves 0. With 1999 nothing is taken and the conversation
            // ends.
            if (Global(gv_player_energy).get() >= CValue(2000)) {
                Global(gv_player_energy) -= 2000;
                return 396;
            }
            return 0;
        case 395: {
            const CValue karma = Global(gv_player_karma).get();
            // Karma is tested before energy: karma 2 leads to node 501 whatever the energy. Karma
            // 3 with 999 energy ends the conversation without a popup, and with 1000 it reaches
            // node 396, the same node that reply 394 sells for 2000.
            if (!(karma > CValue(2))) {
                frame.call(fn_scr_popup, CValue("KARMA TEST FAILED ") + frame.call(fn_string, karma) + CValue(" > 2"),
                           kOrange);
                return 501;
            }
            if (Global(gv_player_energy).get() >= CValue(1000)) {
                frame.call(fn_scr_popup, "KARMA TEST PASSED", kAqua);
                Global(gv_player_energy) -= 1000;
                return 396;
            }
            return 0;
        }
        case 398: SetOnAll(frame, obj::objNpcTrip, v_canRepair, 1); return 0;
        case 399:
            Global(gv_stage_flash) = 1;
            frame.call(fn_scrKarma, -2);
            frame.call(fn_scrItemCreate, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(12), 14, 0, 7);
            if (frame.call(fn_instance_exists, obj::objNpcTrip).truth()) {
                // The flag index is read from each objNpcTrip instance, not from self, while the
                // row is still the current stage.
                for (ZMObjectBase* trip : frame.with(obj::objNpcTrip)) SetS(Var(trip, v_iKilledUnlock).get().toInt(), 1);
            }
            return 0;
        case 413:
            // The flag guards only the flash and the karma loss. A repeat still shakes the screen
            // and runs HarvesterStep, which has its own checks. Reply 414 does the same with flag
            // 1 and a karma gain.
            if (S(2) == CValue(0)) {
                Global(gv_stage_flash) = 1;
                frame.call(fn_scrKarma, -1);
                SetS(2, 1);
            }
            Global(gv_screenshake) = 1;
            HarvesterStep(frame, self);
            return 0;
        case 414:
            if (S(1) == CValue(0)) {
                Global(gv_stage_flash) = 1;
                frame.call(fn_scrKarma, 1);
                SetS(1, 1);
            }
            Global(gv_screenshake) = 1;
            HarvesterStep(frame, self);
            return 0;
        case 431:
            // The row is fixed because scrGetLanguage reads cell 79, 5 for language 3 in whatever
            // stage the player is.
            SetTableCell(v_stage_unlock, 79, 5, 1);
            frame.call(fn_scr_popup, LanguageNotice(frame, 3), kAqua);
            return 432;
        case 445: {
            // Flag 7 makes the hand-over single: once set, nothing more is removed from the
            // inventory.
            if (S(7) != CValue(0)) return 0;
            const CValue xenomass = frame.call(fn_scr_inv_get_amount, 12, 0);
            if (xenomass > CValue(0)) {
                Global(gv_stage_flash) = 1;
                SetS(7, 1);
                SetS(3, 1);
                frame.call(fn_scr_inv_delete_item, 12, 1, 0, 1);
                return 446;
            }
            frame.call(fn_scr_sfx, snd::snd_82);
            frame.call(fn_scr_popup, CValue("Xenoxmass: ") + frame.call(fn_string, xenomass), kSilver);
            return 0;
        }
        case 451:
            if (S(14) != CValue(0)) return 0;
            if (Global(gv_player_energy).get() >= CValue(1000)) {
                Global(gv_player_energy) -= 1000;
                // scrGetLanguage reads flag 14 of row 94 for language 4, so this write grants the
                // language when the current stage is 94.
                SetS(14, 1);
                frame.call(fn_scr_popup, LanguageNotice(frame, 4), kAqua);
                return 0;
            }
            return 206;
        case 454:
            if (S(15) == CValue(0)) SetS(15, 1);
            return 0;
        case 455:
            if (R(9) == CValue(0)) {
                frame.call(fn_scrQuestSet, 0, 17);
                SetR(9, 1);
            }
            return 456;
        case 475:
            frame.call(fn_scrDuvStore);
            Global(gv_player_hack) = 2;
            return 308;
        case 482: frame.call(fn_url_open_ext, link, "_blank"); return 0;
        case 483: return 484;
        case 486:
            // Index 3 stays within 0 to 3: this case stops at 3 and reply 487 stops at 0. The ten
            // P-Cells are not counted again here; the case relies on BlueprintReplies, which
            // offers both replies only when ten are held.
            if (Global(gv_upgrade).get()[3] < CValue(3)) {
                frame.call(fn_scr_inv_delete_item, 3, 10, 0, 1);
                Global(gv_upgrade)[3] = Global(gv_upgrade).get()[3] + CValue(1);
                frame.call(fn_scr_popup, blueprintNotice, kAqua);
            }
            return 0;
        case 487:
            if (Global(gv_upgrade).get()[3] > CValue(0)) {
                frame.call(fn_scr_inv_delete_item, 3, 10, 0, 1);
                Global(gv_upgrade)[3] = Global(gv_upgrade).get()[3] - CValue(1);
                frame.call(fn_scr_popup, blueprintNotice, kAqua);
            }
            return 0;
        // Replies such as 271, 349 and 354, which scrDialogReply offers, have no case of their own
        // and close the conversation here, as does the -1 from ReplyId.
        default: return 0;
    }
}

RValue ScrDialogReact(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDialogReact, self, other, argc, args);
    frame.line(1);
    CValue next = 0;
    frame.line(2);
    // Both texts are fetched for every reply, though link serves only 482 and the notice only 486
    // and 487.
    const CValue link = frame.call(fn_scr_text, 484);
    const CValue blueprintNotice =
        Global(gv_language).get() == CValue(1) ? CValue("BAUPLAN ANGEPASST") : CValue("BLUEPRINTS UPDATED");
    frame.line(3);
    next = React(frame, self, ReplyId(frame.arg(0)), link, blueprintNotice);
    frame.line(4);
    frame.call(fn_scr_debug_message, CValue("DIALOG REACTION -> ") + frame.call(fn_string, next));
    frame.line(5);
    if (next == CValue(0)) {
        // The reset may show a waiting request through scr_dialog; clearing the node afterwards
        // leaves it at 0 in either case.
        frame.call(fn_scrDialogReset);
        Global(gv_conversation) = 0;
    }
    return frame.ret(next);
}

GameScript g_script("scrDialogReact", &ScrDialogReact);

}  // namespace
