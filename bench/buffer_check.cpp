// Untimed checks of the buffer rows' work (see buffer_check.h).
#include "bench/buffer_check.h"

#include <cstring>
#include <type_traits>

#include "engine/file/buffer.h"
#include "engine/file/buffer_cursor.h"
#include "engine/file/buffer_typed.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// Value i as the type keeps it: integers through a 64-bit truncation.
template <class T>
double Kept(int32_t i) {
    // An integer type keeps the low bits of the value: for uint8_t, i = 300 becomes 44, so that is
    // what a correct read of value 300 must give.
    if constexpr (std::is_integral_v<T>) {
        return static_cast<double>(static_cast<T>(static_cast<int64_t>(i)));
    } else {
        // A float holds every whole number up to 2^24 (16,777,216), so the ten million values of
        // the full pass come back exact.
        return static_cast<double>(static_cast<T>(i));
    }
}

// Fills the whole block before reading any of it, so a write that ran into a neighbouring value
// would show. The block must hold count * sizeof(T) bytes.
template <class T>
bool Memcpy(uint8_t* block, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const T value = static_cast<T>(Kept<T>(i));
        std::memcpy(block + static_cast<size_t>(i) * sizeof(T), &value, sizeof(T));
    }
    for (int32_t i = 0; i < count; ++i) {
        T value;
        std::memcpy(&value, block + static_cast<size_t>(i) * sizeof(T), sizeof(T));
        if (static_cast<double>(value) != Kept<T>(i)) return false;
    }
    return true;
}

// The buffer has room for exactly count values. Its size is an int32_t product: 10,000,000 values
// of 8 bytes make 80,000,000, well within range. The inner scope ends the writing cursor before
// Seek, so nothing its destructor does can follow the rewind.
template <class T>
bool Cursor(int32_t type, int32_t count) {
    IBuffer buffer(count * static_cast<int32_t>(sizeof(T)), BUFFER_FIXED, 1);
    {
        BufferCursor cursor(&buffer);
        for (int32_t i = 0; i < count; ++i) cursor.Write(type, static_cast<double>(i));
    }
    buffer.Seek(0, 0);
    BufferCursor cursor(&buffer);
    for (int32_t i = 0; i < count; ++i) {
        // No kept value is negative, so a read that leaves the number untouched fails the
        // comparison.
        double number = -1;
        cursor.Read(type, &number);
        if (number != Kept<T>(i)) return false;
    }
    return true;
}

template <class T>
bool Runs(int32_t type, int32_t count) {
    IBuffer buffer(count * static_cast<int32_t>(sizeof(T)), BUFFER_FIXED, 1);
    {
        BufferCursor cursor(&buffer);
        const BufferCursor::Run run = cursor.WriteRun(type, count);
        if (!run) return false;
        for (int32_t i = 0; i < count; ++i) run.Write(i, static_cast<double>(i));
    }
    // Looked at only after the writing cursor is gone. For uint64_t and 10,000,000 values both
    // must be 80,000,000.
    if (buffer.m_position != count * static_cast<int32_t>(sizeof(T)) || buffer.m_usedSize != buffer.m_position) {
        return false;
    }
    buffer.Seek(0, 0);
    BufferCursor cursor(&buffer);
    const BufferCursor::Run run = cursor.ReadRun(type, count);
    if (!run) return false;
    for (int32_t i = 0; i < count; ++i) {
        if (run.Read(i) != Kept<T>(i)) return false;
    }
    return true;
}

template <class T>
bool Calls(int32_t type, int32_t count) {
    IBuffer buffer(count * static_cast<int32_t>(sizeof(T)), BUFFER_FIXED, 1);
    RValue value;
    for (int32_t i = 0; i < count; ++i) {
        RValue_InitReal(&value, static_cast<double>(i));
        Buffer_WriteTyped(&buffer, type, &value);
    }
    buffer.Seek(0, 0);
    for (int32_t i = 0; i < count; ++i) {
        Buffer_ReadTyped(&buffer, type, &value);
        // A read may give an int32, an int64 or a real, so the result is converted before it is
        // compared.
        if (RValue_ToReal(&value) != Kept<T>(i)) return false;
    }
    return true;
}

// Calls check<T> for the buffer type's T; false for any other type.
template <template <class> class Check, class... Args>
bool ForType(int32_t type, Args... args) {
    switch (type) {
        case BUFFER_U8:
            return Check<uint8_t>::Run(args...);
        case BUFFER_F32:
            return Check<float>::Run(args...);
        case BUFFER_U64:
            return Check<uint64_t>::Run(args...);
        default:
            return false;
    }
}
// A function template cannot be a template template argument, so each check is wrapped in a class
// template whose static Run forwards to it.
template <class T>
struct MemcpyCheck {
    static bool Run(uint8_t* block, int32_t count) { return Memcpy<T>(block, count); }
};
template <class T>
struct CursorCheck {
    static bool Run(int32_t type, int32_t count) { return Cursor<T>(type, count); }
};
template <class T>
struct RunsCheck {
    static bool Run(int32_t type, int32_t count) { return Runs<T>(type, count); }
};
template <class T>
struct CallsCheck {
    static bool Run(int32_t type, int32_t count) { return Calls<T>(type, count); }
};

}  // namespace

// The type only picks T here. The checks below pass it twice: once to pick T, once for the buffer
// calls.
bool BenchBuffer_MemcpyRoundTrips(int32_t type, uint8_t* block, int32_t count) {
    return ForType<MemcpyCheck>(type, block, count);
}
bool BenchBuffer_CursorRoundTrips(int32_t type, int32_t count) { return ForType<CursorCheck>(type, type, count); }
bool BenchBuffer_RunsRoundTrip(int32_t type, int32_t count) { return ForType<RunsCheck>(type, type, count); }
bool BenchBuffer_CallsRoundTrip(int32_t type, int32_t count) { return ForType<CallsCheck>(type, type, count); }
