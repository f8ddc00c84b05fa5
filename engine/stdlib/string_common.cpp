// Text arguments, string results and value texts for the string builtins.
#include "engine/stdlib/string_internal.h"

#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/core/utf8.h"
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

void StringResult_Set(RValue* result, std::string_view text) {
    RefString* record = RefString::CreateWithLength(text.data() ? text.data() : "", text.size());
    if (record == nullptr) {
        RValue_SetString(result, "");
        return;
    }
    RValue_FreeIfNeeded(result);
    result->str = record;
    result->flags = 0;
    result->kind = VALUE_STRING;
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
