// os_get_info (a ds_map of the graphics adapter and the machine) and
// application_get_position (where the application surface sits in the window).
#include <string>

#include "engine/code/function_table.h"
#include "engine/graphics/device.h"
#include "engine/host/os_builtins.h"
#include "engine/room/view_mapping.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/value/value.h"
#include "platform/gpu/gpu_device.h"

namespace {

// Adds a pointer under a text key. The key is a string value made here, so it is released once Add
// has returned; the pointer value gets no such release.
void AddPointer(CDS_Map* map, const char* key, void* pointer) {
    RValue name;
    RValue_InitUndefined(&name);
    RValue_SetString(&name, key);
    RValue value;
    RValue_InitPtr(&value, pointer);
    map->Add(&name, &value);
    RValue_FreeIfNeeded(&name);
}

}  // namespace

int32_t OS_GetInfoMap() {
    const int32_t index = DsMap_Create();
    // Held until the function returns, so the lookup and all the additions happen under one lock.
    DsLock lock;
    CDS_Map* map = DsMap_Get(index);
    // Without a map there is nothing to fill, but the index is still returned as it came.
    if (map == nullptr) return index;
    GpuAdapterDesc adapter;
    IGpuDevice* device = GR_Gpu_Device();
    if (device != nullptr) device->GetAdapterDesc(&adapter);
    // Forces an end inside the array, so a description that fills it completely is not read past
    // its last byte.
    adapter.description[sizeof(adapter.description) - 1] = '\0';
    map->AddByName("video_adapter_description", 0, adapter.description);
    map->AddByName("video_adapter_vendorid", adapter.vendorId, nullptr);
    map->AddByName("video_adapter_deviceid", 0, nullptr);
    map->AddByName("video_adapter_subsysid", 0, nullptr);
    map->AddByName("video_adapter_revision", 0, nullptr);
    // A double holds whole numbers exactly up to 2 to the power 53, far above any real memory size
    // in bytes.
    map->AddByName("video_adapter_dedicatedvideomemory", static_cast<double>(adapter.dedicatedVideoMemory), nullptr);
    map->AddByName("video_adapter_dedicatedsystemmemory", 0, nullptr);
    map->AddByName("video_adapter_sharedsystemmemory", 0, nullptr);
    // The three pointer keys are added even when there is no device, so a script finds the key and
    // must check the value.
    AddPointer(map, "video_d3d11_device", device);
    AddPointer(map, "video_d3d11_context", GR_Gpu_Context());
    AddPointer(map, "video_d3d11_swapchain", GR_Gpu_SwapChain());
    return index;
}

namespace {

BUILTIN(F_OsGetInfo) {
    // The lock taken inside has been released by now; the additions below reach the map again
    // through its index.
    const int32_t index = OS_GetInfoMap();
    std::string id = OS_GetDeviceId();
    // With no usable machine id the "udid" key is left out altogether, so scripts must test for it
    // before reading.
    if (id != "NOT SUPPORTED" && !id.empty()) {
        if (id.size() > 2047) id.resize(2047);
        DsMap_AddString(index, "udid", id.c_str());
    }
    DsMap_AddReal(index, "is64bit", 1);
    // Each call builds a new map and nothing here destroys it, so a script calling this repeatedly
    // should destroy each one when done.
    RValue_AssignReal(result, index);
}

BUILTIN(F_ApplicationGetPosition) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    View_GetAppSurfaceRect(&left, &top, &right, &bottom);
    // The four elements are edges in the order left, top, right, bottom, not a position with a
    // width and height.
    RefArray* array = RValue_SetNewArray(result, 4);
    RValue_AssignReal(&array->m_elements[0], left);
    RValue_AssignReal(&array->m_elements[1], top);
    RValue_AssignReal(&array->m_elements[2], right);
    RValue_AssignReal(&array->m_elements[3], bottom);
}

}  // namespace

void OS_RegisterInfoBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"os_get_info", F_OsGetInfo, 0},
        {"application_get_position", F_ApplicationGetPosition, 0},
    };
    RegisterBuiltins(kEntries);
}
