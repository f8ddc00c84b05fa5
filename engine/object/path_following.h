// Path following: starting and ending it on an instance, and the per-frame
// step of the motion pass that moves the instance along its path.
#pragma once

#include <cstdint>

class CInstance;

// Starts following `path` (or ends following for path < 0). An invalid path,
// a path of length 0 or a negative scale leaves path_index at -1.
void Path_StartPath(CInstance* instance, int32_t path, float speed, float scale, float orientation, bool relative,
                    int32_t endAction);
// One frame of following; true when an end of the path was met this step
// with a path speed other than 0 (the caller fires Path End).
bool Path_StepPath(CInstance* instance);
