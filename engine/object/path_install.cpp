// Path_Install: hooks the PATH loader.
#include "engine/datafile/chunk_loaders.h"
#include "engine/object/path.h"
#include "engine/object/path_following.h"

void Path_Install() {
    ChunkLoaders_Register(ChunkTag("PATH"), nullptr, Path_LoadChunk);
}
