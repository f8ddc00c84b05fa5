// The bindings table of one device (see binding_table.h).
#include "game/builtin_names.h"
#include "game/controls/binding_table.h"

#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace control_bindings {
namespace {

constexpr char kSection[] = "keys";

CValue DefaultRow(const Device& device, int32_t action) {
    CValue row;
    row[1] = device.defaults[action][1];
    row[0] = device.defaults[action][0];
    return row;
}

// A new table of the device's defaults.
CValue Defaults(const Device& device) {
    CValue table;
    for (int32_t action = device.rows - 1; action >= 0; --action) table[action] = DefaultRow(device, action);
    return table;
}

// A new table from the open ini, the defaults standing in for every missing
// key and for the rows the file does not store.
CValue Read(ScriptFrame& frame, const Device& device) {
    CValue table;
    for (int32_t action = device.rows - 1; action > device.actions; --action) table[action] = DefaultRow(device, action);
    char key[16];
    for (int32_t action = device.actions; action >= 1; --action) {
        CValue row;
        for (int32_t slot = 1; slot >= 0; --slot) {
            KeyName(key, device.family, action, slot);
            const CValue read = frame.call(fn_ini_read_real, kSection, key, device.defaults[action][slot]);
            row[slot] = Sanitise(read.real(), device.keyboard);
        }
        table[action] = row;
    }
    table[0] = Bindings_NoneRow();
    return table;
}

}  // namespace

CValue Bindings_Load(ScriptFrame& frame, const Device& device, bool reset) {
    frame.line(1);
    if (reset) return Defaults(device);
    frame.line(2);
    frame.call(fn_scr_ini_xopen, "controlsx.ini");
    CValue table = Read(frame, device);
    frame.line(3);
    frame.call(fn_ini_close);
    return table;
}

void Bindings_Write(ScriptFrame& frame, const Device& device, const CValue& table) {
    char key[16];
    for (int32_t action = device.actions; action >= 1; --action) {
        const CValue row = table[action];
        for (int32_t slot = 1; slot >= 0; --slot) {
            KeyName(key, device.family, action, slot);
            frame.call(fn_ini_write_real, kSection, key, row[slot]);
        }
    }
}

CValue Bindings_NoneRow() {
    CValue none;
    none[1] = kNone;
    none[0] = kNone;
    return none;
}

}  // namespace control_bindings
