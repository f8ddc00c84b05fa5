// Drawing of sequence elements: the element's placement and the sequence's
// origin as world matrices around the sequence player's track walk, and the
// keyframe and frame rules that walk shares.
#include "engine/room/sequence_element.h"

#include <cmath>

#include "engine/code/sequence_provider.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/view.h"
#include "engine/room/layer/layer_types.h"

namespace {

// Rotation about z by degrees, counter-clockwise on screen (y down), for row vectors.
void RotationZ(float out[16], float degrees) {
    const double r = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
    Matrix_Identity(out);
    out[0] = c;
    // With row vectors, 90 degrees sends (1, 0) to (0, -1), which is upwards on a screen whose y
    // axis points down.
    out[1] = -s;
    out[4] = s;
    out[5] = c;
}

// Restores the world matrix it saved when it goes out of scope.
class WorldScope {
public:
    WorldScope() { GR_Matrix_Get(MATRIX_WORLD, m_saved); }
    ~WorldScope() {
        GR_Matrix_Set(MATRIX_WORLD, m_saved);
        // The frustum is derived from the matrices, so each change of the world matrix, restoring
        // included, must flag it.
        GR_View_MarkFrustumDirty();
    }
    WorldScope(const WorldScope&) = delete;
    WorldScope& operator=(const WorldScope&) = delete;
    // world := m x world.
    void Prepend(const float m[16]) {
        float world[16];
        GR_Matrix_Get(MATRIX_WORLD, world);
        // With row vectors the left factor acts first: a point passes through m and then through
        // the old world matrix.
        Matrix_Multiply(world, m, world);
        GR_Matrix_Set(MATRIX_WORLD, world);
        GR_View_MarkFrustumDirty();
    }

private:
    float m_saved[16];
};

void DrawWithOrigin(const CullRect* region, CLayer* layer, CLayerSequenceElement* element, int32_t instance,
                    float originX, float originY) {
    ISequenceProvider& sequences = Sequence_Provider();
    // With the origin at (0, 0) the shift would be the identity, so the matrix is neither saved
    // nor changed.
    if (originX == 0.0f && originY == 0.0f) {
        sequences.DrawTracks(region, layer, element, instance);
        return;
    }
    // Must stay in scope until DrawTracks returns, as its destructor undoes the shift.
    WorldScope scope;
    float t[16];
    Matrix_Identity(t);
    // Elements 12 and 13 hold the translation. An origin of (16, 8) moves the track point (16, 8)
    // to (0, 0).
    t[12] = -originX;
    t[13] = -originY;
    scope.Prepend(t);
    sequences.DrawTracks(region, layer, element, instance);
}

}  // namespace

void Layer_DrawSequence(const CullRect* region, CLayer* layer, CLayerSequenceElement* element) {
    if (element == nullptr) return;
    ISequenceProvider& sequences = Sequence_Provider();
    // Pending changes are evaluated first, because the tree tested below may come from this very
    // step.
    if (element->changeFlags != 0) sequences.EvaluateForDraw(element);
    const int32_t index = element->sequenceInstance;
    const SequenceInstanceState* state = sequences.InstanceState(index);
    if (state == nullptr || !sequences.HasEvaluatedTree(index)) return;
    float length = 0, originX = 0, originY = 0;
    if (!sequences.SequenceFacts(state->sequenceIndex, &length, &originX, &originY)) return;

    // Exact comparison is enough: it only picks out the untouched defaults, and anything else
    // takes the general path.
    const bool placed = element->x != 0.0f || element->y != 0.0f || element->angle != 0.0f ||
                        element->xScale != 1.0f || element->yScale != 1.0f;
    if (!placed) {
        DrawWithOrigin(region, layer, element, index, originX, originY);
        return;
    }
    // Scale, then rotate about the sequence's own (0, 0), then move to the element's position.
    float scale[16], rotate[16], place[16];
    Matrix_Identity(scale);
    scale[0] = element->xScale;
    scale[5] = element->yScale;
    RotationZ(rotate, element->angle);
    Matrix_Multiply(place, scale, rotate);
    // Scale and rotation leave the translation at zero, so adding here equals a final move that is
    // neither scaled nor rotated. With origin x 10, scale 2, angle 0 and x 100, track point 15
    // becomes 5, then 10, then 110.
    place[12] += element->x;
    place[13] += element->y;
    WorldScope scope;
    scope.Prepend(place);
    DrawWithOrigin(region, layer, element, index, originX, originY);
}

int32_t Sequence_FindActiveKeyframe(const SequenceKeySpan* keys, int32_t count, float head, float sequenceLength) {
    if (keys == nullptr || count <= 0) return -1;
    auto spanEnd = [&](int32_t i) {
        if (!keys[i].stretch) return keys[i].key + keys[i].length;
        // The last stretched keyframe has no next key, so the largest float serves as its end.
        return i + 1 < count ? keys[i + 1].key : 3.4028235e38f;
    };
    // The end is excluded, so where two spans touch, the head belongs to the later keyframe.
    auto inside = [&](int32_t i) { return head >= keys[i].key && head < spanEnd(i); };
    int32_t lo = 0, hi = count, mid = count / 2;
    while (lo != mid) {
        if (inside(mid)) return mid;
        if (head < keys[mid].key) hi = mid;
        else lo = mid;
        mid = (lo + hi) / 2;
    }
    // The loop stops without testing slot 0. For keys 0, 10 and 20 and head 5, mid goes from 1 to
    // 0, equals lo, and is tested only here.
    if (inside(mid)) return mid;
    const int32_t last = count - 1;
    // Since ends are excluded, a head resting on the sequence's last position would match nothing:
    // with a span of 20 to 30 and length 30, head 30 gets the last keyframe here.
    if (head == sequenceLength && spanEnd(last) == sequenceLength && head >= keys[last].key) return last;
    return -1;
}

int32_t Sequence_WrapImageIndex(float framePosition, int32_t frames) {
    if (frames <= 0 || !(framePosition == framePosition)) return 0;
    // Clamped before the cast, since converting an out-of-range value to an integer is undefined;
    // NaN has already returned 0 above.
    const double clamped = std::fmax(-2e9, std::fmin(2e9, static_cast<double>(framePosition)));
    const int64_t n = static_cast<int64_t>(clamped);
    if (n >= frames) return static_cast<int32_t>(n % frames);
    if (n < 0) {
        // Negative positions count back from the end: with 4 frames, -5.2 is cut to -5, r is 1 and
        // the result is 3, while -8 gives r 0 and frame 0.
        const int64_t r = (-n) % frames;
        return r == 0 ? 0 : static_cast<int32_t>(frames - r);
    }
    return static_cast<int32_t>(n);
}
