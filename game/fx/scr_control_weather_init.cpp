// scr_control_weather_init(): records, for the controller, the ids and scroll
// speeds of the room's snow, wire and fog layers (rows 1-4 of bg_snowfx; a
// later layer overwrites fields 0-2 of a row, fields 3-4 keep a snow layer's
// background and its animation speed) and the wind layer's background.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

struct WeatherLayer {
    const char* name;
    int32_t row;
    bool snow;  // records its background and the background's speed too
};
constexpr WeatherLayer kLayers[] = {
    {"bg_snowfx4", 4, true}, {"bg_snowfx3", 3, true},       {"bg_snowfx2", 2, true},
    {"bg_snowfx1", 1, true}, {"bg_draht_mirror", 2, false}, {"bg_draht", 1, false},
    {"bg_fog2", 3, false},   {"bg_fog1", 2, false},         {"bg_fog0", 1, false},
};

RValue ScrControlWeatherInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_weather_init, self, other, argc, args);
    frame.line(1);
    CValue table;
    for (int32_t r = 4; r >= 0; --r) {
        CValue row;
        for (int32_t f = 4; f >= 0; --f) row[f] = 0;
        table[r] = row;
    }
    frame.line(2);
    Var(self, v_iBgWind0) = 0;
    Var(self, v_iBgWind1) = 0;
    Var(self, v_iBgWind2) = 0;
    frame.line(3);
    for (const WeatherLayer& layer : kLayers) {
        if (!frame.call(fn_layer_exists, layer.name).truth()) continue;
        CValue row = table[layer.row];
        const CValue id = frame.call(fn_layer_get_id, layer.name);
        row[0] = id;
        row[1] = frame.call(fn_layer_get_hspeed, id);
        row[2] = frame.call(fn_layer_get_vspeed, id);
        if (layer.snow) {
            const CValue element = frame.call(fn_layer_background_get_id, id);
            row[3] = element;
            row[4] = frame.call(fn_layer_background_get_speed, element);
        }
        table[layer.row] = row;
    }
    Var(self, v_bg_snowfx) = table;
    frame.line(4);
    if (frame.call(fn_layer_exists, "bgWind").truth()) {
        Var(self, v_iBgWind0) = frame.call(fn_layer_get_id, "bgWind");
        Var(self, v_iBgWind1) = frame.call(fn_layer_background_get_id, Var(self, v_iBgWind0).get());
        Var(self, v_iBgWind2) = frame.call(fn_layer_background_get_speed, Var(self, v_iBgWind1).get());
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_control_weather_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_control_weather_init) = Method_New(&ScrControlWeatherInit);
    return frame.ret();
}

GameScript g_script("scr_control_weather_init", &ScrControlWeatherInit);
GameGlobalScript g_file("scr_control_weather_init", 10, &FileInit);

}  // namespace
