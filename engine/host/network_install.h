// The shut-down of every socket, the wallpaper link and the HTTP workers at
// the game's end (the wallpaper host's visibility reaches the frame tick
// through the host provider).
#pragma once

void Network_ShutDownAll();
