// Skeletal-animation runtime: skeleton data look-ups, skins, the posable
// skeleton with its world transforms, and attachment geometry.
#include "engine/assets/spine/spine_skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets_state.h"
#include "engine/assets/spine/spine_animation.h"
#include "engine/assets/spine/spine_atlas.h"

namespace {

constexpr float kDegRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadDeg = 180.0f / 3.14159265358979323846f;

// NaN fails both comparisons and comes back unchanged.
float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// The part of the parent's world matrix (a, b, c, d) a bone of the mode
// inherits, in skeleton space: the parent's matrix with the skeleton's scale
// (sx, sy) taken out, reduced to its scale (no rotation or reflection), or
// to its rotation (with or without its reflection).
void InheritedPart(const SkBone& parent, float sx, float sy, int mode, float out[4]) {
    // The identity is the answer for translation-only bones. It also stands in when a skeleton
    // scale is zero, because the divisions below would have no finite result.
    out[0] = 1;
    out[1] = 0;
    out[2] = 0;
    out[3] = 1;
    if (mode == SK_INHERIT_ONLY_TRANSLATION || sx == 0 || sy == 0) return;
    // UpdateBoneWorlds multiplies the first row (a, b) by sx and the second (c, d) by sy, so the
    // rows are divided the same way. With y down, sy is negative, and dividing by it also removes
    // that flip, so the determinant below reflects mirroring by the bones alone.
    const float pa = parent.a / sx, pb = parent.b / sx, pc = parent.c / sy, pd = parent.d / sy;
    const float scaleX = std::sqrt(pa * pa + pc * pc);
    const float det = pa * pd - pb * pc;
    if (mode == SK_INHERIT_NO_ROTATION_OR_REFLECTION) {
        // The x scale is the length of the parent's x axis. The y scale is the area divided by
        // that length, so the product keeps the parent's area even under shear. For a parent of
        // (2, 0, 0, 3) the determinant is 6 and the result is 2 and 3. Taking fabs drops a
        // reflection, and a collapsed x axis gives 0 instead of a division by almost zero.
        out[0] = scaleX;
        out[3] = scaleX > 0.0001f ? std::fabs(det) / scaleX : 0.0f;
        return;
    }
    // Rotation only: the direction of the parent's x axis; a collapsed
    // parent keeps the identity.
    if (scaleX <= 0.0001f) return;
    const float cosine = pa / scaleX, sine = pc / scaleX;
    // A negative determinant means the parent mirrors. SK_INHERIT_NO_SCALE keeps that by negating
    // the y column; any other mode that gets this far yields a pure rotation.
    const float reflect = mode == SK_INHERIT_NO_SCALE && det < 0 ? -1.0f : 1.0f;
    out[0] = cosine;
    out[1] = -sine * reflect;
    out[2] = sine;
    out[3] = cosine * reflect;
}

}  // namespace

// The flag lives in the shared assets state, so it applies to all skeletons. It is read during
// each world update, so poses already computed keep their old orientation until they are updated
// again.
void SkSkeleton_SetYDown(bool yDown) { Assets_State().skeletons.yDown = yDown; }
bool SkSkeleton_YDown() { return Assets_State().skeletons.yDown; }

void SkColor::Set(float red, float green, float blue, float alpha) {
    r = Clamp01(red);
    g = Clamp01(green);
    b = Clamp01(blue);
    a = Clamp01(alpha);
}

// --- skeleton data ------------------------------------------------------------------------

SkSkeletonData::SkSkeletonData() = default;
SkSkeletonData::~SkSkeletonData() = default;

// This and the look-ups below are linear scans for an exact name. The first of several equal names
// wins, and nullptr means no match. The data keeps ownership of what is returned.
SkBoneData* SkSkeletonData::FindBone(const std::string& name) const {
    for (const auto& b : bones) {
        if (b->name == name) return b.get();
    }
    return nullptr;
}
SkSlotData* SkSkeletonData::FindSlot(const std::string& name) const {
    for (const auto& s : slots) {
        if (s->name == name) return s.get();
    }
    return nullptr;
}
SkSkin* SkSkeletonData::FindSkin(const std::string& name) const {
    for (const auto& s : skins) {
        if (s->name == name) return s.get();
    }
    return nullptr;
}
SkEventData* SkSkeletonData::FindEvent(const std::string& name) const {
    for (const auto& e : events) {
        if (e->name == name) return e.get();
    }
    return nullptr;
}
SkAnimation* SkSkeletonData::FindAnimation(const std::string& name) const {
    for (const auto& a : animations) {
        if (a->name == name) return a.get();
    }
    return nullptr;
}

// Skeletons built by SkSkeleton_Create hold raw pointers into this data (bones, slots,
// constraints, skin attachments), so dispose of them first.
void SkSkeletonData_Dispose(SkSkeletonData* data) { delete data; }

// --- skins ------------------------------------------------------------------------------------

void SkSkin::SetAttachment(int slotIndex, const std::string& key, std::shared_ptr<SkAttachment> attachment) {
    // Slot index and key together identify an entry. A second call with the same pair replaces the
    // attachment in place, so there are no duplicates and the entry order stays stable.
    for (SkSkinEntry& e : entries) {
        if (e.slotIndex == slotIndex && e.name == key) {
            e.attachment = std::move(attachment);
            return;
        }
    }
    entries.push_back(SkSkinEntry{slotIndex, key, std::move(attachment)});
}

// The entry's shared_ptr keeps ownership. Slots store this raw pointer, so the entry has to hold
// the attachment for as long as a slot shows it.
SkAttachment* SkSkin::GetAttachment(int slotIndex, const std::string& key) const {
    for (const SkSkinEntry& e : entries) {
        if (e.slotIndex == slotIndex && e.name == key) return e.attachment.get();
    }
    return nullptr;
}

// Where both skins have the same slot and name, the other skin's attachment wins. Attachments are
// shared, not cloned, so a later change to one shows in both skins.
void SkSkin::AddSkin(const SkSkin& other) {
    for (const SkBoneData* b : other.bones) {
        if (std::find(bones.begin(), bones.end(), b) == bones.end()) bones.push_back(b);
    }
    for (const SkSkinEntry& e : other.entries) SetAttachment(e.slotIndex, e.name, e.attachment);
}

// --- attachments ---------------------------------------------------------------------------

void SkRegionAttachment::UpdateOffset() {
    // Computes the quad's corners in the bone's space, with size, scale, rotation and position
    // already applied. SkRegion_ComputeWorldVertices reads only the stored offsets, so call this
    // again after any of those values or the region changes.
    const SkAtlasRegion* r = region;
    // The untrimmed image size is preferred, then the attachment's own size, then 1, so the
    // divisions below never meet a zero.
    const float origW = r && r->originalWidth > 0 ? float(r->originalWidth) : (width != 0 ? width : 1.0f);
    const float origH = r && r->originalHeight > 0 ? float(r->originalHeight) : (height != 0 ? height : 1.0f);
    const float packedW = r ? float(r->width) : origW, packedH = r ? float(r->height) : origH;
    const float offX = r ? r->offsetX : 0.0f, offY = r ? r->offsetY : 0.0f;
    // Attachment units per image pixel. With an original width of 100, packed width 60, offsetX
    // 20, width 200 and scaleX 1, this is 2; localX becomes -100 + 40 = -60 and localX2 becomes
    // -60 + 120 = 60. The trimmed border thus stays as empty space and the image does not shift or
    // stretch.
    const float regionScaleX = width / origW * scaleX, regionScaleY = height / origH * scaleY;
    float localX = -width / 2 * scaleX + offX * regionScaleX;
    float localY = -height / 2 * scaleY + offY * regionScaleY;
    float localX2 = localX + packedW * regionScaleX;
    float localY2 = localY + packedH * regionScaleY;
    const float radians = rotation * kDegRad, cosine = std::cos(radians), sine = std::sin(radians);
    // The translation is added to the cosine terms only. Each corner coordinate sums one cosine
    // and one sine term, so x or y enters exactly once.
    const float lxc = localX * cosine + x, lxs = localX * sine;
    const float lyc = localY * cosine + y, lys = localY * sine;
    const float x2c = localX2 * cosine + x, x2s = localX2 * sine;
    const float y2c = localY2 * cosine + y, y2s = localY2 * sine;
    offset[0] = lxc - lys;  // bottom left
    offset[1] = lyc + lxs;
    offset[2] = lxc - y2s;  // top left
    offset[3] = y2c + lxs;
    offset[4] = x2c - y2s;  // top right
    offset[5] = y2c + x2s;
    offset[6] = x2c - lys;  // bottom right
    offset[7] = lyc + x2s;
    // Without a region the texture coordinates keep their previous values; only the corners are
    // updated.
    if (r == nullptr) return;
    // For a region packed with a quarter turn, each corner takes the coordinates that the corner
    // before it has in the unrotated case: bottom left gets (u2, v2), which otherwise belongs to
    // bottom right. Any value other than 90 is handled as unrotated.
    if (r->degrees == 90) {
        uvs[0] = r->u2; uvs[1] = r->v2;
        uvs[2] = r->u;  uvs[3] = r->v2;
        uvs[4] = r->u;  uvs[5] = r->v;
        uvs[6] = r->u2; uvs[7] = r->v;
    } else {
        uvs[0] = r->u;  uvs[1] = r->v2;
        uvs[2] = r->u;  uvs[3] = r->v;
        uvs[4] = r->u2; uvs[5] = r->v;
        uvs[6] = r->u2; uvs[7] = r->v2;
    }
}

void SkMeshAttachment::UpdateUVs() {
    // regionUVs are relative to the region, with 0 to 1 spanning it, and are mapped here to the
    // atlas page. They stay untouched, so this can be repeated after the region changes. Without a
    // region the mapping is u = v = 0 and w = h = 1, a plain copy.
    uvs.assign(regionUVs.size(), 0.0f);
    const float u = region ? region->u : 0, v = region ? region->v : 0;
    const float w = region ? region->u2 - u : 1, h = region ? region->v2 - v : 1;
    const bool rotated = region && region->degrees == 90;
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        if (rotated) {
            // The axes swap for a rotated region: the mesh's v runs along the page's u, and its u
            // runs backwards along the page's v. So (0, 0) lands on (u, v2) and (1, 0) on (u, v),
            // matching the corners in SkRegionAttachment::UpdateOffset.
            uvs[i] = u + regionUVs[i + 1] * w;
            uvs[i + 1] = v + (1 - regionUVs[i]) * h;
        } else {
            uvs[i] = u + regionUVs[i] * w;
            uvs[i + 1] = v + regionUVs[i + 1] * h;
        }
    }
}

// Returns nullptr without an atlas or a matching region. The region is looked up by path, not by
// name, and is only referenced, so the atlas must outlive the attachment. Size and placement are
// left to the caller, who then has to run UpdateOffset.
std::shared_ptr<SkRegionAttachment> SkAttachmentLoader_NewRegion(SkAtlas* atlas, const std::string& name,
                                                                 const std::string& path) {
    SkAtlasRegion* region = atlas ? atlas->FindRegion(path) : nullptr;
    if (region == nullptr) return nullptr;
    auto attachment = std::make_shared<SkRegionAttachment>();
    attachment->name = name;
    attachment->path = path;
    attachment->region = region;
    return attachment;
}

// --- bones and slots -------------------------------------------------------------------------

void SkBone::SetToSetupPose() {
    // Resets the local pose only. The world matrix and appliedRotation stay as they were until the
    // next UpdateWorldTransform.
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
    shearX = data->shearX;
    shearY = data->shearY;
}
// The world matrix holds the bone's x axis in (a, c) and its y axis in (b, d). The angle is in
// degrees from -180 to 180, so a = 0, c = 1 gives 90. It includes the skeleton's scale and flip.
float SkBone::WorldRotationX() const { return std::atan2(c, a) * kRadDeg; }
float SkBone::WorldRotationY() const { return std::atan2(d, b) * kRadDeg; }
// Axis lengths are never negative, so a mirrored bone cannot be told apart by its world scales.
float SkBone::WorldScaleX() const { return std::sqrt(a * a + c * c); }
float SkBone::WorldScaleY() const { return std::sqrt(b * b + d * d); }

void SkBone::WorldToLocal(float wx, float wy, float* localX, float* localY) const {
    const float det = a * d - b * c;
    // Inverts the 2x2 matrix. A bone collapsed to zero area has no inverse; the zero factor then
    // maps every point to the local origin instead of producing infinities.
    const float inv = det != 0 ? 1.0f / det : 0.0f;
    const float px = wx - worldX, py = wy - worldY;
    *localX = px * d * inv - py * b * inv;
    *localY = py * a * inv - px * c * inv;
}

// The slot only borrows the attachment; nullptr leaves it empty.
void SkSlot::SetAttachment(SkAttachment* value) { attachment = value; }

// --- skeleton ---------------------------------------------------------------------------------

SkSkeleton* SkSkeleton_Create(const SkSkeletonData* data) {
    if (data == nullptr) return nullptr;
    auto* s = new SkSkeleton();
    s->data = data;
    // The vector gets its final size before any address is taken. Parent links, slot.bone and
    // drawOrder point into bones and slots, so resizing either vector later would leave those
    // pointers dangling.
    s->bones.resize(data->bones.size());
    for (size_t i = 0; i < data->bones.size(); ++i) {
        SkBone& bone = s->bones[i];
        bone.data = data->bones[i].get();
        // The parent's index is used directly as a position in this vector, so each bone's index
        // in the data must equal its place in the list.
        bone.parent = bone.data->parent ? &s->bones[size_t(bone.data->parent->index)] : nullptr;
        bone.SetToSetupPose();
    }
    s->slots.resize(data->slots.size());
    for (size_t i = 0; i < data->slots.size(); ++i) {
        SkSlot& slot = s->slots[i];
        slot.data = data->slots[i].get();
        slot.bone = &s->bones[size_t(slot.data->bone->index)];
    }
    for (const auto& ik : data->ikConstraints) {
        // Mix and bend direction are copied because they can change per skeleton; the data keeps
        // the setup values for SetBonesToSetupPose.
        s->ikConstraints.push_back(SkIkConstraint{ik.get(), ik->mix, ik->bendPositive});
    }
    // Bones were posed in the loop above. This adds the draw order, colors and attachments, and
    // needs slots and their data pointers to be in place. The caller owns the result and frees it
    // with SkSkeleton_Dispose.
    s->SetSlotsToSetupPose();
    return s;
}

void SkSkeleton_Dispose(SkSkeleton* skeleton) { delete skeleton; }

SkBone* SkSkeleton::FindBone(const std::string& name) {
    for (SkBone& b : bones) {
        if (b.data->name == name) return &b;
    }
    return nullptr;
}

SkSlot* SkSkeleton::FindSlot(const std::string& name) {
    for (SkSlot& s : slots) {
        if (s.data->name == name) return &s;
    }
    return nullptr;
}

void SkSkeleton::UpdateWorldTransform() {
    // The world pass reads appliedRotation, not rotation. Starting again from the posed value
    // keeps adjustments from an earlier call from piling up, and the first pass gives the
    // constraints current world transforms to work from.
    for (SkBone& bone : bones) bone.appliedRotation = bone.rotation;
    SkSkeleton_UpdateBoneWorlds(*this);
    if (ikConstraints.empty()) return;
    // Sorting pointers leaves ikConstraints in its own order. The sort is stable, so constraints
    // with equal order values run in list order.
    std::vector<const SkIkConstraint*> ordered;
    for (const SkIkConstraint& ik : ikConstraints) ordered.push_back(&ik);
    std::stable_sort(ordered.begin(), ordered.end(), [](const SkIkConstraint* l, const SkIkConstraint* r) {
        return l->data->order < r->data->order;
    });
    for (const SkIkConstraint* ik : ordered) {
        // A mix of 0 skips the world pass as well. Each remaining constraint costs one full pass,
        // so that the next one sees its effect: three constraints, one of them at 0, make three
        // passes including the first.
        if (ik->mix == 0) continue;
        SkIk_Apply(*this, *ik);
        SkSkeleton_UpdateBoneWorlds(*this);
    }
}

void SkSkeleton_UpdateBoneWorlds(SkSkeleton& skeleton) {
    // The y-down flip is folded into sy here. Root bones take it on directly, and normal children
    // receive it through their parent's matrix.
    const float sx = skeleton.scaleX, sy = skeleton.scaleY * (SkSkeleton_YDown() ? -1.0f : 1.0f);
    const float x = skeleton.x, y = skeleton.y;
    for (SkBone& bone : skeleton.bones) {  // parents come before their children
        // rx and ry are the directions of the bone's two axes, 90 degrees apart unless shear tilts
        // one of them. With no rotation or shear and scales 2 and 3, the local matrix is la = 2,
        // lb = 0, lc = 0, ld = 3.
        const float rx = (bone.appliedRotation + bone.shearX) * kDegRad;
        const float ry = (bone.appliedRotation + 90 + bone.shearY) * kDegRad;
        const float la = std::cos(rx) * bone.scaleX, lb = std::cos(ry) * bone.scaleY;
        const float lc = std::sin(rx) * bone.scaleX, ld = std::sin(ry) * bone.scaleY;
        if (bone.parent == nullptr) {
            bone.a = la * sx;
            bone.b = lb * sx;
            bone.c = lc * sy;
            bone.d = ld * sy;
            bone.worldX = bone.x * sx + x;
            bone.worldY = bone.y * sy + y;
            continue;
        }
        const SkBone& p = *bone.parent;
        // The position goes through the parent's full matrix in every mode; the transform mode
        // limits only what the axes inherit.
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
        const int mode = bone.data->transformMode;
        if (mode == SK_INHERIT_NORMAL) {
            bone.a = p.a * la + p.b * lc;
            bone.b = p.a * lb + p.b * ld;
            bone.c = p.c * la + p.d * lc;
            bone.d = p.c * lb + p.d * ld;
            continue;
        }
        // The other modes take a part of the parent's transform in skeleton
        // space (without the skeleton's scale and flip), then apply those.
        float m[4];
        InheritedPart(p, sx, sy, mode, m);
        bone.a = sx * (m[0] * la + m[1] * lc);
        bone.b = sx * (m[0] * lb + m[1] * ld);
        bone.c = sy * (m[2] * la + m[3] * lc);
        bone.d = sy * (m[2] * lb + m[3] * ld);
    }
}

void SkSkeleton::SetBonesToSetupPose() {
    for (SkBone& b : bones) b.SetToSetupPose();
    // The constraint settings belong to the pose too, so they return to setup together with the
    // bones.
    for (SkIkConstraint& ik : ikConstraints) {
        ik.mix = ik.data->mix;
        ik.bendPositive = ik.data->bendPositive;
    }
}

void SkSkeleton::SetSlotsToSetupPose() {
    // drawOrder is a separate list of pointers, so reordering it never moves the slots themselves.
    // Here it is rebuilt in slot order.
    drawOrder.clear();
    for (SkSlot& slot : slots) drawOrder.push_back(&slot);
    for (SkSlot& slot : slots) {
        slot.color = slot.data->color;
        slot.hasDarkColor = slot.data->hasDarkColor;
        slot.darkColor = slot.data->darkColor;
        // The name is resolved through the current skin first and the default skin second, so the
        // same setup pose can show different attachments per skin. An unknown or empty name leaves
        // the slot empty.
        slot.attachment =
            slot.data->attachmentName.empty() ? nullptr : GetAttachment(slot.data->index, slot.data->attachmentName);
    }
}

void SkSkeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void SkSkeleton::SetSkin(const SkSkin* newSkin) {
    // Setting the current skin again changes nothing, so it does not restore attachments that were
    // swapped since.
    if (newSkin == skin) return;
    if (newSkin != nullptr) {
        // Switching skins replaces only what the old skin supplied. A slot showing something else,
        // such as a default-skin attachment, is left alone, and a slot keeps its old attachment
        // when the new skin has none under that name.
        if (skin != nullptr) {
            for (const SkSkinEntry& e : skin->entries) {
                SkSlot& slot = slots[size_t(e.slotIndex)];
                if (slot.attachment == e.attachment.get()) {
                    if (SkAttachment* a = newSkin->GetAttachment(e.slotIndex, e.name)) slot.attachment = a;
                }
            }
        } else {
            // With no earlier skin there is nothing to match against, so the setup attachment
            // names are looked up in the new skin. Slots it does not cover keep what they show.
            for (SkSlot& slot : slots) {
                if (slot.data->attachmentName.empty()) continue;
                if (SkAttachment* a = newSkin->GetAttachment(slot.data->index, slot.data->attachmentName)) {
                    slot.attachment = a;
                }
            }
        }
    }
    // Passing nullptr only clears the skin; slots keep their attachments until something else sets
    // them.
    skin = newSkin;
}

bool SkSkeleton::SetSkinByName(const std::string& name) {
    const SkSkin* found = data->FindSkin(name);
    // An unknown name leaves the current skin in place.
    if (found == nullptr) return false;
    SetSkin(found);
    return true;
}

SkAttachment* SkSkeleton::GetAttachment(int slotIndex, const std::string& name) const {
    // The active skin overrides the default one name by name, so a skin needs to hold only the
    // attachments that differ.
    if (skin != nullptr) {
        if (SkAttachment* a = skin->GetAttachment(slotIndex, name)) return a;
    }
    return data->defaultSkin ? data->defaultSkin->GetAttachment(slotIndex, name) : nullptr;
}

// --- world vertices -----------------------------------------------------------------------------

void SkRegion_ComputeWorldVertices(const SkRegionAttachment* region, const SkBone& bone, float* out, int offset,
                                   int stride) {
    // Uses the corners from UpdateOffset in their order: bottom left, top left, top right, bottom
    // right. Stride counts floats, so offset 0 and stride 8 write x at 0, 8, 16 and 24, each
    // followed by y, leaving the gaps for other vertex data.
    const float* o = region->offset;
    for (int i = 0; i < 4; ++i) {
        const float ox = o[2 * i], oy = o[2 * i + 1];
        out[offset + i * stride] = ox * bone.a + oy * bone.b + bone.worldX;
        out[offset + i * stride + 1] = ox * bone.c + oy * bone.d + bone.worldY;
    }
}

void SkVertex_ComputeWorldVertices(const SkVertexAttachment* attachment, const SkSlot& slot, const SkSkeleton& skeleton,
                                   int start, int count, float* out, int offset, int stride) {
    const std::vector<float>& v = attachment->vertices;
    // start and count are in floats, two per vertex. From here on count is the end position in
    // out: a count of 8 with offset 3 and stride 5 gives 3 + 4 * 5 = 23, so x is written at 3, 8,
    // 13 and 18.
    count = offset + (count >> 1) * stride;
    // Without a bone list the vertices are plain x, y pairs in the space of the slot's bone. If
    // there are fewer than requested, the rest of out is not written.
    if (attachment->bones.empty()) {
        const SkBone& bone = *slot.bone;
        for (int i = start, w = offset; w < count && i + 1 < int(v.size()); i += 2, w += stride) {
            out[w] = v[size_t(i)] * bone.a + v[size_t(i) + 1] * bone.b + bone.worldX;
            out[w + 1] = v[size_t(i)] * bone.c + v[size_t(i) + 1] * bone.d + bone.worldY;
        }
        return;
    }
    const std::vector<int>& bones = attachment->bones;
    // In weighted data, bones holds a bone count per vertex followed by that many bone indices,
    // and vertices holds x, y, weight for each of them. For {2, 0, 3, 1, 3} the first vertex uses
    // bones 0 and 3, the second only bone 3; a start of 2 skips to b = 3, f = 6.
    size_t b = 0, f = 0;
    for (int i = 0; i < start; i += 2) {  // skip to the first wanted vertex
        const int n = b < bones.size() ? bones[b] : 0;
        b += size_t(n) + 1;
        f += size_t(n) * 3;
    }
    for (int w = offset; w < count && b < bones.size(); w += stride) {
        float wx = 0, wy = 0;
        const int n = bones[b++];
        for (int k = 0; k < n && b < bones.size() && f + 2 < v.size(); ++k, ++b, f += 3) {
            const SkBone& bone = skeleton.bones[size_t(bones[b])];
            const float vx = v[f], vy = v[f + 1], weight = v[f + 2];
            // Each influence stores the vertex in its own bone's space, and the weighted world
            // positions are summed. The weights are not normalized here, so they should add up to
            // 1. Unrotated bones at x = 0 and x = 10 with local x of 5 and -5, each weighted 0.5,
            // give 2.5 + 2.5 = 5.
            wx += (vx * bone.a + vy * bone.b + bone.worldX) * weight;
            wy += (vx * bone.c + vy * bone.d + bone.worldY) * weight;
        }
        out[w] = wx;
        out[w + 1] = wy;
    }
}

// --- bounds -----------------------------------------------------------------------------------------

void SkSkeletonBounds::Update(const SkSkeleton& skeleton, bool updateAabb) {
    // boxes and polygons are filled in step, so the same index refers to the same bounding box.
    // The polygons come from the bones' current world matrices, so run UpdateWorldTransform first.
    boxes.clear();
    polygons.clear();
    // Inverted limits let the first vertex set all four. When updateAabb is false they stay
    // inverted and describe no usable box.
    minX = minY = 1e30f;
    maxX = maxY = -1e30f;
    for (const SkSlot& slot : skeleton.slots) {
        if (slot.attachment == nullptr || slot.attachment->type != SK_ATTACHMENT_BOUNDING_BOX) continue;
        const auto* box = static_cast<const SkBoundingBoxAttachment*>(slot.attachment);
        std::vector<float> polygon(size_t(box->worldVerticesLength), 0.0f);
        SkVertex_ComputeWorldVertices(box, slot, skeleton, 0, box->worldVerticesLength, polygon.data(), 0, 2);
        boxes.push_back(box);
        polygons.push_back(std::move(polygon));
    }
    if (!updateAabb) return;
    for (const auto& p : polygons) {
        for (size_t i = 0; i + 1 < p.size(); i += 2) {
            minX = std::min(minX, p[i]);
            maxX = std::max(maxX, p[i]);
            minY = std::min(minY, p[i + 1]);
            maxY = std::max(maxY, p[i + 1]);
        }
    }
    // With no bounding boxes the limits collapse to zero rather than staying inverted.
    if (polygons.empty()) minX = minY = maxX = maxY = 0;
}

bool SkSkeletonBounds::PolygonContains(const std::vector<float>& p, float x, float y) {
    const size_t n = p.size() / 2;
    // Even-odd test: counts the edges crossed to the left of the point. For a square from (0, 0)
    // to (4, 4) and the point (2, 2), only the edge at x = 0 counts, so the point is inside.
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
        // One end must be strictly below y and the other at or above it. A vertex exactly at y is
        // therefore not counted twice, and horizontal edges are skipped, which keeps yj - yi from
        // being zero in the division.
        if ((yi < y && yj >= y) || (yj < y && yi >= y)) {
            if (xi + (y - yi) / (yj - yi) * (xj - xi) < x) inside = !inside;
        }
    }
    return inside;
}

bool SkSkeletonBounds::ContainsPoint(float x, float y) const {
    for (const auto& p : polygons) {
        if (p.size() >= 6 && PolygonContains(p, x, y)) return true;
    }
    return false;
}

bool SkSkeletonBounds::PolygonIntersectsSegment(const std::vector<float>& p, float x1, float y1, float x2, float y2) {
    const size_t n = p.size() / 2;
    if (n < 2) return false;
    // Intersects the two infinite lines by determinants, then checks that the point lies on both
    // segments. Doubles are used because products of large coordinates lose too many digits in
    // float.
    const double w12 = double(x1) - x2, h12 = double(y1) - y2;
    const double det1 = double(x1) * y2 - double(y1) * x2;
    // Starting from the last vertex makes the first pass test the closing edge.
    double x3 = p[2 * (n - 1)], y3 = p[2 * (n - 1) + 1];
    for (size_t i = 0; i < n; ++i) {
        const double x4 = p[2 * i], y4 = p[2 * i + 1];
        const double det2 = x3 * y4 - y3 * x4;
        const double w34 = x3 - x4, h34 = y3 - y4;
        const double det3 = w12 * h34 - h12 * w34;
        // Zero means the lines are parallel. Such an edge is passed over even if it overlaps the
        // segment.
        if (det3 != 0) {
            const double px = (det1 * w34 - w12 * det2) / det3;
            const double py = (det1 * h34 - h12 * det2) / det3;
            const double eps = 1e-6;
            // The tolerance matters for vertical and horizontal lines, where the range in one axis
            // has no width and rounding could push the point just outside it.
            if (((px >= x3 - eps && px <= x4 + eps) || (px >= x4 - eps && px <= x3 + eps)) &&
                ((px >= x1 - eps && px <= x2 + eps) || (px >= x2 - eps && px <= x1 + eps)) &&
                ((py >= y3 - eps && py <= y4 + eps) || (py >= y4 - eps && py <= y3 + eps)) &&
                ((py >= y1 - eps && py <= y2 + eps) || (py >= y2 - eps && py <= y1 + eps))) {
                return true;
            }
        }
        x3 = x4;
        y3 = y4;
    }
    // Only edge crossings count, so a segment lying wholly inside the polygon gives false;
    // ContainsPoint on one end covers that case.
    return false;
}

bool SkSkeletonBounds::IntersectsSegment(float x1, float y1, float x2, float y2) const {
    for (const auto& p : polygons) {
        if (PolygonIntersectsSegment(p, x1, y1, x2, y2)) return true;
    }
    return false;
}

// --- clipping -----------------------------------------------------------------------------------------

void SkClipper::ClipStart(const SkSlot& slot, const SkSkeleton& skeleton, const SkClippingAttachment* attachment) {
    // Clips do not nest: while one is active, further starts are ignored. Fewer than six floats
    // cannot form a triangle.
    if (clip != nullptr || attachment == nullptr || attachment->worldVerticesLength < 6) return;
    clip = attachment;
    polygon.assign(size_t(attachment->worldVerticesLength), 0.0f);
    SkVertex_ComputeWorldVertices(attachment, slot, skeleton, 0, attachment->worldVerticesLength, polygon.data(), 0, 2);
    double area = 0;  // make it counter-clockwise (positive area)
    const size_t n = polygon.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        // Sums twice the signed area. ClipTriangles keeps what lies to the left of each edge, so
        // with a clockwise polygon it would keep the wrong side.
        area += double(polygon[2 * j]) * polygon[2 * i + 1] - double(polygon[2 * i]) * polygon[2 * j + 1];
    }
    if (area < 0) {
        // Reverses whole vertices, swapping x and y together; with an odd count the middle one
        // stays put.
        for (size_t i = 0; i < n / 2; ++i) {
            std::swap(polygon[2 * i], polygon[2 * (n - 1 - i)]);
            std::swap(polygon[2 * i + 1], polygon[2 * (n - 1 - i) + 1]);
        }
    }
}

void SkClipper::ClipEnd(const SkSlot& slot) {
    // Call this for each slot as it is passed in drawing; only the clip's end slot closes it. The
    // overload without arguments closes whatever is still active.
    if (clip != nullptr && clip->endSlot == slot.data) ClipEnd();
}

void SkClipper::ClipEnd() {
    clip = nullptr;
    polygon.clear();
}

// Cuts each triangle by one polygon edge after another, which fits the polygon exactly only if it
// is convex. vertices and uvs are packed pairs, and triangleCount counts triangles, not indices.
// Results replace those of the previous call. With no active clip there are no edges, so triangles
// pass through whole, though with their vertices no longer shared.
void SkClipper::ClipTriangles(const float* vertices, const unsigned short* triangles, int triangleCount,
                              const float* uvs) {
    clippedVertices.clear();
    clippedUVs.clear();
    clippedTriangles.clear();
    struct P {
        float x, y, u, v;
    };
    const size_t edges = polygon.size() / 2;
    std::vector<P> input, output;
    for (int t = 0; t < triangleCount; ++t) {
        input.clear();
        for (int k = 0; k < 3; ++k) {
            const int i = triangles[3 * t + k];
            input.push_back({vertices[2 * i], vertices[2 * i + 1], uvs[2 * i], uvs[2 * i + 1]});
        }
        for (size_t e = 0; e < edges && !input.empty(); ++e) {
            const float ax = polygon[2 * e], ay = polygon[2 * e + 1];
            const float bx = polygon[2 * ((e + 1) % edges)], by = polygon[2 * ((e + 1) % edges) + 1];
            // Positive to the left of the edge from a to b, which is the inside of a
            // counter-clockwise polygon. Points exactly on the edge give 0 and count as inside.
            auto side = [&](const P& p) { return (bx - ax) * (p.y - ay) - (by - ay) * (p.x - ax); };
            output.clear();
            for (size_t i = 0; i < input.size(); ++i) {
                const P& cur = input[i];
                const P& prev = input[(i + input.size() - 1) % input.size()];
                const float sc = side(cur), sp = side(prev);
                if (sc >= 0) {
                    if (sp < 0) {
                        // The fraction of the way from prev to cur at which the side value reaches
                        // zero: sp = -2 and sc = 6 give -2 / -8 = 0.25. The two values lie on
                        // different sides here, so the divisor is never zero. Texture coordinates
                        // use the same fraction, so the image does not slide.
                        const float s = sp / (sp - sc);
                        output.push_back({prev.x + (cur.x - prev.x) * s, prev.y + (cur.y - prev.y) * s,
                                          prev.u + (cur.u - prev.u) * s, prev.v + (cur.v - prev.v) * s});
                    }
                    // On entering, the crossing point is added before cur, which keeps the outline
                    // in order; on leaving, only the crossing point is added.
                    output.push_back(cur);
                } else if (sp >= 0) {
                    const float s = sp / (sp - sc);
                    output.push_back({prev.x + (cur.x - prev.x) * s, prev.y + (cur.y - prev.y) * s,
                                      prev.u + (cur.u - prev.u) * s, prev.v + (cur.v - prev.v) * s});
                }
            }
            input.swap(output);
        }
        if (input.size() < 3) continue;
        const size_t base = clippedVertices.size() / 2;
        // Indices are 16 bits wide. Once a piece would exceed the limit, it and all later
        // triangles are dropped, while the output so far stays complete.
        if (base + input.size() > 65535) break;
        for (const P& p : input) {
            clippedVertices.push_back(p.x);
            clippedVertices.push_back(p.y);
            clippedUVs.push_back(p.u);
            clippedUVs.push_back(p.v);
        }
        // The clipped piece is convex, so a fan around its first vertex covers it. Five points
        // give (0, 1, 2), (0, 2, 3) and (0, 3, 4), each shifted by base.
        for (size_t k = 1; k + 1 < input.size(); ++k) {
            clippedTriangles.push_back(static_cast<unsigned short>(base));
            clippedTriangles.push_back(static_cast<unsigned short>(base + k));
            clippedTriangles.push_back(static_cast<unsigned short>(base + k + 1));
        }
    }
}
