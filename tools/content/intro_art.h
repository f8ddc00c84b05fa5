// Generated pictures of the intro sequences: a planet in a field of stars,
// a capsule falling towards the planet's surface, the story screen's
// backdrop and stars, and the outro's night sky over a hill. The same bytes
// for the same size every time.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether a sprite kind is one of the intro pictures ("starfield", "descent",
// "storyback", "storypicture", "outroback").
bool Art_IsIntroKind(const std::string& kind);
// The picture of an intro kind (frame `frame` of the story screen's
// "storyback": 0 a dark backdrop, 1 and 2 layers of stars on clear ground;
// of "storypicture", the closing pictures drawn over one another: 0 a screen,
// 1-3 a sky, 4-6 a planet, ship or station in it, 7-9 a light in the
// corner; of "outroback", frame `frame` of a loop of `frames` in which the
// stars twinkle); false for any other kind.
bool Art_IntroFrame(const std::string& kind, int32_t width, int32_t height, Picture* out, int32_t frame = 0,
                    int32_t frames = 1);

}  // namespace content
