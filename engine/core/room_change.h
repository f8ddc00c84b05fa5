// The pending room change of the frame: one code that room builtins, game_end,
// game_restart and the error routine set and the frame tick consumes.
#pragma once

#include <cstdint>

constexpr int32_t ROOM_CHANGE_NONE = -1;
constexpr int32_t ROOM_CHANGE_END_GAME = -100;
constexpr int32_t ROOM_CHANGE_RESTART_GAME = -200;
constexpr int32_t ROOM_CHANGE_FATAL_ERROR = -400;

// Sets the pending room change (a room index or one of the codes above).
void Run_SetNewRoom(int32_t code);
int32_t Run_GetNewRoom();
