// Whole-file primitives over the save area and the bundle.
#include "engine/file/load_save.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/core/file_areas.h"
#include "engine/core/console.h"
#include "engine/memory/job_manager.h"
#include "engine/memory/memory_manager.h"
#include "platform/fs/file_handle.h"
#include "platform/fs/file_system.h"

// Reads, writes, tests and deletes whole files, mostly by mapping a name to a save or bundle path
// and handing that path to the FS_ functions. Reads share this function, which empties the output
// first, so a failure never leaves old bytes in it. An asynchronous read maps its name on the
// calling thread and leaves the reading and the callback to the job. Writes make the parent
// folders before the file itself.
bool LoadSave_ReadWholeFile(const std::string& path, std::vector<uint8_t>* out) {
    out->clear();
    if (path.empty()) return false;
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    std::string error;
    if (!FS_ReadWholeFile(path.c_str(), &bytes, &size, &error)) return false;
    out->assign(bytes.get(), bytes.get() + size);
    return true;
}

bool LoadSave_ReadSaveFile(const char* name, std::vector<uint8_t>* out) {
    std::string path;
    out->clear();
    return OSFile_MapSave(name, &path) && LoadSave_ReadWholeFile(path, out);
}

bool LoadSave_ReadBundleFile(const char* name, std::vector<uint8_t>* out) {
    std::string path;
    out->clear();
    return OSFile_MapBundle(name, &path) && LoadSave_ReadWholeFile(path, out);
}

namespace {

// Owned by the submitter until the job is queued, then by the job function, which frees it after
// the callback returns.
struct ReadFileJob {
    std::string path;  // the mapped bundle path (empty when the name maps nowhere)
    LoadSaveReadCallback callback;
    void* user;
};

void LoadSave_ReadFileJob(void* userData) {
    std::unique_ptr<ReadFileJob> job(static_cast<ReadFileJob*>(userData));
    std::vector<uint8_t> bytes;
    void* block = nullptr;
    int64_t size = 0;
    if (LoadSave_ReadWholeFile(job->path, &bytes)) {
        // The extra byte makes the request non-zero for an empty file, so that file can still give
        // a block with size 0, while a null block means failure.
        block = MemoryManager::Alloc(bytes.size() + 1, VANTOR_HERE, true);
        if (block != nullptr) {
            std::memcpy(block, bytes.data(), bytes.size());
            size = static_cast<int64_t>(bytes.size());
        }
    }
    job->callback(block, size, job->user);
}

}  // namespace

bool LoadSave_ReadFileAsync(const char* name, LoadSaveReadCallback callback, void* user) {
    if (name == nullptr || callback == nullptr || g_pJobManager == nullptr) return false;
    auto job = std::make_unique<ReadFileJob>();
    // A name that maps nowhere is still queued: the empty path fails in the job, and the callback
    // reports it with a null block.
    if (!OSFile_MapBundle(name, &job->path)) job->path.clear();
    job->callback = callback;
    job->user = user;
    if (g_pJobManager->SubmitJob(LoadSave_ReadFileJob, 0, job.get(), -1, nullptr, 0, false) < 0) return false;
    // Ownership is given up only once the job is queued; a refused job is freed by the early
    // return. The worker may already have deleted the record, so it must not be used after this
    // point.
    job.release();
    return true;
}

bool LoadSave_WritePath(const std::string& path, const void* bytes, size_t count) {
    if (path.empty()) return false;
    Path_CreateParentDirectory(path);
    const int error = FS_WriteFileAtomic(path.c_str(), bytes, count);
    if (error != 0) {
        DebugConsole->Output("Error! failed to write file '%s': %s\n", path.c_str(), std::strerror(error));
        return false;
    }
    return true;
}

bool LoadSave_WriteFile(const char* name, const void* bytes, size_t count) {
    std::string path;
    return OSFile_MapSave(name, &path) && LoadSave_WritePath(path, bytes, count);
}

bool LoadSave_FileExists(const char* name) { return OSFile_SaveExists(name); }

void LoadSave_RemoveLeftTemporaries() { FS_RemoveLeftTemporaries(OSFile_SaveRoot().c_str()); }

bool LoadSave_DeleteFile(const char* name) {
    std::string path;
    if (!OSFile_MapSave(name, &path)) return false;
    FSInfo info;
    // Directories are refused, as is a path that cannot be examined.
    if (FS_StatNoFollow(path.c_str(), &info) != 0 || info.kind == FSKind::Directory) return false;
    return FS_Remove(path.c_str()) == 0;
}

bool Directory_Exists(const std::string& path) { return !path.empty() && FS_IsDirectory(path.c_str()); }

bool Directory_CreateAll(const std::string& path) {
    if (path.empty()) return false;
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (Directory_Exists(folder)) return true;
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos) return false;
    // Parents come first: for "/a/b/" the trimmed path is "/a/b", the recursion makes "/a", and
    // its slash at 0 ends the climb.
    if (slash > 0 && !Directory_CreateAll(folder.substr(0, slash))) return false;
    const int error = FS_MakeDirectory(folder.c_str());
    // Another thread may have made the folder since the test above; a plain file of that name
    // gives the same error, hence the second check.
    return error == 0 || (error == EEXIST && Directory_Exists(folder));
}

void Path_CreateParentDirectory(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return;
    Directory_CreateAll(path.substr(0, slash));
}
