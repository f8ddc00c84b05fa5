// Skeletal-animation runtime: the skeleton JSON reader (4.x layout: bones,
// slots, skins as an array, events, animations with "rgba"/"rgba2",
// "translatex"-style single-axis timelines and absolute Bezier curves).
// Every value is type-checked; the first problem ends the read with an
// error text and no data.
#include <json-c/json.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdio>
#include <cstring>

#include "engine/assets/spine/spine_animation.h"
#include "engine/assets/spine/spine_atlas.h"
#include "engine/assets/spine/spine_data.h"

namespace {

// Owns one reference to the parsed JSON tree and drops it when it goes out of scope, so each
// return path of SkJsonReader_ReadData frees the tree. The json_object pointers handed around
// inside Reader are borrowed from it and must not outlive it.
struct JsonDoc {
    json_object* root = nullptr;
    ~JsonDoc() {
        if (root) json_object_put(root);
    }
};

// Turns one parsed JSON tree into one SkSkeletonData. Read drives the Read* methods, which look
// names up in what m_data already holds and append to it. The small getters (Number, String, Array
// and so on) check types and report through Fail. Each bool method returns false once an error
// text is set, and callers just pass that false upward, so nothing is retried or skipped. An
// object serves a single read, because m_clipEnds and m_linkedMeshes are not cleared afterwards.
class Reader {
public:
    // Both pointers are borrowed. The error string must be empty on entry, since Fail writes only
    // into an empty string.
    Reader(SkAtlas* atlas, std::string* error) : m_atlas(atlas), m_error(error) {}

    SkSkeletonData* Read(json_object* root);

private:
    SkAtlas* m_atlas;
    std::string* m_error;
    // Borrowed view of the skeleton under construction. The unique_ptr in Read owns it, so a
    // failed read frees everything built so far.
    SkSkeletonData* m_data = nullptr;

    // Returns false so that callers can write "return Fail(...)". The first text wins: when an
    // inner method has already explained the problem, a broader message from an outer one is
    // dropped.
    bool Fail(const std::string& text) {
        if (m_error->empty()) *m_error = text;
        return false;
    }
    // Gives a null pointer when o is not an object, when the key is missing, and also when the
    // value is JSON null, because json-c represents null as a null pointer. The getters built on
    // it therefore treat "key": null like an absent key.
    static json_object* Get(json_object* o, const char* key) {
        json_object* v = nullptr;
        if (o == nullptr || !json_object_is_type(o, json_type_object)) return nullptr;
        return json_object_object_get_ex(o, key, &v) ? v : nullptr;
    }
    // An absent or null key yields def and counts as success. Both JSON number kinds are accepted,
    // so 1 and 1.0 read alike, while a quoted "1" is an error. *out is left untouched on failure.
    bool Number(json_object* o, const char* key, float def, float* out) {
        json_object* v = Get(o, key);
        if (v == nullptr || json_object_is_type(v, json_type_null)) {
            *out = def;
            return true;
        }
        if (!json_object_is_type(v, json_type_double) && !json_object_is_type(v, json_type_int)) {
            return Fail(std::string("Value of \"") + key + "\" is not a number");
        }
        const double d = json_object_get_double(v);
        if (!std::isfinite(d)) return Fail(std::string("Value of \"") + key + "\" is not finite");
        *out = static_cast<float>(d);
        return true;
    }
    // Reads through Number, so a fraction is accepted and truncated toward zero: 2.7 gives 2 and
    // -2.7 gives -2.
    bool Int(json_object* o, const char* key, int def, int* out) {
        float f = 0;
        if (!Number(o, key, float(def), &f)) return false;
        // Converting a float outside the int range is undefined behaviour, so the range is tested
        // first. Floats just below 2^31 are 128 apart, which makes 2147483648 - 128 = 2147483520
        // the largest one that fits. The lower bound, -2^31, is exact.
        if (f < -2147483648.0f || f > 2147483520.0f) return Fail(std::string("Value of \"") + key + "\" is out of range");
        *out = static_cast<int>(f);
        return true;
    }
    // def may be null, which stands for an empty string. The optional present flag separates a key
    // that is absent or null from one that holds "", a difference that *out alone cannot show.
    bool String(json_object* o, const char* key, const char* def, std::string* out, bool* present = nullptr) {
        json_object* v = Get(o, key);
        if (present) *present = v != nullptr && !json_object_is_type(v, json_type_null);
        if (v == nullptr || json_object_is_type(v, json_type_null)) {
            *out = def ? def : "";
            return true;
        }
        if (!json_object_is_type(v, json_type_string)) return Fail(std::string("Value of \"") + key + "\" is not a string");
        *out = json_object_get_string(v);
        return true;
    }
    // Accepts just true and false; a number such as 1 is an error and is not converted.
    bool Bool(json_object* o, const char* key, bool def, bool* out) {
        json_object* v = Get(o, key);
        if (v == nullptr) {
            *out = def;
            return true;
        }
        if (!json_object_is_type(v, json_type_boolean)) return Fail(std::string("Value of \"") + key + "\" is not a boolean");
        *out = json_object_get_boolean(v);
        return true;
    }
    // An absent key succeeds with *out null, so callers must test the pointer before they ask for
    // a length. The array stays owned by the JSON tree.
    bool Array(json_object* o, const char* key, json_object** out) {
        json_object* v = Get(o, key);
        *out = nullptr;
        if (v == nullptr) return true;
        if (!json_object_is_type(v, json_type_array)) return Fail(std::string("\"") + key + "\" is not an array");
        *out = v;
        return true;
    }
    // Same contract as Array: absent means success with a null *out, and a value of another type
    // is an error.
    bool Object(json_object* o, const char* key, json_object** out) {
        json_object* v = Get(o, key);
        *out = nullptr;
        if (v == nullptr) return true;
        if (!json_object_is_type(v, json_type_object)) return Fail(std::string("\"") + key + "\" is not an object");
        *out = v;
        return true;
    }
    // Replaces the content of *out. A null array gives an empty vector and success, which lets
    // callers chain it straight after Array for an optional key. A null element is refused like
    // any other non-number.
    bool Floats(json_object* array, std::vector<float>* out) {
        out->clear();
        if (array == nullptr) return true;
        const size_t n = json_object_array_length(array);
        for (size_t i = 0; i < n; ++i) {
            json_object* v = json_object_array_get_idx(array, i);
            if (!json_object_is_type(v, json_type_double) && !json_object_is_type(v, json_type_int)) {
                return Fail("Array element is not a number");
            }
            const double d = json_object_get_double(v);
            if (!std::isfinite(d)) return Fail("Array element is not finite");
            out->push_back(float(d));
        }
        return true;
    }
    // "rrggbbaa" (or "rrggbb" with alpha 1).
    bool Colour(json_object* o, const char* key, SkColor* out, bool* present = nullptr) {
        // When the key is absent, *out is not written, so the caller's initial colour acts as the
        // default. An empty string counts as present and fails the length test below.
        std::string text;
        bool has = false;
        if (!String(o, key, nullptr, &text, &has)) return false;
        if (present) *present = has;
        if (!has) return true;
        if (text.size() != 8 && text.size() != 6) return Fail("Invalid colour: " + text);
        float c[4] = {1, 1, 1, 1};
        // One round per pair of hex digits. "ff8000" runs three rounds: ff is 255 and gives 1, 80
        // is 8 * 16 + 0 = 128 and gives about 0.502, 00 gives 0. c[3] keeps its initial 1 because
        // no fourth pair exists.
        for (size_t i = 0; i < text.size() / 2; ++i) {
            unsigned value = 0;
            for (size_t k = 0; k < 2; ++k) {
                const char ch = text[2 * i + k];
                unsigned digit;
                if (ch >= '0' && ch <= '9') digit = unsigned(ch - '0');
                else if (ch >= 'a' && ch <= 'f') digit = unsigned(ch - 'a' + 10);
                else if (ch >= 'A' && ch <= 'F') digit = unsigned(ch - 'A' + 10);
                else return Fail("Invalid colour: " + text);
                value = value * 16 + digit;
            }
            c[i] = float(value) / 255.0f;
        }
        out->Set(c[0], c[1], c[2], c[3]);
        return true;
    }

    bool ReadBones(json_object* root);
    bool ReadSlots(json_object* root);
    bool ReadSkins(json_object* root);
    bool ReadSkin(json_object* skin);
    bool ReadAttachment(SkSkin* skin, int slotIndex, const std::string& key, json_object* map);
    bool ReadVertices(json_object* map, SkVertexAttachment* attachment, int verticesLength);
    bool ReadEvents(json_object* root);
    bool ReadIkConstraints(json_object* root);
    bool ReadAnimations(json_object* root);
    bool ReadAnimation(const std::string& name, json_object* map);
    bool ReadCurveTimeline(json_object* keys, SkTimelineType type, int target, const char* const* fields,
                           const float* defaults, int count, SkAnimation* animation);
    bool ReadColourTimeline(json_object* keys, SkTimelineType type, int target, SkAnimation* animation);
    // A timeline of `count` values a key, each key's values read by readValues(key, values).
    template <class ReadValues>
    bool ReadKeyedTimeline(json_object* keys, SkTimelineType type, int target, int count, SkAnimation* animation,
                           ReadValues readValues);
    bool ReadCurve(json_object* key, SkTimeline* timeline, size_t frame);

    // Clipping attachments with the name of their end slot, looked up at the end of Read. The raw
    // pointers stay valid because the skins hold the attachments.
    std::vector<std::pair<SkClippingAttachment*, std::string>> m_clipEnds;
    // A linked mesh waiting for its geometry: the mesh to fill, plus the slot, skin and attachment
    // key under which its parent is stored. mesh is not owned here; the skin's shared pointer
    // keeps it alive.
    struct LinkedMesh {
        SkMeshAttachment* mesh = nullptr;
        int slotIndex = 0;
        std::string skin, parent;
    };
    std::vector<LinkedMesh> m_linkedMeshes;
    bool ResolveLinkedMeshes();
};

// Copies the parent's geometry into each waiting mesh. It runs after ReadSkins, so a parent may
// sit in a skin that comes later in the file. Colour, name, path and atlas region remain the
// linked mesh's own.
bool Reader::ResolveLinkedMeshes() {
    for (const LinkedMesh& link : m_linkedMeshes) {
        const SkSkin* skin = m_data->FindSkin(link.skin);
        // The parent is found by its key in the skin's slot map, the same key ReadAttachment
        // passes to SetAttachment, and not by the attachment's "name" value. A missing skin ends
        // in the same error as a missing parent.
        const SkAttachment* parent = skin ? skin->GetAttachment(link.slotIndex, link.parent) : nullptr;
        // The type test must come before the static_cast below, which would otherwise treat a
        // region or point attachment as a mesh.
        if (parent == nullptr || parent->type != SK_ATTACHMENT_MESH) return Fail("Parent mesh not found: " + link.parent);
        const auto* source = static_cast<const SkMeshAttachment*>(parent);
        // ReadAttachment refuses an ordinary mesh without uvs, so empty uvs here mean a linked
        // mesh that has not been filled yet. Copying from it would produce a mesh with no
        // geometry.
        if (source->regionUVs.empty()) return Fail("Parent mesh is itself linked: " + link.parent);
        SkMeshAttachment* mesh = link.mesh;
        mesh->bones = source->bones;
        mesh->vertices = source->vertices;
        mesh->worldVerticesLength = source->worldVerticesLength;
        mesh->regionUVs = source->regionUVs;
        mesh->triangles = source->triangles;
        mesh->hullLength = source->hullLength;
        // Has to follow the copy of regionUVs. The ordinary mesh path in ReadAttachment keeps the
        // same order: region and regionUVs first, then UpdateUVs.
        mesh->UpdateUVs();
    }
    return true;
}

// Returns a skeleton that the caller owns, or null with the error text set. Nothing partly built
// leaves this method.
SkSkeletonData* Reader::Read(json_object* root) {
    if (root == nullptr || !json_object_is_type(root, json_type_object)) {
        Fail("Skeleton JSON is not an object");
        return nullptr;
    }
    auto data = std::make_unique<SkSkeletonData>();
    m_data = data.get();
    json_object* skeleton = nullptr;
    if (!Object(root, "skeleton", &skeleton)) return nullptr;
    // The header object is optional. Without it the version, hash and bounds keep whatever
    // SkSkeletonData starts with.
    if (skeleton) {
        if (!String(skeleton, "spine", "", &data->version) || !String(skeleton, "hash", "", &data->hash) ||
            !Number(skeleton, "x", 0, &data->x) || !Number(skeleton, "y", 0, &data->y) ||
            !Number(skeleton, "width", 0, &data->width) || !Number(skeleton, "height", 0, &data->height)) {
            return nullptr;
        }
    }
    // The order matters because names are resolved at once against what is already loaded. IK
    // constraints and slots need bones, skins need bones and slots, linked meshes need all skins,
    // and animations need bones, slots and events. The || chain stops at the first failure.
    if (!ReadBones(root) || !ReadIkConstraints(root) || !ReadSlots(root) || !ReadSkins(root) ||
        !ResolveLinkedMeshes() || !ReadEvents(root) || !ReadAnimations(root)) {
        return nullptr;
    }
    // Clips without an "end" value were not queued. An end name that matches no slot is not
    // reported as an error, unlike the other name lookups here.
    for (auto& [clip, end] : m_clipEnds) clip->endSlot = data->FindSlot(end);
    return data.release();
}

// Fills m_data->bones in file order. Parents must be listed before their children, because a
// parent is looked up among the bones already added. This also rules out cycles and a bone that
// names itself.
bool Reader::ReadBones(json_object* root) {
    json_object* bones = nullptr;
    if (!Array(root, "bones", &bones)) return false;
    const size_t n = bones ? json_object_array_length(bones) : 0;
    // A missing "bones" key and an empty array end in the same error; a skeleton needs at least
    // one bone.
    if (n == 0) return Fail("Skeleton has no bones");
    for (size_t i = 0; i < n; ++i) {
        json_object* map = json_object_array_get_idx(bones, i);
        if (!json_object_is_type(map, json_type_object)) return Fail("Bone entry is not an object");
        auto bone = std::make_unique<SkBoneData>();
        // Equals the bone's position in m_data->bones, since each entry is either appended or ends
        // the read. Weighted vertices and bone timelines refer to bones by this number.
        bone->index = int(i);
        std::string parent, transform;
        bool hasParent = false;
        if (!String(map, "name", nullptr, &bone->name) || !String(map, "parent", nullptr, &parent, &hasParent) ||
            !Number(map, "length", 0, &bone->length) || !Number(map, "x", 0, &bone->x) ||
            !Number(map, "y", 0, &bone->y) || !Number(map, "rotation", 0, &bone->rotation) ||
            !Number(map, "scaleX", 1, &bone->scaleX) || !Number(map, "scaleY", 1, &bone->scaleY) ||
            !Number(map, "shearX", 0, &bone->shearX) || !Number(map, "shearY", 0, &bone->shearY) ||
            !String(map, "transform", "normal", &transform)) {
            return false;
        }
        if (bone->name.empty()) return Fail("Bone without name");
        // Names serve as keys for parents, slots, skins, constraints and animations, so a second
        // bone with the same name would make those lookups ambiguous.
        if (m_data->FindBone(bone->name)) return Fail("Duplicate bone: " + bone->name);
        if (hasParent) {
            bone->parent = m_data->FindBone(parent);
            if (bone->parent == nullptr) return Fail("Parent bone not found: " + parent);
        } else if (i != 0) {
            return Fail("Bone without parent: " + bone->name);
        }
        static const struct {
            const char* name;
            int mode;
        } kModes[] = {{"normal", SK_INHERIT_NORMAL},
                      {"onlyTranslation", SK_INHERIT_ONLY_TRANSLATION},
                      {"noRotationOrReflection", SK_INHERIT_NO_ROTATION_OR_REFLECTION},
                      {"noScale", SK_INHERIT_NO_SCALE},
                      {"noScaleOrReflection", SK_INHERIT_NO_SCALE_OR_REFLECTION}};
        // The names are compared with exact case. An unlisted one ends the read and does not fall
        // back to normal.
        bool known = false;
        for (const auto& m : kModes) {
            if (transform == m.name) {
                bone->transformMode = m.mode;
                known = true;
            }
        }
        if (!known) return Fail("Unknown bone transform: " + transform);
        m_data->bones.push_back(std::move(bone));
    }
    return true;
}

// Fills m_data->slots in file order, which is also the base order that draw order offsets are
// counted from. A skeleton without slots is valid.
bool Reader::ReadSlots(json_object* root) {
    json_object* slots = nullptr;
    if (!Array(root, "slots", &slots)) return false;
    const size_t n = slots ? json_object_array_length(slots) : 0;
    for (size_t i = 0; i < n; ++i) {
        json_object* map = json_object_array_get_idx(slots, i);
        if (!json_object_is_type(map, json_type_object)) return Fail("Slot entry is not an object");
        auto slot = std::make_unique<SkSlotData>();
        // Position in m_data->slots. Skins, slot timelines and draw orders store this number and
        // not the name.
        slot->index = int(i);
        std::string bone, blend;
        // "color" and "dark" change the slot only when present, and hasDarkColor records whether
        // "dark" was given. An absent "attachment" leaves an empty name.
        if (!String(map, "name", nullptr, &slot->name) || !String(map, "bone", nullptr, &bone) ||
            !Colour(map, "color", &slot->color) || !Colour(map, "dark", &slot->darkColor, &slot->hasDarkColor) ||
            !String(map, "attachment", nullptr, &slot->attachmentName) || !String(map, "blend", "normal", &blend)) {
            return false;
        }
        if (slot->name.empty()) return Fail("Slot without name");
        if (m_data->FindSlot(slot->name)) return Fail("Duplicate slot: " + slot->name);
        slot->bone = m_data->FindBone(bone);
        if (slot->bone == nullptr) return Fail("Slot bone not found: " + bone);
        // Any text other than the three listed here gives the normal blend mode, so an unknown
        // name is not an error, in contrast to bone transforms.
        slot->blendMode = blend == "additive" ? SK_BLEND_ADDITIVE
                          : blend == "multiply" ? SK_BLEND_MULTIPLY
                          : blend == "screen"   ? SK_BLEND_SCREEN
                                                : SK_BLEND_NORMAL;
        m_data->slots.push_back(std::move(slot));
    }
    return true;
}

bool Reader::ReadSkins(json_object* root) {
    // Get is used with an explicit type check, so the older layout with skins as an object is
    // rejected and not silently ignored.
    json_object* skins = Get(root, "skins");
    if (skins == nullptr) return true;
    if (!json_object_is_type(skins, json_type_array)) return Fail("\"skins\" is not an array");
    const size_t n = json_object_array_length(skins);
    for (size_t i = 0; i < n; ++i) {
        if (!ReadSkin(json_object_array_get_idx(skins, i))) return false;
    }
    // Done after the loop because the default skin may stand anywhere in the array.
    m_data->defaultSkin = m_data->FindSkin("default");
    return true;
}

// Builds one skin and appends it to m_data only once all its attachments have been read.
bool Reader::ReadSkin(json_object* map) {
    if (!json_object_is_type(map, json_type_object)) return Fail("Skin entry is not an object");
    auto skin = std::make_unique<SkSkin>();
    if (!String(map, "name", nullptr, &skin->name)) return false;
    if (skin->name.empty()) return Fail("Skin without name");
    json_object* bones = nullptr;
    if (!Array(map, "bones", &bones)) return false;
    for (size_t i = 0; bones && i < json_object_array_length(bones); ++i) {
        json_object* b = json_object_array_get_idx(bones, i);
        // The type test guards the lookup: a non-string entry becomes a null bone and reports the
        // same error as an unknown name.
        const SkBoneData* bone = json_object_is_type(b, json_type_string) ? m_data->FindBone(json_object_get_string(b)) : nullptr;
        if (bone == nullptr) return Fail("Skin bone not found in skin " + skin->name);
        skin->bones.push_back(bone);
    }
    json_object* attachments = nullptr;
    if (!Object(map, "attachments", &attachments)) return false;
    if (attachments) {
        // Two levels: slot name, then attachment key. The key is what slots and attachment
        // timelines refer to, while the attachment itself can carry another name and path.
        json_object_object_foreach(attachments, slotName, slotMap) {
            const SkSlotData* slot = m_data->FindSlot(slotName);
            if (slot == nullptr) return Fail(std::string("Skin slot not found: ") + slotName);
            if (!json_object_is_type(slotMap, json_type_object)) return Fail("Skin slot entry is not an object");
            json_object_object_foreach(slotMap, key, attachmentMap) {
                if (!ReadAttachment(skin.get(), slot->index, key, attachmentMap)) return false;
            }
        }
    }
    m_data->skins.push_back(std::move(skin));
    return true;
}

// Handles both vertex layouts. verticesLength is the number of floats after posing, two per
// vertex, and is what tells the layouts apart. Expects attachment->name to be set already, since
// the errors quote it.
bool Reader::ReadVertices(json_object* map, SkVertexAttachment* attachment, int verticesLength) {
    json_object* array = nullptr;
    std::vector<float> vertices;
    if (!Array(map, "vertices", &array) || !Floats(array, &vertices)) return false;
    attachment->worldVerticesLength = verticesLength;
    // As many floats as expected means plain x, y pairs, and bones stays empty. Zero vertices with
    // no "vertices" key also match here and give an empty attachment.
    if (size_t(verticesLength) == vertices.size()) {
        attachment->vertices = std::move(vertices);
        return true;
    }
    // Weighted: per vertex a bone count then (bone, x, y, weight) per bone.
    const size_t bonesCount = m_data->bones.size();
    // i walks the raw array. With verticesLength 4, the array [1, 3, 5, 6, 1, 1, 4, 7, 8, 1]
    // describes two vertices with one bone each. It becomes bones {1, 3, 1, 4}, a count followed
    // by indices, and vertices {5, 6, 1, 7, 8, 1}, an x, y, weight triple per bone.
    size_t i = 0;
    for (int v = 0; v < verticesLength / 2; ++v) {
        if (i >= vertices.size()) return Fail("Weighted vertices too short in " + attachment->name);
        const float countF = vertices[i++];
        // Checked as a float before the cast, so a huge value never reaches the int conversion. A
        // count of 0 is allowed, and so is one equal to the number of bones.
        if (countF < 0 || countF > float(bonesCount) || countF != std::floor(countF)) {
            return Fail("Invalid vertex bone count in " + attachment->name);
        }
        const int count = int(countF);
        attachment->bones.push_back(count);
        for (int k = 0; k < count; ++k) {
            // Each influence takes four floats. The test runs before any of them is read, so a
            // cut-off array cannot lead past its end.
            if (i + 4 > vertices.size()) return Fail("Weighted vertices too short in " + attachment->name);
            const float boneF = vertices[i];
            // Index must be a whole number from 0 to bonesCount - 1, which keeps it a valid
            // position in m_data->bones.
            if (boneF < 0 || boneF >= float(bonesCount) || boneF != std::floor(boneF)) {
                return Fail("Invalid vertex bone index in " + attachment->name);
            }
            attachment->bones.push_back(int(boneF));
            attachment->vertices.push_back(vertices[i + 1]);
            attachment->vertices.push_back(vertices[i + 2]);
            attachment->vertices.push_back(vertices[i + 3]);
            i += 4;
        }
    }
    // Leftover floats mean that the vertex count and the data disagree, so they are refused as
    // well.
    if (i != vertices.size()) return Fail("Weighted vertices too long in " + attachment->name);
    return true;
}

// Reads one attachment and stores it in the skin under slotIndex and key. Each type's branch
// stores the attachment only after its own fields were read, and an unknown type ends the read.
bool Reader::ReadAttachment(SkSkin* skin, int slotIndex, const std::string& key, json_object* map) {
    if (!json_object_is_type(map, json_type_object)) return Fail("Attachment entry is not an object: " + key);
    std::string name, type, path;
    // The calls must stay in this order, as each default builds on the one before. For key "head"
    // with no other keys, name and path are both "head"; with "name": "red/head" alone, path
    // becomes "red/head" too.
    if (!String(map, "name", key.c_str(), &name) || !String(map, "type", "region", &type) ||
        !String(map, "path", name.c_str(), &path)) {
        return false;
    }
    if (type == "region") {
        auto region = SkAttachmentLoader_NewRegion(m_atlas, name, path);
        if (region == nullptr) return Fail("Region not found in atlas: " + path + " (region attachment: " + name + ")");
        if (!Number(map, "x", 0, &region->x) || !Number(map, "y", 0, &region->y) ||
            !Number(map, "scaleX", 1, &region->scaleX) || !Number(map, "scaleY", 1, &region->scaleY) ||
            !Number(map, "rotation", 0, &region->rotation) || !Number(map, "width", 32, &region->width) ||
            !Number(map, "height", 32, &region->height) || !Colour(map, "color", &region->color)) {
            return false;
        }
        // Has to come before the std::move below, which leaves region null, and after the fields
        // above have been filled.
        region->UpdateOffset();
        skin->SetAttachment(slotIndex, key, std::move(region));
        return true;
    }
    if (type == "mesh" || type == "linkedmesh") {
        auto mesh = std::make_shared<SkMeshAttachment>();
        mesh->name = name;
        mesh->path = path;
        // The region pointer belongs to the atlas, so the atlas must outlive the skeleton data.
        // Without an atlas, any mesh ends in the error below.
        mesh->region = m_atlas ? m_atlas->FindRegion(path) : nullptr;
        if (mesh->region == nullptr) return Fail("Region not found in atlas: " + path + " (mesh attachment: " + name + ")");
        if (type == "linkedmesh") {
            // Shares the geometry of a mesh of the same slot, resolved once every skin is read.
            LinkedMesh link;
            // The raw pointer is taken before mesh is moved into the skin. The move passes on
            // ownership and leaves the object at the same address.
            link.mesh = mesh.get();
            link.slotIndex = slotIndex;
            if (!Colour(map, "color", &mesh->color) || !String(map, "skin", "default", &link.skin) ||
                !String(map, "parent", nullptr, &link.parent)) {
                return false;
            }
            m_linkedMeshes.push_back(link);
            skin->SetAttachment(slotIndex, key, std::move(mesh));
            return true;
        }
        json_object* uvs = nullptr;
        json_object* triangles = nullptr;
        std::vector<float> tri;
        float hull = 0;
        if (!Colour(map, "color", &mesh->color) || !Array(map, "uvs", &uvs) || !Floats(uvs, &mesh->regionUVs) ||
            !Array(map, "triangles", &triangles) || !Floats(triangles, &tri) || !Number(map, "hull", 0, &hull)) {
            return false;
        }
        // Needs complete u, v pairs and at least one. 131070 floats are 65535 vertices, so the
        // highest possible index is 65534 and fits the unsigned short used for triangles.
        if (mesh->regionUVs.empty() || mesh->regionUVs.size() % 2 != 0 || mesh->regionUVs.size() > 131070) {
            return Fail("Invalid mesh uvs: " + name);
        }
        const size_t vertexCount = mesh->regionUVs.size() / 2;
        if (tri.size() % 3 != 0) return Fail("Invalid mesh triangles: " + name);
        for (float t : tri) {
            // Indices arrive as floats because Floats reads them. The range and whole-number tests
            // make the narrowing cast on the next line exact.
            if (t < 0 || t >= float(vertexCount) || t != std::floor(t)) return Fail("Invalid mesh triangle index: " + name);
            mesh->triangles.push_back(static_cast<unsigned short>(t));
        }
        // "hull" counts vertices, hullLength counts floats: a hull of 4 vertices gives 8.
        mesh->hullLength = int(hull) * 2;
        // The uv count doubles as the expected vertex length, since both hold two floats per
        // vertex. This is how ReadVertices can tell a plain mesh from a weighted one.
        if (!ReadVertices(map, mesh.get(), int(mesh->regionUVs.size()))) return false;
        mesh->UpdateUVs();
        skin->SetAttachment(slotIndex, key, std::move(mesh));
        return true;
    }
    if (type == "boundingbox" || type == "clipping" || type == "path") {
        // Three types share the same vertex data and differ just in class. clip stays null except
        // for clipping, so it also serves as the type test further down.
        std::shared_ptr<SkVertexAttachment> attachment;
        SkClippingAttachment* clip = nullptr;
        if (type == "boundingbox") attachment = std::make_shared<SkBoundingBoxAttachment>();
        else if (type == "path") attachment = std::make_shared<SkPathAttachment>();
        else attachment = std::shared_ptr<SkClippingAttachment>(clip = new SkClippingAttachment());
        attachment->name = name;
        int vertexCount = 0;
        if (!Int(map, "vertexCount", 0, &vertexCount)) return false;
        // The cap keeps vertexCount * 2 at 131070 or less, the same limit that meshes have.
        if (vertexCount < 0 || vertexCount > 65535) return Fail("Invalid vertex count: " + name);
        if (!ReadVertices(map, attachment.get(), vertexCount * 2)) return false;
        if (clip) {
            std::string end;
            if (!String(map, "end", nullptr, &end)) return false;
            // clip still points to the object owned by attachment, which the next step hands to
            // the skin. Read fills in the end slot later.
            if (!end.empty()) m_clipEnds.emplace_back(clip, end);
        }
        skin->SetAttachment(slotIndex, key, std::move(attachment));
        return true;
    }
    if (type == "point") {
        auto point = std::make_shared<SkPointAttachment>();
        point->name = name;
        if (!Number(map, "x", 0, &point->x) || !Number(map, "y", 0, &point->y) ||
            !Number(map, "rotation", 0, &point->rotation)) {
            return false;
        }
        skin->SetAttachment(slotIndex, key, std::move(point));
        return true;
    }
    return Fail("Unknown attachment type: " + type);
}

// Each constraint names one or two bones and a target, all of which must already exist. "order" is
// stored as given; the list keeps file order and is not sorted here.
bool Reader::ReadIkConstraints(json_object* root) {
    json_object* list = nullptr;
    if (!Array(root, "ik", &list)) return false;
    const size_t n = list ? json_object_array_length(list) : 0;
    for (size_t i = 0; i < n; ++i) {
        json_object* map = json_object_array_get_idx(list, i);
        if (!json_object_is_type(map, json_type_object)) return Fail("IK constraint entry is not an object");
        auto ik = std::make_unique<SkIkConstraintData>();
        std::string target;
        json_object* bones = nullptr;
        if (!String(map, "name", "", &ik->name) || !Int(map, "order", 0, &ik->order) ||
            !Array(map, "bones", &bones) || !String(map, "target", "", &target) || !Number(map, "mix", 1, &ik->mix) ||
            !Bool(map, "bendPositive", true, &ik->bendPositive)) {
            return false;
        }
        const size_t count = bones ? json_object_array_length(bones) : 0;
        if (count != 1 && count != 2) return Fail("IK constraint needs one or two bones: " + ik->name);
        for (size_t b = 0; b < count; ++b) {
            json_object* name = json_object_array_get_idx(bones, b);
            const SkBoneData* bone =
                json_object_is_type(name, json_type_string) ? m_data->FindBone(json_object_get_string(name)) : nullptr;
            if (bone == nullptr) return Fail("IK bone not found in constraint: " + ik->name);
            ik->bones.push_back(bone);
        }
        // With two bones the list must run parent first, and the second must be a direct child of
        // the first. A grandchild is refused.
        if (count == 2 && ik->bones[1]->parent != ik->bones[0]) {
            return Fail("IK child bone is not a child of the parent bone: " + ik->name);
        }
        ik->target = m_data->FindBone(target);
        if (ik->target == nullptr) return Fail("IK target bone not found: " + target);
        m_data->ikConstraints.push_back(std::move(ik));
    }
    return true;
}

// Loads the event definitions. Their values later serve as defaults for the event keys in
// ReadAnimation, which is why this runs before ReadAnimations.
bool Reader::ReadEvents(json_object* root) {
    json_object* events = nullptr;
    if (!Object(root, "events", &events)) return false;
    if (events == nullptr) return true;
    json_object_object_foreach(events, name, map) {
        if (!json_object_is_type(map, json_type_object)) return Fail(std::string("Event entry is not an object: ") + name);
        auto e = std::make_unique<SkEventData>();
        e->name = name;
        if (!Int(map, "int", 0, &e->intValue) || !Number(map, "float", 0, &e->floatValue) ||
            !String(map, "string", "", &e->stringValue, &e->hasString) || !String(map, "audio", "", &e->audioPath) ||
            !Number(map, "volume", 1, &e->volume) || !Number(map, "balance", 0, &e->balance)) {
            return false;
        }
        m_data->events.push_back(std::move(e));
    }
    return true;
}

// The animation's name is its key in the "animations" object. The first bad animation ends the
// whole read.
bool Reader::ReadAnimations(json_object* root) {
    json_object* animations = nullptr;
    if (!Object(root, "animations", &animations)) return false;
    if (animations == nullptr) return true;
    json_object_object_foreach(animations, name, map) {
        if (!ReadAnimation(name, map)) return false;
    }
    return true;
}

// Fills the curve slot of one key, which describes the way from this key to the next. Without a
// "curve" value, the key keeps the linear type and zero control points set up by
// ReadKeyedTimeline.
bool Reader::ReadCurve(json_object* key, SkTimeline* t, size_t frame) {
    json_object* curve = Get(key, "curve");
    const size_t vc = size_t(t->valueCount);
    if (curve == nullptr) return true;
    if (json_object_is_type(curve, json_type_string)) {
        if (std::strcmp(json_object_get_string(curve), "stepped") != 0) return Fail("Unknown curve");
        t->curveTypes[frame] = SK_CURVE_STEPPED;
        return true;
    }
    std::vector<float> c;
    // If Floats failed, its own more precise text is already stored, and Fail keeps that one.
    if (!json_object_is_type(curve, json_type_array) || !Floats(curve, &c)) return Fail("Invalid curve");
    // Each value needs its own four numbers, two control points of x and y. A translate key (two
    // values) needs 8 and an rgba key needs 16. Extra numbers are ignored.
    if (c.size() < 4 * vc) return Fail("Curve has too few control points");
    t->curveTypes[frame] = SK_CURVE_BEZIER;
    // The target block starts at frame * vc * 4, so frame 2 of an rgba timeline (vc 4) fills
    // entries 32 to 47. ReadKeyedTimeline must have sized curves beforehand.
    for (size_t k = 0; k < 4 * vc; ++k) t->curves[frame * vc * 4 + k] = c[k];
    return true;
}

// Shared frame for timelines with numeric values. It handles times, ordering, curves and duration,
// while readValues fills the count floats of one key and returns false after an error. The
// timeline joins the animation only when all its keys have been read.
template <class ReadValues>
bool Reader::ReadKeyedTimeline(json_object* keys, SkTimelineType type, int target, int count, SkAnimation* animation,
                               ReadValues readValues) {
    if (!json_object_is_type(keys, json_type_array)) return Fail("Timeline is not an array");
    const size_t n = json_object_array_length(keys);
    // An empty array adds no timeline. This also protects times.back() below, which needs at least
    // one element.
    if (n == 0) return true;
    auto t = std::make_unique<SkTimeline>();
    t->type = type;
    t->target = target;
    t->valueCount = count;
    // The arrays are flat and sized once: key i has its time at i, its values from i * count and
    // its curve data from i * count * 4. With count 2, key 3 has its values at 6 and 7. The
    // pointer passed to readValues stays valid because nothing grows inside the loop.
    t->times.resize(n);
    t->values.resize(n * size_t(count));
    t->curveTypes.assign(n, SK_CURVE_LINEAR);
    t->curves.assign(n * size_t(count) * 4, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        json_object* key = json_object_array_get_idx(keys, i);
        if (!json_object_is_type(key, json_type_object)) return Fail("Keyframe is not an object");
        if (!Number(key, "time", 0, &t->times[i])) return false;
        // Equal times are allowed; only going backwards is an error. A missing "time" reads as 0,
        // so on a later key it fails whenever the previous key lies after 0.
        if (i > 0 && t->times[i] < t->times[i - 1]) return Fail("Keyframes out of order");
        if (!readValues(key, &t->values[i * size_t(count)])) return false;
        if (!ReadCurve(key, t.get(), i)) return false;
    }
    // Times never decrease, so the last one is the largest of this timeline, and the animation
    // lasts as long as its longest timeline.
    animation->duration = std::max(animation->duration, t->times.back());
    animation->timelines.push_back(std::move(t));
    return true;
}

// Reads plain number keys. fields and defaults must each hold at least count entries. A scale key
// of {"x": 2} gives 2 and 1, because the default for the missing y is 1.
bool Reader::ReadCurveTimeline(json_object* keys, SkTimelineType type, int target, const char* const* fields,
                               const float* defaults, int count, SkAnimation* animation) {
    return ReadKeyedTimeline(keys, type, target, count, animation, [&](json_object* key, float* v) {
        for (int k = 0; k < count; ++k) {
            if (!Number(key, fields[k], defaults[k], &v[k])) return false;
        }
        return true;
    });
}

bool Reader::ReadColourTimeline(json_object* keys, SkTimelineType type, int target, SkAnimation* animation) {
    // Floats per key: the light colour takes 4 or 3, and a dark colour adds 3 as its alpha is not
    // stored. That makes 7 for RGBA2 and 6 for RGB2, the final case. The lambda below must write
    // exactly this many.
    const int count = type == SK_TL_RGBA ? 4 : type == SK_TL_RGB ? 3 : type == SK_TL_ALPHA ? 1 : type == SK_TL_RGBA2 ? 7 : 6;
    return ReadKeyedTimeline(keys, type, target, count, animation, [&](json_object* key, float* v) {
        if (type == SK_TL_ALPHA) return Number(key, "value", 1, v);
        // An absent light colour keeps SkColor's initial value, and an absent dark one is black.
        SkColor light, dark{0, 0, 0, 1};
        const bool two = type == SK_TL_RGBA2 || type == SK_TL_RGB2;
        if (!Colour(key, two ? "light" : "color", &light) || (two && !Colour(key, "dark", &dark))) return false;
        const int lightCount = type == SK_TL_RGBA || type == SK_TL_RGBA2 ? 4 : 3;
        const float lc[4] = {light.r, light.g, light.b, light.a};
        for (int k = 0; k < lightCount; ++k) v[k] = lc[k];
        if (two) {
            // Dark follows directly after light: entries 4 to 6 for RGBA2, where light has four
            // parts, and 3 to 5 for RGB2, where it has three.
            v[lightCount] = dark.r;
            v[lightCount + 1] = dark.g;
            v[lightCount + 2] = dark.b;
        }
        return true;
    });
}

// Builds one animation from bone, slot, draw order and event timelines, appended in that order.
// Bones, slots and events must be loaded first. The animation is handed to m_data at the very end,
// so an error on the way discards it.
bool Reader::ReadAnimation(const std::string& name, json_object* map) {
    if (!json_object_is_type(map, json_type_object)) return Fail("Animation is not an object: " + name);
    auto animation = std::make_unique<SkAnimation>();
    animation->name = name;
    SkAnimation* a = animation.get();

    json_object* bones = nullptr;
    if (!Object(map, "bones", &bones)) return false;
    if (bones) {
        json_object_object_foreach(bones, boneName, boneMap) {
            const SkBoneData* bone = m_data->FindBone(boneName);
            if (bone == nullptr) return Fail(std::string("Bone not found: ") + boneName);
            if (!json_object_is_type(boneMap, json_type_object)) return Fail("Bone timelines are not an object");
            json_object_object_foreach(boneMap, timelineName, keys) {
                static const char* const kValue[] = {"value"};
                static const char* const kXY[] = {"x", "y"};
                // The defaults are the neutral values: 0 for rotation, translation and shear, 1
                // for scale. Single-value timelines use just the first entry.
                static const float kZero[] = {0, 0}, kOne[] = {1, 1};
                const std::string tn = timelineName;
                bool ok;
                if (tn == "rotate") ok = ReadCurveTimeline(keys, SK_TL_ROTATE, bone->index, kValue, kZero, 1, a);
                else if (tn == "translate") ok = ReadCurveTimeline(keys, SK_TL_TRANSLATE, bone->index, kXY, kZero, 2, a);
                else if (tn == "translatex") ok = ReadCurveTimeline(keys, SK_TL_TRANSLATEX, bone->index, kValue, kZero, 1, a);
                else if (tn == "translatey") ok = ReadCurveTimeline(keys, SK_TL_TRANSLATEY, bone->index, kValue, kZero, 1, a);
                else if (tn == "scale") ok = ReadCurveTimeline(keys, SK_TL_SCALE, bone->index, kXY, kOne, 2, a);
                else if (tn == "scalex") ok = ReadCurveTimeline(keys, SK_TL_SCALEX, bone->index, kValue, kOne, 1, a);
                else if (tn == "scaley") ok = ReadCurveTimeline(keys, SK_TL_SCALEY, bone->index, kValue, kOne, 1, a);
                else if (tn == "shear") ok = ReadCurveTimeline(keys, SK_TL_SHEAR, bone->index, kXY, kZero, 2, a);
                else if (tn == "shearx") ok = ReadCurveTimeline(keys, SK_TL_SHEARX, bone->index, kValue, kZero, 1, a);
                else if (tn == "sheary") ok = ReadCurveTimeline(keys, SK_TL_SHEARY, bone->index, kValue, kZero, 1, a);
                else ok = Fail("Unknown bone timeline: " + tn);
                if (!ok) return false;
            }
        }
    }

    json_object* slots = nullptr;
    if (!Object(map, "slots", &slots)) return false;
    if (slots) {
        json_object_object_foreach(slots, slotName, slotMap) {
            const SkSlotData* slot = m_data->FindSlot(slotName);
            if (slot == nullptr) return Fail(std::string("Slot not found: ") + slotName);
            if (!json_object_is_type(slotMap, json_type_object)) return Fail("Slot timelines are not an object");
            json_object_object_foreach(slotMap, timelineName, keys) {
                const std::string tn = timelineName;
                bool ok;
                // Attachment keys carry a name and no numbers, so this branch builds its timeline
                // itself and does not go through ReadKeyedTimeline.
                if (tn == "attachment") {
                    if (!json_object_is_type(keys, json_type_array)) return Fail("Timeline is not an array");
                    const size_t n = json_object_array_length(keys);
                    // Skips to the next timeline, as an empty one has no last time to use for the
                    // duration.
                    if (n == 0) continue;
                    auto t = std::make_unique<SkTimeline>();
                    t->type = SK_TL_ATTACHMENT;
                    t->target = slot->index;
                    for (size_t i = 0; i < n; ++i) {
                        json_object* key = json_object_array_get_idx(keys, i);
                        float time = 0;
                        std::string attachmentName;
                        if (!Number(key, "time", 0, &time) || !String(key, "name", nullptr, &attachmentName)) return false;
                        // The i > 0 test has to come first, since times is still empty on the
                        // first key.
                        if (i > 0 && time < t->times.back()) return Fail("Keyframes out of order");
                        t->times.push_back(time);
                        // An absent or null "name" is stored as an empty string, which keeps names
                        // and times the same length.
                        t->names.push_back(attachmentName);
                    }
                    t->curveTypes.assign(n, SK_CURVE_STEPPED);
                    a->duration = std::max(a->duration, t->times.back());
                    a->timelines.push_back(std::move(t));
                    ok = true;
                } else if (tn == "rgba" || tn == "color") {
                    ok = ReadColourTimeline(keys, SK_TL_RGBA, slot->index, a);
                } else if (tn == "rgb") {
                    ok = ReadColourTimeline(keys, SK_TL_RGB, slot->index, a);
                } else if (tn == "alpha") {
                    ok = ReadColourTimeline(keys, SK_TL_ALPHA, slot->index, a);
                } else if (tn == "rgba2" || tn == "twoColor") {
                    ok = ReadColourTimeline(keys, SK_TL_RGBA2, slot->index, a);
                } else if (tn == "rgb2") {
                    ok = ReadColourTimeline(keys, SK_TL_RGB2, slot->index, a);
                } else {
                    ok = Fail("Unknown slot timeline: " + tn);
                }
                if (!ok) return false;
            }
        }
    }

    json_object* drawOrder = nullptr;
    if (!Array(map, "drawOrder", &drawOrder)) return false;
    if (drawOrder && json_object_array_length(drawOrder) > 0) {
        auto t = std::make_unique<SkTimeline>();
        t->type = SK_TL_DRAW_ORDER;
        // Each draw order key lists only the slots that move, as offsets from their base position.
        // The loop below expands a key to a full list in which order[position] is the slot index
        // to draw there.
        const size_t slotCount = m_data->slots.size();
        for (size_t i = 0; i < json_object_array_length(drawOrder); ++i) {
            json_object* key = json_object_array_get_idx(drawOrder, i);
            float time = 0;
            json_object* offsets = nullptr;
            if (!Number(key, "time", 0, &time) || !Array(key, "offsets", &offsets)) return false;
            if (i > 0 && time < t->times.back()) return Fail("Keyframes out of order");
            // Without "offsets" the list stays empty, which is distinct from an empty "offsets"
            // array: that one expands to the full base order 0, 1, 2 and so on.
            std::vector<int> order;
            if (offsets) {
                // -1 marks a free position. Example with four slots where slot 0 has offset 2:
                // order[2] becomes 0, unchanged collects 1, 2, 3, and filling from the back gives
                // {1, 2, 0, 3}.
                order.assign(slotCount, -1);
                std::vector<int> unchanged;
                size_t original = 0;
                for (size_t k = 0; k < json_object_array_length(offsets); ++k) {
                    json_object* o = json_object_array_get_idx(offsets, k);
                    std::string slotName;
                    int offset = 0;
                    if (!String(o, "slot", nullptr, &slotName) || !Int(o, "offset", 0, &offset)) return false;
                    const SkSlotData* slot = m_data->FindSlot(slotName);
                    if (slot == nullptr) return Fail("Draw order slot not found: " + slotName);
                    // original is the next slot index not yet handled. Entries must therefore come
                    // in ascending slot order, and naming a slot twice also fails, because
                    // original has already moved past it.
                    if (size_t(slot->index) < original) return Fail("Draw order offsets out of order");
                    while (original < size_t(slot->index)) unchanged.push_back(int(original++));
                    // original equals the slot's index at this point. The sum is done in 64 bits
                    // so that a large offset cannot overflow before the range test.
                    const long long at = (long long)original + offset;
                    // The target must lie inside the list and still be free, or two moved slots
                    // would claim one position.
                    if (at < 0 || at >= (long long)slotCount || order[size_t(at)] != -1) return Fail("Invalid draw order offset");
                    order[size_t(at)] = int(original++);
                }
                while (original < slotCount) unchanged.push_back(int(original++));
                size_t u = unchanged.size();
                // Fills the free positions from last to first, taking unchanged slots from the
                // end, so these keep their order relative to each other. The k-- > 0 form lets an
                // unsigned counter stop after 0.
                for (size_t k = slotCount; k-- > 0;) {
                    if (order[k] == -1) {
                        if (u == 0) return Fail("Invalid draw order offset");
                        order[k] = unchanged[--u];
                    }
                }
            }
            t->times.push_back(time);
            t->drawOrders.push_back(std::move(order));
        }
        // Draw orders cannot be blended, so each key is stepped and holds until the next one.
        // Event keys are marked in the same way.
        t->curveTypes.assign(t->times.size(), SK_CURVE_STEPPED);
        a->duration = std::max(a->duration, t->times.back());
        a->timelines.push_back(std::move(t));
    }

    json_object* events = nullptr;
    if (!Array(map, "events", &events)) return false;
    if (events && json_object_array_length(events) > 0) {
        auto t = std::make_unique<SkTimeline>();
        t->type = SK_TL_EVENT;
        for (size_t i = 0; i < json_object_array_length(events); ++i) {
            json_object* key = json_object_array_get_idx(events, i);
            auto e = std::make_unique<SkEvent>();
            std::string eventName;
            if (!Number(key, "time", 0, &e->time) || !String(key, "name", nullptr, &eventName)) return false;
            // Event times follow the same rule as other keys. Several events may share one time,
            // and they keep their file order.
            if (i > 0 && e->time < t->times.back()) return Fail("Keyframes out of order");
            e->data = m_data->FindEvent(eventName);
            if (e->data == nullptr) return Fail("Event not found: " + eventName);
            // Values missing from the key come from the event's definition, so the key stores
            // final numbers. The text is the exception: it is left empty with hasString false, and
            // the definition's text is reached through e->data.
            if (!Int(key, "int", e->data->intValue, &e->intValue) ||
                !Number(key, "float", e->data->floatValue, &e->floatValue) ||
                !String(key, "string", nullptr, &e->stringValue, &e->hasString) ||
                !Number(key, "volume", e->data->volume, &e->volume) ||
                !Number(key, "balance", e->data->balance, &e->balance)) {
                return false;
            }
            t->times.push_back(e->time);
            t->events.push_back(std::move(e));
        }
        t->curveTypes.assign(t->times.size(), SK_CURVE_STEPPED);
        a->duration = std::max(a->duration, t->times.back());
        a->timelines.push_back(std::move(t));
    }
    m_data->animations.push_back(std::move(animation));
    return true;
}

}  // namespace

// The reader keeps the atlas pointer without owning it, so the atlas must still exist when
// SkJsonReader_ReadData is called. Free the reader with SkJsonReader_Dispose.
SkJsonReader* SkJsonReader_Create(SkAtlas* atlas) {
    auto* reader = new SkJsonReader();
    reader->atlas = atlas;
    return reader;
}

// Accepts null, as delete does. Skeletons returned earlier are not touched; they belong to their
// caller.
void SkJsonReader_Dispose(SkJsonReader* reader) { delete reader; }

// Entry point: parses the text, runs a fresh Reader over the tree and returns a skeleton that the
// caller owns. On null, reader->error holds the reason. The text need not end in a zero byte,
// because its length is passed along. A reader can be used repeatedly, as the error is cleared on
// each call.
SkSkeletonData* SkJsonReader_ReadData(SkJsonReader* reader, const char* json, size_t length) {
    if (reader == nullptr) return nullptr;
    reader->error.clear();
    // json-c takes the length as an int, so anything above 0x7FFFFFFF would not survive the cast
    // below.
    if (json == nullptr || length == 0 || length > 0x7FFFFFFF) {
        reader->error = "Invalid skeleton JSON";
        return nullptr;
    }
    json_tokener* tokener = json_tokener_new();
    if (tokener == nullptr) {
        reader->error = "Out of memory";
        return nullptr;
    }
    JsonDoc doc;
    doc.root = json_tokener_parse_ex(tokener, json, static_cast<int>(length));
    // The status must be fetched before the tokener is freed. The tree is not part of the tokener
    // and stays valid after it is gone.
    const json_tokener_error status = json_tokener_get_error(tokener);
    json_tokener_free(tokener);
    // Text that stops in the middle of a value leaves the status at "continue", not success, so
    // truncated input is refused here.
    if (doc.root == nullptr || status != json_tokener_success) {
        reader->error = std::string("Invalid skeleton JSON: ") + json_tokener_error_desc(status);
        return nullptr;
    }
    Reader r(reader->atlas, &reader->error);
    // Reader copies names and numbers out of the tree, so the skeleton does not depend on doc,
    // which is released on return.
    SkSkeletonData* data = r.Read(doc.root);
    // Makes sure that a null result comes with an error text, even if a failing path set none.
    if (data == nullptr && reader->error.empty()) reader->error = "Invalid skeleton JSON";
    return data;
}
