// The game's code table as the content tools see it: name, kind and what each
// entry belongs to, in code-table order (an entry's place is its code index).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

enum class CodeItemKind { Script, GlobalScript, ObjectEvent, RoomCreation, InstanceCreation };

struct CodeItem {
    std::string name;
    CodeItemKind kind = CodeItemKind::Script;
    std::string object;  // object events
    int32_t eventType = -1, eventSubtype = 0;
    std::string owner;   // script name, script file, or room name
    int32_t number = -1;  // instance code
    bool preCreate = false;
    int32_t order = 0;   // script-file initialisers: place in the start-up list
};

// The code name of a room's instance code `number`.
inline std::string CodeItem_InstanceCodeName(const std::string& room, int32_t number, bool preCreate) {
    return "tsk_RoomCC_" + room + "_" + std::to_string(number) + (preCreate ? "_PreCreate" : "_Create");
}

}  // namespace content
