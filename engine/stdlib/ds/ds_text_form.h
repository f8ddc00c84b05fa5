// The text form of the data structures: upper-case hexadecimal of a
// little-endian byte stream (version, header, values), and the readers of
// the three versions of each kind, the legacy value layout and the compact
// map layout.
#pragma once

struct RValue;
class CDS_Map;
class CDS_List;
class CDS_Grid;
class CDS_Stack;
class CDS_Queue;
class CDS_Priority;

// Each writer sets `result` to the text of the structure.
void DsText_WriteMap(RValue* result, const CDS_Map* map);
void DsText_WriteList(RValue* result, const CDS_List* list);
void DsText_WriteGrid(RValue* result, const CDS_Grid* grid);
void DsText_WriteStack(RValue* result, const CDS_Stack* stack);
void DsText_WriteQueue(RValue* result, const CDS_Queue* queue);
void DsText_WritePriority(RValue* result, const CDS_Priority* priority);

// Each reader refills the structure from the text and returns whether it
// read anything. A wrong version changes nothing. A text that ends before its
// header and values are complete reads the missing part as zeros and empty
// strings, with one debug-console line naming the structure. A damaged text
// (a negative count, queue indices outside its slots, or counts that would
// need more missing values than 65536 and one for every four bytes it holds)
// changes nothing, also with one line. A map is cleared first whatever the text holds.
bool DsText_ReadMap(CDS_Map* map, const char* text);
bool DsText_ReadList(CDS_List* list, const char* text, bool legacy);
bool DsText_ReadGrid(CDS_Grid* grid, const char* text, bool legacy);
bool DsText_ReadStack(CDS_Stack* stack, const char* text, bool legacy);
bool DsText_ReadQueue(CDS_Queue* queue, const char* text, bool legacy);
bool DsText_ReadPriority(CDS_Priority* priority, const char* text, bool legacy);
