// SDL2 joysticks and game controllers behind the gamepad layer.
#include <SDL2/SDL.h>

#include <map>

#include "platform/gamepad/pad_system.h"

namespace {

// A device opened as a controller has both pointers set, and the joystick is then borrowed from
// the controller: closing the controller releases it. A null controller marks a raw joystick,
// whose handle is closed itself.
struct OpenDevice {
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr;
};

bool g_started = false;
// Keyed by instance id. An entry outlives the detaching of its device and stays until
// PadSystem_Close or PadSystem_Stop removes it; the read functions ask SDL whether the device is
// still attached.
std::map<int32_t, OpenDevice> g_open;
std::map<int32_t, SDL_Joystick*> g_virtual;  // the handles that drive virtual devices

// Turns SDL's Y axis, which grows downward, into one that grows upward. Negating -32768 would give
// 32768, which does not fit 16 bits, so it becomes 32767.
int16_t NegateAxis(int16_t v) { return v == -32768 ? 32767 : static_cast<int16_t>(-v); }

// Scales 0..32767 to 0..255, rounding down: 16384 gives 127 and 32767 gives 255. The product needs
// 32 bits, and negative values count as released.
uint8_t TriggerByte(int16_t v) { return v <= 0 ? 0 : static_cast<uint8_t>(static_cast<int32_t>(v) * 255 / 32767); }

// Diagonals set two bits: up and right together give 3. SdlHat is the inverse, and drops bits
// above the lowest four.
uint8_t HatBits(Uint8 hat) {
    uint8_t bits = 0;
    if (hat & SDL_HAT_UP) bits |= 1;
    if (hat & SDL_HAT_RIGHT) bits |= 2;
    if (hat & SDL_HAT_DOWN) bits |= 4;
    if (hat & SDL_HAT_LEFT) bits |= 8;
    return bits;
}

Uint8 SdlHat(uint8_t bits) {
    Uint8 hat = SDL_HAT_CENTERED;
    if (bits & 1) hat |= SDL_HAT_UP;
    if (bits & 2) hat |= SDL_HAT_RIGHT;
    if (bits & 4) hat |= SDL_HAT_DOWN;
    if (bits & 8) hat |= SDL_HAT_LEFT;
    return hat;
}

// SDL's device indices shift as devices come and go, so an index is looked up from the stable
// instance id right before it is used and is never stored.
int DeviceIndexOf(int32_t instanceId) {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == instanceId) return i;
    return -1;
}

// Gives null for an id that PadSystem_AttachVirtual did not hand out or that has been detached,
// which turns the three setters below into no-ops.
SDL_Joystick* VirtualHandle(int32_t instanceId) {
    auto it = g_virtual.find(instanceId);
    return it != g_virtual.end() ? it->second : nullptr;
}

}  // namespace

bool PadSystem_Start() {
    // A repeated start must not initialise again: SDL counts subsystem starts, and PadSystem_Stop
    // quits just once.
    if (g_started) return true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return false;
    g_started = true;
    return true;
}

void PadSystem_Stop() {
    if (!g_started) return;
    // Device handles have to be closed while the subsystems still run, so both maps are emptied
    // before SDL_QuitSubSystem.
    for (auto& [id, device] : g_open) {
        if (device.controller != nullptr) SDL_GameControllerClose(device.controller);
        else if (device.joystick != nullptr) SDL_JoystickClose(device.joystick);
    }
    g_open.clear();
    for (auto& [id, joystick] : g_virtual) SDL_JoystickClose(joystick);
    g_virtual.clear();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    g_started = false;
}

bool PadSystem_Started() { return g_started; }

// One joystick update serves the game controllers too: SDL_GameControllerUpdate
// is that same update again (with its device poll).
void PadSystem_Update() {
    if (!g_started) return;
    SDL_JoystickUpdate();
}

void PadSystem_ListDevices(std::vector<PadDeviceInfo>* out) {
    out->clear();
    if (!g_started) return;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        PadDeviceInfo info;
        info.instanceId = SDL_JoystickGetDeviceInstanceID(i);
        // A negative id means the index no longer names a device, so there is nothing that
        // PadSystem_Open could find later.
        if (info.instanceId < 0) continue;
        const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(i);
        for (int b = 0; b < 16; ++b) info.guid[b] = guid.data[b];
        const char* name = SDL_JoystickNameForIndex(i);
        // SDL may have no name for a device, and a std::string must not be built from a null
        // pointer.
        info.name = name != nullptr ? name : "";
        info.isController = SDL_IsGameController(i) == SDL_TRUE;
        info.vendor = SDL_JoystickGetDeviceVendor(i);
        info.product = SDL_JoystickGetDeviceProduct(i);
        out->push_back(std::move(info));
    }
}

bool PadSystem_Open(int32_t instanceId, bool asController) {
    if (!g_started) return false;
    // An open device keeps the mode it was opened in, whatever asController says; close it first
    // to change between controller and raw.
    if (g_open.count(instanceId) != 0) return true;
    const int index = DeviceIndexOf(instanceId);
    if (index < 0) return false;
    OpenDevice device;
    if (asController) {
        device.controller = SDL_GameControllerOpen(index);
        if (device.controller == nullptr) return false;
        // Keeping the controller's joystick lets PadSystem_ReadRaw serve devices opened as
        // controllers too.
        device.joystick = SDL_GameControllerGetJoystick(device.controller);
    } else {
        device.joystick = SDL_JoystickOpen(index);
        if (device.joystick == nullptr) return false;
    }
    g_open[instanceId] = device;
    return true;
}

void PadSystem_Close(int32_t instanceId) {
    auto it = g_open.find(instanceId);
    if (it == g_open.end()) return;
    if (it->second.controller != nullptr) SDL_GameControllerClose(it->second.controller);
    else SDL_JoystickClose(it->second.joystick);
    g_open.erase(it);
}

// The state is gathered in a local record and copied out at the end, so a false return leaves the
// caller's record as it was.
bool PadSystem_ReadController(int32_t instanceId, PadControllerState* out) {
    auto it = g_open.find(instanceId);
    if (it == g_open.end() || it->second.controller == nullptr) return false;
    SDL_GameController* c = it->second.controller;
    if (SDL_GameControllerGetAttached(c) != SDL_TRUE) return false;
    struct Bit {
        SDL_GameControllerButton button;
        uint16_t bit;
    };
    // Buttons without an entry here, such as the guide button, are not reported. Holding A and
    // Start gives 0x1010.
    static constexpr Bit kBits[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_DPAD_UP},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_DPAD_LEFT},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_DPAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_START, PAD_START},           {SDL_CONTROLLER_BUTTON_BACK, PAD_BACK},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, PAD_LEFT_THUMB},  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PAD_RIGHT_THUMB},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PAD_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PAD_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_A, PAD_A},                   {SDL_CONTROLLER_BUTTON_B, PAD_B},
        {SDL_CONTROLLER_BUTTON_X, PAD_X},                   {SDL_CONTROLLER_BUTTON_Y, PAD_Y},
    };
    PadControllerState state;
    for (const Bit& b : kBits)
        if (SDL_GameControllerGetButton(c, b.button)) state.buttons |= b.bit;
    state.leftTrigger = TriggerByte(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    state.rightTrigger = TriggerByte(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    state.thumb[0] = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    state.thumb[1] = NegateAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    state.thumb[2] = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
    state.thumb[3] = NegateAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
    *out = state;
    return true;
}

bool PadSystem_ReadRaw(int32_t instanceId, PadRawState* out) {
    auto it = g_open.find(instanceId);
    if (it == g_open.end() || it->second.joystick == nullptr) return false;
    SDL_Joystick* j = it->second.joystick;
    if (SDL_JoystickGetAttached(j) != SDL_TRUE) return false;
    const int buttons = SDL_JoystickNumButtons(j);
    const int axes = SDL_JoystickNumAxes(j);
    const int hats = SDL_JoystickNumHats(j);
    // SDL reports a failed count as a negative number, which becomes an empty list; the loops
    // below then do not run.
    out->buttons.resize(buttons > 0 ? buttons : 0);
    out->axes.resize(axes > 0 ? axes : 0);
    out->hats.resize(hats > 0 ? hats : 0);
    for (int i = 0; i < buttons; ++i) out->buttons[i] = SDL_JoystickGetButton(j, i) ? 1 : 0;
    for (int i = 0; i < axes; ++i) out->axes[i] = SDL_JoystickGetAxis(j, i);
    for (int i = 0; i < hats; ++i) out->hats[i] = HatBits(SDL_JoystickGetHat(j, i));
    return true;
}

void PadSystem_Rumble(int32_t instanceId, uint16_t low, uint16_t high) {
    auto it = g_open.find(instanceId);
    // Only devices opened as controllers rumble; an unknown id or a raw joystick is silently
    // passed over.
    if (it == g_open.end() || it->second.controller == nullptr) return;
    // Each frame renews the levels; a duration of a second outlives a frame.
    SDL_GameControllerRumble(it->second.controller, low, high, 1000);
}

void PadSystem_BuiltinMappings(std::vector<std::string>* out) {
    out->clear();
    if (!g_started) return;
    const int count = SDL_GameControllerNumMappings();
    for (int i = 0; i < count; ++i) {
        char* mapping = SDL_GameControllerMappingForIndex(i);
        if (mapping == nullptr) continue;
        out->emplace_back(mapping);
        // SDL allocates each mapping string for the caller, so it is released once its text has
        // been copied.
        SDL_free(mapping);
    }
}

std::string PadSystem_MappingForGuid(const uint8_t guid[16]) {
    if (!g_started) return "";
    SDL_JoystickGUID g;
    for (int b = 0; b < 16; ++b) g.data[b] = guid[b];
    char* mapping = SDL_GameControllerMappingForGUID(g);
    if (mapping == nullptr) return "";
    std::string text = mapping;
    SDL_free(mapping);
    return text;
}

// The three counts matter only for a raw joystick; a controller gets SDL's full set of axes and
// buttons and no hats.
int32_t PadSystem_AttachVirtual(bool controller, int32_t axes, int32_t buttons, int32_t hats) {
    if (!g_started) return -1;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    if (controller) {
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // One bit for each button or axis present. With six axes, (1 << 6) - 1 gives 0x3F.
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Virtual Controller";
    } else {
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.name = "Virtual Joystick";
    }
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return -1;
    // Attaching yields a device index, which may shift. The handle opened here gives the stable
    // id, and it is what the setters drive. It is separate from a later PadSystem_Open: SDL counts
    // opens, so each map closes its own.
    SDL_Joystick* handle = SDL_JoystickOpen(index);
    if (handle == nullptr) return -1;
    const int32_t id = SDL_JoystickInstanceID(handle);
    g_virtual[id] = handle;
    return id;
}

bool PadSystem_DetachVirtual(int32_t instanceId) {
    // The index is fetched while the handle is still open. An entry in g_open is not touched, so
    // the engine's side still has to close the device.
    const int index = DeviceIndexOf(instanceId);
    auto it = g_virtual.find(instanceId);
    if (it != g_virtual.end()) {
        SDL_JoystickClose(it->second);
        g_virtual.erase(it);
    }
    return index >= 0 && SDL_JoystickDetachVirtual(index) == 0;
}

void PadSystem_SetVirtualAxis(int32_t instanceId, int32_t axis, int16_t value) {
    // SDL stores the value and passes it on at the next joystick update, so a reader sees it after
    // PadSystem_Update.
    if (SDL_Joystick* j = VirtualHandle(instanceId)) SDL_JoystickSetVirtualAxis(j, axis, value);
}

void PadSystem_SetVirtualButton(int32_t instanceId, int32_t button, bool down) {
    if (SDL_Joystick* j = VirtualHandle(instanceId)) SDL_JoystickSetVirtualButton(j, button, down ? 1 : 0);
}

void PadSystem_SetVirtualHat(int32_t instanceId, int32_t hat, uint8_t bits) {
    if (SDL_Joystick* j = VirtualHandle(instanceId)) SDL_JoystickSetVirtualHat(j, hat, SdlHat(bits));
}
