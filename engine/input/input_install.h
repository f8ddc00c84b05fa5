// Fills the tables through which lower layers reach the input layer: the
// input variables, the views' device positions, the room's game-start
// clearing and the saved game's virtual keys.
#pragma once

void Input_Install();
