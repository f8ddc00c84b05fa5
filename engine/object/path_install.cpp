// Path_Install: hooks the PATH loader and the path step of the motion pass.
#include "engine/host/chunk_loaders.h"
#include "engine/object/frame_passes.h"
#include "engine/object/mp_grid.h"
#include "engine/object/path.h"
#include "engine/object/path_following.h"

void Path_Install() {
    ChunkLoaders_Register(ChunkTag("PATH"), nullptr, Path_LoadChunk);
    FramePassServices& passes = FramePass_Services();
    if (passes.stepPath == nullptr) passes.stepPath = Path_StepPath;
}

void Path_ShutDown() {
    Path_Free();
    MPGrid_FreeAll();
}
