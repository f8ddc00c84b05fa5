// Frames put onto an X11 window from shared memory through our own
// connection, without waiting for the server.
#include "platform/gpu/gl/gl_x11_window.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/gpu/gl/gl_present_slots.h"

// Xlib's macros (None, Bool, Status) after every header of ours.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {
constexpr int kImages = 2;
constexpr int kWaitSliceMs = 100;
constexpr int kWaitSlices = 20;  // two seconds without a report: the server is gone

// ---------------------------------------------------------------- errors
// Xlib keeps one error handler per process, and its default one ends the
// process. Ours records errors on our own connections and hands every other
// one to the handler that was installed before it (SDL's or Xlib's). It is
// installed once, on the thread that opens the first connection, and stays.
struct XErrorRegistry {
    std::mutex lock;
    std::vector<std::pair<Display*, bool>> connections;  // (display, failed)
    XErrorHandler previous = nullptr;
    bool installed = false;
};

XErrorRegistry& Errors() {
    static XErrorRegistry registry;
    return registry;
}

int OnXError(Display* display, XErrorEvent* event) {
    XErrorRegistry& r = Errors();
    XErrorHandler previous;
    {
        std::lock_guard<std::mutex> guard(r.lock);
        for (auto& connection : r.connections) {
            if (connection.first == display) {
                connection.second = true;
                return 0;
            }
        }
        previous = r.previous;
    }
    return previous != nullptr ? previous(display, event) : 0;
}

void Errors_Watch(Display* display) {
    XErrorRegistry& r = Errors();
    std::lock_guard<std::mutex> guard(r.lock);
    if (!r.installed) {
        r.previous = XSetErrorHandler(OnXError);
        r.installed = true;
    }
    r.connections.emplace_back(display, false);
}

void Errors_Forget(Display* display) {
    XErrorRegistry& r = Errors();
    std::lock_guard<std::mutex> guard(r.lock);
    for (size_t i = 0; i < r.connections.size(); ++i) {
        if (r.connections[i].first == display) {
            r.connections.erase(r.connections.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

bool Errors_Failed(Display* display) {
    XErrorRegistry& r = Errors();
    std::lock_guard<std::mutex> guard(r.lock);
    for (const auto& connection : r.connections) {
        if (connection.first == display) return connection.second;
    }
    return true;
}

bool LittleEndianHost() {
    const uint32_t one = 1;
    uint8_t first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

// The X window of an SDL window; 0 when it is not on X11.
::Window XWindowOf(SDL_Window* window, Display** sdlDisplay) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return 0;
    if (sdlDisplay != nullptr) *sdlDisplay = info.info.x11.display;
    return info.info.x11.window;
}

struct ShmImage {
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    bool attached = false;
    bool removed = false;
};

class CGlXShmWindow final : public CGlX11Window {
public:
    CGlXShmWindow(Display* display, SDL_Window* window, ::Window xwindow, uint32_t width, uint32_t height)
        : m_display(display), m_window(window), m_xwindow(xwindow), m_width(width), m_height(height),
          m_slots(kImages) {
        Errors_Watch(display);
        for (ShmImage& image : m_images) image.segment.shmid = -1;
    }
    ~CGlXShmWindow() override;

    bool Init();
    bool Shows(SDL_Window* window, uint32_t width, uint32_t height) const override {
        return window == m_window && width == m_width && height == m_height && !Failed() &&
               XWindowOf(window, nullptr) == m_xwindow;
    }
    uint8_t* BeginFrame(uint32_t* pitch) override;
    bool EndFrame() override;

private:
    bool Failed() const { return m_failed || Errors_Failed(m_display); }
    // Blocks until the server reports an image done; false on timeout or error.
    bool WaitForDone(int* doneSlot);

    Display* m_display;
    SDL_Window* m_window;
    ::Window m_xwindow;
    uint32_t m_width, m_height;
    GC m_gc = nullptr;
    int m_completionType = -1;
    ShmImage m_images[kImages];
    CPresentSlots m_slots;
    bool m_failed = false;
};

bool CGlXShmWindow::Init() {
    int major = 0, minor = 0;
    Bool pixmaps = False;
    if (!XShmQueryVersion(m_display, &major, &minor, &pixmaps)) return false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(m_display, m_xwindow, &attributes) == 0 || Failed()) return false;
    Visual* visual = attributes.visual;
    // True or direct colour (SDL may pick either): the same pixel layout as
    // SDL's own window surface would write, shown through the same colormap.
    if (visual == nullptr || (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
        visual->red_mask != 0xFF0000 ||
        visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF || (attributes.depth != 24 && attributes.depth != 32))
        return false;
    for (ShmImage& image : m_images) {
        image.image = XShmCreateImage(m_display, visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
                                      &image.segment, m_width, m_height);
        if (image.image == nullptr || image.image->bits_per_pixel != 32 || image.image->byte_order != LSBFirst ||
            image.image->bytes_per_line < static_cast<int>(m_width * 4))
            return false;
        const size_t bytes = static_cast<size_t>(image.image->bytes_per_line) * m_height;
        image.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (image.segment.shmid < 0) return false;
        void* address = shmat(image.segment.shmid, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1)) return false;
        image.segment.shmaddr = static_cast<char*>(address);
        image.image->data = image.segment.shmaddr;
        image.segment.readOnly = False;
        if (!XShmAttach(m_display, &image.segment)) return false;
        image.attached = true;
    }
    // The server has attached (or refused) once this returns; the segments
    // then go away with the last process that has them.
    XSync(m_display, False);
    for (ShmImage& image : m_images) {
        shmctl(image.segment.shmid, IPC_RMID, nullptr);
        image.removed = true;
    }
    if (Failed()) return false;
    m_gc = XCreateGC(m_display, m_xwindow, 0, nullptr);
    m_completionType = XShmGetEventBase(m_display) + ShmCompletion;
    XSync(m_display, False);
    return m_gc != nullptr && !Failed();
}

CGlXShmWindow::~CGlXShmWindow() {
    for (ShmImage& image : m_images) {
        if (image.attached) XShmDetach(m_display, &image.segment);
    }
    // Detached and every put finished before the memory goes.
    XSync(m_display, False);
    for (ShmImage& image : m_images) {
        if (image.image != nullptr) {
            image.image->data = nullptr;  // the segment is not Xlib's to free
            XDestroyImage(image.image);
        }
        if (image.segment.shmaddr != nullptr) shmdt(image.segment.shmaddr);
        if (image.segment.shmid >= 0 && !image.removed) shmctl(image.segment.shmid, IPC_RMID, nullptr);
    }
    if (m_gc != nullptr) XFreeGC(m_display, m_gc);
    XCloseDisplay(m_display);
    Errors_Forget(m_display);
}

bool CGlXShmWindow::WaitForDone(int* doneSlot) {
    for (int slice = 0; slice < kWaitSlices; ++slice) {
        if (Failed()) return false;
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != m_completionType) continue;
            const ShmSeg segment = reinterpret_cast<XShmCompletionEvent*>(&event)->shmseg;
            for (int i = 0; i < kImages; ++i) {
                if (m_images[i].segment.shmseg == segment) *doneSlot = i;
            }
            return true;
        }
        if (Failed()) return false;
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        if (poll(&fd, 1, kWaitSliceMs) < 0 && errno != EINTR) return false;
    }
    return false;
}

uint8_t* CGlXShmWindow::BeginFrame(uint32_t* pitch) {
    if (Failed()) return nullptr;
    if (!m_slots.WaitForNext([this](int* done) { return WaitForDone(done); })) {
        m_failed = true;
        return nullptr;
    }
    XImage* image = m_images[m_slots.Next()].image;
    *pitch = static_cast<uint32_t>(image->bytes_per_line);
    return reinterpret_cast<uint8_t*>(image->data);
}

bool CGlXShmWindow::EndFrame() {
    if (Failed()) return false;
    ShmImage& image = m_images[m_slots.Next()];
    XShmPutImage(m_display, m_xwindow, m_gc, image.image, 0, 0, 0, 0, m_width, m_height, True);
    m_slots.MarkSent();
    XFlush(m_display);
    return !Failed();
}
}  // namespace

std::unique_ptr<CGlX11Window> CGlX11Window::Open(SDL_Window* window, uint32_t width, uint32_t height) {
    Display* sdlDisplay = nullptr;
    const ::Window xwindow = XWindowOf(window, &sdlDisplay);
    if (xwindow == 0 || sdlDisplay == nullptr || width == 0 || height == 0 || width > 16384 || height > 16384 ||
        !LittleEndianHost())
        return nullptr;
    Display* display = XOpenDisplay(DisplayString(sdlDisplay));
    if (display == nullptr) return nullptr;
    auto shown = std::make_unique<CGlXShmWindow>(display, window, xwindow, width, height);
    if (!shown->Init()) return nullptr;
    return shown;
}
