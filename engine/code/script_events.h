// Event numbers of objects: the event types and the subtypes of the step,
// other and draw events. Game code registers its object events with these;
// the object table (engine/object/object.h) keys its event maps by them.
#pragma once

#include <cstdint>

enum EventType : int32_t {
    EVENT_CREATE = 0,
    EVENT_DESTROY = 1,
    EVENT_ALARM = 2,
    EVENT_STEP = 3,
    EVENT_COLLISION = 4,
    EVENT_KEYBOARD = 5,
    EVENT_MOUSE = 6,
    EVENT_OTHER = 7,
    EVENT_DRAW = 8,
    EVENT_KEYPRESS = 9,
    EVENT_KEYRELEASE = 10,
    EVENT_CLEANUP = 12,
    EVENT_GESTURE = 13,
    EVENT_PRE_CREATE = 14,
};
constexpr int32_t EVENT_TYPE_COUNT = 15;
// Type of timeline moments in the event context.
constexpr int32_t EVENT_TYPE_TIMELINE = 100000;

constexpr int32_t EVENT_STEP_NORMAL = 0;
constexpr int32_t EVENT_STEP_BEGIN = 1;
constexpr int32_t EVENT_STEP_END = 2;

constexpr int32_t EVENT_OTHER_OUTSIDE = 0;
constexpr int32_t EVENT_OTHER_BOUNDARY = 1;
constexpr int32_t EVENT_OTHER_GAME_START = 2;
constexpr int32_t EVENT_OTHER_GAME_END = 3;
constexpr int32_t EVENT_OTHER_ROOM_START = 4;
constexpr int32_t EVENT_OTHER_ROOM_END = 5;
constexpr int32_t EVENT_OTHER_NO_MORE_LIVES = 6;
constexpr int32_t EVENT_OTHER_ANIMATION_END = 7;
constexpr int32_t EVENT_OTHER_END_OF_PATH = 8;
constexpr int32_t EVENT_OTHER_NO_MORE_HEALTH = 9;
constexpr int32_t EVENT_OTHER_USER0 = 10;  // 10..25: user events 0..15
constexpr int32_t EVENT_OTHER_OUTSIDE_VIEW0 = 40;
constexpr int32_t EVENT_OTHER_BOUNDARY_VIEW0 = 50;
constexpr int32_t EVENT_OTHER_ANIMATION_UPDATE = 58;
constexpr int32_t EVENT_OTHER_ASYNC_SYSTEM = 75;
constexpr int32_t EVENT_OTHER_BROADCAST = 76;

constexpr int32_t EVENT_DRAW_NORMAL = 0;
constexpr int32_t EVENT_DRAW_GUI = 64;
constexpr int32_t EVENT_DRAW_RESIZE = 65;
constexpr int32_t EVENT_DRAW_BEGIN = 72;
constexpr int32_t EVENT_DRAW_END = 73;
constexpr int32_t EVENT_DRAW_GUI_BEGIN = 74;
constexpr int32_t EVENT_DRAW_GUI_END = 75;
constexpr int32_t EVENT_DRAW_PRE = 76;
constexpr int32_t EVENT_DRAW_POST = 77;
