// The game tests' kept game: one start of the generated game per test program,
// put back between tests into the state a fresh start leaves, and a
// fingerprint of that state to compare with a fresh start's.
#pragma once

#include <string>

// What the state right after a start holds and a later test could change: the
// current room and the live rooms, the instances of every object and the last
// instance and tile ids, every global variable and its value, the random
// generator, the score, lives and health, the data structures, buffers,
// surfaces, time sources, particle systems and audio emitters the game made,
// the pending room change and the providers the frames call. One "what: value"
// line each, in a fixed order, so two prints compare line by line.
std::string GameReset_Fingerprint();

// The lines of `now` that differ from `fresh` (each "- fresh" / "+ now"), at
// most `most`; empty when the two are the same.
std::string GameReset_Difference(const std::string& fresh, const std::string& now, int most = 20);

// Remembers, right after a fresh start, what the reset puts back (the frame
// settings and tick state, the seed the start's randomize took).
void GameReset_NoteFreshStart();
// Remembers what the start-up finds: the random generator, the surface ids.
void GameReset_NoteBeforeStartUp();

// Ends the running game as the game's restart does (the room, its instances
// and what they made), then frees what else the game made for itself, clears
// the global variables and puts the instance ids, the random generator, the
// game variables and the frame state back to their start. The game is then
// started again by GameReset_StartFirstRoom.
void GameReset_EndGame();

// Runs the global initialisers and starts the first room, as the start-up's
// last step does.
void GameReset_StartFirstRoom();
