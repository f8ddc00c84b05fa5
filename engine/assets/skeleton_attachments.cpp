// Skeleton instances: custom attachments made from sprite frames, slot
// attachments and colours, the bone maps of the bone builtins, slot data
// lists, and the CSkeletonSkin object.
#include <cmath>
#include <cstring>

#include "engine/assets/skeleton_instance.h"
#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/spine/spine_atlas.h"
#include "engine/assets/spine/spine_skeleton.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/graphics/texture_table.h"
#include "engine/code/ds_provider.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Each caller takes CDsProviderLock first, so the map that passes this check is still the one
// being read or written afterwards.
bool MapUsable(int32_t map) { return DS_Provider().MapExists(map); }

}  // namespace

// --- CSkeletonSkin ---------------------------------------------------------------------------------

CSkeletonSkin::CSkeletonSkin() : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET) {
    // The base is constructed with the kind unset, and the constructor body then registers the
    // object with the collector and stamps the real kind.
    TakeGCSlot();
    m_kind = OBJECT_KIND_SKELETON_SKIN;
}

// The wrapped skin is deleted only when ownsSkin is set. If PreFree ran earlier, it has already
// cleared the flag and the pointer, so nothing is deleted twice.
CSkeletonSkin::~CSkeletonSkin() {
    if (ownsSkin) delete skin;
    skin = nullptr;
}

void CSkeletonSkin::Free(bool keepMap) { ZMObjectBase_FreeAndDelete(this, keepMap); }
void CSkeletonSkin::ThreadFree(bool keepMap, GCFreeBatch* batch) { ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch); }

// Gives up the skin ahead of destruction. Both fields are reset because the destructor tests the
// same flag and would otherwise delete the skin again.
void CSkeletonSkin::PreFree() {
    ZMObjectBase::PreFree();
    if (ownsSkin) delete skin;
    skin = nullptr;
    ownsSkin = false;
}

// Counts holders and makes the object a collector root on the step from 0 to 1 only. With two adds
// and one release the count is 1 and the object is still rooted.
void CSkeletonSkin::AddReference() {
    if (refCount++ == 0) GC_AddRoot(this);
}

// The counterpart of AddReference: the root is dropped on the step from 1 to 0. A release with no
// reference outstanding is ignored, so the count never goes negative.
void CSkeletonSkin::ReleaseReference() {
    if (refCount <= 0) return;
    if (--refCount == 0) GC_RemoveRoot(this);
}

// --- custom attachments ------------------------------------------------------------------------------

int32_t CSkeletonInstance::FindCustom(const char* name) const {
    // The comparison below is by text and needs a real string, so null is answered as "not found".
    if (name == nullptr) return -1;
    for (size_t i = 0; i < customAttachments.size(); ++i) {
        // The index returned is good for customAttachments and customAtlases alike: the two
        // vectors run in parallel, and entry i of one belongs to entry i of the other.
        if (customAttachments[i]->name == name) return int32_t(i);
    }
    return -1;
}

// Wraps one texture area in a private atlas of one page and one region, then has the attachment
// loader build a region attachment from it. The atlas is kept in customAtlases at the same index
// as its attachment, because it has to be disposed together with it.
void CSkeletonInstance::AddCustomAttachment(const char* name, const char* pageName, int32_t textureId, int32_t width,
                                            int32_t height, const float uv[4], float x, float y, float xscale,
                                            float yscale, float rotation, const float colour[4], bool replace) {
    if (skeleton == nullptr || name == nullptr) return;
    const int32_t old = FindCustom(name);
    if (old >= 0 && !replace) {
        ReportError("Custom attachment with name '%s' already exists", name);
    }
    SkAtlas* atlas = SkAtlas_CreateEmpty();
    atlas->pages.push_back(std::make_unique<SkAtlasPage>());
    SkAtlasPage* page = atlas->pages.back().get();
    page->name = pageName ? pageName : "";
    page->atlas = atlas;
    page->rendererObject = new SkeletonPageTexture{nullptr, textureId, true};
    TextureDrawView view;
    // The page size comes from the texture when a view can be had; otherwise the page keeps the
    // size it was created with.
    if (textureId >= 0 && GR_Texture_View(textureId, &view)) {
        page->width = view.requestedWidth;
        page->height = view.requestedHeight;
    }
    atlas->regions.push_back(std::make_unique<SkAtlasRegion>());
    SkAtlasRegion* region = atlas->regions.back().get();
    // The region carries the attachment's name because the loader call below is given that name as
    // the region to look up in this atlas.
    region->name = name;
    region->page = page;
    region->width = region->originalWidth = width;
    region->height = region->originalHeight = height;
    // uv holds the left, top, right and bottom texture coordinates, in that order.
    region->u = uv[0];
    region->v = uv[1];
    region->u2 = uv[2];
    region->v2 = uv[3];
    std::shared_ptr<SkRegionAttachment> attachment = SkAttachmentLoader_NewRegion(atlas, name, name);
    attachment->width = float(width);
    attachment->height = float(height);
    attachment->x = x;
    attachment->y = y;
    attachment->scaleX = xscale;
    attachment->scaleY = yscale;
    attachment->rotation = rotation;
    attachment->color.Set(colour[0], colour[1], colour[2], colour[3]);
    // The corner offsets are derived from the size, position, scale and rotation, so this has to
    // follow the assignments above. Changing one of those later needs another call.
    attachment->UpdateOffset();
    if (old >= 0) {
        SkRegionAttachment* previous = customAttachments[size_t(old)].get();
        // Slots hold plain pointers. Those showing the old attachment are moved to the new one
        // before the old one is released below, or they would be left dangling. Moving the shared
        // pointer afterwards does not change the address stored here.
        for (SkSlot& slot : skeleton->slots) {
            if (slot.attachment == previous) slot.attachment = attachment.get();
        }
        SkAtlas_Dispose(customAtlases[size_t(old)]);
        customAtlases[size_t(old)] = atlas;
        customAttachments[size_t(old)] = std::move(attachment);
    } else {
        customAtlases.push_back(atlas);
        customAttachments.push_back(std::move(attachment));
    }
}

// Turns a sprite frame into the texture id, coordinates, offset and colour that
// AddCustomAttachment takes. The frame number wraps in both directions.
void CSkeletonInstance::AddAttachmentFromSprite(const char* name, const CSprite* sprite, int32_t frame,
                                                float xorigin, float yorigin, float xscale, float yscale,
                                                float rotation, uint32_t colour, float alpha, bool replace) {
    if (skeleton == nullptr || sprite == nullptr) return;
    if (sprite->frameEntries == nullptr || sprite->frameEntryCount <= 0) {
        ReleaseConsole->Output("ERROR: Sprite '%s' is not valid for use as an attachment\n",
                               sprite->name ? sprite->name : "");
        return;
    }
    int32_t index = frame % sprite->frameEntryCount;
    // The remainder of a negative number is negative in C++. With 4 frames, frame 5 gives 1, while
    // frame -1 gives -1 and becomes 3 here.
    if (index < 0) index += sprite->frameEntryCount;
    const TPageEntry* e = sprite->frameEntries[index];
    if (e == nullptr) return;
    const int32_t texture = TPageEntry_TextureId(e);
    TextureDrawView view;
    if (texture < 0 || !GR_Texture_View(texture, &view)) view = TextureDrawView{};
    // Texel positions on the texture page are scaled to texture coordinates. An entry at x 64 with
    // width 32 on a page 256 texels wide gives u 0.25 and u2 0.375.
    const float uv[4] = {float(e->x) * view.texelWidth, float(e->y) * view.texelHeight,
                         float(e->x + e->w) * view.texelWidth, float(e->y + e->h) * view.texelHeight};
    // A cropped frame only draws a warning. The attachment is still made, with the cropped size.
    if (e->w != e->originalWidth || e->h != e->originalHeight) {
        DebugConsole->Output("WARNING: Sprite '%s' is cropped, sprites used by Spine must be uncropped\n",
                             sprite->name ? sprite->name : "");
    }
    // Red sits in the lowest byte, then green, then blue, so 0x0000FF is pure red. The top byte is
    // ignored, since alpha comes as its own argument.
    const float rgba[4] = {float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                           float((colour >> 16) & 0xFF) / 255.0f, Clamp01(alpha)};
    // The entry's offset is taken off the origin: xorigin 16 with an xOffset of 4 passes x as 12.
    AddCustomAttachment(name, sprite->name, texture, e->w, e->h, uv, xorigin - float(e->xOffset),
                        yorigin - float(e->yOffset), xscale, yscale, rotation, rgba, replace);
}

// Returns false, with nothing changed, when the name is unknown or there is no skeleton.
bool CSkeletonInstance::DestroyCustomAttachment(const char* name) {
    const int32_t index = FindCustom(name);
    if (index < 0 || skeleton == nullptr) return false;
    SkRegionAttachment* attachment = customAttachments[size_t(index)].get();
    // Slots showing this attachment are emptied first, since they would otherwise point at freed
    // memory after the erase below.
    for (SkSlot& slot : skeleton->slots) {
        if (slot.attachment == attachment) slot.attachment = nullptr;
    }
    SkAtlas_Dispose(customAtlases[size_t(index)]);
    // Both vectors lose the same index to stay parallel. Later entries move down by one, so an
    // index from FindCustom must not be kept across this call.
    customAtlases.erase(customAtlases.begin() + index);
    customAttachments.erase(customAttachments.begin() + index);
    return true;
}

// Looks through every skin of the shared data for the given slot, then through the custom
// attachments, where the slot plays no part. The result is the caller's own name pointer, not a
// copy, and lives only as long as that argument.
const char* CSkeletonInstance::AttachmentExists(const char* slot, const char* name, bool customOnly) const {
    if (skeletonData == nullptr || name == nullptr) return nullptr;
    if (!customOnly) {
        const SkSlotData* data = slot ? skeletonData->FindSlot(slot) : nullptr;
        const int index = data ? data->index : -1;
        for (const auto& skin : skeletonData->skins) {
            if (skin->GetAttachment(index, name)) return name;
        }
    }
    return FindCustom(name) >= 0 ? name : nullptr;
}

// Searches the current skin, then the other skins in data order, then the custom attachments; the
// first match wins. A custom attachment that shares its name with a skin's is therefore reached
// only with customOnly. A null name empties the slot.
void CSkeletonInstance::SetSlotAttachment(const char* slotName, const char* name, bool customOnly) {
    if (skeleton == nullptr) {
        DebugConsole->Output("Skeleton instance invalid - attempting to set attachment \"%s\" on slot \"%s\"\n",
                             name ? name : "", slotName ? slotName : "");
        return;
    }
    if (skeleton->skin == nullptr) {
        DebugConsole->Output("Skeleton instance has no skin set so cannot set attachment \"%s\" on slot \"%s\"\n",
                             name ? name : "", slotName ? slotName : "");
        return;
    }
    SkSlot* slot = slotName ? skeleton->FindSlot(slotName) : nullptr;
    if (slot == nullptr) return;
    if (name == nullptr) {
        slot->attachment = nullptr;
        return;
    }
    SkAttachment* found = nullptr;
    if (!customOnly) {
        found = skeleton->skin->GetAttachment(slot->data->index, name);
        for (size_t i = 0; found == nullptr && i < skeletonData->skins.size(); ++i) {
            const SkSkin* skin = skeletonData->skins[i].get();
            if (skin != skeleton->skin) found = skin->GetAttachment(slot->data->index, name);
        }
    }
    if (found == nullptr) {
        const int32_t index = FindCustom(name);
        if (index >= 0) found = customAttachments[size_t(index)].get();
    }
    // An unknown name leaves the slot's present attachment in place.
    if (found != nullptr) slot->attachment = found;
}

std::string CSkeletonInstance::GetSlotAttachment(const char* slotName) const {
    const SkSlot* slot = skeleton && slotName ? skeleton->FindSlot(slotName) : nullptr;
    // An unknown slot and an empty slot both give an empty string.
    return slot && slot->attachment ? slot->attachment->name : std::string();
}

// Packs the slot colour with red lowest. The top byte is always 255 whatever the slot's alpha,
// which GetSlotAlpha reports. An unknown slot reads as opaque white.
uint32_t CSkeletonInstance::GetSlotColour(const char* slotName) const {
    const SkSlot* slot = skeleton && slotName ? skeleton->FindSlot(slotName) : nullptr;
    if (slot == nullptr) return 0xFFFFFFFFu;
    // The conversion truncates: 0.5 becomes 127, so red 1, green 0.5, blue 0 returns 0xFF007FFF.
    const uint32_t r = uint32_t(Clamp01(slot->color.r) * 255), g = uint32_t(Clamp01(slot->color.g) * 255);
    const uint32_t b = uint32_t(Clamp01(slot->color.b) * 255);
    return (255u << 24) + (b << 16) + (g << 8) + r;
}

float CSkeletonInstance::GetSlotAlpha(const char* slotName) const {
    const SkSlot* slot = skeleton && slotName ? skeleton->FindSlot(slotName) : nullptr;
    return slot ? slot->color.a : 1.0f;
}

// Replaces red, green and blue and passes the slot's own alpha back in, so the two setters can be
// called in either order.
void CSkeletonInstance::SetSlotColour(const char* slotName, uint32_t colour) {
    SkSlot* slot = skeleton && slotName ? skeleton->FindSlot(slotName) : nullptr;
    if (slot == nullptr) return;
    slot->color.Set(float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                    float((colour >> 16) & 0xFF) / 255.0f, slot->color.a);
}

void CSkeletonInstance::SetSlotAlpha(const char* slotName, float alpha) {
    SkSlot* slot = skeleton && slotName ? skeleton->FindSlot(slotName) : nullptr;
    if (slot != nullptr) slot->color.Set(slot->color.r, slot->color.g, slot->color.b, alpha);
}

// --- bone maps -------------------------------------------------------------------------------------------

bool CSkeletonInstance::GetBoneData(const char* boneName, int32_t map) const {
    if (skeletonData == nullptr || boneName == nullptr) return false;
    const SkBoneData* bone = skeletonData->FindBone(boneName);
    if (bone == nullptr) return false;
    CDsProviderLock lock;
    if (!MapUsable(map)) return false;
    IDataStructureProvider& s = DS_Provider();
    // Clearing comes after all the checks, so a failed call leaves the map's contents as they
    // were.
    s.MapClear(map);
    s.MapSetReal(map, "length", bone->length);
    s.MapSetReal(map, "x", bone->x);
    s.MapSetReal(map, "y", bone->y);
    s.MapSetReal(map, "angle", bone->rotation);
    s.MapSetReal(map, "xscale", bone->scaleX);
    s.MapSetReal(map, "yscale", bone->scaleY);
    // A root bone stores an empty "parent" here, while GetBoneState leaves that key out.
    s.MapSetString(map, "parent", bone->parent ? bone->parent->name.c_str() : "");
    return true;
}

// Only keys that the map holds as numbers are applied; the other fields keep their values. The
// "parent" key written by GetBoneData is not read back.
bool CSkeletonInstance::SetBoneData(const char* boneName, int32_t map) {
    if (skeletonData == nullptr || boneName == nullptr) return false;
    // The set-up pose is the sprite's shared data: every instance sees the change.
    SkBoneData* bone = skeletonData->FindBone(boneName);
    if (bone == nullptr) return false;
    CDsProviderLock lock;
    if (!MapUsable(map)) return false;
    IDataStructureProvider& s = DS_Provider();
    double v = 0;
    if (s.MapGetReal(map, "length", &v)) bone->length = float(v);
    if (s.MapGetReal(map, "x", &v)) bone->x = float(v);
    if (s.MapGetReal(map, "y", &v)) bone->y = float(v);
    if (s.MapGetReal(map, "angle", &v)) bone->rotation = float(v);
    if (s.MapGetReal(map, "xscale", &v)) bone->scaleX = float(v);
    if (s.MapGetReal(map, "yscale", &v)) bone->scaleY = float(v);
    return true;
}

// Writes the bone's local pose and its world pose. The world values are turned by the instance's
// image angle about the skeleton's position; without an instance the angle is 0 and they come out
// unrotated.
bool CSkeletonInstance::GetBoneState(const char* boneName, int32_t map, const CInstance* instance) const {
    SkBone* bone = skeleton && boneName ? skeleton->FindBone(boneName) : nullptr;
    if (bone == nullptr) return false;
    CDsProviderLock lock;
    if (!MapUsable(map)) return false;
    IDataStructureProvider& s = DS_Provider();
    const double a = instance ? instance->m_imageAngle : 0.0;
    // The angle is negated for the rotation below. At 90 degrees, a bone 10 to the right of the
    // skeleton (dx 10, dy 0) reports worldX equal to skeleton->x and worldY equal to skeleton->y -
    // 10.
    const double r = -a * kPi / 180.0;
    const double dx = bone->worldX - skeleton->x, dy = bone->worldY - skeleton->y;
    s.MapClear(map);
    s.MapSetReal(map, "x", bone->x);
    s.MapSetReal(map, "y", bone->y);
    s.MapSetReal(map, "angle", bone->rotation);
    s.MapSetReal(map, "xscale", bone->scaleX);
    s.MapSetReal(map, "yscale", bone->scaleY);
    s.MapSetReal(map, "worldX", std::cos(r) * dx - std::sin(r) * dy + skeleton->x);
    s.MapSetReal(map, "worldY", std::sin(r) * dx + std::cos(r) * dy + skeleton->y);
    s.MapSetReal(map, "worldAngleX", bone->WorldRotationX() - a);
    s.MapSetReal(map, "worldAngleY", bone->WorldRotationY() - a);
    s.MapSetReal(map, "worldScaleX", bone->WorldScaleX());
    s.MapSetReal(map, "worldScaleY", bone->WorldScaleY());
    s.MapSetReal(map, "appliedAngle", bone->appliedRotation);
    if (bone->parent) s.MapSetString(map, "parent", bone->parent->data->name.c_str());
    return true;
}

// Applies rotation and scale directly, then takes the position either from the local keys or from
// the world keys, never from both.
bool CSkeletonInstance::SetBoneState(const char* boneName, int32_t map) {
    SkBone* bone = skeleton && boneName ? skeleton->FindBone(boneName) : nullptr;
    if (bone == nullptr) return false;
    CDsProviderLock lock;
    if (!MapUsable(map)) return false;
    IDataStructureProvider& s = DS_Provider();
    double v = 0;
    if (s.MapGetReal(map, "angle", &v)) bone->rotation = float(v);
    if (s.MapGetReal(map, "xscale", &v)) bone->scaleX = float(v);
    if (s.MapGetReal(map, "yscale", &v)) bone->scaleY = float(v);
    // Starting from the bone's present world position makes a missing world key count as
    // unchanged.
    double wx = bone->worldX, wy = bone->worldY;
    s.MapGetReal(map, "worldX", &wx);
    s.MapGetReal(map, "worldY", &wy);
    // The local "x" and "y" are used only while both world coordinates lie within 0.01 of the
    // bone's own. With worldX at 100, a map value of 100.005 still counts as unmoved, but 100.5
    // sends both axes through the conversion below and the local keys are ignored.
    if (std::fabs(wx - bone->worldX) <= 0.01 && std::fabs(wy - bone->worldY) <= 0.01) {
        if (s.MapGetReal(map, "x", &v)) bone->x = float(v);
        if (s.MapGetReal(map, "y", &v)) bone->y = float(v);
    } else {
        const SkBone* space = bone->parent ? bone->parent : bone;
        float lx = 0, ly = 0;
        space->WorldToLocal(float(wx), float(wy), &lx, &ly);
        bone->x = lx;
        bone->y = ly;
    }
    return true;
}

// Appends one new map per slot to the list, in the skeleton's slot order. Each map goes in as its
// plain numeric id.
void CSkeletonInstance::ListSlotData(int32_t list) const {
    IDataStructureProvider& s = DS_Provider();
    if (skeleton == nullptr) return;
    CDsProviderLock lock;
    for (const SkSlot& slot : skeleton->slots) {
        const int32_t map = s.MapCreate();
        // When a map cannot be created the listing stops, and the entries already added remain in
        // the list.
        if (map < 0) return;
        s.MapSetString(map, "name", slot.data->name.c_str());
        s.MapSetString(map, "bone", slot.bone->data->name.c_str());
        // An empty slot is listed as "(none)", whereas GetSlotAttachment returns an empty string
        // for it.
        s.MapSetString(map, "attachment", slot.attachment ? slot.attachment->name.c_str() : "(none)");
        s.ListAddReal(list, map);
    }
}
