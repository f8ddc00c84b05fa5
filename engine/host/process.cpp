/*
 * Holds the one ProcessState, built on the first call.
 */
#include "engine/host/process.h"

ProcessState& Process_State() {
    static ProcessState state;
    return state;
}
