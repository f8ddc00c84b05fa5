// The real size of an SDL window, and full screen on a bare X server.
#include "platform/window/sdl/sdl_window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool X11Window(SDL_Window* window, Display** display, ::Window* xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return *display != nullptr && *xwindow != 0;
}

// A window manager announces itself on the root window.
bool HasWindowManager(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data != nullptr) XFree(data);
    return found;
}

// The size the X server gave for a full-screen window, kept until the next
// event pump or change of the window from here (SdlWindow_ForgetSize): each
// answer is otherwise a round trip to the server, several a frame.
struct KeptServerSize {
    SDL_Window* window = nullptr;  // none kept
    int width = 0, height = 0;
};
KeptServerSize& KeptSize() {
    static KeptServerSize kept;
    return kept;
}

// In full screen SDL's answer is the display's size, whatever the window has.
void CorrectFullscreenSize(SDL_Window* window, int* width, int* height) {
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0) return;
    KeptServerSize& kept = KeptSize();
    if (kept.window == window) {
        *width = kept.width;
        *height = kept.height;
        return;
    }
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Window(window, &display, &xwindow)) return;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (XGetGeometry(display, xwindow, &root, &x, &y, &w, &h, &border, &depth) != 0 && w > 0 && h > 0) {
        *width = static_cast<int>(w);
        *height = static_cast<int>(h);
        kept = {window, *width, *height};
    }
}

}  // namespace

void SdlWindow_ForgetSize() { KeptSize() = KeptServerSize{}; }

bool SdlWindow_ClientSize(SDL_Window* window, int* width, int* height) {
    if (window == nullptr) return false;
    SDL_GetWindowSize(window, width, height);
    CorrectFullscreenSize(window, width, height);
    return true;
}

bool SdlWindow_PixelSize(SDL_Window* window, int* width, int* height) {
    if (window == nullptr) return false;
    SDL_GL_GetDrawableSize(window, width, height);
    CorrectFullscreenSize(window, width, height);
    return true;
}

void SdlWindow_CoverDisplayWithoutManager(SDL_Window* window) {
    if (window == nullptr) return;
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Window(window, &display, &xwindow) || HasWindowManager(display)) return;
    SDL_Rect bounds;
    const int index = SDL_GetWindowDisplayIndex(window);
    if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return;
    XMoveResizeWindow(display, xwindow, bounds.x, bounds.y, static_cast<unsigned int>(bounds.w),
                      static_cast<unsigned int>(bounds.h));
    XRaiseWindow(display, xwindow);
    XSync(display, False);
    SdlWindow_ForgetSize();
}
