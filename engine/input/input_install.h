// Fills the tables through which lower layers reach the input layer: the
// input variables, the views' device positions, the room's game-start
// clearing and the saved game's virtual keys.
#pragma once

class IInputProvider;

// The program's input provider (engine/code/input_provider.h): the input
// variables of device 0 and the mouse of device 0 through the current view.
IInputProvider& Input_EngineProvider();
// Installs it, and points the
// views at this layer's device positions.
void Input_Install();
