// The vertex format builder state behind the vertex_format_* builtins.
#pragma once

#include <cstdint>

struct CVertexFormat;

CVertexFormat* VertexFormatBuilder_Current();
bool VertexFormatBuilder_Begin();        // false while another format is being built
int32_t& VertexFormatBuilder_NextBit();  // 0 once 32 elements were added
int32_t VertexFormatBuilder_End();       // the new id; -1 when none was begun
void VertexFormatBuilder_Delete(int32_t id);
