// The data file area's state record and its reset.
#include "engine/datafile/datafile_state.h"

#include "engine/file/ini_file.h"

namespace {
DataFileState g_state;
}  // namespace

const uint32_t* const datafile_detail::g_optionFlags = &g_state.options.flags;

DataFileState::DataFileState() = default;
DataFileState::~DataFileState() = default;

DataFileState& DataFile_State() { return g_state; }

void DataFile_ResetState() {
    DataFileState& s = g_state;
    DataFile_Free();
    s.hooks = DataFileHookLists{};
    s.chunkHandlers.clear();
    s.header = GeneralHeader{};
    Options_ResetAll();
    s.language = LanguageState{};
    s.ini = OptionsIniState{};
    s.keptIni.reset();
    s.linkStep = DataFileState::LinkStep{};
}
