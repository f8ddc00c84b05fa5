// Constructors whose whole code stores their arguments into self's own
// members: found once per code and link generation, and their structs made
// by "new" without running the code.
#pragma once

#include <cstdint>

#include "engine/code/builtin_variables.h"
#include "engine/code/code_link.h"
#include "engine/code/vm/vm_buffer.h"

struct RValue;
class ZMObjectBase;

// The members such a constructor stores, argument 0 into ids[0] and on
// (each id once), when `buffer` (prepared) holds exactly
//   push.v arg.argument0, pop.v.v self.<m0>, push.v arg.argument1, ... exit
// from its first word to its last, and declares as many arguments as it
// stores; null for any other code. Kept with the buffer and found again
// when the code links or the builtin variables change.
// (VM_FindMemberStores reads the code again when a generation moved.)
const VMMemberStores* VM_FindMemberStores(VMBuffer* buffer);
inline const VMMemberStores* VM_MemberStoresOf(VMBuffer* buffer) {
    const VMMemberStores& kept = buffer->m_memberStores;
    if (kept.links != Code_LinkGeneration() || kept.variables != BuiltinVariable_Generation())
        return VM_FindMemberStores(buffer);
    return kept.count >= 0 ? &kept : nullptr;
}

// Stores the `count` values at `values` (a constructor's arguments, as
// popped) into `created`, the struct "new" made and set up for the
// constructor `stores` describes, as running its code stores them: each
// value copied into the member's new slot, in order, so the struct lists
// the same members in the same order and map entries. False, with nothing
// stored, when the code must run instead: a value that holds an array, an
// object or is unset, a struct that already has members or a slot layout,
// or a prototype holding an accessor under a member's name. The values are
// left to the caller to release.
bool VM_StoreConstructorMembers(ZMObjectBase* created, const VMMemberStores* stores, const RValue* values);
