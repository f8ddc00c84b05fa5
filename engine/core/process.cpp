#include "engine/core/process.h"

ProcessState& Process_State() {
    static ProcessState state;
    return state;
}
