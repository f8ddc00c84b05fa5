// The C++ face of the calling interface for hand-written game code. A
// compiled script reads like the script it comes from:
//
//   // scr_hurt(amount): take damage; returns whether the instance died.
//   RValue tsk_Script_scr_hurt(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
//       ScriptFrame frame(fr_tsk_Script_scr_hurt, self, other, argc, args);
//       frame.line(2); Var(self, v_hp) -= frame.arg(0);
//       frame.line(3); if (Var(self, v_hp) <= 0) {
//           frame.line(4); frame.call(fn_instance_destroy);
//           return frame.ret(true);
//       }
//       return frame.ret(false);
//   }
//
// - ScriptFrame: takes the stack-trace frame, which keeps self as the frame's
//   array owner; its destructor gives the frame back on every exit path,
//   script exceptions included, and with it the caller's owner is current
//   again. `line(n)` marks the statement being run. The frame is named by
//   its id (the game's generated fr_<name> constants, frame_names.h) or by
//   its text.
//   A script returns its result by value (every return goes through a ret),
//   in registers; its arguments are one block of values its caller owns.
// - CValue (script_value.h): values with automatic reference counting.
// - Var(holder, slot) / Global(slot): variables by the id of their link-record
//   name slot (NameSlot), read and written with the collector context pushed
//   around the store. Locals are plain CValue variables.
// - frame.call(...): a builtin by its function slot, a compiled script by its
//   function, or a method value; arguments are anything convertible to CValue.
// - for (ZMObjectBase* target : frame.with(value)) { ... }: self and other of
//   the running function are rewritten for each target and restored after.
// - try { ... } catch (const ZMTSKException& e) { CValue ex = frame.caught(e); }
//
// Everything heavy is in script_api.cpp and calling.cpp.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/code_link.h"
#include "engine/code/exception.h"
#include "engine/code/frame_names.h"
#include "engine/code/function_table.h"
#include "engine/code/link_record.h"  // NameSlot, CompiledScriptFunction
#include "engine/code/script_frame_slow.h"
#include "engine/code/script_value.h"
#include "engine/code/sprite_facts_provider.h"
#include "engine/code/stack_trace.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/slot_layout.h"

// --- variables --------------------------------------------------------------------

namespace script_detail {
// True for a value read or stored by plain bits: no reference to count and
// no property to call (objects are among the released kinds).
inline bool IsPlainKind(uint32_t kind) noexcept { return !RValue_NeedsRelease(kind); }
// True for a set value of a plain kind: one bit test, the unset kind's low
// five bits (31) marked beside the released kinds. No other kind has them.
inline bool IsSetPlainKind(uint32_t kind) noexcept {
    static_assert((VALUE_UNSET & 31) == 31 && (RELEASE_MASK & (1u << 31)) == 0, "the unset kind's bit");
    return ((1u << (kind & 31)) & (RELEASE_MASK | (1u << 31))) == 0;
}
// No direct slots (m_yyvars), so a variable's block slot is the variable
// itself. Instances are never given direct slots: their kind, in a line the
// block look-up reads anyway, answers without loading the line m_yyvars
// lies in.
inline bool HasNoDirectSlots(const ZMObjectBase* holder) noexcept {
    return holder->m_kind == OBJECT_KIND_INSTANCE || holder->m_yyvars == nullptr;
}
// The holder's slot at the index the slot remembers, when its slot block
// holds the slot's variable there; else null (the out-of-line path looks
// the index up and remembers it). A block count above zero means a block
// and its layout; a slot not found yet remembers index -1, past every block.
inline RValue* RememberedSlot(const ZMObjectBase* holder, const NameSlot& slot) noexcept {
    const uint32_t index = static_cast<uint32_t>(slot.blockIndex);
    if (index >= holder->m_slotBlockCount || !holder->m_slotLayout->HoldsInBlock(index, slot.id)) return nullptr;
    RValue* block = holder->m_slotBlock;
    if (block == nullptr) __builtin_unreachable();  // the count is 0 without a block
    return &block[index];
}
// The holder's own set variable of the slot, where the slot remembers it;
// else null.
inline RValue* RememberedBlockSlot(const ZMObjectBase* holder, const NameSlot& slot) noexcept {
    RValue* value = RememberedSlot(holder, slot);
    return value != nullptr && RValue_Kind(value) != VALUE_UNSET ? value : nullptr;
}
// The same for a variable holding a plain value (read and replaced by bits).
inline RValue* RememberedPlainSlot(const ZMObjectBase* holder, const NameSlot& slot) noexcept {
    RValue* value = RememberedSlot(holder, slot);
    return value != nullptr && IsSetPlainKind(value->kind) ? value : nullptr;
}
}  // namespace script_detail

// A variable of an object by linked id. Reading a variable that is unset
// reports "Variable %s.%s(%d, %d) not set before reading it."; a store pushes
// the holder as collector context around the store. A holder given as a
// number (instance id, object index, special target) goes through the
// variable-access layer (Variable_GetOrReport).
//
// Two words, so a reference is passed and returned in registers: the holder
// (or the bits of a number target) and the slot's address, whose low bit (a
// slot's address never has it) marks a number target. A reference made here
// from a slot the compiler sees has the mark known, and the tests of it fold.
class CVarRef {
public:
    CVarRef(ZMObjectBase* holder, const NameSlot& slot) noexcept
        : m_holder(holder), m_slotWord(reinterpret_cast<uintptr_t>(&slot)) {}
    CVarRef(int32_t target, const NameSlot& slot) noexcept
        : m_holder(reinterpret_cast<ZMObjectBase*>(static_cast<uintptr_t>(static_cast<uint32_t>(target)))),
          m_slotWord(reinterpret_cast<uintptr_t>(&slot) | kTargetMark) {}
    CVarRef(const CVarRef&) noexcept = default;

    operator CValue() const { return get(); }
    // A number in the holder's slot block at the remembered index is read
    // and replaced here; everything else goes out of line.
    CValue get() const {
        if (const ZMObjectBase* holder = this->holder()) {
            if (const RValue* slot = script_detail::RememberedPlainSlot(holder, this->slot())) {
                CValue out;
                CValue::MoveBits(out.raw(), slot);
                return out;
            }
        }
        return CValue::AdoptReturned(GetSlow(m_holder, m_slotWord));
    }
    explicit operator bool() const { return get().truth(); }
    CVarRef& operator=(const CValue& v) {
        if (const ZMObjectBase* holder = this->holder();
            holder != nullptr && script_detail::HasNoDirectSlots(holder) && script_detail::IsPlainKind(v.raw()->kind)) {
            if (RValue* slot = script_detail::RememberedPlainSlot(holder, this->slot())) {
                CValue::MoveBits(slot, v.raw());
                return *this;
            }
        }
        AssignSlow(m_holder, m_slotWord, *v.raw());
        return *this;
    }
    // A plain number, as `= CValue(n)` stores it.
    template <CValueNumber T>
    CVarRef& operator=(T n) {
        if (const ZMObjectBase* holder = this->holder(); holder != nullptr && script_detail::HasNoDirectSlots(holder)) {
            if (RValue* slot = script_detail::RememberedPlainSlot(holder, this->slot())) {
                RValue_InitReal(slot, static_cast<double>(n));
                return *this;
            }
        }
        RValue number;
        RValue_InitReal(&number, static_cast<double>(n));
        AssignSlow(m_holder, m_slotWord, number);
        return *this;
    }
    CVarRef& operator=(const CVarRef& other) { return *this = other.get(); }
    CVarRef& operator+=(const CValue& v) { return *this = get() + v; }
    CVarRef& operator-=(const CValue& v) { return *this = get() - v; }
    CVarRef& operator*=(const CValue& v) { return *this = get() * v; }
    template <CValueNumber T>
    CVarRef& operator+=(T n) { return *this = get() + n; }
    template <CValueNumber T>
    CVarRef& operator-=(T n) { return *this = get() - n; }
    template <CValueNumber T>
    CVarRef& operator*=(T n) { return *this = get() * n; }
    CVarRef& operator/=(const CValue& v) { return *this = get() / v; }
    CVarRef& operator++() { return *this += 1; }
    CVarRef& operator--() { return *this -= 1; }
    // An element of the array this variable holds. A set variable in the
    // holder's slot block at the remembered index (its variable map made) is
    // the slot the write goes to, found here; everything else out of line.
    CElementRef operator[](int32_t index) {
        if (ZMObjectBase* holder = this->holder();
            holder != nullptr && script_detail::HasNoDirectSlots(holder) && holder->m_yyvarsMap != nullptr) {
            if (RValue* slot = script_detail::RememberedBlockSlot(holder, this->slot()))
                return CElementRef(slot, holder, index);
        }
        return ElementOf(m_holder, m_slotWord, index);
    }
    CValue operator[](int32_t index) const { return get()[index]; }

    // The set string in the holder's slot block, where it lies; else null.
    const RValue* storedString() const noexcept;
    // The same where the slot remembers the variable's index; else null.
    const RValue* rememberedString() const noexcept {
        const ZMObjectBase* holder = this->holder();
        if (holder == nullptr) return nullptr;
        const RValue* slot = script_detail::RememberedSlot(holder, this->slot());
        return slot != nullptr && RValue_Kind(slot) == VALUE_STRING ? slot : nullptr;
    }

private:
    static constexpr uintptr_t kTargetMark = 1;
    static_assert(alignof(NameSlot) > kTargetMark, "the target mark bit");
    CVarRef(ZMObjectBase* holder, uintptr_t slotWord) noexcept : m_holder(holder), m_slotWord(slotWord) {}
    // The holder object, null for a number target or no holder.
    ZMObjectBase* holder() const noexcept { return (m_slotWord & kTargetMark) != 0 ? nullptr : m_holder; }
    // The number target, 0 for a holder object or no holder.
    int32_t target() const noexcept {
        return (m_slotWord & kTargetMark) != 0 ? static_cast<int32_t>(reinterpret_cast<uintptr_t>(m_holder)) : 0;
    }
    const NameSlot& slot() const noexcept { return *reinterpret_cast<const NameSlot*>(m_slotWord & ~kTargetMark); }
    // The out-of-line read, store and element reference, given the two
    // words (so the reference itself need not be kept in memory around the
    // fast path). Values go by their bits: the read's value is the caller's
    // to own, the store's stays the caller's.
    static RValue GetSlow(ZMObjectBase* holder, uintptr_t slotWord);
    static void AssignSlow(ZMObjectBase* holder, uintptr_t slotWord, RValue v);
    static CElementRef ElementOf(ZMObjectBase* holder, uintptr_t slotWord, int32_t index);
    CValue getSlow() const;
    void assignSlow(const CValue& v) const;
    // The variable's slot for a store (created when missing); null when the
    // holder cannot take it (reported).
    RValue* slotForWrite() const;

    ZMObjectBase* m_holder;
    uintptr_t m_slotWord;
};
static_assert(sizeof(CVarRef) == 16, "a reference is two words");

// The variable against a text (global.dialog != ""): a string held in the
// holder's slot block is compared where it lies, without a copy (here, when
// the slot remembers where); everything else is compared as get() against
// CValue(text). Same answers either way.
namespace script_detail {
// Two texts are equal when their bytes are (the helpers' strcmp; a string
// without a record or text reads as "").
inline bool StoredTextIs(const RValue* stored, const char* text) noexcept {
    const char* held = stored->str != nullptr && stored->str->m_text != nullptr ? stored->str->m_text : "";
    if (held[0] != text[0]) return false;
    return text[0] == '\0' || std::strcmp(held, text) == 0;
}
bool VariableIsText(CVarRef variable, const char* text);
bool VariableIsNotText(CVarRef variable, const char* text);
}  // namespace script_detail
inline bool operator==(const CVarRef& variable, const char* text) {
    if (const RValue* stored = variable.rememberedString(); stored != nullptr && text != nullptr)
        return script_detail::StoredTextIs(stored, text);
    return script_detail::VariableIsText(variable, text);
}
inline bool operator!=(const CVarRef& variable, const char* text) {
    if (const RValue* stored = variable.rememberedString(); stored != nullptr && text != nullptr)
        return !script_detail::StoredTextIs(stored, text);
    return script_detail::VariableIsNotText(variable, text);
}

inline CVarRef Var(ZMObjectBase* holder, const NameSlot& slot) { return CVarRef(holder, slot); }
// A struct or instance value, or a number target.
CVarRef Var(const CValue& holder, const NameSlot& slot);
// The value a variable holds: Var(holder, slot).get().
inline CValue ReadVar(ZMObjectBase* holder, const NameSlot& slot) { return Var(holder, slot).get(); }
// A variable of the global object.
inline CVarRef Global(const NameSlot& slot) { return CVarRef(GC_GetGlobalObject(), slot); }
// The statics struct of a script by its own function slot.
ZMObjectBase* Statics(const NameSlot& ownFunction);

// --- built-in variables ----------------------------------------------------------

// A built-in variable by name (x, room, alarm, view_xview). Its index in the
// built-in variable table is looked up on first use and again whenever the
// table has changed since; with it the name keeps a copy of its entry's field
// description, so a read of a plain field tests the name alone.
struct BuiltinVariable;
class BuiltinName {
public:
    explicit constexpr BuiltinName(const char* variableName) noexcept : name(variableName) {}
    // The table index, or -1 when no built-in variable has this name.
    int32_t index() const noexcept;
    // The table entry, or null when no built-in variable has this name.
    const BuiltinVariable* entry() const noexcept {
        if (m_generation == BuiltinVariable_Generation() && m_entry != nullptr) return m_entry;
        return findEntry();
    }
    // True while the table is the one the name was looked up in: field()
    // and the store tests describe the entry then.
    bool current() const noexcept { return m_generation == BuiltinVariable_Generation(); }
    // True while current() and the entry's field is a plain float field
    // (kReal) of an instance.
    bool readsRealField() const noexcept { return m_realGeneration == BuiltinVariable_Generation(); }
    // True while current() and the entry's setter stores a number in its
    // plain float field and does nothing else (settable, plainStore).
    bool storesRealField() const noexcept { return m_storeGeneration == BuiltinVariable_Generation(); }
    // True while current() and the entry's field is a sprite measure
    // (kSpriteMeasure): sprite_width, sprite_height, sprite_xoffset...
    bool readsSpriteMeasure() const noexcept { return m_measureGeneration == BuiltinVariable_Generation(); }
    // The entry's field description as of the look-up (kNone for no entry).
    const BuiltinField& field() const noexcept { return m_field; }

    const char* name;

private:
    // Generation words of the tests above when they do not hold: the table
    // would have to change 2^32 - 1 times for the generation to reach it.
    static constexpr uint32_t kNever = ~0u;
    const BuiltinVariable* findEntry() const noexcept;

    mutable int32_t m_index = -1;
    mutable uint32_t m_generation = 0;
    mutable uint32_t m_realGeneration = kNever;
    mutable uint32_t m_storeGeneration = kNever;
    mutable uint32_t m_measureGeneration = kNever;
    mutable const BuiltinVariable* m_entry = nullptr;
    mutable BuiltinField m_field{};
};

namespace script_detail {
// A reference of `type` to `index`, as BuiltinVariable_SetRef makes it.
inline CValue Reference(int32_t type, int32_t index) noexcept {
    RValue bits;
    bits.v64 = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32) |
                                    static_cast<uint32_t>(index));
    bits.flags = 0;
    bits.kind = VALUE_REF;
    return CValue::Adopt(bits);
}
// The kSpriteMeasure field of an instance: its sprite's measure times the
// scale field, read from the provider's sprite records when it hands them
// out, else through SpriteMetricsOf; 0 when the sprite does not exist.
double SpriteMeasureOf(const CInstance* instance, const BuiltinField& field) noexcept;
// The same, with the records read here. Always inline: script bodies read
// many of these, and gcc stops inlining it into the large ones.
[[gnu::always_inline]] inline double SpriteMeasure(const CInstance* instance, const BuiltinField& field) noexcept {
    const SpriteRecordView* view = SpriteFacts_Records();
    if (view == nullptr) return SpriteMeasureOf(instance, field);
    const std::vector<CSprite*>& records = *view->records;
    const uint32_t sprite = static_cast<uint32_t>(instance->m_spriteIndex);  // -1 and below: past the end
    if (sprite >= records.size()) return 0.0;
    const CSprite* record = records[sprite];
    if (record == nullptr) return 0.0;
    const int32_t measure = record->*view->measures[static_cast<size_t>(field.spriteMeasure)];
    return static_cast<float>(measure) * (instance->*field.real);
}
}  // namespace script_detail

// A built-in variable of an instance (or a game-wide one, where self is not
// read), whole or at one array index. Reads go through its getter (or, for an
// instance and a getter that reads one field, straight to the field) and
// writes through its setter; an unknown name or a read-only variable is
// reported.
class CBuiltinRef {
public:
    CBuiltinRef(ZMObjectBase* self, const BuiltinName& variable, int32_t arrayIndex) noexcept
        : m_self(self), m_variable(&variable), m_arrayIndex(arrayIndex) {}

    operator CValue() const { return get(); }
    // A plain field of an instance (x, vspeed, object_index, visible, id,
    // sprite_index, room...) and a sprite measure are read here; everything
    // else goes out of line. The name's own copy of its field answers, a
    // float field (the usual read) and a sprite measure by one generation
    // test each.
    // Always inline: a script reads many of these, and a call for each
    // costs more than the read.
    [[gnu::always_inline]] CValue get() const {
        const BuiltinName& variable = *m_variable;
        if (m_self != nullptr && m_self->m_kind == OBJECT_KIND_INSTANCE) {
            const CInstance* instance = static_cast<const CInstance*>(m_self);
            const BuiltinField& field = variable.field();
            if (variable.readsRealField()) [[likely]]
                return CValue(static_cast<double>(instance->*field.real));
            if (variable.readsSpriteMeasure()) return CValue(script_detail::SpriteMeasure(instance, field));
            if (variable.current()) {
                const BuiltinFieldKind kind = field.kind;
                if (kind == BuiltinFieldKind::kReference)
                    return script_detail::Reference(field.refType, instance->*field.integer);
                if (kind == BuiltinFieldKind::kInteger)
                    return CValue(static_cast<double>(instance->*field.integer));
                if (kind == BuiltinFieldKind::kFlag)
                    return CValue((instance->m_instanceFlags & field.flag) != 0 ? 1.0 : 0.0);
                if (kind == BuiltinFieldKind::kGlobalReference)
                    return script_detail::Reference(field.refType, *field.global);
            }
        }
        return CValue::AdoptReturned(GetByGetter(m_self, m_variable, m_arrayIndex));
    }
    explicit operator bool() const { return get().truth(); }
    // A real within the float range (or NaN) into a plain float field of an
    // instance (gravity, image_speed) is stored here, as its setter stores
    // it; everything else goes out of line.
    CBuiltinRef& operator=(const CValue& v) {
        const BuiltinName& variable = *m_variable;
        if (RValue_Kind(v.raw()) == VALUE_REAL && variable.storesRealField() && m_self != nullptr &&
            m_self->m_kind == OBJECT_KIND_INSTANCE) {
            const double real = v.raw()->real;
            if (!(real > kFloatMax || real < -kFloatMax)) {
                static_cast<CInstance*>(m_self)->*variable.field().real = static_cast<float>(real);
                return *this;
            }
        }
        Assign(m_self, m_variable, m_arrayIndex, *v.raw());
        return *this;
    }
    // A plain number, as `= CValue(n)` stores it.
    template <CValueNumber T>
    CBuiltinRef& operator=(T n) {
        const double real = static_cast<double>(n);
        const BuiltinName& variable = *m_variable;
        if (variable.storesRealField() && m_self != nullptr && m_self->m_kind == OBJECT_KIND_INSTANCE &&
            !(real > kFloatMax || real < -kFloatMax)) {
            static_cast<CInstance*>(m_self)->*variable.field().real = static_cast<float>(real);
            return *this;
        }
        RValue number;
        RValue_InitReal(&number, real);
        Assign(m_self, m_variable, m_arrayIndex, number);
        return *this;
    }
    CBuiltinRef& operator=(const CBuiltinRef& other) { return *this = other.get(); }
    CBuiltinRef& operator+=(const CValue& v) { return *this = get() + v; }
    CBuiltinRef& operator-=(const CValue& v) { return *this = get() - v; }
    template <CValueNumber T>
    CBuiltinRef& operator+=(T n) { return *this = get() + n; }
    template <CValueNumber T>
    CBuiltinRef& operator-=(T n) { return *this = get() - n; }

private:
    static constexpr double kFloatMax = 3.40282346638528859811704183484516925e+38;  // FLT_MAX
    // The getter's answer, or the field its entry names (an unknown name is
    // reported). Given the fields, so the reference need not be kept in
    // memory around the fast path. The value goes by its bits, the
    // caller's to own.
    static RValue GetByGetter(ZMObjectBase* self, const BuiltinName* variable, int32_t arrayIndex);
    // The setter's store of v (an unknown name or a read-only variable is
    // reported); v stays the caller's.
    static void Assign(ZMObjectBase* self, const BuiltinName* variable, int32_t arrayIndex, RValue v);

    ZMObjectBase* m_self;
    const BuiltinName* m_variable;
    int32_t m_arrayIndex;
};

// Builtin(self, b_x) = 10; Builtin(self, b_alarm, 0) = 30; CValue r = Builtin(self, b_room);
inline CBuiltinRef Builtin(ZMObjectBase* self, const BuiltinName& variable,
                           int32_t arrayIndex = ARRAY_INDEX_NONE) noexcept {
    return CBuiltinRef(self, variable, arrayIndex);
}
// The value of a built-in variable: Builtin(self, b_x).get().
inline CValue ReadBuiltin(ZMObjectBase* self, const BuiltinName& variable) { return Builtin(self, variable).get(); }

// --- value makers -------------------------------------------------------------------

// A new empty struct.
CValue Struct_New();
// The method value of a compiled script, bound to `self` when given.
CValue Method_New(CompiledScriptFunction function, ZMObjectBase* self = nullptr);

// --- with -----------------------------------------------------------------------------

// Range over the targets of a with-statement. It rewrites the running
// function's self and other for each target and restores them when the loop
// ends, also when an exception leaves the body.
class CWithRange {
public:
    class Iterator {
    public:
        explicit Iterator(CWithRange* range) : m_range(range) {}
        ZMObjectBase* operator*() const { return *m_range->m_self; }
        Iterator& operator++() {
            if (!With_Next(&m_range->m_state, m_range->m_self)) m_range->m_done = true;
            return *this;
        }
        bool operator!=(const Iterator&) const { return !m_range->m_done; }

    private:
        CWithRange* m_range;
    };

    CWithRange(ZMObjectBase** self, ZMObjectBase** other, const CValue& target)
        : m_self(self), m_other(other) {
        m_done = With_Begin(&m_state, self, other, target.raw()) <= 0;
    }
    ~CWithRange() { With_End(&m_state, m_self, m_other); }
    CWithRange(const CWithRange&) = delete;
    CWithRange& operator=(const CWithRange&) = delete;

    Iterator begin() { return Iterator(this); }
    Iterator end() { return Iterator(this); }

private:
    WithState m_state;
    ZMObjectBase** m_self;
    ZMObjectBase** m_other;
    bool m_done;
};

// --- the frame ------------------------------------------------------------------------

namespace script_detail {
// First function index of scripts (the function table's index space).
constexpr int32_t kScriptIndexBase = 100000;
// A CValue argument is passed by reference; anything else becomes a temporary
// CValue that lives until the end of the call expression.
inline const CValue& AsValue(const CValue& v) { return v; }
inline const CValue& AsValue(CValue& v) { return v; }
template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, CValue>)
CValue AsValue(T&& v) {
    return CValue(std::forward<T>(v));
}
// Arguments a builtin call packs straight into its block: values the caller
// holds, and numbers and bools (made as CValue makes them, nothing to free).
template <class T>
inline constexpr bool kPacksDirectly =
    std::is_same_v<std::remove_cvref_t<T>, CValue> || std::is_arithmetic_v<std::remove_cvref_t<T>>;
inline RValue ArgBits(const CValue& v) noexcept { return *v.raw(); }
// Calls `call` with the argument pointers of a method call or a call by index:
// exactly the arguments. A call without arguments passes one slot that is
// never read (callees read below the count only), so it is left unset.
template <class Call, class... V>
[[gnu::always_inline]] inline auto WithArgPointers(Call&& call, const V&... values) {
    if constexpr (sizeof...(V) == 0) {
        RValue* none[1];
        return call(none);
    } else {
        RValue* vector[sizeof...(V)] = {const_cast<RValue*>(values.raw())...};
        return call(vector);
    }
}
template <class T>
    requires std::is_arithmetic_v<T>
RValue ArgBits(T v) noexcept {
    RValue bits;
    if constexpr (std::is_same_v<T, bool>) {
        RValue_InitBool(&bits, v ? 1 : 0);
    } else {
        RValue_InitReal(&bits, static_cast<double>(v));
    }
    return bits;
}
}  // namespace script_detail

// A script frame takes its stack-trace frame from the pool of trace frames
// in call order (stack_trace.h) and keeps a pointer to it, not the trace
// frame itself: nothing global then reaches the script frame, so the frame
// and the self and other it points to stay in registers across calls.
//
// A frame is named by its text, or by the id its code was given when built
// (frame_names.h; the game's fr_<name> constants): a frame named by id
// records its id with its line as one number (frame_records.h), so that its
// entry stores nothing for the name and a line mark one constant, as a
// frame named by text marks a line; the readers of a trace find the text
// from the id.
class ScriptFrame {
public:
    // Event function: (self, other).
    ScriptFrame(const char* name, ZMObjectBase*& self, ZMObjectBase*& other) noexcept
        : m_self(&self), m_other(&other), m_argc(0), m_site(0), m_args(nullptr) {
        Enter(name);
    }
    ScriptFrame(FrameId id, ZMObjectBase*& self, ZMObjectBase*& other) noexcept
        : m_self(&self), m_other(&other), m_argc(0), m_site(FrameSite_Of(id.value)), m_args(nullptr) {
        Enter(nullptr);
    }
    // Script function: every return goes through a ret (ret() returns
    // undefined).
    ScriptFrame(const char* name, ZMObjectBase*& self, ZMObjectBase*& other, int argc, const RValue* args) noexcept
        : m_self(&self), m_other(&other), m_argc(argc), m_site(0), m_args(args) {
        Enter(name);
    }
    ScriptFrame(FrameId id, ZMObjectBase*& self, ZMObjectBase*& other, int argc, const RValue* args) noexcept
        : m_self(&self), m_other(&other), m_argc(argc), m_site(FrameSite_Of(id.value)), m_args(args) {
        Enter(nullptr);
    }
    // Always inline, the cleanup on the exception path too: a call of its
    // own would take the frame's address, and the frame would stay in memory.
    // A pooled record counts no pooled frames below it, a record linked past
    // the pool's end counts them all: one load the entry just wrote tells them.
    [[gnu::always_inline]] ~ScriptFrame() {
        if (m_trace->pooledBelow == 0) [[likely]] {
            g_StackTraceTop = m_trace;
        } else {
            ScriptFrame_PopDeep(m_trace);
        }
    }
    ScriptFrame(const ScriptFrame&) = delete;
    ScriptFrame& operator=(const ScriptFrame&) = delete;

    // The source line of the statement about to run; a statement boundary
    // is a safe point of the collector (engine/value/gc.h). The frame's slow
    // paths keep every register (script_frame_slow.h).
    // A frame named by id stores its id with the line (a line that does not
    // fit is kept apart); a negative line is -1, no line, in either frame.
    void line(int32_t n) {
        if (static_cast<uint32_t>(n) < kFrameSiteLineApart) [[likely]] {
            m_trace->line = static_cast<int32_t>(m_site | static_cast<uint32_t>(n));
        } else if (m_site == 0) {
            m_trace->line = n < 0 ? -1 : n;
        } else {
            m_trace->line = static_cast<int32_t>(m_site | kFrameSiteLineApart);
            m_trace->name = FrameSite_ApartLine(n < 0 ? -1 : n);
        }
        ScriptFrame_SafePoint();
    }
    ZMObjectBase* self() const noexcept { return *m_self; }
    ZMObjectBase* other() const noexcept { return *m_other; }
    const StackTraceFrame& trace() const noexcept { return *m_trace; }

    // Arguments: i below the count, else the shared undefined value.
    int argc() const noexcept { return m_argc; }
    const CValue& arg(int i) const noexcept {
        return i >= 0 && i < m_argc ? CValue::View(m_args[i]) : CValue_Undefined();
    }
    // The script's result, the caller's to own (return frame.ret(x);).
    static RValue ret(const CValue& v) noexcept { return CValue(v).release(); }
    static RValue ret(CValue&& v) noexcept { return v.releaseReturned(); }
    // A plain number, as ret(CValue(n)) returns it.
    template <CValueNumber T>
    static RValue ret(T n) noexcept {
        RValue out;
        RValue_InitReal(&out, static_cast<double>(n));
        return out;
    }
    // No value: undefined.
    static RValue ret() noexcept {
        RValue out;
        RValue_InitUndefined(&out);
        return out;
    }

    // Calls: a builtin (or script/extension) by its linked function slot, a
    // compiled script directly, or a method value.
    //
    // Always inline: the usual call packs its block and runs the shared
    // CallBuiltin; a call out of line for each would add its own frame and
    // a copy of every argument.
    template <class... A>
    [[gnu::always_inline]] CValue call(const NameSlot& function, A&&... args) {
        // A builtin whose arguments are values and numbers: its block is
        // packed straight from them, no temporaries. A slot naming a builtin
        // never holds a remembered script (those are script indices).
        if constexpr ((script_detail::kPacksDirectly<A> && ...)) {
            if (static_cast<uint32_t>(function.id) < static_cast<uint32_t>(script_detail::kScriptIndexBase)) {
                // Exactly the arguments (one zero value when there are none).
                RValue block[sizeof...(A) == 0 ? 1 : sizeof...(A)] = {script_detail::ArgBits(args)...};
                return CallBuiltin(*m_self, *m_other, function.id, static_cast<int>(sizeof...(A)), block);
            }
        }
        // A compiled script found through this slot under the current link
        // generation: called straight (linking gives slots their ids only
        // after moving the generation on, so the remembered script is the
        // one the slot's id names).
        if (function.scriptGeneration == Code_LinkGeneration())
            return CallScriptWith(*m_self, *m_other, function.script, std::forward<A>(args)...);
        return CValue::AdoptReturned(CallByIndex(*m_self, *m_other, function, std::forward<A>(args)...));
    }
    // A slot of the game's own script: no builtin test and no builtin call
    // packed in the caller, only the remembered script or the long way.
    template <class... A>
    [[gnu::always_inline]] CValue call(const ScriptNameSlot& function, A&&... args) {
        if (function.scriptGeneration == Code_LinkGeneration()) [[likely]]
            return CallScriptWith(*m_self, *m_other, function.script, std::forward<A>(args)...);
        return CValue::AdoptReturned(CallByIndex(*m_self, *m_other, function, std::forward<A>(args)...));
    }
    template <class... A>
    CValue call(CompiledScriptFunction function, A&&... args) {
        return CallScriptWith(*m_self, *m_other, function, std::forward<A>(args)...);
    }
    template <class... A>
    CValue call(const CValue& method, A&&... args) {
        return CallValue(*m_self, *m_other, method, script_detail::AsValue(std::forward<A>(args))...);
    }

    // with (target) { ... } as for (ZMObjectBase* t : frame.with(target)) { ... }
    CWithRange with(const CValue& target) { return CWithRange(m_self, m_other, target); }

    // In a catch block: makes this frame the innermost again (frames the
    // throw left above it leave the stack trace, and the array owner is this
    // frame's) and gives the script the exception value.
    CValue caught(const ZMTSKException& e) noexcept {
        StackTrace_MakeInnermost(m_trace);
        ArrayOwner_Set(reinterpret_cast<int64_t>(*m_self));
        return e.Value();
    }

private:
    void Enter(const char* name) noexcept {
        const int64_t owner = reinterpret_cast<int64_t>(*m_self);
        StackTraceFrame* trace = g_StackTraceTop;
        if (trace != kStackTracePoolEnd) [[likely]] {
            g_StackTraceTop = trace + 1;
            trace->owner = owner;
        } else {
            trace = ScriptFrame_PushDeep(owner);
        }
        // Both paths store here: a first line() right after makes the line 0
        // a dead store the compiler drops. A frame named by id stores no name.
        trace->line = static_cast<int32_t>(m_site);
        if (m_site == 0) trace->name = name;
        m_trace = trace;
    }

    // Everything but a packed builtin and a remembered script goes by its
    // index, out of the caller's way: the arguments become values here and
    // the shared CallIndexed calls with pointers to them. The result comes
    // back in registers, as a script's does, so both paths join on them.
    template <class... A>
    [[gnu::noinline]] static RValue CallByIndex(ZMObjectBase* self, ZMObjectBase* other, const NameSlot& function,
                                                A&&... args) {
        return CallPointers(self, other, function, script_detail::AsValue(std::forward<A>(args))...).release();
    }
    template <class... V>
    static CValue CallPointers(ZMObjectBase* self, ZMObjectBase* other, const NameSlot& function, const V&... values) {
        return script_detail::WithArgPointers(
            [&](RValue** vector) { return CallIndexed(self, other, function, static_cast<int>(sizeof...(V)), vector); },
            values...);
    }
    // A builtin by index takes byte copies of the values in one block (as
    // CallBuiltin); scripts, extension functions and unresolved slots go
    // to CallOther.
    static CValue CallIndexed(ZMObjectBase* self, ZMObjectBase* other, const NameSlot& function, int argc,
                              RValue** vector);
    // Builtins and scripts take byte copies in one contiguous block; methods
    // take pointers. The CValues stay owned by the caller's expression.
    // The usual builtin runs straight from its entry (the result is still
    // the undefined value a call starts from); a missing, refused or short
    // call takes the full path and its reports.
    [[gnu::always_inline]] static CValue CallBuiltin(ZMObjectBase* self, ZMObjectBase* other, int32_t index, int argc,
                                                     RValue* block) {
        CValue result;
        if (const RFunction* entry = Function_DirectEntry(index, argc)) [[likely]] {
            const RunningBuiltinScope running(entry);
            entry->routine(result.raw(), self, other, argc, block);
            return result;
        }
        Code_CallBuiltinValues(self, other, result.raw(), argc, index, block);
        return result;
    }
    // A script takes byte copies of its arguments in one block and returns
    // its result in registers. Values and numbers are packed straight from
    // the call (a number made a value first would be stored in two halves
    // and read back whole, which the processor cannot forward); anything
    // else becomes a value that lives until the end of the call expression.
    template <class... A>
    [[gnu::always_inline]] static CValue CallScriptWith(ZMObjectBase* self, ZMObjectBase* other,
                                                        CompiledScriptFunction function, A&&... args) {
        if constexpr ((script_detail::kPacksDirectly<A> && ...)) {
            return CallScriptBlock(self, other, function, script_detail::ArgBits(args)...);
        } else {
            return CallScript(self, other, function, script_detail::AsValue(std::forward<A>(args))...);
        }
    }
    template <class... V>
    static CValue CallScript(ZMObjectBase* self, ZMObjectBase* other, CompiledScriptFunction function,
                             const V&... values) {
        return CallScriptBlock(self, other, function, script_detail::ArgBits(values)...);
    }
    template <class... B>
    [[gnu::always_inline]] static CValue CallScriptBlock(ZMObjectBase* self, ZMObjectBase* other,
                                                         CompiledScriptFunction function, const B&... bits) {
        if constexpr (sizeof...(B) == 0) {
            return CValue::AdoptReturned(function(self, other, 0, nullptr));
        } else {
            const RValue block[sizeof...(B)] = {bits...};
            return CValue::AdoptReturned(function(self, other, static_cast<int>(sizeof...(B)), block));
        }
    }
    template <class... V>
    static CValue CallValue(ZMObjectBase* self, ZMObjectBase* other, const CValue& method, const V&... values) {
        CValue result;
        script_detail::WithArgPointers(
            [&](RValue** vector) { Code_CallMethod(self, other, result.raw(), sizeof...(V), method.raw(), vector); },
            values...);
        return result;
    }
    // Scripts (100000 + i), extension functions (500000 + n) and unresolved
    // slots. A compiled script is remembered in the slot.
    static void CallOther(ZMObjectBase* self, ZMObjectBase* other, const NameSlot& function, RValue* result, int argc,
                          RValue** vector);

    StackTraceFrame* m_trace;
    ZMObjectBase** m_self;
    ZMObjectBase** m_other;
    int m_argc;
    uint32_t m_site;  // named by id: FrameSite_Of(id); named by text: 0
    const RValue* m_args;
};
