// The vertex_format_* builtins and their registration.
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/graphics/vertex_format.h"
#include "engine/graphics/vertex_format_internal.h"
#include "engine/value/value.h"

namespace {

// Adds one element for the named builtin; reports the builder's errors.
void AddElement(const char* name, int32_t type, int32_t usage) {
    CVertexFormat* format = VertexFormatBuilder_Current();
    if (format == nullptr) {
        ReportError("%s(): haven't started a new format.", name);
        return;
    }
    // This is a reference into the builder's own state, so the shift at the end of this function
    // is what moves the builder on to the next element.
    int32_t& bit = VertexFormatBuilder_NextBit();
    if (bit == 0) {
        ReportError("%s(): Too many elements", name);
        return;
    }
    VertexFormat_AddElement(format, type, usage, bit);
    // Each element owns one bit, and the bit moves up by one place per element. After the 32nd
    // element, 0x80000000 shifts out to 0, which the check above reads as full. The shift is done
    // unsigned because bit 31 is the sign bit of an int32_t.
    bit = static_cast<int32_t>(static_cast<uint32_t>(bit) << 1);
}

}  // namespace

BUILTIN(F_VertexFormatBegin) {
    // The result stays -1 on success as well as on error; the id comes from vertex_format_end.
    RValue_InitReal(result, -1.0);
    if (argc != 0) {
        ReportError("vertex_format_begin(): Illegal argument count");
        return;
    }
    if (!VertexFormatBuilder_Begin()) {
        ReportError("vertex_format_begin(): Can't start a new format, still creating another one.");
    }
}

BUILTIN(F_VertexFormatEnd) {
    // The -1 covers the error path and is overwritten with the new id once a format has been
    // ended.
    RValue_InitReal(result, -1.0);
    if (VertexFormatBuilder_Current() == nullptr) {
        ReportError("vertex_format_end(): Can't end format, you haven't started one yet.");
        return;
    }
    RValue_InitReal(result, VertexFormatBuilder_End());
}

BUILTIN(F_VertexFormatDelete) {
    RValue_InitReal(result, 0.0);
    // Without an argument the call returns 0 and the builder is not asked to delete anything.
    if (argc < 1) return;
    VertexFormatBuilder_Delete(Arg_GetInt32(args, 0));
}

BUILTIN(F_VertexFormatAddPosition) {
    // The add builtins return 0 whether or not the element was added; a failure shows only through
    // ReportError.
    RValue_InitReal(result, 0.0);
    AddElement("vertex_format_add_position", VET_FLOAT2, VU_POSITION);
}

BUILTIN(F_VertexFormatAddPosition3D) {
    RValue_InitReal(result, 0.0);
    // Same usage as the 2D variant; only the element type differs, three floats instead of two.
    AddElement("vertex_format_add_position_3d", VET_FLOAT3, VU_POSITION);
}

BUILTIN(F_VertexFormatAddColour) {
    RValue_InitReal(result, 0.0);
    AddElement("vertex_format_add_colour", VET_COLOUR, VU_COLOR);
}

BUILTIN(F_VertexFormatAddNormal) {
    RValue_InitReal(result, 0.0);
    AddElement("vertex_format_add_normal", VET_FLOAT3, VU_NORMAL);
}

BUILTIN(F_VertexFormatAddTexcoord) {
    RValue_InitReal(result, 0.0);
    AddElement("vertex_format_add_textcoord", VET_FLOAT2, VU_TEXCOORD);
}

BUILTIN(F_VertexFormatAddCustom) {
    RValue_InitReal(result, 0.0);
    if (argc < 2) {
        ReportError("vertex_format_add_custom(): illegal types");
        return;
    }
    const int32_t type = Arg_GetInt32(args, 0);
    int32_t usage = Arg_GetInt32(args, 1);
    // The bounds are VET_FLOAT1 and VET_UBYTE4 written as numbers, so a new element type needs
    // this check widened too.
    if (type < 1 || type > 6) {
        ReportError("vertex_format_add_custom(): illegal types");
        return;
    }
    // Usage 0 is VU_INVALID and 14 is VU_SAMPLE, the last one, so this must follow
    // VERTEX_USAGE_COUNT.
    if (usage < 1 || usage > 14) {
        ReportError("vertex_format_add_custom(): illegal usage");
        return;
    }
    CVertexFormat* format = VertexFormatBuilder_Current();
    if (format == nullptr) return;
    // Blend weights and indices are stored as texture coordinates and so are numbered along with
    // them: a texcoord followed by a blend weight become texcoords 0 and 1.
    if (usage == VU_BLENDWEIGHT || usage == VU_BLENDINDICES) usage = VU_TEXCOORD;
    int32_t& bit = VertexFormatBuilder_NextBit();
    VertexFormat_AddElement(format, type, usage, bit);
    bit = static_cast<int32_t>(static_cast<uint32_t>(bit) << 1);
}

void VertexFormat_RegisterBuiltins() {
    // Colour and texcoord each appear under two spellings that share one handler, so a change to
    // the handler reaches both names.
    static const BuiltinEntry kEntries[] = {
        {"vertex_format_begin", F_VertexFormatBegin, 0},
        {"vertex_format_end", F_VertexFormatEnd, 0},
        {"vertex_format_delete", F_VertexFormatDelete, 1},
        {"vertex_format_add_position", F_VertexFormatAddPosition, 0},
        {"vertex_format_add_position_3d", F_VertexFormatAddPosition3D, 0},
        {"vertex_format_add_colour", F_VertexFormatAddColour, 0},
        {"vertex_format_add_color", F_VertexFormatAddColour, 0},
        {"vertex_format_add_normal", F_VertexFormatAddNormal, 0},
        {"vertex_format_add_textcoord", F_VertexFormatAddTexcoord, 0},
        {"vertex_format_add_texcoord", F_VertexFormatAddTexcoord, 0},
        {"vertex_format_add_custom", F_VertexFormatAddCustom, 2},
    };
    RegisterBuiltins(kEntries);
}
