// The committed content folder, found from the test program's own place.
#pragma once

#include <string>

#include "engine/core/process_services.h"

inline std::string Tests_ContentFolder() {
    const std::string program = Runner_GetProgramPath();
    return program.substr(0, program.rfind('/') + 1) + VANTOR_CONTENT_FROM_TESTS;
}
