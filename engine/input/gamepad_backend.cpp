// Pad devices into the gamepad table: controller slots and raw slots.
#include "engine/input/gamepad_backend.h"

#include <vector>

#include "engine/core/process.h"
#include "engine/core/console.h"
#include "engine/datafile/general_settings.h"
#include "engine/input/gamepad.h"
#include "engine/input/gamepad_mapping.h"
#include "engine/input/input_state.h"
#include "platform/gamepad/pad_system.h"
#include "platform/window/window_system.h"

namespace {

// Feeds pads into the gamepad table by two routes: controllers take the first slots, while raw
// devices borrow records from a free list. Gamepad_XInputLoad and then Gamepad_Init must have run
// before rescans and updates do anything. Gamepad_Rescan matches the device list against the open
// devices; Gamepad_Update reads those devices into their records and sends the controllers'
// vibration levels out. Both work on one backend state, whose record pointers do not own anything,
// as the table does. The two map functions turn button and axis constants into codes that suit the
// slot.
constexpr int32_t kControllerButtons = 16;
constexpr int32_t kControllerAxes = 4;
constexpr uint64_t kControllerUsageBit = uint64_t{1} << 2;
constexpr int32_t kRawButtons = 128;
constexpr int32_t kRawAxes = 40;

using RawDevice = InputState::PadBackend::RawDevice;
using BackendState = InputState::PadBackend;

BackendState& Pads() { return Input_State().padBackend; }

bool RawEnabled() { return !Process_Settings().directInputDisabled; }

bool Listed(const std::vector<PadDeviceInfo>& list, int32_t id) {
    for (const PadDeviceInfo& d : list)
        if (d.instanceId == id) return true;
    return false;
}

bool ControllerAssigned(int32_t id) {
    for (int32_t s : Pads().controllerIds)
        if (s == id) return true;
    return false;
}

// Frees the slots of vanished devices first, so a device new in the same list can take them. A
// device still listed keeps its slot.
void RescanControllers(const std::vector<PadDeviceInfo>& list) {
    for (int32_t slot = 0; slot < GAMEPAD_CONTROLLER_SLOTS; ++slot) {
        int32_t& id = Pads().controllerIds[slot];
        if (id < 0 || Listed(list, id)) continue;
        PadSystem_Close(id);
        id = -1;
        if (CGamepad* pad = Gamepad_Get(slot)) {
            pad->SetDescription("");
            pad->SetConnected(false);
        }
    }
    for (const PadDeviceInfo& d : list) {
        if (!d.isController || ControllerAssigned(d.instanceId)) continue;
        for (int32_t slot = 0; slot < GAMEPAD_CONTROLLER_SLOTS; ++slot) {
            if (Pads().controllerIds[slot] >= 0) continue;
            // A device that will not open is given up for this scan without trying the other
            // slots. With all slots taken the loop runs out and the device stays unassigned.
            if (!PadSystem_Open(d.instanceId, true)) break;
            Pads().controllerIds[slot] = d.instanceId;
            if (CGamepad* pad = Gamepad_Get(slot)) {
                pad->SetConnected(true);
                pad->SetDescription("XInput STANDARD GAMEPAD");
            }
            break;
        }
    }
}

// Takes the record on top of the free list. With none left the device's record is untouched, and
// PollRaw reads but does not publish a device whose record is null.
void GiveRecord(RawDevice* device, const PadDeviceInfo& info) {
    if (Pads().freeRecords.empty()) return;
    device->record = Pads().freeRecords.back();
    Pads().freeRecords.pop_back();
    // SetGUID looks up the mapping, so it must run before Mapping() is asked for the name.
    device->record->SetGUID(info.guid);
    const GamepadMapping* mapping = device->record->Mapping();
    device->record->SetDescription(mapping != nullptr ? mapping->name.c_str() : info.name.c_str());
}

void RescanRaw(const std::vector<PadDeviceInfo>& list) {
    std::vector<RawDevice> kept;
    for (RawDevice& old : Pads().devices) {
        if (Listed(list, old.instanceId)) {
            kept.push_back(old);
            continue;
        }
        if (old.record != nullptr) {
            old.record->SetConnected(false);
            old.record->SetDescription("");
            // Only the pointer goes back to the free list; the table still owns the record. Being
            // on top, the last one freed goes first to a new device found below.
            Pads().freeRecords.push_back(old.record);
        }
        PadSystem_Close(old.instanceId);
    }
    Pads().devices = std::move(kept);
    for (const PadDeviceInfo& info : list) {
        if (info.isController) continue;
        bool known = false;
        for (const RawDevice& d : Pads().devices) known = known || d.instanceId == info.instanceId;
        if (known || !PadSystem_Open(info.instanceId, false)) continue;
        RawDevice device;
        device.instanceId = info.instanceId;
        device.name = info.name;
        GiveRecord(&device, info);
        // The record is not marked connected yet; PollRaw does that after the first good read.
        Pads().devices.push_back(device);
    }
}

void PollRaw() {
    PadRawState raw;
    std::vector<float> buttons, axes;
    std::vector<int32_t> hats;
    for (RawDevice& device : Pads().devices) {
        if (!PadSystem_ReadRaw(device.instanceId, &raw)) {
            if (device.record != nullptr) device.record->SetConnected(false);
            // The lost flag limits the message to one per loss, and a successful read clears it.
            if (!device.lost) ReleaseConsole->Output("Lost device -> %s - %08x\n", device.name.c_str(), 0u);
            device.lost = true;
            continue;
        }
        device.lost = false;
        if (device.record == nullptr) continue;
        const size_t nb = raw.buttons.size() < kRawButtons ? raw.buttons.size() : kRawButtons;
        const size_t na = raw.axes.size() < kRawAxes ? raw.axes.size() : kRawAxes;
        buttons.assign(nb, 0.0f);
        axes.assign(na, 0.0f);
        hats.assign(raw.hats.begin(), raw.hats.end());
        for (size_t i = 0; i < nb; ++i) buttons[i] = raw.buttons[i] ? 1.0f : 0.0f;
        for (size_t i = 0; i < na; ++i) {
            // 32767 gives exactly 1, while -32768 gives about -1.00003 and is clamped to -1.
            const float v = static_cast<float>(raw.axes[i]) / 32767.0f;
            axes[i] = v < -1.0f ? -1.0f : v;
        }
        const int32_t b = static_cast<int32_t>(nb), a = static_cast<int32_t>(na), h = static_cast<int32_t>(hats.size());
        if (const GamepadMapping* mapping = device.record->Mapping()) {
            GamepadMapping_Apply(*mapping, device.record, axes.data(), a, buttons.data(), b, hats.data(), h);
        } else {
            // The record must take the device's counts before the update, which copies as many
            // values as the record holds.
            device.record->ResizeWithHats(b, a, h);
            device.record->UpdateWithHats(buttons.data(), axes.data(), hats.data());
        }
        // Connecting after the values are stored means the discovered event is posted with them
        // already in place.
        device.record->SetConnected(true);
    }
}

// Bit 2 of the data file's usage flags lets the controller slots be probed
// and read.
bool ControllersEnabled() { return (GeneralInfo_State().featureFlags & kControllerUsageBit) != 0; }

// The controller slots read only while the game window is active (or when
// there is no window at all).
bool ControllersReadable() {
    if (!WindowSystem_IsInstalled()) return true;
    IWindowSystem& system = WindowSystem_Get();
    return !system.HasWindow() || system.HasFocus();
}

void PollControllers() {
    float buttons[kControllerButtons];
    float axes[kControllerAxes];
    for (int32_t slot = 0; slot < GAMEPAD_CONTROLLER_SLOTS; ++slot) {
        CGamepad* pad = Gamepad_Get(slot);
        const int32_t id = Pads().controllerIds[slot];
        if (pad == nullptr || id < 0 || !pad->Connected()) continue;
        PadControllerState state;
        if (!PadSystem_ReadController(id, &state)) {
            pad->SetDescription("");
            pad->SetConnected(false);
            continue;
        }
        for (int32_t b = 0; b < kControllerButtons; ++b) buttons[b] = (state.buttons >> b) & 1 ? 1.0f : 0.0f;
        // The triggers replace whatever bits 10 and 11 gave above. A level of 255 reads as about
        // 0.996.
        buttons[10] = static_cast<float>(state.leftTrigger) / 256.0f;
        buttons[11] = static_cast<float>(state.rightTrigger) / 256.0f;
        for (int32_t a = 0; a < kControllerAxes; ++a) axes[a] = static_cast<float>(state.thumb[a]) / 32768.0f;
        pad->Update(buttons, axes);
        // The motors get the levels every frame while they run, and once when they stop.
        const uint16_t low = static_cast<uint16_t>(pad->VibrationLeft() * 65535.0f);
        const uint16_t high = static_cast<uint16_t>(pad->VibrationRight() * 65535.0f);
        uint32_t& sent = Pads().rumbleSent[slot];
        // Packs both motors into one word, so a single test against 0 covers the pair: left 0.5
        // and right 0 give low 32767 and levels 0x7FFF0000.
        const uint32_t levels = (static_cast<uint32_t>(low) << 16) | high;
        if (levels != 0 || sent != 0) PadSystem_Rumble(id, low, high);
        sent = levels;
    }
}

}  // namespace

bool Gamepad_XInputLoad() {
    Pads().loaded = PadSystem_Start();
    return Pads().loaded;
}

bool Gamepad_XInputLoaded() { return Pads().loaded; }

void Gamepad_WarnNoXInput() {
    if (Pads().loaded || Pads().warned) return;
    DebugConsole->Output("!!!!! %s not found. Gamepad support disabled", "xinput1_3.dll");
    Pads().warned = true;
}

// Call Gamepad_XInputLoad first, since the closing rescan returns at once unless the backend is
// loaded. A second call does nothing until Gamepad_Shutdown has reset the state.
void Gamepad_Init() {
    if (Pads().initialised) return;
    Pads().initialised = true;
    const bool raw = RawEnabled();
    // Sized before any Gamepad_SetSlot, which deletes a record whose slot lies outside the table.
    Gamepad_SetCount(GAMEPAD_CONTROLLER_SLOTS + (raw ? GAMEPAD_RAW_RECORDS : 0));
    for (int32_t slot = 0; slot < GAMEPAD_CONTROLLER_SLOTS; ++slot)
        Gamepad_SetSlot(slot, new CGamepad(kControllerButtons, kControllerAxes));
    if (raw) {
        for (int32_t i = 0; i < GAMEPAD_RAW_RECORDS; ++i) {
            auto* record = new CGamepad(kRawButtons, kRawAxes);
            Pads().rawRecords.push_back(record);
            Gamepad_SetSlot(GAMEPAD_CONTROLLER_SLOTS + i, record);
        }
        // Reversed so that back() hands out the lowest raw slot first.
        Pads().freeRecords.assign(Pads().rawRecords.rbegin(), Pads().rawRecords.rend());
    }
    Gamepad_Rescan();
}

void Gamepad_Rescan() {
    if (!Pads().loaded || !Pads().initialised) return;
    std::vector<PadDeviceInfo> list;
    PadSystem_ListDevices(&list);
    if (ControllersEnabled()) RescanControllers(list);
    if (RawEnabled()) RescanRaw(list);
}

void Gamepad_Update() {
    if (!Pads().loaded || !Pads().initialised) return;
    PadSystem_Update();
    if (RawEnabled()) PollRaw();
    if (ControllersEnabled() && ControllersReadable()) PollControllers();
}

// Order matters: devices close before the pad system stops, and the table goes before the
// mappings, because a record's destructor reads inList of its mapping. Resetting the state last
// drops the stale record pointers and lets Gamepad_Init run again.
void Gamepad_Shutdown() {
    for (RawDevice& d : Pads().devices) PadSystem_Close(d.instanceId);
    for (int32_t id : Pads().controllerIds)
        if (id >= 0) PadSystem_Close(id);
    Gamepad_FreeTable();
    GamepadMapping_FreeAll();
    PadSystem_Stop();
    Pads() = BackendState{};
}

// Values below 32768 are plain codes and pass through. 32769 is button 12 on a controller slot and
// 0 on a raw one; larger values outside 32769..32784, and 32768 itself, give 0 on a controller
// slot and come back unchanged on a raw one.
int32_t Gamepad_MapButton(int32_t slot, int32_t value) {
    if (value < 32768) return value;
    static constexpr int32_t kController[16] = {12, 13, 14, 15, 8, 9, 10, 11, 5, 4, 6, 7, 0, 1, 2, 3};
    const bool known = value >= 32769 && value <= 32784;
    if (slot >= 0 && slot < GAMEPAD_CONTROLLER_SLOTS) return known ? kController[value - 32769] : 0;
    return known ? value - 32769 : value;
}

// On a controller slot 32786 becomes 1 with the negate bit, 0x8001, so CGamepad::AxisValue returns
// axis 1 with its sign flipped; on a raw slot it is plain 1.
int32_t Gamepad_MapAxis(int32_t slot, int32_t value) {
    if (value < 32768) return value;
    if (slot >= 0 && slot < GAMEPAD_CONTROLLER_SLOTS) {
        switch (value) {
            case 32785: return 0;
            case 32786: return 1 | GAMEPAD_CODE_NEGATE;
            case 32787: return 2;
            case 32788: return 3 | GAMEPAD_CODE_NEGATE;
            default: return 0;
        }
    }
    return value >= 32785 && value <= 32788 ? value - 32785 : value;
}
