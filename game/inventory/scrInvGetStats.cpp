// scrInvGetStats(item, quality, mode): what a body mod gives at a quality:
// mode 0 its stat text ("+ 36 PSI#+ 35 Armor"), 1 its bonus (base + quality x
// step), 2 its armour contribution (factor x (1 + quality / 4)). Any other item
// reads "OVER9000", bonus 1, contribution 0.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

enum class Unit { Psi, Hp, Energy, Vitality, Strength, Focus, Agility };

struct Stats {
    int32_t first, last;
    double factor;
    double base, step;
    Unit unit;
};

constexpr Stats kStats[] = {
    {42, 43, 3.5, 36, 7, Unit::Psi},      {41, 41, 3.5, 4, 2, Unit::Strength}, {40, 40, 3.5, 4, 2, Unit::Agility},
    {39, 39, 3.5, 16, 4, Unit::Hp},       {38, 38, 3.5, 40, 8, Unit::Psi},     {34, 37, 3, 8, 2, Unit::Energy},
    {33, 33, 3, 40, 8, Unit::Psi},        {32, 32, 3, 10, 3, Unit::Hp},        {30, 31, 2.5, 20, 3, Unit::Psi},
    {29, 29, 2.5, 1, 1, Unit::Agility},   {28, 28, 2.5, 1, 1, Unit::Strength}, {27, 27, 2.5, 1, 1, Unit::Vitality},
    {26, 26, 2.5, 1, 1, Unit::Focus},     {24, 25, 2, 6, 2, Unit::Hp},         {22, 23, 2, 10, 3, Unit::Psi},
    {21, 21, 2, 6, 2, Unit::Hp},          {20, 20, 2, 12, 4, Unit::Psi},
};

const Stats* Find(const CValue& id) {
    for (const Stats& s : kStats)
        for (int32_t item = s.first; item <= s.last; ++item)
            if (id == CValue(item)) return &s;
    return nullptr;
}

// The stat text of a found item: "+ <bonus> <unit>#+ <points> <armour>".
CValue StatText(ScriptFrame& frame, const Stats& s, const CValue& contribution, const CValue& bonus) {
    const CValue vitality = frame.call(fn_scr_text, 198);
    const CValue strength = frame.call(fn_scr_text, 199);
    const CValue focus = frame.call(fn_scr_text, 200);
    const CValue agility = frame.call(fn_scr_text, 201);
    const CValue armour = CValue(" ") + frame.call(fn_scr_text, 202);
    const CValue points = frame.call(fn_floor, contribution * CValue(10));
    const CValue tail = CValue("#+ ") + frame.call(fn_string, points) + armour;
    const CValue head = CValue("+ ") + frame.call(fn_string, bonus);
    switch (s.unit) {
        case Unit::Psi: return head + CValue(" PSI") + tail;
        case Unit::Hp: return head + CValue(" HP") + tail;
        case Unit::Energy: return head + CValue("% Energy") + tail;
        case Unit::Vitality: return head + CValue(" ") + frame.call(fn_string, vitality) + tail;
        case Unit::Strength: return head + CValue(" ") + frame.call(fn_string, strength) + tail;
        case Unit::Focus: return head + CValue(" ") + frame.call(fn_string, focus) + tail;
        case Unit::Agility: return head + CValue(" ") + frame.call(fn_string, agility) + tail;
    }
    return head + tail;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvGetStats, self, other, argc, args);
    const CValue& id = frame.arg(0);
    const CValue& quality = frame.arg(1);
    const CValue& mode = frame.arg(2);
    frame.line(1);
    // The stat text reads five table texts, each of which rebuilds the text
    // fragments; the texts only feed mode 0, and reading them changes nothing,
    // so the bonus and contribution modes skip them.
    const bool wantsText = mode == CValue(0);
    frame.line(2);
    CValue text = "OVER9000";
    CValue bonus = 1;
    CValue factor = 0;
    frame.line(3);
    const CValue m = CValue(1) + quality / CValue(4);
    frame.line(4);
    if (const Stats* s = Find(id)) {
        factor = s->factor;
        bonus = CValue(s->base) + quality * CValue(s->step);
        if (wantsText) text = StatText(frame, *s, factor * m, bonus);
    }
    frame.line(5);
    if (mode == CValue(0)) return frame.ret(text);
    if (mode == CValue(1)) return frame.ret(bonus);
    if (mode == CValue(2)) return frame.ret(factor * m);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInvGetStats, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInvGetStats) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrInvGetStats", &Script);
GameGlobalScript g_file("scrInvGetStats", 10, &FileInit);

}  // namespace
