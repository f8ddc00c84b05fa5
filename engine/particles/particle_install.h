// Start-up of the particle module: its chunk loaders and asset hooks.
#pragma once

void Particles_Install();
