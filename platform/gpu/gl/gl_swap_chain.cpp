// The OpenGL back end's swap chain: a back-buffer texture the engine draws
// into, presented the right way up to the SDL window (blit and swap on the
// window's own context; read back into the window surface for a software
// device), or kept off-screen when there is no window.
#include <SDL.h>

#include "platform/gpu/gl/gl_device.h"
#include "platform/gpu/gpu_validate.h"
#include "platform/window/sdl/sdl_window_size.h"

namespace {
// Window ids looked through for a handle not found before (SDL numbers its
// windows from 1 up, one id per window made).
constexpr Uint32 kWindowIdsSearched = 1u << 16;
}  // namespace

// Only pointers SDL itself hands out count as windows. The id found is kept,
// so each present checks the window with one lookup.
SDL_Window* CGlSwapChain::Window() {
    void* const handle = m_desc.window;
    if (handle == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    if (m_windowId != 0 && SDL_GetWindowFromID(m_windowId) == handle) return static_cast<SDL_Window*>(handle);
    m_windowId = 0;
    for (Uint32 id = 1; id < kWindowIdsSearched; ++id) {
        if (SDL_GetWindowFromID(id) == handle) {
            m_windowId = id;
            return static_cast<SDL_Window*>(handle);
        }
    }
    return nullptr;
}

CGlSwapChain::CGlSwapChain(GlSharedPtr shared, GpuRef<IGpuDevice> device, const GpuSwapChainDesc& desc)
    : CGlObject(std::move(shared)), m_device(std::move(device)), m_desc(desc), m_fullscreen(!desc.windowed) {}

CGlSwapChain::~CGlSwapChain() {
    // The last frame presented still reaches the window.
    if (m_shared->pendingFrame == this) m_shared->ShowPendingFrame();
    ForgetShownFence();
}

void CGlSwapChain::ForgetShownFence() {
    if (m_pendingDrawn != nullptr && m_shared->MakeCurrent()) m_shared->gl.DeleteSync(m_pendingDrawn);
    m_pendingDrawn = nullptr;
}

void CGlSwapChain::WaitForShownFrame(GLsync drawn) {
    const GlFunctions& gl = m_shared->gl;
    if (drawn == nullptr) {
        gl.Finish();
        return;
    }
    constexpr GLuint64 kWaitNs = 2'000'000'000;  // a frame that takes longer is shown as it stands
    gl.ClientWaitSync(drawn, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNs);
}

GpuResult CGlSwapChain::MakeBackBuffer() {
    m_backBuffer = nullptr;
    GpuTexture2DDesc td;
    td.width = m_desc.width;
    td.height = m_desc.height;
    td.format = m_desc.format;
    td.bindFlags = GPU_BIND_RENDER_TARGET | GPU_BIND_SHADER_RESOURCE;
    GpuRef<IGpuTexture2D> texture;
    GpuResult result = m_device->CreateTexture2D(td, nullptr, &texture);
    if (Gpu_Failed(result)) return result;
    m_backBuffer = GpuRef<CGlTexture>(static_cast<CGlTexture*>(texture.Get()));
    m_backBuffer->swapChainBuffer = true;
    return GPU_OK;
}

GpuResult CGlSwapChain::GetBuffer(uint32_t index, GpuRef<IGpuTexture2D>* out) {
    out->Reset();
    if (index != 0 || !m_backBuffer) return GPU_E_INVALIDARG;
    *out = GpuRef<IGpuTexture2D>(m_backBuffer.Get());
    return GPU_OK;
}

GpuResult CGlSwapChain::ResizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, GpuFormat format,
                                      uint32_t flags) {
    (void)bufferCount;
    (void)flags;
    if (m_shared->pendingFrame == this) m_shared->ShowPendingFrame();
    // The buffer is about to go: a copy meant for it is no longer wanted.
    if (m_backBuffer && m_shared->deferredTarget == m_backBuffer.Get()) m_shared->DropDeferredCopy();
    if (m_backBuffer && m_backBuffer->RefCount() > 1) return GPU_ERROR_INVALID_CALL;
    if (!GpuValidate_ResizeBuffers(width, height, format)) return GPU_E_INVALIDARG;
    if (!m_shared->MakeCurrent()) return GPU_ERROR_DEVICE_REMOVED;
    SDL_Window* window = Window();
    if ((width == 0 || height == 0) && window != nullptr) {
        int w = 0, h = 0;
        SdlWindow_PixelSize(window, &w, &h);
        if (width == 0) width = static_cast<uint32_t>(w > 0 ? w : 1);
        if (height == 0) height = static_cast<uint32_t>(h > 0 ? h : 1);
    }
    if (width > 0) m_desc.width = width;
    if (height > 0) m_desc.height = height;
    if (format != GpuFormat::Unknown) m_desc.format = format;
    return MakeBackBuffer();
}

GpuResult CGlSwapChain::SetFullscreenState(bool fullscreen) {
    // The window layer switches the window itself; the chain only follows.
    m_fullscreen = fullscreen;
    return GPU_OK;
}

GpuResult CGlSwapChain::GetFullscreenState(bool* fullscreen) {
    if (fullscreen == nullptr) return GPU_E_INVALIDARG;
    *fullscreen = m_fullscreen;
    return GPU_OK;
}

GpuResult CGlSwapChain::WaitForVerticalBlank() { return GPU_ERROR_UNSUPPORTED; }

void CGlSwapChain::ReadFrame(void* pixels, uint32_t rowPixels) {
    const GlFunctions& gl = m_shared->gl;
    gl.PixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(rowPixels));
    gl.ReadPixels(0, 0, static_cast<GLsizei>(m_desc.width), static_cast<GLsizei>(m_desc.height), GL_BGRA,
                  GL_UNSIGNED_BYTE, pixels);
    gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
}

bool CGlSwapChain::PresentToX11Window(SDL_Window* window) {
    const uint32_t w = m_desc.width, h = m_desc.height;
    if (!m_x11 || !m_x11->Shows(window, w, h)) {
        m_x11.reset();
        if (window == m_x11RefusedWindow && w == m_x11RefusedWidth && h == m_x11RefusedHeight) return false;
        m_x11 = CGlX11Window::Open(window, w, h);
    }
    uint32_t pitch = 0;
    uint8_t* pixels = m_x11 ? m_x11->BeginFrame(&pitch) : nullptr;
    if (pixels != nullptr && pitch % 4 == 0) {
        ReadFrame(pixels, pitch / 4);
        if (m_x11->EndFrame()) return true;
    }
    // No X11 window, or the connection failed: the window surface shows
    // this frame and the ones after it.
    m_x11.reset();
    m_x11RefusedWindow = window;
    m_x11RefusedWidth = w;
    m_x11RefusedHeight = h;
    return false;
}

bool CGlSwapChain::PresentToWindowSurface(GLuint shown, GLsync drawn) {
    SDL_Window* window = Window();
    if (window == nullptr) return false;
    const GlFunctions& gl = m_shared->gl;
    uint32_t w = m_desc.width, h = m_desc.height;
    if (m_shared->readFbo == 0) gl.GenFramebuffers(1, &m_shared->readFbo);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_shared->readFbo);
    gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shown, 0);
    gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    WaitForShownFrame(drawn);
    // On an X server, a connection of our own shows the frame without
    // waiting for the server's copy (SDL's window surface waits).
    if (PresentToX11Window(window)) return true;
    // The window's own pixel memory, never a surface SDL would back with a
    // renderer of its own (that would take this thread's GL context).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return false;
    // Row 0 of the back buffer is the top row, as in the surface; a 32-bit
    // surface in the window's byte order of the frame's size is read into
    // directly, anything else through a conversion.
    const Uint32 format = surface->format->format;
    const bool direct = (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) &&
                        surface->w == static_cast<int>(w) && surface->h == static_cast<int>(h) &&
                        surface->pitch % 4 == 0;
    bool shownOk = false;
    if (SDL_LockSurface(surface) == 0) {
        if (direct) {
            ReadFrame(surface->pixels, static_cast<uint32_t>(surface->pitch / 4));
            shownOk = true;
        } else {
            m_pixels.resize(static_cast<size_t>(w) * h * 4);
            gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
            gl.ReadPixels(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), GL_BGRA, GL_UNSIGNED_BYTE,
                          m_pixels.data());
            int copyW = static_cast<int>(w) < surface->w ? static_cast<int>(w) : surface->w;
            int copyH = static_cast<int>(h) < surface->h ? static_cast<int>(h) : surface->h;
            if (copyW > 0 && copyH > 0)
                SDL_ConvertPixels(copyW, copyH, SDL_PIXELFORMAT_ARGB8888, m_pixels.data(), static_cast<int>(w * 4),
                                  format, surface->pixels, surface->pitch);
            shownOk = true;
        }
        SDL_UnlockSurface(surface);
    }
    SDL_UpdateWindowSurface(window);
    return shownOk;
}

bool CGlSwapChain::ShowLater(CGlTexture* shown) {
    if (shown == nullptr || !m_x11 || !m_x11->Shows(Window(), m_desc.width, m_desc.height)) return false;
    ForgetShownFence();
    m_pendingDrawn = m_shared->gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    m_shared->gl.Flush();
    m_pendingShown = GpuRef<CGlTexture>(shown);
    m_shared->pendingFrame = this;
    m_shared->pendingTexture = shown;
    return true;
}

void CGlSwapChain::ShowPendingFrame() {
    const GpuRef<CGlTexture> shown = m_pendingShown;
    m_pendingShown.Reset();
    if (!shown || !m_shared->MakeCurrent()) return;
    ++m_shared->stateEpoch;  // the read-back binds framebuffers of its own
    // Work given since the present (the next frame's first targets) goes to
    // the rasteriser before the read-back, so a CPU rasteriser draws it while
    // the frame is copied out instead of after.
    m_shared->gl.Flush();
    PresentToWindowSurface(shown->name, m_pendingDrawn);
    ForgetShownFence();
    m_shared->MakeCurrent();
}

GpuResult CGlSwapChain::Present(uint32_t syncInterval, uint32_t flags) {
    (void)flags;
    if (!GpuValidate_PresentInterval(syncInterval)) return GPU_ERROR_INVALID_CALL;
    if (!m_shared->MakeCurrent() || !m_backBuffer) return GPU_ERROR_DEVICE_REMOVED;
    const GlFunctions& gl = m_shared->gl;
    // A frame presented before and still waiting goes out first.
    m_shared->ShowPendingFrame();
    ++m_shared->stateEpoch;  // the context re-applies its state at the next draw
    // A frame copied into the back buffer but not yet moved there is shown
    // straight from its source; the back buffer's contents are undefined
    // after a present anyway.
    GpuRef<CGlTexture> source;
    if (m_shared->deferredTarget == m_backBuffer.Get()) {
        source = GpuRef<CGlTexture>(static_cast<CGlTexture*>(m_shared->deferredSource));
        m_shared->DropDeferredCopy();
    }
    const GLuint shown = source ? source->name : m_backBuffer->name;
    // On a CPU rasteriser, reading the frame straight into the window's
    // memory costs less than a flipped blit onto the window and a swap (which
    // copies the window's buffer once more). Otherwise, and when the window
    // has no surface of the frame's size, blit and swap.
    if (m_shared->native->SdlWindow() != nullptr && m_shared->softwareRenderer) {
        int ww = 0, wh = 0;
        SdlWindow_PixelSize(static_cast<SDL_Window*>(m_shared->native->SdlWindow()), &ww, &wh);
        const bool fits = ww == static_cast<int>(m_desc.width) && wh == static_cast<int>(m_desc.height);
        if (fits && (ShowLater(source ? source.Get() : m_backBuffer.Get()) || PresentToWindowSurface(shown))) {
            m_shared->MakeCurrent();
            return GPU_OK;
        }
    }
    if (m_shared->native->SdlWindow() != nullptr) {
        // Shown by the swap from here on: our X connection's last puts finish
        // first (closing it waits for them).
        m_x11.reset();
        if (m_shared->readFbo == 0) gl.GenFramebuffers(1, &m_shared->readFbo);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_shared->readFbo);
        gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shown, 0);
        gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl.Disable(GL_SCISSOR_TEST);
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        int ww = 0, wh = 0;
        SdlWindow_PixelSize(static_cast<SDL_Window*>(m_shared->native->SdlWindow()), &ww, &wh);
        GLint w = static_cast<GLint>(m_desc.width), h = static_cast<GLint>(m_desc.height);
        // Row 0 of the back buffer is the top row: flip onto the window.
        gl.BlitFramebuffer(0, 0, w, h, 0, wh, ww, 0, GL_COLOR_BUFFER_BIT, ww == w && wh == h ? GL_NEAREST : GL_LINEAR);
        SDL_GL_SetSwapInterval(syncInterval > 0 ? 1 : 0);
        m_shared->native->SwapWindow();
    } else if (!ShowLater(source ? source.Get() : m_backBuffer.Get())) {
        PresentToWindowSurface(shown);
        gl.Flush();
    }
    return GPU_OK;
}
