// The extension runner interface's services of the data structures, buffers
// and asynchronous events (RunnerServices of engine/code/runner_interface.h).
#pragma once

// Fills every entry of RunnerInterface_Services(); called at start-up.
void RunnerServices_Install();
