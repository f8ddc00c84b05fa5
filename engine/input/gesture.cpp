// The per-frame gesture step: one-finger gestures (tap, double tap, drag,
// flick) recognised from the button-1 state and raw positions of mouse
// devices 0-9, queued with their event maps and delivered in the same frame.
#include "engine/input/gesture.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/frame_settings.h"
#include "engine/core/timing.h"
#include "engine/input/display_dpi.h"
#include "engine/input/input_state.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/input/virtual_keys.h"
#include "engine/file/async_request.h"
#include "engine/object/collision/collision_test.h"
#include "engine/code/ds_provider.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/frame_passes_internal.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/room/view_mapping.h"

namespace {

// Runs gestures as small state machines that share one GestureState: a press starts as unknown,
// and a finished gesture can hand over by adding a successor, such as a tap or a drag. One-finger
// gestures read the device directly, while pinches and rotations are found and followed through
// per-finger trackers. The step functions queue records holding an event map and instance ids, and
// Deliver then performs the events. Gesture_Process fixes the order: refresh dpi and trackers,
// step, deliver, drop finished gestures, then start new ones, which get their first step in the
// next call.
enum GestureKind : int32_t { kUnknown = 0, kTap, kDoubleTap, kDrag, kPinch, kRotate };
enum GestureEvent : int32_t {
    kEvTap = 0, kEvDoubleTap, kEvDragStart, kEvDragging, kEvDragEnd, kEvFlick,
    kEvPinchStart, kEvPinchIn, kEvPinchOut, kEvPinchEnd, kEvRotateStart, kEvRotating, kEvRotateEnd
};
// Bounds how far back IsRotation can look: at 60 steps per second, 64 samples span about 1.05 s.
constexpr size_t kTrackerSamples = 64;
constexpr double kPi = 3.14159265358979323846;
constexpr float kStill = 0.001f;          // inches a finger may move and count as still
constexpr float kOppositionAngle = 45.0f;  // degrees
constexpr int32_t kFinished = -1;
constexpr int32_t kGlobalOffset = 64;

using CGesture = GestureRecord;
using Sample = GestureSample;
using Tracker = GestureTracker;
using EventRecord = GestureEventRecord;

// The gesture step's records live in the input area's state record.
GestureState& Gestures() { return Input_State().gestures; }

// Covers the 13 GestureEvent values, 0 to 12, and their global twins, 64 to 76. Gesture_Process
// takes this count once and keeps it until Gesture_Shutdown; a total of 0 turns the whole step
// off.
int32_t CountHandlers() {
    int32_t total = 0;
    for (int32_t s = 0; s <= 12; ++s)
        total += ObjectLists_Count(EVENT_GESTURE, s) + ObjectLists_Count(EVENT_GESTURE, kGlobalOffset + s);
    return total;
}

// Scales the axes separately because dpiX and dpiY may differ. At 96 dpi on both, a move of (3, 4)
// pixels is 5 / 96, about 0.052 inches.
float Inches(float dx, float dy) {
    const float x = dx / Gestures().dpiX, y = dy / Gestures().dpiY;
    return std::sqrt(x * x + y * y);
}

bool Held(int32_t device) { return IO_MouseButtonDown(1, device); }

// Appends a gesture in state 0. The returned pointer survives growth of the vector, since the
// records live on the heap behind unique_ptr; it ends when Gesture_Process erases the finished
// gesture.
CGesture* Add(int32_t kind, int32_t device, int64_t t, int32_t x, int32_t y) {
    auto g = std::make_unique<CGesture>();
    g->id = Gestures().nextId++;
    g->kind = kind;
    g->device = device;
    g->startTime = g->lastUpdate = g->stateTime = t;
    g->cx = g->px = g->sx = x;
    g->cy = g->py = g->sy = y;
    Gestures().gestures.push_back(std::move(g));
    return Gestures().gestures.back().get();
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
                                // A drag collects instances for four subtypes, and one instance
                                // may handle several of them, so its id is kept once.
                                for (int32_t id : c->g->targets)
                                    if (id == instance->m_id) return;
                                // An id is stored rather than a pointer because the list can
                                // outlive this frame; Deliver looks the instance up again.
                                c->g->targets.push_back(instance->m_id);
                            },
                            &context);
}

void GatherTargets(CGesture* g, int32_t subtype, int32_t x, int32_t y) {
    g->targets.clear();
    AddTargets(g, subtype, x, y);
}

// Prefers the view the gesture is bound to, so its points stay in one view's coordinates when the
// finger crosses into another. Without a bound view, or when that conversion fails, the topmost
// conversion is used.
void RoomPoint(const CGesture& g, int32_t x, int32_t y, int32_t* rx, int32_t* ry) {
    *rx = x;
    *ry = y;
    if (g.view < 0 || !View_WindowToRoom(g.view, x, y, rx, ry)) View_WindowToRoomTopmost(x, y, rx, ry);
}

// Writes one point in three spaces as six entries: the prefixes pos, rawpos and guipos give posX,
// posY, rawposX and so on.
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
    // The target list is copied, so a later GatherTargets or AddTargets on the gesture leaves this
    // queued event unchanged.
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
    // Differences are taken after conversion: in a view showing two room units per pixel, a raw
    // step of 10 gives a diffX of 20.
    AsyncEventMap_AddReal(&map, "diffX", rx - rpx);
    AsyncEventMap_AddReal(&map, "diffY", ry - rpy);
    AsyncEventMap_AddReal(&map, "rawdiffX", x - px);
    AsyncEventMap_AddReal(&map, "rawdiffY", y - py);
    AsyncEventMap_AddReal(&map, "guidiffX", gx - gpx);
    AsyncEventMap_AddReal(&map, "guidiffY", gy - gpy);
    AddPoint(&map, *g, "viewstartpos", "rawstartpos", "guistartpos", g->sx, g->sy);
    if (subtype == kEvTap) AsyncEventMap_AddReal(&map, "tapcount", tapCount);
    // The default -1 leaves the key out; StepDrag passes 0 or 1 for a drag end, so a plain end
    // still writes 0.
    if (isFlick >= 0) AsyncEventMap_AddReal(&map, "isflick", isFlick);
    Gestures().queue.push_back(std::move(record));
}

// Passes the point as its own previous position, which makes the diff entries 0.
void QueueTap(CGesture* g, int32_t count, int32_t x, int32_t y) {
    GatherTargets(g, kEvTap, x, y);
    Queue(g, kEvTap, x, y, x, y, count);
}

void ReadPosition(CGesture* g, int64_t t) {
    // A released device keeps its last held position: tap events are placed there, and StepDrag
    // still finds the final movement in cx - px.
    if (!Held(g->device)) return;
    g->px = g->cx;
    g->py = g->cy;
    g->cx = IO_DeviceX(g->device);
    g->cy = IO_DeviceY(g->device);
    g->moveX = g->cx - g->px;
    g->moveY = g->cy - g->py;
    (void)t;
    // Binds the first view found and keeps it for the rest of the gesture, which RoomPoint relies
    // on.
    if (g->view < 0) g->view = View_FindAtWindowPoint(g->cx, g->cy);
}

bool MovedTooFar(const CGesture& g) {
    return Inches(static_cast<float>(g.moveX), static_cast<float>(g.moveY)) > Gesture_Settings().dragDistance;
}

// Measures from the point where the tap gesture began, even for a third or later tap. A distance
// of exactly doubleTapDistance isn't close.
bool Close(const CGesture& g) {
    return Inches(static_cast<float>(g.cx - g.sx), static_cast<float>(g.cy - g.sy)) <
           Gesture_Settings().doubleTapDistance;
}

void StepUnknown(CGesture* g, int64_t t) {
    const GestureSettings& s = Gesture_Settings();
    if (Held(g->device)) {
        // With the default 160000 microseconds at 60 steps per second, the ninth step after the
        // press is at 150000 and the tenth at about 166667, so a still finger becomes a drag on
        // the tenth.
        if (t - g->startTime > s.dragTimeUs || MovedTooFar(*g)) {
            // The drag begins at the press point, not where the finger is now. It joins the list
            // being walked, so its start event is still queued in this frame.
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
    // With tap counting off, a single tap is held back until the double-tap time passes or a
    // second press comes, so it can't arrive ahead of a double tap.
    if (!s.tapCount) {
        if (t - g->startTime > s.doubleTapTimeUs) {
            QueueTap(g, 1, g->cx, g->cy);
            g->state = kFinished;
        } else if (held) {
            // The new press has already overwritten cx and cy, so a tap too far from it is
            // reported at sx, sy. The far press gets its own unknown gesture later in the same
            // Gesture_Process call, once this one is erased.
            if (Close(*g)) Add(kDoubleTap, g->device, t, g->cx, g->cy);
            else QueueTap(g, 1, g->sx, g->sy);
            g->state = kFinished;
        }
        return;
    }
    // With counting on, state 0 reports the first tap at once, state 1 waits for another press,
    // and state 2 waits for that press to end.
    switch (g->state) {
        case 0:
            g->tapCount = 1;
            QueueTap(g, 1, g->cx, g->cy);
            g->state = 1;
            g->stateTime = t;
            break;
        case 1:
            // Ends without an event, because the taps were queued as they happened. stateTime
            // restarts at each counted tap, so the limit applies from one release to the next
            // press, not to the whole run.
            if (t - g->stateTime > s.doubleTapTimeUs) {
                g->state = kFinished;
            } else if (held) {
                if (Close(*g)) {
                    g->state = 2;
                    g->stateTime = t;
                    // The double tap runs alongside this gesture. Releasing the second press gives
                    // a tap with count 2 and a double tap; a third tap gives count 3 alone.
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
            // With counting on, StepTap sees the same long or far press and adds the drag itself,
            // so adding one here would give two. With counting off, that tap gesture is already
            // finished and the first tap it held back is still owed.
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
        // Targets for dragging and the end are fixed at the start point, so an instance keeps
        // getting those events after the finger leaves it.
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
    // lastUpdate still holds the previous call's time, as Gesture_Process sets it after the step.
    // A final movement of 0.05 inches over 20000 microseconds gives 2.5 inches per second, above
    // the default flickSpeed of 2.0.
    const double seconds = static_cast<double>(t - g->lastUpdate) / 1000000.0;
    const float moved = Inches(static_cast<float>(g->cx - g->px), static_cast<float>(g->cy - g->py));
    const double speed = seconds > 0 ? moved / seconds : 0.0;
    const bool flick = speed > Gesture_Settings().flickSpeed;
    // Queued before the flick targets are added, so an instance found just at the release point
    // gets the flick but not the drag end.
    Queue(g, kEvDragEnd, g->cx, g->cy, g->px, g->py, 0, flick ? 1 : 0);
    if (flick) {
        AddTargets(g, kEvFlick, g->cx, g->cy);
        Queue(g, kEvFlick, g->cx, g->cy, g->px, g->py);
    }
    g->state = kFinished;
}

// --- two fingers -------------------------------------------------------------------------

Tracker* FindTracker(int32_t id) {
    // Gestures keep tracker ids because the vector can move its elements; a pointer returned here
    // holds until UpdateTrackers next changes the list.
    for (Tracker& tr : Gestures().trackers)
        if (tr.id == id) return &tr;
    return nullptr;
}

Sample MakeSample(int32_t device, int64_t t) {
    Sample s;
    s.t = t;
    s.rawX = IO_DeviceX(device);
    s.rawY = IO_DeviceY(device);
    s.inX = static_cast<float>(s.rawX) / Gestures().dpiX;
    s.inY = static_cast<float>(s.rawY) / Gestures().dpiY;
    return s;
}

void UpdateTrackers(int64_t t) {
    // Trackers that finished in the previous call are dropped here, not at release, so
    // StepTwoFinger can still read the final sample in the call where a finger lifts.
    std::erase_if(Gestures().trackers, [](const Tracker& tr) { return tr.finished; });
    for (Tracker& tr : Gestures().trackers) {
        if (!Held(tr.device)) {
            tr.finished = true;
            tr.endTime = t;
            continue;
        }
        Sample s = MakeSample(tr.device, t);
        // This refers into samples, so it must not be used after the push_back below, which may
        // move the elements.
        const Sample& last = tr.Latest();
        const double seconds = static_cast<double>(t - last.t) / 1000000.0;
        if (seconds > 0) {
            s.vx = static_cast<float>((s.inX - last.inX) / seconds);
            s.vy = static_cast<float>((s.inY - last.inY) / seconds);
        }
        tr.samples.push_back(s);
        // Dropping the oldest sample doesn't lose the start: tr.start is a separate copy, and
        // IsPinch measures from it.
        if (tr.samples.size() > kTrackerSamples) tr.samples.erase(tr.samples.begin());
    }
    // A finger pressed again gets a tracker with a new id, so a two-finger gesture from its
    // earlier contact can't pick it up.
    for (int32_t device = 0; device < IO_DEVICES; ++device) {
        if (!Held(device)) continue;
        bool has = false;
        for (const Tracker& tr : Gestures().trackers) has = has || (tr.device == device && !tr.finished);
        if (has) continue;
        Tracker tr;
        tr.device = device;
        tr.id = Gestures().nextTrackerId++;
        tr.start = MakeSample(device, t);
        tr.samples.push_back(tr.start);
        Gestures().trackers.push_back(std::move(tr));
    }
}

bool TwoFinger(const CGesture& g) { return g.kind == kPinch || g.kind == kRotate; }

// A two-finger gesture of that kind already uses both trackers, or one of
// another gesture uses exactly one of them.
bool PairTaken(int32_t kind, int32_t a, int32_t b) {
    for (const auto& g : Gestures().gestures) {
        if (!TwoFinger(*g)) continue;
        const bool usesA = g->trackerA == a || g->trackerB == a;
        const bool usesB = g->trackerA == b || g->trackerB == b;
        if (g->kind == kind && usesA && usesB) return true;
        // With fingers 1 and 2 pinching, the pair 1 and 3 is refused for both kinds, but 1 and 2
        // may still start a rotation, so one pair can run both at once.
        if (usesA != usesB) return true;
    }
    return false;
}

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// -1 still, 1 towards the other finger, 2 away, 0 sideways.
int32_t Direction(float mx, float my, float ux, float uy) {
    const float length = Length(mx, my);
    if (length < kStill) return -1;
    // A move of (0.1, 0.05) with the other finger along (1, 0) gives 0.1 / 0.112, about 0.894. The
    // default 45 degrees needs more than 0.707, so this is towards; a smaller angle narrows the
    // cone.
    const float cosine = (mx * ux + my * uy) / length;
    const GestureSettings& s = Gesture_Settings();
    if (cosine > std::cos(s.pinchAngleTowards * kPi / 180.0)) return 1;
    if (cosine < -std::cos(s.pinchAngleAway * kPi / 180.0)) return 2;
    return 0;
}

// Works on the total movement since each touch began. At least one finger must have gone further
// than pinchDistance. A lone mover must go along the line between the fingers; two movers must
// oppose one another, with at least one of them on that line.
bool IsPinch(const Tracker& a, const Tracker& b) {
    const float ax = a.Latest().inX - a.start.inX, ay = a.Latest().inY - a.start.inY;
    const float bx = b.Latest().inX - b.start.inX, by = b.Latest().inY - b.start.inY;
    const float limit = Gesture_Settings().pinchDistance;
    if (Length(ax, ay) <= limit && Length(bx, by) <= limit) return false;
    float ux = b.Latest().inX - a.Latest().inX, uy = b.Latest().inY - a.Latest().inY;
    const float ul = Length(ux, uy);
    if (ul <= 0) return false;
    ux /= ul;
    uy /= ul;
    // The axis points from a to b, so it is reversed for b; 1 then means towards the other finger
    // for both.
    const int32_t da = Direction(ax, ay, ux, uy), db = Direction(bx, by, -ux, -uy);
    const bool aMoved = da != -1, bMoved = db != -1;
    if (aMoved && !bMoved) return da > 0;
    if (bMoved && !aMoved) return db > 0;
    if (!aMoved || !bMoved) return false;
    // Neither length can be 0 here, as both passed kStill. Moves of (0.2, 0) and (-0.15, 0) give
    // -0.03 / 0.03 = -1, below -0.707; the directions must be more than 135 degrees apart.
    const float opposed = (ax * bx + ay * by) / (Length(ax, ay) * Length(bx, by));
    return opposed < -std::cos(kOppositionAngle * kPi / 180.0) && (da > 0 || db > 0);
}

// Returns radians from 0 up to 2 pi. acos alone covers 0 to pi, so a negative dy is mirrored: (0,
// -1) gives pi / 2 and then 3 pi / 2. Coinciding points give 0.
double AngleOf(float dx, float dy) {
    const double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    if (length <= 0) return 0;
    const double a = std::acos(dx / length);
    return dy < 0 ? 2 * kPi - a : a;
}

// Takes the short way round, in radians: going from 350 to 10 degrees, the plain difference of
// -340 becomes 20.
double Wrap(double angle) {
    while (angle > kPi) angle -= 2 * kPi;
    while (angle < -kPi) angle += 2 * kPi;
    return angle;
}

// Walks both sample lists back from the newest until both are at least rotateTimeUs old, adding up
// the turn of the line between the fingers. Going backwards flips the sign of the sum, so its size
// is what gets compared.
bool IsRotation(const Tracker& a, const Tracker& b, int64_t t) {
    const int64_t since = t - Gesture_Settings().rotateTimeUs;
    int64_t ia = static_cast<int64_t>(a.samples.size()) - 1, ib = static_cast<int64_t>(b.samples.size()) - 1;
    double previous = AngleOf(b.samples[ib].inX - a.samples[ia].inX, b.samples[ib].inY - a.samples[ia].inY);
    double sum = 0;
    bool reached = false;
    while (ia >= 0 && ib >= 0 && (a.samples[ia].t > since || b.samples[ib].t > since)) {
        // Steps back whichever finger has the newer sample, which keeps the two positions close in
        // time.
        if (a.samples[ia].t >= b.samples[ib].t) --ia;
        else --ib;
        if (ia < 0 || ib < 0) break;
        const double angle = AngleOf(b.samples[ib].inX - a.samples[ia].inX, b.samples[ib].inY - a.samples[ia].inY);
        const double next = sum + Wrap(angle - previous);
        // A reversal ends the walk with reached still false, since the loop would have stopped had
        // it been true. The turn must therefore keep one direction over the whole window; running
        // out of samples fails the same way.
        if ((sum > 0 && next < 0) || (sum < 0 && next > 0)) break;
        sum = next;
        previous = angle;
        reached = a.samples[ia].t <= since && b.samples[ib].t <= since;
    }
    return reached && std::fabs(sum) * 180.0 / kPi > Gesture_Settings().rotateAngle;
}

void DetectTwoFingers(int64_t t) {
    std::vector<Tracker*> active;
    for (Tracker& tr : Gestures().trackers)
        if (!tr.finished) active.push_back(&tr);
    // Pinches are tried first. Add puts a new gesture where PairTaken looks, so a pair accepted
    // early in this call blocks its fingers for other pairs.
    for (int32_t kind : {kPinch, kRotate}) {
        for (size_t i = 0; i < active.size(); ++i) {
            for (size_t j = i + 1; j < active.size(); ++j) {
                const Tracker& a = *active[i];
                const Tracker& b = *active[j];
                if (PairTaken(kind, a.id, b.id)) continue;
                if (kind == kPinch ? !IsPinch(a, b) : !IsRotation(a, b, t)) continue;
                CGesture* g = Add(kind, a.device, t, a.Latest().rawX, a.Latest().rawY);
                g->deviceB = b.device;
                g->trackerA = a.id;
                g->trackerB = b.id;
            }
        }
    }
}

void AddTwoFingerPoints(AsyncEventMap* map, const CGesture& g, const Sample& a, const Sample& b) {
    AsyncEventMap_AddReal(map, "touch1", g.device);
    AsyncEventMap_AddReal(map, "touch2", g.deviceB);
    AddPoint(map, g, "pos", "rawpos", "guipos", a.rawX, a.rawY);
    // AddPoint names keys "<prefix>X"; the second finger's keys end in 2.
    AsyncEventMap second;
    AddPoint(&second, g, "pos", "rawpos", "guipos", b.rawX, b.rawY);
    // Turns posX into posX1 and so on, while gesture, touch1 and touch2 don't match. The second
    // finger's keys are appended afterwards so that this loop can't rename them.
    for (AsyncEventEntry& e : *map)
        if (e.key.size() > 1 && (e.key.back() == 'X' || e.key.back() == 'Y') && e.key.find("pos") != std::string::npos)
            e.key += "1";
    for (AsyncEventEntry& e : second) {
        e.key += "2";
        map->push_back(e);
    }
}

void QueueTwoFinger(CGesture* g, int32_t subtype, const Sample& a, const Sample& b, const char* centre, float relative,
                    float absolute) {
    EventRecord record{subtype, {}, g->targets};
    AsyncEventMap_AddReal(&record.map, "gesture", g->id);
    AddTwoFingerPoints(&record.map, *g, a, b);
    const std::string c = centre;
    // A pinch gets midpointX, rawmidpointX and guimidpointX with their Y twins; a rotation uses
    // pivot in the same places.
    AddPoint(&record.map, *g, c.c_str(), ("raw" + c).c_str(), ("gui" + c).c_str(), g->midX, g->midY);
    const bool pinch = g->kind == kPinch;
    AsyncEventMap_AddReal(&record.map, pinch ? "relativescale" : "relativeangle", relative);
    AsyncEventMap_AddReal(&record.map, pinch ? "absolutescale" : "absoluteangle", absolute);
    Gestures().queue.push_back(std::move(record));
}

void StepTwoFinger(CGesture* g) {
    const Tracker* a = FindTracker(g->trackerA);
    const Tracker* b = FindTracker(g->trackerB);
    const bool pinch = g->kind == kPinch;
    const char* centre = pinch ? "midpoint" : "pivot";
    // One lifted finger ends the gesture. A tracker that is gone is replaced by a zero sample, so
    // the end event can still be built.
    if (a == nullptr || b == nullptr || a->finished || b->finished) {
        const Sample sa = a != nullptr ? a->Latest() : Sample{}, sb = b != nullptr ? b->Latest() : Sample{};
        // The end event reports 1 for both pinch scales, but 0 and the total turn in degrees for a
        // rotation.
        QueueTwoFinger(g, pinch ? kEvPinchEnd : kEvRotateEnd, sa, sb, centre, pinch ? 1.0f : 0.0f,
                       pinch ? 1.0f : static_cast<float>(g->sum * 180.0 / kPi));
        g->state = kFinished;
        return;
    }
    const Sample& sa = a->Latest();
    const Sample& sb = b->Latest();
    const float value = pinch ? Length(sb.inX - sa.inX, sb.inY - sa.inY)
                              : static_cast<float>(AngleOf(static_cast<float>(sb.rawX - sa.rawX),
                                                           static_cast<float>(sb.rawY - sa.rawY)));
    if (g->state == 0) {
        // The centre is set once and reused by later events, so it doesn't follow the fingers.
        // Halves are cut off: 101 and 200 give 150.
        g->midX = (sa.rawX + sb.rawX) / 2;
        g->midY = (sa.rawY + sb.rawY) / 2;
        const int32_t first = pinch ? kEvPinchIn : kEvRotating;
        GatherTargets(g, first, g->midX, g->midY);
        for (int32_t subtype : pinch ? std::vector<int32_t>{kEvPinchOut, kEvPinchStart, kEvPinchEnd}
                                     : std::vector<int32_t>{kEvRotateStart, kEvRotateEnd})
            AddTargets(g, subtype, g->midX, g->midY);
        g->startValue = g->previousValue = value;
        g->view = View_FindAtWindowPoint(g->midX, g->midY);
        QueueTwoFinger(g, pinch ? kEvPinchStart : kEvRotateStart, sa, sb, centre, pinch ? 1.0f : 0.0f,
                       pinch ? 1.0f : 0.0f);
        g->state = 1;
    } else if (sa.rawX != g->lastAx || sa.rawY != g->lastAy || sb.rawX != g->lastBx || sb.rawY != g->lastBy) {
        if (pinch) {
            if (g->previousValue > 0) {
                // Distances of 1.0 at the start, 2.0 before and 2.5 now give a relative scale of
                // 1.25 and an absolute scale of 2.5, queued as a pinch out.
                const float relative = value / g->previousValue;
                const float absolute = g->startValue > 0 ? value / g->startValue : 1.0f;
                g->previousValue = value;
                if (relative != 1.0f)
                    QueueTwoFinger(g, relative > 1.0f ? kEvPinchOut : kEvPinchIn, sa, sb, centre, relative, absolute);
            }
        } else if (value != g->previousValue) {
            const double change = Wrap(value - g->previousValue);
            // Adding wrapped steps lets the total pass a full turn: 350 degrees and another 20
            // give 370, not 10.
            g->sum += static_cast<float>(change);
            g->previousValue = value;
            QueueTwoFinger(g, kEvRotating, sa, sb, centre, static_cast<float>(change * 180.0 / kPi),
                           static_cast<float>(g->sum * 180.0 / kPi));
        }
    }
    g->lastAx = sa.rawX;
    g->lastAy = sa.rawY;
    g->lastBx = sb.rawX;
    g->lastBy = sb.rawY;
}

void Step(CGesture* g, int64_t t) {
    if (TwoFinger(*g)) return StepTwoFinger(g);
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
    for (EventRecord& record : Gestures().queue) {
        const int32_t map = DS_Provider().MapFromAsyncEvent(&record.map);
        // The map outlives its events: it is destroyed by FreeDeliveredMaps in the next active
        // Gesture_Process call or at shutdown.
        if (map >= 0) Gestures().deliveredMaps.push_back(map);
        FramePass_SetAsyncLoad(map);
        const int64_t stamp = FramePass_TakeStamp();
        for (int32_t id : record.targets) {
            CInstance* instance = Instance_Find(id);
            // An event run earlier may have removed the instance since its id was gathered.
            if (instance == nullptr || !FramePass_Visits(instance, stamp)) continue;
            // The list may hold instances gathered for another subtype of the same gesture, so the
            // handler is checked for this one.
            if (instance->m_pObject == nullptr || !instance->m_pObject->HasEvent(EVENT_GESTURE, record.subtype)) continue;
            Event_Perform(instance, instance, EVENT_GESTURE, record.subtype);
        }
        int32_t global = kGlobalOffset + record.subtype;
        FramePass_ForEachListed(EVENT_GESTURE, global, FramePass_TakeStamp(), RunOn, &global);
        FramePass_SetAsyncLoad(-1);
    }
    Gestures().queue.clear();
}

void FreeDeliveredMaps() {
    for (int32_t map : Gestures().deliveredMaps) DS_Provider().MapDestroy(map);
    Gestures().deliveredMaps.clear();
}

// Counts the second finger too, so a finger in a pinch or rotation doesn't start a new unknown
// gesture.
bool Tracked(int32_t device) {
    for (const auto& g : Gestures().gestures)
        if (g->device == device || (TwoFinger(*g) && g->deviceB == device)) return true;
    return false;
}

}  // namespace

GestureSettings& Gesture_Settings() { return Input_State().gestureSettings; }

void Gesture_Process() {
    if (!Run_FrameSettings().version2) return;
    if (!Gestures().counted) {
        Gestures().counted = true;
        Gestures().handlers = CountHandlers();
    }
    if (Gestures().handlers == 0) return;
    FreeDeliveredMaps();
    Input_DisplayDpi(&Gestures().dpiX, &Gestures().dpiY);
    const int64_t t = Timing_GetTimeUs();
    UpdateTrackers(t);
    // Step can append to this vector, so the loop uses an index and rereads the size; a successor
    // gets its first step in this same pass.
    for (size_t i = 0; i < Gestures().gestures.size(); ++i) {
        CGesture* g = Gestures().gestures[i].get();
        Step(g, t);
        g->lastUpdate = t;
    }
    Deliver();
    std::erase_if(Gestures().gestures, [](const std::unique_ptr<CGesture>& g) { return g->state == kFinished; });
    // Runs after the finished gestures are gone, so a finger still down whose last gesture just
    // ended starts afresh in this call.
    for (int32_t device = 0; device < IO_DEVICES; ++device)
        if (Held(device) && !Tracked(device)) Add(kUnknown, device, t, IO_DeviceX(device), IO_DeviceY(device));
    DetectTwoFingers(t);
}

int32_t Gesture_ActiveCount() { return static_cast<int32_t>(Gestures().gestures.size()); }

void Gesture_Shutdown() {
    // The maps go first, because the reset below discards the list of them. The reset also clears
    // counted, so handlers are counted again on the next run.
    FreeDeliveredMaps();
    Gestures() = GestureState{};
    Gesture_Settings() = GestureSettings{};
}
