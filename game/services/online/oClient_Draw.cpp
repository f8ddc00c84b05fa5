// oClient's Draw: the world as the host last sent it. Every player record is
// drawn with its sprite, sub-image and tint and the overlay frame of each key
// it holds; its key slots go to its row of global.iKeys. F1 adds a status line.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/online/folder_names.h"
#include "game/services/online/online_protocol.h"

namespace {

constexpr int32_t kWhite = 16777215;
constexpr int32_t kKeyF1 = 112;

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oClient_Draw_0, self, other);
    frame.line(1);
    Builtin(self, b_x) = Var(self, v_clientx).get();
    Builtin(self, b_y) = Var(self, v_clienty).get();
    frame.line(3);
    const CValue list = Var(self, v_allsprites).get();
    const int32_t allKeys = Global(gv_allKeys).get().toInt();
    int32_t at = 0;
    auto next = [&] { return frame.call(fn_ds_list_find_value, list, at++); };
    for (int32_t i = 0; CValue(i) < Var(self, v_sprites).get(); ++i) {
        frame.line(6);
        for (int32_t k = 0; k < online::kRecordSlots; ++k) Var(self, v_keys)[k] = next();
        const CValue x = next();
        const CValue y = next();
        const CValue sprite = next();
        const CValue subimage = next();
        const CValue tint = next();
        frame.line(13);
        const CValue keys = Var(self, v_keys).get();
        // The record's row of iKeys, written in place when it is there.
        const CValue table = Global(gv_iKeys).get();
        CValue row;
        if (frame.call(fn_is_array, table).truth() && CValue(i) < frame.call(fn_array_length, table)) row = table[i];
        if (frame.call(fn_is_array, row).truth() && frame.call(fn_array_length, row) >= CValue(allKeys)) {
            for (int32_t m = 0; m < allKeys; ++m) frame.call(fn_array_set, row, m, keys[m]);
        } else {
            row = CValue();
            for (int32_t m = allKeys - 1; m >= 0; --m) row[m] = keys[m];
            Global(gv_iKeys)[i] = row;
        }
        frame.line(15);
        if (!frame.call(fn_sprite_exists, sprite).truth()) continue;
        frame.call(fn_draw_sprite_ext, sprite, subimage, x, y, 1, 1, 0, tint, 1);
        for (int32_t n = 1; n < allKeys; ++n)
            if (keys[n] > CValue(0)) frame.call(fn_draw_sprite, sprite, n, x, y);
    }
    frame.line(20);
    if (frame.call(fn_keyboard_check, kKeyF1).truth()) {
        const CValue players = frame.call(fn_instance_exists, obj::oPlayer).truth() ? CValue("1") : CValue("0");
        const CValue clients = frame.call(fn_instance_exists, obj::oClient).truth() ? CValue("1") : CValue("0");
        const CValue text =
            players + CValue(" ") + clients + CValue(" ") + frame.call(fn_string, Var(self, v_locInput).get());
        frame.call(fn_draw_text_pixel, text, 16, 32, 1, 1, kWhite, 1, 1, 11);
    }
}

GameEvent g_draw("oClient", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
