// The frame step and the game's life cycle: the order of the passes that make
// one frame (input, the event passes of the room's instances, drawing, the
// collector), the room-change codes the step leaves for the tick, and the
// start and end of the game and of rooms.
//
// The subsystems the passes belong to (instances, events, rooms, layers,
// drawing, input, audio, sequences, physics) are reached through
// Run_FramePasses(): each entry is set by its subsystem; a null entry does
// nothing (or gives the answer written beside it). Main thread only, under
// the frame lock.
#pragma once

#include <cstdint>

#include "engine/core/hook_list.h"

struct FramePassHooks {
    // --- rollback driver ------------------------------------------------------
    // While set, a frame step only calls it with the frame context
    // (Run_SetFrameCallback).
    void (*frameCallback)(void* context) = nullptr;

    // --- before the event passes --------------------------------------------
    void (*inputUpdate)() = nullptr;

    // --- event passes, in frame order ----------------------------------------
    void (*rememberPositions)() = nullptr;    // previous x/y/path position, sequence-driven sprites
    void (*layerAnimation)() = nullptr;       // version-2 data only
    void (*beginStep)() = nullptr;
    void (*network)() = nullptr;
    void (*timelines)() = nullptr;            // only while an instance has a timeline running
    void (*timeSources)() = nullptr;
    void (*alarms)() = nullptr;
    void (*keyboardEvents)() = nullptr;
    void (*joystickEvents)() = nullptr;       // not under -nodirectinput
    void (*mouseEvents)() = nullptr;
    void (*layerEffectsAndSequences)() = nullptr;
    void (*step)() = nullptr;
    void (*sequenceSpriteEvents)() = nullptr;
    void (*motion)() = nullptr;               // physics world step, or speeds, paths and positions
    void (*otherEvents)() = nullptr;          // outside room, boundaries, views
    void (*asyncEvents)() = nullptr;
    void (*collisionEvents)() = nullptr;      // only without a physics world
    void (*endStep)() = nullptr;
    void (*particles)() = nullptr;
    void (*wallpaperNetwork)() = nullptr;     // wallpaper mode only
    // Conditions of the passes above. Null: false.
    bool (*anyTimelineRunning)() = nullptr;
    bool (*roomHasPhysicsWorld)() = nullptr;

    // --- drawing ----------------------------------------------------------------
    void (*freeDestroyedInstances)() = nullptr;
    void (*drawRoom)() = nullptr;             // only while automatic drawing is on
    void (*scrollBackgrounds)() = nullptr;
    void (*videoStep)() = nullptr;

    // --- deferred lists (Run_FlushDeferred, in this order) -----------------------
    void (*applyActivation)() = nullptr;
    void (*applyObjectChanges)() = nullptr;
    void (*applyLayerChanges)() = nullptr;
    void (*applyParticleDepths)() = nullptr;
    void (*applyAudioMixerChanges)() = nullptr;

    // --- game and rooms ---------------------------------------------------------
    void (*gameStartSetup)() = nullptr;       // effects manager, render state, object event lists
    bool (*extensionInitialize)() = nullptr;  // null: true
    bool (*extensionFinalize)() = nullptr;    // null: true
    void (*setRoomTableLength)() = nullptr;   // to the room count
    bool (*hasPersistentCarry)() = nullptr;   // null: false
    void (*clearPersistentCarry)() = nullptr; // a restart drops carried instances
    int32_t (*firstRoom)() = nullptr;         // null: the header's room order, else -1
    void (*startRoom)(int32_t index, bool first) = nullptr;
    void (*endRoom)(bool gameEnding) = nullptr;
    void (*deleteRooms)() = nullptr;          // the room table emptied, no current room
    void (*gamepadsRediscovered)() = nullptr; // restart: a "gamepad discovered" event per pad
    void (*rearmBreakpoints)() = nullptr;     // restart with a debugger attached
    void (*startProfiler)() = nullptr;        // unless the header's quiet flag is set
    bool (*debuggerAskedToWait)() = nullptr;  // null: false
};

FramePassHooks& Run_FramePasses();

// Subsystems that each take part in a step add themselves here from their
// installs: layerEffects run first in the layerEffectsAndSequences pass (the
// layer effects' step), gameStartSetup before the gameStartSetup hook,
// gameEndReset after the gameEndReset hook.
struct FramePassHookLists {
    HookList layerEffects;
    HookList gameStartSetup;
    HookList gameEndReset;
};
FramePassHookLists& Run_FramePassLists();
// Clears every hook and list and the frame state (delta, drawn frames,
// current room, rollback, frame context).
void Run_ResetFramePasses();

// Makes the tick call Run_FrameStep and Run_HandleRoomChange. Entries already
// installed in the tick's hooks (by an embedding test) are kept.
void Run_InstallFrameHooks();

// One frame step.
void Run_FrameStep();
// The event passes of one frame; returns early once a pass asks for a room change.
void Run_Update();
void Run_FlushDeferred();
// Acts on the pending room change; true when the game has ended.
bool Run_HandleRoomChange();

// Starts the game when it is not running and prepares the tick.
void Run_Start();
void Run_StartGame();
void Run_EndGame();
void Run_StartRoom(int32_t index, bool first);
void Run_EndRoom(bool gameEnding);
void SwitchRoom(int32_t index);
// The room index Run_StartRoom last entered (-1 before the first).
int32_t Run_CurrentRoomIndex();

// Time between the last two frame steps (µs) and the drawn-frame counter.
int64_t Run_FrameDelta();
int32_t Run_DrawnFrameCount();
void Run_SetDrawnFrameCount(int32_t count);

// Rollback driver entry points: each runs exactly its named piece of the step.
void Run_SetFrameCallback(void (*callback)(void* context), void* context);
void* Run_GetFrameContext();
void Run_RollbackPreFrame();
void Run_RollbackIO();
void Run_RollbackUpdate();
void Run_RollbackDraw();
void Run_RollbackCollect();
bool Run_RollbackRoomChange();
void Run_SetRollbackFrame(int64_t frame);
int64_t Run_GetRollbackFrame();
void Run_SetRollbackSettledFrame(int64_t frame);
int64_t Run_GetRollbackSettledFrame();
void Run_SetRollbackActive(bool active);
bool Run_IsRollbackActive();

// Drawing depth: clamped to -16000..16000.
float Depth_Clamp(float depth);
