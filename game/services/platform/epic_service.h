// The Epic online service's operations. No Epic extension is bound in this
// build: every operation answers through the engine's stub builtin of its
// result kind (a number 0, or the empty text), and no request leaves the program.
#pragma once

#include <utility>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"

namespace epic {

// An operation whose result is a number.
template <typename... Args>
CValue Number(ScriptFrame& frame, Args&&... args) {
    return frame.call(fn_extension_stubfunc_real, std::forward<Args>(args)...);
}

// An operation whose result is a text, a handle or a record.
template <typename... Args>
CValue Text(ScriptFrame& frame, Args&&... args) {
    return frame.call(fn_extension_stubfunc_string, std::forward<Args>(args)...);
}

}  // namespace epic
