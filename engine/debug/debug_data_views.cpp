// Debugger views of data structures and buffers, and the data-structure
// element overwrite.
#include <algorithm>

#include "engine/debug/debug_internal.h"
#include "engine/debug/debug_reply_bound.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/stdlib/ds/ds_containers.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"

namespace {
// Answers the debugger's requests to look into data structures and buffers, and to overwrite one
// structure element. The two readers take a counted list of requests and write their replies in
// the same order: each index is resolved to its container, then the sizes and one page of contents
// go out, or 0xFFFFFFFF in place of the sizes when the container is missing. The overwrite counts
// positions in the same order as the pages, so a position seen in a page names the same element
// while the structure is unchanged. These functions remember nothing between requests.
constexpr int32_t kPageItems = 50;
constexpr int64_t kSmallGridCells = 400;
constexpr uint32_t kMissing = 0xFFFFFFFFu;
constexpr int32_t kBufferPage = 1024;

// These numbers are the wire values, from 0 for a list to 5 for a grid, so reordering or inserting
// an entry changes what a request means.
enum WireKind : uint32_t { WIRE_LIST, WIRE_MAP, WIRE_STACK, WIRE_QUEUE, WIRE_PRIORITY, WIRE_GRID };

// The items [first, first + count) of a page of `total` items requested
// from `start`.
void PageRange(int32_t total, int32_t start, int32_t* first, int32_t* count) {
    // A negative start asks for the whole structure, which is granted only up to 50 items. A
    // larger one gets a count of 0, while WritePage still sends its total. With 120 items, start
    // -1 gives none, 100 gives the last 20 and 120 gives none.
    if (start < 0) {
        *first = 0;
        *count = total <= kPageItems ? total : 0;
    } else if (start >= total) {
        *first = start;
        *count = 0;
    } else {
        *first = start;
        *count = std::min(kPageItems, total - start);
    }
}

// A page of items that `item(i)` writes, i the position in page order.
template <class Fn>
void WritePage(CDebugWriter& out, int32_t total, int32_t start, Fn item) {
    int32_t first = 0, count = 0;
    PageRange(total, start, &first, &count);
    out.U32(static_cast<uint32_t>(total));
    out.U32(static_cast<uint32_t>(count));
    // `i` is the position in the whole structure, not within the page: start 50 of 120 items calls
    // item(50) to item(99).
    for (int32_t i = first; i < first + count; ++i) item(i);
}

// The n-th node of a map in its iteration order.
DsMapNode* MapNodeAt(CDS_Map* map, int32_t n) {
    DsMapNode* node = map->First();
    // Nodes are reached only by stepping, so the cost grows with n. A map that ends before the
    // n-th node gives null.
    for (int32_t i = 0; node != nullptr && i < n; ++i) node = map->Next(node);
    return node;
}

void WriteStructurePage(CDebugWriter& out, uint32_t kind, int32_t index, int32_t start) {
    switch (kind) {
        case WIRE_LIST: {
            CDS_List* list = DS_Lists().Get(index);
            if (list == nullptr) return out.U32(kMissing);
            WritePage(out, list->Size(), start, [&](int32_t i) { Debug_WriteValue(out, list->GetValue(i)); });
            return;
        }
        case WIRE_MAP: {
            // Held for the lookup and the whole page, because `node` is carried from one item to
            // the next and must stay valid between the calls.
            DsLock lock;
            CDS_Map* map = DS_Maps().Get(index);
            if (map == nullptr) return out.U32(kMissing);
            DsMapNode* node = nullptr;
            WritePage(out, map->Size(), start, [&](int32_t i) {
                // Only the first item of the page seeks from the start of the map; later ones step
                // on from the node before. A page at 100 therefore walks to node 100 once instead
                // of once per item.
                node = node == nullptr ? MapNodeAt(map, i) : map->Next(node);
                if (node == nullptr) return;
                Debug_WriteValue(out, &node->key);
                Debug_WriteValue(out, &node->value);
            });
            return;
        }
        case WIRE_STACK: {
            CDS_Stack* stack = DS_Stacks().Get(index);
            if (stack == nullptr) return out.U32(kMissing);
            // Item 0 is the top of the stack, held in the last used slot: with 5 items, position 0
            // reads slot 4 and position 4 reads slot 0.
            WritePage(out, stack->m_size, start,
                      [&](int32_t i) { Debug_WriteValue(out, &stack->m_slots.data[stack->m_size - 1 - i]); });
            return;
        }
        case WIRE_QUEUE: {
            CDS_Queue* queue = DS_Queues().Get(index);
            if (queue == nullptr) return out.U32(kMissing);
            WritePage(out, queue->Size(), start,
                      [&](int32_t i) { Debug_WriteValue(out, &queue->m_slots.data[queue->m_head + i]); });
            return;
        }
        case WIRE_PRIORITY: {
            CDS_Priority* priority = DS_Priorities().Get(index);
            if (priority == nullptr) return out.U32(kMissing);
            // Each entry is a value followed by its priority as a double. They come in storage
            // order; nothing here sorts them by priority.
            WritePage(out, priority->m_size, start, [&](int32_t i) {
                Debug_WriteValue(out, &priority->m_values.data[i]);
                out.F64(priority->m_priorities.data[i].real);
            });
            return;
        }
        case WIRE_GRID: {
            CDS_Grid* grid = DS_Grids().Get(index);
            if (grid == nullptr) return out.U32(kMissing);
            out.U32(static_cast<uint32_t>(grid->m_width));
            out.U32(static_cast<uint32_t>(grid->m_height));
            int32_t first = 0, columns = 0;
            // For a grid, `start` is a column and not an item. A negative start sends all columns
            // when the grid has at most 400 cells: 20 by 20 goes out whole, 21 by 20 sends only
            // its dimensions and a column count of 0.
            if (start < 0) {
                columns = grid->CellCount() <= kSmallGridCells ? grid->m_width : 0;
            } else if (start < grid->m_width) {
                // A start column outside the grid sends no column.
                first = start;
                columns = 1;
            }
            out.U32(static_cast<uint32_t>(columns));
            // Cells go column by column, top to bottom, so the reader splits them by the height
            // sent above.
            for (int32_t x = first; x < first + columns; ++x) {
                for (int32_t y = 0; y < grid->m_height; ++y) Debug_WriteValue(out, grid->Cell(x, y));
            }
            return;
        }
        default:
            return;
    }
}

// The slot command 17 names, or null when any part is out of range.
RValue* ElementSlot(uint32_t kind, int32_t index, int32_t position, int32_t row) {
    // Positions follow the page order of WriteStructurePage: a stack counts from its top, and a
    // grid position is the column, the one case that uses `row`. The result points into the
    // container and no lock is taken here, so the caller holds one until it is done with the slot.
    if (position < 0) return nullptr;
    switch (kind) {
        case WIRE_LIST: {
            CDS_List* list = DS_Lists().Get(index);
            return list != nullptr ? list->GetValue(position) : nullptr;
        }
        case WIRE_MAP: {
            CDS_Map* map = DS_Maps().Get(index);
            // The size test spares a walk through the whole map for a position beyond its end.
            DsMapNode* node = map != nullptr && position < map->Size() ? MapNodeAt(map, position) : nullptr;
            return node != nullptr ? &node->value : nullptr;
        }
        case WIRE_STACK: {
            CDS_Stack* stack = DS_Stacks().Get(index);
            return stack != nullptr && position < stack->m_size ? &stack->m_slots.data[stack->m_size - 1 - position]
                                                                : nullptr;
        }
        case WIRE_QUEUE: {
            CDS_Queue* queue = DS_Queues().Get(index);
            return queue != nullptr && position < queue->Size() ? &queue->m_slots.data[queue->m_head + position]
                                                                : nullptr;
        }
        case WIRE_PRIORITY: {
            CDS_Priority* priority = DS_Priorities().Get(index);
            return priority != nullptr && position < priority->m_size ? &priority->m_values.data[position] : nullptr;
        }
        case WIRE_GRID: {
            CDS_Grid* grid = DS_Grids().Get(index);
            return grid != nullptr && grid->Inside(position, row) ? grid->Cell(position, row) : nullptr;
        }
        default:
            return nullptr;
    }
}
}  // namespace

bool Debug_ReadDSContents(CDebugReader& in, CDebugWriter& out) {
    uint32_t n = 0;
    // A request is 12 bytes: kind, index and start. A count that the rest of the packet cannot
    // hold is refused before any reply is written.
    if (!in.Count(&n, 12)) return false;
    CDebugListBound list(out, n);
    for (uint32_t k = 0; list.Next(k); ++k) {
        uint32_t kind = 0;
        int32_t index = 0, start = 0;
        if (!in.U32(&kind) || !in.I32(&index) || !in.I32(&start)) return false;
        out.U32(kind);
        out.U32(static_cast<uint32_t>(index));
        // The echoed start is the first position of the page, so -1 is sent back as 0. The
        // original value is still passed on, since the sign selects the whole-structure form.
        out.U32(static_cast<uint32_t>(start < 0 ? 0 : start));
        WriteStructurePage(out, kind, index, start);
    }
    return true;
}

bool Debug_SetDSElement(CDebugReader& in, CDebugWriter& out) {
    uint32_t kind = 0, valueKind = 0;
    int32_t index = 0, position = 0, row = 0;
    if (!in.U32(&kind) || !in.I32(&index) || !in.I32(&position) || !in.I32(&row) || !in.U32(&valueKind)) return false;
    RValue value;
    // Set before the reads below, so that returning on a short packet leaves no string behind to
    // free.
    RValue_InitUndefined(&value);
    if (valueKind == VALUE_STRING) {
        std::vector<uint8_t> text;
        if (!in.Blob(&text)) return false;
        // The text ends at its first zero byte, or with the blob.
        text.push_back(0);
        RValue_SetString(&value, reinterpret_cast<const char*>(text.data()));
    } else {
        double number = 0;
        if (!in.F64(&number)) return false;
        RValue_InitReal(&value, number);
    }
    // One lock spans the lookup and the store, because the slot must not move or vanish between
    // them.
    DsLock lock;
    RValue* slot = ElementSlot(kind, index, position, row);
    if (slot != nullptr) DS_Store(slot, &value);
    // Runs whether or not a slot was found, since the string made above belongs to this function
    // either way.
    RValue_FreeIfNeeded(&value);
    out.U32(slot != nullptr ? 1 : 0);
    return true;
}

bool Debug_ReadBuffers(CDebugReader& in, CDebugWriter& out) {
    uint32_t n = 0;
    if (!in.Count(&n, 8)) return false;
    CDebugListBound list(out, n);
    for (uint32_t k = 0; list.Next(k); ++k) {
        int32_t index = 0;
        uint32_t page = 0;
        if (!in.I32(&index) || !in.U32(&page)) return false;
        out.U32(static_cast<uint32_t>(index));
        IBuffer* buffer = index >= 0 ? Buffer_Get(index) : nullptr;
        // A buffer without storage is reported like a missing one: the index, then 0xFFFFFFFF
        // where the size would be.
        if (buffer == nullptr || buffer->m_data == nullptr) {
            out.U32(kMissing);
            continue;
        }
        const int32_t size = buffer->m_size;
        // The product needs 64 bits: page 3000000 starts at byte 3072000000, beyond the int32
        // range.
        int64_t offset = static_cast<int64_t>(page) * kBufferPage;
        // A page past the end falls back to the last one that holds data. With 2500 bytes, page 9
        // becomes offset 2048 and length 452. Dividing size - 1 keeps 2048 bytes from giving an
        // empty page: the offset becomes 1024.
        if (offset >= size) offset = size > 0 ? (size - 1) / kBufferPage * kBufferPage : 0;
        const int32_t length = static_cast<int32_t>(std::clamp<int64_t>(size - offset, 0, kBufferPage));
        out.U32(static_cast<uint32_t>(size));
        out.U32(static_cast<uint32_t>(buffer->m_kind));
        out.U32(static_cast<uint32_t>(buffer->m_alignment));
        out.U32(static_cast<uint32_t>(buffer->m_position));
        // The offset used is sent, not the page asked for, so the debugger can tell when it was
        // given the last page instead.
        out.U32(static_cast<uint32_t>(offset));
        out.U32(static_cast<uint32_t>(length));
        out.Raw(buffer->m_data + offset, static_cast<size_t>(length));
    }
    return true;
}
