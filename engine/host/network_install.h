// The networking's entries: the wallpaper host's visibility answer for the
// frame tick and sprite downloads for the assets (Network_Install), and the
// shut-down of every socket, the wallpaper link and the HTTP workers at the
// game's end (Network_ShutDownAll).
#pragma once

void Network_Install();
void Network_ShutDownAll();
