// scrQuestInit(): builds the quest table iQuestList on the calling instance:
// per quest its giver room, target room, target unlock flag, return drop
// flag, follow-up quest, giver object, name and description; sets the quest
// log's first values and the pop-up texts, and publishes global.questAll.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/world/world_tables.h"

namespace {

// Turns a constant table of quest rows into an array of eight-field records that is indexed by
// quest id. Each run rebuilds the whole list, then applies two corrections to it, a different
// target room for one quest and the German descriptions, before storing it on the instance.
// scrQuestProgress reads fields 0 to 3 to find a quest's stage flags, and scrQuestSet reads fields
// 4 and 6 for the follow-up and the name, so the field numbers are a contract between these
// scripts.
GameVariable v_txQuestComplete("_txQuestComplete");
GameVariable v_txNewQuest("_txNewQuest");

// The first six members stand in the order of record fields 0 to 5; name becomes field 6, and
// english or german field 7. With a drop of 0 there is no separate hand-in: scrQuestProgress
// counts the quest as handed in once its unlock flag is set. A followUp of 0 ends a chain.
struct QuestRow {
    int32_t giverRoom, targetRoom, unlock, drop, followUp, giver;
    const char* name;
    const char* english;
    const char* german;  // null: the English text in both languages
};

// A row's position is its quest id, so moving a row changes the meaning of every id held in a slot
// or in followUp. Row 0 fills the index that scrQuestProgress uses for the sum over all quests.
// The chains read from followUp: 1 leads to 2, 3 and 4, while 6 leads to 7 and 8.
const QuestRow kQuests[] = {
    {rm::rm_stage_ionStart, rm::rm_stage_ionVantrap, 0, 0, 0, obj::o_player_drone, "Quest", "Description", "Details"},
    {rm::rm_stage_ionStart, rm::rm_stage_ionVantrap, 1, 0, 2, obj::o_player_drone, "The Arrival",
     "Follow the Vantor#Signals!", "Folge den Vantor#Signalen!"},
    {rm::rm_stage_ionVantrap, rm::rm_stage_ionFloor, 9, 0, 3, obj::o_player_drone, "Vantor Trap",
     "Find a way to#help the trapped#Vantor", "Finde einen Weg#den gefangenen Vantor#zu helfen"},
    {rm::rm_stage_ionSnake, rm::rm_stage_ionBiomes, 5, 0, 4, obj::o_player_drone, "Vantor Trap II",
     "Find 3+ Power#Cores to find all#trapped Vantor", "Finde 4 Power Cores#um alle gefangenen#Vantor zu erreichen"},
    {rm::rm_stage_ionBiomes, rm::rm_stage_ionOutrap, 3, 0, 0, obj::o_player_drone, "Vantor Destiny",
     "Reach Outpost 23#and reset the#master system", "Erreiche Outpost 23#und zerstöre das#master system"},
    {rm::rm_stage_ionSchlucht, rm::rm_stage_ionSchlucht, 4, 5, 0, obj::objNpcDrone, "Reconnect",
     "Connect Unit A#with Unit B", "Verbinde Einheit A#mit Einheit B"},
    {rm::rm_stage_ionBiomes, rm::rm_stage_ionBiomes, 2, 0, 7, obj::companion_ex, "Power Crisis",
     "Help EX3 to activate#the Gaea World Gate", "Hilf EX3 das Portal#nach Gaea zu öffnen"},
    {rm::rm_stage_ionBiomes, rm::rm_stage_ionDark, 4, 0, 8, obj::companion_ex, "Power Crisis II",
     "Find the Power Core#on Gaea Prime and#return to EX3", nullptr},
    {rm::rm_stage_ionBiomes, rm::rm_stage_ionSnake, 5, 5, 0, obj::companion_ex, "Power Crisis III",
     "Use the Power Core#to reactivate the#Main Reactor", "Nutze den Power Core#um den Reaktor#zu starten"},
    {rm::rm_stage_ionBiomes, rm::rm_stage_ionCity, 1, 0, 0, obj::companion_ex, "Hidden City",
     "Find W1C4 in Neon#City. Print the heat#absorber blueprint", "Finde W1C4 in Neon#City um den Heat#Absorber herzustellen"},
    {rm::rm_stage_ionBiomes, rm::rm_stage_ionByronTrap, 3, 0, 0, obj::companion_ex, "Byron Core",
     "Find the Power Core#on Byron", "Finde den Power Core#auf Byron"},
    {rm::rm_stage_ionBiomes, rm::rm_stage_ionIcity, 8, 0, 0, obj::companion_ex, "Icar Core", "Find the Power Core#on Icar",
     "Finde den Power Core#auf Icar"},
    {rm::rm_stage_ionBiomes, rm::rm_stage_emperor, 12, 0, 0, obj::companion_ex, "Pax Core", "Find the Power Core#on Pax",
     "Finde den Power Core#auf Pax"},
    {rm::rm_stage_ionByCity, rm::rm_stage_ionByCity, 7, 8, 0, obj::objNpcShiz, "The Cult",
     "Sacrifice 3 friendly#souls to the emperor", "Opfere 3 gute#Seelen um dich#zu beweisen"},
    {rm::rm_stage_ionByCity, rm::rm_stage_ionCity, 9, 8, 0, obj::objNpcMax, "CL4551C", "Find M4X#in every city",
     "Finde M4X#in jeder Stadt"},
    {rm::rm_stage_ionFinale, rm::rm_stage_ionBiomes, 6, 0, 0, obj::o_player_drone, "Guardian Hunter", nullptr, nullptr},
    {rm::rm_stage_ionVent, rm::rm_stage_ionVent, 2, 5, 0, obj::objNpcDev, "Paradoxon",
     "Consume any energy#Item, to help D3V#with testing..", "Konsumiere ein#Energieitem um D3V#beim testen zu helfen"},
    {rm::rm_stage_ionJump, rm::rm_stage_ionLaser, 1, 12, 0, obj::o_stage_npcAlien, "Lyzz Escape",
     "Find and rescue the#Lyzz patron from the#Neon city prison", "Finde und befreie#den Lyzz patron im#Exo Prison"},
};

// The last index of kQuests, which has 18 rows. Adding a row means raising this and the id limits
// of 17 in scrQuestSet.
constexpr int32_t kQuestMax = 17;
constexpr int32_t kGuardianQuest = 15;
constexpr int32_t kMaxQuest = 14;

RValue ScrQuestInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrQuestInit, self, other, argc, args);
    frame.line(1);
    Var(self, v_txQuestComplete) = frame.call(fn_scr_text, 351);
    // scrQuestProgress tests for this variable to decide whether the table still has to be built.
    Var(self, v_txNewQuest) = frame.call(fn_scr_text, 382);
    frame.line(2);
    Var(self, v_questFilter) = 1;
    Var(self, v_scrolledOut) = 0;
    Var(self, v_questListEnd) = 1;
    // scrQuestProgress takes this as the highest valid id and as the end of its sum.
    Var(self, v_questMax) = kQuestMax;
    frame.line(4);
    // Fetched once and used by both language versions of quest 15, so the description keeps this
    // percentage until the script runs again.
    const CValue percent = frame.call(fn_string, frame.call(fn_scrBossGetPercent));
    frame.line(3);
    CValue list;
    // The highest index is written first, so the later writes fall inside the array.
    for (int32_t q = kQuestMax; q >= 0; --q) {
        const QuestRow& row = kQuests[q];
        CValue record;
        // Only the chosen branch is evaluated, so the null english of row 15 is not turned into a
        // value. A percentage of 40 gives a text ending in "Guardians: 40%".
        record[7] = q == kGuardianQuest ? CValue("Deactivate all#Guardians: ") + percent + CValue("%") : CValue(row.english);
        record[6] = row.name;
        record[5] = row.giver;
        record[4] = row.followUp;
        record[3] = row.drop;
        record[2] = row.unlock;
        record[1] = row.targetRoom;
        record[0] = row.giverRoom;
        list[q] = record;
    }
    frame.line(5);
    // Once this cell is above 0, quest 14 points to another room, which also moves the place where
    // scrQuestProgress looks for its unlock flag.
    if (TableCell(v_stage_unlock, 94, 13) > CValue(0)) {
        CValue record = list[kMaxQuest];
        record[1] = rm::rm_stage_ionIcity;
        list[kMaxQuest] = record;
    }
    frame.line(7);
    if (Global(gv_language).get() == CValue(1)) {
        for (int32_t q = kQuestMax; q >= 0; --q) {
            const QuestRow& row = kQuests[q];
            // Quest 7 has no German text and keeps the English one. Quest 15 has a null there too
            // but must get through, because its text is composed below.
            if (q != kGuardianQuest && !row.german) continue;
            // Starting from the stored record keeps the other fields, including a target room
            // changed above.
            CValue record = list[q];
            record[7] = q == kGuardianQuest ? CValue("Deaktiviere alle#Guardians: ") + percent + CValue("%")
                                            : CValue(row.german);
            list[q] = record;
        }
    }
    Var(self, v_iQuestList) = list;
    frame.line(6);
    // Eighteen records give 17, which leaves out record 0.
    Global(gv_questAll) = frame.call(fn_array_length, Var(self, v_iQuestList).get()) - CValue(1);
    return frame.ret();
}

GameScript g_script("scrQuestInit", &ScrQuestInit);

}  // namespace
