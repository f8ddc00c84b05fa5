// The high-score table: ten names and scores, best first, kept in
// hiscore.dat in the save area.
#pragma once

#include <cstdint>
#include <string>

// Registers the high-score builtins, clears the table and loads the file.
void Highscore_Load();
// Reads hiscore.dat again (after clearing); a damaged file loads its whole
// entries and leaves the rest cleared.
void Highscore_LoadFile();
// Writes hiscore.dat when the table changed; false when that write failed.
bool Highscore_Save();
void Highscore_Clear();
void Highscore_Insert(const char* name, int32_t score);
// Position 1 to 10; "" and 0 outside.
std::string Highscore_GetName(int32_t position);
int32_t Highscore_GetScore(int32_t position);
bool Highscore_Changed();
