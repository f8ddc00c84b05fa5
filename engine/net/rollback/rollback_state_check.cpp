// Checks that a rollback state's instance block or a single value is whole
// before anything is read from it: every count and length against the bytes
// left, every text ended, nesting bounded.
#include "engine/net/rollback/rollback_state.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace Rollback {

namespace {

// Steps through saved bytes in the order of the value encoding without building any objects, to
// find where a block or value ends and whether it is whole. BlockSize runs SkipInstance per
// record, which leads through SkipVariables to SkipValue and, for arrays and objects, recursion.
// Failure travels in the reader's ok flag, which the loops test, so most return values are
// ignored. Any change to the written layout must be repeated here. The depth limit bounds the
// recursion on nested input.
constexpr int kDepthMax = 256;
// Bytes of an instance record before its variables, without path state.
constexpr size_t kRecordFixed = 4 + 4 + 4 + 9 * 4 + 4 + 4 + 18 * 4 + 4 + 12 * 4 + 4 + 2 + 4 + 4;
constexpr size_t kPathFields = 13 * 4;

bool SkipValue(ByteReader& in, int depth);

bool SkipVariables(ByteReader& in, int depth) {
    const int32_t count = in.Count(5);  // a name byte and a kind word each
    for (int32_t n = 0; n < count && in.ok; ++n) {
        in.Text();
        SkipValue(in, depth + 1);
    }
    return in.ok;
}

bool SkipCurveChannel(ByteReader& in) {
    in.Text();
    in.I32();
    in.I32();
    const int32_t points = in.Count(24);
    for (int32_t n = 0; n < points && in.ok; ++n) {
        in.U64();
        in.U64();
        in.U64();
    }
    return in.ok;
}

bool SkipObject(ByteReader& in, int depth) {
    // A positive first word is the whole object; nothing more is read for it.
    if (in.I32() > 0) return in.ok;
    const int32_t kind = in.I32();
    if (kind == OBJECT_KIND_INSTANCE) {
        in.I32();
        in.I32();
        return in.ok;
    }
    const uint8_t header = in.U8();
    if (header == kRefExisting) {
        in.I32();
        return in.ok;
    }
    // These headers have no body. A new object carries a number before its body, an unnumbered one
    // goes straight to the body.
    if (header == kRefSelf || header > kRefUnnumbered) return in.ok;
    if (header == kRefNew) in.I32();
    if (kind == OBJECT_KIND_METHOD) {
        in.I32();
        if (in.I32() > 0) SkipValue(in, depth + 1);
    } else if (kind == OBJECT_KIND_ANIMCURVE) {
        in.Text();
        const int32_t channels = in.Count(17);
        in.I32();
        for (int32_t n = 0; n < channels && in.ok; ++n) SkipCurveChannel(in);
    } else if (kind == OBJECT_KIND_ANIMCURVE_CHANNEL) {
        SkipCurveChannel(in);
    } else if (kind == OBJECT_KIND_ANIMCURVE_POINT) {
        for (int n = 0; n < 6; ++n) in.F32();
    }
    // Methods, curves and plain objects alike end with a variable list. An object costs two depth
    // levels per nesting, an array one.
    return SkipVariables(in, depth + 1);
}

bool SkipValue(ByteReader& in, int depth) {
    if (depth > kDepthMax) in.ok = false;
    const uint32_t kind = in.U32() & KIND_MASK;
    if (!in.ok) return false;
    switch (kind) {
        case VALUE_REAL:
        case VALUE_BOOL:
        case VALUE_PTR:
        case VALUE_INT64: in.U64(); break;
        case VALUE_STRING: in.Text(); break;
        case VALUE_ARRAY: {
            const uint8_t header = in.U8();
            if (header == kRefExisting) {
                in.I32();
            } else if (header == kRefNew || header == kRefUnnumbered) {
                if (header == kRefNew) in.I32();
                // An element takes at least 4 bytes, its kind word alone.
                const int32_t length = in.Count(4);
                for (int32_t n = 0; n < length && in.ok; ++n) SkipValue(in, depth + 1);
            }
            break;
        }
        case VALUE_OBJECT: SkipObject(in, depth); break;
        case VALUE_INT32:
        case VALUE_REF: in.I32(); break;
        // Other kinds consist of the kind word only and are accepted as whole.
        default: break;
    }
    return in.ok;
}

bool SkipInstance(ByteReader& in) {
    // The fixed part is 194 bytes: 180 before the path flag, then 4 for the flag, 2 and 4 for the
    // two fields after it and 4 for the variable count. Path fields add 52 more when the flag is
    // positive.
    if (in.Remaining() < kRecordFixed) {
        in.ok = false;
        return false;
    }
    uint8_t fixed[kRecordFixed];
    // Up to the path flag, then the path fields when present.
    const size_t beforePath = 4 + 4 + 4 + 9 * 4 + 4 + 4 + 18 * 4 + 4 + 12 * 4;
    in.Raw(fixed, beforePath);
    if (in.I32() > 0) in.Raw(fixed, kPathFields);
    in.I16();
    in.F32();
    return SkipVariables(in, 0);
}

}  // namespace

size_t BlockSize(const ByteReader& at, const std::vector<int32_t>* ids) {
    ByteReader in = at;
    const int32_t count = in.Count(kRecordFixed);
    // A filled id list sets the number of records, whatever the block's count says. With a count
    // of 3, null or empty ids give 3 records and two ids give 2.
    const size_t records = ids && (!ids->empty() || count == 0) ? ids->size() : static_cast<size_t>(count);
    for (size_t n = 0; n < records && in.ok; ++n) SkipInstance(in);
    // The count itself takes up bytes, so an empty but whole block still differs from the 0 for
    // damage.
    return in.ok ? in.Position() - at.Position() : 0;
}

bool ValueIsWhole(const ByteReader& at) {
    ByteReader in = at;
    return SkipValue(in, 0);
}

}  // namespace Rollback
