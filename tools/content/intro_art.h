// Generated pictures of the intro sequences: a planet in a field of stars, and
// a capsule falling towards the planet's surface. Opaque, the same bytes for
// the same size every time.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether a sprite kind is one of the intro pictures ("starfield", "descent").
bool Art_IsIntroKind(const std::string& kind);
// The picture of an intro kind; false for any other kind.
bool Art_IntroFrame(const std::string& kind, int32_t width, int32_t height, Picture* out);

}  // namespace content
