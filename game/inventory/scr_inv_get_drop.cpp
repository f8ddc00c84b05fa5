// scr_inv_get_drop(minimum, maximum, kind): a random item id for a drop. Every
// call draws one candidate of every item, weapon and gear pool and fills the
// item, gear and mixed selection tables from them (one irandom and forty
// choose in all, whatever is asked), then answers the entry for the levels
// and the kind: 0 items, 1 both, 2 equipment. A request the tables cannot
// meet answers the item drawn for pool 0, so the result is never 0.
#include <array>
#include <cmath>
#include <initializer_list>

#include "engine/code/calling.h"
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

constexpr int32_t kLevels = 5;
constexpr int32_t kLuckSkill = 86;
constexpr int32_t kMostChoices = 16;

// One draw of `choose` over the given candidates, each listed `weights[i]` times.
class Chooser {
public:
    explicit Chooser(ScriptFrame& frame) : m_frame(frame) {}
    CValue Draw(std::initializer_list<double> ids) {
        int32_t n = 0;
        for (double id : ids) Add(CValue(id), 1, &n);
        return Call(n);
    }
    CValue DrawWeighted(const CValue* candidates, const int32_t* weights, int32_t count) {
        int32_t n = 0;
        for (int32_t i = 0; i < count; ++i) Add(candidates[i], weights[i], &n);
        return Call(n);
    }

private:
    void Add(const CValue& value, int32_t times, int32_t* n) {
        for (int32_t t = 0; t < times && *n < kMostChoices; ++t) m_values[static_cast<size_t>((*n)++)] = value;
    }
    CValue Call(int32_t n) {
        std::array<RValue*, kMostChoices> args{};
        for (int32_t i = 0; i < n; ++i) args[static_cast<size_t>(i)] = m_values[static_cast<size_t>(i)].raw();
        CValue picked;
        Code_CallBuiltin(m_frame.self(), m_frame.other(), picked.raw(), n, fn_choose.id, args.data());
        return picked;
    }

    ScriptFrame& m_frame;
    std::array<CValue, kMostChoices> m_values;
};

// A selection table by [maximum][minimum]; undefined entries are empty.
using Table = std::array<std::array<CValue, kLevels>, kLevels>;

// Fills one table entry over pools minimum..maximum, pool k weighing
// maximum - k + 1 (or the given weights); a single pool is taken as it is.
CValue Weighted(Chooser& chooser, const CValue* pools, int32_t minimum, int32_t maximum,
                const int32_t* weightsOverride = nullptr) {
    if (minimum == maximum) return pools[minimum];
    std::array<CValue, kLevels> candidates;
    std::array<int32_t, kLevels> weights{};
    int32_t count = 0;
    for (int32_t k = minimum; k <= maximum; ++k, ++count) {
        candidates[static_cast<size_t>(count)] = pools[k];
        weights[static_cast<size_t>(count)] = weightsOverride ? weightsOverride[count] : maximum - k + 1;
    }
    return chooser.DrawWeighted(candidates.data(), weights.data(), count);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_get_drop, self, other, argc, args);
    const auto level = [](const CValue& v) { return v.isString() || v.isUndefined() ? 0.0 : std::trunc(v.real()); };
    double minimum = level(frame.arg(0));
    double maximum = level(frame.arg(1));
    const CValue& kind = frame.arg(2);
    frame.line(1);
    if (minimum < 0) minimum = 0;
    if (minimum > 2) minimum = 2;
    frame.line(2);
    const CValue luck = frame.call(fn_scr_skill_active, kLuckSkill);
    const CValue roll = frame.call(fn_irandom, 100);
    frame.line(3);
    if (luck > CValue(0) && roll < CValue(10)) minimum += 1;
    frame.line(4);
    if (maximum > 4) maximum = 4;
    frame.line(5);
    CValue drop = 0;

    frame.line(6);
    Chooser chooser(frame);
    const CValue special = chooser.Draw({53, 56, 57, 58, 59});
    const double s = special.real();
    std::array<CValue, kLevels> items;
    items[4] = chooser.Draw({6, 6, 6, 44, 44, 45, 48, 49, s, s});
    items[3] = chooser.Draw({5, 9, 12, 15, 53});
    items[2] = chooser.Draw({4, 11, 11, 14, 46});
    items[1] = chooser.Draw({2, 3, 8, 10, 10, 13, 13, 54});
    items[0] = chooser.Draw({1, 7, 16, 16, 16, 47, 47, 47});
    std::array<double, kLevels> weapon{};
    weapon[4] = chooser.Draw({70, 71, 72, 73, 74, 75}).real();
    weapon[3] = chooser.Draw({65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75}).real();
    weapon[2] = chooser.Draw({60, 61, 62, 63, 64, 65, 66, 67, 68, 69}).real();
    weapon[1] = chooser.Draw({60, 61, 62, 63, 64}).real();
    std::array<CValue, kLevels> gear;
    gear[4] = chooser.Draw({38, 39, 40, 41, 42, 43, weapon[4], weapon[4], weapon[4], weapon[4]});
    gear[3] = chooser.Draw({32, 33, 34, 35, 36, 37, weapon[3], weapon[3], weapon[3], weapon[3]});
    gear[2] = chooser.Draw({26, 27, 28, 29, 30, 31, weapon[2], weapon[2], weapon[2], weapon[2]});
    gear[1] = chooser.Draw({20, 21, 22, 23, 24, 25, weapon[1], weapon[1], weapon[1], weapon[1]});

    Table itemTable, gearTable, mixedTable;
    for (int32_t mx = 4; mx >= 0; --mx)
        for (int32_t mn = 4; mn >= 0; --mn)
            if (mn <= mx) itemTable[mx][mn] = Weighted(chooser, items.data(), mn, mx);
    static constexpr int32_t kGearThreeFromOne[] = {2, 2, 1};
    for (int32_t mx = 4; mx >= 1; --mx)
        for (int32_t mn = 4; mn >= 1; --mn)
            if (mn <= mx)
                gearTable[mx][mn] =
                    Weighted(chooser, gear.data(), mn, mx, mx == 3 && mn == 1 ? kGearThreeFromOne : nullptr);
    static constexpr int32_t kThreeToOne[] = {3, 1};
    for (int32_t mx = 4; mx >= 1; --mx)
        for (int32_t mn = 4; mn >= 0; --mn) {
            if (mn > mx) continue;
            if (mn == 0) {
                mixedTable[mx][mn] = itemTable[mx][mn];
                continue;
            }
            const CValue pair[] = {itemTable[mx][mn], gearTable[mx][mn]};
            mixedTable[mx][mn] = chooser.DrawWeighted(pair, kThreeToOne, 2);
        }

    frame.line(7);
    if (maximum >= 0 && maximum <= 4) {
        const auto mx = static_cast<int32_t>(maximum);
        const auto mn = static_cast<int32_t>(minimum);
        if (kind == CValue(2)) {
            const auto gearMin = static_cast<int32_t>(frame.call(fn_clamp, minimum, 1, 4).real());
            if (!gearTable[mx][gearMin].isUndefined()) drop = gearTable[mx][gearMin];
        } else if (kind == CValue(1)) {
            if (!mixedTable[mx][mn].isUndefined()) drop = mixedTable[mx][mn];
        } else if (kind == CValue(0)) {
            if (!itemTable[mx][mn].isUndefined()) drop = itemTable[mx][mn];
        }
    }
    frame.line(8);
    if (drop == CValue(0)) drop = items[0];
    return frame.ret(drop);
}

GameScript g_script("scr_inv_get_drop", &Script);

}  // namespace
