// The out-of-line parts of the C++ face of compiled code: variable access by
// linked id, calls through script and extension slots, and the value makers.
#include "engine/code/script_api.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/code.h"
#include "engine/code/method.h"
#include "engine/code/script.h"
#include "engine/code/sprite_facts_provider.h"
#include "engine/code/variable_access.h"
#include "engine/core/error.h"
#include "engine/value/compiled_call.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/object_base.h"
#include "engine/value/property.h"
#include "engine/value/slot_layout.h"

namespace {

const char* HolderName(const ZMObjectBase* holder) {
    return holder && holder->m_class ? holder->m_class : "<unknown_object>";
}

const char* SlotName(const NameSlot* slot) { return slot->name ? slot->name : "<unknown variable>"; }

bool IsNumberKind(uint32_t kind) {
    return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
}

// A variable slot of an unresolved name, or of no holder, is reported.
bool CheckAccess(ZMObjectBase* holder, const NameSlot* slot) {
    if (slot->id < 0) {
        ReportError("Variable %s.%s(%d, %d) cannot be resolved.", HolderName(holder), SlotName(slot), slot->id,
                    ARRAY_INDEX_NONE);
        return false;
    }
    if (holder == nullptr) {
        ReportError("Unable to access variable %s(%d): there is no instance or struct", SlotName(slot), slot->id);
        return false;
    }
    return true;
}

// The holder's own variable of the slot when it is set in the holder's slot
// block, else null (the general path then answers). The block index is found
// once per layout shape: the slot remembers it, and a layout that holds the
// same id at that index (every layout learned from the same code) uses it
// without a look-up.
int32_t BlockIndex(const ZMObjectBase* holder, const NameSlot* slot) noexcept {
    if (holder->m_slotBlock == nullptr || slot->id < 0) return -1;
    const ZMSlotLayout* layout = holder->m_slotLayout;
    uint32_t index = static_cast<uint32_t>(slot->blockIndex);
    if (!layout->HoldsAt(index, slot->id)) {
        const int32_t found = layout->IndexOf(slot->id);
        if (found < 0) return -1;
        slot->blockIndex = found;
        index = static_cast<uint32_t>(found);
    }
    return index < holder->m_slotBlockCount ? static_cast<int32_t>(index) : -1;
}

RValue* BlockSlot(ZMObjectBase* holder, const NameSlot* slot) noexcept {
    const int32_t index = BlockIndex(holder, slot);
    if (index < 0) return nullptr;
    RValue* value = &holder->m_slotBlock[index];
    return RValue_Kind(value) != VALUE_UNSET ? value : nullptr;
}

// The same for a store: a variable the block covers but that is not set yet
// is found in the map or made there, in the block slot, without looking the
// index up again. Null when the block does not cover it (or the map cannot
// grow): the general path then answers.
RValue* BlockSlotForWrite(ZMObjectBase* holder, const NameSlot* slot) {
    const int32_t index = BlockIndex(holder, slot);
    if (index < 0) return nullptr;
    return holder->BlockVarForWrite(static_cast<uint32_t>(index), slot->id);
}

using script_detail::IsPlainKind;

}  // namespace

RValue CVarRef::GetSlow(ZMObjectBase* holder, uintptr_t slotWord) {
    return CVarRef(holder, slotWord).getSlow().release();
}

void CVarRef::AssignSlow(ZMObjectBase* holder, uintptr_t slotWord, RValue v) {
    CVarRef(holder, slotWord).assignSlow(CValue::View(v));
}

CValue CVarRef::getSlow() const {
    const NameSlot* const name = &slot();
    ZMObjectBase* const holder = this->holder();
    if (holder != nullptr) {
        if (const RValue* slot = BlockSlot(holder, name)) {
            if (IsPlainKind(slot->kind)) {
                CValue out;
                *out.raw() = *slot;
                return out;
            }
            // A counted value (string, array, struct, method) is copied
            // from the block slot the variable map names too; a property
            // runs its getter on the general path below.
            if ((slot->kind & KIND_MASK) != VALUE_OBJECT || !Property_Is(slot->obj)) return CValue::Copy(*slot);
        }
    }
    if (holder == nullptr && target() != 0) {
        CValue out;
        if (name->id < 0) {
            CheckAccess(nullptr, name);
            return out;
        }
        Variable_GetOrReport(target(), name->id, ARRAY_INDEX_NONE, out.raw());
        return out;
    }
    if (!CheckAccess(holder, name)) return CValue();
    const RValue* slot = holder->GetVarRef(name->id);
    if (slot == nullptr || RValue_Kind(slot) == VALUE_UNSET) {
        ReportError("Variable %s.%s(%d, %d) not set before reading it.", HolderName(holder), SlotName(name),
                    name->id, ARRAY_INDEX_NONE);
        return CValue();
    }
    return CValue::Copy(*slot);
}

const RValue* CVarRef::storedString() const noexcept {
    const NameSlot* const name = &slot();
    ZMObjectBase* const holder = this->holder();
    if (holder == nullptr) return nullptr;
    const RValue* slot = script_detail::RememberedBlockSlot(holder, *name);
    if (slot == nullptr) slot = BlockSlot(holder, name);
    return slot != nullptr && RValue_Kind(slot) == VALUE_STRING ? slot : nullptr;
}

bool script_detail::VariableIsText(CVarRef variable, const char* text) {
    if (const RValue* stored = variable.storedString(); stored != nullptr && text != nullptr)
        return StoredTextIs(stored, text);
    return variable.get() == CValue(text);
}

bool script_detail::VariableIsNotText(CVarRef variable, const char* text) {
    if (const RValue* stored = variable.storedString(); stored != nullptr && text != nullptr)
        return !StoredTextIs(stored, text);
    return variable.get() != CValue(text);
}

RValue* CVarRef::slotForWrite() const {
    const NameSlot* const name = &slot();
    ZMObjectBase* const holder = this->holder();
    if (!CheckAccess(holder, name)) return nullptr;
    if (holder->m_yyvars == nullptr) {
        if (RValue* slot = BlockSlotForWrite(holder, name)) return slot;
    }
    return holder->GetOrCreateVar(name->id);
}

void CVarRef::assignSlow(const CValue& v) const {
    const NameSlot* const name = &slot();
    ZMObjectBase* const holder = this->holder();
    // A number looks in the holder's block first, where a variable not set
    // yet is made; a number over a number or over a new variable there has
    // nothing to release, retain or tell the collector. What the look found
    // (or that it found nothing) is what slotForWrite would find again for
    // the store below.
    const bool lookedInBlock = holder != nullptr && holder->m_yyvars == nullptr && IsPlainKind(v.raw()->kind);
    RValue* blockSlot = nullptr;
    if (lookedInBlock) {
        blockSlot = BlockSlotForWrite(holder, name);
        if (blockSlot != nullptr && IsPlainKind(blockSlot->kind)) {
            *blockSlot = *v.raw();
            return;
        }
    }
    if (holder == nullptr && target() != 0) {
        if (name->id < 0) {
            CheckAccess(nullptr, name);
        } else if (!Variable_SetForCalls(target(), name->id, ARRAY_INDEX_NONE, v.raw())) {
            ReportError("Variable Set %d (%d, %d)", target(), name->id, ARRAY_INDEX_NONE);
        }
        return;
    }
    // The value may live in the slot being replaced (x = x); hold a copy.
    const CValue source(v);
    GCContextScope context(holder);
    RValue* slot = blockSlot;
    if (slot == nullptr) {
        if (!lookedInBlock) {
            slot = slotForWrite();
        } else if (CheckAccess(holder, name)) {
            slot = holder->GetOrCreateVar(name->id);
        }
    }
    if (slot == nullptr) return;
    if (RValue_Kind(slot) == VALUE_OBJECT && Property_Is(slot->obj)) {
        Property_CallSetter(slot->obj, holder, ARRAY_INDEX_NONE, const_cast<RValue*>(source.raw()));
        return;
    }
    RValue_CopyAssign(slot, source.raw());
}

CElementRef CVarRef::ElementOf(ZMObjectBase* holder, uintptr_t slotWord, int32_t index) {
    const CVarRef variable(holder, slotWord);
    RValue* value = variable.slotForWrite();
    if (value == nullptr) {
        // Reported already (while errors are captured): write into a scratch
        // value nobody reads.
        static RValue discard;
        RValue_FreeIfNeeded(&discard);
        RValue_InitUndefined(&discard);
        return CElementRef(&discard, nullptr, index);
    }
    return CElementRef(value, variable.holder(), index);
}

int32_t BuiltinName::index() const noexcept {
    const uint32_t generation = BuiltinVariable_Generation();
    if (m_generation != generation || m_index < 0) {
        m_index = BuiltinVariable_Find(name);
        m_entry = BuiltinVariable_GetEntry(m_index);
        m_generation = generation;
        m_field = m_entry != nullptr ? m_entry->field : BuiltinField{};
        const bool real = m_field.kind == BuiltinFieldKind::kReal && m_field.real != nullptr;
        m_realGeneration = real ? generation : kNever;
        m_storeGeneration = real && m_field.plainStore && m_entry->settable ? generation : kNever;
        m_measureGeneration = m_field.kind == BuiltinFieldKind::kSpriteMeasure ? generation : kNever;
    }
    return m_index;
}

const BuiltinVariable* BuiltinName::findEntry() const noexcept {
    index();
    return m_entry;
}

double script_detail::SpriteMeasureOf(const CInstance* instance, const BuiltinField& field) noexcept {
    const int32_t sprite = instance->m_spriteIndex;
    int32_t measure = 0;
    if (const SpriteRecordView* view = SpriteFacts_Records()) {
        const std::vector<CSprite*>& records = *view->records;
        if (sprite < 0 || static_cast<size_t>(sprite) >= records.size()) return 0.0;
        const CSprite* record = records[static_cast<size_t>(sprite)];
        if (record == nullptr) return 0.0;
        measure = record->*view->measures[static_cast<size_t>(field.spriteMeasure)];
    } else {
        SpriteMetrics metrics{};
        if (!SpriteFacts_Provider().SpriteMetricsOf(sprite, &metrics)) return 0.0;
        measure = SpriteMetrics_Get(metrics, field.spriteMeasure);
    }
    return static_cast<float>(measure) * (instance->*field.real);
}

namespace {

// result := reference of `type` to `index`, as BuiltinVariable_SetRef makes it.
void SetReference(RValue* out, int32_t type, int32_t index) {
    out->v64 = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32) |
                                    static_cast<uint32_t>(index));
    out->flags = 0;
    out->kind = VALUE_REF;
}

// The value the entry's getter gives for an instance, read from its field.
void ReadField(const CInstance* instance, const BuiltinField& field, RValue* out) {
    switch (field.kind) {
        case BuiltinFieldKind::kReal:
            RValue_InitReal(out, instance->*field.real);
            return;
        case BuiltinFieldKind::kInteger:
            RValue_InitReal(out, instance->*field.integer);
            return;
        case BuiltinFieldKind::kFlag:
            RValue_InitReal(out, (instance->m_instanceFlags & field.flag) != 0 ? 1.0 : 0.0);
            return;
        case BuiltinFieldKind::kReference:
            SetReference(out, field.refType, instance->*field.integer);
            return;
        case BuiltinFieldKind::kSpriteMeasure:
            RValue_InitReal(out, script_detail::SpriteMeasureOf(instance, field));
            return;
        case BuiltinFieldKind::kGlobalReference:  // read by getByGetter for any self
        case BuiltinFieldKind::kNone:
            return;
    }
}

// CBuiltinRef's out-of-line read.
CValue ReadByGetter(ZMObjectBase* self, const BuiltinName* variable, int32_t arrayIndex) {
    const BuiltinVariable* entry = variable->entry();
    CValue out;
    if (entry == nullptr) {
        ReportError("Variable %s is not a built-in variable.", variable->name ? variable->name : "<null>");
        return out;
    }
    const BuiltinField& field = entry->field;
    if (field.kind == BuiltinFieldKind::kGlobalReference) {
        SetReference(out.raw(), field.refType, *field.global);
        return out;
    }
    if (field.kind != BuiltinFieldKind::kNone && self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE) {
        ReadField(static_cast<const CInstance*>(self), field, out.raw());
        return out;
    }
    // The entry is the table's own at the name's index: its getter answers
    // as BuiltinVariable_Get would.
    RValue_InitUnset(out.raw());
    entry->getter(self, arrayIndex, out.raw());
    return out;
}

}  // namespace

RValue CBuiltinRef::GetByGetter(ZMObjectBase* self, const BuiltinName* variable, int32_t arrayIndex) {
    return ReadByGetter(self, variable, arrayIndex).release();
}

void CBuiltinRef::Assign(ZMObjectBase* self, const BuiltinName* variable, int32_t arrayIndex, RValue bits) {
    const CValue& v = CValue::View(bits);
    static_assert(kFloatMax == static_cast<double>(FLT_MAX), "the inline store's float range");
    const BuiltinVariable* entry = variable->entry();
    if (entry == nullptr) {
        ReportError("Variable %s is not a built-in variable.", variable->name ? variable->name : "<null>");
        return;
    }
    if (!entry->settable) {
        ReportError("unable to set built in variable %s\n", variable->name);
        return;
    }
    // A real into a plain float field of an instance: the setter's own
    // conversion (ToFloat) for a real within the float range, or NaN.
    const BuiltinField& field = entry->field;
    if (field.plainStore && self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE &&
        RValue_Kind(v.raw()) == VALUE_REAL && !(std::fabs(v.raw()->real) > FLT_MAX)) {
        static_cast<CInstance*>(self)->*field.real = static_cast<float>(v.raw()->real);
        return;
    }
    // The entry is the table's own at the name's index: its setter answers
    // as BuiltinVariable_Set would.
    CValue source(v);
    entry->setter(self, arrayIndex, source.raw());
}

CVarRef Var(const CValue& holder, const NameSlot& slot) {
    if (holder.isObject()) return CVarRef(holder.object(), slot);
    // A number or a reference names its instance, object or special target
    // by its low 32 bits, as the interpreter reads a holder.
    if (IsNumberKind(holder.kind()) || holder.kind() == VALUE_REF) {
        const int32_t target = holder.kind() == VALUE_REF ? holder.raw()->v32 : holder.toInt();
        if (target != 0) return CVarRef(target, slot);
        // Object index 0 goes through the variable layer like any other; the
        // holder-less form with target 0 would mean "no holder".
        return CVarRef(static_cast<ZMObjectBase*>(nullptr), slot);
    }
    return CVarRef(static_cast<ZMObjectBase*>(nullptr), slot);
}

ZMObjectBase* Statics(const NameSlot& ownFunction) { return Code_GetStatics(ownFunction.id); }

CValue Struct_New() {
    CValue out;
    Struct_CreateValue(out.raw());
    return out;
}

CValue Method_New(CompiledScriptFunction function, ZMObjectBase* self) {
    CValue out;
    Method_Create(out.raw(), function, self);
    return out;
}

CValue ScriptFrame::CallIndexed(ZMObjectBase* self, ZMObjectBase* other, const NameSlot& function, int argc,
                                RValue** vector) {
    const int32_t index = function.id;
    if (index >= 0 && index < script_detail::kScriptIndexBase) {
        // Calls of compiled code have few arguments; a longer call copies
        // them into a block of its own.
        constexpr int kBlock = 16;
        if (argc <= kBlock) {
            RValue block[kBlock];
            for (int i = 0; i < argc; ++i) block[i] = *vector[i];
            return CallBuiltin(self, other, index, argc, block);
        }
        CValue result;
        Code_CallBuiltin(self, other, result.raw(), argc, index, vector);
        return result;
    }
    CValue result;
    CallOther(self, other, function, result.raw(), argc, vector);
    return result;
}

void ScriptFrame::CallOther(ZMObjectBase* self, ZMObjectBase* other, const NameSlot& slot, RValue* result, int argc,
                            RValue** vector) {
    constexpr int32_t kExtensionBase = 500000;
    const int32_t index = slot.id;
    if (index >= kExtensionBase) {
        Code_CallExtension(self, other, result, argc, index, vector);
        return;
    }
    if (index >= script_detail::kScriptIndexBase) {
        CScript* record = Script_GetByIndex(index - script_detail::kScriptIndexBase);
        if (CompiledScriptFunction function = record ? record->CompiledFunction() : nullptr) {
            slot.script = function;
            slot.scriptGeneration = Code_LinkGeneration();
            CompiledScript_CallPointers(function, self, other, result, argc, vector);
            return;
        }
        // A bytecode script, or none: the method path reports what is missing.
        RValue callee;
        RValue_InitReal(&callee, index);
        Code_CallMethod(self, other, result, argc, &callee, vector);
        return;
    }
    ReportError("attempting to call unresolved function index %d", index);
}
