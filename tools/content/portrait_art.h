// The speakers' portraits of the dialogue: a face in a screen, its talking
// frames opening the mouth.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Frame `frame` of a portrait: a head in the name's colour on a dark screen
// in a rim, its shape (round, square or wide) picked by the name, with two
// eyes and a mouth that is open on the odd frames and shut on the even ones,
// so that the dialogue's typing animation moves it.
Picture Art_Portrait(const std::string& name, int32_t width, int32_t height, int32_t frame);

}  // namespace content
