// The bindings table of one device (keyboard or gamepad) as the remap scripts
// keep it: rows by action number of two codes, row 0 no binding; read from and
// written to section "keys" of the open controls ini under the device's keys.
#pragma once

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/controls/control_bindings.h"

namespace control_bindings {

struct Device {
    const char* family;        // the ini keys' prefix
    int32_t actions;           // actions 1..actions are stored in the file
    int32_t rows;              // the table's rows
    const double (*defaults)[2];
    bool keyboard;             // the keyboard's check of a read code
};

constexpr Device kKeyboard{"map", kKeyActions, kKeyRows, kKeyDefaults, true};
constexpr Device kGamepad{"gpm", kPadActions, kPadRows, kPadDefaults, false};

// What the load scripts (lines 1 to 3) answer: a new table of the device's
// defaults when reset is true, else one read from "controlsx.ini", the
// defaults standing in for every missing key and for the rows the file does
// not store. Loading never writes.
CValue Bindings_Load(ScriptFrame& frame, const Device& device, bool reset);
// Writes the stored actions of table into the open ini.
void Bindings_Write(ScriptFrame& frame, const Device& device, const CValue& table);
// A row of no binding in both slots.
CValue Bindings_NoneRow();

}  // namespace control_bindings
