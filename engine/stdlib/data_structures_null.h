// The data structures (ds_list, ds_map, ds_grid) until they are built: none
// exists, none can be made, and the data-structure lock guards nothing.
#pragma once

// Fills the data-structure entries of the skeleton, sequence, frame-pass,
// event, grid and collision-list tables.
void DataStructures_InstallNull();
