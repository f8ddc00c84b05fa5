// The HTTP builtins and the sprite download over HTTP requests.
#include "engine/net/http/http_builtins.h"

#include <cstring>
#include <memory>

#include "engine/assets/sprite_runtime.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/file_areas.h"
#include "engine/file/async_request.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/net/http/http_request.h"
#include "engine/value/value.h"
#include "platform/net/http_transfer.h"

namespace {

// Turns script calls into request descriptions for Http_Start, whose id or -1 becomes the
// builtin's result, and runs sprite downloads as request records of their own. A sprite download
// holds its transfer: SpritePoll marks the record complete once the transfer is done, and
// SpriteFinish then hands the bytes to the sprite code. Both routines take the base record and
// cast it back to CSpriteDownload, so they may be installed on that type only.
void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

BUILTIN(F_HttpGet) {
    HttpRequestDesc desc;
    const char* url = Arg_GetString(args, 0);
    desc.url = url != nullptr ? url : "";
    SetReal(result, Http_Start(desc));
}

BUILTIN(F_HttpGetFile) {
    // Set first, so that a refused URL or a name that does not map to the save area leaves -1.
    SetReal(result, -1);
    const char* url = Arg_GetString(args, 0);
    const char* name = Arg_GetString(args, 1);
    std::string path;
    // The file goes into the save area only.
    if (!Http_UrlAllowed(url) || name == nullptr || !OSFile_MapSave(name, &path)) return;
    HttpRequestDesc desc;
    desc.url = url;
    desc.result = HttpResultKind::File;
    // The mapped path served only as a check; the script's own name is kept, and it is what the
    // finished request passes to LoadSave_WriteFile.
    desc.filePath = name;
    SetReal(result, Http_Start(desc));
}

BUILTIN(F_HttpPostString) {
    HttpRequestDesc desc;
    const char* url = Arg_GetString(args, 0);
    const char* body = Arg_GetString(args, 1);
    desc.url = url != nullptr ? url : "";
    desc.method = "POST";
    desc.hasBody = true;
    desc.formBody = true;
    if (body != nullptr) desc.body.assign(body, body + std::strlen(body));
    SetReal(result, Http_Start(desc));
}

BUILTIN(F_HttpRequest) {
    SetReal(result, -1);
    HttpRequestDesc desc;
    const char* url = Arg_GetString(args, 0);
    const char* method = Arg_GetString(args, 1);
    const int32_t headerMap = Arg_GetInt32(args, 2);
    desc.url = url != nullptr ? url : "";
    desc.method = method != nullptr && *method != 0 ? method : "GET";
    int32_t contentLength = -1;
    IBuffer* buffer = nullptr;
    const bool stringBody = RValue_Kind(&args[3]) == VALUE_STRING;
    int32_t bufferIndex = -1;
    // The fourth argument is either a text body or a buffer index. A buffer with used bytes is
    // sent as the body, while an empty one receives the reply.
    if (!stringBody) {
        bufferIndex = Arg_GetInt32(args, 3);
        buffer = Buffer_Get(bufferIndex);
        if (buffer != nullptr && buffer->m_usedSize != 0) contentLength = buffer->m_usedSize;
    }
    bool noCookies = false;
    // Must run before the body is cut, since a Content-Length entry can lower contentLength: 100
    // used bytes with an entry of 40 send 40, and an entry of 200 still sends 100.
    desc.headerText = Http_HeaderTextFromMap(headerMap, &contentLength, &noCookies);
    if (!Http_UrlAllowed(url)) return;
    if (stringBody) {
        const char* body = RValue_GetStringOrEmpty(&args[3]);
        desc.hasBody = true;
        desc.body.assign(body, body + std::strlen(body));
    } else if (buffer != nullptr && buffer->m_usedSize != 0) {
        // A negative length becomes 0, and the copy never reads past the buffer's memory.
        const int32_t count = std::min(std::max(contentLength, 0), buffer->m_size);
        desc.hasBody = true;
        desc.body.assign(buffer->m_data, buffer->m_data + count);
    } else if (buffer != nullptr) {
        desc.result = HttpResultKind::Buffer;
        desc.bufferIndex = bufferIndex;
    }
    SetReal(result, Http_Start(desc));
}

BUILTIN(F_HttpGetRequestCrossOrigin) {
    RValue_FreeIfNeeded(result);
    RValue_SetString(result, "");
}

BUILTIN(F_Nothing) {
}

// A sprite download: the transfer and what its completion needs.
class CSpriteDownload : public HTTP_REQ_CONTEXT {
public:
    CSpriteDownload(const char* url, const SpriteUrlRequest& request, int32_t extId, AsyncCompletionRoutine routine)
        : HTTP_REQ_CONTEXT(url, routine, nullptr, false), request(request), extId(extId) {}
    // A copy, so the caller's request need not outlive the download.
    SpriteUrlRequest request;
    int32_t extId;
    std::shared_ptr<HttpTransfer> transfer = std::make_shared<HttpTransfer>();
};

void SpritePoll(HTTP_REQ_CONTEXT* base) {
    if (static_cast<CSpriteDownload*>(base)->transfer->Done()) base->state = ASYNC_STATE_COMPLETE;
}

int32_t SpriteFinish(HTTP_REQ_CONTEXT* base, AsyncEventMap* map) {
    auto* download = static_cast<CSpriteDownload*>(base);
    const HttpTransfer& t = *download->transfer;
    if (t.failed) DebugConsole->Output("Sprite download %s failed: %s\n", download->url.c_str(), t.error.c_str());
    // A failed or oversized transfer is passed on as null data of size 0, so no partial image
    // reaches the sprite code.
    const bool ok = !t.failed && !t.tooLarge;
    const uint8_t* data = ok ? t.response.data() : nullptr;
    const int64_t size = ok ? static_cast<int64_t>(t.response.size()) : 0;
    // A transfer without a status counts as 200 when it succeeded and 0 when it did not.
    const int32_t status = t.status != 0 ? t.status : (ok ? 200 : 0);
    // An id of 0 or more belongs to an extension request, which is answered by id and leaves the
    // event map alone; a negative id takes the ordinary sprite path, which gets the map.
    if (download->extId >= 0) {
        Sprite_AddExtUrlLoaded(download->extId, status, data, size);
        return 0;
    }
    return Sprite_UrlLoaded(download->url.c_str(), status, data, size, download->request, map);
}

}  // namespace

bool Http_DownloadSprite(const char* url, const SpriteUrlRequest& request, int32_t extRequestId) {
    if (!Http_UrlAllowed(url)) return false;
    auto* download = new CSpriteDownload(url, request, extRequestId, SpriteFinish);
    // The poll routine and the body limit are set before the transfer starts.
    download->perFrame = SpritePoll;
    download->transfer->url = url;
    download->transfer->maxBody = kSpriteDownloadMax;
    // A transfer that does not start leaves the record to be deleted here, and SpriteFinish is not
    // called by this path.
    if (!HttpTransfer_Start(download->transfer)) {
        delete download;
        return false;
    }
    return true;
}

void Http_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"http_get", F_HttpGet, 1},
        {"http_get_file", F_HttpGetFile, 2},
        {"http_post_string", F_HttpPostString, 2},
        {"http_request", F_HttpRequest, 4},
        {"http_get_request_crossorigin", F_HttpGetRequestCrossOrigin, 0},
        {"http_set_request_crossorigin", F_Nothing, 1},
    };
    RegisterBuiltins(kEntries);
}
