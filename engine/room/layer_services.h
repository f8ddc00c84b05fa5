// What the layer code asks of the instance code: the destroy worker, which
// the layer tests watch. The default reaches the instances; tests may
// replace it and put the default back with LayerServices_Reset().
#pragma once

#include <cstdint>

class CInstance;

struct LayerServices {
    // Destroys an instance with its Destroy event (null: nothing).
    void (*destroyInstance)(CInstance* instance) = nullptr;
};

LayerServices& Layer_Services();
// Back to the defaults.
void LayerServices_Reset();
// Fills the entries still empty with the defaults (Room_Install, at start-up).
void LayerServices_Install();
