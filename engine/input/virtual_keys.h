// Virtual keys: on-screen rectangles in GUI coordinates that press a key or
// a mouse button of device 0 while a touch contact (or the mouse's left
// button) is inside them; their table, per-frame update, drawing and
// saved-game form. Main thread only.
#pragma once

#include <cstdint>

class IBuffer;

constexpr int32_t VIRTUAL_KEY_SLOTS = 128;
constexpr int32_t VIRTUAL_KEY_SAVE_MARK = 852;
constexpr uint16_t VIRTUAL_KEY_IN_USE = 1;
constexpr uint16_t VIRTUAL_KEY_VISIBLE = 2;

struct VirtualKey {
    uint16_t flags = 0;
    uint16_t index = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t width = 0, height = 0;
    int32_t reserved[2] = {};
    int32_t keyCode = 0;      // 0: a mouse button instead
    int32_t mouseButton = 0;  // button 1-5 of device 0 when keyCode is 0
};

void VirtualKeys_Create();
void VirtualKeys_Free();
// Slot of the handle - 1; null outside the table or without one.
VirtualKey* VirtualKeys_Get(int32_t index);
int32_t VirtualKeys_Capacity();
// The script handle (index + 1) of a new key, or -1 when no slot is free.
int32_t VirtualKeys_Add(int32_t x, int32_t y, int32_t width, int32_t height, int32_t keyCode);
// False for a handle outside 1..capacity.
bool VirtualKeys_Delete(int32_t handle);
bool VirtualKeys_SetVisible(int32_t handle, bool visible);
void VirtualKeys_DeleteAll();
// Presses and releases the keys from the touch snapshot (from IO_Update).
void VirtualKeys_Update();
// Draws the visible keys: GUI size (-1: the window's), the window's client
// size and the application surface's left and top offsets in it.
void VirtualKeys_Draw(int32_t guiWidth, int32_t guiHeight, int32_t windowWidth, int32_t windowHeight,
                      int32_t offsetLeft, int32_t offsetTop);
bool VirtualKeys_Save(IBuffer* buffer);
// False (table unchanged) when the mark is not 852 or the record is cut short.
bool VirtualKeys_Load(IBuffer* buffer);

// Window point to GUI coordinates for the virtual keys, gestures and the
// device-mouse builtins: the GUI transform the room drawing keeps.
void Input_WindowToGui(float x, float y, float* guiX, float* guiY);
