// What a "new" of a script's number found last at one call of the builtin,
// kept with the call's compact-form entry, and the test that it still holds.
#pragma once

#include <cstdint>

#include "engine/code/builtin_variables.h"
#include "engine/code/code_link.h"
#include "engine/memory/hash_map.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

class CCode;
class IMethodProvider;
struct VMBuffer;
struct VMMemberStores;

// The constructor "new" found for a script's number and everything its
// entry decided about it (engine/code/vm/vm_ops_call.cpp): kept while the
// code links, the variable names and the builtin variables stay as they
// were, and used only while the global holding the constructor still holds
// that very method (its address and its serial, which no method made later
// at the address has).
struct VMNewSite {
    uint64_t links = 0;  // the code link generation (0: nothing kept)
    uint64_t names = 0;  // the variable-name generation
    uint32_t variables = 0;  // the builtin-variable generation
    int32_t argc = 0;        // the call's arguments, the number among them
    double number = 0;       // the script's number, as the real pushed
    // The global holding the constructor: its variable id and the entry of
    // the global's variable map it is at.
    int32_t id = -1;
    uint32_t entry = 0;
    CScriptRef* method = nullptr;
    uint64_t methodSerial = 0;
    const IMethodProvider* provider = nullptr;  // the method provider then (the engine's)
    VMBuffer* buffer = nullptr;                 // the constructor's code
    CCode* code = nullptr;
    const char* className = nullptr;  // the class its structs get (null: none)
    // The constructor stores its arguments into self's members, and the
    // call gives it exactly as many (its struct is made at once).
    const VMMemberStores* stores = nullptr;
};

// True when what `site` keeps still holds for a "new" of `argc` variables
// with `number` (the variable on top) for the constructor: the generations
// it was found in, the same real, and the global it was found in (a map
// entry of the global struct's variables) holding the same method unbound.
inline bool VM_NewSiteHolds(const VMNewSite& site, const RValue* number, int32_t argc) {
    if (site.links != Code_LinkGeneration() || site.argc != argc || RValue_Kind(number) != VALUE_REAL ||
        !(number->real == site.number) || site.variables != BuiltinVariable_Generation())
        return false;
    const ZMObjectBase* const global = GC_GetGlobalObject();
    if (global == nullptr || global->m_yyvars != nullptr || global->m_slotBlock != nullptr ||
        global->m_yyvarsMap == nullptr)
        return false;
    RValue* const* const held = global->m_yyvarsMap->ValueAtEntry(site.id, site.entry);
    // (An object at the kept address is read as a method only when it is one.)
    if (held == nullptr || RValue_Kind(*held) != VALUE_OBJECT || (*held)->obj != site.method ||
        !ZMObjectBase_IsMethod((*held)->obj))
        return false;
    const CScriptRef* const method = site.method;
    return method->m_serial == site.methodSerial && RValue_Kind(&method->m_boundThis) != VALUE_OBJECT &&
           site.names == Variable_NameGeneration();
}
