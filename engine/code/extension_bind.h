// Binding of the extension packages' library functions to their ids, the
// library initialisers, and the init and final functions run at game start
// and game end. Main thread only.
#pragma once

#include <cstdint>

struct RValue;
class ZMObjectBase;

// Defines every library function of the bound packages, fills the id tables
// and calls each library's initialiser with the runner interface.
void Extension_BindAll();
// Highest bound id (0 when none) and the id's library index and kind
// (0 a library function, -1 none).
int32_t Extension_HighestId();
int32_t Extension_LibraryIndexOf(int32_t id);
int32_t Extension_KindOf(int32_t id);

bool Extension_CallById(ZMObjectBase* self, ZMObjectBase* other, int32_t id, int argc, RValue* args, RValue* result);
bool Extension_CallByIndex(ZMObjectBase* self, ZMObjectBase* other, int32_t index, int argc, RValue* args,
                           RValue* result);

// Game start and game end: each file's init or final function, a script
// "tsk_Script_<name>" or a library function of the same package. False stops
// the step after reporting a missing function.
bool Extension_Initialize();
bool Extension_Finalize();
// Loads the first listed library ('|'-separated) found in the program's
// folder and calls its export with the text; 0, or -1 when none is found.
int32_t Extension_PreGraphicsInit(const char* list, const char* exportName, const char* argument);

// True when a file name's extension begins with "tsk" (a script file).
bool Extension_IsScriptFile(const char* fileName);
