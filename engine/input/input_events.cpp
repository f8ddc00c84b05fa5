// Keyboard, legacy joystick and mouse events for the room's instances.
#include "engine/input/input_events.h"

#include <vector>

#include "engine/core/frame_settings.h"
#include "engine/core/process.h"
#include "engine/input/gesture.h"
#include "engine/input/input_state.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/object/collision/collision_test.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/frame_passes_internal.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/room/view_mapping.h"
#include "platform/gamepad/pad_system.h"

namespace {

// Turns the frame's input flags into event subtypes and performs them on the instances listed for
// them. DispatchAll and Event_MouseUnderCursor take a new stamp for each event and hand the walk
// to FramePass_ForEachListed, while enter and leave use their own walk, because they first update
// a state kept in each instance. The cursor position, joystick ids and detection flags live in
// Input_State().events. Event_MousePass refreshes the cursor there before its own tests against
// instance masks.
constexpr int32_t kMouseNoButton = 3;
constexpr int32_t kMouseEnter = 10;
constexpr int32_t kMouseLeave = 11;
constexpr int32_t kMouseGlobalPress = 12;
constexpr int32_t kMouseGlobalRelease = 13;
constexpr int32_t kMouseWheelUp = 60;
constexpr int32_t kMouseWheelDown = 61;

using EventState = InputState::Events;

EventState& Events() { return Input_State().events; }

// Travels through the walk as its untyped context pointer; RunOn casts it back, so whatever is
// passed with RunOn or RunIfUnderCursor must be a Dispatch.
struct Dispatch {
    int32_t type;
    int32_t subtype;
};

void RunOn(CInstance* instance, void* context) {
    const auto* d = static_cast<const Dispatch*>(context);
    Event_Perform(instance, instance, d->type, d->subtype);
}

void DispatchAll(int32_t type, int32_t subtype) {
    Dispatch d{type, subtype};
    FramePass_ForEachListed(type, subtype, FramePass_TakeStamp(), RunOn, &d);
}

// Tests against the stored cursor, which is as fresh as the last Event_MousePass, not against the
// mouse's live position.
bool CursorInside(CInstance* instance) {
    return Instance_CollisionPoint(instance, Events().cursorX, Events().cursorY, true);
}

void RunIfUnderCursor(CInstance* instance, void* context) {
    if (CursorInside(instance)) RunOn(instance, context);
}

struct StampWalk {
    int64_t stamp;
};

// Every instance of the objects listed for (type, subtype) that is live and
// passes the stamp test, next link first.
template <class Fn>
void ForEachInList(int32_t subtype, Fn fn) {
    const int32_t count = ObjectLists_Count(EVENT_MOUSE, subtype);
    const int32_t* items = ObjectLists_Items(EVENT_MOUSE, subtype);
    for (int32_t i = 0; i < count && items != nullptr; ++i) {
        CObject* object = Object_GetByIndex(items[i]);
        if (object == nullptr) continue;
        for (CObjectInstanceNode* node = object->m_instances.first; node != nullptr;) {
            // Taken before fn runs, because an event may unlink this node from the object's list.
            CObjectInstanceNode* next = node->next;
            if (node->instance != nullptr && Instance_IsLive(node->instance)) fn(node->instance);
            node = next;
        }
    }
}

// A button counts as held in the frame it is pressed, so a click shorter than a frame still gets
// its held event. Button 1 raises 0 under the cursor and 50 globally, button 3 raises 2 and 52.
// The "no button" event has no global form here.
void HeldStep() {
    bool any = false;
    for (int32_t b = 1; b <= 3; ++b) {
        if (!IO_MouseButtonDown(b, 0) && !IO_MouseButtonPressed(b, 0)) continue;
        any = true;
        Event_MouseUnderCursor(b - 1);
        Event_MouseAll(b + 49);
    }
    if (!any) Event_MouseUnderCursor(kMouseNoButton);
}

bool AnyJoystickEvents() {
    int32_t total = 0;
    for (int32_t s = 16; s <= 43; ++s) {
        // RaiseJoystick does not raise these four: its directions take 16-19 and 31-34, and its
        // buttons, counted from 1 on bases 20 and 35, take 21-28 and 36-43.
        if (s == 20 || s == 29 || s == 30 || s == 35) continue;
        total += ObjectLists_Count(EVENT_MOUSE, s);
    }
    return total > 0;
}

void RaiseJoystick(int32_t id, int32_t directionBase, int32_t buttonBase) {
    PadRawState raw;
    if (!PadSystem_ReadRaw(id, &raw)) return;
    // Moves the axis so that rest, 0, becomes 32768; a missing axis counts as being at rest. A
    // reading of -20000 becomes 12768, below 20000, and raises the first direction, while readings
    // from -12768 to 11232 raise neither.
    const int32_t x = raw.axes.size() > 0 ? raw.axes[0] + 32768 : 32768;
    const int32_t y = raw.axes.size() > 1 ? raw.axes[1] + 32768 : 32768;
    if (x < 20000) Event_MouseAll(directionBase);
    if (x > 44000) Event_MouseAll(directionBase + 1);
    if (y < 20000) Event_MouseAll(directionBase + 2);
    if (y > 44000) Event_MouseAll(directionBase + 3);
    for (int32_t n = 1; n <= 8; ++n)
        if (static_cast<size_t>(n - 1) < raw.buttons.size() && raw.buttons[n - 1]) Event_MouseAll(buttonBase + n);
}

// A slot follows the pad's place in the list. If the first pad can't be opened, slot 0 stays at -1
// and the second pad keeps slot 1.
void DetectJoysticks() {
    std::vector<PadDeviceInfo> list;
    PadSystem_ListDevices(&list);
    for (int32_t j = 0; j < 2; ++j) {
        Events().joystickIds[j] = -1;
        if (static_cast<size_t>(j) < list.size() && PadSystem_Open(list[j].instanceId, false))
            Events().joystickIds[j] = list[j].instanceId;
    }
}

}  // namespace

void Event_KeyboardAll(int32_t subtype) { DispatchAll(EVENT_KEYBOARD, subtype); }
void Event_KeyPressAll(int32_t subtype) { DispatchAll(EVENT_KEYPRESS, subtype); }
void Event_KeyReleaseAll(int32_t subtype) { DispatchAll(EVENT_KEYRELEASE, subtype); }
void Event_MouseAll(int32_t subtype) { DispatchAll(EVENT_MOUSE, subtype); }

// The cursor test runs just before each instance's own event, so an instance that an earlier event
// has moved is judged by its new place.
void Event_MouseUnderCursor(int32_t subtype) {
    Dispatch d{EVENT_MOUSE, subtype};
    FramePass_ForEachListed(EVENT_MOUSE, subtype, FramePass_TakeStamp(), RunIfUnderCursor, &d);
}

void Event_KeyboardPass() {
    const IOFrameState& f = IO_Frame();
    // The totals are copied at the start and only ever raised in the loop, so an event that clears
    // the keys does not turn them back to "no key".
    bool anyHeld = f.anyHeld || f.anyPressed;
    bool anyPressed = f.anyPressed != 0;
    bool anyReleased = f.anyReleased != 0;
    // Starts at 8, well clear of subtypes 0 and 1, which stand for "no key" and "any key" and are
    // raised once after the loop.
    for (int32_t k = 8; k < IO_KEYS; ++k) {
        if (f.keyHeld[k] || f.keyPressed[k]) {
            Event_KeyboardAll(k);
            anyHeld = true;
            if (f.keyPressed[k]) {
                Event_KeyPressAll(k);
                anyPressed = true;
            }
        }
        if (f.keyReleased[k]) {
            Event_KeyReleaseAll(k);
            anyReleased = true;
        }
    }
    Event_KeyboardAll(anyHeld ? 1 : 0);
    Event_KeyPressAll(anyPressed ? 1 : 0);
    Event_KeyReleaseAll(anyReleased ? 1 : 0);
}

void Event_MouseEnterLeave() {
    const int64_t c = FramePass_TakeStamp();
    for (int32_t subtype : {kMouseEnter, kMouseLeave}) {
        ForEachInList(subtype, [c](CInstance* instance) {
            // An instance can be in both lists. A second update in the same pass would compare the
            // new state with itself and erase the change.
            if (instance->m_updateStamp >= c) return;
            instance->m_updateStamp = c;
            const int32_t s = CursorInside(instance) ? 1 : 2;
            const int32_t old = instance->m_mouseOver;
            // The low two bits hold the state now, 1 inside or 2 outside, and the next two hold
            // what changed. Outside to inside is ((2 ^ 1) << 2) | 1 = 13, with bits 4 and 1 set
            // for enter; inside to outside is 14, with bits 8 and 2 for leave; staying inside
            // gives 1 and no event.
            instance->m_mouseOver = static_cast<int16_t>((((old & 3) ^ s) << 2) | s);
        });
    }
    // Events start only after each listed instance has its new state, so an enter event that moves
    // others does not change who entered or left in this frame.
    const int64_t d = FramePass_TakeStamp();
    ForEachInList(kMouseEnter, [d](CInstance* instance) {
        if (instance->m_updateStamp <= d && (instance->m_mouseOver & 4) && (instance->m_mouseOver & 1))
            Event_Perform(instance, instance, EVENT_MOUSE, kMouseEnter);
    });
    const int64_t e = FramePass_TakeStamp();
    ForEachInList(kMouseLeave, [e](CInstance* instance) {
        if (instance->m_updateStamp <= e && (instance->m_mouseOver & 8) && (instance->m_mouseOver & 2))
            Event_Perform(instance, instance, EVENT_MOUSE, kMouseLeave);
    });
}

void Event_MousePass() {
    // Runs before the stored cursor moves on, so at this point it still holds the last pass's
    // position.
    Gesture_Process();
    Events().previousX = Events().cursorX;
    Events().previousY = Events().cursorY;
    Events().cursorX = static_cast<float>(View_DeviceMouseX(0));
    Events().cursorY = static_cast<float>(View_DeviceMouseY(0));
    const bool version2 = Run_FrameSettings().version2;
    // Version-2 data gets the held events after the presses, other data before them; games can
    // depend on this order.
    if (!version2) HeldStep();
    for (int32_t b = 1; b <= 3; ++b) {
        if (!IO_MouseButtonPressed(b, 0)) continue;
        // Button 1 raises 4 under the cursor, then the shared global press 12, then its own global
        // 53; button 3 raises 6, 12 and 55.
        Event_MouseUnderCursor(b + 3);
        Event_MouseAll(kMouseGlobalPress);
        Event_MouseAll(b + 52);
    }
    if (version2) HeldStep();
    for (int32_t b = 1; b <= 3; ++b) {
        if (!IO_MouseButtonReleased(b, 0)) continue;
        // The same pattern for releases: button 1 raises 7, 13 and 56, button 3 raises 9, 13 and
        // 58.
        Event_MouseUnderCursor(b + 6);
        Event_MouseAll(kMouseGlobalRelease);
        Event_MouseAll(b + 55);
    }
    Event_MouseEnterLeave();
    if (IO_WheelUp(0)) Event_MouseAll(kMouseWheelUp);
    if (IO_WheelDown(0)) Event_MouseAll(kMouseWheelDown);
}

void Event_JoystickPass() {
    if (Process_Settings().directInputDisabled) return;
    // The object lists are searched on the first pass only, and the answer is kept until
    // InputEvents_Reset. Without joystick events no pad is listed or opened.
    if (!Events().joystickChecked) {
        Events().joystickChecked = true;
        Events().joysticksUsed = AnyJoystickEvents();
    }
    if (!Events().joysticksUsed) return;
    if (Events().detectRequested) {
        Events().detectRequested = false;
        DetectJoysticks();
    }
    if (Events().joystickIds[0] >= 0) RaiseJoystick(Events().joystickIds[0], 16, 20);
    if (Events().joystickIds[1] >= 0) RaiseJoystick(Events().joystickIds[1], 31, 35);
}

// Does nothing until the first pass has found joystick events.
void Joystick_Detect() {
    if (Events().joystickChecked && Events().joysticksUsed) DetectJoysticks();
}

void InputEvents_Reset() { Events() = EventState{}; }
