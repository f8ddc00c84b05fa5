// Hooks the graphics device and frame into start-up, the frame tick and
// shut-down.
#pragma once

// Fills the start-up services and frame hooks of the graphics layer that are
// still empty (an embedding test's own entries are kept).
void Graphics_Install();
// Releases the device and everything on it (shut-down).
void Graphics_ShutDown();
