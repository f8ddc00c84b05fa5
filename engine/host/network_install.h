// The networking's entries: the wallpaper host's visibility answer for the
// frame tick and sprite downloads for the assets (Network_Install). The
// game's end brings the networking back with Net_ResetState
// (engine/net/net_state.h).
#pragma once

void Network_Install();
