// The engine's value-to-text rule, the visited set that guards it against
// cycles, the growing text buffer, the text builder and the debug printer.
#include "engine/value/text.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/memory/hash_map.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/method_provider.h"
#include "engine/value/object_base.h"
#include "engine/value/property.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// Rendering state (ValueState::ToText).
using ToStringState = ValueState::ToText;
ToStringState& ToText() { return Value_State().toText; }

// Keeps the rendering state balanced when a toString call or an error
// unwinds through a render.
struct CallDepthScope {
    // Only the outermost render empties the visited set. A nested render, such as a struct's text
    // building its members, must keep the entries of the containers still open around it, or a
    // cycle running through them would go unnoticed.
    CallDepthScope() {
        if (ToText().callDepth == 0) ToText().visitedCount = 0;
        ++ToText().callDepth;
    }
    ~CallDepthScope() { --ToText().callDepth; }
};

// Marks one container as open for the length of a C++ scope. While it lives, strings render with
// quotes. The destructor pops only after Visit was called, so a scope that merely found a cycle
// does not remove the outer entry for the same address. Scopes must nest strictly: a nested push
// of a lower address shifts this entry up by one, and its pop shifts it back before m_position is
// used.
struct ContainerScope {
    ContainerScope() { ++ToText().quoteDepth; }
    ~ContainerScope() {
        if (m_container) ToString_PopVisited(m_position, m_container);
        --ToText().quoteDepth;
    }
    void Visit(const void* container) {
        m_container = container;
        m_position = ToString_PushVisited(container);
    }

private:
    const void* m_container = nullptr;
    int m_position = 0;
};

// A value owned by a C++ scope.
struct ScopedValue {
    RValue v;
    ScopedValue() { RValue_InitUndefined(&v); }
    ~ScopedValue() { RValue_FreeIfNeeded(&v); }
    // A copy would free the same value a second time.
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
};

// Appends n bytes and a terminator, which n does not count. The text must not lie inside the
// buffer itself, since the block may move before the copy.
void AppendLength(char** cursor, char** start, int* capacity, const char* text, size_t n) {
    // Taken before the block can move, because the cursor is rebuilt from this offset afterwards.
    // A null start counts as empty, whatever the cursor holds.
    size_t used = *start ? static_cast<size_t>(*cursor - *start) : 0;
    if (static_cast<size_t>(*capacity) < used + n + 1) {
        // Doubling keeps repeated appends cheap, and the second test covers small or empty
        // buffers. With capacity 16, 10 bytes used and n = 8, 19 bytes are needed and 32 are
        // taken; from capacity 0 with n = 3 the result is 5.
        size_t grown = static_cast<size_t>(*capacity) * 2;
        if (grown < used + n + 2) grown = used + n + 2;
        *start = static_cast<char*>(MemoryManager::Realloc(*start, grown, VANTOR_HERE));
        *capacity = static_cast<int>(grown);
        *cursor = *start + used;
    }
    std::memcpy(*cursor, text, n);
    *cursor += n;
    **cursor = '\0';
}

void Append(char** cursor, char** start, int* capacity, const char* text) {
    AppendLength(cursor, start, capacity, text, std::strlen(text));
}

void AppendQuoted(char** cursor, char** start, int* capacity, const char* text) {
    Append(cursor, start, capacity, "\"");
    Append(cursor, start, capacity, text);
    Append(cursor, start, capacity, "\"");
}

// Renders as "[ 1,2 ]", and an empty array as "[  ]" with two spaces. The visited set holds only
// containers that are still open, so an array appearing twice side by side is written in full both
// times; the warning is for one nested in itself, or for a null array.
void AppendArray(char** cursor, char** start, int* capacity, const RValue* v) {
    ContainerScope scope;
    RefArray* array = v->arr;
    if (!array || ToString_IsVisited(array)) {
        AppendQuoted(cursor, start, capacity, "Warning: recursive array found");
        return;
    }
    scope.Visit(array);
    Append(cursor, start, capacity, "[ ");
    // The length is read again each time: an element's getter may change it.
    for (int32_t i = 0; i < array->m_length; ++i) {
        if (i > 0) Append(cursor, start, capacity, ",");
        ScopedValue element;
        Array_GetElement(&element.v, const_cast<RValue*>(v), nullptr, i, false, false);
        RValue_ToStringBuffer(cursor, start, capacity, &element.v);
    }
    Append(cursor, start, capacity, " ]");
}

void AppendObject(char** cursor, char** start, int* capacity, ZMObjectBase* object) {
    if (!object) {
        Append(cursor, start, capacity, "null");
        return;
    }
    ContainerScope scope;
    if (ToString_IsVisited(object)) {
        AppendQuoted(cursor, start, capacity, "Warning: recursive struct found");
        return;
    }
    scope.Visit(object);
    // Declared after the scope, so it is destroyed first: the result is released while the object
    // still counts as visited.
    ScopedValue result;
    Method_Provider().StructToText(object, &result.v);
    // The text goes in without quotes even inside a container, so a struct within an array reads
    // as a struct and not as a string.
    if (RValue_Kind(&result.v) == VALUE_STRING) {
        if (const char* text = RValue_GetStringOrNull(&result.v)) Append(cursor, start, capacity, text);
    }
}

}  // namespace

void TextBuffer_Append(char** cursor, char** start, int* capacity, const char* text) {
    if (text) Append(cursor, start, capacity, text);
}

int Value_ScalarText(char* buffer, const RValue* v) {
    constexpr size_t size = NUMBER_ENGINE_TEXT_MAX;
    const auto copy = [buffer](const char* text) {
        const size_t n = std::strlen(text);
        std::memcpy(buffer, text, n + 1);
        return static_cast<int>(n);
    };
    int n = -1;
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
            return Number_FormatEngine(buffer, size, v->real);
        case VALUE_PTR:
            // The same text on every platform: sixteen upper-case hex digits.
            if (!v->ptr) return copy("null");
            n = std::snprintf(buffer, size, "%016" PRIXPTR, reinterpret_cast<uintptr_t>(v->ptr));
            break;
        case VALUE_UNDEFINED:
            return copy("undefined");
        case VALUE_INT32:
            n = std::snprintf(buffer, size, "%" PRId32, v->v32);
            break;
        case VALUE_INT64:
            n = std::snprintf(buffer, size, "%" PRId64, v->v64);
            break;
        case VALUE_BOOL:
            // A bool is kept in the real field, and its text is a digit rather than a word.
            return copy(v->real != 0.0 ? "1" : "0");
        case VALUE_REF:
            // The low 32 bits are the number, read as signed: 0x0000000500000007 gives "ref 7", a
            // form String_ParseReal reads back.
            n = std::snprintf(buffer, size, "ref %" PRId32, static_cast<int32_t>(v->v64 & 0xFFFFFFFF));
            break;
        default:
            return -1;
    }
    // A failed format becomes an empty text of length 0. Returning the negative value would tell
    // the caller that this is not a scalar.
    if (n < 0) return copy("");
    return n;
}

// Tries the scalar text first and then handles strings and containers, which may come back here
// for their elements. A null string or an unlisted kind writes nothing, not even a terminator, so
// a buffer that started out null can still be null afterwards.
void RValue_ToStringBuffer(char** cursor, char** start, int* capacity, const RValue* v) {
    CallDepthScope depth;
    char scalar[NUMBER_ENGINE_TEXT_MAX];
    const int length = Value_ScalarText(scalar, v);
    if (length >= 0) {
        AppendLength(cursor, start, capacity, scalar, static_cast<size_t>(length));
        return;
    }
    switch (RValue_Kind(v)) {
        case VALUE_STRING:
            if (const char* text = RValue_GetStringOrNull(v)) {
                // A string abc stands bare on its own but becomes "abc" inside an array or struct.
                // Quotes within the text are not escaped.
                if (ToText().quoteDepth > 0)
                    AppendQuoted(cursor, start, capacity, text);
                else
                    Append(cursor, start, capacity, text);
            }
            break;
        case VALUE_ARRAY:
            AppendArray(cursor, start, capacity, v);
            break;
        case VALUE_OBJECT:
            AppendObject(cursor, start, capacity, v->obj);
            break;
        case VALUE_UNSET:
            ReportError("STRING argument is unset");
            break;
        default:
            break;
    }
}

// --- Visited set ----------------------------------------------------------

int ToString_CompareVisited(const void* a, const void* b) {
    // Compared as integers because C++ leaves the order of unrelated pointers unspecified. The
    // difference is not returned, since it may not fit an int.
    uintptr_t x = reinterpret_cast<uintptr_t>(a);
    uintptr_t y = reinterpret_cast<uintptr_t>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

namespace {
// First position whose address is not below `container`.
int VisitedLowerBound(const void* container) {
    // The set is kept sorted by address, which this binary search relies on. With 0x100 and 0x300
    // stored, 0x200 gives 1 and 0x400 gives 2, which is the count, so callers must check the bound
    // before reading the slot.
    const ToStringState& s = ToText();
    int low = 0;
    int high = s.visitedCount;
    while (low < high) {
        int middle = low + (high - low) / 2;
        if (ToString_CompareVisited(s.visited[middle], container) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
}  // namespace

int ToString_PushVisited(const void* container) {
    ToStringState& s = ToText();
    if (s.visitedCount == s.visitedCapacity) {
        // Capacities run 10, 15, 22, 33. The floor of 10 is needed because 0 or 1 times 3 / 2
        // would not grow.
        int capacity = s.visitedCapacity < 10 ? 10 : s.visitedCapacity * 3 / 2;
        s.visited = static_cast<const void**>(
            MemoryManager::Realloc(s.visited, sizeof(void*) * static_cast<size_t>(capacity), VANTOR_HERE));
        s.visitedCapacity = capacity;
    }
    int position = VisitedLowerBound(container);
    std::memmove(s.visited + position + 1, s.visited + position,
                 sizeof(void*) * static_cast<size_t>(s.visitedCount - position));
    s.visited[position] = container;
    ++s.visitedCount;
    return position;
}

bool ToString_IsVisited(const void* container) {
    const ToStringState& s = ToText();
    int position = VisitedLowerBound(container);
    return position < s.visitedCount && ToString_CompareVisited(s.visited[position], container) == 0;
}

void ToString_PopVisited(int position, const void* container) {
    ToStringState& s = ToText();
    // The slot must still hold the container that was pushed there; otherwise the set is left
    // untouched rather than dropping another container's entry.
    if (position < 0 || position >= s.visitedCount || s.visited[position] != container) {
        DebugConsole->Output("This should not happen\n");
        return;
    }
    std::memmove(s.visited + position, s.visited + position + 1,
                 sizeof(void*) * static_cast<size_t>(s.visitedCount - position - 1));
    --s.visitedCount;
}

// --- Text builder ---------------------------------------------------------

char* StringBuilder::Reserve(int32_t n) {
    if (n < 0) n = 0;
    // The extra 1 is the terminator's byte, so even Reserve(0) on an empty builder allocates. The
    // 64-bit sums cannot overflow. With capacity 10, length 8 and n = 5, one byte is free, and the
    // new size is the larger of 15 and 19.
    if (static_cast<int64_t>(m_capacity) - m_length - 1 < n) {
        int64_t capacity = m_data ? static_cast<int64_t>(m_capacity) * 3 / 2 : static_cast<int64_t>(n) * 3 / 2;
        int64_t wanted = (static_cast<int64_t>(m_length) + n) * 3 / 2;
        if (wanted > capacity) capacity = wanted;
        // Room for the n bytes and a terminator, even where 1.5 times a tiny
        // size truncates to less.
        if (capacity < static_cast<int64_t>(m_length) + n + 1) capacity = static_cast<int64_t>(m_length) + n + 1;
        char* block = static_cast<char*>(MemoryManager::Alloc(static_cast<size_t>(capacity), VANTOR_HERE, true));
        if (m_data) {
            std::memcpy(block, m_data, static_cast<size_t>(m_capacity));
            MemoryManager::Free(m_data);
        }
        m_data = block;
        m_capacity = static_cast<int32_t>(capacity);
    }
    return m_data + m_length;
}

void StringBuilder::Append(const char* text) {
    if (!text) return;
    int32_t n = static_cast<int32_t>(std::strlen(text));
    std::memcpy(Reserve(n + 1), text, static_cast<size_t>(n) + 1);
    // The terminator was copied but is not counted, so the next append overwrites it.
    m_length += n;
}

void StringBuilder::AppendValue(const RValue* v) {
    // Rendered straight onto the end of the builder's text, the text buffer
    // growing the builder's own block. The builder takes the block back on
    // every way out; a render that unwinds (an error, a script's toString
    // throwing) leaves the builder's text as it was.
    struct Onto {
        StringBuilder& builder;
        char* start;
        char* cursor;
        int capacity;
        bool done = false;
        ~Onto() {
            builder.m_data = start;
            builder.m_capacity = capacity;
            char* end = start + builder.m_length;
            // The rendered text up to its first terminator, as appending it
            // as a plain text would take it.
            if (done)
                builder.m_length += static_cast<int32_t>(std::strlen(end));
            else
                *end = '\0';
        }
    };
    // It also makes the start non-null, which AppendLength needs to count the existing text as
    // used.
    Reserve(1);  // a block with the terminator even when nothing is written
    Onto onto{*this, m_data, m_data + m_length, m_capacity};
    RValue_ToStringBuffer(&onto.cursor, &onto.start, &onto.capacity, v);
    onto.done = true;
}

void StringBuilder::Free() {
    MemoryManager::Free(m_data);
    m_data = nullptr;
    m_capacity = 0;
    m_length = 0;
}

// --- Default text of structs ------------------------------------------------

namespace {

// Appends one member ("name : value") of the struct's text.
void AppendMemberText(StringBuilder& text, bool& first, ZMObjectBase* self, int32_t id, RValue* slot) {
    // Both passes of F_JS_Object_ToString share this flag, so the comma also falls between the
    // last own member and the first prototype one.
    if (!first) text.Append(", ");
    first = false;
    text.Append(Variable_GetName(nullptr, id));
    text.Append(" : ");
    if ((slot->kind & KIND_MASK) == VALUE_UNDEFINED) {
        text.Append("undefined");
        return;
    }
    if (slot->kind == VALUE_OBJECT && ToString_IsVisited(slot->obj)) {
        text.Append("\"Warning: recursive struct found\"");
        return;
    }
    RValue element;
    RValue_InitUndefined(&element);
    Array_GetElement(&element, slot, self, ARRAY_INDEX_NONE, false, false);
    text.AppendValue(&element);
    RValue_FreeIfNeeded(&element);
}

}  // namespace

void F_JS_Object_ToString(RValue* result, ZMObjectBase* self) {
    StringBuilder text;
    text.Append("{ ");
    bool first = true;
    if (self && self->m_yyvarsMap) {
        self->m_yyvarsMap->ForEach([&](CVarMap::Element& e) {
            if (e.v && (e.v->kind & KIND_MASK) != VALUE_UNSET) AppendMemberText(text, first, self, e.k, e.v);
        });
    }
    // Properties of the prototype chain are listed after the own members.
    int depth = 0;
    // The depth bound ends the walk if the prototype chain loops back on itself.
    for (ZMObjectBase* proto = self ? self->m_prototype : nullptr; proto && depth < 100000;
         proto = proto->m_prototype, ++depth) {
        if (!proto->m_yyvarsMap) continue;
        // Only property objects are taken from a prototype; its other members are left out. They
        // are read with self, not the prototype, as the owner.
        proto->m_yyvarsMap->ForEach([&](CVarMap::Element& e) {
            if (e.v && (e.v->kind & KIND_MASK) == VALUE_OBJECT && Property_Is(e.v->obj))
                AppendMemberText(text, first, self, e.k, e.v);
        });
    }
    text.Append(" }");
    RValue_SetString(result, text.Text());
    text.Free();
}

// --- Debug printer ----------------------------------------------------------

void DebugPrintf(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Longer output is cut to 1023 characters and still terminated.
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) buffer[0] = '\0';
    // Passed as an argument, so a percent sign in the finished text is not taken as a format
    // again.
    DebugConsole->Output("%s", buffer);
}
