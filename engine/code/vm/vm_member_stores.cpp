// Constructors whose whole code stores their arguments into self's own
// members, and the structs "new" makes of them without running the code.
#include "engine/code/vm/vm_member_stores.h"

#include "engine/code/builtin_variables.h"
#include "engine/code/bytecode.h"
#include "engine/code/code_link.h"
#include "engine/code/code_state.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/error.h"
#include "engine/memory/hash_map.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// Bytes of push.v arg.argumentN followed by pop.v.v self.<member>.
constexpr uint32_t kStorePairBytes = 16;
constexpr uint32_t kReferenceBytes = 8;

// The id a variable reference of `scope` names without an index, an array
// write or a relative instance (as the general step's plain forms read it);
// false for any other reference.
bool PlainReference(uint32_t word, const uint8_t* operand, int32_t scope, int32_t* id) {
    if (VM_SignedImmediate(word) != scope || VM_InstructionSize(word) != kReferenceBytes) return false;
    const uint32_t w = VM_ReadU32(operand);
    constexpr uint32_t kFlags = VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_INSTANCE_RELATIVE | VM_VARREF_NO_INDEX |
                                VM_VARREF_ARRAY_WRITE;
    if ((w & kFlags) != (VM_VARREF_INSTANCE_IMMEDIATE | VM_VARREF_NO_INDEX)) return false;
    *id = int32_t(w & VM_VARREF_ID_MASK);
    return true;
}

// Reads the code from its first word: pairs of an argument pushed (argument0
// first, then each next one) and stored into a member of self named by no
// earlier pair, then an exit as the last instruction. count stays -1 for
// anything else, or when the code declares another count of arguments.
void FindMemberStores(VMBuffer* buffer, VMMemberStores* out) {
    out->count = -1;
    CodeState::VM::BuiltinIds& ids = Code_State().vm.builtinIds;
    const int32_t argument0 = ids.argument0.Of("argument0");
    const int32_t argumentArray = ids.argument.Of("argument");
    if (argument0 < 0 || buffer->EntryOffset() != 0 || !buffer->IsPrepared()) return;
    const uint8_t* const code = buffer->m_pCode;
    const uint32_t size = buffer->m_size;
    int32_t count = 0;
    for (uint32_t at = 0; at + 4 <= size;) {
        const uint32_t word = VM_ReadU32(code + at);
        if (VM_Opcode(word) == VM_OP_EXIT) {
            if (VM_HasOperand(word) || at + 4 != size || count != int32_t(buffer->ArgCount())) return;
            out->count = count;
            return;
        }
        if (count >= VM_MEMBER_STORES_MAX || at + kStorePairBytes > size) return;
        const uint32_t store = VM_ReadU32(code + at + kReferenceBytes);
        int32_t argument = -1;
        int32_t member = -1;
        if (VM_Opcode(word) != VM_OP_PUSH || VM_Type1(word) != VM_TYPE_VARIABLE ||
            !PlainReference(word, code + at + 4, VM_INSTANCE_ARGUMENTS, &argument) || argument != argument0 + count ||
            argument == argumentArray)
            return;
        if (VM_Opcode(store) != VM_OP_POP || VM_Type1(store) != VM_TYPE_VARIABLE ||
            VM_Type2(store) != VM_TYPE_VARIABLE ||
            !PlainReference(store, code + at + kReferenceBytes + 4, VM_INSTANCE_SELF, &member))
            return;
        for (int32_t i = 0; i < count; ++i)
            if (out->ids[i] == member) return;
        out->ids[count++] = member;
        at += kStorePairBytes;
    }
}

// Where the members' ids land when inserted in order into an empty variable
// map as a new struct's first variables make it (the entries of a map of
// the default capacity: its first block); nothing when they are more than a
// member block holds.
void PlaceMembers(VMMemberStores* stores) {
    stores->placedCapacity = 0;
    if (stores->count <= 0 || uint32_t(stores->count) > ZMObjectBase::kMemberBlockSlots) return;
    CVarMap scratch(CVarMap::kDefaultCapacity);
    for (int32_t i = 0; i < stores->count; ++i) {
        bool inserted = false;
        if (scratch.FindOrInsert(stores->ids[i], nullptr, &inserted) == nullptr || !inserted) return;
    }
    if (scratch.Capacity() != CVarMap::kDefaultCapacity || scratch.Entries() == nullptr) return;
    for (int32_t i = 0; i < stores->count; ++i) {
        const CVarMap::Element* e = scratch.Find(stores->ids[i]);
        if (e == nullptr) return;
        stores->placedAt[i] = uint8_t(e - scratch.Entries());
        stores->placedHash[i] = e->hash;
    }
    stores->placedCapacity = CVarMap::kDefaultCapacity;
}

// A value the code's push and store copy as they are: no array or object
// (whose stores pass the collector's barrier and the arrays' owner rules),
// and set (an unset argument stops the push with an error).
bool CopiedAsItIs(const RValue* v) {
    const uint32_t kind = RValue_Kind(v);
    return kind != VALUE_UNSET && kind != VALUE_ARRAY && kind != VALUE_OBJECT;
}

// An accessor of the prototype takes a store of the member instead.
bool TakenByAccessor(ZMObjectBase* prototype, int32_t id) {
    const RValue* inherited = prototype->FindOwnVar(id);
    return inherited != nullptr && RValue_Kind(inherited) == VALUE_OBJECT && inherited->obj != nullptr &&
           inherited->obj->m_kind == OBJECT_KIND_PROPERTY;
}

}  // namespace

const VMMemberStores* VM_FindMemberStores(VMBuffer* buffer) {
    VMMemberStores& kept = buffer->m_memberStores;
    FindMemberStores(buffer, &kept);
    PlaceMembers(&kept);
    kept.links = Code_LinkGeneration();
    kept.variables = BuiltinVariable_Generation();
    return kept.count >= 0 ? &kept : nullptr;
}

bool VM_StoreConstructorMembers(ZMObjectBase* created, const VMMemberStores* stores, const RValue* values) {
    const int32_t count = stores->count;
    for (int32_t i = 0; i < count; ++i)
        if (!CopiedAsItIs(&values[i])) return false;
    ZMObjectBase* const prototype = created->m_prototype;
    if (prototype != nullptr && (prototype->m_slotBlock != nullptr ||
                                 (prototype->m_yyvarsMap != nullptr && prototype->m_yyvarsMap->Count() != 0))) {
        for (int32_t i = 0; i < count; ++i)
            if (TakenByAccessor(prototype, stores->ids[i])) return false;
    }
    // (The members are new and distinct: each is made as the store makes
    // it, in the same order; at once where their places in the map are
    // known.)
    if (stores->placedCapacity != 0 && created->AddPlacedMembers(count, stores->ids, stores->placedCapacity,
                                                                 stores->placedAt, stores->placedHash, values))
        return true;
    if (created->m_kind == OBJECT_KIND_INSTANCE || created->m_slotLayout != nullptr ||
        created->m_slotBlock != nullptr || (created->m_yyvarsMap != nullptr && created->m_yyvarsMap->Count() != 0))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        bool made = false;
        RValue* slot = created->FindOrAddOwnVar(stores->ids[i], &made);
        if (slot == nullptr) {
            // (No room for the slot: as the store reports it.)
            const char* name = Variable_GetName(nullptr, stores->ids[i]);
            ReportError("Pop :: Execution Error - Variable set failed %s - read only variable?",
                        name != nullptr ? name : "<unknown variable>");
            return true;
        }
        RValue_Assign(slot, &values[i]);
    }
    return true;
}
