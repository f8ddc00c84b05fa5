// scr_achievements_text(): fills the caller's achText with the name and the
// description of each of the 23 achievements; row 0 holds two empty texts.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

// Publishes a fixed table of name and description pairs as a script array on the calling instance.
// The script walks the table and stores one two-entry row per achievement number, the name at
// index 0 and the description at index 1. Nothing here reads progress, so the texts are the same
// whatever has been unlocked.
struct Text {
    const char* name;
    const char* description;
};

// The position in the list is the achievement number, so "Power Crisis" belongs to achievement 6.
// A row inserted in the middle would shift each later text to the wrong achievement. The size 24
// and the loop's start at 23 have to change together.
constexpr Text kTexts[24] = {
    {"", ""},
    {"First Run", "Defeat EN1GM4"},
    {"Icar Core", "Find the Power Core on Icar"},
    {"Pax Core", "Find the Power Core on Pax"},
    {"Byron Core", "Find the Power Core on Byron"},
    {"Gaea Core", "Find the Power Core on Gaea Prime"},
    {"Power Crisis", "Reactivate the Terra Reactor"},
    {"Deep Learning", "Learn all Skills from any Skilltree"},
    {"Challenger", "Find the Arena and speak to EX4"},
    {"Good Soul", "Complete 10 or more Quests in a single Playthrough"},
    {"Multiverse", "Complete a NewGame+ after Completing the Game once"},
    {"Betaverse", "Enter the Betaverse in any City"},
    {"Grevare Rivi", "Find the Grevare Rivi Minigame and score 10+"},
    {"Human 3.0", "Reach Clone Level 30"},
    {"Flux Traveller", "Unlock all Planet Teleporters"},
    {"Rage Quit", "Die and Re-Clone 20 times"},
    {"Beast Master", "Defeat 20+ Guardians"},
    {"Full Metal Clone", "Find and install Upgrades for every Slot"},
    {"Zavaziverev", "Scan 100 Objects"},
    {"Pandoras Box", "Discover 3 or more secret areas"},
    {"Survivalist", "Find and Print 8+ Survival Blueprints"},
    {"Baptism of fire", "Kill the Byronaut"},
    {"Invincible", "Find all Cerelabs and Upgrade your Healpod to 5"},
    {"Wanderer", "Find all hidden cities."},
};

RValue ScrAchievementsText(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_achievements_text, self, other, argc, args);
    frame.line(1);
    // Running down writes the highest index first and ends with the empty row 0.
    for (int32_t n = 23; n >= 0; --n) {
        CValue row;
        row[1] = kTexts[n].description;
        row[0] = kTexts[n].name;
        Var(self, v_achText)[n] = row;
    }
    return frame.ret();
}

GameScript g_script("scr_achievements_text", &ScrAchievementsText);

}  // namespace
