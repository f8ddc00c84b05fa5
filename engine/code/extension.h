// Extension packages: the EXTN chunk of the game data file held in memory
// (packages, their files with the functions scripts call, and their options),
// the look-ups by name, and option decoding.
//
// The package list lives for the whole process (Code_ResetState clears it
// for tests and restarts). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/code/function_table.h"

struct RValue;
class CExtensionPackage;
class ZMObjectBase;

// A text owned by a record; nullopt is "no text" (a 0 offset in the file) and
// never matches a look-up.
using ExtensionText = std::optional<std::string>;

// Argument and result kinds as the data file writes them.
constexpr int32_t EXTENSION_KIND_TEXT = 1;
constexpr int32_t EXTENSION_KIND_NUMBER = 2;
constexpr int EXTENSION_MAX_ARGS = 16;

class CExtensionFunction {
public:
    virtual ~CExtensionFunction() = default;
    int32_t GetArgKind(int position) const {
        return position >= 0 && position < EXTENSION_MAX_ARGS ? argKinds[position] : EXTENSION_KIND_NUMBER;
    }
    void SetArgKind(int position, int32_t kind) {
        if (position >= 0 && position < EXTENSION_MAX_ARGS) argKinds[position] = kind;
    }

    ExtensionText name;
    ExtensionText externalName;
    int32_t callingConvention = 0;
    int32_t id = 0;
    int32_t argCount = -1;
    int32_t argKinds[EXTENSION_MAX_ARGS] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    int32_t returnType = EXTENSION_KIND_NUMBER;
    CExtensionPackage* package = nullptr;  // set while binding
};

class CExtensionFile {
public:
    virtual ~CExtensionFile() = default;
    ExtensionText fileName;
    int32_t kind = 0;
    ExtensionText initFunction;
    ExtensionText finalFunction;
    std::vector<std::unique_ptr<CExtensionFunction>> functions;
};

class CExtensionOption {
public:
    virtual ~CExtensionOption() = default;
    ExtensionText name;
    ExtensionText value;  // base64 as stored in the file
    int32_t kind = 0;     // 0 boolean, 1 number, 2 text
};

class CExtensionPackage {
public:
    CExtensionPackage();  // folder name "temp" + a random 0-998
    virtual ~CExtensionPackage() = default;

    CExtensionFunction* FindFunction(const char* name) const;
    CExtensionOption* FindOption(const char* name) const;

    ExtensionText name;
    ExtensionText version;
    ExtensionText folderName;
    ExtensionText className;
    std::vector<std::unique_ptr<CExtensionFile>> files;
    std::vector<std::unique_ptr<CExtensionOption>> options;
};

// --- chunk -------------------------------------------------------------------
// Reads the EXTN chunk into the package list (replacing any previous list).
// Every count, offset and text is checked against the file: bad data gives
// false with the list left empty.
bool EXTN_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
// The chunk's pre-scan loader: EXTN_Load, then Extension_BindAll.
bool Extension_PreScanChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);

// --- package list ----------------------------------------------------------------
int32_t Extension_PackageCount();
CExtensionPackage* Extension_GetPackage(int32_t index);  // null for empty or out-of-range slots
int32_t Extension_FindPackage(const char* name);
// The id of the first function of that name (from an index made when the
// chunk is read), or -1.
int32_t Extension_FindFunctionId(const char* name);

// --- options ---------------------------------------------------------------------
// Standard-alphabet base64 decoding that stops at '=' or any other character
// outside the alphabet.
std::string Extension_DecodeBase64(const char* text);
// Sets `result` to the decoded option; undefined for a bad index or name.
void Extension_ReadOption(int32_t packageIndex, const char* optionName, RValue* result);
void Extension_GetOptionValue(const char* packageName, const char* optionName, RValue* result);
// A number option's value, 1/0 for a boolean; 0 for a text option or a
// missing package or option.
double Extension_GetOptionReal(const char* packageName, const char* optionName);
// The value as Arg_GetString reads it (frame scratch memory for non-texts).
const char* Extension_GetOptionString(const char* packageName, const char* optionName);

// --- builtins ------------------------------------------------------------------------
BUILTIN(F_ExtensionExists);
BUILTIN(F_ExtensionGetVersion);
BUILTIN(F_ExtensionGetOptions);
BUILTIN(F_ExtensionGetOptionCount);
BUILTIN(F_ExtensionGetOptionNames);
BUILTIN(F_ExtensionGetOptionValue);
