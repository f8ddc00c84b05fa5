// Lists the code a data file image refers to (scripts, script-file
// initialisers, game-end code, object events, room and instance creation code,
// timeline moments) with the code name each reference implies, before any
// chunk is loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What refers to a code entry; it decides the kind of compiled code the entry
// must be.
enum class CodeUse : uint8_t {
    Script,            // SCPT: tsk_Script_<script>
    GlobalScript,      // GLOB: tsk_GlobalScript_<file>
    GameEnd,           // QXEN: any kind
    ObjectEvent,       // OBJT: tsk_Object_<object>_<event>_<subtype>
    RoomCreation,      // ROOM: tsk_Room_<room>_Create
    InstanceCreation,  // ROOM: tsk_RoomCC_<room>_<number>_Create
    InstancePreCreation,  // ROOM: tsk_RoomCC_<room>_<number>_PreCreate
    TimelineMoment,    // TMLN: any kind
};

struct CodeReference {
    CodeUse use = CodeUse::Script;
    int32_t index = -1;  // code index
    // The code name the file implies; empty when the file does not give it
    // (initialisers, game-end code, timeline moments, instance code).
    std::string name;
    // The script, object, room or timeline that holds the reference.
    std::string owner;
};

// What a data file image says about code.
struct DataFileCodeNeeds {
    bool hasBytecode = false;  // a CODE chunk with at least one entry
    uint32_t gameId = 0;       // the general header's game id (0: none)
    std::vector<CodeReference> references;  // in chunk order

    // The file names code that only compiled code can supply.
    bool NeedsCompiledCode() const { return !hasBytecode && !references.empty(); }
};

// A reference as the walk meets it: the texts live only for the call.
struct CodeReferenceView {
    CodeUse use = CodeUse::Script;
    int32_t index = -1;
    std::string_view name;
    std::string_view owner;
};
CodeReference CodeReference_FromView(const CodeReferenceView& view);

// Called for each reference in chunk order; false ends the walk.
using CodeReferenceVisitor = std::function<bool(const CodeReferenceView&)>;

// Reads the CODE chunk's entry count, the GEN8 game id and every code
// reference of the chunks above. A reference the walk cannot reach (a damaged
// list or record) ends that chunk's walk: its loader reports the damage.
// False when the image is no chunk container or a chunk runs past its end.
bool DataFile_ReadCodeNeeds(const uint8_t* image, size_t size, DataFileCodeNeeds* needs);
// The same walk without keeping the references: `header` gets the entry count
// and game id (its list stays empty) before the first reference is visited.
bool DataFile_WalkCodeReferences(const uint8_t* image, size_t size, DataFileCodeNeeds* header,
                                 const CodeReferenceVisitor& visit);

// Describes a reference for messages: its name when the file gives one, else
// what holds it and its code index ("instance code 12 of room rm_a").
std::string CodeReference_Describe(const CodeReference& reference);

