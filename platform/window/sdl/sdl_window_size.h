// The size an SDL window really has on screen, and full screen without a
// window manager (internal to platform/).
//
// SDL reports the display's size for a window it switched to full screen
// even when nothing resized it (an X server without a window manager leaves
// the window as it was); on X11 the server's own geometry answers instead.
#pragma once

struct SDL_Window;

// The window's client size (SDL's window units) and its drawable size in
// pixels; false without a window.
bool SdlWindow_ClientSize(SDL_Window* window, int* width, int* height);
bool SdlWindow_PixelSize(SDL_Window* window, int* width, int* height);
// The server's size of a full-screen window is asked once and kept until
// this is called: by the event pump (which brings the server's changes) and
// by every change of the window made here.
void SdlWindow_ForgetSize();
// After SDL switched `window` to full screen: on an X server that runs no
// window manager, moves and sizes the window over its display, as a window
// manager would. Does nothing elsewhere.
void SdlWindow_CoverDisplayWithoutManager(SDL_Window* window);
