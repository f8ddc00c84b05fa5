// The live-wallpaper link: in wallpaper mode a TCP connection to the
// wallpaper host on this machine ("localhost" port 38183) that carries the
// settings definition and values out, a ping every ten seconds, and the
// host's "connected", "config_update" and "config_reset" messages in. When
// no host listens the connect fails quietly and is retried every ping
// period; nothing waits for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int32_t kWallpaperPort = 38183;
constexpr int64_t kWallpaperPingPeriodUs = 10000000;

// Start-up in wallpaper mode: makes the link and starts its connect.
void WallpaperNetwork_Init();
// Once per frame at the end of the update pass (wallpaper mode).
void WallpaperNetwork_Process();
// Whether the wallpaper shows (no host reports otherwise: always true).
bool Wallpaper_Visible();
// Sends one JSON text as a packet. Bytes written, or -1 without a link (or
// a text longer than a packet holds).
int64_t WallpaperNetwork_Send(const std::string& text);
// True while the link has a socket.
bool WallpaperNetwork_Connected();
// Handles one message text from the host; a text that is not a JSON object is
// told on the debug console and dropped.
void WallpaperNetwork_HandleMessage(const std::string& text);
// Replaces the link by a new one that connects to a port of this machine
// (tests; the game's link is made by WallpaperNetwork_Init).
void WallpaperNetwork_Open(int32_t port);
