// A cursor for engine code that writes or reads many typed values of a buffer
// in a row, with the position and the in-place end held in the cursor.
//
// Each value gives the same bytes, position, used size and status code as
// Buffer_WriteTyped / Buffer_ReadTyped on the buffer itself. A number that
// fits in place (a buffer that neither wraps nor holds bytes only) is stored
// or loaded with one range check and no access to the buffer object; every
// other value (texts, other value kinds, a value that does not fit, wrap,
// grow and fast buffers) hands the position to the buffer, takes IBuffer's
// general path and takes the position back.
//
// While a cursor is open it owns the buffer's position: the buffer sees the
// position and used size when the cursor closes (or at Store). Keep the
// cursor a local object and do not pass its address on, so that the compiler
// keeps its fields in registers (the steps that touch the buffer are inlined
// for the same reason).
#pragma once

#include <cstdint>

#include "engine/file/buffer.h"
#include "engine/file/buffer_typed.h"
#include "engine/value/value.h"

class BufferCursor {
public:
    explicit BufferCursor(IBuffer* buffer) : m_buffer(buffer) { Load(); }
    ~BufferCursor() { Store(); }
    BufferCursor(const BufferCursor&) = delete;
    BufferCursor& operator=(const BufferCursor&) = delete;

    // A number written as `type` at the aligned position: BUFFER_OK or the
    // buffer's negative code.
    int Write(int32_t type, double number) {
        const int32_t width = Buffer_SizeOfType(type);
        uint64_t at, after;
        if (width == 0 || !Span(width, &at, &after)) {
            RValue value;
            RValue_InitReal(&value, number);
            return WriteAside(type, &value);
        }
        Buffer_StoreNumber(type, m_data + at, number);
        m_position = after;
        m_writtenEnd = after;
        return BUFFER_OK;
    }

    // A value written as `type`, as Buffer_WriteTyped writes it.
    int Write(int32_t type, const RValue* value) {
        double number;
        if (!Buffer_NumberOfValue(value, &number)) return WriteAside(type, value);
        const int32_t width = Buffer_SizeOfType(type);
        uint64_t at, after;
        if (width == 0 || !Span(width, &at, &after)) return WriteAside(type, value);
        Buffer_StoreNumber(type, m_data + at, number);
        m_position = after;
        m_writtenEnd = after;
        return BUFFER_OK;
    }

    // The value of `type` at the aligned position into `out` (freed first),
    // as Buffer_ReadTyped reads it.
    int Read(int32_t type, RValue* out) {
        const int32_t width = Buffer_SizeOfType(type);
        uint64_t at, after;
        if (width == 0 || !Span(width, &at, &after)) return ReadAside(type, out);
        RValue_FreeIfNeeded(out);
        Buffer_DecodeNumber(type, m_data + at, out);
        m_position = after;
        return BUFFER_OK;
    }

    // The number of fixed-width type `type` at the aligned position, as the
    // value Buffer_ReadTyped gives converted to a double (a u64 past 2^53
    // rounds). A failed read leaves the number Buffer_ReadTyped leaves (-3
    // or 0); a text type is BUFFER_ERROR with nothing read.
    int Read(int32_t type, double* number) {
        const int32_t width = Buffer_SizeOfType(type);
        if (width == 0) {
            *number = 0.0;
            return BUFFER_ERROR;
        }
        uint64_t at, after;
        if (!Span(width, &at, &after)) return ReadNumberAside(type, number);
        *number = Buffer_LoadNumber(type, m_data + at);
        m_position = after;
        return BUFFER_OK;
    }

    // A run of `count` values of fixed-width type `type` in place, each right
    // after the one before, from the aligned position on: the position moves
    // past the run, and for a write the used size grows to its end, as
    // `count` single writes or reads that all go in place leave them. The
    // run's values are then stored or loaded by index with no further check
    // (a loop over them can be vectorised). An empty run (false), with
    // nothing moved, when they do not all fit in place, the type has no
    // fixed width or the buffer's alignment would leave gaps between them:
    // write or read them one at a time then.
    class Run {
    public:
        explicit operator bool() const { return m_data != nullptr; }
        void Write(int32_t index, double number) const {
            Buffer_StoreNumber(m_type, m_data + static_cast<size_t>(index) * m_width, number);
        }
        double Read(int32_t index) const {
            return Buffer_LoadNumber(m_type, m_data + static_cast<size_t>(index) * m_width);
        }

    private:
        friend class BufferCursor;
        uint8_t* m_data = nullptr;
        int32_t m_type = 0;
        size_t m_width = 0;
    };
    Run WriteRun(int32_t type, int32_t count) { return TakeRun(type, count, true); }
    Run ReadRun(int32_t type, int32_t count) { return TakeRun(type, count, false); }

    // The position the next value starts from (before alignment).
    int32_t Position() const { return static_cast<int32_t>(static_cast<uint32_t>(m_position)); }

    // Hands the position and the used size to the buffer.
    [[gnu::always_inline]] void Store() {
        m_buffer->m_position = Position();
        if (m_writtenEnd > static_cast<uint64_t>(m_buffer->m_usedSize)) {
            m_buffer->m_usedSize = static_cast<int32_t>(m_writtenEnd);
        }
        m_writtenEnd = 0;
    }

private:
    // Takes the position and the buffer's shape from the buffer.
    [[gnu::always_inline]] void Load() {
        m_data = m_buffer->m_data;
        // A negative position becomes a number past every end.
        m_position = static_cast<uint32_t>(m_buffer->m_position);
        m_end = m_buffer->m_inPlaceEnd;
        m_alignUp = static_cast<uint32_t>(m_buffer->m_alignment) - 1;
        m_alignKeep = ~m_alignUp;
        m_unalignedEnd = m_alignUp == 0 ? m_end : 0;
        m_writtenEnd = 0;
    }

    // The aligned start of a value of `width` bytes and the position after
    // it, when it lies inside the in-place end. The buffers with an in-place
    // end never wrap, so the stream is the block itself. A buffer without
    // alignment takes one end test (its end for unaligned values is the
    // in-place end; an aligned buffer's is 0, which no value fits), so the
    // chain from one value's position to the next is a single add; an
    // aligned buffer rounds the start off that path.
    [[gnu::always_inline]] bool Span(int32_t width, uint64_t* at, uint64_t* after) const {
        const uint64_t next = m_position + static_cast<uint32_t>(width);
        if (next <= m_unalignedEnd) [[likely]] {
            *at = m_position;
            *after = next;
            return true;
        }
        return AlignedSpan(width, at, after);
    }
    [[gnu::always_inline]] bool AlignedSpan(int32_t width, uint64_t* at, uint64_t* after) const {
        if (m_alignUp == 0) return false;
        const uint64_t start = (m_position + m_alignUp) & m_alignKeep;
        const uint64_t next = start + static_cast<uint32_t>(width);
        if (next > m_end) return false;
        *at = start;
        *after = next;
        return true;
    }

    [[gnu::always_inline]] Run TakeRun(int32_t type, int32_t count, bool writing) {
        Run run;
        const uint64_t width = static_cast<uint32_t>(Buffer_SizeOfType(type));
        // Each value after the first starts where the one before ends only
        // when the width is a whole number of alignment steps.
        if (width == 0 || count < 0 || (width & m_alignUp) != 0) return run;
        const uint64_t start = (m_position + m_alignUp) & m_alignKeep;
        const uint64_t end = start + width * static_cast<uint32_t>(count);
        if (end > m_end) return run;
        run.m_data = m_data + start;
        run.m_type = type;
        run.m_width = width;
        if (count == 0) return run;
        m_position = end;
        if (writing) m_writtenEnd = end;
        return run;
    }

    [[gnu::always_inline]] int WriteAside(int32_t type, const RValue* value) {
        Store();
        const int status = m_buffer->WriteTyped(type, value);
        Load();
        return status;
    }
    [[gnu::always_inline]] int ReadAside(int32_t type, RValue* out) {
        Store();
        const int status = m_buffer->ReadTyped(type, out);
        Load();
        return status;
    }

    [[gnu::always_inline]] int ReadNumberAside(int32_t type, double* number) {
        RValue value;
        RValue_InitReal(&value, 0.0);
        const int status = ReadAside(type, &value);
        switch (RValue_Kind(&value)) {
            case VALUE_INT32:
                *number = value.v32;
                break;
            case VALUE_INT64:
                *number = static_cast<double>(value.v64);
                break;
            default:
                *number = value.real;
                break;
        }
        return status;
    }

    IBuffer* m_buffer;
    uint8_t* m_data = nullptr;
    uint64_t m_position = 0;
    uint64_t m_writtenEnd = 0;  // the end of the last value written in place, 0 for none
    uint64_t m_alignUp = 0;  // the alignment less one
    uint64_t m_alignKeep = ~uint64_t{0};  // the bits an aligned position keeps
    uint64_t m_end = 0;
    uint64_t m_unalignedEnd = 0;  // the in-place end for a buffer without alignment, else 0
};
