// Finds the instance that the current room places with a given instance creation code:
// the room record's placed list names each placed instance's code slots
// (tsk_RoomCC_<room>_<n>_Create or _PreCreate), and a placed instance keeps its placed id.
#pragma once

#include <cstdint>
#include <string>

#include "engine/code/code.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/room/room.h"
#include "engine/value/instance.h"

// The placed record of the current room whose creation or pre-creation code is number n
// (null when the room places none, or no room is being played). A code that several
// placed instances share (a grid letter's) gives the first of them.
inline const RoomPlacedInstance* RoomCode_Record(int32_t n) {
    // The room being played is a copy without a name; its table room has it.
    const CRoom* room = Room_Current();
    const CRoom* table = Room_Get(Room_CurrentIndex());
    if (room == nullptr || table == nullptr || table->name == nullptr) return nullptr;
    const std::string stem = std::string("tsk_RoomCC_") + table->name + "_" + std::to_string(n) + "_";
    int32_t count = 0;
    const RoomPlacedInstance* placed = room->PlacedInstances(&count);
    for (int32_t i = 0; i < count; ++i) {
        for (int32_t slot : {placed[i].creationCode, placed[i].preCreateCode}) {
            const CCode* code = slot >= 0 ? Code_GetByIndex(slot) : nullptr;
            if (code == nullptr || code->m_name == nullptr) continue;
            const std::string name = code->m_name;
            if (name == stem + "Create" || name == stem + "PreCreate") return &placed[i];
        }
    }
    return nullptr;
}

// Whether the current room places an instance carrying creation code n at all.
inline bool RoomCode_Placed(int32_t n) { return RoomCode_Record(n) != nullptr; }

// The live instance placed with creation code n; null when the room places none or the
// instance is gone (its code, or anything since, removed it).
inline ZMObjectBase* RoomCode_Instance(int32_t n) {
    const RoomPlacedInstance* record = RoomCode_Record(n);
    if (record == nullptr) return nullptr;
    CInstance* instance = Instance_Find(record->id);
    if (instance == nullptr || !Instance_IsLive(instance)) return nullptr;
    return instance;
}
