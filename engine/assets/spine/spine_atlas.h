// Skeletal-animation runtime: texture atlases. An atlas text lists pages
// (an image file each) and the named regions cut from them; the runtime
// parses it and hands every page to the owner's create-texture hook, which
// may attach a renderer object and correct the page size.
//
// Design principles (for the whole engine/assets/spine layer)
// - Our own runtime for the 4.x skeleton JSON and atlas text formats: the
//   engine's skeletal sprites call it; it never calls upward except through
//   the hooks an owner installs (atlas page textures, animation events).
// - Bad input never crashes: parsers check every value and report a single
//   error text; nothing throws across the layer's boundary.
// - Records are plain structs owned by their container (atlas, skeleton
//   data, skeleton); raw pointers between them are borrowed.
// - Main thread or one worker at a time per object; no global state beyond
//   the texture hooks below.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct SkAtlas;

struct SkAtlasPage {
    std::string name;
    int width = 0, height = 0;
    void* rendererObject = nullptr;  // set by the create-texture hook
    SkAtlas* atlas = nullptr;
};

struct SkAtlasRegion {
    std::string name;
    SkAtlasPage* page = nullptr;
    int x = 0, y = 0, width = 0, height = 0;   // packed size on the page
    float u = 0, v = 0, u2 = 0, v2 = 0;
    float offsetX = 0, offsetY = 0;            // trimmed-away space left and below
    int originalWidth = 0, originalHeight = 0;  // untrimmed size
    int degrees = 0;                            // 0 or 90: stored rotated on the page
    int index = -1;
};

struct SkAtlas {
    std::vector<std::unique_ptr<SkAtlasPage>> pages;
    std::vector<std::unique_ptr<SkAtlasRegion>> regions;
    void* rendererObject = nullptr;  // the owner's (a load request, say)

    SkAtlasRegion* FindRegion(const std::string& name) const;
    // Recomputes a region's texture coordinates from its page's size.
    static void UpdateUVs(SkAtlasRegion* region);
};

// Page textures are the skeletal sprites' (skeleton_sprite.h): made once per
// page while an atlas is parsed, with the directory joined to the page's file
// name, and freed once per page by SkAtlas_Dispose.

// Parses an atlas text. Null, with `error` set, for text that is not an
// atlas (no page, a region before any page, malformed numbers).
SkAtlas* SkAtlas_Create(const char* text, size_t length, const char* directory, void* rendererObject,
                        std::string* error);
// An empty atlas the caller fills by hand (one-region atlases).
SkAtlas* SkAtlas_CreateEmpty();
// Runs the dispose hook for every page, then frees the atlas.
void SkAtlas_Dispose(SkAtlas* atlas);
