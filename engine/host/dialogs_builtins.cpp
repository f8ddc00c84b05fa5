// The dialog builtins: show_message, show_question, get_string, get_integer,
// their asynchronous forms, the login and file dialogs, show_error, show_info and load_info.
#include <cstdlib>
#include <string>

#include "engine/code/arg_readers.h"
#include "engine/code/error_display.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/debug/debug_keepalive.h"
#include "engine/host/dialogs.h"
#include "engine/host/window_geometry.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/text.h"
#include "engine/value/value.h"

namespace {

// The value as printed (any kind).
std::string ValueText(const RValue* value) {
    // Owns the text buffer for the length of the call: the destructor frees it on every way out of
    // the function.
    struct Scratch {
        // Must stay equal to the size allocated on the next line, because the conversion is told
        // the room it has through this number.
        int capacity = 256;
        char* start = static_cast<char*>(MemoryManager::Alloc(256, VANTOR_HERE, true));
        char* cursor = start;
        ~Scratch() { MemoryManager::Free(start); }
    } scratch;
    // Start, cursor and capacity go by address, so the conversion can put a larger block in place
    // of the first. Read scratch.start again afterwards; a copy of the pointer taken before this
    // call could be stale.
    RValue_ToStringBuffer(&scratch.cursor, &scratch.start, &scratch.capacity, value);
    // The returned std::string is built from the buffer before scratch is destroyed, so the caller
    // holds its own copy and not freed memory.
    return scratch.start;
}

// A position the script did not pass gives "", so get_string called with just a prompt opens with
// an empty default text.
std::string ArgText(int argc, RValue* args, int position) {
    return position < argc ? ValueText(&args[position]) : std::string();
}

// Turns a null caption into "", so the dialog calls below are handed a real C string.
const char* Caption() {
    const char* caption = Window_GetCaption();
    return caption != nullptr ? caption : "";
}

BUILTIN(F_ShowMessage) {
    std::string text = ArgText(argc, args, 0);
    {
        // The inner braces end the guard as soon as the dialog closes, before the input is
        // cleared. The builtin writes no result.
        CDebugDialogGuard debugger(true);
        Dialog_MessageModal(Caption(), text.c_str());
    }
    Dialog_ClearInput();
}

BUILTIN(F_ShowQuestion) {
    std::string text = ArgText(argc, args, 0);
    // Stays false unless the dialog reports Yes, so the script gets 1 for Yes and 0 for No or for
    // a question that could not be shown.
    bool yes = false;
    {
        CDebugDialogGuard debugger(true);
        yes = Dialog_QuestionModal(Caption(), text.c_str());
    }
    RValue_AssignReal(result, yes ? 1.0 : 0.0);
    Dialog_ClearInput();
}

BUILTIN(F_GetString) {
    std::string prompt = ArgText(argc, args, 0);
    std::string initial = ArgText(argc, args, 1);
    std::string answer;
    bool ok = false;
    {
        CDebugDialogGuard debugger(false);
        ok = Dialog_InputQueryModal(Caption(), prompt.c_str(), initial.c_str(), &answer);
    }
    // Cancel and an empty answer both reach the script as "", so it cannot tell them apart.
    if (!ok) answer.clear();
    RValue_SetString(result, answer.c_str());
    Dialog_ClearInput();
}

BUILTIN(F_GetInteger) {
    std::string prompt = ArgText(argc, args, 0);
    std::string initial = ArgText(argc, args, 1);
    std::string answer;
    bool ok = false;
    {
        CDebugDialogGuard debugger(false);
        ok = Dialog_InputQueryModal(Caption(), prompt.c_str(), initial.c_str(), &answer);
    }
    // Cancel leaves the result as it was.
    if (ok) {
        // strtod reads the leading number and ignores the rest: "12abc" gives 12 and "abc" gives
        // 0. Despite the builtin's name a fraction is kept, so "2.5" gives 2.5.
        RValue_AssignReal(result, strtod(answer.c_str(), nullptr));
    }
    Dialog_ClearInput();
}

BUILTIN(F_ShowMessageAsync) {
    std::string text = ArgText(argc, args, 0);
    // The script gets the request's number at once and carries on; the player's answer arrives
    // later with the asynchronous event. The text pointer is valid just until this builtin
    // returns.
    RValue_AssignReal(result, Dialog_RequestMessage(Caption(), text.c_str()));
    Dialog_ClearInput();
}

BUILTIN(F_ShowQuestionAsync) {
    std::string text = ArgText(argc, args, 0);
    RValue_AssignReal(result, Dialog_RequestQuestion(Caption(), text.c_str()));
    Dialog_ClearInput();
}

// get_string_async and get_integer_async: the same request; input kept.
BUILTIN(F_GetStringAsync) {
    std::string prompt = ArgText(argc, args, 0);
    std::string initial = ArgText(argc, args, 1);
    RValue_AssignReal(result, Dialog_RequestInput(Caption(), prompt.c_str(), initial.c_str()));
}

BUILTIN(F_GetLoginAsync) {
    std::string user = ArgText(argc, args, 0);
    std::string password = ArgText(argc, args, 1);
    // As with the text request, the input state is left alone here, unlike the message and
    // question requests, which clear it.
    RValue_AssignReal(result, Dialog_RequestLogin(user.c_str(), password.c_str()));
}

// Shared body of the open and save builtins, in their short and _ext forms. The argument count
// tells the forms apart: with two arguments, folder and title stay "".
void FileDialogBuiltin(RValue* result, int argc, RValue* args, bool save) {
    const char* filter = argc > 0 ? Arg_GetString(args, 0) : "";
    // Each argument is copied into its own string before the dialog opens, so the pointers passed
    // on do not depend on what Arg_GetString returned.
    std::string filterText = filter;
    std::string name = argc > 1 ? Arg_GetString(args, 1) : "";
    std::string folder = argc > 2 ? Arg_GetString(args, 2) : "";
    std::string title = argc > 3 ? Arg_GetString(args, 3) : "";
    std::string path = save ? Dialog_SaveFileName(filterText.c_str(), name.c_str(), folder.c_str(), title.c_str())
                            : Dialog_OpenFileName(filterText.c_str(), name.c_str(), folder.c_str(), title.c_str());
    // A cancelled dialog gives "", which the script has to test for before it uses the path.
    RValue_SetString(result, path.c_str());
    Dialog_ClearInput();
}

BUILTIN(F_GetOpenFilename) {
    FileDialogBuiltin(result, argc, args, false);
}

BUILTIN(F_GetSaveFilename) {
    FileDialogBuiltin(result, argc, args, true);
}

BUILTIN(F_ShowError) {
    std::string message = ArgText(argc, args, 0);
    // With one argument the error counts as aborting; a script has to pass false to carry on after
    // it.
    bool abort = argc > 1 ? Arg_GetBool(args, 1) : true;
    ErrorState& state = Error_State();
    // While errors are being captured, the call just sets the raised flag and returns: no dialog
    // appears, and the message and abort flag are dropped.
    if (state.capture) {
        state.raised = true;
        return;
    }
    // Taken literally: the message is never used as a format.
    Error_Show(message.c_str(), abort, false);
}

BUILTIN(F_ShowInfo) {
    DebugConsole->Output("show_info(str) not supported\n");
}

BUILTIN(F_LoadInfo) {
    DebugConsole->Output("load_info(str) not supported\n");
    RValue_InitReal(result, 0.0);
}

}  // namespace

void Dialog_RegisterBuiltins() {
    // Each row holds the script name, the function and its argument count. Names may share a
    // function, as the plain and _ext file dialogs do, so a change to one function reaches each
    // name listed with it.
    static const BuiltinEntry kEntries[] = {
        {"show_message", F_ShowMessage, 1},
        {"show_question", F_ShowQuestion, 1},
        {"get_string", F_GetString, 2},
        {"get_integer", F_GetInteger, 2},
        {"show_message_async", F_ShowMessageAsync, 1},
        {"show_question_async", F_ShowQuestionAsync, 1},
        {"get_string_async", F_GetStringAsync, 2},
        {"get_integer_async", F_GetStringAsync, 2},
        {"get_login_async", F_GetLoginAsync, 2},
        {"get_open_filename", F_GetOpenFilename, 2},
        {"get_open_filename_ext", F_GetOpenFilename, 4},
        {"get_save_filename", F_GetSaveFilename, 2},
        {"get_save_filename_ext", F_GetSaveFilename, 4},
        {"show_error", F_ShowError, 2},
        {"show_info", F_ShowInfo, 0},
        {"load_info", F_LoadInfo, 1},
    };
    RegisterBuiltins(kEntries);
}
