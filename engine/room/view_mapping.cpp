// View-mapping slots, the window <-> room conversions and the render-size fit.
#include "engine/room/view_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/code/input_provider.h"
#include "engine/graphics/device.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/room_draw_state.h"
#include "engine/room/room_state.h"

namespace {

// One snapshot of the application surface, window and display sizes, held as floats so the
// conversions below can divide them without casts.
struct Sizes {
    float appW, appH, winW, winH, dispW, dispH;
};

// Any size that is zero or more in the state wins; a negative one falls back to the graphics
// display's window size, for the application surface as well. A stored 0 therefore counts as a
// real size, and the callers guard their divisions against it.
Sizes CurrentSizes() {
    ViewMappingState& s = View_MappingState();
    const GraphicsDisplay& d = GR_Display();
    Sizes z;
    z.winW = static_cast<float>(s.winW >= 0 ? s.winW : d.windowWidth);
    z.winH = static_cast<float>(s.winH >= 0 ? s.winH : d.windowHeight);
    z.dispW = static_cast<float>(s.dispW >= 0 ? s.dispW : d.windowWidth);
    z.dispH = static_cast<float>(s.dispH >= 0 ? s.dispH : d.windowHeight);
    z.appW = static_cast<float>(s.appW >= 0 ? s.appW : d.windowWidth);
    z.appH = static_cast<float>(s.appH >= 0 ? s.appH : d.windowHeight);
    return z;
}

// Computes the width of one bar on each axis, and at most one of the two offsets is non-zero. With
// an application surface of 500 x 250 (aspect 2) on a 1000 x 800 display, 800 > 1000 / 2, so offY
// = (800 - 0.5 * 1000) * 0.5 = 150. On a 1000 x 400 display the other branch gives offX = (1000 -
// 2 * 400) * 0.5 = 100.
void LetterboxOffsets(const Sizes& z, float* offX, float* offY) {
    *offX = 0;
    *offY = 0;
    const ViewMappingState& s = View_MappingState();
    // Without aspect keeping or an application surface in use there are no bars; the zero tests
    // protect the two divisions that follow.
    if (!(s.keepAspectRatio && s.appSurfaceInUse) || z.appH == 0.0f || z.appW == 0.0f) return;
    const float aspect = z.appW / z.appH;
    if (z.dispH > z.dispW / aspect) {
        *offY = std::trunc((z.dispH - (z.appH / z.appW) * z.dispW) * 0.5f);
    } else {
        *offX = std::trunc((z.dispW - aspect * z.dispH) * 0.5f);
    }
}

// The window extent that maps onto the application surface; the last usable
// one while the window has none (minimised).
void WindowExtent(const Sizes& z, float offX, float offY, float* w, float* h) {
    ViewMappingState& s = View_MappingState();
    // The bars sit on both sides, so the offset is taken off twice: a height of 800 with offY 150
    // leaves 500.
    float ew = z.winW - 2.0f * offX;
    float eh = z.winH - 2.0f * offY;
    // Even a plain query updates the remembered extent here. Each axis is remembered on its own,
    // and the value stays 0 until a positive extent has been seen.
    if (ew > 0.0f) s.validWinW = ew; else ew = s.validWinW;
    if (eh > 0.0f) s.validWinH = eh; else eh = s.validWinH;
    *w = ew;
    *h = eh;
}

// Window pixel to port space; false when no usable extent exists yet.
bool WindowToPort(int32_t x, int32_t y, float* px, float* py) {
    // Removes the bar, then scales by surface size over window extent and divides by the port
    // scale. With a 500 x 250 surface in a 1000 x 800 window and display, offY is 150 and the
    // extent 1000 x 500, so at port scale 1 pixel (600, 400) becomes (300, 125).
    const Sizes z = CurrentSizes();
    float offX, offY, ew, eh;
    LetterboxOffsets(z, &offX, &offY);
    WindowExtent(z, offX, offY, &ew, &eh);
    // Happens when the window has had no positive extent so far; going on would divide by zero.
    if (ew <= 0.0f || eh <= 0.0f) return false;
    const ViewMappingState& s = View_MappingState();
    *px = std::trunc(z.appW / ew / s.portScaleX * (static_cast<float>(x) - offX));
    *py = std::trunc((static_cast<float>(y) - offY) * (z.appH / eh / s.portScaleY));
    return true;
}

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < VIEW_MAPPING_SLOTS; }

// Maps with port-space output too (px, py before the port origin is subtracted).
bool MapThrough(int32_t slot, int32_t x, int32_t y, int32_t* roomX, int32_t* roomY, float* portPx, float* portPy) {
    // Both output coordinates stay unwritten on each path that returns false. The fallback
    // functions and the topmost walk depend on that.
    if (!ValidSlot(slot)) return false;
    const ViewMapping& m = View_MappingState().slots[slot];
    // The port sizes are divisors further down, so an empty port is turned away before any
    // arithmetic.
    if (!m.active || m.portW == 0.0f || m.portH == 0.0f) return false;
    float px, py;
    if (!WindowToPort(x, y, &px, &py)) return false;
    if (portPx) *portPx = px;
    if (portPy) *portPy = py;
    px -= std::trunc(m.portX);
    py -= std::trunc(m.portY);
    if (Layer_SystemOn()) {
        CCamera* camera = CameraManager_Get(m.cameraId);
        // Without a camera the port-relative pixel itself is the result, and the call still counts
        // as a success.
        if (!camera) {
            *roomX = static_cast<int32_t>(px);
            *roomY = static_cast<int32_t>(py);
            return true;
        }
        // The inverse matrix is read directly below, so pending camera changes have to be worked
        // into it first.
        if (camera->dirty) Camera_RebuildMatrices(camera);
        // The port position is rescaled to the -1..1 range the matrix expects: in a port 640 wide,
        // px 480 gives 480 / 640 * 2 - 1 = 0.5. Here a is the vertical part and b the horizontal
        // one.
        const float a = py / m.portH * 2.0f - 1.0f;
        const float b = px / m.portW * 2.0f - 1.0f;
        const float* M = camera->invViewProjMatrix;
        *roomX = static_cast<int32_t>(M[4] * a + M[0] * b + M[12] + 0.5f);
        *roomY = static_cast<int32_t>(M[5] * a + M[1] * b + M[13] + 0.5f);
        return true;
    }
    // An unrotated view needs only scale and offset. With viewX 100, viewW 320 and portW 640, px
    // 200 gives 100 + 200 * 320 / 640 = 200.
    if (std::fabs(m.angle) < 0.0001f) {
        *roomX = static_cast<int32_t>(std::nearbyint(m.viewX + px * m.viewW / m.portW));
        *roomY = static_cast<int32_t>(std::nearbyint(py * m.viewH / m.portH + m.viewY));
        return true;
    }
    // The angle is negated here and used as it is in View_RoomToWindow, so the two turn in
    // opposite directions. The turn is about the view's centre, which is why dx and dy are
    // measured from half the view size. At 90 degrees a point 10 to the right of the centre comes
    // out 10 below it.
    const double t = -static_cast<double>(m.angle) * 3.1415927 / 180.0;
    const double dx = static_cast<double>(px * m.viewW / m.portW - m.viewW / 2);
    const double dy = static_cast<double>(py * m.viewH / m.portH - m.viewH / 2);
    *roomX = static_cast<int32_t>(
        std::nearbyint(std::cos(t) * dx + static_cast<double>(m.viewX + m.viewW / 2) + std::sin(t) * dy));
    *roomY = static_cast<int32_t>(
        std::nearbyint(static_cast<double>(m.viewH / 2 + m.viewY) - std::sin(t) * dx + std::cos(t) * dy));
    return true;
}

// The room's views are indexed with the slot, so just slots 0 to 7 can qualify; higher mapping
// slots are usable only by naming them directly. A view whose surfaceId is not -1 takes no part in
// window hit tests.
bool Eligible(const CRoom* room, int32_t slot) {
    if (slot < 0 || slot > 7) return false;
    const ViewMapping& m = View_MappingState().slots[slot];
    return m.active && room->views[slot].visible && room->views[slot].surfaceId == -1;
}

// The topmost walk; returns the slot holding the point (-1 none) and writes
// the mapping of the slot it kept.
int32_t TopmostWalk(const CRoom* room, int32_t x, int32_t y, int32_t* roomX, int32_t* roomY, bool* anyEligible) {
    *anyEligible = false;
    // Runs downwards, so where views overlap the highest slot wins. The outputs are written before
    // the inside test: if slots 2 and 0 both map the point but neither contains it, the caller
    // gets slot 0's coordinates along with -1.
    for (int32_t slot = VIEW_MAPPING_SLOTS - 1; slot >= 0; --slot) {
        if (!Eligible(room, slot)) continue;
        *anyEligible = true;
        int32_t rx = 0, ry = 0;
        float px = 0, py = 0;
        if (!MapThrough(slot, x, y, &rx, &ry, &px, &py)) continue;
        *roomX = rx;
        *roomY = ry;
        const ViewMapping& m = View_MappingState().slots[slot];
        // With layers on the test is made in port space, otherwise on the rounded room position
        // against the view rectangle. Both are half-open, so a point on the edge shared by two
        // adjoining rectangles belongs to just one of them.
        const bool inside = Layer_SystemOn()
                                ? (m.portX <= px && px < m.portX + m.portW && m.portY <= py && py < m.portY + m.portH)
                                : (m.viewX <= static_cast<float>(rx) && static_cast<float>(rx) < m.viewX + m.viewW &&
                                   m.viewY <= static_cast<float>(ry) && static_cast<float>(ry) < m.viewY + m.viewH);
        if (inside) return slot;
    }
    return -1;
}

void WindowMouse(int32_t device, int32_t* x, int32_t* y) {
    Input_Provider().WindowMouse(device, x, y);
}

}  // namespace

ViewMappingState& View_MappingState() { return Room_State().viewMapping; }

void View_SetMapping(int32_t slot, float portX, float portY, float portW, float portH, float viewX, float viewY,
                     float viewW, float viewH, float angle, int32_t surfaceId, int32_t cameraId) {
    if (!ValidSlot(slot)) return;
    ViewMappingState& s = View_MappingState();
    ViewMapping& m = s.slots[slot];
    // Counted only on the change from inactive to active, so refilling a slot every frame does not
    // inflate activeCount.
    if (!m.active) ++s.activeCount;
    m.active = true;
    m.portX = portX;
    m.portY = portY;
    m.portW = portW;
    m.portH = portH;
    m.viewX = viewX;
    m.viewY = viewY;
    m.viewW = viewW;
    m.viewH = viewH;
    m.angle = angle;
    m.surfaceId = surfaceId;
    m.cameraId = cameraId;
}

// Only the flag is dropped and the old rectangle stays in the slot, so readers must check active
// first. Clearing an inactive slot leaves the count alone.
void View_ClearMapping(int32_t slot) {
    if (!ValidSlot(slot)) return;
    ViewMappingState& s = View_MappingState();
    if (s.slots[slot].active) --s.activeCount;
    s.slots[slot].active = false;
}

// Each axis is judged separately, so a bad x does not hold back a good y. The scales in use thus
// stay finite and positive, which WindowToPort needs because it divides by them.
void View_SetPortScale(float x, float y) {
    ViewMappingState& s = View_MappingState();
    if (std::isfinite(x) && x > 0.0f) s.validPortScaleX = x;
    if (std::isfinite(y) && y > 0.0f) s.validPortScaleY = y;
    s.portScaleX = s.validPortScaleX;
    s.portScaleY = s.validPortScaleY;
}

float View_PortScaleX() { return View_MappingState().portScaleX; }
float View_PortScaleY() { return View_MappingState().portScaleY; }

bool View_WindowToRoom(int32_t slot, int32_t x, int32_t y, int32_t* roomX, int32_t* roomY) {
    return MapThrough(slot, x, y, roomX, roomY, nullptr, nullptr);
}

void View_WindowToRoomTopmost(int32_t x, int32_t y, int32_t* roomX, int32_t* roomY) {
    const CRoom* room = Room_Current();
    bool anyEligible = false;
    if (room) TopmostWalk(room, x, y, roomX, roomY, &anyEligible);
    // Eligibility decides here, not a hit: a point outside all eligible views keeps the mapping
    // the walk left. If no eligible slot could map at all, the outputs are still untouched, so
    // callers should initialise them.
    if (anyEligible) return;
    const Sizes z = CurrentSizes();
    float offX, offY, ew, eh;
    LetterboxOffsets(z, &offX, &offY);
    WindowExtent(z, offX, offY, &ew, &eh);
    // With no eligible view the whole room is stretched over the window extent: a room 2000 wide
    // in an extent of 1000 puts x = 250 at 500. Without a room, w equals ew and the scale cancels,
    // leaving the pixel less the bar.
    const float w = room ? static_cast<float>(room->width) : ew;
    const float h = room ? static_cast<float>(room->height) : eh;
    *roomX = ew > 0.0f ? static_cast<int32_t>((static_cast<float>(x) - offX) * w / ew) : 0;
    *roomY = eh > 0.0f ? static_cast<int32_t>((static_cast<float>(y) - offY) * h / eh) : 0;
}

// Gives -1 both without a room and when no eligible view holds the point; the mapped coordinates
// are thrown away.
int32_t View_FindAtWindowPoint(int32_t x, int32_t y) {
    const CRoom* room = Room_Current();
    if (!room) return -1;
    int32_t rx = 0, ry = 0;
    bool anyEligible = false;
    return TopmostWalk(room, x, y, &rx, &ry, &anyEligible);
}

void View_RoomToWindow(int32_t slot, float x, float y, int32_t* windowX, int32_t* windowY) {
    *windowX = static_cast<int32_t>(std::nearbyint(x));
    *windowY = static_cast<int32_t>(std::nearbyint(y));
    // The rounded input is already in the outputs, so this and the later early returns hand the
    // room position back unchanged.
    if (!ValidSlot(slot)) return;
    const ViewMapping& m = View_MappingState().slots[slot];
    if (!m.active || m.viewW == 0.0f || m.viewH == 0.0f) return;
    if (Layer_SystemOn()) {
        CCamera* camera = CameraManager_Get(m.cameraId);
        if (!camera) return;
        // Transforms (x, y, 0, 1), divides by w, and moves the result from -1..1 to 0..1 across
        // the port. A projected x of 0.5 becomes 0.75, which in a port 640 wide at portX 10 is
        // pixel 490.
        const float* M = camera->viewProjMatrix;
        const float w = M[3] * x + M[7] * y + M[15];
        if (w == 0.0f) return;
        *windowX = static_cast<int32_t>(((M[0] * x + M[4] * y + M[12]) / w * 0.5f + 0.5f) * m.portW + m.portX);
        *windowY = static_cast<int32_t>(((M[1] * x + M[5] * y + M[13]) / w * 0.5f + 0.5f) * m.portH + m.portY);
        return;
    }
    // f and g are offsets inside the port, already scaled from view units; the port origin is
    // added afterwards, so that a rotation can turn about the port's centre.
    const float f = (x - m.viewX) * m.portW / m.viewW;
    const float g = (y - m.viewY) * m.portH / m.viewH;
    if (std::fabs(m.angle) < 0.01f) {
        *windowX = static_cast<int32_t>(std::nearbyint(m.portX + f));
        *windowY = static_cast<int32_t>(std::nearbyint(g + m.portY));
        return;
    }
    const double t = static_cast<double>(m.angle) * 3.1415927 / 180.0;
    const double dx = static_cast<double>(f - m.portW / 2);
    const double dy = static_cast<double>(g - m.portH / 2);
    *windowX = static_cast<int32_t>(
        std::nearbyint(std::cos(t) * dx + static_cast<double>(m.portW / 2 + m.portX) + std::sin(t) * dy));
    *windowY = static_cast<int32_t>(
        std::nearbyint(static_cast<double>(m.portH / 2 + m.portY) - std::sin(t) * dx + std::cos(t) * dy));
}

// Devices 0 to 9 are accepted and others read as 0. Without a current room the raw window position
// is returned.
int32_t View_DeviceMouseX(int32_t device) {
    if (device < 0 || device > 9) return 0;
    int32_t wx, wy;
    WindowMouse(device, &wx, &wy);
    if (!Room_Current()) return wx;
    int32_t rx = 0, ry = 0;
    View_WindowToRoomTopmost(wx, wy, &rx, &ry);
    return rx;
}

int32_t View_DeviceMouseY(int32_t device) {
    if (device < 0 || device > 9) return 0;
    int32_t wx, wy;
    WindowMouse(device, &wx, &wy);
    // Both axes are always mapped, even though one is returned, because the choice of view and a
    // rotation depend on x and y together.
    if (!Room_Current()) return wy;
    int32_t rx = 0, ry = 0;
    View_WindowToRoomTopmost(wx, wy, &rx, &ry);
    return ry;
}

int32_t View_MouseXThroughView(int32_t slot, int32_t fallback) {
    // The fallback is loaded into the output beforehand and survives only because a failed mapping
    // writes nothing.
    int32_t wx, wy, rx = fallback, ry = 0;
    WindowMouse(0, &wx, &wy);
    View_WindowToRoom(slot, wx, wy, &rx, &ry);
    return rx;
}

int32_t View_MouseYThroughView(int32_t slot, int32_t fallback) {
    int32_t wx, wy, rx = 0, ry = fallback;
    WindowMouse(0, &wx, &wy);
    View_WindowToRoom(slot, wx, wy, &rx, &ry);
    return ry;
}

// Uses the same fit as LetterboxOffsets but gives edges instead of offsets; the two must agree, or
// the mouse would drift from the picture. A 500 x 250 surface on a 1000 x 800 display gives left
// 0, top 150, right 1000, bottom 650.
void View_GetAppSurfaceRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
    const Sizes z = CurrentSizes();
    const ViewMappingState& s = View_MappingState();
    *left = 0;
    *top = 0;
    if (!(s.keepAspectRatio && s.appSurfaceInUse) || z.appW == 0.0f || z.appH == 0.0f) {
        *right = static_cast<int32_t>(z.dispW);
        *bottom = static_cast<int32_t>(z.dispH);
        return;
    }
    const float aspect = z.appW / z.appH;
    if (z.dispH > z.dispW / aspect) {
        const float h = (z.appH / z.appW) * z.dispW;
        *top = static_cast<int32_t>((z.dispH - h) * 0.5f);
        *right = static_cast<int32_t>(z.dispW);
        *bottom = static_cast<int32_t>(h + static_cast<float>(*top));
    } else {
        *left = static_cast<int32_t>((z.dispW - aspect * z.dispH) * 0.5f);
        *right = static_cast<int32_t>(aspect * z.dispH + static_cast<float>(*left));
        *bottom = static_cast<int32_t>(z.dispH);
    }
}

int32_t Rect_FindBestOverlap(double x, double y, double w, double h, int32_t count, const double* records,
                             bool allowNearest) {
    if (!records || count <= 0) return -1;
    int32_t bestOverlap = -1, nearest = -1;
    // Starting below zero lets a record that merely touches the rectangle, with area 0, count as
    // an overlap.
    double bestArea = -1.0, nearestDistance = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const double* r = records + static_cast<size_t>(i) * 8 + 4;
        const double left = r[0], top = r[1], right = r[2], bottom = r[3];
        if (x <= right && left <= x + w && y <= bottom && top <= y + h) {
            const double area = (std::fmin(x + w, right) - std::fmax(x, left)) *
                                (std::fmin(y + h, bottom) - std::fmax(y, top));
            // The strict comparison keeps the earliest record among equal areas; the distance test
            // below does the same for ties.
            if (area > bestArea) {
                bestArea = area;
                bestOverlap = i;
            }
        } else {
            // The gap on each axis is 0 where the ranges meet, so the distance runs edge to edge:
            // gaps of 3 and 4 give 5.
            const double dx = x > right ? x - right : (left > x + w ? left - (x + w) : 0.0);
            const double dy = y > bottom ? y - bottom : (top > y + h ? top - (y + h) : 0.0);
            const double distance = std::sqrt(dx * dx + dy * dy);
            if (nearest < 0 || distance < nearestDistance) {
                nearest = i;
                nearestDistance = distance;
            }
        }
    }
    // An overlap of any size goes before the nearest record, which is used only if nothing
    // overlapped or touched.
    if (bestOverlap >= 0) return bestOverlap;
    return allowNearest ? nearest : -1;
}

void Room_FitRenderSize() {
    CRoom* room = Room_Current();
    if (!room) return;
    int32_t w = room->width, h = room->height;
    if (room->viewsEnabled) {
        // The starting value is the 8 x 8 floor, and the size grows to the furthest right and
        // bottom port edges: ports at 0 and 640 with widths 640 and 320 give 960.
        w = 8;
        h = 8;
        for (const CView& v : room->views) {
            if (!v.visible) continue;
            w = std::max(w, v.xport + v.wport);
            h = std::max(h, v.yport + v.hport);
        }
    }
    const GraphicsDisplay& d = GR_Display();
    // A window size of 0 sets no limit, so the surface does not shrink to nothing on that account.
    if (d.windowWidth > 0) w = std::min(w, d.windowWidth);
    if (d.windowHeight > 0) h = std::min(h, d.windowHeight);
    RoomDrawState& s = RoomDraw_State();
    // Compares with the size the surface was created at and only records a request in the draw
    // state; nothing is resized here.
    if (w != s.appSurfaceCreatedWidth || h != s.appSurfaceCreatedHeight) {
        s.appSurfaceResizePending = true;
        s.appSurfacePendingWidth = std::max(1, w);
        s.appSurfacePendingHeight = std::max(1, h);
    }
}
