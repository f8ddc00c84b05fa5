// Shared setup for the fuzz targets: quiet consoles, a headless engine made
// once, save and bundle areas in a fresh temporary folder, and inputs as
// zero-terminated texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Silences the consoles (every input would otherwise print its messages).
void Fuzz_Quiet();
// Runs the engine's early initialisation once, headless with no window or
// device: every install the data-file loaders and the saved-game reader need.
void Fuzz_Engine();
// Clears every asset table the data-file loaders fill, as a new main pass
// does (the tables hold pointers into the data file's image, so this comes
// before the image is freed).
void Fuzz_ResetAssets();
// Frees the script structs an input made (they belong to the collector).
void Fuzz_Collect();
// Points the save and bundle areas at a temporary folder made once; returns
// the save folder.
const std::string& Fuzz_FileArea();
// Writes bytes to a file of the save area (a name without folders); false
// when it cannot.
bool Fuzz_WriteSave(const char* name, const uint8_t* data, size_t size);
// The input as a text (a copy with a terminating zero).
inline std::string Fuzz_Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
// The input as two texts split at its first zero byte (the second empty
// when there is none).
inline void Fuzz_TwoTexts(const uint8_t* data, size_t size, std::string* first, std::string* second) {
    const std::string input = Fuzz_Text(data, size);
    const size_t split = input.find('\0');
    *first = input.substr(0, split);
    *second = split == std::string::npos ? std::string() : input.substr(split + 1);
}
