// Shared pieces of the string builtins: reading a text argument with its
// length, making string results and the text of any value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RValue;

// A text argument: its bytes and whether there was any text at all (a string
// value without record has none).
struct TextArg {
    std::string_view text;
    bool present = true;
};
// Argument `position` as text: a string's own bytes, any other value's text;
// no text when there are not that many arguments.
TextArg StringArg_Read(int argc, RValue* args, int position);

// result := a new string of those bytes.
void StringResult_Set(RValue* result, std::string_view text);
// result := a string of those bytes: the shared record of the same bytes when
// one is kept, else a new one (kept for sharing when short;
// engine/value/shared_text.h).
void StringResult_SetShared(RValue* result, std::string_view text);
// result := a string of those bytes, a substring cut from a text: the shared
// record of the same bytes when one is kept (the substring made again), else a
// new one (kept for sharing when short; engine/value/shared_text.h).
void StringResult_SetSubstring(RValue* result, std::string_view text);
// result := a new string of `length` bytes; returns where to write them, or
// null (result left as it was) when no string can be that long.
char* StringResult_Begin(RValue* result, size_t length);
// result := the text of a value, as string(v) makes it: a string's own
// record, a short text from the shared records (engine/value/shared_text.h).
void StringResult_SetValueText(RValue* result, const RValue* v);
// Appends the text of a value (a string's own text, unquoted).
void String_AppendValueText(std::string* out, const RValue* v);

// Byte offsets at which characters start (by the length rule), followed by
// the text's length as the end mark: size() - 1 characters.
std::vector<size_t> String_CharStarts(std::string_view text);

// Registration of each group (String_RegisterBuiltins calls them all).
void StringAccess_RegisterBuiltins();
void StringSearch_RegisterBuiltins();
void StringTransform_RegisterBuiltins();
void StringJoin_RegisterBuiltins();

// Finds `find` in `s` at character starts from byte `from` (a character
// start): the byte offset of the first match, or npos. When `stepped` is
// given, the characters passed over from `from` to the match are added to it.
size_t String_FindAtCharStart(std::string_view s, std::string_view find, size_t from, size_t* stepped = nullptr);
// Steps character by character from p (a character start) until `target` is
// reached or passed; adds the characters stepped to *count. ASCII runs go
// eight bytes at a time.
const char* String_StepTo(const char* p, const char* target, const char* end, size_t* count);
