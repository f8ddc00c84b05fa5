// scr_remap_keyname(code): the name of a bound key or gamepad button in the
// current language and in the button labels of the current gamepad type;
// "..." for no binding, "SPECIAL" for a code without a name. Face buttons
// are named with an article inside stages, not on the menu.
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"
#include "game/controls/key_names.h"

namespace {

struct KeyName {
    double code;
    const char* name;
};

constexpr KeyName kMoreKeys[] = {{-4, "..."},      {35, "END"},       {41, "SELECT"}, {47, "HELP"},
                                 {106, "*"},       {107, "+"},        {108, "SEPARATOR"}, {109, "-"},
                                 {110, "."},       {111, "/"},        {144, "NUMLOCK"}, {145, "SCROLLOCK"}};

// Gamepad labels: default, PlayStation, and the Switch's (letter or text
// before the suffix, icon after it).
struct PadName {
    double code;
    bool face;  // face buttons take the article and the face suffix; the others the shoulder suffix
    const char* standard;
    const char* playstation;
    const char* switchName;
    const char* switchIcon;
};

constexpr PadName kPadNames[] = {
    {32769, true, "A", "CROSS", "B", " ^"},        {32770, true, "B", "CIRCLE", "A", " \xC2\xA3"},
    {32771, true, "X", "SQUARE", "Y", " \xC3\xA0"}, {32772, true, "Y", "TRIANGLE", "X", " \xC3\xA9"},
    {32773, false, "L-BUMPER", "L2", "L", ""},       {32774, false, "R-BUMPER", "R2", "R", ""},
    {32775, false, "L-TRIGGER", "L1", "ZL", ""},     {32776, false, "R-TRIGGER", "R1", "ZR", ""}};

CValue PadLabel(const PadName& pad, bool german, const char* article, const CValue& type) {
    const char* faceSuffix = german ? "-KNOPF" : " BUTTON";
    const char* shoulderSuffix = german ? "-TASTE" : " BUTTON";
    std::string text;
    if (pad.face) {
        text = std::string(article) + pad.standard + faceSuffix;
    } else {
        text = pad.standard;
    }
    if (type == CValue(1)) text = pad.playstation;
    if (type == CValue(2)) {
        text = pad.face ? std::string(article) + pad.switchName + faceSuffix + pad.switchIcon
                        : std::string(pad.switchName) + shoulderSuffix;
    }
    return CValue(text.c_str());
}

RValue ScrRemapKeyname(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_remap_keyname, self, other, argc, args);
    frame.line(1);
    const CValue code = frame.call(fn_real, frame.arg(0));
    const bool german = Global(gv_language).get() == CValue(1);
    const char* article = german ? "den " : "the ";
    if (Global(gv_stage).get() == CValue(0) || Builtin(self, b_room).get() == CValue(rm::rm_menu)) article = "";
    frame.line(2);
    char letter[2];
    if (const char* name = KeyNames_Common(code.real(), letter)) return frame.ret(CValue(name));
    for (const KeyName& key : kMoreKeys)
        if (code.real() == key.code) return frame.ret(CValue(key.name));
    frame.line(3);
    const CValue type = Global(gv_control_gptype).get();
    for (const PadName& pad : kPadNames)
        if (code.real() == pad.code) return frame.ret(PadLabel(pad, german, article, type));
    frame.line(4);
    const bool switchStyle = type == CValue(2);
    if (code.real() == 32779) {
        if (type == CValue(1)) return frame.ret(CValue("L STICK"));
        if (switchStyle) return frame.ret(CValue(german ? "LINKER STICK" : "LEFT STICK"));
        return frame.ret(CValue("L-STICK"));
    }
    if (code.real() == 32780) {
        if (type == CValue(1)) return frame.ret(CValue("R STICK"));
        if (switchStyle) return frame.ret(CValue(german ? "RECHTER STICK" : "RIGHT STICK"));
        return frame.ret(CValue("R-STICK"));
    }
    return frame.ret(CValue("SPECIAL"));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_remap_keyname, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_remap_keyname) = Method_New(&ScrRemapKeyname);
    return frame.ret();
}

GameScript g_script("scr_remap_keyname", &ScrRemapKeyname);
GameGlobalScript g_file("scr_remap_keyname", 10, &FileInit);

}  // namespace
