// The data file area's one set of run-time state: the loaded image and the
// paths worked out from it, the hooks other areas add, the chunk loaders'
// table, the general, options, language and options.ini settings read from
// it, the link step's counts and the compiled code's link record.
// DataFile_State() reaches it; DataFile_ResetState() brings it back to its
// start-up state (tests). Internal to engine/datafile: the area's .cpp files
// and tests include it, public headers do not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/link_record.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"

class IniFile;

struct DataFileState {
    // A counted list of uint32 values inside the image: {uint32 count, values}.
    struct WordList {
        const uint8_t* words = nullptr;
        uint32_t count = 0;
    };
    // The loaded file (data_file.cpp): made by DataFile_Load, freed by
    // DataFile_Free.
    struct LoadedFile {
        std::unique_ptr<uint8_t[]> image;
        size_t size = 0;
        std::string gamePath;
        std::string optionsIniPath;
        std::string debugFilePath;
        std::string workingDirectory;
        std::string error;
        int32_t formatVersion = 0;
        bool hasCode = false;
        WordList strings;
        WordList globalInit;
        WordList gameEnd;
        WordList features;
        const uint8_t* texturePages = nullptr;
        size_t texturePagesLength = 0;
    };
    // The link step's counts and error (link_step.cpp).
    struct LinkStep {
        int32_t formatVersion = 0;
        int32_t variGlobalCount = 0;
        int32_t variInstanceCount = 0;
        std::string error;
    };

    LoadedFile file;
    // What other areas add at their start-up and DataFile_Free keeps: hooks
    // run at reset, header and after the chunks (data_file.h), and the
    // chunk loaders they register (chunk_loaders.cpp; empty until first
    // used, then every tag the data file may hold).
    DataFileHookLists hooks;
    std::vector<ChunkHandler> chunkHandlers;

    // Settings read from the file (general_settings.cpp, options_chunk.cpp,
    // language_chunk.cpp, options_ini.cpp): replaced by each load, read by
    // every area through their accessors; the options.ini file kept for
    // ini_open-style reads.
    GeneralHeader header;
    OptionsState options;
    LanguageState language;
    OptionsIniState ini;
    std::unique_ptr<IniFile> keptIni;

    LinkStep linkStep;
    // The compiled code's link record, made at the first load when compiled
    // code is installed (data_file.cpp). Not set back by the reset: the code
    // layer holds it until Code_FreeLinkData.
    CodeLinkTable linkRecord{};

    DataFileState();
    ~DataFileState();
    DataFileState(const DataFileState&) = delete;
    DataFileState& operator=(const DataFileState&) = delete;
};

DataFileState& DataFile_State();

// Frees the loaded file, forgets the hooks and registered chunk loaders,
// and puts the settings, the options' effects and the link step back.
void DataFile_ResetState();
// Its options part (options_chunk.cpp): the options back to their defaults
// with their effects on the other areas applied.
void Options_ResetAll();
