// The global section of a saved game: every global variable's value and the
// per-global flag bytes.
//
// Layout (every integer a signed 32-bit buffer field, each value in the value
// stream of engine/io/value_serialise.h):
//   n            global count at save time
//   n values     global i's value, in global-name-list order (the value of
//                the real variable id of global i; unset when absent)
//   m            number of per-global flag bytes
//   m flags      each flag byte, 0 or 1
// A load checks every count against the running game and the bytes that are
// there, reads the whole section aside first, and changes nothing unless all
// of it reads.
//
// Main thread only.
#pragma once

class IBuffer;

// Appends the global section. False when the buffer refused a field.
bool Variable_Global_Save(IBuffer* buffer);
// Reads the global section. A different global count reports "Save game
// format has changed"; a damaged section reports "Save game data is damaged:
// ..."; either way false, with every global, the flag bytes and the buffer
// position as they were.
bool Variable_Global_Load(IBuffer* buffer);
