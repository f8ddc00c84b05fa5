// The profiler until it is built: the frame passes' markers record nothing.
#pragma once

// Fills the profiler entries of the frame-pass table.
void Profiler_InstallNull();
