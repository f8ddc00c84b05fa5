// New ds_maps describing the listener and the capture devices.
#include "engine/audio/audio_info_maps.h"

#include "engine/audio/audio_state.h"
#include "engine/core/console.h"
#include "engine/stdlib/ds/ds_map.h"

namespace {

// Answers audio queries by filling a newly created ds_map and returning its index. Arguments are
// checked before DsMap_Create, so a refused query returns -1 and leaves no map behind.
constexpr double kRecordingFormat = 4;  // buffer_s16
constexpr double kRecordingRate = 16000;
constexpr double kRecordingChannels = 0;  // mono

}  // namespace

int32_t Audio_ListenerDataMap(int32_t listener) {
    const CListener* l = Audio_State().listener.get();
    if (listener != 0 || l == nullptr) return -1;
    const int32_t map = DsMap_Create();
    const struct {
        const char* key;
        // The six orientation floats are split in OpenAL's order: the look-at vector first, then
        // the up vector.
        float value;
    } fields[] = {
        {"x", l->x},
        {"y", l->y},
        {"z", l->z},
        {"vx", l->vx},
        {"vy", l->vy},
        {"vz", l->vz},
        {"lookat_x", l->orientation[0]},
        {"lookat_y", l->orientation[1]},
        {"lookat_z", l->orientation[2]},
        {"up_x", l->orientation[3]},
        {"up_y", l->orientation[4]},
        {"up_z", l->orientation[5]},
    };
    for (const auto& f : fields) DsMap_AddReal(map, f.key, f.value);
    return map;
}

// The values are fixed and the listener object is not consulted, so index 0 gets a map even when
// Audio_ListenerDataMap would answer -1.
int32_t Audio_ListenerInfoMap(int32_t listener) {
    if (listener != 0) return -1;
    const int32_t map = DsMap_Create();
    DsMap_AddString(map, "name", "default");
    DsMap_AddReal(map, "mask", 1);
    DsMap_AddReal(map, "index", 0);
    return map;
}

int32_t Audio_RecorderInfoMap(int32_t device) {
    const std::vector<std::string>& devices = Audio_State().recordingDevices;
    const int32_t count = int32_t(devices.size());
    // Just past the end gets its own message. With two devices, 0 and 1 are valid, 2 is "no longer
    // attached", and 3 or -1 is "not available".
    if (device == count) {
        DebugConsole->Output("audio_get_recorder_info: device %d no longer attached\n", device);
        return -1;
    }
    if (device < 0 || device > count) {
        DebugConsole->Output("audio_get_recorder_info: device %d not available\n", device);
        return -1;
    }
    const int32_t map = DsMap_Create();
    DsMap_AddString(map, "name", devices[size_t(device)].c_str());
    DsMap_AddReal(map, "index", device);
    DsMap_AddReal(map, "data_format", kRecordingFormat);
    DsMap_AddReal(map, "sample_rate", kRecordingRate);
    DsMap_AddReal(map, "channels", kRecordingChannels);
    return map;
}
