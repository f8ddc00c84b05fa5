// HTTP request records, their per-frame progress and their result maps.
#include "engine/net/http/http_request.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/console.h"
#include "engine/file/async_request.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/file/load_save.h"
#include "engine/stdlib/ds/ds_install.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/code/arg_readers.h"
#include "engine/value/value.h"
#include "platform/net/http_transfer.h"

namespace {

// Runs each HTTP request as a record that pairs a copy of its description with a transfer.
// Http_Start fills the transfer and starts it; PostProgress then posts progress maps while the
// body arrives and marks the record complete once the transfer is done. Finish turns the outcome
// into the final HTTP event, delivering the body as text, as a file or into a buffer. Scripts tell
// the two kinds of event apart by "status": 1 is progress, 0 is success and -1 is failure.
class CHttpRequest : public HTTP_REQ_CONTEXT {
public:
    CHttpRequest(const HttpRequestDesc& desc, AsyncCompletionRoutine routine)
        : HTTP_REQ_CONTEXT(desc.url.c_str(), routine, nullptr, false), desc(desc) {}
    HttpRequestDesc desc;
    std::shared_ptr<HttpTransfer> transfer = std::make_shared<HttpTransfer>();
};

void PostProgress(HTTP_REQ_CONTEXT* base) {
    auto* request = static_cast<CHttpRequest*>(base);
    // Tested before anything is posted, so a finished transfer gets no further progress map from
    // here; its last event comes from Finish.
    if (request->transfer->Done()) {
        request->state = ASYNC_STATE_COMPLETE;
        return;
    }
    if (!request->transfer->receiving.load()) return;
    AsyncEventMap map = Async_NewEventMap();
    AsyncEventMap_AddReal(&map, "id", request->id);
    AsyncEventMap_AddReal(&map, "status", 1);
    AsyncEventMap_AddText(&map, "url", request->desc.url.c_str());
    // The two sizes are loaded separately while the transfer may still be running, so they need
    // not belong to the same instant.
    AsyncEventMap_AddReal(&map, "contentLength", static_cast<double>(request->transfer->contentLength.load()));
    AsyncEventMap_AddReal(&map, "sizeDownloaded", static_cast<double>(request->transfer->received.load()));
    Async_PostEvent(std::move(map), kHttpEventSubtype);
}

// The response-header ds_map: one entry per "Name: value" line, the first value kept.
int32_t HeaderMap(const HttpTransfer& t) {
    const int32_t index = DsMap_Create();
    CDS_Map* map = DsMap_Get(index);
    for (size_t i = 0; i < t.headerLines.size(); ++i) {
        const std::string& line = t.headerLines[i];
        const size_t split = line.find(": ");
        // The status line, such as "HTTP/1.1 200 OK", is skipped only as the first line.
        if (i == 0 && line.compare(0, 5, "HTTP/") == 0) continue;
        // A line without a colon and a space has no name to file it under and is left out.
        if (split == std::string::npos || map == nullptr) continue;
        const std::string name = line.substr(0, split);
        if (map->FindText(name.c_str()) != nullptr) continue;
        // The value starts two characters after the split: "Server: abc" splits at 6, so the value
        // is read from 8.
        DsMap_AddString(index, name.c_str(), line.c_str() + split + 2);
    }
    return index;
}

// Builds and posts its own event, which is why the map parameter has no name and the return value
// is 0.
int32_t Finish(HTTP_REQ_CONTEXT* base, AsyncEventMap*) {
    auto* request = static_cast<CHttpRequest*>(base);
    const HttpTransfer& t = *request->transfer;
    const HttpRequestDesc& desc = request->desc;
    if (t.failed) DebugConsole->Output("HTTP request %d to %s failed: %s\n", request->id, desc.url.c_str(), t.error.c_str());
    const bool gotBody = !t.response.empty() && !t.tooLarge;
    const std::vector<uint8_t> empty;
    const std::vector<uint8_t>& body = t.tooLarge ? empty : t.response;
    AsyncEventMap map;
    AsyncEventMap_AddReal(&map, "id", request->id);
    AsyncEventMap_AddText(&map, "url", desc.url.c_str());
    // The starting value for text and buffer replies; the file case replaces it with the outcome
    // of the write, so an empty reply that is written still gives 0.
    double status = gotBody ? 0 : -1;
    switch (desc.result) {
        case HttpResultKind::Text: {
            const std::string text(body.begin(), body.end());
            // Passed as a C string, so the script's text ends at the first zero byte of the body.
            AsyncEventMap_AddText(&map, "result", text.c_str());
            break;
        }
        case HttpResultKind::File: {
            const bool written = !t.failed && LoadSave_WriteFile(desc.filePath.c_str(), body.data(), body.size());
            status = written ? 0 : -1;
            AsyncEventMap_AddText(&map, "result", desc.filePath.c_str());
            break;
        }
        case HttpResultKind::Buffer: {
            // Looked up again by index, because the buffer may have gone since the request
            // started; the result is then position 0.
            IBuffer* buffer = Buffer_Get(desc.bufferIndex);
            int32_t position = 0;
            if (buffer != nullptr) {
                if (!body.empty()) {
                    // The reply goes in at the buffer's current position, and only a buffer of the
                    // grow kind is asked to grow for it.
                    const int32_t end = IBuffer_CopyFromMemory(buffer, body.data(), static_cast<int32_t>(body.size()), 0,
                                                               -1, buffer->m_position, buffer->m_kind == BUFFER_GROW,
                                                               false, false);
                    position = end < 0 ? 0 : end;
                }
                // Leaves the buffer at the end of the copied reply, or at 0 when the body was
                // empty or the copy returned a negative value.
                buffer->Seek(position);
                // Gives back the reference that Http_Start took.
                if (--buffer->m_refCount < 0) {
                    DebugConsole->Output("Decrementing buffer ref count to less than zero\n");
                }
            }
            AsyncEventMap_AddReal(&map, "result", position);
            AsyncEventMap_AddReal(&map, "contentLength", static_cast<double>(body.size()));
            AsyncEventMap_AddReal(&map, "sizeDownloaded", static_cast<double>(body.size()));
            break;
        }
    }
    AsyncEventMap_AddReal(&map, "http_status", t.status != 0 ? t.status : 200);
    const int32_t headers = HeaderMap(t);
    AsyncEventMap_AddReal(&map, "response_headers", headers);
    AsyncEventMap_AddReal(&map, "status", status);
    // The header map's index goes along with the event as well as inside it under
    // "response_headers".
    Async_PostEventWithMap(std::move(map), headers, kHttpEventSubtype);
    return 0;
}

}  // namespace

// Null gives false, so a script argument can be tested without a check of its own.
bool Http_UrlAllowed(const char* url) {
    return url != nullptr && (std::strncmp(url, "http://", 7) == 0 || std::strncmp(url, "https://", 8) == 0);
}

int32_t Http_Start(const HttpRequestDesc& desc) {
    if (!Http_UrlAllowed(desc.url.c_str())) return -1;
    auto* request = new CHttpRequest(desc, Finish);
    request->perFrame = PostProgress;
    HttpTransfer& t = *request->transfer;
    t.url = desc.url;
    t.method = desc.method;
    t.hasBody = desc.hasBody;
    t.formBody = desc.formBody;
    t.body = desc.body;
    size_t at = 0;
    // Splits the header text into lines without their line ends: "A: 1\r\nB: 2\r\n" gives "A: 1"
    // from 0 to 4, then "B: 2" from 6 to 10, and stops at 12. Empty lines are dropped, and a last
    // line without a line end is still taken.
    while (at < desc.headerText.size()) {
        size_t end = desc.headerText.find("\r\n", at);
        if (end == std::string::npos) end = desc.headerText.size();
        if (end > at) t.headers.push_back(desc.headerText.substr(at, end - at));
        at = end + 2;
    }
    if (desc.result == HttpResultKind::Buffer) {
        // Counts the request as a user of the buffer while the reply is awaited; Finish lowers the
        // count again.
        if (IBuffer* buffer = Buffer_Get(desc.bufferIndex)) ++buffer->m_refCount;
    }
    const int32_t id = request->id;
    if (!HttpTransfer_Start(request->transfer)) {
        delete request;
        return -1;
    }
    return id;
}

std::string Http_HeaderTextFromMap(int32_t mapIndex, int32_t* contentLength, bool* noCookies) {
    // Held for both walks, so that the map keeps the same entries between them.
    DsLock hold;
    CDS_Map* map = DsMap_Get(mapIndex);
    // An unknown map means no extra headers, and contentLength keeps the caller's value.
    if (map == nullptr) return {};
    auto text = [](RValue* value) {
        const char* t = Arg_GetString(value, 0);
        return std::string(t != nullptr ? t : "");
    };
    // Compares names without regard to case, and both must end together, so "content-length"
    // matches but "Content" does not.
    auto isName = [](const RValue* key, const char* name) {
        if (RValue_Kind(key) != VALUE_STRING) return false;
        const char* k = RValue_GetStringOrNull(key);
        if (k == nullptr) return false;
        for (; *k != 0 && *name != 0; ++k, ++name) {
            if (std::tolower(static_cast<unsigned char>(*k)) != std::tolower(static_cast<unsigned char>(*name))) return false;
        }
        return *k == 0 && *name == 0;
    };
    // The first walk settles the length before the second writes it out, so the header carries the
    // final number wherever its entry stands in the map.
    for (DsMapNode* node = map->First(); node != nullptr; node = map->Next(node)) {
        if (isName(&node->key, "Content-Length")) {
            const int32_t number = static_cast<int32_t>(std::strtol(text(&node->value).c_str(), nullptr, 10));
            // A negative length means none is known yet, so the entry is taken as it is; otherwise
            // only a smaller one counts. Text that is not a number reads as 0.
            if (*contentLength < 0 || number < *contentLength) *contentLength = number;
        } else if (isName(&node->key, "Cookie")) {
            *noCookies = true;
        }
    }
    std::string out;
    for (DsMapNode* node = map->First(); node != nullptr; node = map->Next(node)) {
        out += text(&node->key) + ": ";
        out += isName(&node->key, "Content-Length") ? std::to_string(*contentLength) : text(&node->value);
        out += "\r\n";
    }
    return out;
}

void Http_Shutdown() { HttpTransfer_Shutdown(); }
