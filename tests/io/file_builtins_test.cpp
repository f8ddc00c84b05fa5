// Text, binary and ini files and the file-system builtins through the
// function table, over a temporary save area and bundle.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/core/process.h"
#include "engine/io/file_builtins.h"
#include "engine/io/io_state.h"
#include "engine/value/convert.h"
#include "platform/fs/file_handle.h"
#include "tests/support/builtin_call.h"
#include "tests/support/file_area_fixture.h"

namespace fs = std::filesystem;

namespace {

class FileBuiltinsTest : public FileAreaTest {
protected:
    void SetUp() override {
        FileAreaTest::SetUp();
        Function_FreeTable();
        FileBuiltins_Register();
    }
    void TearDown() override {
        // Closes what a test left open, such as the 31 slots of SlotsRunOutAtThirtyOne, before the
        // base class takes down the folders.
        File_CloseAll();
        Io_ResetState();
        Function_FreeTable();
        FileAreaTest::TearDown();
    }
    static CValue Call(const char* name, std::vector<CValue> args = {}) { return CallBuiltinByName(name, std::move(args)); }
    static double Num(const CValue& v) { return RValue_ToReal(v.raw()); }
    static std::string Str(const CValue& v) {
        const char* text = RValue_GetStringOrNull(v.raw());
        return text != nullptr ? text : "<none>";
    }
};

TEST_F(FileBuiltinsTest, TextFilesReadLinesNumbersAndEnds) {
    // The file starts with a UTF-8 byte order mark, which the first read must leave out. The
    // literal is split because "a" and "b" are hex digits and would otherwise be taken into the
    // \xBF escape.
    Put(m_bundle / "t.txt", "\xEF\xBB\xBF" "ab\r\ncd");
    const CValue f = Call("file_text_open_read", {"t.txt"});
    ASSERT_GE(Num(f), 1);
    // Reading a string stops in front of the line break and leaves it there. That is why the
    // end-of-line test is then true, and why file_text_readln is needed to step over the break,
    // which it returns.
    EXPECT_EQ(Str(Call("file_text_read_string", {f})), "ab");
    EXPECT_EQ(Num(Call("file_text_eoln", {f})), 1);
    EXPECT_EQ(Str(Call("file_text_readln", {f})), "\r\n");
    EXPECT_EQ(Str(Call("file_text_read_string", {f})), "cd");
    EXPECT_EQ(Num(Call("file_text_eof", {f})), 1);
    // At the end of the file file_text_readln returns the single byte 0xFF, not an empty string.
    EXPECT_EQ(Str(Call("file_text_readln", {f})), "\xFF");
    Call("file_text_close", {f});

    const CValue n = Call("file_text_open_from_string", {"3.5 2\nx"});
    EXPECT_EQ(Num(Call("file_text_read_real", {n})), 3.5);
    EXPECT_EQ(Num(Call("file_text_read_real", {n})), 2);
    // The first line has no third number, so the read gives 0. The string read after it returns
    // "x" from the second line with no file_text_readln between them.
    EXPECT_EQ(Num(Call("file_text_read_real", {n})), 0);
    EXPECT_EQ(Str(Call("file_text_read_string", {n})), "x");
    EXPECT_EQ(ReportOf([&] { Call("file_text_write_string", {n, "no"}); }), "File not opened for writing.");
    Call("file_text_close", {n});
    ClearDebug();
    // A number is not taken as text. This failure only prints a debug line and returns -1, unlike
    // the write above, which raises an error report.
    EXPECT_EQ(Num(Call("file_text_open_from_string", {7})), -1);
    EXPECT_EQ(DebugText(), "ERROR!!! :: wrong type for filename\n");
    EXPECT_EQ(Num(Call("file_text_open_read", {"missing.txt"})), -1);
}

TEST_F(FileBuiltinsTest, TextFilesWriteLineBreaksAndNumbersOnClose) {
    const CValue f = Call("file_text_open_write", {"out/w.txt"});
    // A lone line feed is written as CR LF, while the CR LF already in the text is not doubled.
    // The folder "out" is made along with the file.
    Call("file_text_write_string", {f, "a\nb\r\nc"});
    Call("file_text_writeln", {f});
    Call("file_text_write_real", {f, 0.1});
    // Numbers are written with six significant digits and a blank after each, so 123456789 becomes
    // "1.23457e+08 " and loses its last digits.
    Call("file_text_write_real", {f, 123456789});
    EXPECT_FALSE(fs::exists(m_save / "out/w.txt"));  // nothing before the close
    Call("file_text_close", {f});
    EXPECT_EQ(Get(m_save / "out/w.txt"), "a\r\nb\r\nc\r\n0.1 1.23457e+08 ");

    Put(m_bundle / "log.txt", "old;");
    // The file exists only in the bundle. Appending starts from the bundle's text but writes the
    // joined result to the save area, and the bundle's own file stays as it was.
    const CValue a = Call("file_text_open_append", {"log.txt"});
    Call("file_text_write_string", {a, "new"});
    Call("file_text_close", {a});
    EXPECT_EQ(Get(m_save / "log.txt"), "old;new");
    EXPECT_EQ(Get(m_bundle / "log.txt"), "old;");
}

TEST_F(FileBuiltinsTest, SlotsRunOutAtThirtyOne) {
    // Slots are numbered from 1, so 0 is not a valid file, as the last check of this test shows.
    for (int i = 1; i <= 31; ++i) ASSERT_EQ(Num(Call("file_text_open_from_string", {"x"})), i);
    CValue last;
    EXPECT_EQ(ReportOf([&] { last = Call("file_text_open_from_string", {"x"}); }),
              "Cannot open another file (maximum exceeded).");
    EXPECT_EQ(Num(last), -1);
    Call("file_text_close", {5});
    // Slot 5 is the only free one at this point, so getting it back proves that closing a file
    // releases its slot.
    EXPECT_EQ(Num(Call("file_text_open_from_string", {"x"})), 5);
    EXPECT_EQ(ReportOf([&] { Call("file_text_close", {0}); }), "Trying to close text file that has not been opened.");
}

TEST_F(FileBuiltinsTest, BinaryFilesReadWriteAndGrow) {
    // The last argument is the mode. As used in this test, 0 reads an existing file, 1 writes a
    // new one, and 2 changes an existing file in place.
    CValue f = Call("file_bin_open", {"b.bin", 1});
    for (int v : {1, 2, 3}) Call("file_bin_write_byte", {f, v});
    EXPECT_EQ(ReportOf([&] { Call("file_bin_read_byte", {f}); }), "Error reading byte.");
    Call("file_bin_close", {f});
    EXPECT_EQ(Get(m_save / "b.bin"), "\x01\x02\x03");

    f = Call("file_bin_open", {"b.bin", 0});
    EXPECT_EQ(Num(Call("file_bin_size", {f})), 3);
    for (int v : {1, 2, 3}) EXPECT_EQ(Num(Call("file_bin_read_byte", {f})), v);
    CValue fourth;
    // Reading past the third byte is reported, but the call still returns, with 0. A script cannot
    // tell that from a real zero byte by the value alone.
    EXPECT_EQ(ReportOf([&] { fourth = Call("file_bin_read_byte", {f}); }), "Error reading byte.");
    EXPECT_EQ(Num(fourth), 0);
    Call("file_bin_close", {f});

    f = Call("file_bin_open", {"b.bin", 2});
    Call("file_bin_seek", {f, 1});
    // Only the low eight bits are stored: 300 is 256 + 44 and leaves 0x2C, and the -1 written
    // below leaves 0xFF.
    Call("file_bin_write_byte", {f, 300});
    // Seeking past the end is allowed. The write at 10 then grows the file from 3 to 11 bytes and
    // fills positions 3 to 9 with seven zeros.
    Call("file_bin_seek", {f, 10});
    Call("file_bin_write_byte", {f, -1});
    EXPECT_EQ(Num(Call("file_bin_position", {f})), 11);
    Call("file_bin_close", {f});
    EXPECT_EQ(Get(m_save / "b.bin"), std::string("\x01\x2C\x03", 3) + std::string(7, '\0') + "\xFF");
    // The closed file's number is refused, although it was valid a moment ago.
    EXPECT_EQ(ReportOf([&] { Call("file_bin_position", {f}); }), "File is not opened.");

    // A file only in the bundle is written back into the save area.
    Put(m_bundle / "ro.bin", "xyz");
    f = Call("file_bin_open", {"ro.bin", 2});
    // Mode 2 starts at position 0 and keeps the rest of the file, so this replaces the first byte
    // only.
    Call("file_bin_write_byte", {f, 'X'});
    Call("file_bin_close", {f});
    EXPECT_EQ(Get(m_save / "ro.bin"), "Xyz");
    EXPECT_EQ(Get(m_bundle / "ro.bin"), "xyz");
}

TEST_F(FileBuiltinsTest, CloseReportsAFailedWriteAndKeepsTheOldFile) {
    Put(m_save / "keep.bin", "old");
    const CValue f = Call("file_bin_open", {"keep.bin", 1});
    for (int i = 0; i < 100; ++i) Call("file_bin_write_byte", {f, i});
    // Set after the writes and before the close, because the close is what puts the data on disk.
    // The file asked for 100 bytes, so the write cannot complete, and the old content must survive
    // it.
    FS_SimulateFullDisk(10);
    EXPECT_EQ(Num(Call("file_bin_close", {f})), -1);
    // Ends the simulated failure before the next step. The setting lies outside the fixture, so
    // leaving it on would reach into later tests.
    FS_SimulateFullDisk(-1);
    EXPECT_EQ(Get(m_save / "keep.bin"), "old");

    Call("ini_open", {"opts.ini"});
    Call("ini_write_real", {"s", "k", 1});
    FS_SimulateFullDisk(0);
    EXPECT_EQ(Num(Call("ini_close")), -1);
    FS_SimulateFullDisk(-1);
    // There was no opts.ini before, so a failed close must not leave an empty or partial one
    // behind.
    EXPECT_FALSE(fs::exists(m_save / "opts.ini"));
}

TEST_F(FileBuiltinsTest, IniFilesReadWriteAndCloseToText) {
    Put(m_bundle / "game.ini", "[Opt]\r\nVol = 0.5 ; loud\r\nName=\"Ann;B\"\r\n");
    Call("ini_open", {"game.ini"});
    // In a bare value the text from the semicolon on is a comment, so 0.5 is read. Inside quotes
    // the semicolon belongs to the value, as "Ann;B" shows.
    EXPECT_EQ(Num(Call("ini_read_real", {"Opt", "Vol", 9})), 0.5);
    EXPECT_EQ(Str(Call("ini_read_string", {"Opt", "Name", ""})), "Ann;B");
    // Section and key names are case-sensitive, so this look-up misses. The default comes back as
    // text even though it was given as a number.
    EXPECT_EQ(Str(Call("ini_read_string", {"opt", "name", 12})), "12");
    EXPECT_EQ(Num(Call("ini_key_exists", {"Opt", "Vol"})), 1);
    EXPECT_EQ(Num(Call("ini_section_exists", {"Nope"})), 0);
    Call("ini_write_real", {"Opt", "Count", 3});
    Call("ini_key_delete", {"Opt", "Name"});
    // Closing returns the same text that it writes to the file. The file is written anew and not
    // patched: the comment is gone, each value is in quotes, a real has six decimals, and the new
    // key stands before the older one.
    EXPECT_EQ(Str(Call("ini_close")), "[Opt]\r\nCount=\"3.000000\"\r\nVol=\"0.5\"\r\n");
    EXPECT_EQ(Get(m_save / "game.ini"), "[Opt]\r\nCount=\"3.000000\"\r\nVol=\"0.5\"\r\n");
    EXPECT_EQ(Get(m_bundle / "game.ini"), "[Opt]\r\nVol = 0.5 ; loud\r\nName=\"Ann;B\"\r\n");

    // Reopened from the save area; the flush command writes at once.
    Call("ini_open", {"game.ini"});
    EXPECT_EQ(Num(Call("ini_read_real", {"Opt", "Count", 0})), 3);
    Call("ini_section_delete", {"Opt"});
    // This section, key and value together are a command and are not stored. The file is empty
    // afterwards because its only section was deleted just before.
    Call("ini_write_string", {"SYSTEM_COMMAND", "INI_FILE_FLUSH", "NOW"});
    EXPECT_EQ(Get(m_save / "game.ini"), "");
    Call("ini_close");

    Call("ini_open_from_string", {"[a]\nb=c\n"});
    EXPECT_EQ(Str(Call("ini_read_string", {"a", "b", ""})), "c");
    Call("ini_write_string", {"a", "b", "d"});
    // An ini opened from a string has no file behind it, so the text returned by the close is how
    // the changes are obtained. Closing again with nothing open returns an empty string.
    EXPECT_EQ(Str(Call("ini_close")), "[a]\r\nb=\"d\"\r\n");
    EXPECT_EQ(Str(Call("ini_close")), "");
    // The default of 4 does not prevent the error: it stands in for a missing key, not for a
    // missing ini. Reading, writing and deleting each have a message of their own.
    EXPECT_EQ(ReportOf([&] { Call("ini_read_real", {"a", "b", 4}); }), "Trying to read from undefined INI file");
    EXPECT_EQ(ReportOf([&] { Call("ini_write_real", {"a", "b", 4}); }), "Trying to write to undefined INI file");
    EXPECT_EQ(ReportOf([&] { Call("ini_key_delete", {"a", "b"}); }), "Trying to change undefined INI file");
}

TEST_F(FileBuiltinsTest, FilesAndFoldersInTheSaveArea) {
    Put(m_bundle / "shipped.txt", "s");
    EXPECT_EQ(Num(Call("file_exists", {"shipped.txt"})), 1);
    // Deleting works on the save area only, so a file that is just in the bundle gives 0 and
    // stays.
    EXPECT_EQ(Num(Call("file_delete", {"shipped.txt"})), 0);
    EXPECT_TRUE(fs::exists(m_bundle / "shipped.txt"));
    // The result codes differ between these builtins: a copy gives 0 on success and -1 on failure,
    // while renaming and deleting give 1 on success.
    EXPECT_EQ(Num(Call("file_copy", {"shipped.txt", "copies/c.txt"})), 0);
    EXPECT_EQ(Get(m_save / "copies/c.txt"), "s");
    EXPECT_EQ(Num(Call("file_rename", {"copies/c.txt", "copies/d.txt"})), 1);
    EXPECT_EQ(Num(Call("file_exists", {"copies/d.txt"})), 1);
    EXPECT_EQ(Num(Call("file_delete", {"copies/d.txt"})), 1);
    ClearDebug();
    EXPECT_EQ(Num(Call("file_copy", {"nowhere.txt", "x.txt"})), -1);
    EXPECT_EQ(DebugText(), "Unable to open source file nowhere.txt\n");

    EXPECT_EQ(Num(Call("directory_create", {"a/b/c"})), 1);
    EXPECT_EQ(Num(Call("directory_exists", {"a/b"})), 1);
    Put(m_save / "a/b/c/f.txt", "f");
    fs::create_directories(m_root / "outside");
    Put(m_root / "outside/keep.txt", "k");
    // Puts a link to a folder outside the save area into the tree about to be destroyed. A
    // deletion that followed it would take keep.txt with it.
    fs::create_directory_symlink(m_root / "outside", m_save / "a/b/link");
    Call("directory_destroy", {"a"});
    EXPECT_FALSE(fs::exists(m_save / "a"));
    EXPECT_EQ(Get(m_root / "outside/keep.txt"), "k");  // links are removed, never followed
    Call("directory_destroy", {"."});                   // the save area's root stays
    Call("directory_destroy", {m_root.c_str()});        // and nothing outside it goes
    EXPECT_TRUE(fs::exists(m_save));
    EXPECT_TRUE(fs::exists(m_root / "outside"));
}

TEST_F(FileBuiltinsTest, FindListsTheSaveAreaFirstAndFiltersFolders) {
    Put(m_save / "lv/b.dat", "");
    Put(m_save / "lv/a.dat", "");
    Put(m_bundle / "lv/a.dat", "");
    Put(m_bundle / "lv/c.dat", "");
    Put(m_bundle / "lv/c.txt", "");
    // A folder whose name fits the pattern "*.dat", to show that names alone do not decide what is
    // listed.
    fs::create_directories(m_save / "lv/sub.dat");
    std::vector<std::string> names;
    // An empty string marks the end of the list. An argument of 0 asks for plain files only.
    for (CValue n = Call("file_find_first", {"lv/*.dat", 0}); Str(n) != ""; n = Call("file_find_next")) {
        names.push_back(Str(n));
    }
    // "a.dat" is in both places but is listed once, and "c.dat", found only in the bundle, comes
    // after the save area's names. "b.dat" was made first, yet it follows "a.dat".
    EXPECT_EQ(names, (std::vector<std::string>{"a.dat", "b.dat", "c.dat"}));
    EXPECT_EQ(Str(Call("file_find_next")), "");
    EXPECT_EQ(Str(Call("file_find_first", {"lv/sub*", 0})), "");
    // 16 is the attribute for folders: with it the same pattern finds the folder that 0 left out.
    // file_attributes below tests for the same value.
    EXPECT_EQ(Str(Call("file_find_first", {"lv/sub*", 16})), "sub.dat");
    Call("file_find_close");
    EXPECT_EQ(Str(Call("file_find_next")), "");
    EXPECT_EQ(Num(Call("file_attributes", {"lv/sub.dat", 16})), 16);
}

TEST_F(FileBuiltinsTest, FileNameParts) {
    // These builtins work on the text of the name alone. Changing the extension cuts at the dot
    // and adds the new one as given, so "png" makes "apng", but a name with no dot gets one added.
    // The extension runs from the last dot of the whole path, even one in a folder's name, which
    // gives ".v2/file".
    const struct {
        const char* builtin;
        std::vector<CValue> args;
        const char* result;
    } cases[] = {
        {"filename_change_ext", {"a.txt", ".png"}, "a.png"},
        {"filename_change_ext", {"a.txt", "png"}, "apng"},
        {"filename_change_ext", {"a.txt", ""}, "a"},
        {"filename_change_ext", {"readme", "png"}, "readme.png"},
        {"filename_change_ext", {"readme", ".png"}, "readme.png"},
        {"filename_name", {"C:\\x\\y.txt"}, "y.txt"},
        {"filename_ext", {"C:\\x\\y.txt"}, ".txt"},
        {"filename_ext", {"dir.v2/file"}, ".v2/file"},
        {"filename_drive", {"C:\\x\\y.txt"}, "C:"},
        {"filename_drive", {"/x/y.txt"}, ""},
        {"filename_dir", {"C:\\x\\y.txt"}, "C:\\x"},
        {"filename_path", {"C:\\x\\y.txt"}, "C:\\x\\"},
        {"filename_path", {""}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Str(Call(c.builtin, c.args)), c.result) << c.builtin;
    Put(m_save / "here.txt", "");
    // A bare name has no folder part to cut out, so the folder where the file was found is
    // returned. The path form differs from the folder form only by the slash at its end.
    EXPECT_EQ(Str(Call("filename_dir", {"here.txt"})), m_save.string());
    EXPECT_EQ(Str(Call("filename_path", {"here.txt"})), m_save.string() + "/");
    // Uses the count itself as the index, so the check does not depend on a fixed number of
    // command-line arguments.
    EXPECT_EQ(Str(Call("parameter_string", {Num(Call("parameter_count"))})), "");
}

}  // namespace
