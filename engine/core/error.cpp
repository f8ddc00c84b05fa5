// ReportError and the display of runtime errors.
#include "engine/core/error.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/code/error_dialog.h"
#include "engine/code/error_text.h"
#include "engine/code/exception.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/debug/console.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

ErrorState g_error;

}  // namespace

ErrorState& Error_State() { return g_error; }

void ReportError(const char* format, ...) {
    if (g_error.capture) {
        g_error.raised = true;
        return;
    }
    char buffer[1024];
    va_list args;
    va_start(args, format);
    if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0) buffer[0] = '\0';
    va_end(args);
    if (!g_error.capture) Error_Show(buffer, true, false);
}

void ReportErrorText(const char* text) { ReportError("%s", text); }

void Error_Show(const char* message, bool abort, bool noThrow) {
    ErrorTextInfo info;
    std::string text = Error_BuildText(message, &info);
    // Once the data file's variable names are loaded, a report becomes a
    // script exception that script code can catch.
    if (!noThrow && Variable_NameTableExists()) Exception_ThrowError(message ? message : "", text.c_str(), info);
    Error_ShowText(text.c_str(), abort);
}

void Error_ShowText(const char* text, bool abort) {
    if (g_error.aborting) return;
    if (text == nullptr) text = "";
    abort = abort || g_error.everyErrorAborts;
    if (!Process_Settings().headless && g_error.showErrors) {
        if (abort) {
            Error_Dialog(text, false);
        } else {
            abort = Error_Dialog(text, true);
        }
    }
    // The input state is cleared here once the input module exists, so keys
    // held while the form was up do not stay pressed.
    MemoryManager_Lock();
    // The last error text (error_last) becomes a new record; scripts may
    // also set it.
    RefString* record = RefString::Create(text);
    RefString::Release(g_error.lastText);
    g_error.lastText = record;
    MemoryManager_Unlock();
    if (!g_error.capture) ReleaseConsole->Output("ERROR!!! :: %s\n", text);
    g_error.occurred = true;
    if (abort) {
        g_error.aborting = true;
        Run_SetNewRoom(ROOM_CHANGE_FATAL_ERROR);
        Runner_PostQuit();
    }
}

void Error_ClearAbortLatch() { g_error.aborting = false; }

const char* Error_LastText() {
    const RefString* record = g_error.lastText;
    return record != nullptr && record->Text() != nullptr ? record->Text() : "";
}

ErrorCaptureScope::ErrorCaptureScope() : m_previousCapture(g_error.capture), m_previousRaised(g_error.raised) {
    g_error.capture = true;
    g_error.raised = false;
}
ErrorCaptureScope::~ErrorCaptureScope() {
    g_error.capture = m_previousCapture;
    g_error.raised = m_previousRaised || g_error.raised;
}
bool ErrorCaptureScope::Raised() const { return g_error.raised; }
