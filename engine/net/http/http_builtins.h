// The HTTP builtins (http_get, http_get_file, http_post_string,
// http_request and the cross-origin pair) and sprite downloads.
#pragma once

#include <cstdint>

struct SpriteUrlRequest;

void Http_RegisterBuiltins();
// Starts the download of a sprite (ISpriteDownloadProvider::DownloadSprite).
bool Http_DownloadSprite(const char* url, const SpriteUrlRequest& request, int32_t extRequestId);
// The largest image body a sprite download accepts.
constexpr uint64_t kSpriteDownloadMax = 32u * 1024u * 1024u;
