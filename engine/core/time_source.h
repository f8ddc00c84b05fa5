// The game-speed time source: the clock the main loop paces by when the game
// was built with the newer (version-2) runtime. With a rate it advances a
// fixed step per tick; without one it follows the real clock.
#pragma once

#include <cstdint>

struct GameSpeedSource {
    int64_t gameTime = 0;   // µs accumulated while not paused
    int64_t last = 0;       // µs, time of this source's last tick
    bool paused = false;
    double rate = 0.0;      // frames per second; 0 or below: follow the clock
    int64_t lastDelta = 0;  // µs, the step of the last tick
};

GameSpeedSource& TimeSource_State();

void TimeSource_Tick();
// The rate when above 0; else 1,000,000 / last delta when that is above 0;
// else 30.
double TimeSource_GetFPS();
// Sets the rate and restarts the source (game time 0, not paused).
void TimeSource_SetFPS(double rate);
// Restarts the source at its current rate.
void TimeSource_Reset();
