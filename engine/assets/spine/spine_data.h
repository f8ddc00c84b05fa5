// Skeletal-animation runtime: the shared, set-up half of a skeleton (bones,
// slots, skins with their attachments, events, animations) as the skeleton
// JSON reader builds it. Principles: see spine_atlas.h.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SkAtlasRegion;
struct SkAtlas;
struct SkAnimation;

struct SkColor {
    float r = 1, g = 1, b = 1, a = 1;
    void Set(float red, float green, float blue, float alpha);  // clamped to 0..1
};

// What a bone takes from its parent's world transform (its position always
// follows the parent): everything; nothing but the position; the parent's
// scale without its rotation or reflection; the parent's rotation (with or
// without its reflection) without its scale. The skeleton's own scale and
// the y-down flip apply in every mode.
enum SkTransformMode {
    SK_INHERIT_NORMAL = 0,
    SK_INHERIT_ONLY_TRANSLATION = 1,
    SK_INHERIT_NO_ROTATION_OR_REFLECTION = 2,
    SK_INHERIT_NO_SCALE = 3,
    SK_INHERIT_NO_SCALE_OR_REFLECTION = 4,
};

struct SkBoneData {
    int index = 0;
    std::string name;
    SkBoneData* parent = nullptr;
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    int transformMode = SK_INHERIT_NORMAL;
};

enum SkBlendMode { SK_BLEND_NORMAL = 0, SK_BLEND_ADDITIVE = 1, SK_BLEND_MULTIPLY = 2, SK_BLEND_SCREEN = 3 };

struct SkSlotData {
    int index = 0;
    std::string name;
    SkBoneData* bone = nullptr;
    SkColor color;
    bool hasDarkColor = false;
    SkColor darkColor{0, 0, 0, 1};
    std::string attachmentName;  // empty: none
    int blendMode = SK_BLEND_NORMAL;
};

enum SkAttachmentType {
    SK_ATTACHMENT_REGION,
    SK_ATTACHMENT_BOUNDING_BOX,
    SK_ATTACHMENT_MESH,
    SK_ATTACHMENT_PATH,
    SK_ATTACHMENT_POINT,
    SK_ATTACHMENT_CLIPPING,
};

struct SkAttachment {
    explicit SkAttachment(SkAttachmentType t) : type(t) {}
    virtual ~SkAttachment() = default;
    SkAttachmentType type;
    std::string name;
};

struct SkRegionAttachment : SkAttachment {
    SkRegionAttachment() : SkAttachment(SK_ATTACHMENT_REGION) {}
    std::string path;
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, width = 0, height = 0;
    SkColor color;
    SkAtlasRegion* region = nullptr;
    float offset[8] = {};  // bottom-left, top-left, top-right, bottom-right in bone space
    float uvs[8] = {};
    // Offsets and uvs from the region and the fields above.
    void UpdateOffset();
};

// Vertices in bone space: unweighted x, y pairs (bones empty), or for each
// vertex a bone count followed by that many (bone index, x, y, weight).
struct SkVertexAttachment : SkAttachment {
    using SkAttachment::SkAttachment;
    std::vector<int> bones;
    std::vector<float> vertices;
    int worldVerticesLength = 0;  // 2 x vertex count
};

struct SkMeshAttachment : SkVertexAttachment {
    SkMeshAttachment() : SkVertexAttachment(SK_ATTACHMENT_MESH) {}
    std::string path;
    SkColor color;
    SkAtlasRegion* region = nullptr;
    std::vector<float> regionUVs;  // 0..1 within the region
    std::vector<float> uvs;        // on the page
    std::vector<unsigned short> triangles;
    int hullLength = 0;
    void UpdateUVs();
};

struct SkBoundingBoxAttachment : SkVertexAttachment {
    SkBoundingBoxAttachment() : SkVertexAttachment(SK_ATTACHMENT_BOUNDING_BOX) {}
};

struct SkClippingAttachment : SkVertexAttachment {
    SkClippingAttachment() : SkVertexAttachment(SK_ATTACHMENT_CLIPPING) {}
    const SkSlotData* endSlot = nullptr;
};

struct SkPointAttachment : SkAttachment {
    SkPointAttachment() : SkAttachment(SK_ATTACHMENT_POINT) {}
    float x = 0, y = 0, rotation = 0;
};

struct SkPathAttachment : SkVertexAttachment {
    SkPathAttachment() : SkVertexAttachment(SK_ATTACHMENT_PATH) {}
};

// A skin: attachments by (slot index, name), in insertion order. Skins may
// share attachments (SkSkin_AddSkin), so they are held by shared pointers.
struct SkSkinEntry {
    int slotIndex = 0;
    std::string name;
    std::shared_ptr<SkAttachment> attachment;
};

struct SkSkin {
    std::string name;
    std::vector<SkSkinEntry> entries;
    std::vector<const SkBoneData*> bones;

    void SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<SkAttachment> attachment);
    SkAttachment* GetAttachment(int slotIndex, const std::string& name) const;
    // Adds every attachment and bone of `other` (replacing entries of the same key).
    void AddSkin(const SkSkin& other);
};

struct SkEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool hasString = false;
    std::string audioPath;
    float volume = 1, balance = 0;
};

struct SkEvent {
    const SkEventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool hasString = false;  // the key gave a string of its own
    float volume = 1, balance = 0;
};

// An IK constraint: turns one bone so that it points at the target bone, or
// a parent and its child (bent one way or the other) so that the child
// reaches toward it; `mix` blends from the animated rotations (0) to the
// constrained ones (1). Constraints run in ascending `order`.
struct SkIkConstraintData {
    std::string name;
    int order = 0;
    std::vector<const SkBoneData*> bones;  // one, or a parent and its child
    const SkBoneData* target = nullptr;
    float mix = 1;
    bool bendPositive = true;
};

struct SkSkeletonData {
    SkSkeletonData();
    ~SkSkeletonData();
    SkSkeletonData(const SkSkeletonData&) = delete;
    SkSkeletonData& operator=(const SkSkeletonData&) = delete;

    std::string version, hash;
    float x = 0, y = 0, width = 0, height = 0;
    std::vector<std::unique_ptr<SkBoneData>> bones;
    std::vector<std::unique_ptr<SkSlotData>> slots;
    std::vector<std::unique_ptr<SkSkin>> skins;
    SkSkin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<SkEventData>> events;
    std::vector<std::unique_ptr<SkAnimation>> animations;
    std::vector<std::unique_ptr<SkIkConstraintData>> ikConstraints;

    SkBoneData* FindBone(const std::string& name) const;
    SkSlotData* FindSlot(const std::string& name) const;
    SkSkin* FindSkin(const std::string& name) const;
    SkEventData* FindEvent(const std::string& name) const;
    SkAnimation* FindAnimation(const std::string& name) const;
};

// The skeleton JSON reader: resolves region and mesh attachments through an
// atlas (the attachment loader) and keeps the last error text.
struct SkJsonReader {
    SkAtlas* atlas = nullptr;
    std::string error;
};
SkJsonReader* SkJsonReader_Create(SkAtlas* atlas);
void SkJsonReader_Dispose(SkJsonReader* reader);
// The skeleton data, or null with reader->error set.
SkSkeletonData* SkJsonReader_ReadData(SkJsonReader* reader, const char* json, size_t length);
void SkSkeletonData_Dispose(SkSkeletonData* data);

// The attachment loader: a new region attachment resolved through `atlas`
// (region `path`); null when the atlas has no such region.
std::shared_ptr<SkRegionAttachment> SkAttachmentLoader_NewRegion(SkAtlas* atlas, const std::string& name,
                                                                 const std::string& path);
