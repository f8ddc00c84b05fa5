// Native OpenGL contexts: EGL surfaceless (software) and SDL windows.
#include "platform/gpu/gl/gl_native.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <cstring>
#include <mutex>

namespace {
// Creates 3.3 core contexts by two routes, on one software EGL display shared by the process or on
// a caller's SDL window, and returns each already current on the calling thread together with the
// loader for its entry points. This per-thread pointer records which object was made current last,
// so a repeated MakeCurrent costs one comparison. The record is right only while context switches
// on a thread go through these classes; code that binds a context directly has to reset it, as
// GlNative_CreateSdl does. A destructor clears the record of its own thread only.
thread_local CGlNative* t_current = nullptr;

// ---------------------------------------------------------------- EGL

struct EglDisplayState {
    bool tried = false;
    EGLDisplay display = EGL_NO_DISPLAY;
};

// Built on first use. SoftwareDisplay reads and writes it under its lock, so other code should go
// through that function.
EglDisplayState& EglState() {
    static EglDisplayState state;
    return state;
}

// Matches whole words in a space-separated list. Looking for "EGL_EXT_platform" in
// "EGL_EXT_platform_device" finds the text at 0, but the character at 16 is '_', so it does not
// count. A null list, which EGL returns when a query fails, holds nothing.
bool HasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    size_t len = std::strlen(name);
    // After a partial match the search goes on behind it, since the full word may still follow.
    // The name must not be empty, or the step would be zero.
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += len) {
        // p[-1] is read only when p is past the start, and p[len] is at most the terminator
        // because strstr matched len characters.
        if ((p == list || p[-1] == ' ') && (p[len] == ' ' || p[len] == '\0')) return true;
    }
    return false;
}

// The software display: Mesa's software device when the device platform
// lists one, else the surfaceless platform. Initialised once per process
// and kept: terminating it would end every context made on it.
EGLDisplay SoftwareDisplay() {
    // Threads that arrive during the first attempt wait for its result instead of initialising a
    // second time.
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    EglDisplayState& state = EglState();
    if (state.tried) return state.display;
    // Set before the work, so each early return below is final: the stored display stays
    // EGL_NO_DISPLAY and later calls return that without trying again.
    state.tried = true;
    // Without a display this asks for the client extensions, which can be read before any display
    // exists and tell which platforms may be requested.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) return EGL_NO_DISPLAY;
    EGLDisplay display = EGL_NO_DISPLAY;
    if (HasExtension(client, "EGL_EXT_platform_device") && HasExtension(client, "EGL_EXT_device_enumeration")) {
        auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
        auto queryString =
            reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(eglGetProcAddress("eglQueryDeviceStringEXT"));
        // At most 16 devices are considered; count receives the number actually written, so the
        // loop stays within the array.
        EGLDeviceEXT devices[16];
        EGLint count = 0;
        if (queryDevices != nullptr && queryString != nullptr && queryDevices(16, devices, &count)) {
            // Stops at the first software device that yields a display; one whose display cannot
            // be had leaves EGL_NO_DISPLAY and the search goes on.
            for (EGLint i = 0; i < count && display == EGL_NO_DISPLAY; ++i) {
                if (HasExtension(queryString(devices[i], EGL_EXTENSIONS), "EGL_MESA_device_software"))
                    display = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
            }
        }
    }
    // Also reached when the device extensions exist but no listed device gave a display.
    if (display == EGL_NO_DISPLAY && HasExtension(client, "EGL_MESA_platform_surfaceless"))
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return EGL_NO_DISPLAY;
    EGLint major = 0, minor = 0;
    // Must come before the extension query below, because a display's extension string is
    // available only once it is initialised.
    if (!eglInitialize(display, &major, &minor)) return EGL_NO_DISPLAY;
    const char* ext = eglQueryString(display, EGL_EXTENSIONS);
    // The contexts here are made without a config and made current without a surface, and each of
    // these needs its extension. eglBindAPI fails where EGL offers no desktop OpenGL.
    if (!HasExtension(ext, "EGL_KHR_surfaceless_context") || !HasExtension(ext, "EGL_KHR_no_config_context") ||
        !eglBindAPI(EGL_OPENGL_API))
        return EGL_NO_DISPLAY;
    // Recorded only after every check has passed, so a display that lacks something is not handed
    // out later.
    state.display = display;
    return display;
}

// EGL may return a non-null address for a function the context does not support, so a filled table
// entry alone does not prove support.
void* EglLoad(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

// Owns the context but not the display, which is shared by all such objects and stays initialised.
class CGlEglNative final : public CGlNative {
public:
    CGlEglNative(EGLDisplay display, EGLContext context) : m_display(display), m_context(context) {}
    ~CGlEglNative() override {
        // EGL puts off destroying a context that is still current, so it is released first when
        // this thread has it.
        if (t_current == this) {
            eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            t_current = nullptr;
        }
        eglDestroyContext(m_display, m_context);
    }
    bool MakeCurrent() override {
        if (t_current == this) return true;
        // The bound API is per-thread state that starts as OpenGL ES, so a thread other than the
        // creating one needs this call too.
        eglBindAPI(EGL_OPENGL_API);
        if (!eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context)) return false;
        t_current = this;
        return true;
    }

private:
    EGLDisplay m_display;
    EGLContext m_context;
};

// ---------------------------------------------------------------- SDL

void* SdlLoad(const char* name) { return SDL_GL_GetProcAddress(name); }

// Owns the context but not the window, which must outlive this object because the destructor still
// uses it.
class CGlSdlNative final : public CGlNative {
public:
    CGlSdlNative(SDL_Window* window, SDL_GLContext context) : m_window(window), m_context(context) {}
    ~CGlSdlNative() override {
        if (t_current == this) t_current = nullptr;
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_context);
    }
    bool MakeCurrent() override {
        if (t_current == this) return true;
        // SDL reports success as 0, unlike EGL's boolean. The record changes only after success.
        if (SDL_GL_MakeCurrent(m_window, m_context) != 0) return false;
        t_current = this;
        return true;
    }
    void* SdlWindow() const override { return m_window; }
    // Shows the window's back buffer. The EGL class keeps the empty base version, as it has no
    // surface to swap.
    void SwapWindow() override { SDL_GL_SwapWindow(m_window); }

private:
    SDL_Window* m_window;
    SDL_GLContext m_context;
};
}  // namespace

// The first call does the full display initialisation; later ones only read the recorded result.
bool GlNative_SoftwareAvailable() { return SoftwareDisplay() != EGL_NO_DISPLAY; }

// On success the context is current on the calling thread, ready for GlFunctions_Load with the
// returned loader. On failure the result is null and *loader is left untouched.
std::unique_ptr<CGlNative> GlNative_CreateSoftware(GlProcLoader* loader) {
    EGLDisplay display = SoftwareDisplay();
    if (display == EGL_NO_DISPLAY) return nullptr;
    // Needed although SoftwareDisplay binds the API as well: that happens only on the thread of
    // the first attempt, and eglCreateContext goes by the calling thread's binding.
    eglBindAPI(EGL_OPENGL_API);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3,
                                 EGL_CONTEXT_MINOR_VERSION, 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    // No share context is given, so GL objects made in one of these contexts are not visible in
    // another.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) return nullptr;
    // From here the object owns the context, so the return on a failed MakeCurrent destroys it.
    auto native = std::make_unique<CGlEglNative>(display, context);
    if (!native->MakeCurrent()) return nullptr;
    *loader = EglLoad;
    return native;
}

std::unique_ptr<CGlNative> GlNative_CreateSdl(void* sdlWindow, GlProcLoader* loader) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    // A window gets OpenGL support when it is created, so one without the flag is refused here.
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) return nullptr;
    // These attributes are SDL's global settings and are read when a context is created, so they
    // must be set before SDL_GL_CreateContext, and they stay in force for contexts created later.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) return nullptr;
    // If another object A was recorded, keeping that would let A's next MakeCurrent return true
    // while the new context is the current one, and A's GL calls would go to the wrong context.
    t_current = nullptr;  // SDL made its new context current
    auto native = std::make_unique<CGlSdlNative>(window, context);
    if (!native->MakeCurrent()) return nullptr;
    *loader = SdlLoad;
    return native;
}
