// Registration of the whole builtin-variable table, from the room area: the
// lowest that sees every area contributing variables (the instance variables
// of engine/object and the room's own rows among the game-wide ones).
#pragma once

struct GameVariableRows;

// Runner_Init, before any script runs: makes the name map, zeroes the table,
// registers the instance variables, then the game-wide ones, and installs the
// table's provider for the variable names (BuiltinVariable_EndTable).
void BuiltinVariable_RegisterAll();
// The room's game-wide variables: room, backgrounds, views (room_variables.cpp).
GameVariableRows GameVariables_RoomRows();
// Marks `room` as a plain read of the current room's index (a room
// reference), so compiled code reads it without its getter.
void GameVariables_MarkRoomFields();
