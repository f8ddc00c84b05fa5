// The planets' teleporter networks.
#include "game/builtin_names.h"
#include "game/stage/movers/folder_names.h"
#include "game/stage/movers/teleport_entry.h"

#include "game/core/game_code.h"

namespace {

// The banner entry of a newly found teleporter network.
constexpr int kNewNetworkBanner = 51;

}  // namespace

CValue teleport_known(const CValue& planet) {
    const CValue table = Global(gv_player_teleport).get();
    const double p = planet.real();
    // The range test is written as a negation so that NaN also gives 0. A fraction is cut off on
    // reading: 2.7 reads entry 2.
    if (!table.isArray() || !(p >= 0 && p < table.length())) return 0;
    return table[int32_t(p)];
}

void teleport_register(ScriptFrame& frame, const CValue& planet) {
    const double p = planet.real();
    // A negative or NaN planet leaves before the banner is raised.
    if (!(p >= 0)) return;
    // The first registration creates the table with nine zeros, planets 0 to 8.
    if (!Global(gv_player_teleport).get().isArray()) Global(gv_player_teleport) = frame.call(fn_array_create, 9, 0);
    Global(gv_highlight) = kNewNetworkBanner;
    Global(gv_player_teleport)[int32_t(p)] = 1;
}
