// Zip archives in memory over libzip.
#include "engine/io/zip_archive.h"

#include <zip.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

#include "engine/core/file_areas.h"
#include "engine/core/console.h"
#include "engine/file/load_save.h"

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

// An entry name safe to join to the target folder.
bool SafeEntryName(const std::string& name, const std::string& folder, std::string* path) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false;  // a drive letter
    std::string text = "/" + name + "/";
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    if (text.find("/../") != std::string::npos || name.find('\0') != std::string::npos) return false;
    const std::string full = Path_Full((folder + "/" + name).c_str());
    if (!Path_IsInside(full, Path_Full(folder.c_str())) || full == Path_Full(folder.c_str())) return false;
    *path = full;
    return true;
}

}  // namespace

bool Zip_Build(const std::vector<ZipInput>& inputs, std::vector<uint8_t>* archive) {
    archive->clear();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (target == nullptr) return false;
    zip_source_keep(target);
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (zip == nullptr) {
        zip_source_free(target);
        return false;
    }
    bool ok = true;
    for (const ZipInput& input : inputs) {
        zip_source_t* data = zip_source_buffer(zip, input.bytes, input.size, 0);
        if (data == nullptr) {
            ok = false;
            continue;
        }
        const zip_int64_t index = zip_file_add(zip, input.path.c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            ok = false;
            continue;
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        zip_source_free(target);
        return false;
    }
    zip_stat_t stat;
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
        archive->resize(static_cast<size_t>(stat.size));
        const zip_int64_t got = zip_source_read(target, archive->data(), archive->size());
        if (got != static_cast<zip_int64_t>(archive->size())) ok = false;
        zip_source_close(target);
    } else {
        ok = false;
    }
    zip_source_free(target);
    return ok;
}

ZipUnpackResult Zip_Unpack(const uint8_t* bytes, size_t size, const std::string& folder) {
    ZipUnpackResult result;
    if (bytes == nullptr || size == 0 || folder.empty()) return result;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes, size, 0, &error);
    if (source == nullptr) return result;
    std::unique_ptr<zip_t, ArchiveCloser> zip(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (zip == nullptr) {
        zip_source_free(source);
        return result;
    }
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0 || count > ZIP_ENTRIES_MAX) {
        DebugConsole->Output("UNZIP: too many entries (%lld)\n", static_cast<long long>(count));
        return result;
    }
    // The declared sizes bound the whole unpack before anything is written.
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
            total += stat.size;
        }
    }
    if (total > ZIP_UNPACKED_BYTES_MAX) {
        DebugConsole->Output("UNZIP: archive unpacks to more than %llu bytes\n",
                             static_cast<unsigned long long>(ZIP_UNPACKED_BYTES_MAX));
        return result;
    }
    result.opened = true;
    result.entries = count;
    std::set<std::string> written;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &stat) != 0 || stat.name == nullptr ||
            !(stat.valid & ZIP_STAT_SIZE) || stat.size == 0) {
            continue;  // folders and empty files
        }
        const std::string name = stat.name;
        std::string path;
        if (!SafeEntryName(name, folder, &path)) {
            DebugConsole->Output("UNZIP: refusing entry '%s' outside the target folder\n", name.c_str());
            result.allWritten = false;
            continue;
        }
        if (!written.insert(path).second) {
            DebugConsole->Output("UNZIP: entry '%s' repeats a path already written; skipped\n", name.c_str());
            result.allWritten = false;
            continue;
        }
        std::vector<uint8_t> data(static_cast<size_t>(stat.size));
        zip_file_t* file = zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0);
        size_t done = 0;
        if (file != nullptr) {
            while (done < data.size()) {
                const zip_int64_t got = zip_fread(file, data.data() + done, data.size() - done);
                if (got <= 0) break;
                if (static_cast<size_t>(got) < data.size() - done) std::printf("read underflow detected\n");
                done += static_cast<size_t>(got);
            }
            zip_fclose(file);
        }
        if (done != data.size() || !LoadSave_WritePath(path, data.data(), data.size())) {
            DebugConsole->Output("UNZIP: Failed to write compressed file entry :o\n");
            result.allWritten = false;
        }
    }
    return result;
}
