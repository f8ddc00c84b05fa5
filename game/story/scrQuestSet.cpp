// scrQuestSet(mode, id): mode 0 takes a quest into the highest free slot from
// 17 down, announces "New Quest: <name>" and makes the next inventory opening
// show the quest log; any other mode completes a taken quest once per game
// (global.questClosed), with its sounds and pop-up, and takes its follow-up.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/quest_slots.h"

namespace {

// Changes the state of one quest through two global arrays: iQuest, which holds the taken ids by
// slot, and questClosed, which holds a completion flag by id. The entry point makes sure the quest
// table exists, reduces the id to a whole number and hands over to Take or Complete. Completing
// requires that the quest was taken before, and a follow-up goes back through the script itself in
// mode 0. A completed quest stays in its slot, so the flag in questClosed is what stops a second
// completion.
GameVariable v_txNewQuest("_txNewQuest");
GameVariable v_txQuestComplete("_txQuestComplete");

constexpr double kWhite = 16777215;
// Colours hold blue, green and red from the high byte down: 4235519 is hex 40A0FF, so red 255,
// green 160 and blue 64.
constexpr double kOrange = 4235519;

void EnsureTable(ScriptFrame& frame, ZMObjectBase* self) {
    if (!frame.call(fn_variable_instance_exists, CValue::Object(self), "iQuestList").truth())
        frame.call(fn_scrQuestInit);
}

// The quest ids are whole numbers 1 to 17; anything else is no quest.
int32_t QuestId(const CValue& id) {
    // Values of these kinds are turned away before the numeric comparison. A fraction such as 2.5
    // equals none of the ids and also ends as 0.
    if (id.isString() || id.isUndefined() || id.isArray()) return 0;
    for (int32_t q = 1; q <= 17; ++q)
        if (id == CValue(q)) return q;
    return 0;
}

// Writes one slot, growing a missing or short slot array to its 21 slots.
void SetSlot(int32_t slot, int32_t quest) {
    CValue all = Global(gv_iQuest).get();
    if (!all.isArray()) all = CValue();
    // Existing entries are kept and the rest start as 0, which marks a free slot. An array of 5 is
    // filled from index 5 to 20.
    for (int32_t i = all.isArray() ? all.length() : 0; i < kQuestSlots; ++i) all[i] = 0;
    all[slot] = quest;
    Global(gv_iQuest) = all;
}

bool Closed(int32_t quest) {
    const CValue closed = Global(gv_questClosed).get();
    // A missing table, or one too short for this id, counts as not closed.
    return closed.isArray() && quest < closed.length() && CValue(closed[quest]) > CValue(0);
}

void SetClosed(int32_t quest) {
    CValue closed = Global(gv_questClosed).get();
    if (!closed.isArray()) closed = CValue();
    // Grows the table to 18 entries so that each quest id is a valid index, without touching flags
    // already set.
    for (int32_t i = closed.isArray() ? closed.length() : 0; i <= 17; ++i) closed[i] = 0;
    closed[quest] = 1;
    Global(gv_questClosed) = closed;
}

void Take(ScriptFrame& frame, int32_t quest) {
    // A quest already in a slot is left alone, so taking it twice gives neither a second entry nor
    // a second pop-up.
    if (frame.call(fn_scrQuestGetSlot, quest) != CValue(-1)) return;
    const int32_t highest = frame.call(fn_scrGetQuestMax).toInt();
    // With slots 17 and 16 in use the quest goes into 15. Slot 0 is not filled here, and
    // scrQuestGetSlot searches no higher than 17, so a larger limit would store quests it cannot
    // find.
    for (int32_t slot = highest; slot >= 1; --slot) {
        if (QuestSlot(v_iQuest, slot) != CValue(0)) continue;
        SetSlot(slot, quest);
        for (ZMObjectBase* control : frame.with(obj::o_control)) {
            const CValue record = Var(control, v_iQuestList).get()[quest];
            frame.call(fn_scr_popup, Var(control, v_txNewQuest).get() + CValue(": ") + record[6], kWhite);
        }
        Global(gv_wikiMode) = 1;
        Global(gv_canJumpToWiki) = 200;
        return;
    }
    // Reached when the loop found no free slot; nothing has been stored by then.
    frame.call(fn_scr_popup, "QUEST LIMIT REACHED!", kOrange);
    frame.call(fn_scr_sfx, snd::snd_10);
}

void Complete(ScriptFrame& frame, ZMObjectBase* self, int32_t quest) {
    if (frame.call(fn_scrGetQuestSlotFromId, quest) < CValue(0)) return;
    if (Closed(quest)) return;
    // Marked before the sounds, the pop-up and the follow-up, so a nested call for the same quest
    // stops at the check above.
    SetClosed(quest);
    const CValue record = Var(self, v_iQuestList).get()[quest];
    const CValue name = record[6];
    frame.call(fn_scr_sfx, snd::snd_127);
    frame.call(fn_scr_sfx, snd::snd_76);
    for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_questCompleted) = 1;
    frame.call(fn_scr_popup, name + CValue(" ") + Var(self, v_txQuestComplete).get(), kWhite);
    const CValue followUp = record[4];
    // Skips an absent follow-up, a quest that names itself, and one that already has a slot.
    // Completing quest 1 takes quest 2 unless it is already held.
    if (followUp != CValue(0) && followUp != CValue(quest) && frame.call(fn_scrQuestGetSlot, followUp) == CValue(-1)) {
        frame.call(fn_scrQuestSet, 0, followUp);
        frame.call(fn_show_debug_message, "FOLLOW UP QUEST ADDED -> TEST DIDN'T WORK -> WAS DEACTIVATED WHY?");
    }
}

RValue ScrQuestSet(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrQuestSet, self, other, argc, args);
    frame.line(1);
    // The quest table lives on the calling instance, so without one there is nothing to work on.
    if (!self) return frame.ret();
    EnsureTable(frame, self);
    const int32_t quest = QuestId(frame.arg(1));
    if (quest == 0) return frame.ret();
    frame.line(2);
    if (frame.arg(0) == CValue(0)) {
        Take(frame, quest);
    } else {
        frame.line(3);
        Complete(frame, self, quest);
    }
    return frame.ret();
}

GameScript g_script("scrQuestSet", &ScrQuestSet);

}  // namespace
