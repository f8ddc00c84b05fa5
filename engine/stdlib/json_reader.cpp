// Direct JSON reader: a recursive-descent parser of the strict grammar
// building structs, arrays, numbers and strings as json-c conversion would.
#include "engine/stdlib/json_reader.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "engine/code/calling.h"
#include "engine/stdlib/json_convert.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Deeper documents are left to json-c, whose own limit then applies.
constexpr int kReadDepth = 100;

// False for the terminating NUL too, so the digit loops stop at the end of the text.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Keeps one cursor, m_at, which each parse method moves past what it consumed. A false from any
// level ends the whole attempt and the cursor is not put back, so a Reader serves one document.
// The text must be NUL-terminated and outlive the reader, because the NUL is the only end marker
// and strings may be viewed in place.
class Reader {
public:
    explicit Reader(const char* text) : m_at(text) {}

    bool Document(RValue* out) {
        RValue_InitUndefined(out);
        SkipSpace();
        // Top-level scalars are refused here, before anything is built.
        if (*m_at != '{' && *m_at != '[') return false;
        if (!Value(out, 0)) return false;
        SkipSpace();
        // For "[1] x" the array is complete but the cursor stops at x, so this gives false with
        // the array still in `out`; JSON_ReadDocument releases it.
        return *m_at == '\0';
    }

private:
    void SkipSpace() {
        while (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t') ++m_at;
    }

    // `out` always ends holding a value the caller releases, also on failure.
    bool Value(RValue* out, int depth) {
        RValue_InitUndefined(out);
        switch (*m_at) {
            // The outermost container has depth 0, so 100 nested levels are read and the 101st is
            // refused. The same test bounds the recursion.
            case '{': return depth < kReadDepth && Object(out, depth);
            case '[': return depth < kReadDepth && Array(out, depth);
            case '"': return String(out);
            case 't':
                if (!Literal("true")) return false;
                // JSON booleans become plain reals, so a parsed true has kind real, not bool.
                RValue_InitReal(out, 1.0);
                return true;
            case 'f':
                if (!Literal("false")) return false;
                RValue_InitReal(out, 0.0);
                return true;
            case 'n':
                if (!Literal("null")) return false;
                RValue_InitPtr(out, nullptr);
                return true;
            // Whatever starts no other value lands here, including the end of the text and the
            // bracket after a trailing comma, as in "[1,]"; Number refuses both.
            default: return Number(out);
        }
    }

    // The cursor moves only on a full match. What follows the word is not checked here: in
    // "[truex]" the array then meets x instead of a comma or bracket and fails.
    bool Literal(const char* word) {
        const char* at = m_at;
        for (; *word != '\0'; ++word, ++at)
            if (*at != *word) return false;
        m_at = at;
        return true;
    }

    bool Object(RValue* out, int depth) {
        ++m_at;
        Struct_CreateValue(out);
        ZMObjectBase* object = out->obj;
        object->m_class = "___struct___";
        // Slots are reached by index each time, never through a kept reference, because a deeper
        // object may resize the vector and move the strings.
        if (m_keys.size() <= static_cast<size_t>(depth)) m_keys.resize(static_cast<size_t>(depth) + 1);
        SkipSpace();
        if (*m_at == '}') {
            ++m_at;
            return true;
        }
        for (;;) {
            // A name is required after each comma, so "{"a":1,}" fails on the closing brace.
            if (*m_at != '"' || !Text()) return false;
            // The member's value may hold objects of its own, so the name
            // waits in this level's buffer.
            m_keys[static_cast<size_t>(depth)].assign(m_span, m_spanLength);
            SkipSpace();
            if (*m_at != ':') return false;
            ++m_at;
            SkipSpace();
            RValue value;
            const bool ok = Value(&value, depth + 1);
            if (ok) object->AddRValue(m_keys[static_cast<size_t>(depth)].c_str(), &value, 0);
            // Released on both outcomes, since a failed Value may still hold a half-built object.
            RValue_FreeIfNeeded(&value);
            if (!ok) return false;
            SkipSpace();
            if (*m_at == ',') {
                ++m_at;
                SkipSpace();
                continue;
            }
            if (*m_at != '}') return false;
            ++m_at;
            return true;
        }
    }

    bool Array(RValue* out, int depth) {
        ++m_at;
        // Elements wait on a stack shared by all levels until the length is known.
        const size_t base = m_items.size();
        bool ok = true;
        SkipSpace();
        if (*m_at == ']') {
            ++m_at;
        } else {
            for (;;) {
                RValue item;
                ok = Value(&item, depth + 1);
                // Pushed before the outcome is tested, so the release loop below also covers a
                // half-built element.
                m_items.push_back(item);
                if (!ok) break;
                SkipSpace();
                if (*m_at == ',') {
                    ++m_at;
                    SkipSpace();
                    continue;
                }
                ok = *m_at == ']';
                if (ok) ++m_at;
                break;
            }
        }
        // For [1,[2,3],4] the inner array starts with base 1, counts 3 - 1 = 2 elements and cuts
        // the stack back to 1. The outer level then pushes the finished inner array as its second
        // item and ends with a count of 3.
        const size_t count = m_items.size() - base;
        if (ok && count > static_cast<size_t>(INT32_MAX)) ok = false;
        if (ok) {
            RefArray* array = RValue_SetNewArray(out, static_cast<int32_t>(count));
            GCContextScope context(array->m_wrapper);
            for (size_t i = 0; i < count; ++i) RValue_Assign(&array->m_elements[i], &m_items[base + i]);
        }
        // Runs after success as well as failure, so the new array depends on what RValue_Assign
        // stored in it, not on the stack's values.
        for (size_t i = base; i < m_items.size(); ++i) RValue_FreeIfNeeded(&m_items[i]);
        m_items.resize(base);
        return ok;
    }

    // Only strings in value position pass through JSON_TextToValue; member names are used as Text
    // gives them, so a marked text stays a plain name there.
    bool String(RValue* out) {
        if (!Text()) return false;
        JSON_TextToValue(m_span, m_spanLength, out);
        return true;
    }

    // The string at the cursor (its escapes decoded) into m_span / m_spanLength.
    bool Text() {
        // Fast path: a string without escapes is viewed directly in the source text. Comparing as
        // unsigned keeps UTF-8 bytes of 0x80 and up from looking like control characters where
        // char is signed.
        const char* start = ++m_at;
        const char* p = start;
        while (static_cast<unsigned char>(*p) >= 0x20 && *p != '"' && *p != '\\') ++p;
        if (*p == '"') {
            m_span = start;
            m_spanLength = static_cast<size_t>(p - start);
            m_at = p + 1;
            return true;
        }
        // A backslash, control character or NUL ended the fast path. The part already scanned is
        // copied and the rest is decoded behind it.
        m_text.assign(start, p);
        for (;;) {
            const char c = *p;
            if (c == '"') break;
            // Also catches the NUL of an unterminated string.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                m_text.push_back(c);
                ++p;
                continue;
            }
            // A backslash right before the end of the text finds NUL here and takes the default
            // branch.
            switch (p[1]) {
                case '"': m_text.push_back('"'); break;
                case '\\': m_text.push_back('\\'); break;
                case '/': m_text.push_back('/'); break;
                case 'b': m_text.push_back('\b'); break;
                case 'f': m_text.push_back('\f'); break;
                case 'n': m_text.push_back('\n'); break;
                case 'r': m_text.push_back('\r'); break;
                case 't': m_text.push_back('\t'); break;
                case 'u': {
                    uint32_t code = 0;
                    for (int i = 2; i < 6; ++i) {
                        const int digit = HexDigit(p[i]);
                        if (digit < 0) return false;
                        code = code * 16 + static_cast<uint32_t>(digit);
                    }
                    // Pairs, lone halves and NUL are json-c's to settle.
                    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return false;
                    AppendUtf8(code);
                    // Steps over the backslash, the u and four digits; the continue skips the
                    // two-character step below.
                    p += 6;
                    continue;
                }
                default: return false;
            }
            p += 2;
        }
        // The span now points into m_text, which the next call overwrites, so callers must use or
        // copy it before parsing further.
        m_span = m_text.data();
        m_spanLength = m_text.size();
        m_at = p + 1;
        return true;
    }

    // Three bytes suffice because four hex digits stay below 0x10000. For example, 0xE9 gives C3
    // A9, and 0x20AC gives E2 82 AC.
    void AppendUtf8(uint32_t code) {
        if (code < 0x80) {
            m_text.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            m_text.push_back(static_cast<char>(0xC0 | (code >> 6)));
            m_text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            m_text.push_back(static_cast<char>(0xE0 | (code >> 12)));
            m_text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            m_text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    bool Number(RValue* out) {
        const char* start = m_at;
        const char* p = start;
        const bool negative = *p == '-';
        if (negative) ++p;
        if (*p == '0') {
            ++p;
            // A leading zero must stand alone: 0 and 0.5 pass, 01 does not.
            if (IsDigit(*p)) return false;
        } else if (IsDigit(*p)) {
            while (IsDigit(*p)) ++p;
        } else {
            return false;
        }
        const char* integerEnd = p;
        bool isDouble = false;
        if (*p == '.') {
            isDouble = true;
            ++p;
            if (!IsDigit(*p)) return false;
            while (IsDigit(*p)) ++p;
        }
        if (*p == 'e' || *p == 'E') {
            isDouble = true;
            ++p;
            if (*p == '+' || *p == '-') ++p;
            if (!IsDigit(*p)) return false;
            while (IsDigit(*p)) ++p;
        }
        m_at = p;
        if (isDouble) {
            double d = 0;
            const std::from_chars_result result = std::from_chars(start, p, d);
            // An out-of-range number such as 1e999 sets an error code and is refused.
            if (result.ec != std::errc() || result.ptr != p) return false;
            RValue_InitReal(out, d);
            return true;
        }
        const char* digits = negative ? start + 1 : start;
        // Any 18-digit number fits in int64_t, so the loop below cannot overflow.
        if (integerEnd - digits > 18) return false;
        int64_t v = 0;
        for (const char* d = digits; d < integerEnd; ++d) v = v * 10 + (*d - '0');
        if (negative) {
            // An integer cannot carry the sign of -0. The form -0.0 took the floating-point path
            // above and keeps it.
            if (v == 0) return false;
            v = -v;
        }
        // The range is symmetric, so -2147483647 becomes a real while -2147483648 becomes an
        // int64, as 2147483648 does.
        if (v >= -2147483647 && v <= 2147483647) {
            RValue_InitReal(out, static_cast<double>(v));
        } else {
            RValue_InitInt64(out, v);
        }
        return true;
    }

    const char* m_at;
    const char* m_span = nullptr;
    size_t m_spanLength = 0;
    std::string m_text;
    // One name per nesting depth, reused by each later object at that depth.
    std::vector<std::string> m_keys;
    std::vector<RValue> m_items;
};

}  // namespace

bool JSON_ReadDocument(const char* text, RValue* out) {
    if (text == nullptr) {
        RValue_InitUndefined(out);
        return false;
    }
    Reader reader(text);
    if (reader.Document(out)) return true;
    // Drops whatever part was built before the failure, then sets the undefined value the caller
    // is promised.
    RValue_FreeIfNeeded(out);
    RValue_InitUndefined(out);
    return false;
}
