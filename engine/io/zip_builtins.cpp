// The zip builtins: zip objects that collect files and save them as one
// archive, and unpacking archives into the save area.
#include <atomic>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/file_areas.h"
#include "engine/core/console.h"
#include "engine/file/async_request.h"
#include "engine/io/buffer/buffer_async.h"
#include "engine/io/file_builtins.h"
#include "engine/file/load_save.h"
#include "engine/io/zip_archive.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

struct ZipEntry {
    std::string path;    // inside the archive
    std::string source;  // the file read when saving
    int32_t extra = 0;
};

// A zip object (kind 28): the files to put in an archive.
class ZMZipFile final : public ZMObjectBase {
public:
    ZMZipFile() : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET) {
        TakeGCSlot();
        m_kind = OBJECT_KIND_ZIP;
        m_class = "ZipFile";
    }
    void Free(bool keepMap) override { ZMObjectBase_PreFreeAndDelete(this, keepMap); }
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override { ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch); }

    int32_t requestId = -1;
    int32_t level = 0;
    std::atomic<bool> saving{false};
    std::string outputPath;
    std::vector<ZipEntry> entries;
};

ZMZipFile* ZipOf(const RValue* value) {
    if (RValue_Kind(value) != VALUE_OBJECT || value->obj == nullptr || value->obj->m_kind != OBJECT_KIND_ZIP) {
        return nullptr;
    }
    return static_cast<ZMZipFile*>(value->obj);
}

bool IsString(const RValue* value) { return RValue_Kind(value) == VALUE_STRING; }

void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

void PostStatus(int32_t id, int32_t status) {
    AsyncEventMap map;
    AsyncEventMap_AddReal(&map, "id", id);
    AsyncEventMap_AddReal(&map, "status", status);
    Async_PostEvent(std::move(map), ASYNC_SUBTYPE_SAVE_LOAD);
}

// A request whose per-frame routine does the whole job once, then posts
// its event itself (the request raises none of its own).
class ZipRequest final : public HTTP_REQ_CONTEXT {
public:
    explicit ZipRequest(void (*work)(ZipRequest*)) : HTTP_REQ_CONTEXT(nullptr, NoEvent, nullptr, false), m_work(work) {
        perFrame = [](HTTP_REQ_CONTEXT* base) {
            auto* request = static_cast<ZipRequest*>(base);
            request->m_work(request);
            request->state = ASYNC_STATE_COMPLETE;
        };
    }
    ZMZipFile* zip = nullptr;
    std::string archivePath;  // unzip: the mapped archive
    std::string folder;       // unzip: the mapped target

private:
    static int32_t NoEvent(HTTP_REQ_CONTEXT*, AsyncEventMap*) { return 0; }
    void (*m_work)(ZipRequest*);
};

// Reads every source, builds the archive and writes it; one event.
void SaveZip(ZipRequest* request) {
    ZMZipFile* zip = request->zip;
    int32_t status = 0;
    std::vector<std::vector<uint8_t>> sources(zip->entries.size());
    std::vector<ZipInput> inputs;
    for (size_t i = 0; i < zip->entries.size(); ++i) {
        const ZipEntry& entry = zip->entries[i];
        std::string path;
        if (!OSFile_MapForRead(entry.source.c_str(), &path, false) || !LoadSave_ReadWholeFile(path, &sources[i])) {
            DebugConsole->Output("Couldn't load file: %s to add to zip: %s\n", entry.source.c_str(),
                                 zip->outputPath.c_str());
            status = -1;
            continue;
        }
        inputs.push_back(ZipInput{entry.path, sources[i].data(), sources[i].size()});
    }
    if (status == 0) {
        std::vector<uint8_t> archive;
        if (!Zip_Build(inputs, &archive)) {
            DebugConsole->Output("Couldn't finish creation of zip: %s\n", zip->outputPath.c_str());
            status = -1;
        } else if (!LoadSave_WriteFile(zip->outputPath.c_str(), archive.data(), archive.size())) {
            DebugConsole->Output("Couldn't write file: %s\n", zip->outputPath.c_str());
            status = -1;
        }
    }
    PostStatus(zip->requestId, status);
    zip->saving = false;
    GC_RemoveRoot(zip);
}

void UnzipAsync(ZipRequest* request) {
    std::vector<uint8_t> bytes;
    int32_t status = -1;
    if (!LoadSave_ReadWholeFile(request->archivePath, &bytes)) {
        DebugConsole->Output("Couldn't load zip file: %s\n", request->archivePath.c_str());
    } else {
        const ZipUnpackResult unpacked = Zip_Unpack(bytes.data(), bytes.size(), request->folder);
        if (!unpacked.opened) {
            DebugConsole->Output("Unable to open %s for decompression\n", request->archivePath.c_str());
        } else if (unpacked.allWritten) {
            status = 0;
        }
    }
    PostStatus(request->id, status);
}

void MapNames(RValue* args, std::string* archive, std::string* folder) {
    const char* name = Arg_GetString(args, 0);
    OSFile_MapForRead(name, archive, true);
    OSFile_MapSave(Arg_GetString(args, 1), folder);
}

BUILTIN(F_ZipCreate) {
    int32_t level = 0;
    if (argc > 0) {
        level = Arg_GetInt32(args, 0);
        if (level < 0 || level > 9) {
            DebugConsole->Output("zip_create() - compression level must be between 0 and 9 but specified value was "
                                 "%d - reverting to default\n",
                                 level);
            level = 0;
        }
    }
    ZMZipFile* zip = new ZMZipFile();
    zip->level = level;
    RValue_FreeIfNeeded(result);
    result->obj = zip;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}

BUILTIN(F_ZipAddFile) {
    SetReal(result, -1);
    if (argc < 3) {
        ReportError("zip_add_file() - wrong number of arguments passed to function");
        return;
    }
    ZMZipFile* zip = ZipOf(&args[0]);
    if (zip == nullptr) {
        ReportError("zip_add_file() - first argument should be zip file object");
        return;
    }
    if (!IsString(&args[1])) {
        ReportError("zip_add_file() - second argument should be path to destination location in zip file");
        return;
    }
    if (!IsString(&args[2])) {
        ReportError("zip_add_file() - third argument should be path to source file");
        return;
    }
    if (zip->saving) {
        ReportError("zip_add_file() - can't add new file as specified zip file is currently being saved");
        return;
    }
    zip->entries.push_back(
        ZipEntry{RValue_GetStringOrNull(&args[1]), RValue_GetStringOrNull(&args[2]), argc > 3 ? Arg_GetInt32(args, 3) : 0});
    SetReal(result, 0);
}

BUILTIN(F_ZipSave) {
    SetReal(result, -1);
    if (Buffer_IsGroupOpen()) {
        ReportError("zip_save() not supported within buffer_async_group_begin()/buffer_async_group_end() block");
        return;
    }
    if (argc != 2) {
        ReportError("zip_save() - wrong number of arguments passed to function");
        return;
    }
    ZMZipFile* zip = ZipOf(&args[0]);
    if (zip == nullptr) {
        ReportError("zip_save() - first argument should be zip file object");
        return;
    }
    if (!IsString(&args[1])) {
        ReportError("zip_save() - second argument should be output path");
        return;
    }
    if (zip->saving) {
        ReportError("zip_save() - can't trigger save as a save of the specified zip file is currently in progress");
        return;
    }
    if (zip->entries.empty()) return;
    zip->outputPath = RValue_GetStringOrNull(&args[1]);
    zip->saving = true;
    GC_AddRoot(zip);
    auto* request = new ZipRequest(SaveZip);
    request->zip = zip;
    zip->requestId = request->id;
    SetReal(result, request->id);
}

BUILTIN(F_ZipUnzip) {
    SetReal(result, 0);
    std::string archive;
    std::string folder;
    MapNames(args, &archive, &folder);
    std::vector<uint8_t> bytes;
    ZipUnpackResult unpacked;
    if (LoadSave_ReadWholeFile(archive, &bytes)) unpacked = Zip_Unpack(bytes.data(), bytes.size(), folder);
    if (!unpacked.opened) {
        DebugConsole->Output("Unable to open %s for decompression\n", archive.c_str());
        return;
    }
    SetReal(result, static_cast<double>(unpacked.entries));
}

BUILTIN(F_ZipUnzipAsync) {
    SetReal(result, -1);
    std::string archive;
    std::string folder;
    MapNames(args, &archive, &folder);
    if (Buffer_IsGroupOpen()) {
        ReportError("zip_unzip_async() not supported within buffer_async_group_begin()/buffer_async_group_end() block");
        return;
    }
    auto* request = new ZipRequest(UnzipAsync);
    request->archivePath = archive;
    request->folder = folder;
    SetReal(result, request->id);
}

}  // namespace

void Zip_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"zip_unzip", F_ZipUnzip, 2},
        {"zip_unzip_async", F_ZipUnzipAsync, 2},
        {"zip_create", F_ZipCreate, -1},
        {"zip_add_file", F_ZipAddFile, 3},
        {"zip_save", F_ZipSave, 2},
    };
    RegisterBuiltins(kEntries);
}
