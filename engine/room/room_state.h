// The room area's one set of run-time state: the room table with the live
// rooms, the cameras and the view-area cache, the instances carried between
// rooms, the view mappings, the room draw's record with the GUI size, and
// the layers' module-wide values. Internal to engine/room: included by its
// .cpp files and by tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/room/gui_size.h"
#include "engine/room/layer/layer_internal.h"
#include "engine/room/room.h"
#include "engine/room/room_draw_state.h"
#include "engine/room/view_mapping.h"

class CCamera;
class CInstance;

// The whole run-time state of the room area; Room_ResetState() brings it
// back to its start-up values.
struct RoomState {
    // The room table (room_table.cpp): the rooms of the data file and those
    // scripts add, their names and order, the live rooms being run, the
    // current room's index and the last tile id given out. Filled by the
    // ROOM loader and the header, emptied by Room_FreeAll.
    struct Tables {
        std::vector<std::unique_ptr<CRoom>> rooms;
        std::vector<std::string> names;
        std::vector<bool> named;  // a name slot is filled
        std::vector<int32_t> order;
        std::vector<std::unique_ptr<CRoom>> runRooms;
        int32_t currentIndex = -1;
        int32_t lastTileId = 0;
    } tables;

    // The camera table (camera.cpp): cameras by slot (every camera's id is
    // its slot), the active one, the quick slots of the views, the fallback
    // camera and the instance camera scripts run as. Made by rooms' views
    // and scripts, freed by Camera_ResetAll.
    struct Cameras {
        CCamera* active = nullptr;
        CInstance* scriptInstance = nullptr;
        std::vector<CCamera*> cameras = std::vector<CCamera*>(1, nullptr);
        CCamera* quick[9] = {};
        int32_t firstAutoSlot = 0;
        // Every slot below this one holds a camera: a new camera's search for
        // a free slot starts here (every view of every room makes one at load).
        int32_t freeFrom = 0;
        int32_t lastFoundIndex = -1;
        CCamera* fallback = nullptr;
        int32_t defaultId = -1;
    } cameras;

    // The view-area cache (camera_view.cpp): private cameras the view-area
    // queries made, stamped with the frame they were made in.
    struct ViewAreaCacheEntry {
        CCamera* camera = nullptr;  // a private record, not in the table
        int32_t stamp = -1;         // -1: free
    };
    static constexpr int kViewAreaCacheSize = 16;
    ViewAreaCacheEntry viewAreaCache[kViewAreaCacheSize];

    // The persistent instances carried from the room that ended to the next
    // (room_lifecycle.cpp), with the names of their layers.
    struct Lifecycle {
        struct CarriedInstance {
            CInstance* instance;
            std::string layerName;
            bool hasLayerName;
        };
        std::vector<CarriedInstance> carried;
    } lifecycle;

    // The view mappings (view_mapping.cpp): the ports of the frame's views,
    // the scales and the sizes window points map through. The window-mouse
    // hook is installed by the host and kept by the reset.
    ViewMappingState viewMapping;

    // The room draw's record (room_draw_state.h) and the GUI layer's size
    // settings (gui_size.cpp). The GUI's recompute hook is installed by the
    // drawing and kept by the reset.
    RoomDrawState draw;
    GuiSizeState gui;

    // The layers' module-wide values (layer/layer_pool.cpp): ids, the target
    // room, the tile mask, the layer script instance and the depth changes
    // waiting for the flush; and the depth layer_force_draw_depth forces
    // (layer/layer_builtins.cpp).
    LayerGlobals layers;
    struct ForcedDepth {
        bool forced = false;
        float depth = 0.0f;
    } forcedDepth;

    // The changes to the layers' elements so far (Layer_ElementChanges,
    // layer/layer.h): it only goes up, so the reset leaves it.
    uint64_t elementChanges = 0;
};

// The one record, defined in room_state.cpp.
extern RoomState g_roomState;
constexpr RoomState& Room_State() { return g_roomState; }

// Brings the whole room area back to its start-up state: frees the rooms,
// the cameras and the view-area cache, releases the carried instances,
// resets the layers' values and pools, the view mappings, the room draw's
// record and the GUI size (shut-down, restart, tests). Installed hooks stay.
void Room_ResetState();
