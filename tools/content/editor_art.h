// The block editor's switches and marks:
//   editorswitch:play  a switch post on the bottom row whose screen shows a
//                      play arrow in frame 0 and a pencil (edit) in frame 1
//   editorswitch:load  the same post showing two arrows round a circle: reload
//   waypoint           a marker ring round a cross, centred
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is an editor kind.
bool Art_IsEditorKind(const std::string& kind);
// Frame `frame` of an editor sprite into `out`; false (and `out` untouched)
// when the kind is not one.
bool Art_EditorFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out);

}  // namespace content
