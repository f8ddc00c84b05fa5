// Rollback input definitions and records (see rollback_input.h).
#include "engine/net/rollback/rollback_input.h"

#include <algorithm>

#include "engine/code/calling.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/input/gamepad.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/net/net_state.h"
#include "engine/room/view_mapping.h"
#include "engine/value/convert.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "engine/memory/hash_map.h"

namespace {

// Turns a script's input definition into a fixed bit layout, packs this machine's devices into it
// and unpacks the players' records into structs for scripts. Each code has a width, and records
// hold the fields one after another in code order without any header, so packing and unpacking
// must walk the same definition. The shared state is Net_State().rollbackInput. A definition has
// to be in place before the buffers are sized; then, for each frame, the local record is packed,
// the combined one is shifted into current and previous, and scripts read from those.
bool IsGamepadButton(int32_t code) { return (code >= 32769 && code <= 32774) || (code >= 32777 && code <= 32784); }
bool IsAnalogButton(int32_t code) { return code == 32775 || code == 32776; }
bool IsAxis(int32_t code) { return code >= 32785 && code <= 32788; }
bool IsAnalog(int32_t code) { return IsAnalogButton(code) || IsAxis(code) || (code >= 40960 && code <= 40963); }

// Gives the first gamepad, or null when it has neither buttons nor axes, so callers need one test
// for both cases.
CGamepad* Pad() {
    CGamepad* pad = Gamepad_Get(0);
    return pad && pad->ButtonCount() + pad->AxisCount() > 0 ? pad : nullptr;
}

void RoomMouse(int32_t wx, int32_t wy, int32_t* rx, int32_t* ry) { View_WindowToRoomTopmost(wx, wy, rx, ry); }

// The packed value of a code's source on this machine.
uint32_t Sample(int32_t code) {
    // Tested first because codes 1 to 5 would also pass the keyboard range of 0 to 255 at the end.
    if (code >= 1 && code <= 5) return IO_MouseButtonDown(code, 0) ? 1 : 0;
    if (IsGamepadButton(code)) {
        CGamepad* pad = Pad();
        return pad && pad->ButtonDown(code) ? 1 : 0;
    }
    if (IsAnalogButton(code)) {
        CGamepad* pad = Pad();
        // Scales 0 to 1 onto 0 to 250, which fits the 8 bits of RollbackInput_Width. Half pressed
        // gives 125, and Unpack returns 0.5.
        return pad ? static_cast<uint32_t>(pad->ButtonValue(code) * 250.0f) : 0;
    }
    if (IsAxis(code)) {
        CGamepad* pad = Pad();
        // Shifts -1 to 1 onto 0 to 500, which fits 9 bits. An axis at 0.5 gives 1.5 * 500 * 0.5 =
        // 375, and Unpack returns 375 / 500 * 2 - 1 = 0.5.
        return pad ? static_cast<uint32_t>((pad->AxisValue(code) + 1.0f) * 500.0f * 0.5f) : 0;
    }
    int32_t rx = 0, ry = 0;
    switch (code) {
        // Room positions can be negative, so all 32 bits are kept: -5 is packed as 0xFFFFFFFB, and
        // Unpack's signed cast gives -5 again.
        case 40960: RoomMouse(IO_DeviceX(0), 0, &rx, &ry); return static_cast<uint32_t>(rx);
        case 40961: RoomMouse(0, IO_DeviceY(0), &rx, &ry); return static_cast<uint32_t>(ry);
        // Each axis is mapped on its own, with 0 for the other coordinate.
        case 40962: return static_cast<uint32_t>(IO_DeviceX(0)) & 0x3FFF;
        // Keeps the 14 bits the record has room for, so positions from 0 to 16383 come through
        // unchanged.
        case 40963: return static_cast<uint32_t>(IO_DeviceY(0)) & 0x3FFF;
        case 40964: return IO_WheelUp(0) ? 1 : 0;
        case 40965: return IO_WheelDown(0) ? 1 : 0;
        default: break;
    }
    return code >= 0 && code <= 255 && IO_KeyDown(code) ? 1 : 0;
}

double Unpack(int32_t code, uint32_t packed) {
    if (IsAnalogButton(code)) return packed / 250.0;
    if (IsAxis(code)) return packed / 500.0 * 2.0 - 1.0;
    if (code == 40960 || code == 40961) return static_cast<int32_t>(packed);
    return packed;
}

// With keepNonZero a real that is already set and not zero wins. This lets several codes share a
// label: for a label with codes 32 and 38, holding 32 writes 1 and the idle 38 does not put it
// back to 0.
void SetNumber(ZMObjectBase* object, const std::string& name, double value, bool keepNonZero) {
    if (keepNonZero) {
        RValue* existing = ZMObjectBase_FindVarByName(object, name.c_str());
        if (existing && RValue_Kind(existing) == VALUE_REAL && existing->real != 0) return;
    }
    object->AddReal(name.c_str(), value, VALUE_FLAGS_LITERAL_MEMBER);
}

void SetBool(ZMObjectBase* object, const std::string& name, bool value) {
    object->AddBool(name.c_str(), value, VALUE_FLAGS_LITERAL_MEMBER);
}

// Members of a struct as (name, value) in its storage order.
std::vector<std::pair<std::string, const RValue*>> Members(ZMObjectBase* object) {
    // A struct may hold members in a slot array, a map or both, so the two are gathered by
    // variable id and then sorted. The value pointers belong to the object and hold only while it
    // is left unchanged.
    std::vector<std::pair<int32_t, const RValue*>> byId;
    if (object->m_yyvars) {
        for (uint32_t id = 0; id < object->m_capacity; ++id)
            if (RValue_Kind(&object->m_yyvars[id]) != VALUE_UNSET) byId.emplace_back(id, &object->m_yyvars[id]);
    }
    if (object->m_yyvarsMap) {
        object->m_yyvarsMap->ForEach([&](const CVarMap::Element& e) {
            if (e.v && RValue_Kind(e.v) != VALUE_UNSET) byId.emplace_back(e.k, e.v);
        });
    }
    std::sort(byId.begin(), byId.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::string, const RValue*>> members;
    for (const auto& [id, value] : byId) {
        const char* name = Variable_GetName(nullptr, id);
        // An id without a name gives an empty label instead of a null pointer.
        members.emplace_back(name ? name : "", value);
    }
    return members;
}

bool IsNumber(const RValue* v) {
    const uint32_t k = RValue_Kind(v);
    return k == VALUE_REAL || k == VALUE_INT32 || k == VALUE_INT64 || k == VALUE_BOOL;
}

}  // namespace

// The layout of every record rests on these widths. A change here must go with the ranges that
// Sample produces, or high bits are cut off when packing.
int32_t RollbackInput_Width(int32_t code) {
    if (IsAnalogButton(code)) return 8;
    if (IsAxis(code)) return 9;
    if (code == 40960 || code == 40961) return 32;
    if (code == 40962 || code == 40963) return 14;
    return 1;
}

// Only sets bits and does not clear them, so the record must start zeroed. Bits past its end are
// dropped. Writing 375 (101110111) in 9 bits from bit 0 gives the bytes 0xDD and 0x01: the highest
// bit of the value lands in the lowest bit of the first byte.
void RollbackInput_PutBits(std::vector<uint8_t>& record, int32_t at, int32_t width, uint32_t value) {
    for (int32_t b = 0; b < width; ++b) {
        const int32_t bit = at + b;
        if (static_cast<size_t>(bit / 8) >= record.size()) return;
        if ((value >> (width - 1 - b)) & 1u) record[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(1u << (bit % 8));
    }
}

uint32_t RollbackInput_GetBits(const std::vector<uint8_t>& record, int32_t at, int32_t width) {
    uint32_t value = 0;
    for (int32_t b = 0; b < width; ++b) {
        const int32_t bit = at + b;
        // Bits beyond the record read as 0, so a short or empty record looks like nothing pressed.
        const bool set = static_cast<size_t>(bit / 8) < record.size() &&
                         ((record[static_cast<size_t>(bit / 8)] >> (bit % 8)) & 1u);
        value = (value << 1) | (set ? 1u : 0u);
    }
    return value;
}

void RollbackInput_Define(ZMObjectBase* definition) {
    RollbackInputState& s = Net_State().rollbackInput;
    const auto members = Members(definition);
    // Tested before the old definition is cleared, so an empty struct leaves that one in force.
    if (members.empty()) {
        ReportError("Empty input definition.");
        return;
    }
    s.definition.clear();
    s.bitCount = 0;
    auto add = [&](const std::string& label, int32_t code) {
        for (const RollbackInputDef& d : s.definition) {
            if (d.code == code) ReportError("Input definition contains constant %d twice which is not allowed.", code);
        }
        s.definition.push_back({label, code});
        s.bitCount += RollbackInput_Width(code);
        DebugConsole->Output("Pushing '%s' with keycode '%d' to input definition, size %d bits.\n", label.c_str(),
                             code, s.bitCount);
    };
    for (const auto& [label, value] : members) {
        if (IsNumber(value)) {
            add(label, RValue_ToInt32(value));
        } else if (RValue_Kind(value) == VALUE_ARRAY && value->arr) {
            // An array gives one entry per element, all with the same label;
            // RollbackInput_GetStruct merges them again.
            for (int32_t n = 0; n < value->arr->m_length; ++n) {
                const RValue* element = &value->arr->m_elements[n];
                if (!IsNumber(element)) {
                    ReportError("Input definition with label %s is not a real value or array of reals.", label.c_str());
                    continue;
                }
                add(label, RValue_ToInt32(element));
            }
        } else {
            ReportError("Input definition with label %s is not a real value or array of reals.", label.c_str());
        }
    }
    // The bit layout follows the codes and not the order of the struct's members, which depends on
    // variable ids.
    std::stable_sort(s.definition.begin(), s.definition.end(),
                     [](const RollbackInputDef& a, const RollbackInputDef& b) { return a.code < b.code; });
    // Rounds up to whole bytes: an axis and three keys make 9 + 3 = 12 bits, so (12 + 7) / 8 = 2
    // bytes.
    s.recordSize = (s.bitCount + 7) / 8;
}

void RollbackInput_DefineMock(int32_t player, ZMObjectBase* definition) {
    RollbackInputState& s = Net_State().rollbackInput;
    const auto members = Members(definition);
    if (members.empty()) {
        ReportError("Empty mock input definition for player_id %d.", player);
        return;
    }
    std::vector<RollbackInputDef> list;
    for (const auto& [label, value] : members) {
        if (!IsNumber(value)) ReportError("Mock definition contains non-real value.");
        const int32_t code = RValue_ToInt32(value);
        DebugConsole->Output("Pushing '%s' with keycode '%d' to mock input definition for player_id %d.\n",
                             label.c_str(), code, player);
        list.push_back({label, code});
    }
    // A player has at most one mock list; defining it again replaces the earlier one.
    for (auto& [id, mocks] : s.mocks) {
        if (id == player) {
            mocks = std::move(list);
            return;
        }
    }
    s.mocks.emplace_back(player, std::move(list));
}

void RollbackInput_Finalize() {
    RollbackInputState& s = Net_State().rollbackInput;
    if (!s.definition.empty()) return;
    // Already in code order, as Define would leave it. The two sizes are set by hand, twelve keys
    // of one bit each in 2 bytes, and must be changed along with the list.
    s.definition = {{"space", 32}, {"left", 37}, {"up", 38}, {"right", 39}, {"down", 40}, {"a", 65},
                    {"c", 67},     {"d", 68},    {"s", 83},  {"w", 87},     {"x", 88},    {"z", 90}};
    s.bitCount = 12;
    s.recordSize = 2;
}

const std::vector<uint8_t>& RollbackInput_PackLocal() {
    RollbackInputState& s = Net_State().rollbackInput;
    // Clears the previous frame's bits, which PutBits would otherwise leave set. The returned
    // reference is to this shared buffer, so the next call overwrites it.
    s.local.assign(static_cast<size_t>(s.recordSize), 0);
    int32_t at = 0;
    for (const RollbackInputDef& d : s.definition) {
        const int32_t width = RollbackInput_Width(d.code);
        RollbackInput_PutBits(s.local, at, width, Sample(d.code));
        at += width;
    }
    return s.local;
}

void RollbackInput_Resize(int32_t players) {
    RollbackInputState& s = Net_State().rollbackInput;
    s.players = players;
    const auto size = static_cast<size_t>(s.recordSize);
    auto sized = [](std::vector<uint8_t>& buffer, size_t n) {
        // A buffer that already has the right size keeps its contents; any other size is replaced
        // with zeros.
        if (buffer.size() != n) buffer.assign(n, 0);
    };
    sized(s.local, size);
    s.current.resize(static_cast<size_t>(players));
    s.previous.resize(static_cast<size_t>(players));
    for (auto& record : s.current) sized(record, size);
    for (auto& record : s.previous) sized(record, size);
    sized(s.last, size * static_cast<size_t>(players));
    sized(s.combined, size * static_cast<size_t>(players));
}

// Moves one frame on: last becomes previous and combined becomes current. Previous is taken from
// last because last is part of the saved state, so after a rollback the pressed and released edges
// are worked out from the restored inputs.
void RollbackInput_Shift() {
    RollbackInputState& s = Net_State().rollbackInput;
    const auto size = static_cast<size_t>(s.recordSize);
    for (size_t i = 0; i < static_cast<size_t>(s.players); ++i) {
        // Player i owns the bytes from i * size: with 2-byte records player 1 has bytes 2 and 3. A
        // buffer too short for a player leaves that player's record as it was.
        if (s.last.size() >= (i + 1) * size) s.previous[i].assign(s.last.begin() + i * size, s.last.begin() + (i + 1) * size);
        if (s.combined.size() >= (i + 1) * size)
            s.current[i].assign(s.combined.begin() + i * size, s.combined.begin() + (i + 1) * size);
    }
    // Must follow the loop, which still needs the old last.
    s.last = s.combined;
}

void RollbackInput_GetStruct(RValue* result, int32_t player, bool syncTest) {
    RollbackInputState& s = Net_State().rollbackInput;
    Struct_CreateValue(result);
    ZMObjectBase* out = result->obj;
    if (!out) return;
    out->m_class = "___struct___";
    // The result is already a struct here, so a wrong player id gives the caller an empty one.
    if (player < 0 || player >= s.players) {
        ReportError("Input player_id %d is out of range.", player);
        return;
    }
    const std::vector<uint8_t>& now = s.current[static_cast<size_t>(player)];
    const std::vector<uint8_t>& before = s.previous[static_cast<size_t>(player)];
    int32_t at = 0;
    for (const RollbackInputDef& d : s.definition) {
        const int32_t width = RollbackInput_Width(d.code);
        const uint32_t packed = RollbackInput_GetBits(now, at, width);
        if (IsAnalog(d.code)) {
            SetNumber(out, d.label, Unpack(d.code, packed), true);
        } else {
            // Edges come from comparing the two records: 0 before and 1 now sets _pressed, 1
            // before and 0 now sets _released, and a held key sets neither.
            const bool was = RollbackInput_GetBits(before, at, width) != 0;
            SetNumber(out, d.label, packed, true);
            SetNumber(out, d.label + "_pressed", packed && !was ? 1 : 0, true);
            SetNumber(out, d.label + "_released", !packed && was ? 1 : 0, true);
        }
        at += width;
    }
    // Mocks apply to sync tests only. They read this machine's devices directly, bypassing the
    // records, and overwrite members of the same name.
    if (!syncTest) return;
    for (const auto& [id, mocks] : s.mocks) {
        if (id != player) continue;
        for (const RollbackInputDef& m : mocks) {
            CGamepad* pad = Pad();
            if (m.code >= 1 && m.code <= 5) {
                SetBool(out, m.label, IO_MouseButtonDown(m.code, 0));
                SetBool(out, m.label + "_pressed", IO_MouseButtonPressed(m.code, 0));
                SetBool(out, m.label + "_released", IO_MouseButtonReleased(m.code, 0));
            } else if (IsGamepadButton(m.code)) {
                // Without a gamepad the mock adds nothing, so a value from the record stays.
                if (!pad) continue;
                SetBool(out, m.label, pad->ButtonDown(m.code));
                SetBool(out, m.label + "_pressed", pad->ButtonPressed(m.code));
                SetBool(out, m.label + "_released", pad->ButtonReleased(m.code));
            } else if (IsAnalogButton(m.code)) {
                if (pad) SetNumber(out, m.label, pad->ButtonValue(m.code), false);
            } else if (IsAxis(m.code)) {
                if (pad) SetNumber(out, m.label, pad->AxisValue(m.code), false);
            } else if (m.code >= 40960 && m.code <= 40963) {
                int32_t rx = 0, ry = 0;
                RoomMouse(IO_DeviceX(0), IO_DeviceY(0), &rx, &ry);
                const double v = m.code == 40960 ? rx : m.code == 40961 ? ry : m.code == 40962 ? IO_DeviceX(0) : IO_DeviceY(0);
                SetNumber(out, m.label, v, false);
            } else {
                SetBool(out, m.label, IO_KeyDown(m.code));
                SetBool(out, m.label + "_pressed", IO_KeyPressed(m.code));
                SetBool(out, m.label + "_released", IO_KeyReleased(m.code));
            }
        }
    }
}

// Drops what belongs to one session. The definition and its sizes are kept, so the next session
// can use them without defining them again.
void RollbackInput_Reset() {
    RollbackInputState& s = Net_State().rollbackInput;
    s.mocks.clear();
    s.current.clear();
    s.previous.clear();
    s.players = 0;
}

