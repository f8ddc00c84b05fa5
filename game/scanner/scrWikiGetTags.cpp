// scrWikiGetTags(): a new array of the encyclopedia's 89 tag words; entries 1-5
// are the five categories' filter tags.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/scanner/folder_names.h"

namespace {

// Copies a fixed word table into a script array. scrWikiDraw uses the index both ways, as the tag
// to filter by and as the filter's shown name, so entries 0 to 5 must keep their places. Some
// words occur twice, such as "Environment" at 1 and 38, so a word does not lead back to one index.
const char* const kTagWords[89] = {
    "None",        "Environment", "Interactive", "Enemy",      "NPC",         "Obstacle",    "Boss",
    "Catapult",    "Shootable",   "Use Shield",  "Chargeable", "Use Dash",    "Shop",        "Solid",
    "Loot",        "Climbable",   "Checkpoint",  "Trader",     "Armed",       "Arm",         "Alien",
    "Storage",     "Weapon",      "Clone",       "Companion",  "Clone",       "Cryo Tank",   "Damaged",
    "Danger",      "Database",    "Destroyable", "Destroyed",  "Disabled",    "Display",     "Door",
    "Drone",       "Spawn",       "Element",     "Environment", "Equipment",  "Exit",        "Explosive",
    "Fire",        "Flying",      "Friendly",    "Gate",       "Vantor",      "Element",     "Guardian",
    "Head",        "Heal",        "Information", "Underwater", "Item",        "Karma",       "Laser",
    "Legs",        "LevelUp",     "Light",       "Teleporter", "Locked",      "Container",   "Melee",
    "Mimic",       "Movable",     "Moving",      "Neutral",    "Ninjas only", "Weakness",    "Warning",
    "Open",        "Organic",     "Part",        "Pickup",     "PowerCore",   "Puzzle",      "Quest",
    "Bridge",      "Stationary",  "usable",      "Unlocked",   "Refill",      "Trap",        "Toxic",
    "Torso",       "Terminal",    "Teleporter",  "Switch",     "Shield",
};

RValue ScrWikiGetTags(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrWikiGetTags, self, other, argc, args);
    frame.line(1);
    // Each call builds its own array, so a caller that changes an entry leaves the table as it
    // was.
    CValue words = frame.call(fn_array_create, 89);
    // Runs from 88 down to 0. The table size, the created length and this start must change
    // together: a table declared longer than its list of words ends in null pointers.
    for (int32_t i = 88; i >= 0; --i) words[i] = kTagWords[i];
    return frame.ret(words);
}

GameScript g_script("scrWikiGetTags", &ScrWikiGetTags);

}  // namespace
