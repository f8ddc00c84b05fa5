// Counting the scanned ids of a range.
#include "game/scanner/wiki_categories.h"

#include "game/scanner/scan_done.h"

namespace wiki_categories {

int32_t CountScanned(int32_t first, int32_t last) {
    int32_t n = 0;
    for (int32_t id = first; id <= last; ++id) n += ScanDone_Get(CValue(id)) > CValue(0) ? 1 : 0;
    return n;
}

}  // namespace wiki_categories
