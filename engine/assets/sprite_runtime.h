// Sprites made while the game runs: loaded from image files (at once, or
// through the texture load manager with an asynchronous image event),
// copied from other sprites, and the seam through which a URL download
// would arrive.
//
// Conventions
// - Main thread, except the decode step of sprite_add_ext, which runs on a
//   job-manager worker and touches its request only under the manager's lock.
// - File names are script names: read from the save area when the file is
//   there, else from the program's folder; a name that leaves either area is
//   treated as missing.
#pragma once

#include <cstdint>
#include <vector>

// sprite_add / sprite_replace: a new sprite (or the sprite `index`) from an
// image strip of `frames` frames. Index (or true) on success; -1 (false)
// when the file is missing, unreadable, not an image or cannot be cut.
int32_t Sprite_Add(const char* name, int32_t frames, bool precise, bool removeback, bool smooth, int32_t xorig,
                   int32_t yorig, bool placeholder);
bool Sprite_Replace(int32_t index, const char* name, int32_t frames, bool precise, bool removeback, bool smooth,
                    int32_t xorig, int32_t yorig);
// sprite_add_ext: a new sprite filled later by the texture load manager;
// the image event (subtype 60) reports the outcome. -1 (with the event)
// when the file cannot be found or read.
int32_t Sprite_AddExt(const char* name, int32_t frames, int32_t xorig, int32_t yorig, bool prefetch);
// Copies: a new sprite with its own frames, or -1; dest := src (an empty
// dest slot gets a sprite), false when either index is out of range or src
// is empty.
int32_t Sprite_Duplicate(int32_t index);
bool Sprite_Assign(int32_t dest, int32_t src);

// What a sprite_add or sprite_replace download carries to its completion.
struct SpriteUrlRequest {
    int32_t index = -1;
    int32_t frameCount = 1;
    int32_t xOrigin = 0, yOrigin = 0;
    int32_t flags = 0;  // bit 0 precise collision, bit 1 remove background, bit 2 smooth
};

// Downloads go through the HTTP layer, reached through the download provider
// (engine/assets/sprite_download_provider.h); without one URL loads are refused
// (-1 / false) with a debug-console line.

// Completion of a sprite_add / sprite_replace download (main thread): the
// image event's map (filename, id, http_status, status) is filled; on HTTP
// 200 with data the sprite is filled from it. Returns the event subtype, 60.
struct AsyncEventEntry;
int32_t Sprite_UrlLoaded(const char* url, int32_t httpStatus, const uint8_t* data, int64_t size,
                         const SpriteUrlRequest& request, std::vector<AsyncEventEntry>* map);
// Completion of a sprite_add_ext download (any thread): the data goes to its
// load request for decoding, or the request fails (event status -4).
void Sprite_AddExtUrlLoaded(int32_t requestId, int32_t httpStatus, const uint8_t* data, int64_t size);

// The texture id of the sprite's first frame (a page entry's texture); -1
// for no sprite or frame.
int32_t Sprite_FirstFrameTexture(int32_t index);
