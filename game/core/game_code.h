// Registry of the game's compiled code: every compiled function registers its
// name, kind and function (object events also their object, event type and
// subtype), and every name slot the code reads registers itself. The code
// table is the registry sorted by kind and name, so the program and the data
// generator derive the same order, and the game id is a hash of that order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/code/link_record.h"

// One registered function.
struct GameCodeEntry {
    std::string name;  // tsk_... name of the code table
    CodeKind kind = CodeKind::Script;
    CompiledScriptFunction script = nullptr;
    CompiledEventFunction event = nullptr;
    NameSlot* functionSlot = nullptr;  // scripts: the slot that gets its own function index
    // Object events: the object's name, event type and subtype.
    std::string object;
    int32_t eventType = -1;
    int32_t eventSubtype = 0;
    // Scripts: the script name; script-file initialisers: the file name; room
    // and instance code: the room name.
    std::string owner;
    // Instance code: its number within the room and whether it runs before the Create event.
    int32_t number = -1;
    bool preCreate = false;
    // Script-file initialisers: their place in the data file's list of
    // initialisers, which run in that order before the first room.
    int32_t order = 0;
};

// The name an object event's code gets: tsk_Object_<object>_<Event>_<subtype>.
std::string GameCode_EventName(const std::string& object, int32_t type, int32_t subtype);
// Event type named as in code names ("Create", "Step", "Draw", ...), or null.
const char* GameCode_EventTypeName(int32_t type);

// Sorts entries into code-table order: by kind, then by name.
void GameCode_Sort(std::vector<GameCodeEntry>* entries);
// The first name two entries of a sorted table share, or "".
std::string GameCode_FindDuplicate(const std::vector<GameCodeEntry>& sorted);

// Registrations run at start-up (static objects in each game file).
void GameCode_Add(GameCodeEntry entry);

// The sorted code table (sorted on first use, after every registration).
const std::vector<GameCodeEntry>& GameCode_Entries();
// Index of a code name in the sorted table, or -1.
int32_t GameCode_IndexOf(const std::string& name);
// FNV-1a hash of the ordered code names, never 0.
uint32_t GameCode_Id();
// The link record of the compiled code: code table, name slots and the
// stack-trace head. Null with a message in `error` when two functions share
// a name.
const CodeLinkTable* GameCode_LinkTable(std::string* error = nullptr);

// The shared function slots of the generated name headers (game/builtin_names.h
// and the script slots of each folder's game/<folder>/folder_names.h) that the
// game's code names, the global variable slots and the instance variable slots
// the folders' headers declare, each in one generated table (game_names.cpp,
// written by tools/vantor_game_names.cpp); the link record lists them in that
// order before the slots files declare for themselves.
struct GameSharedSlots {
    NameSlot* const* slots;
    size_t count;
};
const GameSharedSlots& GameCode_SharedFunctionSlots();
const GameSharedSlots& GameCode_SharedGlobalSlots();
const GameSharedSlots& GameCode_SharedVariableSlots();
// The texts of the game's frames by id (the fr_<name> ids of the folders'
// headers), sorted by id, in the same generated file; `added` tells that the
// engine's frame names took them at start-up (engine/code/frame_names.h).
struct FrameName;
struct GameFrameNames {
    const FrameName* names;
    size_t count;
    bool added;
};
GameFrameNames GameCode_FrameNames();

// --- registration helpers ----------------------------------------------------------

// A name slot of a builtin, script or extension function the code calls.
struct GameFunction : NameSlot {
    explicit GameFunction(const char* functionName);
};
// A name slot of a variable the code reads or writes. A file's own slot
// registers itself; a slot of a folder's instance_variables.txt is defined in
// the generated game_names.cpp and listed in its table instead.
struct GameVariable : NameSlot {
    explicit GameVariable(const char* variableName);
    struct Listed {};
    constexpr GameVariable(const char* variableName, Listed) : NameSlot{variableName, -1} {}
};

// Registers an object event: GameEvent o_init_create("o_init", EVENT_CREATE, 0, &fn);
struct GameEvent {
    GameEvent(const char* object, int32_t type, int32_t subtype, CompiledEventFunction function);
};
// Registers a script; `own` (optional) receives the script's function index.
struct GameScript {
    GameScript(const char* script, CompiledScriptFunction function, NameSlot* own = nullptr);
};
// Registers a script file's initialiser, run at start-up in `order`.
struct GameGlobalScript {
    GameGlobalScript(const char* file, int32_t order, CompiledScriptFunction function);
};
// Registers a room's creation code.
struct GameRoomCode {
    GameRoomCode(const char* room, CompiledScriptFunction function);
};
// Registers instance code `number` of a room (creation or pre-creation).
struct GameInstanceCode {
    GameInstanceCode(const char* room, int32_t number, bool preCreate, CompiledScriptFunction function);
};
