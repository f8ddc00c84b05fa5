// Message boxes shown through the window layer with the game's title.
#include "engine/core/message_box.h"
#include "engine/core/core_state.h"

#include <string>

#include "platform/window/window_system.h"

namespace {
CoreMessageBox& Box() { return Core_State().messageBox; }
}  // namespace

void MessageBox_SetTitle(const char* title) { Box().title = title != nullptr && title[0] != '\0' ? title : "Vantor"; }

void MessageBox_SetEnabled(bool on) { Box().enabled = on; }
bool MessageBox_Enabled() { return Box().enabled; }

bool MessageBox_Show(const char* text) {
    if (!Box().enabled) return false;
    IWindowSystem& window = WindowSystem_Get();
    // A window system without displays (the in-memory one) shows nothing.
    if (window.DisplayCount() <= 0) return false;
    return window.MessageBox(Box().title.c_str(), text != nullptr ? text : "", WindowMessageBoxButtons::Ok) !=
           WindowMessageBoxAnswer::Failed;
}
