// Fills the frame, tick and start-up entries of the networking: the network
// poll, the wallpaper link, the socket and HTTP shut-down, sprite downloads.
#pragma once

void Network_Install();
