// show_debug_message, show_debug_message_ext, show_debug_overlay and the
// printer they share.
#include <cstring>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/console.h"
#include "engine/debug/debug_messages.h"
#include "engine/debug/debugger.h"
#include "engine/stdlib/string_builtins.h"
#include "engine/value/text.h"
#include "engine/value/value.h"

namespace {

// Turns script values into text and sends a message two ways: to the release console through
// PrintText, and to the debugger's queue as a type 1 message. The message builtins collect their
// arguments as texts, PrintFormatted fills the format's placeholders with them, and
// Debug_PrintValue does the output. The overlay builtin shares none of this and just changes flag
// bits in the process settings.
constexpr size_t kPiece = 1023;
constexpr uint32_t kOverlayFps = 0x2;
constexpr uint32_t kOverlayOn = 0x40000000;

std::string TextOf(const RValue* v) {
    if (RValue_Kind(v) == VALUE_STRING) {
        return v->str && v->str->Text() ? std::string(v->str->Text(), v->str->Length()) : std::string();
    }
    StringBuilder builder;
    builder.AppendValue(v);
    std::string text = builder.Text();
    builder.Free();
    return text;
}

// `text` ends with a terminating zero at text[size].
void PrintText(const char* text, size_t size) {
    // At size 1024 the text still goes out in one write: 1024 characters, the line feed and the
    // zero fill the 1026 bytes of `line` exactly. Size 0 also ends here, so the size - 1 below
    // cannot wrap.
    if (size <= kPiece + 1) {
        // The line as Output("%s\n") would format it (the text up to its
        // first zero byte and a line feed), without the formatting pass.
        char line[kPiece + 3];
        const size_t length = std::strlen(text);
        std::memcpy(line, text, length);
        line[length] = '\n';
        line[length + 1] = '\0';
        ReleaseConsole->Write(line);
        return;
    }
    // Subtracting 1 keeps the last piece from being empty: 2046 characters give 1 full piece and a
    // rest of 1023, 2047 give 2 and a rest of 1.
    const size_t pieces = (size - 1) / kPiece;
    for (size_t i = 0; i < pieces; ++i) ReleaseConsole->Output("%.*s", static_cast<int>(kPiece), text + i * kPiece);
    ReleaseConsole->Output("%s\n", text + pieces * kPiece);
}

void PrintFormatted(const RValue* format, const std::vector<std::string>& texts) {
    std::string out = String_FormatPlaceholders(TextOf(format), texts);
    RValue v;
    RValue_InitUndefined(&v);
    RValue_SetString(&v, out.c_str());
    Debug_PrintValue(&v);
    RValue_FreeIfNeeded(&v);
}

}  // namespace

void Debug_PrintValue(const RValue* value) {
    // A string is printed from its own record, without a copy.
    if (RValue_Kind(value) == VALUE_STRING && value->str != nullptr && value->str->Text() != nullptr) {
        const char* text = value->str->Text();
        PrintText(text, value->str->Length());
        // Passing the text as an argument of "%s" keeps percent signs in it from being read as
        // format directives.
        Debug_QueueMessage(1, "%s", text);
        return;
    }
    const std::string text = TextOf(value);
    PrintText(text.c_str(), text.size());
    Debug_QueueMessage(1, "%s", text.c_str());
}

BUILTIN(F_ShowDebugMessage) {
    RValue_InitUndefined(result);
    if (argc < 1) return;
    // Placeholders need a string to stand in. With another kind of first argument, that argument
    // alone is printed and the rest are ignored.
    if (argc == 1 || RValue_Kind(&args[0]) != VALUE_STRING) {
        Debug_PrintValue(&args[0]);
        return;
    }
    std::vector<std::string> texts;
    for (int i = 1; i < argc; ++i) texts.push_back(TextOf(&args[i]));
    PrintFormatted(&args[0], texts);
}

BUILTIN(F_ShowDebugMessageExt) {
    RValue_InitUndefined(result);
    if (argc < 1 || RValue_Kind(&args[0]) != VALUE_STRING) {
        ReportError("string_build_ext :: argument 0 is not a string");
        return;
    }
    // An empty array may have a null element pointer, since the loop below then reads nothing.
    if (argc < 2 || RValue_Kind(&args[1]) != VALUE_ARRAY || args[1].arr == nullptr ||
        (args[1].arr->m_length > 0 && args[1].arr->m_elements == nullptr)) {
        ReportError("string_build_ext :: argument 1 is not an array");
        return;
    }
    std::vector<std::string> texts;
    for (int32_t i = 0; i < args[1].arr->m_length; ++i) texts.push_back(TextOf(&args[1].arr->m_elements[i]));
    PrintFormatted(&args[0], texts);
}

BUILTIN(F_ShowDebugOverlay) {
    RValue_InitUndefined(result);
    uint32_t& flags = Process_Settings().debugOverlayFlags;
    if (argc > 0 && Arg_GetBool(args, 0)) {
        flags |= kOverlayOn | kOverlayFps;
    } else {
        // Switching off clears this one bit: from 0, true gives 0x40000002 and a later false
        // leaves 0x40000000. A call without arguments lands here too.
        flags &= ~kOverlayFps;
    }
}

BUILTIN(F_DebugEvent);

void Debug_RegisterMessageBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"show_debug_message", F_ShowDebugMessage, -1},
        {"show_debug_message_ext", F_ShowDebugMessageExt, 2},
        {"show_debug_overlay", F_ShowDebugOverlay, 1},
        {"debug_event", F_DebugEvent, -1},
    };
    RegisterBuiltins(kEntries);
}
