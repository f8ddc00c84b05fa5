// The per-frame gesture step: one-finger gestures (tap, double tap, drag,
// flick) recognised from the button-1 state and raw positions of mouse
// devices 0-9, queued with their event maps and delivered in the same frame.
#include "engine/input/gesture.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/frame_settings.h"
#include "engine/core/timing.h"
#include "engine/input/io_state.h"
#include "engine/input/virtual_keys.h"
#include "engine/io/async_request.h"
#include "engine/object/collision_test.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/frame_passes_internal.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/room/view_mapping.h"

namespace {

enum GestureKind : int32_t { kUnknown = 0, kTap, kDoubleTap, kDrag };
enum GestureEvent : int32_t { kEvTap = 0, kEvDoubleTap, kEvDragStart, kEvDragging, kEvDragEnd, kEvFlick };
constexpr int32_t kFinished = -1;
constexpr int32_t kGlobalOffset = 64;
constexpr float kDefaultDpi = 96.0f;

struct CGesture {
    int32_t id = 0;
    int32_t kind = kUnknown;
    int32_t state = 0;
    int32_t device = 0;
    int32_t view = -1;
    int64_t startTime = 0, lastUpdate = 0, stateTime = 0;
    int32_t cx = 0, cy = 0, px = 0, py = 0, sx = 0, sy = 0;
    int32_t moveX = 0, moveY = 0;
    int32_t tapCount = 0;
    std::vector<int32_t> targets;
};

struct EventRecord {
    int32_t subtype;
    AsyncEventMap map;
    std::vector<int32_t> targets;
};

struct GestureState {
    bool counted = false;
    int32_t handlers = 0;
    int32_t nextId = 0;
    std::vector<std::unique_ptr<CGesture>> gestures;
    std::vector<EventRecord> queue;
    std::vector<int32_t> deliveredMaps;
    float dpiX = kDefaultDpi, dpiY = kDefaultDpi;
};

GestureState g_gestures;
GestureSettings g_defaults;

int32_t CountHandlers() {
    int32_t total = 0;
    for (int32_t s = 0; s <= 12; ++s)
        total += ObjectLists_Count(EVENT_GESTURE, s) + ObjectLists_Count(EVENT_GESTURE, kGlobalOffset + s);
    return total;
}

float Inches(float dx, float dy) {
    const float x = dx / g_gestures.dpiX, y = dy / g_gestures.dpiY;
    return std::sqrt(x * x + y * y);
}

bool Held(int32_t device) { return IO_MouseButtonDown(1, device); }

CGesture* Add(int32_t kind, int32_t device, int64_t t, int32_t x, int32_t y) {
    auto g = std::make_unique<CGesture>();
    g->id = g_gestures.nextId++;
    g->kind = kind;
    g->device = device;
    g->startTime = g->lastUpdate = g->stateTime = t;
    g->cx = g->px = g->sx = x;
    g->cy = g->py = g->sy = y;
    g_gestures.gestures.push_back(std::move(g));
    return g_gestures.gestures.back().get();
}

// Instances of the objects handling (13, subtype) whose mask holds the raw
// window point, appended when not yet listed.
void AddTargets(CGesture* g, int32_t subtype, int32_t x, int32_t y) {
    int32_t rx = x, ry = y;
    View_WindowToRoomTopmost(x, y, &rx, &ry);
    struct Context {
        CGesture* g;
        float x, y;
    } context{g, static_cast<float>(rx), static_cast<float>(ry)};
    FramePass_ForEachListed(EVENT_GESTURE, subtype, FramePass_Counter(),
                            [](CInstance* instance, void* raw) {
                                auto* c = static_cast<Context*>(raw);
                                if (!Instance_CollisionPoint(instance, c->x, c->y, true)) return;
                                for (int32_t id : c->g->targets)
                                    if (id == instance->m_id) return;
                                c->g->targets.push_back(instance->m_id);
                            },
                            &context);
}

void GatherTargets(CGesture* g, int32_t subtype, int32_t x, int32_t y) {
    g->targets.clear();
    AddTargets(g, subtype, x, y);
}

void RoomPoint(const CGesture& g, int32_t x, int32_t y, int32_t* rx, int32_t* ry) {
    *rx = x;
    *ry = y;
    if (g.view < 0 || !View_WindowToRoom(g.view, x, y, rx, ry)) View_WindowToRoomTopmost(x, y, rx, ry);
}

void AddPoint(AsyncEventMap* map, const CGesture& g, const char* room, const char* raw, const char* gui, int32_t x,
              int32_t y) {
    int32_t rx = 0, ry = 0;
    RoomPoint(g, x, y, &rx, &ry);
    float gx = 0, gy = 0;
    Input_WindowToGui(static_cast<float>(x), static_cast<float>(y), &gx, &gy);
    AsyncEventMap_AddReal(map, (std::string(room) + "X").c_str(), rx);
    AsyncEventMap_AddReal(map, (std::string(room) + "Y").c_str(), ry);
    AsyncEventMap_AddReal(map, (std::string(raw) + "X").c_str(), x);
    AsyncEventMap_AddReal(map, (std::string(raw) + "Y").c_str(), y);
    AsyncEventMap_AddReal(map, (std::string(gui) + "X").c_str(), gx);
    AsyncEventMap_AddReal(map, (std::string(gui) + "Y").c_str(), gy);
}

// The one-finger event map at (x, y) with the previous position (px, py).
void Queue(CGesture* g, int32_t subtype, int32_t x, int32_t y, int32_t px, int32_t py, int32_t tapCount = 0,
           int32_t isFlick = -1) {
    EventRecord record{subtype, {}, g->targets};
    AsyncEventMap& map = record.map;
    AsyncEventMap_AddReal(&map, "gesture", g->id);
    AsyncEventMap_AddReal(&map, "touch", g->device);
    AddPoint(&map, *g, "pos", "rawpos", "guipos", x, y);
    int32_t rx = 0, ry = 0, rpx = 0, rpy = 0;
    RoomPoint(*g, x, y, &rx, &ry);
    RoomPoint(*g, px, py, &rpx, &rpy);
    float gx = 0, gy = 0, gpx = 0, gpy = 0;
    Input_WindowToGui(static_cast<float>(x), static_cast<float>(y), &gx, &gy);
    Input_WindowToGui(static_cast<float>(px), static_cast<float>(py), &gpx, &gpy);
    AsyncEventMap_AddReal(&map, "diffX", rx - rpx);
    AsyncEventMap_AddReal(&map, "diffY", ry - rpy);
    AsyncEventMap_AddReal(&map, "rawdiffX", x - px);
    AsyncEventMap_AddReal(&map, "rawdiffY", y - py);
    AsyncEventMap_AddReal(&map, "guidiffX", gx - gpx);
    AsyncEventMap_AddReal(&map, "guidiffY", gy - gpy);
    AddPoint(&map, *g, "viewstartpos", "rawstartpos", "guistartpos", g->sx, g->sy);
    if (subtype == kEvTap) AsyncEventMap_AddReal(&map, "tapcount", tapCount);
    if (isFlick >= 0) AsyncEventMap_AddReal(&map, "isflick", isFlick);
    g_gestures.queue.push_back(std::move(record));
}

void QueueTap(CGesture* g, int32_t count, int32_t x, int32_t y) {
    GatherTargets(g, kEvTap, x, y);
    Queue(g, kEvTap, x, y, x, y, count);
}

void ReadPosition(CGesture* g, int64_t t) {
    if (!Held(g->device)) return;
    g->px = g->cx;
    g->py = g->cy;
    g->cx = IO_DeviceX(g->device);
    g->cy = IO_DeviceY(g->device);
    g->moveX = g->cx - g->px;
    g->moveY = g->cy - g->py;
    (void)t;
    if (g->view < 0) g->view = View_FindAtWindowPoint(g->cx, g->cy);
}

bool MovedTooFar(const CGesture& g) {
    return Inches(static_cast<float>(g.moveX), static_cast<float>(g.moveY)) > Gesture_Settings().dragDistance;
}

bool Close(const CGesture& g) {
    return Inches(static_cast<float>(g.cx - g.sx), static_cast<float>(g.cy - g.sy)) <
           Gesture_Settings().doubleTapDistance;
}

void StepUnknown(CGesture* g, int64_t t) {
    const GestureSettings& s = Gesture_Settings();
    if (Held(g->device)) {
        if (t - g->startTime > s.dragTimeUs || MovedTooFar(*g)) {
            Add(kDrag, g->device, t, g->sx, g->sy);
            g->state = kFinished;
        }
        return;
    }
    Add(kTap, g->device, t, g->cx, g->cy);
    g->state = kFinished;
}

void StepTap(CGesture* g, int64_t t) {
    const GestureSettings& s = Gesture_Settings();
    const bool held = Held(g->device);
    if (!s.tapCount) {
        if (t - g->startTime > s.doubleTapTimeUs) {
            QueueTap(g, 1, g->cx, g->cy);
            g->state = kFinished;
        } else if (held) {
            if (Close(*g)) Add(kDoubleTap, g->device, t, g->cx, g->cy);
            else QueueTap(g, 1, g->sx, g->sy);
            g->state = kFinished;
        }
        return;
    }
    switch (g->state) {
        case 0:
            g->tapCount = 1;
            QueueTap(g, 1, g->cx, g->cy);
            g->state = 1;
            g->stateTime = t;
            break;
        case 1:
            if (t - g->stateTime > s.doubleTapTimeUs) {
                g->state = kFinished;
            } else if (held) {
                if (Close(*g)) {
                    g->state = 2;
                    g->stateTime = t;
                    if (g->tapCount == 1) Add(kDoubleTap, g->device, t, g->cx, g->cy);
                } else {
                    g->state = kFinished;
                }
            }
            break;
        case 2:
            if (held) {
                if (t - g->stateTime > s.dragTimeUs || MovedTooFar(*g)) {
                    Add(kDrag, g->device, t, g->sx, g->sy);
                    g->state = kFinished;
                }
            } else {
                ++g->tapCount;
                QueueTap(g, g->tapCount, g->cx, g->cy);
                g->state = 1;
                g->stateTime = t;
            }
            break;
        default: break;
    }
}

void StepDoubleTap(CGesture* g, int64_t t) {
    const GestureSettings& s = Gesture_Settings();
    if (Held(g->device)) {
        if (t - g->startTime > s.dragTimeUs || MovedTooFar(*g)) {
            if (!s.tapCount) {
                Add(kDrag, g->device, t, g->sx, g->sy);
                QueueTap(g, 1, g->sx, g->sy);
            }
            g->state = kFinished;
        }
        return;
    }
    GatherTargets(g, kEvDoubleTap, g->cx, g->cy);
    Queue(g, kEvDoubleTap, g->cx, g->cy, g->px, g->py);
    g->state = kFinished;
}

void StepDrag(CGesture* g, int64_t t) {
    if (g->state == 0) {
        GatherTargets(g, kEvDragStart, g->sx, g->sy);
        for (int32_t subtype : {kEvDragging, kEvDragEnd, kEvFlick}) AddTargets(g, subtype, g->sx, g->sy);
        Queue(g, kEvDragStart, g->sx, g->sy, g->sx, g->sy);
        g->state = 1;
        return;
    }
    if (Held(g->device)) {
        if (g->moveX != 0 || g->moveY != 0) Queue(g, kEvDragging, g->cx, g->cy, g->px, g->py);
        return;
    }
    const double seconds = static_cast<double>(t - g->lastUpdate) / 1000000.0;
    const float moved = Inches(static_cast<float>(g->cx - g->px), static_cast<float>(g->cy - g->py));
    const double speed = seconds > 0 ? moved / seconds : 0.0;
    const bool flick = speed > Gesture_Settings().flickSpeed;
    Queue(g, kEvDragEnd, g->cx, g->cy, g->px, g->py, 0, flick ? 1 : 0);
    if (flick) {
        AddTargets(g, kEvFlick, g->cx, g->cy);
        Queue(g, kEvFlick, g->cx, g->cy, g->px, g->py);
    }
    g->state = kFinished;
}

void Step(CGesture* g, int64_t t) {
    ReadPosition(g, t);
    switch (g->kind) {
        case kUnknown: StepUnknown(g, t); break;
        case kTap: StepTap(g, t); break;
        case kDoubleTap: StepDoubleTap(g, t); break;
        case kDrag: StepDrag(g, t); break;
        default: g->state = kFinished; break;
    }
}

void RunOn(CInstance* instance, void* subtype) {
    Event_Perform(instance, instance, EVENT_GESTURE, *static_cast<int32_t*>(subtype));
}

void Deliver() {
    FramePassServices& services = FramePass_Services();
    for (EventRecord& record : g_gestures.queue) {
        int32_t map = -1;
        if (services.makeAsyncMap != nullptr) map = services.makeAsyncMap(&record.map);
        if (map >= 0) g_gestures.deliveredMaps.push_back(map);
        FramePass_SetAsyncLoad(map);
        const int64_t stamp = FramePass_TakeStamp();
        for (int32_t id : record.targets) {
            CInstance* instance = Instance_Find(id);
            if (instance == nullptr || !FramePass_Visits(instance, stamp)) continue;
            if (instance->m_pObject == nullptr || !instance->m_pObject->HasEvent(EVENT_GESTURE, record.subtype)) continue;
            Event_Perform(instance, instance, EVENT_GESTURE, record.subtype);
        }
        int32_t global = kGlobalOffset + record.subtype;
        FramePass_ForEachListed(EVENT_GESTURE, global, FramePass_TakeStamp(), RunOn, &global);
        FramePass_SetAsyncLoad(-1);
    }
    g_gestures.queue.clear();
}

void FreeDeliveredMaps() {
    FramePassServices& services = FramePass_Services();
    for (int32_t map : g_gestures.deliveredMaps)
        if (services.destroyAsyncMap != nullptr) services.destroyAsyncMap(map);
    g_gestures.deliveredMaps.clear();
}

bool Tracked(int32_t device) {
    for (const auto& g : g_gestures.gestures)
        if (g->device == device) return true;
    return false;
}

}  // namespace

GestureSettings& Gesture_Settings() {
    static GestureSettings settings;
    return settings;
}

void Gesture_Process() {
    if (!Run_FrameSettings().version2) return;
    if (!g_gestures.counted) {
        g_gestures.counted = true;
        g_gestures.handlers = CountHandlers();
    }
    if (g_gestures.handlers == 0) return;
    FreeDeliveredMaps();
    const int64_t t = Timing_GetTimeUs();
    for (size_t i = 0; i < g_gestures.gestures.size(); ++i) {
        CGesture* g = g_gestures.gestures[i].get();
        Step(g, t);
        g->lastUpdate = t;
    }
    Deliver();
    std::erase_if(g_gestures.gestures, [](const std::unique_ptr<CGesture>& g) { return g->state == kFinished; });
    for (int32_t device = 0; device < IO_DEVICES; ++device)
        if (Held(device) && !Tracked(device)) Add(kUnknown, device, t, IO_DeviceX(device), IO_DeviceY(device));
}

int32_t Gesture_ActiveCount() { return static_cast<int32_t>(g_gestures.gestures.size()); }

void Gesture_Shutdown() {
    FreeDeliveredMaps();
    g_gestures = GestureState{};
    Gesture_Settings() = g_defaults;
}
