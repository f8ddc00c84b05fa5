// Secure map files: the machine tag, base64 of the JSON text, and the
// ds_map_secure_save / ds_map_secure_load builtins.
#include "engine/io/ds_secure.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/file_areas.h"
#include "engine/core/console.h"
#include "engine/io/base64.h"
#include "engine/file/file_bytes.h"
#include "engine/io/io_state.h"
#include "engine/io/sha1.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/json_convert.h"
#include "engine/value/value.h"

namespace {

// Saves a ds_map as a machine tag followed by the base64 of its JSON text, and loads it only when
// the tag matches the one computed now. Both directions derive the tag from DsSecure_MachineId, so
// the identifier, or its override in Io_State, must be the same at save and load. The builtins
// turn script arguments into paths and leave the format to DsSecure_Save and DsSecure_Load. The
// length is fixed: two digests of five words, eight hexadecimal digits each, make 80.
constexpr size_t kTagLength = 80;
// The character whose code picks the insertion point, and the two mixing bytes.
constexpr size_t kPickIndex = 5;
constexpr uint8_t kMixEven = 0x5A;
constexpr uint8_t kMixOdd = 0xA5;

std::string& MachineIdOverride() { return Io_State().machineIdOverride; }
bool& HasOverride() { return Io_State().hasMachineIdOverride; }

std::string SystemMachineId() {
    // The first file that gives a usable identifier wins; an unreadable or blank one moves the
    // search on.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::vector<uint8_t> bytes;
        if (!File_ReadBytes(path, &bytes)) continue;
        // The line end that closes such a file is stripped next, as it would otherwise become part
        // of the digested text.
        std::string id(bytes.begin(), bytes.end());
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        // The identifier is later passed on as a C string, which an embedded zero would cut short,
        // so such a file is skipped.
        if (!id.empty() && id.find('\0') == std::string::npos) return id;
    }
    return "NOT SUPPORTED";
}

void Digest(const std::string& text, uint32_t out[5]) {
    SHA1Context context;
    SHA1_Reset(&context);
    // The extra byte is part of the tag's definition: dropping it would change the tags, and files
    // saved before would no longer load.
    SHA1_Input(&context, text.c_str(), text.size() + 1);  // with the terminating zero
    SHA1_Result(&context);
    std::memcpy(out, context.digest, sizeof context.digest);
}

}  // namespace

const char* DsSecure_MachineId() {
    if (HasOverride()) return MachineIdOverride().c_str();
    // The system's identifier is read once and kept for the life of the process, so the returned
    // pointer stays valid. With an override, the pointer lasts until the override is next changed.
    static const std::string system = SystemMachineId();
    return system.c_str();
}

void DsSecure_SetMachineId(const char* id) {
    HasOverride() = id != nullptr;
    MachineIdOverride() = id ? id : "";
}

std::string DsSecure_MachineTag(const char* machineId) {
    // The fallback keeps the text from being empty, which the two remainders below depend on.
    std::string id = machineId && machineId[0] ? machineId : "NOT SUPPORTED";
    const size_t length = id.size();
    // For the identifier abcdefgh, index 5 holds f, code 102, and 102 % 8 gives p = 6. The
    // character there is g, 0x67, and an even p mixes it with 0x5A to 0x3D, or 61. The mix text is
    // then 061, and textA becomes abcdef061gh.
    const size_t p = static_cast<uint8_t>(id[kPickIndex % length]) % length;
    const int c = static_cast<uint8_t>(id[p]) ^ (p % 2 == 0 ? kMixEven : kMixOdd);
    char mix[8];
    std::snprintf(mix, sizeof mix, "%03d", c);
    std::string textA = id;
    textA.insert(p, mix);
    uint32_t a[5], b[5];
    Digest(textA, a);
    Digest(mix, b);
    std::string tag;
    char word[16];
    // The two digests are interleaved word by word, a[0], b[0], a[1] and so on. Zero padding keeps
    // each word at eight digits, without which the tag's length would vary.
    for (int i = 0; i < 5; ++i) {
        std::snprintf(word, sizeof word, "%08x", a[i]);
        tag += word;
        std::snprintf(word, sizeof word, "%08x", b[i]);
        tag += word;
    }
    return tag;
}

std::string DsSecure_Save(int32_t map) {
    std::string json;
    // A map that cannot be encoded is written as an empty JSON object, so the save still produces
    // a complete file.
    if (!JSON_EncodeMap(map, &json)) json = "{ }";
    std::vector<char> encoded(Base64_EncodedCapacity(json.size() + 1));
    // The terminating zero is encoded with the text, and DsSecure_Load uses it to find where the
    // JSON ends.
    Base64_Encode(reinterpret_cast<const uint8_t*>(json.c_str()), json.size() + 1, encoded.data(), encoded.size());
    return DsSecure_MachineTag(DsSecure_MachineId()) + encoded.data();
}

int32_t DsSecure_Load(const uint8_t* bytes, size_t size) {
    const std::string tag = DsSecure_MachineTag(DsSecure_MachineId());
    // The size is tested first, so the comparison does not read past a short input.
    if (size < kTagLength || std::memcmp(bytes, tag.data(), kTagLength) != 0) {
        DebugConsole->Output("ds_map_secure_load :: the data was not saved on this machine\n");
        return -1;
    }
    // The base64 part, zero-terminated; every read is bounded by the decoded length.
    const std::string text(reinterpret_cast<const char*>(bytes) + kTagLength, size - kTagLength);
    std::vector<uint8_t> decoded(Base64_DecodedCapacity(text.size()));
    const size_t length = Base64_Decode(text.c_str(), decoded.size(), decoded.data());
    // Without a zero byte in the decoded data, its whole length is taken as the text.
    const uint8_t* end = static_cast<const uint8_t*>(std::memchr(decoded.data(), 0, length));
    const std::string json(reinterpret_cast<const char*>(decoded.data()),
                           end ? static_cast<size_t>(end - decoded.data()) : length);
    const int32_t index = JSON_DecodeToMap(json.c_str(), -1);
    if (index < 0) DebugConsole->Output("ds_map_secure_load :: the saved map is damaged\n");
    return index;
}

namespace {

BUILTIN(F_DsMapSecureSave) {
    // The result is 0 whether or not the file gets written; a failed write shows only on the debug
    // console.
    RValue_InitReal(result, 0);
    if (argc < 2) return;
    const int32_t map = RValue_Kind(&args[0]) == VALUE_REF ? Ref_Index(args[0].v64) : Arg_GetInt32(args, 0);
    std::string path;
    if (!OSFile_MapSave(Arg_GetString(args, 1), &path)) return;
    const std::string saved = DsSecure_Save(map);
    if (!File_WriteAtomically(path, saved.data(), saved.size())) {
        DebugConsole->Output("ds_map_secure_save :: unable to write %s\n", path.c_str());
    }
}

BUILTIN(F_DsMapSecureLoad) {
    RValue_InitReal(result, -1);
    if (argc < 1) return;
    std::string path;
    std::vector<uint8_t> bytes;
    if (!OSFile_MapSave(Arg_GetString(args, 0), &path) || !File_ReadBytes(path, &bytes)) return;
    const std::string tag = DsSecure_MachineTag(DsSecure_MachineId());
    // DsSecure_Load makes the same test, but its return value goes through DS_MakeRef. Testing
    // here first lets a file from another machine leave the plain real -1 in the result.
    if (bytes.size() < kTagLength || std::memcmp(bytes.data(), tag.data(), kTagLength) != 0) {
        DebugConsole->Output("ds_map_secure_load :: the data was not saved on this machine\n");
        return;
    }
    DS_MakeRef(result, DS_KIND_MAP, DsSecure_Load(bytes.data(), bytes.size()));
}

}  // namespace

void DsSecure_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"ds_map_secure_save", F_DsMapSecureSave, 2},
        {"ds_map_secure_load", F_DsMapSecureLoad, 1},
    };
    RegisterBuiltins(kEntries);
}
