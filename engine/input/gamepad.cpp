// The CGamepad record and the gamepad table.
#include "engine/input/gamepad.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/console.h"
#include "engine/input/gamepad_mapping.h"
#include "engine/input/input_state.h"
#include "engine/file/async_request.h"

namespace {

// Keeps the table of gamepad records and answers button and axis queries from the values stored in
// them. Update moves the current values to the previous ones before storing new ones, and press
// and release are found by comparing the two against the threshold. Codes carry flag bits over an
// index, letting a button query read an axis and an axis query a button. The table owns its
// records, and SetConnected posts an event with the slot it finds there, so a record belongs in
// the table before its connection changes.
constexpr int32_t kAsyncSystemEvent = 75;
constexpr size_t kDescriptionMax = 511;

std::vector<std::unique_ptr<CGamepad>>& Table() { return Input_State().gamepads; }

void PostConnection(int32_t slot, bool connected) {
    AsyncEventMap map;
    AsyncEventMap_AddText(&map, "event_type", connected ? "gamepad discovered" : "gamepad lost");
    AsyncEventMap_AddReal(&map, "pad_index", slot);
    Async_PostEvent(std::move(map), kAsyncSystemEvent);
}

// Both vectors change together, so an index checked against the current values is also valid for
// the previous ones. Existing values stay and added ones start at 0.
void ResizeKeeping(std::vector<float>& a, std::vector<float>& b, int32_t count) {
    if (count < 0) count = 0;
    a.resize(count, 0.0f);
    b.resize(count, 0.0f);
}

}  // namespace

CGamepad::CGamepad(int32_t buttons, int32_t axes) {
    ResizeKeeping(m_buttons, m_previousButtons, buttons);
    ResizeKeeping(m_axes, m_previousAxes, axes);
}

CGamepad::~CGamepad() { FreeOwnedMapping(); }

void CGamepad::FreeOwnedMapping() {
    // A mapping with inList set belongs to the mapping list and is only let go here; any other is
    // this record's own and is deleted.
    if (m_mapping != nullptr && !m_mapping->inList) delete m_mapping;
    m_mapping = nullptr;
}

void CGamepad::SetConnected(bool connected) {
    const bool changed = connected != m_connected;
    m_connected = connected;
    if (changed) PostConnection(Gamepad_SlotOf(this), connected);
    if (connected) return;
    // Runs on every disconnect call, changed or not. With current and previous both 0, a button
    // held at unplugging neither stays down nor gives a release.
    for (auto* v : {&m_buttons, &m_previousButtons, &m_axes, &m_previousAxes})
        std::fill(v->begin(), v->end(), 0.0f);
    std::fill(m_hats.begin(), m_hats.end(), 0);
    std::fill(m_previousHats.begin(), m_previousHats.end(), 0);
}

// Passed arrays must hold at least as many values as the record's vectors, since those sizes set
// the copy length. With null, previous equals current afterwards, so no press or release is seen.
void CGamepad::Update(const float* buttons, const float* axes) {
    m_previousButtons = m_buttons;
    if (!m_axes.empty()) m_previousAxes = m_axes;
    if (buttons != nullptr) std::copy(buttons, buttons + m_buttons.size(), m_buttons.begin());
    if (axes != nullptr) std::copy(axes, axes + m_axes.size(), m_axes.begin());
}

void CGamepad::UpdateWithHats(const float* buttons, const float* axes, const int32_t* hats) {
    Update(buttons, axes);
    m_previousHats = m_hats;
    if (hats != nullptr) std::copy(hats, hats + m_hats.size(), m_hats.begin());
}

void CGamepad::Resize(int32_t buttons, int32_t axes) {
    if (buttons != static_cast<int32_t>(m_buttons.size())) ResizeKeeping(m_buttons, m_previousButtons, buttons);
    if (axes != static_cast<int32_t>(m_axes.size())) ResizeKeeping(m_axes, m_previousAxes, axes);
}

void CGamepad::ResizeWithHats(int32_t buttons, int32_t axes, int32_t hats) {
    Resize(buttons, axes);
    if (hats < 0) hats = 0;
    m_hats.resize(hats, 0);
    m_previousHats.resize(hats, 0);
}

void CGamepad::SetGUID(const uint8_t guid[16]) {
    FreeOwnedMapping();
    char text[33];
    // Each step writes two digits and a terminator that the next step overwrites; the 32 digits
    // and the last terminator fill all 33 chars.
    for (int i = 0; i < 16; ++i) std::snprintf(text + 2 * i, 3, "%02x", guid[i]);
    m_guid = text;
    m_mapping = GamepadMapping_Find(guid);
    if (m_mapping == nullptr) DebugConsole->Output("No gamepad mapping found for GUID %s\n", text);
}

void CGamepad::SetMappingFromString(const char* text) {
    FreeOwnedMapping();
    m_mapping = GamepadMapping_Parse(text);
}

void CGamepad::RemoveMapping() { FreeOwnedMapping(); }

std::string CGamepad::GetMappingString() const { return m_mapping != nullptr ? GamepadMapping_ToString(*m_mapping) : ""; }

void CGamepad::SetDescription(const char* text) {
    std::string value = text != nullptr ? text : "";
    if (value.size() > kDescriptionMax) value.resize(kDescriptionMax);
    if (value != m_description) m_description = value;
}

int32_t CGamepad::HatValue(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(m_hats.size()) ? m_hats[index] : 0;
}

float CGamepad::AxisValue(int32_t code) const {
    if (code < 0) return 0.0f;
    if (code & GAMEPAD_CODE_OTHER_KIND) {
        const int32_t index = code & ~GAMEPAD_CODE_OTHER_KIND;
        return index < static_cast<int32_t>(m_buttons.size()) ? m_buttons[index] : 0.0f;
    }
    const float sign = (code & GAMEPAD_CODE_NEGATE) ? -1.0f : 1.0f;
    const int32_t index = code & ~GAMEPAD_CODE_NEGATE;
    if (index >= static_cast<int32_t>(m_axes.size())) return 0.0f;
    const float v = m_axes[index];
    const float d = m_axisDeadZone;
    float r = v;
    if (d > 0.0f) {
        if (std::fabs(v) < d) {
            r = 0.0f;
        } else {
            const float s = v >= 0.0f ? 1.0f : -1.0f;
            // Rescales what lies past the dead zone so the value starts from 0 at its edge: with
            // 0.2, -0.6 gives (0.6 - 0.2) / 0.8 = 0.5, returned as -0.5. A dead zone of 1 or more
            // skips the division and gives full deflection.
            r = d < 1.0f ? (std::fabs(v) - d) / (1.0f - d) * s : s;
        }
    }
    return r * sign;
}

bool CGamepad::CodeValue(int32_t code, bool previous, float* out) const {
    if (code < 0) return false;
    if (code & GAMEPAD_CODE_OTHER_KIND) {
        // Code 0x3001 is the negative half of axis 1; the flag bits are masked off to leave the
        // index.
        const bool negativeHalf = (code & GAMEPAD_CODE_NEGATIVE_HALF) != 0;
        const int32_t index = code & ~(GAMEPAD_CODE_OTHER_KIND | GAMEPAD_CODE_IGNORED | GAMEPAD_CODE_NEGATIVE_HALF |
                                       GAMEPAD_CODE_NEGATE);
        if (index >= static_cast<int32_t>(m_axes.size())) return false;
        const float v = previous ? m_previousAxes[index] : m_axes[index];
        const float d = m_axisDeadZone;
        // No rescaling here: with a dead zone of 0.2, -0.7 reads as 0.7 and -0.1 as 0.
        if (negativeHalf) *out = v < -d ? std::fabs(v) : 0.0f;
        else *out = v > -d ? v : 0.0f;
        return true;
    }
    const int32_t index = code & ~(GAMEPAD_CODE_IGNORED | GAMEPAD_CODE_NEGATE);
    if (index >= static_cast<int32_t>(m_buttons.size())) return false;
    *out = previous ? m_previousButtons[index] : m_buttons[index];
    return true;
}

bool CGamepad::ButtonDown(int32_t code) const {
    float v = 0.0f;
    return CodeValue(code, false, &v) && v >= m_buttonThreshold;
}

// True only for the update in which the value crosses the threshold: at 0.5, a move from 0.3 to
// 0.5 counts and one from 0.8 to 0.9 does not.
bool CGamepad::ButtonPressed(int32_t code) const {
    float now = 0.0f, before = 0.0f;
    return CodeValue(code, false, &now) && CodeValue(code, true, &before) && now >= m_buttonThreshold &&
           before < m_buttonThreshold;
}

bool CGamepad::ButtonReleased(int32_t code) const {
    float now = 0.0f, before = 0.0f;
    return CodeValue(code, false, &now) && CodeValue(code, true, &before) && now < m_buttonThreshold &&
           before >= m_buttonThreshold;
}

float CGamepad::ButtonValue(int32_t code) const {
    float v = 0.0f;
    return CodeValue(code, false, &v) ? v : 0.0f;
}

void CGamepad::SetVibration(float left, float right) {
    // fmax returns the number when its other argument is NaN, so a NaN level becomes 0.
    m_vibrationLeft = std::fmin(1.0f, std::fmax(0.0f, left));
    m_vibrationRight = std::fmin(1.0f, std::fmax(0.0f, right));
}

int32_t Gamepad_Count() { return static_cast<int32_t>(Table().size()); }

CGamepad* Gamepad_Get(int32_t slot) {
    return slot >= 0 && slot < Gamepad_Count() ? Table()[slot].get() : nullptr;
}

void Gamepad_SetCount(int32_t count) {
    ReleaseConsole->Output("Attempting to set gamepadcount to %d\n", count);
    if (count < 0 || count == Gamepad_Count()) return;
    // Shrinking destroys the records past the new count, and pointers to them held elsewhere go
    // stale.
    Table().resize(count);
}

// Takes ownership in both cases: a valid slot destroys its former record, an invalid one destroys
// pad, so the caller must not use pad after a bad slot.
void Gamepad_SetSlot(int32_t slot, CGamepad* pad) {
    if (slot >= 0 && slot < Gamepad_Count()) Table()[slot].reset(pad);
    else delete pad;
}

int32_t Gamepad_SlotOf(const CGamepad* pad) {
    for (int32_t i = 0; i < Gamepad_Count(); ++i)
        if (Table()[i].get() == pad) return i;
    return -1;
}

void Gamepad_PostDiscoveredAll() {
    for (int32_t i = 0; i < Gamepad_Count(); ++i)
        if (Table()[i] && Table()[i]->Connected()) PostConnection(i, true);
}

void Gamepad_FreeTable() { Table().clear(); }
