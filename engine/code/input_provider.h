// The input layer (engine/input) as the game-wide variables below it reach
// it: the input variables of device 0 and the mouse position in the room and
// in the window.
// The input layer installs its provider at start-up (Input_Install); until
// then, and in tests that install none, the null object answers: the input
// variables keep to the record of GameVariables_Input() and the mouse is at 0.
// The views (engine/room) read the window's mouse here too.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

struct RValue;

class IInputProvider {
public:
    // Reads (write false: into *value) or writes one input variable
    // (GAME_INPUT_*, engine/code/game_variables.h); false when the input
    // layer does not answer it, so the record of GameVariables_Input() does.
    virtual bool InputVariable(int32_t which, bool write, RValue* value) = 0;
    // The mouse of device 0 in room coordinates through the current view.
    virtual int32_t MouseX() = 0;
    virtual int32_t MouseY() = 0;
    // The mouse of device `device` (0..9) in window pixels, as the views map it.
    virtual void WindowMouse(int32_t device, int32_t* x, int32_t* y) = 0;

protected:
    ~IInputProvider() = default;
};

// No input layer: the record answers, the mouse is at 0.
class CNullInputProvider : public IInputProvider {
public:
    bool InputVariable(int32_t, bool, RValue*) override { return false; }
    int32_t MouseX() override { return 0; }
    int32_t MouseY() override { return 0; }
    void WindowMouse(int32_t, int32_t* x, int32_t* y) override {
        *x = 0;
        *y = 0;
    }
};

// The installed provider (the null object until one is installed).
IInputProvider& Input_Provider();
// Installs a provider (null: the null object) and returns the one before.
IInputProvider* Input_SetProvider(IInputProvider* provider);
// True while the null object answers.
bool Input_ProviderIsNull();
