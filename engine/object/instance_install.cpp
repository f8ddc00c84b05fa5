// Instance_Install: the general chunk's highest id, from which the ids of
// new instances continue.
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/object/instance.h"

namespace {

// Ids of new instances continue after the highest one the game file used.
void TakeLastIdFromHeader() { Instance_SetLastId(GeneralInfo_State().highestInstanceId); }

}  // namespace

void Instance_Install() { DataFile_HookLists().headerLoaded.Add(TakeLastIdFromHeader); }
