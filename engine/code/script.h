// Scripts: the script table loaded from the data file's script chunk, look-ups
// by index, name, compiled function and code index, preparing the scripts and
// running the script files' initialisers, running a script with arguments, and
// the script execution builtins.
//
// Script i is function index 100000 + i. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/code/code_link.h"
#include "engine/code/function_table.h"
#include "engine/code/link_record.h"

struct RValue;
class CCode;
class ZMObjectBase;

// Reference type of script references (kind 15 values).
constexpr int32_t REF_TYPE_SCRIPT = 0x1000006;
// Bit 31 of a script's code index: the script is a constructor.
constexpr uint32_t SCRIPT_CONSTRUCTOR_FLAG = 0x80000000u;

struct CScript {
    CScript() = default;
    virtual ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // With compiled code: the code-table entry at the code index; else, with
    // a code chunk, a code object. False when neither applies or the code
    // index is outside the table.
    bool Prepare();
    CCode* GetCode() const { return m_code; }
    // The compiled function, when the entry has the script signature.
    CompiledScriptFunction CompiledFunction() const;

    CodeLink<CCode> m_code;  // (engine/code/code_link.h)
    // Compiled code: its code-table entry (a link too: function slots
    // remember the script they reached by the link generation).
    CodeLink<const CodeTableEntry> m_entry;
    ZMObjectBase* m_statics = nullptr;
    uint32_t m_codeIndex = 0;  // bit 31: constructor
    const char* m_name = nullptr;
    int32_t m_second = 0;
};

// --- table ----------------------------------------------------------------------
// Writes "Script_Init called with Script_Main_number %d\n" and frees any table.
void Script_Init();
// Writes "Script_Free called with %d and global %d\n", frees the table and the
// global initialisers.
void Script_Free();
// Reads the script chunk: uint32 count, then count uint32 file offsets of
// records (0: empty slot); a record is {uint32 name offset, uint32 code
// index}. Offsets are from the start of the file image. False (table empty)
// when anything does not fit in the chunk or the file.
bool SCPT_Load(const uint8_t* chunk, size_t chunkSize, const uint8_t* file, size_t fileSize);
// Adds a script record at the end of the table (loaders, tests). The name is
// copied. Returns its index.
int32_t Script_Add(const char* name, uint32_t codeIndex);

int32_t Script_GetCount();
CScript* Script_GetByIndex(int32_t index);
// The script table itself, by index (entries may be null). The object stays
// the same for the whole process, so a caller may keep the reference and
// read it on every call, as the interpreter's call entries do.
const std::vector<CScript*>& Script_Table();
// `index` may be i or 100000 + i.
bool Script_Exists(int32_t index);
// Index of the last record named exactly `name`, else -1.
int32_t Script_FindIndexByName(const char* name);
// 100000 + index of the last record named "tsk_Script_" + name or name, else -1.
int32_t Script_FindByName(const char* name);
CScript* Script_FindByFunction(CompiledScriptFunction function);
CScript* Script_FindByCodeIndex(int32_t codeIndex);
// The record's name without "tsk_Script_", or "<undefined>".
const char* Script_GetName(int32_t index);

// --- preparing and running --------------------------------------------------------
// Prepares every script, then makes and runs the script files' initialisers
// (`globalCodeIndices`, with the global object as self and other), stopping
// when the pending room change ends the game. False after reporting
// "COMPILATION ERROR in Script: %s\n%s" for a script that cannot be prepared.
bool Script_Prepare(const int32_t* globalCodeIndices, int32_t globalCount);
int32_t Script_GlobalInitCount();

// Runs script `index` (i or 100000 + i) with `argc` values. False when there is
// no such script (the result is left alone).
bool Script_Perform(int32_t index, ZMObjectBase* self, ZMObjectBase* other, int32_t argc, RValue* result,
                    RValue* args);

// --- builtins -----------------------------------------------------------------------
BUILTIN(F_ScriptExecute);
BUILTIN(F_ScriptExecuteExt);
BUILTIN(F_ScriptExists);
BUILTIN(F_ScriptGetName);
BUILTIN(F_CopyStatic);
// Registers script_execute, script_execute_ext, script_exists and
// script_get_name (the resource category calls this).
void Script_RegisterBuiltins();
