// The replicator beam's jitter offsets, shared by its set-up and its draw.
#include "game/builtin_names.h"
#include "game/fx/effects/folder_names.h"
#include "game/fx/effects/replicator_jitter.h"

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

struct Range {
    int low;
    int high;
};
// Ranges of rnx[4], rnx[3], rnx[2], rnx[1], rnx[0].
constexpr Range kRanges[5] = {{-3, 3}, {-1, 2}, {-2, 1}, {-2, 2}, {-1, 1}};
}  // namespace

void replicator_draw_jitter(ScriptFrame& frame, ZMObjectBase* self) {
    for (int k = 0; k < 5; ++k) Var(self, v_rnx)[4 - k] = frame.call(fn_irandom_range, kRanges[k].low, kRanges[k].high);
}
