// The standard library's one set of run-time state: the data-structure
// tables with their lock and epsilon, the time-source tree and the date
// functions' timezone. Internal to engine/stdlib: included by its .cpp files
// and by tests.
#pragma once

#include <cstdint>
#include <mutex>

#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/time_source_tree.h"

// The whole run-time state of the standard library; Stdlib_ResetState()
// brings it back to its start-up values.
struct StdlibState {
    // The data structures (ds_registry.cpp): made and destroyed by the
    // builtins, freed at shut-down. The lock guards the tables against the
    // threads that post async maps; the epsilon is ds_set_precision's.
    struct DataStructures {
        std::recursive_mutex mutex;
        double epsilon = 1e-08;
        DsTable<CDS_Map> maps;
        DsTable<CDS_List> lists;
        DsTable<CDS_Grid> grids;
        DsTable<CDS_Stack> stacks;
        DsTable<CDS_Queue> queues;
        DsTable<CDS_Priority> priorities;
        // Destroyed maps kept emptied, with their storage, for the next
        // ds_map_create (an event map made and destroyed every frame). A
        // plain array, so the kept maps stay reachable until the process ends.
        DsSpareMaps spareMaps;
        // Destroyed lists kept the same way (a list made and destroyed by
        // a script every frame).
        DsSpareLists spareLists;
    } ds;

    // The time-source tree (time_source_tree.cpp): three roots, made in the
    // order 1, 0, 2, and the script's sources below root 2 with ids from 3
    // on. Every source's constructor moves the next id past its own, so the
    // id comes first and the roots leave it at 3.
    struct TimeSources {
        int32_t nextId = 3;
        CStatefulTimeSource one{1, TIME_SOURCE_STATEFUL_ROOT, TIME_SOURCE_ACTIVE};
        CTimeSource zero{0};
        CTimeSource two{2};
    } timeSources;

    // date_set_timezone: true for UTC, false for local time (date_time.cpp).
    bool utc = false;
};

namespace stdlib_state_detail {
extern StdlibState g_stdlib;
}  // namespace stdlib_state_detail

inline StdlibState& Stdlib_State() { return stdlib_state_detail::g_stdlib; }
// Brings the whole standard library back to its start-up state: destroys
// every data structure and time source, and restores the precision and the
// timezone.
void Stdlib_ResetState();
