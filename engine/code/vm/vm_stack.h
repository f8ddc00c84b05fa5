// The interpreter's value stack: a byte block that grows towards lower
// addresses, holding typed items (real 8 bytes, 32-bit real 4, int 4, long 8,
// boolean 4, variable 16, string 8). A parallel record of each item's type
// lets the interpreter check every pop against what was pushed, so damaged
// bytecode (a pop from an empty stack, an item of another type) is reported
// instead of reading garbage, and lets an aborted run release what is left.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/value/value.h"

// Block sizes: the first block and the growth step.
constexpr uint32_t VM_STACK_BLOCK_SIZE = 0x8000;
constexpr uint32_t VM_STACK_GROW_STEP = 0x4000;
// Headroom kept under the stack pointer (64 slots of 16 bytes).
constexpr uint32_t VM_STACK_HEADROOM = 0x400;

// One typed stack item, unpacked.
struct VMItem {
    uint32_t type = 0;  // VM_TYPE_DOUBLE ... VM_TYPE_STRING
    union {
        double d;
        float f;
        int32_t i;
        int64_t l;
        RefString* s;  // owns one reference (or null)
        RValue v;      // owns its value
    };
    VMItem() : v{} { v.kind = 0; }
};

// Size in bytes of an item of `type` on the stack (0 for a type that has no item).
uint32_t VMStack_ItemSize(uint32_t type);
// Releases what an item owns (string reference, variable value).
void VMItem_Release(VMItem* item);
// Releases popped items when the scope ends, also when an error report
// leaves it by throwing (releasing twice is harmless).
struct VMItemsRelease {
    VMItem* first;
    VMItem* second = nullptr;
    ~VMItemsRelease() {
        VMItem_Release(first);
        if (second != nullptr) VMItem_Release(second);
    }
};

// Copies a 16-byte value (an RValue or a variable item's bytes) as two
// 8-byte halves, its payload and then its flags and kind together. Values
// are mostly written in such halves (or whole), and a read the width of a
// write that has not yet reached the cache is served from it; a whole read
// over two half writes waits for them to get there.
// A value's two halves, read into general registers.
struct VMValueHalves {
    uint64_t payload;
    uint64_t tag;  // the flags word, then the kind word
};
[[gnu::always_inline]] inline VMValueHalves VM_ReadValueHalves(const void* from) {
    VMValueHalves halves;
    std::memcpy(&halves.payload, from, 8);
    std::memcpy(&halves.tag, static_cast<const uint8_t*>(from) + 8, 8);
#if defined(__GNUC__) || defined(__clang__)
    // (The halves held in general registers: a compiler would otherwise
    // merge the two reads into one whole read.)
    __asm__("" : "+r"(halves.payload), "+r"(halves.tag));
#endif
    return halves;
}
[[gnu::always_inline]] inline void VM_WriteValueHalves(void* to, const VMValueHalves& halves) {
    std::memcpy(to, &halves.payload, 8);
    std::memcpy(static_cast<uint8_t*>(to) + 8, &halves.tag, 8);
}
[[gnu::always_inline]] inline void VM_CopyValueHalves(void* to, const void* from) {
    VM_WriteValueHalves(to, VM_ReadValueHalves(from));
}

class VMStack {
public:
    VMStack();
    ~VMStack();  // releases every item still on the stack
    VMStack(const VMStack&) = delete;
    VMStack& operator=(const VMStack&) = delete;

    // Pushes an item (the stack takes over what it owns). Grows the block
    // when the stack pointer comes within the headroom of its bottom.
    void Push(const VMItem& item) {
        const uint32_t size = kItemSizes[item.type & 0xF];
        if (size == 0) [[unlikely]] {
            // An item of a type with no bytes takes a type entry only: the
            // type record keeps room for every such item besides the block's.
            ++m_sizeless;
            Grow(0);
        }
        PushBytes(&item.v, size, uint8_t(item.type));
    }
    // Pops the top item; false on an empty stack or at the floor.
    bool Pop(VMItem* item) {
        if (m_depth <= m_floor) return false;
        item->type = m_types[--m_depth];
        const uint32_t size = kItemSizes[item->type & 0xF];
        item->v = RValue{};
        std::memcpy(&item->v, m_top, size);
        m_top += size;
        return true;
    }
    // Pops the top item only when it has `type`; false (nothing popped) on
    // an empty stack, at the floor or when the top has another type.
    bool PopType(uint32_t type, VMItem* item) {
        if (m_depth <= m_floor || m_types[m_depth - 1] != type) return false;
        --m_depth;
        item->type = type;
        const uint32_t size = kItemSizes[type & 0xF];
        item->v = RValue{};
        std::memcpy(&item->v, m_top, size);
        m_top += size;
        return true;
    }
    // The value of the top item when it is a variable item (still on the
    // stack); null otherwise or at the floor.
    [[gnu::always_inline]] RValue* TopVariable() {
        if (m_depth <= m_floor || m_types[m_depth - 1] != 5) return nullptr;  // VM_TYPE_VARIABLE
        return reinterpret_cast<RValue*>(m_top);
    }
    // Copies the value of the top item when it is a variable item (still on
    // the stack; items may lie unaligned); false otherwise or at the floor.
    [[gnu::always_inline]] bool PeekVariable(RValue* out) const {
        if (m_depth <= m_floor || m_types[m_depth - 1] != 5) return false;  // VM_TYPE_VARIABLE
        // Two 8-byte reads, the widths the items are usually written with.
        const uint8_t* at = m_top;
        uint64_t payload, tag;
        std::memcpy(&payload, at, 8);
        std::memcpy(&tag, at + 8, 8);
        std::memcpy(&out->v64, &payload, 8);
        out->flags = uint32_t(tag);
        out->kind = uint32_t(tag >> 32);
        return true;
    }
    // Drops the top item, known to be a variable (PeekVariable found it),
    // without releasing it (its owner took it).
    [[gnu::always_inline]] void DropTopVariable() {
        --m_depth;
        m_top += 16;
    }
    // Drops the top item without releasing it (its owner took it).
    [[gnu::always_inline]] void DropTop() {
        const uint32_t size = kItemSizes[m_types[--m_depth] & 0xF];
        m_top += size;
    }
    // Reads the top two items as plain reals without popping them: each must
    // have the type asked for (`rightType` on top, `leftType` under it) and be
    // a real item or a variable holding a real. `variable` tells whether
    // either was a variable. False (nothing read) otherwise.
    bool PeekRealPair(uint32_t leftType, uint32_t rightType, double* left, double* right, bool* variable) const {
        if (m_depth < m_floor + 2) return false;
        const uint8_t rt = m_types[m_depth - 1], lt = m_types[m_depth - 2];
        if (rt != rightType || lt != leftType) return false;
        const uint8_t* top = m_top;
        const uint8_t* under = top + kItemSizes[rt & 0xF];
        return PlainRealAt(rt, top, right, variable) && PlainRealAt(lt, under, left, variable);
    }
    // Replaces the top two items (which own nothing, as PeekRealPair found
    // them) with one real: a variable item when `variable`, else a real item.
    void ReplacePairWithReal(double d, bool variable) {
        m_top += kItemSizes[m_types[m_depth - 1] & 0xF] + kItemSizes[m_types[m_depth - 2] & 0xF];
        m_depth -= 2;
        // The two items took at least 16 bytes, so the result fits where they were.
        if (variable) {
            RValue v;
            v.real = d;
            v.flags = 0;
            v.kind = VALUE_REAL;
            m_top -= 16;
            std::memcpy(m_top, &v, 16);
            m_types[m_depth++] = 5;  // VM_TYPE_VARIABLE
        } else {
            m_top -= 8;
            std::memcpy(m_top, &d, 8);
            m_types[m_depth++] = 0;  // VM_TYPE_DOUBLE
        }
    }
    // Reads the top two items as texts without popping them: each must have
    // the type asked for (`rightType` on top, `leftType` under it) and be a
    // text item or a variable holding a text (null records as they are).
    // `variable` tells whether either was a variable. False (nothing read)
    // otherwise.
    bool PeekTextPair(uint32_t leftType, uint32_t rightType, RefString** left, RefString** right,
                      bool* variable) const {
        if (m_depth < m_floor + 2) return false;
        const uint8_t rt = m_types[m_depth - 1], lt = m_types[m_depth - 2];
        if (rt != rightType || lt != leftType) return false;
        const uint8_t* top = m_top;
        const uint8_t* under = top + kItemSizes[rt & 0xF];
        return TextAt(rt, top, right, variable) && TextAt(lt, under, left, variable);
    }
    // Reads the top item, a variable item, and the text under it (an item of
    // type `leftType`: a text item or a variable holding a text, null records
    // as they are) without popping them. False (nothing read) otherwise.
    bool PeekVariableOverText(uint32_t leftType, RValue* top, RefString** left) const {
        if (m_depth < m_floor + 2) return false;
        if (m_types[m_depth - 1] != 5 || m_types[m_depth - 2] != leftType) return false;  // VM_TYPE_VARIABLE
        bool variable = false;
        if (!TextAt(uint8_t(leftType), m_top + 16, left, &variable)) return false;
        uint64_t payload, tag;
        std::memcpy(&payload, m_top, 8);
        std::memcpy(&tag, m_top + 8, 8);
        std::memcpy(&top->v64, &payload, 8);
        top->flags = uint32_t(tag);
        top->kind = uint32_t(tag >> 32);
        return true;
    }
    // Replaces the top two items (whose references the caller has taken over,
    // as PeekTextPair found them) with one text owning `text`'s reference: a
    // variable item when `variable`, else a text item.
    void ReplacePairWithText(RefString* text, bool variable) {
        m_top += kItemSizes[m_types[m_depth - 1] & 0xF] + kItemSizes[m_types[m_depth - 2] & 0xF];
        m_depth -= 2;
        // The two items took at least 16 bytes, so the result fits where they were.
        if (variable) {
            RValue v;
            v.str = text;
            v.flags = 0;
            v.kind = VALUE_STRING;
            m_top -= 16;
            std::memcpy(m_top, &v, 16);
            m_types[m_depth++] = 5;  // VM_TYPE_VARIABLE
        } else {
            m_top -= 8;
            std::memcpy(m_top, &text, 8);
            m_types[m_depth++] = 6;  // VM_TYPE_STRING
        }
    }
    // Pushes a text item owning `text`'s reference (null as it is).
    void PushText(RefString* text) { PushBytes(&text, 8, 6); }  // VM_TYPE_STRING
    // Reads the top two items when both are variable items holding reals
    // (`right` on top, `left` under it) without popping them; false (nothing
    // read) otherwise or when fewer than two lie above the floor.
    bool PeekRealVariablePair(double* left, double* right) const {
        if (m_depth < m_floor + 2) return false;
        if (m_types[m_depth - 1] != 5 || m_types[m_depth - 2] != 5) return false;  // VM_TYPE_VARIABLE
        const uint8_t* top = m_top;
        uint32_t rightKind, leftKind;
        std::memcpy(&rightKind, top + 12, 4);
        std::memcpy(&leftKind, top + 28, 4);
        static_assert(VALUE_REAL == 0, "one test covers both kinds");
        if (((rightKind | leftKind) & KIND_MASK) != VALUE_REAL) return false;
        std::memcpy(right, top, 8);
        std::memcpy(left, top + 16, 8);
        return true;
    }
    // Replaces the top two variable items (which own nothing, as
    // PeekRealVariablePair found them) with a variable item holding `d`.
    void ReplaceVariablePairWithReal(double d) {
        --m_depth;
        m_top += 16;
        RValue v;
        v.real = d;
        v.flags = 0;
        v.kind = VALUE_REAL;
        std::memcpy(m_top, &v, 16);
    }
    // Adds `right` to the top item when it is a variable holding a real
    // above the floor, leaving a variable holding the sum (what pushing
    // `right` as a variable and ReplaceVariablePairWithReal of the pair's sum
    // leave); false (nothing changed) otherwise.
    [[gnu::always_inline]] bool AddToTopRealVariable(double right) {
        if (m_depth <= m_floor || m_types[m_depth - 1] != 5) return false;  // VM_TYPE_VARIABLE
        uint8_t* top = m_top;
        uint32_t kind;
        std::memcpy(&kind, top + 12, 4);
        if ((kind & KIND_MASK) != VALUE_REAL) return false;
        double left;
        std::memcpy(&left, top, 8);
        RValue v;
        v.real = left + right;
        v.flags = 0;
        v.kind = VALUE_REAL;
        std::memcpy(top, &v, 16);
        return true;
    }
    // The int item on top, when the top above the floor is one.
    [[gnu::always_inline]] bool PeekInt(int32_t* out) const {
        if (m_depth <= m_floor || m_types[m_depth - 1] != 2) return false;  // VM_TYPE_INT
        std::memcpy(out, m_top, 4);
        return true;
    }
    // Copies the variable item just under the top item (`under` 1), or the
    // top item itself (`under` 0), when it is one above the floor.
    [[gnu::always_inline]] bool PeekVariableUnder(uint32_t under, RValue* out) const {
        if (under > 1 || m_depth < m_floor + 1 + under || m_types[m_depth - 1 - under] != 5) return false;
        const uint8_t* at = m_top + (under == 1 ? kItemSizes[m_types[m_depth - 1] & 0xF] : 0);
        std::memcpy(out, at, 16);
        return true;
    }
    // Negates the real a variable item on top holds, where it lies (its
    // flags and kind word as they are, as the general negation copies
    // them); false (nothing changed) when the top above the floor is no
    // variable holding a real.
    [[gnu::always_inline]] bool NegateTopRealVariable() {
        if (m_depth <= m_floor || m_types[m_depth - 1] != 5) return false;  // VM_TYPE_VARIABLE
        uint8_t* top = m_top;
        uint32_t kind;
        std::memcpy(&kind, top + 12, 4);
        if ((kind & KIND_MASK) != VALUE_REAL) return false;
        double x;
        std::memcpy(&x, top, 8);
        x = -x;
        std::memcpy(top, &x, 8);
        return true;
    }
    // Replaces the top two items (which own nothing) with a boolean item.
    void ReplacePairWithBool(bool b) {
        m_top += kItemSizes[m_types[m_depth - 1] & 0xF] + kItemSizes[m_types[m_depth - 2] & 0xF];
        m_depth -= 2;
        const int32_t i = b ? 1 : 0;
        m_top -= 4;
        std::memcpy(m_top, &i, 4);
        m_types[m_depth++] = 4;  // VM_TYPE_BOOL
    }
    // Pops the top item when it is a boolean or an int item, giving its
    // truth; false (nothing popped) otherwise or at the floor.
    bool PopTruth(bool* truth) {
        if (m_depth <= m_floor) return false;
        const uint8_t t = m_types[m_depth - 1];
        if (t != 4 && t != 2) return false;  // VM_TYPE_BOOL, VM_TYPE_INT
        int32_t i;
        std::memcpy(&i, m_top, 4);
        m_top += 4;
        --m_depth;
        *truth = i != 0;
        return true;
    }
    // Pushes a variable item holding a copy of `v` (which must own nothing
    // the copy would need a reference of). (Always inlined: the run loop
    // pushes results this way at many places.)
    [[gnu::always_inline]] void PushVariable(const RValue& v) { PushBytes(&v, 16, 5); }  // VM_TYPE_VARIABLE
    // Pushes two variable items, `first` and then `second` on top (the same
    // conditions as PushVariable for each), with one test for room.
    [[gnu::always_inline]] void PushVariablePair(const RValue& first, const RValue& second) {
        if (Low(32)) Grow(32);
        uint8_t* const top = m_top - 32;
        uint8_t* const types = m_types;
        const size_t depth = m_depth;
        const VMValueHalves under = VM_ReadValueHalves(&first), over = VM_ReadValueHalves(&second);
        m_top = top;
        m_depth = depth + 2;
        types[depth] = 5;  // VM_TYPE_VARIABLE
        types[depth + 1] = 5;
        VM_WriteValueHalves(top + 16, under);
        VM_WriteValueHalves(top, over);
    }
    // Pushes a 32-bit integer item.
    void PushInt(int32_t i) { PushBytes(&i, 4, 2); }  // VM_TYPE_INT
    // Pops the top item when it is an int item; false (nothing popped) otherwise or at the floor.
    bool PopInt(int32_t* i) {
        if (m_depth <= m_floor || m_types[m_depth - 1] != 2) return false;  // VM_TYPE_INT
        std::memcpy(i, m_top, 4);
        m_top += 4;
        --m_depth;
        return true;
    }
    // Types of the top two items (`top` above `under`); false when fewer
    // than two lie above the floor.
    bool TopTwoTypes(uint32_t* top, uint32_t* under) const {
        if (m_depth < m_floor + 2) return false;
        *top = m_types[m_depth - 1];
        *under = m_types[m_depth - 2];
        return true;
    }
    // True when the top `n` items lie above the floor and are all variables.
    bool TopAreVariables(uint32_t n) const {
        if (m_depth < m_floor + n) return false;
        // (Up to four straight, each type read the width it was written in,
        // so a type pushed just before is read from the write.)
        const uint8_t* const t = m_types + m_depth;
        switch (n) {
            case 0: return true;
            case 1: return t[-1] == 5;  // VM_TYPE_VARIABLE
            case 2: return ((t[-1] ^ 5) | (t[-2] ^ 5)) == 0;
            case 3: return ((t[-1] ^ 5) | (t[-2] ^ 5) | (t[-3] ^ 5)) == 0;
            case 4: return ((t[-1] ^ 5) | (t[-2] ^ 5) | (t[-3] ^ 5) | (t[-4] ^ 5)) == 0;
            default:
                for (uint32_t k = 1; k <= n; ++k)
                    if (t[-ptrdiff_t(k)] != 5) return false;
                return true;
        }
    }
    // Copies the values of the top `n` items, which must be variables
    // (TopAreVariables), into `out` (the top one first), leaving them on the
    // stack: the copies are views of what the items still own.
    void CopyTopVariables(uint32_t n, RValue* out) const {
        const uint8_t* top = m_top;
        // Each value in halves, as the items were written (a copy of a
        // length known only here is a repeated move, slow to start for the
        // few values a call passes).
        for (uint32_t i = 0; i < n; ++i) VM_CopyValueHalves(out + i, top + size_t(i) * 16);
    }
    // Pops the top item, which must be a variable (TopAreVariables), into `v`.
    void PopVariable(RValue* v) {
        VM_CopyValueHalves(v, m_top);
        m_top += 16;
        --m_depth;
    }
    // Pops the top `n` items, which must be variables (TopAreVariables),
    // into out[0..n-1], the top one first, each copied in halves.
    [[gnu::always_inline]] void PopVariables(uint32_t n, RValue* out) {
        const uint8_t* const top = m_top;
        // (Straight for up to four, the counts calls mostly pass.)
        switch (n) {
            case 4: VM_CopyValueHalves(&out[3], top + 48); [[fallthrough]];
            case 3: VM_CopyValueHalves(&out[2], top + 32); [[fallthrough]];
            case 2: VM_CopyValueHalves(&out[1], top + 16); [[fallthrough]];
            case 1: VM_CopyValueHalves(&out[0], top); [[fallthrough]];
            case 0: break;
            default:
                for (uint32_t i = 0; i < n; ++i) VM_CopyValueHalves(&out[i], top + size_t(i) * 16);
        }
        m_top += size_t(n) * 16;
        m_depth -= n;
    }
    // Pops the top `n` items into out[0..n-1], the top one first, when they
    // all lie above the floor and are variables (what TopAreVariables and
    // PopVariables do, with one choice by count); false (nothing popped)
    // otherwise.
    [[gnu::always_inline]] bool PopTopVariables(uint32_t n, RValue* out) {
        if (m_depth < m_floor + n) return false;
        const uint8_t* const t = m_types + m_depth;
        const uint8_t* const top = m_top;
        switch (n) {
            case 0: return true;
            case 1:
                if (t[-1] != 5) return false;  // VM_TYPE_VARIABLE
                VM_CopyValueHalves(&out[0], top);
                break;
            case 2:
                if (((t[-1] ^ 5) | (t[-2] ^ 5)) != 0) return false;
                VM_CopyValueHalves(&out[0], top);
                VM_CopyValueHalves(&out[1], top + 16);
                break;
            case 3:
                if (((t[-1] ^ 5) | (t[-2] ^ 5) | (t[-3] ^ 5)) != 0) return false;
                VM_CopyValueHalves(&out[0], top);
                VM_CopyValueHalves(&out[1], top + 16);
                VM_CopyValueHalves(&out[2], top + 32);
                break;
            default:
                if (!TopAreVariables(n)) return false;
                for (uint32_t i = 0; i < n; ++i) VM_CopyValueHalves(&out[i], top + size_t(i) * 16);
        }
        m_top += size_t(n) * 16;
        m_depth -= n;
        return true;
    }
    // Pops the top item, which must be a variable (TopAreVariables), and
    // releases its value (written out only when it owns something).
    void PopVariableReleasing() {
        const VMValueHalves old = VM_ReadValueHalves(m_top);
        m_top += 16;
        --m_depth;
        ReleaseHalves(old);
    }
    // Replaces the value of the top item, which must be a variable
    // (TopAreVariables), with `v` (the stack takes over what it owns), then
    // releases the value it held. That value is tested from the halves read
    // and written out only when it owns something.
    void ReplaceTopVariableReleasing(const RValue& v) {
        uint8_t* at = m_top;
        const VMValueHalves old = VM_ReadValueHalves(at);
        VM_CopyValueHalves(at, &v);
        ReleaseHalves(old);
    }
    // Pushes a plain 64-bit real item.
    void PushReal(double d) { PushBytes(&d, 8, 0); }  // VM_TYPE_DOUBLE
    // Type of the top item; false on an empty stack.
    bool TopType(uint32_t* type) const {
        if (m_depth <= m_floor) return false;
        *type = m_types[m_depth - 1];
        return true;
    }
    size_t Depth() const { return m_depth; }
    // Items at or under the floor cannot be popped (a called script cannot
    // take its caller's items); Clear() still releases them.
    void SetFloor(size_t depth) { m_floor = depth; }
    size_t Floor() const { return m_floor; }
    // Distance of the stack pointer from the top of the block.
    uint32_t Used() const { return uint32_t(m_block + m_size - m_top); }
    uint32_t BlockSize() const { return m_size; }
    // Releases every item.
    void Clear();
    // Calls f(value) with a copy of each variable item's value, bottom first
    // (the collector's roots; items may lie unaligned).
    template <class F>
    void ForEachVariable(F&& f) const {
        uint32_t offset = 0;
        for (size_t k = 0; k < m_depth; ++k) {
            offset += kItemSizes[m_types[k] & 0xF];
            if (m_types[k] != 5) continue;  // VM_TYPE_VARIABLE
            RValue v;
            std::memcpy(&v, m_block + m_size - offset, 16);
            f(v);
        }
    }

private:
    // Releases the value whose halves are `value` when it owns something.
    static void ReleaseHalves(const VMValueHalves& value) {
        static_assert(offsetof(RValue, kind) == 12, "the kind word is the tag half's upper word");
        if (RValue_NeedsRelease(uint32_t(value.tag >> 32))) [[unlikely]] {
            RValue used;
            VM_WriteValueHalves(&used, value);
            RValue_Free(&used);
        }
    }
    // Item sizes by type (VMStack_ItemSize).
    static constexpr uint8_t kItemSizes[16] = {8, 4, 4, 8, 4, 16, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    void Grow(uint32_t bytes);
    // Pushes an item of `size` bytes copied from `bytes`, of `type`. The
    // fields are read before any byte is written: a write through the
    // block's byte pointers could be the fields' own, so the compiler would
    // read them again after it.
    // (The type record always has room for every item the block can hold,
    // none smaller than 4 bytes, and for the items of no bytes besides: the
    // block's test covers both.)
    [[gnu::always_inline]] void PushBytes(const void* bytes, uint32_t size, uint8_t type) {
        if (Low(size)) Grow(size);
        uint8_t* const top = m_top - size;
        uint8_t* const types = m_types;
        const size_t depth = m_depth;
        m_top = top;
        m_depth = depth + 1;
        types[depth] = type;
        std::memcpy(top, bytes, size);
    }
    // Whether pushing `bytes` would bring the stack pointer within the
    // headroom of the block's bottom.
    bool Low(uint32_t bytes) const { return m_top < m_limit + bytes; }
    static bool PlainRealAt(uint8_t type, const uint8_t* at, double* out, bool* variable) {
        if (type == 0) {  // VM_TYPE_DOUBLE
            std::memcpy(out, at, 8);
            return true;
        }
        if (type != 5) return false;  // VM_TYPE_VARIABLE
        uint32_t kind;
        std::memcpy(&kind, at + 12, 4);
        if ((kind & KIND_MASK) != VALUE_REAL) return false;
        std::memcpy(out, at, 8);
        *variable = true;
        return true;
    }
    static bool TextAt(uint8_t type, const uint8_t* at, RefString** out, bool* variable) {
        if (type == 6) {  // VM_TYPE_STRING
            std::memcpy(out, at, 8);
            return true;
        }
        if (type != 5) return false;  // VM_TYPE_VARIABLE
        uint32_t kind;
        std::memcpy(&kind, at + 12, 4);
        if ((kind & KIND_MASK) != VALUE_STRING) return false;
        std::memcpy(out, at, 8);
        *variable = true;
        return true;
    }
    uint8_t* m_top;    // the stack pointer: the top item's first byte (m_block + m_size when empty)
    uint8_t* m_limit;  // m_block + VM_STACK_HEADROOM
    uint8_t* m_block;  // m_size bytes; items from the top down
    uint32_t m_size;
    uint8_t* m_types;  // one type per item, bottom first
    size_t m_depth = 0;
    size_t m_typeCapacity;
    size_t m_sizeless = 0;  // items of no bytes ever pushed (each keeps a type entry's room)
    size_t m_floor = 0;
};
