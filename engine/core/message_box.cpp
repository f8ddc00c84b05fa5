// Message boxes shown through the window layer with the game's title.
#include "engine/core/message_box.h"

#include <string>

#include "platform/window/window_system.h"

namespace {
std::string g_title = "Vantor";
bool g_enabled = false;
}  // namespace

void MessageBox_SetTitle(const char* title) { g_title = title != nullptr && title[0] != '\0' ? title : "Vantor"; }

void MessageBox_SetEnabled(bool on) { g_enabled = on; }
bool MessageBox_Enabled() { return g_enabled; }

bool MessageBox_Show(const char* text) {
    if (!g_enabled) return false;
    IWindowSystem& window = WindowSystem_Get();
    // A window system without displays (the in-memory one) shows nothing.
    if (window.DisplayCount() <= 0) return false;
    return window.MessageBox(g_title.c_str(), text != nullptr ? text : "", WindowMessageBoxButtons::Ok) !=
           WindowMessageBoxAnswer::Failed;
}
