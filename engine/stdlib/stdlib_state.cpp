// The standard library's one state record and its reset.
#include "engine/stdlib/stdlib_state.h"

StdlibState stdlib_state_detail::g_stdlib;

void Stdlib_ResetState() {
    StdlibState& s = Stdlib_State();
    DS_FreeAll();
    {
        const std::lock_guard<std::recursive_mutex> lock(s.ds.mutex);
        // A temporary DataStructures supplies the header's initialiser value (1e-08), so the
        // default is written in one place. This block leaves spareMaps and spareLists as they are.
        s.ds.epsilon = StdlibState::DataStructures().epsilon;
        s.ds.maps = {};
        s.ds.lists = {};
        s.ds.grids = {};
        s.ds.stacks = {};
        s.ds.queues = {};
        s.ds.priorities = {};
    }
    TimeSource_DestroyAll();
    s.utc = false;
}
