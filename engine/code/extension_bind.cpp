// Extension binding, library initialisers, init and final functions.
#include "engine/code/extension_bind.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/code/calling.h"
#include "engine/code/code_state.h"
#include "engine/code/dll.h"
#include "engine/code/extension.h"
#include "engine/code/extension_internal.h"
#include "engine/code/function_table.h"
#include "engine/code/runner_interface.h"
#include "engine/code/script.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"
#include "platform/fs/file_system.h"

namespace {

// Binds the library functions of the loaded extension packages to their ids, then calls them by id
// or by function-table index. Extension_BindAll builds two tables in the code state, libraryIndex
// and kind, both indexed by function id, and the id look-ups and call functions read them. Binding
// therefore has to come after the package list is loaded and before Extension_Initialize, which
// walks the same list and runs each file's init function. Extension_Finalize takes the same walk
// for the final functions.
CodeState::Extensions& Extensions() { return Code_State().extensions; }

// Initialiser exports, in the order they are tried: the C++ name of
// void ZMExtensionInitialise(const ZMRunnerInterface*, size_t), then the C name.
const char* const kInitialiserNames[] = {"_Z21ZMExtensionInitialisePK17ZMRunnerInterfacem", "ZMExtensionInitialise"};

// A package without a folder name counts as bound. The one excluded folder name is matched
// exactly, and such a package is skipped in both passes of Extension_BindAll, so it neither raises
// highestId nor defines a library function.
bool IsBound(const CExtensionPackage& package) { return !(package.folderName && *package.folderName == "ZumoGames"); }

bool Present(const ExtensionText& text) { return text && !text->empty(); }

// Runs one init or final function; false after a report.
bool RunFileFunction(CExtensionPackage& package, const std::string& name, const char* missingFormat) {
    auto* instance = new CInstance(0, 0, 0, 0, false);  // released by the collector
    // A script wins over a library function: for the name "start" the script "tsk_Script_start" is
    // looked for first, and the package's own functions only when there is none.
    const int32_t script = Script_FindIndexByName(("tsk_Script_" + name).c_str());
    if (script >= 0) {
        RValue result;
        RValue_InitUndefined(&result);
        Script_Perform(script, instance, instance, 0, &result, nullptr);
        RValue_FreeIfNeeded(&result);
        return true;
    }
    const CExtensionFunction* function = package.FindFunction(name.c_str());
    if (function == nullptr) {
        ReportError(missingFormat, name.c_str());
        return false;
    }
    // An id outside the tables or of a kind other than 0 has no library function to call. That is
    // no failure: the call is left out and the function still returns true.
    if (function->id >= 0 && function->id <= Extensions().highestId && Extensions().kind[size_t(function->id)] == 0) {
        RValue result;
        RValue_InitReal(&result, 0);
        DLL_Call(instance, instance, Extensions().libraryIndex[size_t(function->id)], 0, nullptr, &result);
        RValue_FreeIfNeeded(&result);
    }
    return true;
}

bool RunFileFunctions(bool initialise) {
    for (int32_t i = 0; i < Extension_PackageCount(); ++i) {
        CExtensionPackage* package = Extension_GetPackage(i);
        if (package == nullptr) continue;
        for (const auto& file : package->files) {
            const ExtensionText& name = initialise ? file->initFunction : file->finalFunction;
            if (!Present(name)) continue;
            // The first name found neither as a script nor in the package ends the whole walk, so
            // the files and packages after it don't run theirs.
            if (!RunFileFunction(*package, *name,
                                 initialise ? "Could not locate initialization function %s"
                                            : "Could not locate finalization function %s"))
                return false;
        }
    }
    return true;
}

}  // namespace

bool Extension_IsScriptFile(const char* fileName) {
    if (fileName == nullptr) return false;
    const char* dot = std::strrchr(fileName, '.');
    // Only the text after the last dot counts, and only its first three characters,
    // case-sensitively: "a.tsk" and "a.tskx" match, "tsk" without a dot doesn't.
    return dot != nullptr && std::strncmp(dot + 1, "tsk", 3) == 0;
}

void Extension_BindAll() {
    // The first pass only finds the highest id, because the tables must have their full size
    // before the second pass writes to them by id.
    Extensions().highestId = 0;
    for (int32_t i = 0; i < Extension_PackageCount(); ++i) {
        const CExtensionPackage* package = Extension_GetPackage(i);
        if (package == nullptr || !IsBound(*package)) continue;
        for (const auto& file : package->files)
            for (const auto& function : file->functions)
                if (function->id > Extensions().highestId) Extensions().highestId = function->id;
    }
    // One slot per id from 0 up: a highest id of 7 gives 8 slots. With no functions there is still
    // slot 0, and its -1 keeps id 0 from being callable.
    Extensions().libraryIndex.assign(size_t(Extensions().highestId) + 1, -1);
    Extensions().kind.assign(size_t(Extensions().highestId) + 1, -1);
    for (int32_t i = 0; i < Extension_PackageCount(); ++i) {
        CExtensionPackage* package = Extension_GetPackage(i);
        if (package == nullptr || !IsBound(*package)) continue;
        for (const auto& file : package->files) {
            const char* fileName = file->fileName ? file->fileName->c_str() : "";
            // Script files have no library to define functions from; their slots stay -1.
            if (Extension_IsScriptFile(fileName)) continue;
            for (const auto& function : file->functions) {
                function->package = package;
                int32_t kinds[DLL_MAX_ARGS + 1];
                // Folds the file's kinds into DLL_Define's flags, 1 for a text and 0 for anything
                // else. GetArgKind answers "number" for a position past its array, so those become
                // 0 too.
                for (int k = 0; k <= DLL_MAX_ARGS; ++k) kinds[k] = function->GetArgKind(k) == 1 ? 1 : 0;
                // DLL_Load looks the file up in the program's folder.
                const int32_t index = DLL_Define(fileName, function->externalName ? function->externalName->c_str() : "",
                                                 function->callingConvention != 12, function->argCount, kinds,
                                                 function->returnType == 1);
                Extensions().libraryIndex[size_t(function->id)] = index;
                Extensions().kind[size_t(function->id)] = 0;
            }
            int32_t initialiser = -1;
            // The first export that can be defined is used and the other name is not tried.
            for (const char* name : kInitialiserNames) {
                initialiser = DLL_Define(fileName, name, false, 0, nullptr, false);
                if (initialiser >= 0) break;
            }
            // An initialiser is optional: without one the file's functions stay bound and the loop
            // moves on.
            if (initialiser < 0) continue;
            const DLL_RFunction* record = DLL_GetFunction(initialiser);
            if (record == nullptr || record->entry == nullptr) continue;
            // The table lives only for this pass of the loop, so the pointer handed to the
            // initialiser is valid only until that call returns.
            ZMRunnerInterface table;
            RunnerInterface_Fill(&table);
            using InitialiserFn = void (*)(const ZMRunnerInterface*, size_t);
            reinterpret_cast<InitialiserFn>(record->entry)(&table, sizeof table);
        }
    }
}

int32_t Extension_HighestId() { return Extensions().highestId; }
int32_t Extension_LibraryIndexOf(int32_t id) {
    return id >= 0 && size_t(id) < Extensions().libraryIndex.size() ? Extensions().libraryIndex[size_t(id)] : -1;
}
int32_t Extension_KindOf(int32_t id) {
    const std::vector<int32_t>& kind = Extensions().kind;
    return id >= 0 && size_t(id) < kind.size() ? kind[size_t(id)] : -1;
}

bool Extension_CallById(ZMObjectBase* self, ZMObjectBase* other, int32_t id, int argc, RValue* args, RValue* result) {
    if (id < 0 || id > Extensions().highestId || size_t(id) >= Extensions().kind.size()) return false;
    // Slots inside the range that were never bound hold -1 and are refused here. On false the
    // result has not been written.
    if (Extensions().kind[size_t(id)] != 0) return false;
    DLL_Call(self, other, Extensions().libraryIndex[size_t(id)], argc, args, result);
    return true;
}

bool Extension_CallByIndex(ZMObjectBase* self, ZMObjectBase* other, int32_t index, int argc, RValue* args,
                           RValue* result) {
    // An index below the extension base gives a negative id, which Extension_CallById refuses.
    return Extension_CallById(self, other, index - FUNCTION_INDEX_EXTENSION_BASE, argc, args, result);
}

bool Extension_Initialize() {
    if (!RunFileFunctions(true)) return false;
    ReleaseConsole->Output("Done Extension_Initialize\n");
    return true;
}

bool Extension_Finalize() { return RunFileFunctions(false); }

int32_t Extension_PreGraphicsInit(const char* list, const char* exportName, const char* argument) {
    const std::string all = list ? list : "";
    size_t start = 0;
    // For "a|b" the pieces are "a" (start 0, end 1) and "b" (start 2, end 3); start then becomes
    // 4, past the size of 3, and the loop ends. A trailing '|' only yields one more empty piece,
    // which is skipped.
    while (start <= all.size()) {
        size_t end = all.find('|', start);
        if (end == std::string::npos) end = all.size();
        const std::string piece = all.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        // Only files in the program's folder are candidates.
        const char* slash = std::strrchr(piece.c_str(), '/');
        const std::string path = std::string(DLL_ProgramFolder()) + (slash ? slash + 1 : piece.c_str());
        if (!FS_IsFile(path.c_str())) continue;
        // The first file that exists decides the outcome: the result of its call is returned and
        // later pieces are not tried.
        return DLL_LoadAndCall(piece.c_str(), exportName, argument ? argument : "");
    }
    DebugConsole->Output("Failed to initialized extension, tried files: %s.\n", all.c_str());
    return -1;
}

bool Extension_PreScanChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    // Binding walks the package list, so it runs only after a successful load.
    if (!EXTN_Load(chunk, length, file, fileSize)) return false;
    Extension_BindAll();
    return true;
}
