// Error_Show and the display of runtime errors (see error_display.h).
#include "engine/code/error_display.h"

#include <string>

#include "engine/code/error_dialog.h"
#include "engine/code/error_text.h"
#include "engine/code/exception.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

void Error_Show(const char* message, bool abort, bool noThrow) {
    ErrorTextInfo info;
    std::string text = Error_BuildText(message, &info);
    // Once the data file's variable names are loaded, a report becomes a
    // script exception that script code can catch.
    if (!noThrow && Variable_NameTableExists()) Exception_ThrowError(message ? message : "", text.c_str(), info);
    Error_ShowText(text.c_str(), abort);
}

void Error_ShowText(const char* text, bool abort) {
    ErrorState& error = Error_State();
    if (error.aborting) return;
    if (text == nullptr) text = "";
    abort = abort || error.everyErrorAborts;
    if (!Process_Settings().headless && error.showErrors) {
        if (abort) {
            Error_Dialog(text, false);
        } else {
            abort = Error_Dialog(text, true);
        }
    }
    MemoryManager_Lock();
    // The last error text (error_last) becomes a new record; scripts may
    // also set it.
    RefString* record = RefString::Create(text);
    RefString::Release(error.lastText);
    error.lastText = record;
    MemoryManager_Unlock();
    if (!error.capture) ReleaseConsole->Output("ERROR!!! :: %s\n", text);
    error.occurred = true;
    if (abort) {
        error.aborting = true;
        Run_SetNewRoom(ROOM_CHANGE_FATAL_ERROR);
        Runner_PostQuit();
    }
}

const char* Error_LastText() {
    const RefString* record = Error_State().lastText;
    return record != nullptr && record->Text() != nullptr ? record->Text() : "";
}

namespace {

class CEngineErrorDisplayProvider : public IErrorDisplayProvider {
public:
    void Show(const char* message, bool abort, bool noThrow) override { Error_Show(message, abort, noThrow); }
};

CEngineErrorDisplayProvider g_displayProvider;

}  // namespace

IErrorDisplayProvider& ErrorDisplay_EngineProvider() { return g_displayProvider; }
