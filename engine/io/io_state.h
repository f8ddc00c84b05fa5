// The io area's one set of run-time state: the open text and binary files,
// the file search, the ini file, the script buffers, the async buffer group,
// the queued game load, the gif records, the high-score table, the machine
// id override of secure saves and the temporary folder. Internal to
// engine/io: included by its .cpp files and by tests.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/file/buffer.h"
#include "engine/file/ini_file.h"
#include "engine/io/buffer/buffer_file.h"

// The whole run-time state of the io area; Io_ResetState() brings it back to
// its start-up values.
struct IoState {
    static constexpr int kFileSlots = 32;

    // The binary files the file_bin builtins open (file_bin_builtins.cpp).
    struct BinSlot {
        std::string name;  // the name as given: writes go to its save mapping
        std::string path;  // the mapped path it was read from
        int mode = 0;      // read, write, or both
        bool inUse = false;
        std::unique_ptr<BufferFile> file;
    } binFiles[kFileSlots];

    // The text files the file_text builtins open (file_text_builtins.cpp).
    struct TextSlot {
        std::string name;
        int state = 0;  // free, read or write
        std::unique_ptr<BufferFile> file;
    } textFiles[kFileSlots];

    // The running file_find_first search (file_system_builtins.cpp).
    struct FileSearch {
        bool active = false;
        std::vector<std::string> names;
        size_t index = 0;
    } fileSearch;

    // The ini file ini_open opened, until ini_close (ini_builtins.cpp).
    std::unique_ptr<IniFile> ini;

    // The script buffers (buffer_table.cpp): made and deleted by the
    // builtins and the engine, freed at shut-down. The lock guards every
    // change of the entries against the async workers; a look-up takes no
    // lock. The entries lie in one block of 32 << k slots, the current one
    // published whole; a table that grows copies its slots into the next
    // block of the chain. Blocks are made once and kept until the state goes
    // (a look-up that still reads an older block reads slots, never freed
    // memory), so the chain takes at most twice the largest table.
    struct Buffers {
        struct Block {
            explicit Block(int32_t slotCount) : size(slotCount), slots(new std::atomic<IBuffer*>[slotCount]) {}
            const int32_t size;
            const std::unique_ptr<std::atomic<IBuffer*>[]> slots;
        };
        std::recursive_mutex lock;  // "Buffer_Alloc"
        std::vector<std::unique_ptr<Block>> chain;  // chain[k] has 32 << k slots
        std::atomic<Block*> current{nullptr};       // null: no entries
        // Event buffers given back (Buffer_FreeReusable) and kept for the
        // next event of the same size (Buffer_CreateFromBytes), under the
        // lock; Buffer_FreeAll deletes them.
        static constexpr int kSpareEventBuffers = 4;
        IBuffer* spareEventBuffers[kSpareEventBuffers] = {};
    } buffers;

    // The async buffer group between buffer_async_group_begin and its end
    // (buffer_async.cpp): the queued saves and loads and the group's options.
    struct BufferAsyncEntry {
        int32_t bufferIndex = -1;
        std::string fileName;
        std::vector<uint8_t> data;  // saves: the bytes taken when queued
        int32_t size = -1;          // loads: bytes to take (-1: all)
        int32_t offset = 0;
        void* userRecord = nullptr;
    };
    struct BufferAsyncGroup {
        std::optional<std::string> open;
        std::vector<BufferAsyncEntry> saves;  // newest first
        std::vector<BufferAsyncEntry> loads;
        std::map<std::string, std::string> options;
    } bufferAsync;

    // The queued game load (game_save.cpp): a buffer the queue owns, or a
    // script's buffer it does not; taken at the end of the frame.
    struct LoadQueue {
        std::unique_ptr<IBuffer> owned;
        IBuffer* buffer = nullptr;
    } loadQueue;

    // The gif records gif_open made, until gif_save (gif_writer.cpp).
    struct GifFrame {
        std::vector<uint8_t> palette;  // 256 RGB triples
        std::vector<uint8_t> indices;  // one per pixel
        int32_t delay = 0;
    };
    struct GifRecord {
        int32_t width = 0;
        int32_t height = 0;
        int32_t background = 0;
        int32_t buffer = -1;
        std::vector<GifFrame> frames;
    };
    std::vector<std::unique_ptr<GifRecord>> gifs;

    // The high-score table (highscore.cpp): read from its file at start-up,
    // changed by the builtins.
    struct Highscores {
        static constexpr int kEntries = 10;
        struct Entry {
            std::string name;
            bool hasName = true;
            int32_t score = 0;
        } entries[kEntries];
        bool changed = false;
    } highscores;

    // The machine id secure saves are tagged with, when set in place of the
    // system's (ds_secure.cpp).
    std::string machineIdOverride;
    bool hasMachineIdOverride = false;

    // The folder temp_directory reports (temp_directory.cpp); empty until
    // first read.
    std::string tempDirectory;
};

IoState& Io_State();
// Brings the whole io area back to its start-up state: closes every file,
// forgets the search, the ini file, the async group, the queued load, the
// gif records and the machine id override, frees every buffer and empties
// the high-score table.
void Io_ResetState();
