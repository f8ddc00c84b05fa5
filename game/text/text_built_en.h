// The English texts put together from fragments or chosen by a flag.
#pragma once

#include <cstdint>

#include "game/text/text_fragments.h"

// Sets *out to the English built or flag text of the id and returns true;
// false when the id has a fixed text or none.
bool text_built_en(ScriptFrame& frame, int32_t id, TextFragments& f, CValue* out);
