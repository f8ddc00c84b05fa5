// The bindings table of one device (see binding_table.h).
#include "game/builtin_names.h"
#include "game/save/binding_table.h"

#include "game/core/game_code.h"

namespace control_bindings {
namespace {

constexpr char kSection[] = "keys";

CValue DefaultRow(const Device& device, int32_t action) {
    CValue row;
    // Both slots come from device.defaults, so that table needs a row of two entries for each
    // action from 0 to rows - 1.
    row[1] = device.defaults[action][1];
    row[0] = device.defaults[action][0];
    return row;
}

}  // namespace

CValue Bindings_Defaults(const Device& device) {
    CValue table;
    for (int32_t action = device.rows - 1; action >= 0; --action) table[action] = DefaultRow(device, action);
    return table;
}

CValue Bindings_Read(ScriptFrame& frame, const Device& device) {
    CValue table;
    // Rows above device.actions are not stored in the ini, so they take the defaults. With rows 12
    // and actions 10, row 11 is filled here and rows 10 to 1 are read below.
    for (int32_t action = device.rows - 1; action > device.actions; --action) table[action] = DefaultRow(device, action);
    char key[16];
    for (int32_t action = device.actions; action >= 1; --action) {
        CValue row;
        for (int32_t slot = 1; slot >= 0; --slot) {
            KeyName(key, device.family, action, slot);
            // The third argument is what the ini returns for a missing key, so a file without this
            // binding yields the device's default. The caller must have the ini open.
            const CValue read = frame.call(fn_ini_read_real, kSection, key, device.defaults[action][slot]);
            row[slot] = Sanitise(read.real(), device.keyboard);
        }
        table[action] = row;
    }
    table[0] = Bindings_NoneRow();
    return table;
}

void Bindings_Write(ScriptFrame& frame, const Device& device, const CValue& table) {
    char key[16];
    // Covers the same rows and key names as Bindings_Read. Row 0 and the rows above device.actions
    // are left out, because reading rebuilds them without the file.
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
