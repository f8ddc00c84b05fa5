// scrStageChecksum(mode): the check value of every stage 1..stageTotal, into
// stageChecksumGet (mode 0) or stageChecksumSet (any other mode). The check
// value is a 52-bit hash, exact in a script number, over the stage's entries
// of stage_visited, stage_drop, stage_unlock, worldMap and stage_uplink, so
// any change of an entry changes it, also changes that would cancel in a sum.
#include <cstdint>
#include <cstring>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"
#include "game/save/save_ini.h"

namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;
constexpr uint64_t kMask52 = (uint64_t(1) << 52) - 1;

void Mix(uint64_t* hash, const CValue& value) {
    double number = value.isString() || value.isArray() || value.isUndefined() ? 0.0 : value.real();
    if (number == 0) number = 0;  // -0 and 0 hash alike
    uint64_t bits;
    std::memcpy(&bits, &number, sizeof bits);
    for (int i = 0; i < 8; ++i) {
        *hash ^= (bits >> (8 * i)) & 0xFF;
        *hash *= kFnvPrime;
    }
}

// Mixes row `stage` of a two-level table, columns high..0.
void MixRow(uint64_t* hash, const CValue& table, int32_t stage, int32_t high) {
    const CValue row = table.isArray() && stage < table.length() ? table[stage] : CValue();
    for (int32_t c = high; c >= 0; --c) Mix(hash, row.isArray() && c < row.length() ? row[c] : CValue(0));
}

RValue ScrStageChecksum(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrStageChecksum, self, other, argc, args);
    frame.line(1);
    const bool set = frame.arg(0) != CValue(0);
    const CValue visited = save::Read(frame, v_stage_visited);
    const CValue drop = save::Read(frame, v_stage_drop);
    const CValue unlock = save::Read(frame, v_stage_unlock);
    const CValue map = save::Read(frame, v_worldMap);
    const CValue uplink = save::Read(frame, v_stage_uplink);
    frame.line(2);
    for (int32_t i = 1; i <= Global(gv_stageTotal).get().toInt(); ++i) {
        uint64_t hash = kFnvOffset;
        Mix(&hash, visited.isArray() && i < visited.length() ? visited[i] : CValue(0));
        MixRow(&hash, drop, i, 20);
        MixRow(&hash, unlock, i, 20);
        MixRow(&hash, map, i, 12);
        MixRow(&hash, uplink, i, 4);
        const double value = static_cast<double>(hash & kMask52);
        Global(set ? v_stageChecksumSet : v_stageChecksumGet)[i] = value;
    }
    return frame.ret();
}

GameScript g_script("scrStageChecksum", &ScrStageChecksum);

}  // namespace
