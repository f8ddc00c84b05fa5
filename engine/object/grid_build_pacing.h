// When an object list's query grid (the point and nearest-instance indexes)
// is worth building. A build costs about three walks of the list, so it
// waits until enough queries in a row found the list as the query before
// left it: at first one (the query after a change walks, the next builds).
// A build that lapses before it answered kGridPaysOffQueries queries doubles
// that wait, up to kGridMostQueriesWaited; one that answered as many or more
// halves it again. A list that changes every two or three queries then keeps
// the plain walk.
#pragma once

#include <algorithm>
#include <cstdint>

constexpr uint32_t kGridPaysOffQueries = 3;
constexpr uint32_t kGridMostQueriesWaited = 64;

struct GridBuildPacing {
    uint32_t wait = 1;     // queries in a row a build waits for
    uint32_t steady = 0;   // queries in a row that found the list unchanged
    uint32_t served = 0;   // queries the standing build answered
    bool standing = false;  // a build answers queries

    // A query that finds no build for the list as it is now; `unchanged`:
    // the list is as the query before left it. True: build now.
    bool Stale(bool unchanged) {
        if (standing) {
            wait = served < kGridPaysOffQueries ? std::min(wait * 2, kGridMostQueriesWaited) : std::max(wait / 2, 1u);
            standing = false;
        }
        steady = unchanged ? steady + 1 : 0;
        return steady >= wait;
    }
    void Built() {
        standing = true;
        served = 0;
    }
    void Served() { ++served; }
};
