// Asynchronous buffer saves and loads, and their groups.
#include "engine/io/buffer/buffer_async.h"

#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/file_areas.h"
#include "engine/core/sandbox.h"
#include "engine/core/console.h"
#include "engine/file/async_request.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/file/load_save.h"
#include "engine/io/io_state.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

using BufferAsyncEntry = IoState::BufferAsyncEntry;

int32_t DefaultComplete(HTTP_REQ_CONTEXT* request, AsyncEventMap* map);

class BufferAsyncRequest final : public HTTP_REQ_CONTEXT {
public:
    BufferAsyncRequest(std::vector<BufferAsyncEntry> list, const std::string& group, bool save,
                       AsyncCompletionRoutine routine)
        : HTTP_REQ_CONTEXT(nullptr, routine != nullptr ? routine : DefaultComplete, nullptr, false),
          entries(std::move(list)),
          groupName(group),
          isSave(save) {}
    std::vector<BufferAsyncEntry> entries;
    std::string groupName;
    bool isSave;
    int32_t status = 1;
};

using GroupState = IoState::BufferAsyncGroup;

GroupState& Group() { return Io_State().bufferAsync; }

void ReleaseLoads(const std::vector<BufferAsyncEntry>& entries) {
    for (const BufferAsyncEntry& entry : entries) {
        IBuffer* buffer = Buffer_Get(entry.bufferIndex);
        if (buffer != nullptr && buffer->m_refCount > 0) --buffer->m_refCount;
    }
}

bool IsAbsolute(const std::string& name) {
    if (name.size() > 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':' &&
        (name[2] == '\\' || name[2] == '/')) {
        return true;
    }
    return !name.empty() && (name[0] == '\\' || name[0] == '/');
}

std::string EntryPath(const std::string& folder, const std::string& group, const std::string& name) {
    if (IsAbsolute(name) || folder.empty() || group.empty()) return name;
    return folder + "/" + name;
}

bool ReadEither(const std::string& name, std::vector<uint8_t>* bytes) {
    std::string path;
    return OSFile_MapForRead(name.c_str(), &path, false) && LoadSave_ReadWholeFile(path, bytes);
}

void Process(HTTP_REQ_CONTEXT* base) {
    auto* request = static_cast<BufferAsyncRequest*>(base);
    if (request->isSave) {
        std::string folder;
        if (!request->groupName.empty()) OSFile_MapSave(request->groupName.c_str(), &folder);
        for (const BufferAsyncEntry& entry : request->entries) {
            const std::string path = EntryPath(folder, request->groupName, entry.fileName);
            if (!LoadSave_WriteFile(path.c_str(), entry.data.data(), entry.data.size())) request->status = 0;
        }
    } else {
        for (const BufferAsyncEntry& entry : request->entries) {
            std::vector<uint8_t> bytes;
            const std::string path = EntryPath(request->groupName, request->groupName, entry.fileName);
            if (!ReadEither(path, &bytes) && !ReadEither(entry.fileName, &bytes)) {
                request->status = 0;
                continue;
            }
            IBuffer* buffer = Buffer_Get(entry.bufferIndex);
            if (buffer == nullptr || bytes.empty() || bytes.size() > 0x7FFFFFFF) continue;
            IBuffer_CopyFromMemory(buffer, bytes.data(), static_cast<int32_t>(bytes.size()), 0, entry.size,
                                   entry.offset, true, false, false);
        }
    }
    request->state = ASYNC_STATE_COMPLETE;
}

int32_t DefaultComplete(HTTP_REQ_CONTEXT* base, AsyncEventMap* map) {
    auto* request = static_cast<BufferAsyncRequest*>(base);
    if (!request->isSave) {
        for (const BufferAsyncEntry& entry : request->entries) {
            int32_t capacity = 0;
            Buffer_CountLive(nullptr, &capacity);
            IBuffer* buffer = Buffer_Get(entry.bufferIndex);
            if (entry.bufferIndex < 0 || entry.bufferIndex >= capacity) {
                DebugConsole->Output("Attempting to dec buffer ref count on buffer with invalid index %d\n",
                                     entry.bufferIndex);
            } else if (buffer == nullptr) {
                DebugConsole->Output("Attempting to dec buffer ref count on buffer that doesn't exist index: %d\n",
                                     entry.bufferIndex);
            } else if (--buffer->m_refCount < 0) {
                DebugConsole->Output("Decrementing buffer ref count to less than zero\n");
                buffer->m_refCount = 0;
            }
        }
    }
    AsyncEventMap_AddReal(map, "id", request->id);
    AsyncEventMap_AddReal(map, "status", request->status);
    AsyncEventMap_AddReal(map, "error", 0);
    return ASYNC_SUBTYPE_SAVE_LOAD;
}

int32_t StartRequest(bool isSave, std::vector<BufferAsyncEntry> entries, const std::string& groupName,
                     AsyncCompletionRoutine completion) {
    if (!isSave) {
        int32_t inBundle = 0;
        if (entries.size() > 1) {
            for (const BufferAsyncEntry& entry : entries) {
                DebugConsole->Output("LOAD: checking file %s\n", entry.fileName.c_str());
                if (OSFile_BundleExists(entry.fileName.c_str())) {
                    inBundle = 1;
                    break;
                }
            }
        }
        DebugConsole->Output("LOAD: numFiles %d, numBundleFiles %d\n", static_cast<int32_t>(entries.size()), inBundle);
        if (inBundle != 0) {
            ReportError("Do not mix buffer loads from bundle and savedata in one group.");
            ReleaseLoads(entries);
            return -1;
        }
    }
    auto* request = new BufferAsyncRequest(std::move(entries), groupName, isSave, completion);
    request->perFrame = Process;
    return request->id;
}

int32_t FinishQueue(bool isSave, BufferAsyncEntry entry, AsyncCompletionRoutine completion, bool groupable,
                    const char* groupName) {
    GroupState& group = Group();
    const std::string name = groupName != nullptr ? groupName : "default";
    if (!groupable) return StartRequest(isSave, {std::move(entry)}, name, completion);
    std::vector<BufferAsyncEntry>& list = isSave ? group.saves : group.loads;
    list.insert(list.begin(), std::move(entry));
    if (group.open) return -1;
    std::vector<BufferAsyncEntry> entries;
    entries.swap(list);
    group.saves.clear();
    group.loads.clear();
    return StartRequest(isSave, std::move(entries), name, completion);
}

void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

BUILTIN(F_BufferSaveAsync) {
    SetReal(result, Buffer_QueueAsync(Arg_GetInt32(args, 0), Arg_GetString(args, 1), Arg_GetInt32(args, 2),
                                      Arg_GetInt32(args, 3), nullptr, nullptr, true,
                                      Group().open ? Group().open->c_str() : nullptr));
}

BUILTIN(F_BufferLoadAsync) {
    SetReal(result, Buffer_QueueAsyncLoad(Arg_GetInt32(args, 0), Arg_GetString(args, 1), Arg_GetInt32(args, 2),
                                          Arg_GetInt32(args, 3), nullptr, nullptr, true, "default"));
}

BUILTIN(F_GroupBegin) {
    GroupState& group = Group();
    if (group.open) {
        ReportError("only one buffer group at a time");
        return;
    }
    const char* text = Arg_GetString(args, 0);
    const std::string name = text != nullptr ? text : "";
    if (name.find_first_of(" \t\r\n\\/") != std::string::npos || name == "." || name == "..") {
        ReportError("Group name should not contain whitespace or slash characters.");
        return;
    }
    group.open = name;
}

BUILTIN(F_GroupEnd) {
    SetReal(result, -1);
    GroupState& group = Group();
    if (!group.open) {
        ReportError("no matching buffer_group_begin");
        return;
    }
    if (group.loads.empty() && group.saves.empty()) {
        ReportError("no content in group to save");
        return;
    }
    const bool isSave = group.loads.empty();
    std::vector<BufferAsyncEntry> entries;
    entries.swap(isSave ? group.saves : group.loads);
    group.saves.clear();
    group.loads.clear();
    const std::string name = *group.open;
    group.open.reset();
    group.options["accountindex"] = std::to_string(-1);
    SetReal(result, StartRequest(isSave, std::move(entries), name, nullptr));
}

BUILTIN(F_GroupOption) {
    SetReal(result, 0);
    const char* option = Arg_GetString(args, 0);
    const std::string name = option != nullptr ? option : "";
    static const char* const kTexts[] = {"subtitle", "slottitle", "ps4_titleid", "ps4_fingerprint", "ps5_titleid",
                                         "ps5_fingerprint"};
    static const char* const kNumbers[] = {"savepadindex", "saveslotsize", "vita_outofspace_msg", "accountindex",
                                           "ps_create_backup", "ps5_nospace_dialog", "ps5_retrysavewhennospace"};
    for (const char* text : kTexts) {
        if (name == text) {
            const char* value = Arg_GetString(args, 1);
            Group().options[name] = value != nullptr ? value : "";
            SetReal(result, 1);
            return;
        }
    }
    if (name == "showdialog") {
        Group().options[name] = std::string(1, RValue_ToBool(&args[1]) ? '1' : '0');
        SetReal(result, 1);
        return;
    }
    for (const char* number : kNumbers) {
        if (name == number) {
            Group().options[name] = std::to_string(Arg_GetInt32(args, 1));
            return;
        }
    }
    if (name == "temprloc") {
        // Only folders inside the save area may be whitelisted for writing.
        const char* value = Arg_GetString(args, 1);
        const std::string full = Path_Full(value);
        const std::string root = OSFile_SaveRoot();
        if (!full.empty() && !root.empty() && Path_IsInside(full, root)) {
            Sandbox_AddWhitelistEntry(SANDBOX_WRITE, full.c_str(), true);
        } else {
            DebugConsole->Output("temprloc outside the save area refused: %s\n", value != nullptr ? value : "");
        }
        return;
    }
    DebugConsole->Output("unknown option %s passed to F_BUFFER_Async_Group_Option\n", name.c_str());
}

}  // namespace

int32_t Buffer_QueueAsync(int32_t bufferIndex, const char* fileName, int32_t offset, int32_t size,
                          AsyncCompletionRoutine completion, void* userRecord, bool groupable, const char* groupName) {
    if (groupable && !Group().loads.empty()) {
        ReportError("mixing async save and loads in the same group");
        return -1;
    }
    IBuffer* buffer = Buffer_Get(bufferIndex);
    if (buffer == nullptr) {
        ReportError("Illegal Buffer Index %d", bufferIndex);
        return -1;
    }
    const int32_t used = buffer->m_usedSize;
    const int32_t from = offset < 0 ? 0 : (offset > used ? used : offset);
    const int32_t count = size < 0 || static_cast<int64_t>(from) + size > used ? used - from : size;
    BufferAsyncEntry entry;
    entry.bufferIndex = bufferIndex;
    entry.fileName = fileName != nullptr ? fileName : "";
    entry.data.assign(buffer->m_data + from, buffer->m_data + from + count);
    entry.size = count;
    entry.offset = from;
    entry.userRecord = userRecord;
    return FinishQueue(true, std::move(entry), completion, groupable, groupName);
}

int32_t Buffer_QueueAsyncLoad(int32_t bufferIndex, const char* fileName, int32_t offset, int32_t size,
                              AsyncCompletionRoutine completion, void* userRecord, bool groupable,
                              const char* groupName) {
    if (groupable && !Group().saves.empty()) {
        ReportError("mixing async save and loads in the same group");
        return -1;
    }
    IBuffer* buffer = Buffer_Get(bufferIndex);
    if (buffer == nullptr) {
        ReportError("Illegal Buffer Index %d", bufferIndex);
        return -1;
    }
    ++buffer->m_refCount;
    BufferAsyncEntry entry;
    entry.bufferIndex = bufferIndex;
    entry.fileName = fileName != nullptr ? fileName : "";
    entry.size = size;
    entry.offset = offset;
    entry.userRecord = userRecord;
    if (groupable && Group().open) groupName = Group().open->c_str();
    return FinishQueue(false, std::move(entry), completion, groupable, groupName);
}

bool Buffer_IsGroupOpen() { return Group().open.has_value(); }

int32_t BufferAsync_Status(const HTTP_REQ_CONTEXT* request) {
    return static_cast<const BufferAsyncRequest*>(request)->status;
}

void BufferAsync_Reset() {
    GroupState& group = Group();
    ReleaseLoads(group.loads);
    group = GroupState();
}

void BufferAsync_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"buffer_save_async", F_BufferSaveAsync, 4},
        {"buffer_load_async", F_BufferLoadAsync, 4},
        {"buffer_async_group_begin", F_GroupBegin, 1},
        {"buffer_async_group_end", F_GroupEnd, 0},
        {"buffer_async_group_option", F_GroupOption, 2},
    };
    RegisterBuiltins(kEntries);
}

void Async_PostEventWithBuffer(AsyncEventMap map, int32_t bufferIndex, int32_t subtype) {
    Async_PostEventReleasing(std::move(map), subtype, Buffer_Free, bufferIndex);
}
