// The generated header of asset constants (obj::, rm::, spr::, snd::, fnt::,
// pth::, shd::, ext::) through which game code names every asset.
#pragma once

#include <string>

#include "tools/content/manifest.h"

namespace content {

// The header's text; the same manifest always gives the same bytes.
std::string AssetIds_Header(const Manifest& manifest);

}  // namespace content
