// Gamepad slots: the CGamepad record of every slot (current and previous
// button, axis and hat values, threshold and dead zone, GUID, mapping,
// description, vibration) and the table that holds them. Slots 0-3 are
// controller slots, 4 and up raw joystick slots. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GamepadMapping;

// Input code bits: negate an axis; read the other kind of input; the
// negative half of an axis read as a button; ignored in button codes.
constexpr int32_t GAMEPAD_CODE_NEGATE = 0x8000;
constexpr int32_t GAMEPAD_CODE_OTHER_KIND = 0x1000;
constexpr int32_t GAMEPAD_CODE_NEGATIVE_HALF = 0x2000;
constexpr int32_t GAMEPAD_CODE_IGNORED = 0x4000;

class CGamepad {
public:
    CGamepad(int32_t buttons, int32_t axes);
    ~CGamepad();
    CGamepad(const CGamepad&) = delete;
    CGamepad& operator=(const CGamepad&) = delete;

    void SetConnected(bool connected);
    bool Connected() const { return m_connected; }
    // Previous := current, then current := the given values (null: kept).
    void Update(const float* buttons, const float* axes);
    void UpdateWithHats(const float* buttons, const float* axes, const int32_t* hats);
    void Resize(int32_t buttons, int32_t axes);
    void ResizeWithHats(int32_t buttons, int32_t axes, int32_t hats);

    void SetGUID(const uint8_t guid[16]);
    const char* GetGUID() const { return m_guid.empty() ? nullptr : m_guid.c_str(); }
    void SetMappingFromString(const char* text);
    void RemoveMapping();
    const GamepadMapping* Mapping() const { return m_mapping; }
    // The mapping's text form, or "" when there is none.
    std::string GetMappingString() const;
    void SetDescription(const char* text);
    const char* Description() const { return m_description.c_str(); }

    int32_t ButtonCount() const { return m_connected ? static_cast<int32_t>(m_buttons.size()) : 0; }
    int32_t AxisCount() const { return m_connected ? static_cast<int32_t>(m_axes.size()) : 0; }
    int32_t HatCount() const { return m_connected ? static_cast<int32_t>(m_hats.size()) : 0; }
    int32_t HatValue(int32_t index) const;
    float AxisValue(int32_t code) const;
    bool ButtonDown(int32_t code) const;
    bool ButtonPressed(int32_t code) const;
    bool ButtonReleased(int32_t code) const;
    float ButtonValue(int32_t code) const;

    void SetVibration(float left, float right);
    float VibrationLeft() const { return m_vibrationLeft; }
    float VibrationRight() const { return m_vibrationRight; }
    float m_buttonThreshold = 0.5f;
    float m_axisDeadZone = 0.0f;

private:
    // The value a button code reads now or before; false when it reads nothing.
    bool CodeValue(int32_t code, bool previous, float* out) const;
    void FreeOwnedMapping();

    bool m_connected = false;
    std::vector<float> m_buttons, m_previousButtons;
    std::vector<float> m_axes, m_previousAxes;
    std::vector<int32_t> m_hats, m_previousHats;
    GamepadMapping* m_mapping = nullptr;
    std::string m_guid;
    std::string m_description;
    float m_vibrationLeft = 0.0f;
    float m_vibrationRight = 0.0f;
};

// --- the table ---------------------------------------------------------------------------
int32_t Gamepad_Count();
// The record of a slot; null outside the table or for an empty slot.
CGamepad* Gamepad_Get(int32_t slot);
// Sizes the table ("Attempting to set gamepadcount to %d\n"); new slots are empty.
void Gamepad_SetCount(int32_t count);
// Puts a record into a slot (the table owns it).
void Gamepad_SetSlot(int32_t slot, CGamepad* pad);
int32_t Gamepad_SlotOf(const CGamepad* pad);
// Posts "gamepad discovered" for every connected slot (after a restart).
void Gamepad_PostDiscoveredAll();
// Destroys every record and empties the table.
void Gamepad_FreeTable();
