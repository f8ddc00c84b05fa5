// Start-up of the particle module: its chunk loaders and the entries it
// fills in the frame, layer, room, start-up and asset-name tables.
#pragma once

void Particles_Install();
