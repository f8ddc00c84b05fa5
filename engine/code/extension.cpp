// Extension packages: EXTN chunk reading, look-ups by name and option decoding.
#include "engine/code/extension.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/code/arg_readers.h"
#include "engine/code/array_builtins.h"
#include "engine/code/code_state.h"
#include "engine/code/extension_internal.h"
#include "engine/value/text.h"
#include "engine/value/value.h"

namespace {

// Reads the extension chunk into packages of files, functions and options, and answers look-ups by
// name on them. EXTN_Load follows offsets counted from the start of the whole file, builds the
// packages in a local list, and installs that list and the function index only once every record
// has been read. Option reads find the package, then the option, decode its base64 text and
// convert it by kind. Loaded state lives in Code_State().extensions, which the look-ups share.
CodeState::Extensions& Extensions() { return Code_State().extensions; }

void IndexFunctions() {
    // Rebuilt from the installed packages, so EXTN_Load must store its list before calling this.
    Extensions().functionIds.clear();
    for (const auto& package : Extensions().packages) {
        if (!package) continue;
        // emplace keeps an existing key: of two functions with one name, the first in package and
        // file order supplies the id.
        for (const auto& file : package->files)
            for (const auto& function : file->functions)
                if (function->name) Extensions().functionIds.emplace(*function->name, function->id);
    }
}

// Bounds-checked reads of words and texts by file offset.
class FileReader {
public:
    FileReader(const uint8_t* file, size_t size) : m_file(file), m_size(size) {}
    bool Word(uint64_t offset, uint32_t* out) const {
        // Subtracting instead of adding avoids overflow. In a file of 100 bytes offset 96 passes,
        // while 97 leaves only 3 bytes and fails.
        if (offset > m_size || m_size - offset < 4) return false;
        // memcpy allows words at unaligned offsets.
        std::memcpy(out, m_file + offset, 4);
        return true;
    }
    // A zero-terminated text at `offset` (0: no text).
    bool Text(uint32_t offset, ExtensionText* out) const {
        if (offset == 0) {
            out->reset();
            return true;
        }
        if (offset >= m_size) return false;
        // The terminator must lie inside the file; otherwise building the text would read past its
        // end.
        const void* end = std::memchr(m_file + offset, 0, m_size - offset);
        if (end == nullptr) return false;
        out->emplace(reinterpret_cast<const char*>(m_file + offset));
        return true;
    }
    // A count word at `offset` followed by that many words that must fit.
    bool Count(uint64_t offset, uint32_t* count) const {
        // Word succeeds first, so the subtraction cannot wrap, and dividing avoids multiplying a
        // huge count. In a file of 100 bytes with the count at 40, at most (100 - 40 - 4) / 4 = 14
        // words fit. After success callers read those words without checking Word's result.
        return Word(offset, count) && (m_size - offset - 4) / 4 >= *count;
    }

private:
    const uint8_t* m_file;
    size_t m_size;
};

// A missing text matches nothing, not even an empty name.
bool Matches(const ExtensionText& text, const char* name) { return text && name && *text == name; }

bool ReadFunction(const FileReader& r, uint32_t at, CExtensionFunction* f) {
    // Words in order: name offset, id, calling convention, return type, external name offset,
    // argument count, then one kind per argument. The sixth word is read again by Count, which
    // checks that the kinds fit.
    uint32_t w[6];
    for (int i = 0; i < 6; ++i)
        if (!r.Word(uint64_t(at) + 4u * i, &w[i])) return false;
    if (!r.Text(w[0], &f->name) || !r.Text(w[4], &f->externalName)) return false;
    f->id = int32_t(w[1]);
    f->callingConvention = int32_t(w[2]);
    f->returnType = int32_t(w[3]);
    uint32_t argCount = 0;
    if (!r.Count(uint64_t(at) + 20, &argCount)) return false;
    f->argCount = int32_t(argCount);
    // argCount keeps the number from the file, but kinds are stored only for the first
    // EXTENSION_MAX_ARGS arguments.
    for (uint32_t i = 0; i < argCount && i < EXTENSION_MAX_ARGS; ++i) {
        uint32_t kind = 0;
        r.Word(uint64_t(at) + 24 + 4u * i, &kind);
        f->SetArgKind(int(i), int32_t(kind));
    }
    // Negative ids are refused; Extension_FindFunctionId uses -1 for "not found".
    return f->id >= 0;
}

bool ReadFile(const FileReader& r, uint32_t at, CExtensionFile* file) {
    // The order is file name, final function, init function, kind; the function count follows at
    // byte 16 and the function offsets from byte 20.
    uint32_t w[4];
    for (int i = 0; i < 4; ++i)
        if (!r.Word(uint64_t(at) + 4u * i, &w[i])) return false;
    if (!r.Text(w[0], &file->fileName) || !r.Text(w[1], &file->finalFunction) || !r.Text(w[2], &file->initFunction))
        return false;
    file->kind = int32_t(w[3]);
    uint32_t count = 0;
    if (!r.Count(uint64_t(at) + 16, &count)) return false;
    file->functions.clear();
    for (uint32_t k = 0; k < count; ++k) {
        uint32_t offset = 0;
        r.Word(uint64_t(at) + 20 + 4u * k, &offset);
        auto function = std::make_unique<CExtensionFunction>();
        // A zero offset fails the load here, unlike in the file and option tables of a package,
        // where it leaves a default entry.
        if (offset == 0 || !ReadFunction(r, offset, function.get())) return false;
        file->functions.push_back(std::move(function));
    }
    return true;
}

bool ReadOption(const FileReader& r, uint32_t at, CExtensionOption* option) {
    uint32_t w[3];
    for (int i = 0; i < 3; ++i)
        if (!r.Word(uint64_t(at) + 4u * i, &w[i])) return false;
    // The value text stays encoded in the record and is decoded at each read.
    option->kind = int32_t(w[2]);
    return r.Text(w[0], &option->name) && r.Text(w[1], &option->value);
}

bool ReadPackage(const FileReader& r, uint32_t at, CExtensionPackage* p) {
    uint32_t w[6];
    for (int i = 0; i < 6; ++i)
        if (!r.Word(uint64_t(at) + 4u * i, &w[i])) return false;
    if (!r.Text(w[0], &p->folderName) || !r.Text(w[1], &p->name) || !r.Text(w[2], &p->version) ||
        !r.Text(w[3], &p->className))
        return false;
    uint32_t count = 0;
    // Words 4 and 5 of the record are offsets of separate tables, each a count followed by that
    // many record offsets.
    if (!r.Count(w[4], &count)) return false;
    for (uint32_t j = 0; j < count; ++j) {
        uint32_t offset = 0;
        r.Word(uint64_t(w[4]) + 4 + 4u * j, &offset);
        auto file = std::make_unique<CExtensionFile>();
        // An entry with offset 0 is still added, so positions in the list equal positions in the
        // table.
        if (offset != 0 && !ReadFile(r, offset, file.get())) return false;
        p->files.push_back(std::move(file));
    }
    if (!r.Count(w[5], &count)) return false;
    for (uint32_t j = 0; j < count; ++j) {
        uint32_t offset = 0;
        r.Word(uint64_t(w[5]) + 4 + 4u * j, &offset);
        auto option = std::make_unique<CExtensionOption>();
        if (offset != 0 && !ReadOption(r, offset, option.get())) return false;
        p->options.push_back(std::move(option));
    }
    return true;
}

// The padding character '=' gives -1 like any other character outside the alphabet, which is what
// ends the decoding loop.
int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

const CExtensionOption* FindOptionOf(int32_t packageIndex, const char* optionName) {
    // An index of -1 gives a null package, so the result of Extension_FindPackage can be passed in
    // unchecked.
    const CExtensionPackage* package = Extension_GetPackage(packageIndex);
    return package ? package->FindOption(optionName) : nullptr;
}

}  // namespace

// A temporary folder name, which ReadPackage replaces with the one in the record.
CExtensionPackage::CExtensionPackage() : folderName("temp" + std::to_string(ArrayBuiltins_RandomBelow(999))) {}

CExtensionFunction* CExtensionPackage::FindFunction(const char* name) const {
    for (const auto& file : files)
        for (const auto& function : file->functions)
            if (Matches(function->name, name)) return function.get();
    return nullptr;
}

CExtensionOption* CExtensionPackage::FindOption(const char* name) const {
    for (const auto& option : options)
        if (Matches(option->name, name)) return option.get();
    return nullptr;
}

bool EXTN_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    // Cleared before any check, so a failed load leaves no packages rather than the previous ones.
    Extensions().packages.clear();
    Extensions().functionIds.clear();
    if (length < 4 || chunk < file || size_t(chunk - file) > fileSize) return false;
    const FileReader r(file, fileSize);
    const uint64_t base = uint64_t(chunk - file);
    uint32_t count = 0;
    // The table has to fit the chunk as well as the file: a length of 12 allows a count of at most
    // 2.
    if (!r.Count(base, &count) || (length - 4) / 4 < count) return false;
    std::vector<std::unique_ptr<CExtensionPackage>> packages(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        r.Word(base + 4 + 4u * i, &offset);
        // The slot stays null to keep package indices equal to table positions. Code that walks
        // the packages must therefore test each entry.
        if (offset == 0) continue;
        packages[i] = std::make_unique<CExtensionPackage>();
        if (!ReadPackage(r, offset, packages[i].get())) return false;
    }
    Extensions().packages = std::move(packages);
    IndexFunctions();
    return true;
}

int32_t Extension_PackageCount() { return int32_t(Extensions().packages.size()); }

// Null is also possible for an index in range, when the table had no record there.
CExtensionPackage* Extension_GetPackage(int32_t index) {
    if (index < 0 || index >= Extension_PackageCount()) return nullptr;
    return Extensions().packages[size_t(index)].get();
}

int32_t Extension_FindPackage(const char* name) {
    for (size_t i = 0; i < Extensions().packages.size(); ++i)
        if (Extensions().packages[i] && Matches(Extensions().packages[i]->name, name)) return int32_t(i);
    return -1;
}

int32_t Extension_FindFunctionId(const char* name) {
    // A string_view must not be built from a null pointer, so null is answered here.
    if (name == nullptr || Extensions().functionIds.empty()) return -1;
    const auto found = Extensions().functionIds.find(std::string_view(name));
    return found != Extensions().functionIds.end() ? found->second : -1;
}

std::string Extension_DecodeBase64(const char* text) {
    std::string out;
    uint32_t bits = 0;
    int held = 0;
    for (const char* c = text ? text : ""; *c != '\0'; ++c) {
        const int digit = Base64Digit(*c);
        if (digit < 0) break;
        // Old bits drop off the top of the unsigned word without harm, since fewer than 8
        // undelivered bits are held before each digit. For "VHJ1ZQ==" the digits 21 and 7 make
        // 1351; held goes from 12 to 4, and 1351 >> 4 is 84, 'T'. The whole text gives "True", the
        // first '=' stops the loop and the 4 bits left over are dropped.
        bits = (bits << 6) | uint32_t(digit);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(char((bits >> held) & 0xFF));
        }
    }
    // The decoded text ends at its first zero byte.
    out.resize(std::strlen(out.c_str()));
    return out;
}

void Extension_ReadOptionRecord(const CExtensionOption* option, RValue* result) {
    RValue_FreeIfNeeded(result);
    // Set first, so a missing option or an unknown kind yields undefined.
    RValue_InitUndefined(result);
    if (option == nullptr) return;
    const std::string decoded = Extension_DecodeBase64(option->value ? option->value->c_str() : "");
    switch (option->kind) {
    // Only the exact text "True" is true; "true" and "1" both give false.
    case 0: RValue_InitBool(result, decoded == "True"); break;
    // strtod returns 0 when the text does not start with a number.
    case 1: RValue_InitReal(result, std::strtod(decoded.c_str(), nullptr)); break;
    case 2: RValue_SetString(result, decoded.c_str()); break;
    default: break;
    }
}

void Extension_ReadOption(int32_t packageIndex, const char* optionName, RValue* result) {
    Extension_ReadOptionRecord(FindOptionOf(packageIndex, optionName), result);
}

void Extension_GetOptionValue(const char* packageName, const char* optionName, RValue* result) {
    Extension_ReadOption(Extension_FindPackage(packageName), optionName, result);
}

double Extension_GetOptionReal(const char* packageName, const char* optionName) {
    const CExtensionOption* option = FindOptionOf(Extension_FindPackage(packageName), optionName);
    // Text options and unknown kinds give 0 without being decoded.
    if (option == nullptr || (option->kind != 0 && option->kind != 1)) return 0;
    RValue value;
    RValue_InitUndefined(&value);
    Extension_ReadOptionRecord(option, &value);
    // Both kinds are read through the real field, so this depends on a bool value keeping its
    // truth value there.
    const double number = value.real;
    RValue_FreeIfNeeded(&value);
    return number;
}

const char* Extension_GetOptionString(const char* packageName, const char* optionName) {
    const CExtensionOption* option = FindOptionOf(Extension_FindPackage(packageName), optionName);
    RValue value;
    RValue_InitUndefined(&value);
    // A missing option leaves value undefined, and the text returned is then whatever
    // Arg_GetString makes of undefined.
    Extension_ReadOptionRecord(option, &value);
    // Copied into frame scratch memory, the same lifetime as the texts of
    // non-text values: the library never releases it.
    const char* text = Arg_GetString(&value, 0);
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(ScratchAlloc_Alloc(size));
    std::memcpy(copy, text, size);
    // Released only after the copy, because text may point into the string that value holds.
    RValue_FreeIfNeeded(&value);
    return copy;
}
