// What ends a weather drop: solid ground, water or a weather stopper.
#pragma once

#include "game/asset_ids.h"

// The object every weather drop stops on besides ground and water.
constexpr int kWeatherStopper = obj::weather_stopper;
