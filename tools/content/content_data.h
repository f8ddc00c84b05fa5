// Builds the game's data file from the manifest and the game's code table:
// general header, options, sprites on generated texture pages, fonts, paths,
// scripts, global initialisers, objects with their events and rooms with
// their layers, views and placed instances. No bytecode: every code index is
// an index of the compiled code table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/code_items.h"
#include "tools/content/content_pictures.h"
#include "tools/content/manifest.h"

namespace content {

struct ContentOptions {
    uint32_t gameId = 0;       // the compiled code's game id
    std::string fontFile;      // DejaVu face for glyph sprites and fonts
};

// The file's bytes; empty with `error` set when the font cannot be opened.
std::vector<uint8_t> Content_BuildDataFile(const Manifest& manifest, const std::vector<CodeItem>& code,
                                           const ContentOptions& options, std::string* error);

// Window and view sizes of the generated game.
constexpr int32_t kWindowWidth = 1280, kWindowHeight = 720;
constexpr int32_t kViewWidth = 384, kViewHeight = 216;
// First id of placed instances.
constexpr int32_t kFirstInstanceId = 100001;
// The library the platform extension functions are bound to, looked up in
// the program's folder.
inline constexpr const char* kPlatformLibrary = "vantor_platform_services.so";

}  // namespace content
