// Native libraries: loading from the program's folder, export look-up, the
// defined-function table and calls through libffi.
#include "engine/code/dll.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/code_state.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/value/value.h"
#include "platform/fs/file_system.h"
#include "platform/library/library.h"

namespace {

using FailureCache = CodeState::Libraries::FailureCache;

CodeState::Libraries& Libraries() { return Code_State().libraries; }

// The file part of a name: after the last '/' (or '\\').
std::string FilePart(const char* name) {
    const char* slash = std::strrchr(name, '/');
    if (slash == nullptr) slash = std::strrchr(name, '\\');
    return slash ? std::string(slash + 1) : std::string(name);
}

// The name variants tried after the file itself failed to load.
void* LoadVariants(const std::string& folder, const std::string& file) {
    const size_t dot = file.find('.');
    if (dot == std::string::npos) return nullptr;
    const std::string stem = file.substr(0, dot);
    static const char* const kForms[][2] = {{"lib", ".so"},      {"", "_x64.so"},   {"lib", "_x64.so"},
                                             {"", "_arm.so"},    {"lib", "_arm.so"}, {"", "_arm64.so"},
                                             {"lib", "_arm64.so"}};
    for (const auto& form : kForms) {
        const std::string path = folder + form[0] + stem + form[1];
        if (void* module = Library_Open(path.c_str(), nullptr)) return module;
    }
    return nullptr;
}

constexpr uint32_t kElfMachineX86 = 3, kElfMachineArm = 40, kElfMachineX64 = 62, kElfMachineArm64 = 183;

uint32_t OwnMachine() {
#if defined(__x86_64__)
    return kElfMachineX64;
#elif defined(__aarch64__)
    return kElfMachineArm64;
#elif defined(__i386__)
    return kElfMachineX86;
#elif defined(__arm__)
    return kElfMachineArm;
#else
    return 0;
#endif
}

std::string Hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

}  // namespace

const char* DLL_ProgramFolder() {
    if (!Libraries().programFolderOverridden && Libraries().programFolder.empty()) {
        const std::string program = Runner_GetProgramPath();
        const size_t slash = program.rfind('/');
        if (slash != std::string::npos) Libraries().programFolder = program.substr(0, slash + 1);
    }
    return Libraries().programFolder.c_str();
}

void DLL_SetProgramFolder(const char* folder) {
    CodeState::Libraries& libraries = Libraries();
    libraries.programFolderOverridden = folder != nullptr;
    libraries.programFolder = folder ? folder : "";
    if (!libraries.programFolder.empty() && libraries.programFolder.back() != '/') libraries.programFolder += '/';
}

const char* DLL_MachineName(uint32_t machine) {
    switch (machine) {
    case 0: return "NONE";
    case 2: return "SPARC";
    case 3: return "x86/I386";
    case 8: return "MIPS";
    case 20: return "POWERPC";
    case 21: return "POWERPC64";
    case 22: return "S390";
    case 40: return "ARM";
    case 50: return "IA64";
    case 62: return "x64/AMD64";
    case 183: return "ARM64";
    case 243: return "RISCV";
    default: return "Unknown";
    }
}

std::string DLL_InspectFile(const char* path) {
    FSInfo info;
    if (FS_Stat(path, &info) != 0) return "File doesn't exist.";
    if (info.kind == FSKind::Directory) return "Path points to a directory, not a file.";
    CFSReader file;
    if (file.Open(path) != 0) return "Couldn't open the file for inspection.";
    if (info.size == 0) return "The file is empty.";
    if (info.size < 52) return "The file is too small to be a valid library.";
    uint8_t header[20];
    if (!file.ReadAt(0, header, sizeof header)) return "Couldn't check the ELF signature for the file.";
    const uint32_t magic = uint32_t(header[0]) | uint32_t(header[1]) << 8 | uint32_t(header[2]) << 16 |
                           uint32_t(header[3]) << 24;
    if (magic != 0x464C457Fu) {
        std::string text = "The file is not a valid library (expected a 0x464c457f signature, got 0x" + Hex(magic, 8) + ").";
        const uint32_t low = magic & 0xFFFF, high = magic >> 16;
        if (low == 0x5A4D) text += " Looks like a Windows library (DLL).";
        else if (((low == 0xFACE || low == 0xFACF) && high == 0xFEED) || (low == 0xFECA && high == 0xBEBA))
            text += " Looks like a Mac binary (DyLib).";
        return text;
    }
    const int ownClass = sizeof(void*) == 8 ? 2 : 1;
    if (header[4] != ownClass) {
        auto bits = [](int c) { return c == 2 ? "64-bit" : c == 1 ? "32-bit" : "unknown class"; };
        return std::string("Class mismatch - library is ") + bits(header[4]) + ", game is " + bits(ownClass) + ".";
    }
    if (header[5] != 1) return "Byte order mismatch - library is not little-endian.";
    const uint32_t machine = uint32_t(header[18]) | uint32_t(header[19]) << 8;
    const uint32_t own = OwnMachine();
    if (machine == own) return "";
    const bool known = machine == kElfMachineX86 || machine == kElfMachineArm || machine == kElfMachineX64 ||
                       machine == kElfMachineArm64;
    return std::string(known ? "Machine type" : "Possible machine type") + " mismatch - library is type " +
           std::to_string(machine) + " (" + DLL_MachineName(machine) + "), game is type " + std::to_string(own) +
           " (" + DLL_MachineName(own) + ").";
}

void* DLL_Load(const char* name, const char* functionName, bool reuse, char* resolved, size_t resolvedSize) {
    const std::string file = FilePart(name ? name : "");
    const std::string folder = DLL_ProgramFolder();
    const std::string path = folder + file;
    if (resolved != nullptr && resolvedSize > 0) std::snprintf(resolved, resolvedSize, "%s", path.c_str());
    if (reuse) {
        for (auto it = Libraries().functions.rbegin(); it != Libraries().functions.rend(); ++it) {
            if ((*it)->libraryPath != path) continue;
            if ((*it)->module != nullptr) return (*it)->module;
            break;
        }
    }
    std::string message = "File name is not a library file name.";
    if (!file.empty() && file != "." && file != ".." && !folder.empty()) {
        if (void* module = Library_Open(path.c_str(), &message)) return module;
        if (void* module = LoadVariants(folder, file)) return module;
    }
    if (Libraries().failure.path != path || Libraries().failure.inspection.empty()) {
        Libraries().failure.path = path;
        Libraries().failure.inspection = DLL_InspectFile(path.c_str());
    }
    const std::string& inspection = Libraries().failure.inspection;
    ReleaseConsole->Output("dlopen(\"%s\") for function \"%s\" failed (\"%s\")%s%s\n", path.c_str(),
                           functionName ? functionName : "", message.c_str(), inspection.empty() ? "" : ". ",
                           inspection.c_str());
    return nullptr;
}

void* DLL_FindEntry(void* module, const char* resolvedPath, const char* externalName, int32_t* lookupKind,
                    int32_t argCount, const int32_t* argKinds) {
    if (void* entry = Library_Find(module, externalName)) {
        *lookupKind = DLL_LOOKUP_PLAIN;
        return entry;
    }
    int bytes = 0;
    for (int i = 0; argKinds != nullptr && i < argCount && i < DLL_MAX_ARGS; ++i) bytes += argKinds[i] == 1 ? 4 : 8;
    char name[512];
    std::snprintf(name, sizeof name, "_%s@%d", externalName, bytes);
    if (void* entry = Library_Find(module, name)) {
        *lookupKind = DLL_LOOKUP_DECORATED;
        return entry;
    }
    // A C++ export void name(RValue&, CInstance*, CInstance*, int, RValue*).
    std::snprintf(name, sizeof name, "_Z%zu%sR6RValueP9CInstanceS2_iPS_", std::strlen(externalName), externalName);
    if (void* entry = Library_Find(module, name)) {
        *lookupKind = DLL_LOOKUP_BUILTIN;
        return entry;
    }
    if (argKinds != nullptr) {
        std::string kinds;
        for (int i = 0; i < argCount && i < DLL_MAX_ARGS; ++i) kinds += (i ? ", " : "") + std::to_string(argKinds[i]);
        ReleaseConsole->Output("Could not find function \"%s\" in \"%s\" with argument types [%s].\n", externalName,
                               resolvedPath, kinds.c_str());
    }
    return nullptr;
}

int32_t DLL_Define(const char* libraryName, const char* externalName, bool /*callingConvention*/, int32_t argCount,
                   const int32_t* argKinds, bool textResult) {
    if (externalName == nullptr) externalName = "";
    if (argCount >= 17) {
        DebugConsole->Output("ERROR :: DLL_Define :: function %s has too many parameters (limit 16) - has %d\n",
                             externalName, argCount);
        return -1;
    }
    if (argCount < 0) argCount = 0;
    if (argCount > 4 && argKinds != nullptr) {
        for (int i = 0; i < argCount; ++i) {
            if (argKinds[i] != 0) {
                DebugConsole->Output(
                    "ERROR :: DLL_Define :: function %s has more than 4 parameters and they are not all numbers\n",
                    externalName);
                return -1;
            }
        }
    }
    char resolved[DLL_PATH_SIZE];
    void* module = DLL_Load(libraryName, externalName, true, resolved, sizeof resolved);
    if (module == nullptr) return -1;
    int32_t index = -1;
    const auto& functions = Libraries().functions;
    for (size_t i = functions.size(); i-- > 0;) {
        if (functions[i]->libraryPath == resolved && functions[i]->externalName == externalName) {
            index = int32_t(i);
            break;
        }
    }
    if (index < 0) {
        auto record = std::make_unique<DLL_RFunction>();
        record->libraryPath = resolved;
        record->externalName = externalName;
        record->module = module;
        record->entry = DLL_FindEntry(module, resolved, externalName, &record->lookupKind, argCount, argKinds);
        if (record->entry == nullptr) {
            bool shared = false;
            for (const auto& other : Libraries().functions) shared = shared || other->module == module;
            if (!shared) Library_Close(module);
            return -1;
        }
        index = int32_t(Libraries().functions.size());
        Libraries().functions.push_back(std::move(record));
    }
    DLL_RFunction& record = *Libraries().functions[size_t(index)];
    record.argCount = argCount;
    for (int i = 0; i < DLL_MAX_ARGS; ++i) record.argKinds[i] = (argKinds != nullptr && i < argCount) ? argKinds[i] : 0;
    record.textResult = textResult ? 1 : 0;
    if (std::strstr(externalName, "RegisterCallbacks") != nullptr) {
        // The library is handed null for each of the four asynchronous-event
        // and map services.
        using RegisterFn = void (*)(void*, void*, void*, void*);
        reinterpret_cast<RegisterFn>(record.entry)(nullptr, nullptr, nullptr, nullptr);
    }
    return index;
}

DLL_RFunction* DLL_GetFunction(int32_t index) {
    if (index < 0 || size_t(index) >= Libraries().functions.size()) return nullptr;
    return Libraries().functions[size_t(index)].get();
}

int32_t DLL_FunctionCount() { return int32_t(Libraries().functions.size()); }

void DLL_Call(ZMObjectBase* self, ZMObjectBase* other, int32_t index, int argc, RValue* args, RValue* result) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, 0);
    const DLL_RFunction* record = DLL_GetFunction(index);
    if (record == nullptr || record->module == nullptr || record->entry == nullptr) return;
    if (record->lookupKind == DLL_LOOKUP_BUILTIN) {
        reinterpret_cast<BuiltinRoutine>(record->entry)(result, self, other, argc, args);
        return;
    }
    if (Process_Settings().extensionCallsDisabled) return;
    if (argc != record->argCount || argc < 0 || argc > DLL_MAX_ARGS) return;
    double numbers[DLL_MAX_ARGS] = {};
    void* pointers[DLL_MAX_ARGS] = {};
    LibraryValue kinds[DLL_MAX_ARGS];
    void* values[DLL_MAX_ARGS];
    for (int i = 0; i < argc; ++i) {
        const uint32_t kind = RValue_Kind(&args[i]);
        if (kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL || kind == VALUE_REF)
            numbers[i] = Arg_GetReal(args, i);
        if (kind == VALUE_PTR) pointers[i] = args[i].ptr;
        if (kind == VALUE_STRING) pointers[i] = args[i].str ? args[i].str->m_text : nullptr;
        const bool text = record->argKinds[i] == 1;
        kinds[i] = text ? LibraryValue::Pointer : LibraryValue::Double;
        values[i] = text ? static_cast<void*>(&pointers[i]) : static_cast<void*>(&numbers[i]);
    }
    if (record->textResult) {
        void* text = nullptr;
        if (!Library_Call(record->entry, argc, kinds, values, LibraryValue::Pointer, &text)) return;
        if (text != nullptr) {
            RValue_SetString(result, static_cast<const char*>(text));
        } else {
            result->v64 = 0;
            result->kind = VALUE_STRING;  // a string without a record
        }
    } else {
        double number = 0;
        if (!Library_Call(record->entry, argc, kinds, values, LibraryValue::Double, &number)) return;
        result->real = number;
    }
}

void DLL_Free(const char* path) {
    if (path == nullptr) return;
    bool released = false;
    for (auto& record : Libraries().functions) {
        if (record->libraryPath != path || record->module == nullptr) continue;
        if (!released) Library_Close(record->module);
        released = true;
        record->module = nullptr;
    }
}

int32_t DLL_LoadAndCall(const char* libraryName, const char* exportName, const char* argument) {
    char resolved[DLL_PATH_SIZE];
    void* module = DLL_Load(libraryName, exportName, false, resolved, sizeof resolved);
    if (module == nullptr) return -1;
    const int32_t kinds[1] = {1};
    int32_t lookup = DLL_LOOKUP_PLAIN;
    void* entry = DLL_FindEntry(module, resolved, exportName, &lookup, 1, kinds);
    if (entry == nullptr) return -1;
    if (lookup == DLL_LOOKUP_BUILTIN) {
        RValue result, arg;
        RValue_InitReal(&result, 0);
        RValue_InitUndefined(&arg);
        RValue_SetString(&arg, argument ? argument : "");
        reinterpret_cast<BuiltinRoutine>(entry)(&result, nullptr, nullptr, 1, &arg);
        RValue_FreeIfNeeded(&arg);
        RValue_FreeIfNeeded(&result);
    } else {
        reinterpret_cast<void (*)(const char*)>(entry)(argument ? argument : "");
    }
    return 0;
}

void DLL_FreeAll() {
    for (auto& record : Libraries().functions) {
        if (record->module == nullptr) continue;
        void* module = record->module;
        Library_Close(module);
        for (auto& other : Libraries().functions)
            if (other->module == module) other->module = nullptr;
    }
    Libraries().functions.clear();
    Libraries().failure = FailureCache{};
}
