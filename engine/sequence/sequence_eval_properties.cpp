// The script side of evaluation nodes: the "SequenceEvalNode" struct class
// and its 31 properties.
#include <vector>

#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/graphics/matrix_math.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_eval.h"
#include "engine/sequence/sequence_property_fields.h"
#include "engine/sequence/sequence_state.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

using seqprop::WholeOnly;
using Prop = ZMObjectBase::NativeProperty;


using seqprop::FieldProperty;
using seqprop::SetNumber;

// Gives null for a null or foreign object, which the accessors below test before they touch a
// field.
TrackEvalNode* Node(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_EVAL_NODE ? static_cast<TrackEvalNode*>(self) : nullptr;
}

int32_t TrackType(const TrackEvalNode* node) { return node->track != nullptr ? node->track->type : -1; }

// Starts from identity because the build multiplies into the matrix it is given. The result comes
// from the separate fields alone, so elements written through the matrix property are replaced as
// soon as one of those fields is set.
void RebuildMatrix(TrackEvalNode* n) {
    Matrix_Identity(n->matrix);
    TrackEvalNode_BuildLocalMatrix(n->matrix, n->posX, n->posY, n->scaleX, n->scaleY, n->rotation, n->originX,
                                   n->originY);
}

// A new array of numbers as the result.
void SetNumbers(RValue* result, const float* values, int32_t count) {
    RefArray* array = Array_Create();
    Array_Resize(array, count);
    // The second bound keeps the writes inside the array if it came out shorter than asked.
    for (int32_t i = 0; i < count && i < array->m_length; ++i) RValue_InitReal(&array->m_elements[i], values[i]);
    // Releases what the result held before the array takes its place; overwriting it directly
    // would lose that reference.
    RValue_FreeIfNeeded(result);
    result->arr = array;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
}

// The elements of a whole array of exactly `count` elements, or null.
const RValue* ArrayOf(const RValue* value, int32_t count) {
    if (RValue_Kind(value) != VALUE_ARRAY || value->arr == nullptr || value->arr->m_elements == nullptr) {
        return nullptr;
    }
    // Lengths must match exactly: for a matrix, 15 or 17 elements are both refused. The pointer
    // goes into the array's own storage and is valid only as long as the array is neither resized
    // nor freed.
    return value->arr->m_length == count ? value->arr->m_elements : nullptr;
}

// --- what a float setter marks -----------------------------------------------------------

void OverrideXOrigin(TrackEvalNode* n) {
    // The flag lasts until the next evaluation of the node's parameters, which clears all override
    // flags and zeroes the origin.
    n->overrideFlags |= EVAL_OVERRIDE_XORIGIN;
    RebuildMatrix(n);
}
void OverrideYOrigin(TrackEvalNode* n) {
    n->overrideFlags |= EVAL_OVERRIDE_YORIGIN;
    RebuildMatrix(n);
}
// The image index and speed do not enter the matrix, so these two setters only raise their flag.
void OverrideImageIndex(TrackEvalNode* n) { n->overrideFlags |= EVAL_OVERRIDE_IMAGE_INDEX; }
void OverrideImageSpeed(TrackEvalNode* n) { n->overrideFlags |= EVAL_OVERRIDE_IMAGE_SPEED; }

// --- matrix -------------------------------------------------------------------------------

BUILTIN(GetMatrix) {
    TrackEvalNode* n = Node(self);
    if (n == nullptr) return;
    const int64_t index = SequenceProperty_Index(&args[0]);
    // One getter serves both forms of access: no particular element gives a new array of 16
    // numbers, an index from 0 to 15 gives one number. Changing the returned array does not change
    // the node.
    if (SequenceProperty_IsWhole(index)) {
        SetNumbers(result, n->matrix, 16);
    } else if (index >= 0 && index < 16) {
        SetNumber(result, n->matrix[index]);
    } else {
        ReportError("trying to access index %d from an array with 16 elements", static_cast<int32_t>(index));
    }
}

BUILTIN(SetMatrix) {
    TrackEvalNode* n = Node(self);
    if (n == nullptr) return;
    const int64_t whole = SequenceProperty_Index(&args[1]);
    if (SequenceProperty_IsWhole(whole)) {
        const RValue* items = ArrayOf(&args[0], 16);
        // The length is checked before the first write, so a refused array leaves the matrix as it
        // was.
        if (items == nullptr) {
            ReportError("Invalid array passed to matrix property");
            return;
        }
        for (int i = 0; i < 16; ++i) n->matrix[i] = static_cast<float>(RValue_ToReal(&items[i]));
    } else {
        const int32_t index = RValue_ToInt32(&args[1]);
        if (index < 0 || index >= 16) {
            ReportError("Trying to access index %d from an array with 16 elements", index);
            return;
        }
        n->matrix[index] = static_cast<float>(RValue_ToReal(&args[0]));
    }
    // Even a single element marks all three, since one matrix element can mix rotation and scale.
    // The position, rotation and scale fields are not recomputed, so their properties go on
    // returning the earlier numbers.
    n->ownParameters |= EVAL_PARAM_ROTATION | EVAL_PARAM_POSITION | EVAL_PARAM_SCALE;
}

// --- colours ------------------------------------------------------------------------------

// Script order [a, r, g, b] -> stored (r, g, b, a).
constexpr int kStored[4] = {3, 0, 1, 2};

// Returns the node's own storage, so the setter writes through this pointer. The flag is a
// template argument, which lets one getter and one setter serve both colours.
template <bool Multiply>
float* ColourOf(TrackEvalNode* n) {
    return Multiply ? n->colourMultiply : n->colourAdd;
}

template <bool Multiply>
BUILTIN(GetColour) {
    TrackEvalNode* n = Node(self);
    if (n == nullptr) return;
    const float* c = ColourOf<Multiply>(n);
    const int64_t index = SequenceProperty_Index(&args[0]);
    if (SequenceProperty_IsWhole(index)) {
        // Scripts see alpha first: a stored (1, 0.5, 0, 1) is returned as [1, 1, 0.5, 0].
        const float ordered[4] = {c[3], c[0], c[1], c[2]};
        SetNumbers(result, ordered, 4);
    } else if (index >= 0 && index < 4) {
        SetNumber(result, c[kStored[index]]);
    } else {
        ReportError("trying to access index %d from an array with 4 elements", static_cast<int32_t>(index));
    }
}

template <bool Multiply>
BUILTIN(SetColour) {
    TrackEvalNode* n = Node(self);
    if (n == nullptr) return;
    float* c = ColourOf<Multiply>(n);
    const uint32_t bit = Multiply ? EVAL_PARAM_COLOUR_MULTIPLY : EVAL_PARAM_COLOUR_ADD;
    if (!SequenceProperty_IsWhole(SequenceProperty_Index(&args[1]))) {
        const int32_t index = RValue_ToInt32(&args[1]);
        if (index < 0 || index >= 4) {
            ReportError("Trying to access index %d from an array with 4 elements", index);
            return;
        }
        // The index is in script order, so index 0 writes the stored alpha at 3 and index 1 the
        // stored red at 0.
        c[kStored[index]] = static_cast<float>(RValue_ToReal(&args[0]));
        return;
    }
    if (RValue_Kind(&args[0]) == VALUE_ARRAY) {
        const RValue* items = ArrayOf(&args[0], 4);
        if (items == nullptr) {
            ReportError(Multiply ? "Invalid array passed to colorMultiply property"
                                 : "Invalid array passed to colorAdd property");
            return;
        }
        for (int i = 0; i < 4; ++i) c[kStored[i]] = static_cast<float>(RValue_ToReal(&items[i]));
    } else {
        // A plain number is read as 0xAARRGGBB, with red and blue the other way round from the
        // colours of tracks. 0x40FF8000 gives alpha 64/255, about 0.25, red 1, green 128/255,
        // about 0.5, and blue 0.
        const auto v = static_cast<uint32_t>(RValue_ToInt32(&args[0]));
        c[3] = static_cast<float>((v >> 24 & 0xFFu) / 255.0);
        c[0] = static_cast<float>((v >> 16 & 0xFFu) / 255.0);
        c[1] = static_cast<float>((v >> 8 & 0xFFu) / 255.0);
        c[2] = static_cast<float>((v & 0xFFu) / 255.0);
    }
    // CombineWithParent tests this bit before it hands a parent's colour to a child, so a colour
    // stored without it would not be passed down.
    n->ownParameters |= bit;
}

// --- track values -------------------------------------------------------------------------

template <int32_t Kind, int32_t TrackEvalNode::*Field, int32_t Default>
BUILTIN(GetKindInt) {
    // These properties have no elements, so an access with an index ends here.
    if (!WholeOnly(&args[0])) return;
    // A node can be reused for a track of another kind, and the field may then hold a number left
    // by the earlier one. Checking the current kind returns the default instead.
    if (TrackEvalNode* n = Node(self)) SetNumber(result, TrackType(n) == Kind ? n->*Field : Default);
}

BUILTIN(GetNestedSequence) {
    if (!WholeOnly(&args[0])) return;
    TrackEvalNode* n = Node(self);
    if (n == nullptr) return;
    // Both conditions are needed: the pointer may be left from an earlier track, and a sequence
    // track may have no nested sequence yet.
    if (TrackType(n) == TRACK_SEQUENCE && n->nestedSequence != nullptr) {
        Sequence_SetObjectResult(result, n->nestedSequence);
    } else {
        SetNumber(result, -1);
    }
}

template <int I>
BUILTIN(GetText) {
    if (!WholeOnly(&args[0])) return;
    // For a text track this returns the stored number whether or not its parameter bit is set;
    // other tracks give -1.
    if (TrackEvalNode* n = Node(self)) SetNumber(result, TrackType(n) == TRACK_TEXT ? n->textValues[I] : -1.0);
}

template <int I, uint32_t Bit>
BUILTIN(SetText) {
    if (!WholeOnly(&args[1])) return;
    TrackEvalNode* n = Node(self);
    // Writing to a node of another track kind is ignored without an error.
    if (n == nullptr || TrackType(n) != TRACK_TEXT) return;
    n->textValues[I] = static_cast<float>(RValue_ToReal(&args[0]));
    // SequenceDraw_Text uses a text value only when its bit is set. Both frame sizes share one
    // bit, so setting just frameSizeX to 200 while the height is still 0 gives a frame of 200 by
    // 0.
    n->ownParameters |= Bit;
}

BUILTIN(GetTrack) {
    if (!WholeOnly(&args[0])) return;
    TrackEvalNode* n = Node(self);
    if (n == nullptr) return;
    if (n->track != nullptr) Sequence_SetObjectResult(result, n->track);
    else SetNumber(result, -1);
}

BUILTIN(GetParent) {
    if (!WholeOnly(&args[0])) return;
    TrackEvalNode* n = Node(self);
    if (n == nullptr) return;
    // A node at the top of an instance's tree has no parent node, and the script gets -1.
    if (n->parent != nullptr) Sequence_SetObjectResult(result, n->parent);
    else SetNumber(result, -1);
}

BUILTIN(GetChildren) {
    TrackEvalNode* n = Node(self);
    if (n == nullptr) return;
    std::vector<ZMObjectBase*> children;
    // Follows the sibling chain from the first child, so the array has the order in which the
    // build visited the tracks.
    for (TrackEvalNode* c = n->firstChild; c != nullptr; c = c->next) children.push_back(c);
    seqprop::GetObjects(result, children, &args[0]);
}

}  // namespace

void TrackEvalNode_InitClass(TrackEvalNode* node) {
    using N = TrackEvalNode;
    // Built once and shared by all nodes. An entry with a null setter is read-only, and both
    // spellings of the colour names use the same functions, so they can't drift apart. The count
    // passed below must equal the number of entries.
    static const Prop kProperties[] = {
        FieldProperty<Node, &N::posX, RebuildMatrix>("posx"),
        FieldProperty<Node, &N::posY, RebuildMatrix>("posy"),
        FieldProperty<Node, &N::rotation, RebuildMatrix>("rotation"),
        FieldProperty<Node, &N::scaleX, RebuildMatrix>("scalex"),
        FieldProperty<Node, &N::scaleY, RebuildMatrix>("scaley"),
        FieldProperty<Node, &N::originX, OverrideXOrigin>("xorigin"),
        FieldProperty<Node, &N::originY, OverrideYOrigin>("yorigin"),
        FieldProperty<Node, &N::gain>("gain"),
        FieldProperty<Node, &N::pitch>("pitch"),
        FieldProperty<Node, &N::falloff>("falloff"),
        FieldProperty<Node, &N::imageIndex, OverrideImageIndex>("imageindex"),
        FieldProperty<Node, &N::imageSpeed, OverrideImageSpeed>("imagespeed"),
        {"matrix", GetMatrix, SetMatrix},
        {"colormultiply", GetColour<true>, SetColour<true>},
        {"colourmultiply", GetColour<true>, SetColour<true>},
        {"coloradd", GetColour<false>, SetColour<false>},
        {"colouradd", GetColour<false>, SetColour<false>},
        {"spriteIndex", GetKindInt<TRACK_GRAPHIC, &N::spriteIndex, -1>, nullptr},
        {"emitterIndex", GetKindInt<TRACK_AUDIO, &N::emitterIndex, -1>, nullptr},
        {"soundIndex", GetKindInt<TRACK_AUDIO, &N::voice, -1>, nullptr},
        {"instanceID", GetKindInt<TRACK_INSTANCE, &N::instanceId, -4>, nullptr},
        {"sequenceID", GetKindInt<TRACK_SEQUENCE, &N::nestedSequenceIndex, -1>, nullptr},
        {"sequence", GetNestedSequence, nullptr},
        {"frameSizeX", GetText<0>, SetText<0, EVAL_PARAM_FRAME_SIZE>},
        {"frameSizeY", GetText<1>, SetText<1, EVAL_PARAM_FRAME_SIZE>},
        {"characterSpacing", GetText<2>, SetText<2, EVAL_PARAM_CHARACTER_SPACING>},
        {"lineSpacing", GetText<3>, SetText<3, EVAL_PARAM_LINE_SPACING>},
        {"paragraphSpacing", GetText<4>, SetText<4, EVAL_PARAM_PARAGRAPH_SPACING>},
        {"track", GetTrack, nullptr},
        {"parent", GetParent, nullptr},
        {"activeTracks", GetChildren, nullptr},
    };
    ZMObjectBase** slot = Sequence_State().nodePrototype.Get();
    // Read before the call, because InitNativeClass receives the slot and may fill it; afterwards
    // a new prototype could not be told from an existing one.
    const bool made = *slot == nullptr;
    ZMObjectBase::InitNativeClass(node, slot, "SequenceEvalNode", "SequenceEvalNodePrototype", kProperties, 31);
    Sequence_State().nodePrototype.Remember(made);
}

