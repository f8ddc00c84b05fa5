// Registration of the game-wide builtin variables, their state and seams, and
// the setter conventions the concern files share.
#include "engine/code/game_variables.h"

#include <cmath>
#include <cstring>

#include "engine/code/code_state.h"
#include "engine/code/game_variables_internal.h"
#include "engine/core/error.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// Registration order of the game-wide variables.
constexpr const char* kOrder[] = {
    "argument_relative", "argument", "argument0", "argument1", "argument2", "argument3", "argument4",
    "argument5", "argument6", "argument7", "argument8", "argument9", "argument10", "argument11", "argument12",
    "argument13", "argument14", "argument15", "argument_count", "debug_mode", "pointer_invalid", "pointer_null",
    "undefined", "NaN", "infinity", "room", "room_first", "room_last", "transition_kind", "transition_steps",
    "score", "lives", "health", "game_id", "game_display_name", "game_project_name", "game_save_id",
    "working_directory", "temp_directory", "program_directory", "instance_count", "instance_id", "room_width",
    "room_height", "room_caption", "room_speed", "room_persistent", "background_color", "background_showcolor",
    "background_colour", "background_showcolour", "background_visible", "background_foreground",
    "background_index", "background_x", "background_y", "background_width", "background_height",
    "background_htiled", "background_vtiled", "background_xscale", "background_yscale", "background_hspeed",
    "background_vspeed", "background_blend", "background_alpha", "view_enabled", "view_current", "view_visible",
    "view_xview", "view_yview", "view_wview", "view_hview", "view_xport", "view_yport", "view_wport",
    "view_hport", "view_angle", "view_hborder", "view_vborder", "view_hspeed", "view_vspeed", "view_object",
    "view_surface_id", "view_camera", "mouse_x", "mouse_y", "mouse_button", "mouse_lastbutton", "keyboard_key",
    "keyboard_lastkey", "keyboard_lastchar", "keyboard_string", "cursor_sprite", "show_score", "show_lives",
    "show_health", "caption_score", "caption_lives", "caption_health", "fps", "fps_real", "current_time",
    "current_year", "current_month", "current_day", "current_weekday", "current_hour", "current_minute",
    "current_second", "event_type", "event_number", "event_object", "event_action", "error_occurred",
    "error_last", "application_surface", "font_texture_page_size", "audio_bus_main",
};

const GameVariableRow* FindRow(const char* name, const GameVariableRows& roomRows) {
    const GameVariableRows groups[] = {GameVariables_ArgumentRows(), roomRows,
                                       GameVariables_StateRows(), GameVariables_IdentityRows()};
    for (const GameVariableRows& group : groups) {
        for (int32_t i = 0; i < group.count; ++i) {
            if (std::strcmp(group.rows[i].name, name) == 0) return &group.rows[i];
        }
    }
    return nullptr;
}

}  // namespace

GameVariableState& GameVariables_State() { return Code_State().gameVariables; }
GameInputState& GameVariables_Input() { return Code_State().gameInput; }

const char* const* GameVariables_RegistrationOrder(int32_t* count) {
    *count = static_cast<int32_t>(sizeof kOrder / sizeof kOrder[0]);
    return kOrder;
}

void BuiltinVariable_RegisterGlobal(const GameVariableRows& roomRows) {
    BuiltinVariable_MarkInstanceEnd();
    for (const char* name : kOrder) {
        // Every name has a row (the registration test checks it).
        if (const GameVariableRow* row = FindRow(name, roomRows))
            BuiltinVariable_Add(row->name, row->getter, row->setter);
    }
    Zumo_RegisterVariables();
}

bool GameVariables_GetZero(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, 0.0);
    return true;
}

// --- conventions ------------------------------------------------------------------

int32_t GV_Round(double n) { return Double_TruncToInt32(std::nearbyint(n)); }

double GV_Number(const RValue* value) { return BuiltinVariable_Number(value); }

void GV_SetReal(RValue* result, double d) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, d);
}

void GV_SetText(RValue* result, const char* text) { RValue_SetString(result, text); }

bool GV_RequireString(const RValue* value, const char* variable) {
    if (RValue_Kind(value) == VALUE_STRING) return true;
    ReportError("%s must be set to a string, not a %s", variable, RValue_KindName(value));
    return false;
}
