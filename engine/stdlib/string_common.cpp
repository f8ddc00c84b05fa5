// Text arguments, string results and value texts for the string builtins.
#include "engine/stdlib/string_internal.h"

#include <cstdint>
#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/core/utf8.h"
#include "engine/value/shared_text.h"
#include "engine/value/text.h"
#include "engine/value/value.h"

TextArg StringArg_Read(int argc, RValue* args, int position) {
    if (position >= argc) return TextArg{std::string_view(), false};
    RValue* v = &args[position];
    if (RValue_Kind(v) == VALUE_STRING) {
        if (v->str == nullptr || v->str->Text() == nullptr) return TextArg{std::string_view(), false};
        return TextArg{std::string_view(v->str->Text(), v->str->Length()), true};
    }
    const char* text = Arg_GetString(args, position);
    return TextArg{text ? std::string_view(text) : std::string_view(), text != nullptr};
}

namespace {
// result := the string of `record` (its count taken for the result); an
// empty text when there is no record (none could be made).
void SetRecord(RValue* result, RefString* record) {
    if (record == nullptr) {
        RValue_SetString(result, "");
        return;
    }
    RValue_FreeIfNeeded(result);
    result->str = record;
    result->flags = 0;
    result->kind = VALUE_STRING;
}
}  // namespace

void StringResult_Set(RValue* result, std::string_view text) {
    SetRecord(result, RefString::CreateWithLength(text.data() ? text.data() : "", text.size()));
}

void StringResult_SetShared(RValue* result, std::string_view text) {
    SetRecord(result, SharedText_Record(text.data() ? text.data() : "", text.size()));
}

void StringResult_SetSubstring(RValue* result, std::string_view text) {
    SetRecord(result, SharedText_RecordUpTo(text.data() ? text.data() : "", text.size(), SHARED_SUBSTRING_MAX));
}

char* StringResult_Begin(RValue* result, size_t length) {
    RefString* record = RefString::CreateForWriting(length);
    if (record == nullptr) return nullptr;
    RValue_FreeIfNeeded(result);
    result->str = record;
    result->flags = 0;
    result->kind = VALUE_STRING;
    return record->m_text;
}

const char* String_StepTo(const char* p, const char* target, const char* end, size_t* count) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    size_t n = 0;
    while (p < target) {
        if (target - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            const uint64_t high = w & kHigh;
            if (high == 0) {
                p += 8;
                n += 8;
                continue;
            }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            // A word of ASCII and complete two-byte characters (each 110xxxxx
            // byte followed by one 10xxxxxx byte, no other byte with its top
            // bit set) is stepped whole: its characters are its bytes less
            // the continuation bytes.
            const uint64_t cont = high & ~(w << 1);
            const uint64_t lead = high & (w << 1);
            const uint64_t longLead = lead & (w << 2);
            if (longLead == 0 && (lead << 8) == cont && (lead >> 56) == 0) {
                p += 8;
                n += 8 - static_cast<size_t>(((cont >> 7) * 0x0101010101010101ull) >> 56);
                continue;
            }
#endif
            // The ASCII bytes before the first byte with its top bit set.
            const int ascii = __builtin_ctzll(high) / 8;
            if (ascii > 0) {
                p += ascii;
                n += static_cast<size_t>(ascii);
                continue;
            }
        }
        p += UTF8_CharLengthBounded(p, end);
        ++n;
    }
    *count += n;
    return p;
}

void StringResult_SetValueText(RValue* result, const RValue* v) {
    if (RValue_Kind(v) == VALUE_STRING) {
        // Texts never change once shared: the value's own record serves.
        RefString* own = v->str;
        if (own == nullptr || own->Text() == nullptr) {
            StringResult_Set(result, "");
            return;
        }
        own->AddRef();
        SetRecord(result, own);
        return;
    }
    char scalar[NUMBER_ENGINE_TEXT_MAX];
    const int length = Value_ScalarText(scalar, v);
    if (length >= 0) {
        SetRecord(result, SharedText_Record(scalar, static_cast<size_t>(length)));
        return;
    }
    struct Rendered {
        StringBuilder text;
        ~Rendered() { text.Free(); }
    } rendered;
    rendered.text.AppendValue(v);
    SetRecord(result, SharedText_Record(rendered.text.Text(), std::strlen(rendered.text.Text())));
}

void String_AppendValueText(std::string* out, const RValue* v) {
    if (RValue_Kind(v) == VALUE_STRING) {
        if (v->str && v->str->Text()) out->append(v->str->Text(), v->str->Length());
        return;
    }
    StringBuilder builder;
    builder.AppendValue(v);
    out->append(builder.Text());
    builder.Free();
}

std::vector<size_t> String_CharStarts(std::string_view text) {
    std::vector<size_t> starts;
    starts.reserve(text.size() + 1);
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        starts.push_back(static_cast<size_t>(p - text.data()));
        p += UTF8_CharLengthBounded(p, end);
    }
    starts.push_back(text.size());
    return starts;
}
