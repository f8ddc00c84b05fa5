// Showing frames in an SDL window on an X server through a connection of
// our own (internal to platform/gpu/gl).
//
// A CPU rasteriser reads each frame into memory the X server shares with us
// (MIT-SHM) and asks the server to copy it onto the window. SDL's window
// surface makes that request and then waits for the server to finish; here
// the request goes out and the frame returns at once, the server copying
// while the next frame is made. Two images take turns, and an image is
// written again only after the server reported it done.
//
// Errors the server reports on our connection are recorded, never fatal: the
// window may be destroyed under us. Once the connection has failed, every
// call reports it and the caller shows frames some other way.
#pragma once

#include <cstdint>
#include <memory>

struct SDL_Window;

class CGlX11Window {
public:
    // Null when `window` is not on X11, the server shares no memory with us,
    // or its pixels are not 32-bit B, G, R, A bytes in memory.
    static std::unique_ptr<CGlX11Window> Open(SDL_Window* window, uint32_t width, uint32_t height);
    virtual ~CGlX11Window() = default;

    // Whether this still shows `window` (the same X window) at that size and
    // the connection is sound.
    virtual bool Shows(SDL_Window* window, uint32_t width, uint32_t height) const = 0;
    // The image the next frame goes into, rows top first and `*pitch` bytes
    // apart, once the server no longer reads it; null when the connection
    // failed.
    virtual uint8_t* BeginFrame(uint32_t* pitch) = 0;
    // Asks the server to copy the image written since BeginFrame onto the
    // window, without waiting for it. False when the connection failed.
    virtual bool EndFrame() = 0;
};
