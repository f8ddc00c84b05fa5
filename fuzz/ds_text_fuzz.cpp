// Fuzz target: the text forms of the data structures. The first byte picks
// the kind and the layout (current or legacy); the rest is the text.
#include <cstdint>

#include "engine/stdlib/ds/ds_containers.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_text_form.h"
#include "engine/core/error.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Errors the engine reports (which scripts could catch) are recorded, as
    // the frame step turns them into its error message.
    ErrorCaptureScope errors;
    Fuzz_Engine();
    if (size < 1) return 0;
    const bool legacy = (data[0] & 8) != 0;
    const std::string text = Fuzz_Text(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0: {
            CDS_Map map;
            DsText_ReadMap(&map, text.c_str());
            break;
        }
        case 1: {
            CDS_List list;
            DsText_ReadList(&list, text.c_str(), legacy);
            break;
        }
        case 2: {
            CDS_Grid grid;
            DsText_ReadGrid(&grid, text.c_str(), legacy);
            break;
        }
        case 3: {
            CDS_Stack stack;
            DsText_ReadStack(&stack, text.c_str(), legacy);
            break;
        }
        case 4: {
            CDS_Queue queue;
            DsText_ReadQueue(&queue, text.c_str(), legacy);
            break;
        }
        default: {
            CDS_Priority priority;
            DsText_ReadPriority(&priority, text.c_str(), legacy);
            break;
        }
    }
    Fuzz_Collect();
    return 0;
}
