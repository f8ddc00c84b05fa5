// An input provider for tests that answers as the program's own
// (Input_EngineProvider) does, with the mouse where the test puts it.
#pragma once

#include <cstdint>

#include "engine/code/input_provider.h"
#include "engine/input/input_install.h"

class CEngineInputProviderForward : public IInputProvider {
public:
    bool InputVariable(int32_t which, bool write, RValue* value) override {
        return Input_EngineProvider().InputVariable(which, write, value);
    }
    int32_t MouseX() override { return Input_EngineProvider().MouseX(); }
    int32_t MouseY() override { return Input_EngineProvider().MouseY(); }
    void WindowMouse(int32_t device, int32_t* x, int32_t* y) override {
        Input_EngineProvider().WindowMouse(device, x, y);
    }
};

// The mouse in room coordinates from the two functions (either null: the
// program's own reading).
class CPointerInput : public CEngineInputProviderForward {
public:
    CPointerInput(int32_t (*x)(), int32_t (*y)()) : mouseX(x), mouseY(y) {}
    int32_t MouseX() override { return mouseX != nullptr ? mouseX() : CEngineInputProviderForward::MouseX(); }
    int32_t MouseY() override { return mouseY != nullptr ? mouseY() : CEngineInputProviderForward::MouseY(); }

    int32_t (*mouseX)();
    int32_t (*mouseY)();
};
