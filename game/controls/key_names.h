// The names of the keys that both key-name scripts know.
#pragma once

// The name of a key code of the short table, or null: digits and letters
// are written into `letter` (two bytes) and returned from there.
const char* KeyNames_Common(double code, char (&letter)[2]);
