// Kept for the entry, which includes this name: the start-up and shut-down
// steps now live in startup.h.
#pragma once

#include "engine/host/startup.h"
#include "engine/host/frame_step.h"
