// Ends the program with a message when its X11 display connection is lost.
#include "platform/window/sdl/sdl_display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace {
constexpr char kMessage[] = "The connection to the display was lost: the game ends.\n";
}  // namespace

void SdlWindow_EndOnDisplayLoss() { XSetIOErrorHandler(SdlWindow_OnDisplayLost); }

int SdlWindow_OnDisplayLost(Display*) {
    // One write, nothing buffered: stdio may be in any state mid-call.
    const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    static_cast<void>(written);
    _exit(1);
}
