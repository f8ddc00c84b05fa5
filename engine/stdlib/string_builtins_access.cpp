// String builtins that read or edit characters by position: lengths, single
// characters and bytes, copy, delete, insert, and chr, ansi_char and ord.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/utf8.h"
#include "engine/stdlib/string_builtins.h"
#include "engine/stdlib/string_internal.h"
#include "engine/value/value.h"

namespace {

// Byte offset of 0-based character `index`, or npos when the text has fewer
// characters than index + 1 (allowEnd: index equal to the count gives the length).
size_t OffsetOf(std::string_view s, int64_t index, bool allowEnd) {
    const char* p = s.data();
    const char* end = p + s.size();
    // Steps whole characters, never single bytes. In "aéb" (4 bytes) index 2 steps over 1 and then
    // 2 bytes and gives offset 3. Index 3 stops exactly at the end: 4 with allowEnd, npos without.
    while (index > 0 && p < end) {
        p += UTF8_CharLengthBounded(p, end);
        --index;
    }
    // The text ran out before the index was used up, so the character lies beyond even the end
    // position that allowEnd admits.
    if (index > 0) return std::string_view::npos;
    if (p == end && !allowEnd) return std::string_view::npos;
    return static_cast<size_t>(p - s.data());
}

}  // namespace

BUILTIN(F_StringLength) {
    RValue_InitReal(result, 0);
    if (argc < 1) return;
    const TextArg s = StringArg_Read(argc, args, 0);
    // Counts characters, not bytes: "é" gives 1 here and 2 from string_byte_length.
    result->real = static_cast<double>(UTF8_CountChars(s.text.data(), s.text.size()));
}

BUILTIN(F_StringByteLength) {
    RValue_InitReal(result, 0);
    if (argc < 1) return;
    result->real = static_cast<double>(StringArg_Read(argc, args, 0).text.size());
}

BUILTIN(F_StringCharAt) {
    const TextArg s = StringArg_Read(argc, args, 0);
    const int32_t pos = argc > 1 ? Arg_GetInt32(args, 1) : 1;
    // Positions are 1-based and anything below 1 reads the first character. The end is not allowed
    // here, so the position just past the text gives an empty string, as does any position in an
    // empty text.
    const size_t at = OffsetOf(s.text, pos < 1 ? 0 : static_cast<int64_t>(pos) - 1, false);
    if (at == std::string_view::npos) {
        StringResult_Set(result, "");
        return;
    }
    const char* p = s.text.data() + at;
    StringResult_SetSubstring(result, std::string_view(p, UTF8_CharLengthBounded(p, s.text.data() + s.text.size())));
}

BUILTIN(F_StringOrdAt) {
    const TextArg s = StringArg_Read(argc, args, 0);
    const int32_t pos = argc > 1 ? Arg_GetInt32(args, 1) : 1;
    RValue_InitReal(result, -1);
    // The end is allowed so that two misses can be told apart: for "ab", position 3 is just past
    // the text and gives 0, while position 4 is npos and keeps the -1 set above.
    const size_t at = OffsetOf(s.text, pos < 1 ? 0 : static_cast<int64_t>(pos) - 1, true);
    if (at == std::string_view::npos) return;
    if (at == s.text.size()) {
        result->real = 0;
        return;
    }
    result->real = UTF8_DecodeAt(s.text.data() + at, s.text.data() + s.text.size(), nullptr);
}

BUILTIN(F_StringByteAt) {
    const TextArg s = StringArg_Read(argc, args, 0);
    const int32_t pos = argc > 1 ? Arg_GetInt32(args, 1) : 1;
    RValue_InitReal(result, 0);
    // An empty text has no byte to read: 0.
    if (s.text.empty()) return;
    // Clamps to the text from both sides before turning the 1-based position into an index: for
    // "abc", position 0 reads byte 0 and position 9 reads byte 2, the last.
    const int64_t i = pos < 1 ? 0 : std::min<int64_t>(pos, static_cast<int64_t>(s.text.size())) - 1;
    // The cast to uint8_t keeps bytes from 0x80 up positive where char is signed, so the result
    // lies in 0 to 255.
    result->real = static_cast<uint8_t>(s.text[static_cast<size_t>(i)]);
}

BUILTIN(F_StringSetByteAt) {
    const TextArg s = StringArg_Read(argc, args, 0);
    const int32_t pos = argc > 1 ? Arg_GetInt32(args, 1) : 0;
    const int32_t byte = argc > 2 ? Arg_GetInt32(args, 2) : 0;
    // The argument is only viewed, so the edit goes into a copy and the caller's string keeps its
    // bytes.
    std::string copy(s.text);
    // The position counts bytes, not characters. A missing position defaults to 0 and so lands
    // here too; the copy then stays unedited.
    if (pos < 1 || static_cast<size_t>(pos) > copy.size()) {
        ReportError("string_set_byte_at : index beyond end of string");
    } else {
        copy[static_cast<size_t>(pos) - 1] = static_cast<char>(byte & 0xFF);
    }
    StringResult_Set(result, copy);
}

BUILTIN(F_StringCopy) {
    const TextArg s = StringArg_Read(argc, args, 0);
    const int32_t pos = argc > 1 ? Arg_GetInt32(args, 1) : 1;
    const int32_t count = argc > 2 ? Arg_GetInt32(args, 2) : 0;
    const size_t from = OffsetOf(s.text, pos < 1 ? 0 : static_cast<int64_t>(pos) - 1, false);
    if (count <= 0 || from == std::string_view::npos) {
        StringResult_SetSubstring(result, "");
        return;
    }
    const std::string_view rest = s.text.substr(from);
    // `to` is a byte length within `rest`, not an offset into the whole text. Copying 2 characters
    // from position 2 of "héllo" gives from = 1, rest = "éllo" and to = 3, which is "él".
    const size_t to = UTF8_OffsetOfChar(rest.data(), rest.size(), static_cast<size_t>(count));
    // The whole of a string's text: its own record serves (texts never
    // change once shared).
    if (from == 0 && to == rest.size() && RValue_Kind(&args[0]) == VALUE_STRING) {
        StringResult_SetValueText(result, &args[0]);
        return;
    }
    StringResult_SetSubstring(result, rest.substr(0, to));
}

BUILTIN(F_StringDelete) {
    const TextArg s = StringArg_Read(argc, args, 0);
    const int32_t pos = argc > 1 ? Arg_GetInt32(args, 1) : 0;
    const int32_t count = argc > 2 ? Arg_GetInt32(args, 2) : 0;
    // Unlike string_copy, a position below 1 is not moved to the first character: it becomes npos
    // and nothing is deleted.
    const size_t from = pos < 1 ? std::string_view::npos : OffsetOf(s.text, static_cast<int64_t>(pos) - 1, false);
    if (count <= 0 || from == std::string_view::npos) {
        StringResult_Set(result, s.text);
        return;
    }
    const std::string_view rest = s.text.substr(from);
    const size_t cut = UTF8_OffsetOfChar(rest.data(), rest.size(), static_cast<size_t>(count));
    std::string out;
    // This is the exact final size. Deleting 3 characters at position 2 of "abcdef" has from = 1
    // and cut = 3, leaving "a" and "ef", 3 bytes.
    out.reserve(s.text.size() - cut);
    out.append(s.text.substr(0, from));
    out.append(rest.substr(cut));
    StringResult_Set(result, out);
}

BUILTIN(F_StringInsert) {
    const TextArg sub = StringArg_Read(argc, args, 0);
    const std::string sub_text(sub.text);  // the next read may reuse scratch memory
    const TextArg s = argc > 1 ? StringArg_Read(argc, args, 1) : TextArg{};
    const int32_t pos = argc > 2 ? Arg_GetInt32(args, 2) : 1;
    const size_t at = pos < 1 ? 0 : OffsetOf(s.text, static_cast<int64_t>(pos) - 1, true);
    // A position past the end appends instead of failing: for "abc", position 4 gives offset 3 and
    // position 9 gives npos, and both cut at 3. A position below 1 puts the new text in front.
    const size_t cut = at == std::string_view::npos ? s.text.size() : at;
    std::string out;
    out.reserve(s.text.size() + sub_text.size());
    out.append(s.text.substr(0, cut));
    out.append(sub_text);
    out.append(s.text.substr(cut));
    StringResult_Set(result, out);
}

BUILTIN(F_Chr) {
    const int32_t cp = argc > 0 ? Arg_GetInt32(args, 0) : 0;
    char bytes[4];
    // Code point 0 gives an empty text rather than one holding a zero byte. The bytes have no
    // terminator, so the length n must travel with them.
    const int n = cp == 0 ? 0 : UTF8_Encode(bytes, static_cast<uint32_t>(cp));
    StringResult_Set(result, std::string_view(bytes, static_cast<size_t>(n)));
}

BUILTIN(F_AnsiChar) {
    const int32_t b = argc > 0 ? Arg_GetInt32(args, 0) : 0;
    // Only the low eight bits count: 321 gives 65, "A", and 256 gives 0, which becomes an empty
    // text. The byte is stored as it is, without UTF-8 encoding.
    const char byte = static_cast<char>(b & 0xFF);
    StringResult_Set(result, std::string_view(&byte, byte == 0 ? 0 : 1));
}

BUILTIN(F_Ord) {
    RValue_InitReal(result, 0);
    if (argc < 1) return;
    const TextArg s = StringArg_Read(argc, args, 0);
    if (s.text.empty()) return;
    result->real = UTF8_DecodeAt(s.text.data(), s.text.data() + s.text.size(), nullptr);
}

// Called by String_RegisterBuiltins in string_builtins_join.cpp, so a new row in this table needs
// no further call.
void StringAccess_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"string_length", F_StringLength, 1},
        {"string_byte_length", F_StringByteLength, 1},
        {"string_char_at", F_StringCharAt, 2},
        {"string_ord_at", F_StringOrdAt, 2},
        {"string_byte_at", F_StringByteAt, 2},
        {"string_set_byte_at", F_StringSetByteAt, 3},
        {"string_copy", F_StringCopy, 3},
        {"string_delete", F_StringDelete, 3},
        {"string_insert", F_StringInsert, 3},
        {"chr", F_Chr, 1},
        {"ansi_char", F_AnsiChar, 1},
        {"ord", F_Ord, 1},
    };
    RegisterBuiltins(kEntries);
}
