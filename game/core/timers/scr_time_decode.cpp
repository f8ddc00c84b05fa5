// scr_time_decode(t, compact): a duration in seconds as clock text
// "h:mm:ss"; the compact form drops a zero hour and then zero minutes.
// Anything that is not a finite number above 0 gives "".
#include <cmath>
#include <cstring>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/timers/folder_names.h"

namespace {

// The text of a whole number with a leading zero below 10.
CValue TwoDigits(ScriptFrame& frame, double n) {
    CValue text = frame.call(fn_string, n);
    if (std::strlen(text.text()) < 2) {
        CValue padded = "0";
        padded += text;
        return padded;
    }
    return text;
}

RValue ScrTimeDecode(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_time_decode, self, other, argc, args);
    const CValue& t = frame.arg(0);
    frame.line(1);
    if (t.kind() != VALUE_REAL || !std::isfinite(t.real()) || !(t > CValue(0))) return frame.ret(CValue(""));
    const double seconds = t.real();
    frame.line(2);
    const double h = std::floor(seconds / 60 / 60);
    double m = 0;
    double s = 0;
    frame.line(3);
    if (h < 1) {
        m = std::floor(seconds / 60);
        s = m < 1 ? std::floor(seconds) : std::floor(seconds - m * 60);
    } else {
        m = std::floor((seconds - h * 60 * 60) / 60);
        s = std::floor(seconds - m * 60 - h * 60 * 60);
    }
    frame.line(5);
    const CValue mm = TwoDigits(frame, m);
    const CValue ss = TwoDigits(frame, s);
    frame.line(7);
    CValue text;
    if (frame.arg(1) > CValue(0) && h == 0) {
        if (m == 0) return frame.ret(ss);
        text = mm;
    } else {
        text = frame.call(fn_string, h);
        text += ":";
        text += mm;
    }
    text += ":";
    text += ss;
    return frame.ret(std::move(text));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_time_decode, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_time_decode) = Method_New(&ScrTimeDecode);
    return frame.ret();
}

GameScript g_script("scr_time_decode", &ScrTimeDecode);
GameGlobalScript g_file("scr_time_decode", 10, &FileInit);

}  // namespace
