// The per-player arrays that saves, resets and the player's scripts index by fixed ids,
// grown to the lengths those reads need.
#pragma once

// player_drone and drone_hp to 2 entries, souls and souls_temp to 4, stage_tutorial to 70
// and skill to 89 (ids up to 88 are read). Entries already there keep their values; a
// variable that holds no array becomes one of zeros.
void Player_PadStateArrays();
