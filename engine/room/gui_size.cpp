// The GUI layer's size settings and the window-to-GUI transform (see gui_size.h).
#include "engine/room/gui_size.h"
#include "engine/room/room_state.h"

GuiSizeState& GUI_State() { return Room_State().gui; }

void GUI_WindowToGUI(float x, float y, float* guiX, float* guiY) {
    const float* m = GUI_State().transform;
    *guiX = x * m[0] + y * m[4] + m[12];
    *guiY = x * m[1] + y * m[5] + m[13];
}
