// Installs the data structures into the tables through which lower layers
// reach them, and registers every data-structure and JSON builtin.
#pragma once

// Fills the data-structure entries of the skeleton, sequence, frame-pass,
// world, motion-grid, collision-list and GPU-state tables.
void DataStructures_Install();

// Every ds_*, json_* and secure-map builtin.
void DS_RegisterAllBuiltins();
