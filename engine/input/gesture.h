// Touch gestures: the recogniser's settings and their builtins, and the
// per-frame step that the mouse pass runs first (taps, double taps, drags
// and flicks of each touch contact; pinches and rotations of two).
// Main thread only.
#pragma once

#include <cstdint>

struct GestureSettings {
    int64_t dragTimeUs = 160000;
    float dragDistance = 0.1f;
    float flickSpeed = 2.0f;
    int64_t doubleTapTimeUs = 100000;
    float doubleTapDistance = 0.1f;
    float pinchDistance = 0.1f;
    float pinchAngleTowards = 45.0f;
    float pinchAngleAway = 45.0f;
    int64_t rotateTimeUs = 160000;
    float rotateAngle = 5.0f;
    bool tapCount = true;
};

GestureSettings& Gesture_Settings();
void Gesture_RegisterBuiltins();
// The per-frame step (only with the data-version-2 flag and when some object
// handles a gesture event).
void Gesture_Process();
// Deletes every gesture and the event queue; settings back to defaults.
void Gesture_Shutdown();
// Gestures alive (recognising or waiting for their next step).
int32_t Gesture_ActiveCount();
