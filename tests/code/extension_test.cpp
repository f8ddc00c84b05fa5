// Extension packages, binding and native calls, against a writer-made EXTN
// chunk and the test extension library built beside this program.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/core_state.h"
#include "engine/code/calling.h"
#include "engine/code/code_state.h"
#include "engine/code/dll.h"
#include "engine/code/extension.h"
#include "engine/code/extension_bind.h"
#include "engine/code/function_table.h"
#include "engine/code/runner_interface.h"
#include "engine/code/script_value.h"
#include "engine/core/console.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/sandbox.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/datafile_state.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "tests/support/chunk_find.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/datafile.h"

namespace {

using namespace datafile;

// Builds one function record for the chunk. In these kinds 1 is a text and 2 a number, for
// arguments and result alike; DLL_Define in the tests below takes 0 for a number and 1 for a text
// instead.
ExtensionFunction Fn(const char* name, uint32_t id, const char* external, std::vector<uint32_t> args,
                     uint32_t returnType = 2) {
    ExtensionFunction f;
    f.name = name;
    f.id = id;
    f.externalName = external;
    f.argumentKinds = std::move(args);
    f.returnType = returnType;
    return f;
}

// The value is stored as text whatever its kind; the loaded package turns it into a number,
// boolean or text when it is read.
ExtensionOption Opt(const char* name, const char* value, uint32_t kind, bool encoded = false) {
    ExtensionOption o;
    o.name = name;
    o.value = value;
    o.kind = kind;
    o.valueIsEncoded = encoded;
    return o;
}

// The standard fixture: package "Tests" (the test library, ids 0..10, one
// gap at 7), an empty slot, package "Zumo" in the "ZumoGames" folder, and a
// package whose library is missing.
std::vector<std::optional<ExtensionPackage>> StandardPackages(const std::string& library) {
    ExtensionPackage tests;
    tests.folderName = "Tests";
    tests.name = "Tests";
    tests.version = "1.2.3";
    ExtensionFile file;
    file.fileName = library;
    file.initFunction = "tx_game_start";
    file.finalFunction = "tx_game_end";
    // The ids run from 0 to 16 without 7, which leaves a hole in the id table. Id 12 names an
    // export the library does not have, and ids 15 and 16 are the same exports that the file names
    // as its start and end functions.
    file.functions = {
        Fn("tx_add", 0, "tx_add", {2, 2}),
        Fn("tx_length", 1, "tx_length", {1}),
        Fn("tx_greet", 2, "tx_greet", {1, 2}, 1),
        Fn("tx_null_text", 3, "tx_null_text", {}, 1),
        Fn("tx_sum6", 4, "tx_sum6", {2, 2, 2, 2, 2, 2}),
        Fn("tx_argc", 5, "tx_argc", {}),
        Fn("tx_interface_size", 6, "tx_interface_size", {}),
        Fn("tx_option_real", 8, "tx_option_real", {1, 1}),
        Fn("tx_calls", 9, "tx_calls", {}),
        Fn("tx_number_seen", 10, "tx_number_seen", {2}),
        Fn("tx_memory_roundtrip", 11, "tx_memory_roundtrip", {}),
        Fn("tx_missing_export", 12, "tx_missing_export", {2}),
        Fn("tx_started", 13, "tx_started", {}),
        Fn("tx_finished", 14, "tx_finished", {}),
        Fn("tx_game_start", 15, "tx_game_start", {}),
        Fn("tx_game_end", 16, "tx_game_end", {}),
    };
    // The empty second entry still counts as a file once loaded: it becomes a record without a
    // file name.
    tests.files = {file, std::nullopt};
    // Six slots with one empty at index 4. The values are chosen for their decoding: "True"
    // against "true" for booleans, and an encoded text with a character outside the alphabet.
    tests.options = {Opt("Speed", "2.5", ExtensionOption::kNumber), Opt("On", "True", ExtensionOption::kBoolean),
                     Opt("Lower", "true", ExtensionOption::kBoolean), Opt("Name", "Vantor", ExtensionOption::kText),
                     std::nullopt, Opt("Broken", "SGVs*bG8=", ExtensionOption::kText, true)};

    ExtensionPackage zumo;
    zumo.folderName = "ZumoGames";
    zumo.name = "Zumo";
    ExtensionFile zumoFile;
    zumoFile.fileName = library;
    // The script name differs from the export name, and the id lies far beyond those of the first
    // package. The function can be found by name, yet its id stays unbound because of the
    // package's folder.
    zumoFile.functions = {Fn("zumo_add", 40, "tx_add", {2, 2})};
    zumo.files = {zumoFile};

    ExtensionPackage missing;
    missing.folderName = "Missing";
    missing.name = "Missing";
    ExtensionFile missingFile;
    missingFile.fileName = "no_such_library.so";
    missingFile.functions = {Fn("missing_call", 20, "anything", {2})};
    missing.files = {missingFile};

    ExtensionPackage second = tests;  // same name: the first slot wins
    // Without files the copy adds no second set of the same function ids, and its other version
    // number would show up if a look-up by name picked this slot.
    second.files.clear();
    second.version = "9";
    return {tests, std::nullopt, zumo, missing, second};
}

// Runs the extension code on a chunk written in memory. Load sends the packages through the
// registered pre-scan handler, after which tests call by id or through builtins. TearDown resets
// the code, core and datafile state before the base fixture's own clean-up, so each test loads its
// packages anew.
class ExtensionTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        ChunkLoaders_Register(ChunkTag("EXTN"), Extension_PreScanChunk, nullptr);
        // Set here and again in TearDown, because the switch is process-wide and would make plain
        // calls in a later test yield 0.
        Process_Settings().extensionCallsDisabled = false;
    }
    void TearDown() override {
        Process_Settings().extensionCallsDisabled = false;
        Code_ResetState();
        Core_ResetState();
        DataFile_ResetState();
        ValueTest::TearDown();
    }
    // Writes the packages and runs the EXTN pre-scan loader of the dispatch
    // table over the file image.
    bool Load(const std::vector<std::optional<ExtensionPackage>>& packages) {
        DataFileWriter writer;
        writer.WriteExtensions(packages);
        writer.WriteStrings();
        // The image is kept in a member, so its bytes outlive this call.
        m_image = writer.Finish();
        uint32_t length = 0;
        const uint8_t* chunk = FindChunk(m_image, "EXTN", &length);
        const ChunkHandler* handler = ChunkLoaders_Find(ChunkTag("EXTN"));
        // A missing chunk or handler gives the same false as a chunk the loader refused.
        if (chunk == nullptr || handler == nullptr || handler->preScan == nullptr) return false;
        return handler->preScan(chunk, length, m_image.data(), m_image.size());
    }
    // Calls by id and expects a real back. The result starts as undefined, so a call that is
    // skipped must still write a real 0 to pass. The return value of Extension_CallById is ignored
    // here; tests that care about it call the function themselves.
    double CallNumber(int32_t id, std::vector<RValue> args) {
        RValue result;
        RValue_InitUndefined(&result);
        Extension_CallById(nullptr, nullptr, id, int(args.size()), args.data(), &result);
        EXPECT_EQ(RValue_Kind(&result), VALUE_REAL);
        return result.real;
    }
    static RValue Num(double d) {
        RValue v;
        RValue_InitReal(&v, d);
        return v;
    }
    // Owns one text value for a scope. Tests put copies of value into argument lists and do not
    // free those, so a list must not be used after its Str is gone.
    struct Str {
        explicit Str(const char* text) {
            RValue_InitUndefined(&value);
            RValue_SetString(&value, text);
        }
        ~Str() { RValue_FreeIfNeeded(&value); }
        RValue value;
    };
    std::vector<uint8_t> m_image;
    // A bare file name; tests that need the full path put DLL_ProgramFolder() in front.
    const std::string m_library = VANTOR_TEST_EXTENSION_FILE;
};

TEST_F(ExtensionTest, LoadsPackagesAndAnswersLookUps) {
    ASSERT_TRUE(Load(StandardPackages(m_library)));
    EXPECT_EQ(Extension_PackageCount(), 5);
    // An empty slot counts towards the package count and keeps its index, which is why "Zumo" is
    // found at 2 and not at 1.
    EXPECT_EQ(Extension_GetPackage(1), nullptr);
    EXPECT_EQ(Extension_FindPackage("Tests"), 0);
    EXPECT_EQ(Extension_FindPackage("Zumo"), 2);
    // Package names are matched with regard to case.
    EXPECT_EQ(Extension_FindPackage("tests"), -1);
    EXPECT_EQ(*Extension_GetPackage(0)->version, "1.2.3");
    EXPECT_EQ(Extension_GetPackage(0)->files.size(), 2u);
    EXPECT_FALSE(Extension_GetPackage(0)->files[1]->fileName.has_value());
    EXPECT_EQ(Extension_FindFunctionId("tx_greet"), 2);
    EXPECT_EQ(Extension_FindFunctionId("zumo_add"), 40);
    EXPECT_EQ(Extension_FindFunctionId("nothing"), -1);
    // Extension functions share the index space of the function table: the index is the base plus
    // the function's id, here 1.
    EXPECT_EQ(Function_IndexOf("tx_length"), FUNCTION_INDEX_EXTENSION_BASE + 1);
    const CExtensionFunction* greet = Extension_GetPackage(0)->FindFunction("tx_greet");
    ASSERT_NE(greet, nullptr);
    EXPECT_EQ(greet->argCount, 2);
    EXPECT_EQ(greet->GetArgKind(0), 1);
    // The function has two arguments; asking for a kind beyond them gives the number kind.
    EXPECT_EQ(greet->GetArgKind(20), EXTENSION_KIND_NUMBER);
    EXPECT_EQ(greet->returnType, 1);
    // The function points back to the loaded package that owns it.
    EXPECT_EQ(greet->package, Extension_GetPackage(0));
}

TEST_F(ExtensionTest, DecodesOptionsByKind) {
    ASSERT_TRUE(Load(StandardPackages(m_library)));
    RValue v;
    RValue_InitUndefined(&v);
    Extension_ReadOption(0, "Speed", &v);
    EXPECT_EQ(RValue_Kind(&v), VALUE_REAL);
    EXPECT_DOUBLE_EQ(v.real, 2.5);
    Extension_ReadOption(0, "On", &v);
    EXPECT_EQ(RValue_Kind(&v), VALUE_BOOL);
    EXPECT_EQ(v.real, 1.0);
    Extension_ReadOption(0, "Lower", &v);  // only "True" is true
    EXPECT_EQ(v.real, 0.0);
    Extension_ReadOption(0, "Name", &v);
    ASSERT_EQ(RValue_Kind(&v), VALUE_STRING);
    EXPECT_STREQ(RValue_GetStringOrNull(&v), "Vantor");
    Extension_ReadOption(0, "Broken", &v);  // decoding stops at '*'
    // The four characters before the '*' carry 24 bits, which are three whole bytes; what follows
    // the '*' is ignored.
    EXPECT_STREQ(RValue_GetStringOrNull(&v), "Hel");
    Extension_ReadOption(0, "Absent", &v);
    EXPECT_EQ(RValue_Kind(&v), VALUE_UNDEFINED);
    // Index 7 lies beyond the five slots and gives undefined, just like an option name that does
    // not exist.
    Extension_ReadOption(7, "Speed", &v);
    EXPECT_EQ(RValue_Kind(&v), VALUE_UNDEFINED);
    EXPECT_DOUBLE_EQ(Extension_GetOptionReal("Tests", "Speed"), 2.5);
    EXPECT_DOUBLE_EQ(Extension_GetOptionReal("Tests", "On"), 1.0);
    // Read as a real, a text that is no number gives 0, the same answer as for an unknown package.
    EXPECT_DOUBLE_EQ(Extension_GetOptionReal("Tests", "Name"), 0.0);
    EXPECT_DOUBLE_EQ(Extension_GetOptionReal("Nobody", "Speed"), 0.0);
    EXPECT_STREQ(Extension_GetOptionString("Tests", "Name"), "Vantor");
    // Read as a text, a number is written with two decimals, and an absent option becomes the word
    // "undefined", not a null pointer.
    EXPECT_STREQ(Extension_GetOptionString("Tests", "Speed"), "2.50");
    EXPECT_STREQ(Extension_GetOptionString("Tests", "Absent"), "undefined");
    RValue_FreeIfNeeded(&v);
}

TEST_F(ExtensionTest, Base64DecodingStopsOutsideTheAlphabet) {
    EXPECT_EQ(Extension_DecodeBase64("SGVsbG8="), "Hello");
    EXPECT_EQ(Extension_DecodeBase64("SGVsbG8"), "Hello");
    // The space ends the decoding after three characters. They hold 18 bits, so two whole bytes
    // come out and the two bits left over are dropped.
    EXPECT_EQ(Extension_DecodeBase64("SGV sbG8="), "He");
    EXPECT_EQ(Extension_DecodeBase64(""), "");
    EXPECT_EQ(Extension_DecodeBase64(nullptr), "");
}

// Damages one field at a time in a good image. The loader must refuse the chunk and must not leave
// packages behind from a load that got part of the way.
TEST_F(ExtensionTest, RejectsCorruptChunksWithoutReadingOutside) {
    DataFileWriter writer;
    writer.WriteExtensions(StandardPackages(m_library));
    writer.WriteStrings();
    const std::vector<uint8_t> good = writer.Finish();
    uint32_t length = 0;
    // Kept as an offset, not a pointer, so that it fits every copy of the image made below.
    const size_t at = size_t(FindChunk(good, "EXTN", &length) - good.data());
    struct Case {
        const char* what;
        size_t offset;  // from the chunk data
        uint32_t value;
    };
    // Word 0 of the chunk is the package count and word 1 the first package's offset in the file.
    // 0xFFFFFFF0 lies so near the top that adding 16 in 32 bits wraps to 0, which a check on the
    // sum would accept. The last byte is inside the file, but no package record fits there.
    const Case cases[] = {
        {"package count beyond the chunk", 0, 0x10000000},
        {"package offset beyond the file", 4, 0xFFFFFFF0},
        {"package offset at the last byte", 4, uint32_t(good.size() - 1)},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> image = good;
        // memcpy, because the offset need not be aligned for a 32-bit write.
        std::memcpy(&image[at + c.offset], &c.value, 4);
        EXPECT_FALSE(EXTN_Load(image.data() + at, length, image.data(), image.size())) << c.what;
        EXPECT_EQ(Extension_PackageCount(), 0) << c.what;
    }
    // A text offset whose text runs to the end of the file without a zero.
    std::vector<uint8_t> image = good;
    uint32_t package = 0;
    std::memcpy(&package, &image[at + 4], 4);
    // The added byte is not zero and is the last of the file, so a text starting there has no end
    // inside the image.
    image.push_back('x');
    const uint32_t last = uint32_t(image.size() - 1);
    // Replaces the second word of the package record, a text offset, with the position of that
    // byte.
    std::memcpy(&image[package + 4], &last, 4);
    EXPECT_FALSE(EXTN_Load(image.data() + at, length, image.data(), image.size()));
    // An empty chunk of zero packages is fine.
    const uint32_t zero = 0;
    // The single zero word serves as chunk and as whole file at once.
    EXPECT_TRUE(EXTN_Load(reinterpret_cast<const uint8_t*>(&zero), 4, reinterpret_cast<const uint8_t*>(&zero), 4));
    EXPECT_EQ(Extension_FindPackage("Tests"), -1);
}

TEST_F(ExtensionTest, CallsLibraryFunctionsWithEachArgumentForm) {
    ASSERT_TRUE(Load(StandardPackages(m_library)));
    EXPECT_DOUBLE_EQ(CallNumber(0, {Num(2), Num(3.5)}), 5.5);
    {
        Str text("four");
        EXPECT_DOUBLE_EQ(CallNumber(1, {text.value}), 4);
        // A text passed to a number argument arrives as 0.0.
        EXPECT_DOUBLE_EQ(CallNumber(10, {text.value}), 0.0);
    }
    EXPECT_DOUBLE_EQ(CallNumber(1, {Num(7)}), -1);  // a number for a text: null pointer
    EXPECT_DOUBLE_EQ(CallNumber(0, {Num(2)}), 0.0);  // wrong count: nothing called
    // More than four arguments are accepted because all six are numbers. A plain sum would be 7,
    // not 27.
    EXPECT_DOUBLE_EQ(CallNumber(4, {Num(1), Num(1), Num(1), Num(1), Num(1), Num(2)}), 27);
    // The function is declared without arguments, yet all three arrive: 13 is the first argument,
    // 10, plus the count, 3.
    EXPECT_DOUBLE_EQ(CallNumber(5, {Num(10), Num(0), Num(0)}), 13);  // builtin signature: any count
    EXPECT_DOUBLE_EQ(CallNumber(11, {}), 1);  // runner interface memory slots
    {
        Str name("you");
        std::vector<RValue> args = {name.value, Num(3)};
        RValue result;
        RValue_InitUndefined(&result);
        EXPECT_TRUE(Extension_CallById(nullptr, nullptr, 2, 2, args.data(), &result));
        EXPECT_STREQ(RValue_GetStringOrNull(&result), "hello you x3");
        // With a count of 0 the argument pointer may be null.
        EXPECT_TRUE(Extension_CallById(nullptr, nullptr, 3, 0, nullptr, &result));
        EXPECT_EQ(RValue_Kind(&result), VALUE_STRING);
        // A null text from the library becomes a string value without a string, not undefined.
        EXPECT_EQ(result.str, nullptr);
    }
    // Ids that are unbound, beyond the table or missing their export.
    RValue result;
    RValue_InitUndefined(&result);
    // Ids without a table entry make the call return false. Ids 12 and 20 below are different:
    // their function or library could not be found, but calling them still writes a real 0.
    EXPECT_FALSE(Extension_CallById(nullptr, nullptr, 7, 0, nullptr, &result));
    EXPECT_FALSE(Extension_CallById(nullptr, nullptr, 40, 0, nullptr, &result));  // ZumoGames: not bound
    EXPECT_FALSE(Extension_CallById(nullptr, nullptr, -1, 0, nullptr, &result));
    EXPECT_EQ(Extension_LibraryIndexOf(12), -1);
    EXPECT_DOUBLE_EQ(CallNumber(12, {Num(1)}), 0);
    EXPECT_DOUBLE_EQ(CallNumber(20, {Num(1)}), 0);  // library missing
}

TEST_F(ExtensionTest, CompiledCodeReachesLibrariesThroughTheCallingInterface) {
    ASSERT_TRUE(Load(StandardPackages(m_library)));
    RValue a = Num(40), b = Num(2);
    // This interface takes an array of pointers to values, while Extension_CallByIndex takes the
    // values themselves in one block. Both take the function index, not the id.
    RValue* args[] = {&a, &b};
    RValue result;
    RValue_InitUndefined(&result);
    Code_CallExtension(nullptr, nullptr, &result, 2, FUNCTION_INDEX_EXTENSION_BASE + 0, args);
    EXPECT_DOUBLE_EQ(result.real, 42);
    RValue contiguous[2] = {Num(1), Num(2)};
    EXPECT_TRUE(Extension_CallByIndex(nullptr, nullptr, FUNCTION_INDEX_EXTENSION_BASE, 2, contiguous, &result));
    EXPECT_DOUBLE_EQ(result.real, 3);
}

// The calling interface passes copies that live for the call only: a text
// argument's count is as it was afterwards; a function that is not a library
// function leaves the result alone.
TEST_F(ExtensionTest, CallingInterfaceRetainsItsCopiesForTheCallOnly) {
    ASSERT_TRUE(Load(StandardPackages(m_library)));
    CValue text = "four";
    const int32_t before = text.raw()->str->m_refCount.load();
    RValue* argv[] = {text.raw()};
    CValue result;
    Code_CallExtension(nullptr, nullptr, result.raw(), 1, FUNCTION_INDEX_EXTENSION_BASE + 1, argv);
    EXPECT_EQ(4.0, result.real());
    EXPECT_EQ(before, text.raw()->str->m_refCount.load());

    // A hole in the ids, an unbound package and an id beyond the table. The 3 put in beforehand
    // would be lost if the call cleared its result first.
    for (int32_t missing : {7, 40, 500}) {
        CValue untouched = 3;
        Code_CallExtension(nullptr, nullptr, untouched.raw(), 1, FUNCTION_INDEX_EXTENSION_BASE + missing, argv);
        EXPECT_EQ(3.0, untouched.real()) << missing;
    }
}

TEST_F(ExtensionTest, InitialiserReceivesAWorkingRunnerInterface) {
    ASSERT_TRUE(Load(StandardPackages(m_library)));
    // The size as the library received it; at 8 bytes a pointer, 792 bytes are 99 slots.
    EXPECT_DOUBLE_EQ(CallNumber(6, {}), 792);
    // The library kept its own copy: the option slot still works afterwards.
    Str package("Tests"), option("Speed");
    // The library answers this by calling back through the interface it was handed while loading.
    EXPECT_DOUBLE_EQ(CallNumber(8, {package.value, option.value}), 2.5);
}

TEST_F(ExtensionTest, NoExternalCallsSwitchSkipsPlainCallsOnly) {
    ASSERT_TRUE(Load(StandardPackages(m_library)));
    // The count is compared with its value before the switch, as the library keeps it for the life
    // of the process.
    const double before = CallNumber(9, {});
    Process_Settings().extensionCallsDisabled = true;
    EXPECT_DOUBLE_EQ(CallNumber(0, {Num(1), Num(1)}), 0);
    EXPECT_DOUBLE_EQ(CallNumber(5, {Num(4)}), 5);  // builtin signature still runs
    // The switch has to be off again before the counter is read: tx_calls is a plain call itself
    // and would give 0.
    Process_Settings().extensionCallsDisabled = false;
    EXPECT_DOUBLE_EQ(CallNumber(9, {}), before);  // tx_add was never entered
}

TEST_F(ExtensionTest, MissingLibraryIsReportedWithAnInspection) {
    // The capture must start before Load, because the library and its exports are looked up, and
    // their failures printed, while the chunk is loaded.
    ConsoleCapture release(ReleaseConsole);
    ASSERT_TRUE(Load(StandardPackages(m_library)));
    // The message shows the path that was tried, which is the program's folder plus the name in
    // the package.
    const std::string path = std::string(DLL_ProgramFolder()) + "no_such_library.so";
    EXPECT_NE(release.Text().find("dlopen(\"" + path + "\") for function \"anything\" failed"), std::string::npos)
        << release.Text();
    EXPECT_NE(release.Text().find(". File doesn't exist."), std::string::npos);
    EXPECT_NE(release.Text().find("Could not find function \"tx_missing_export\""), std::string::npos);
}

TEST_F(ExtensionTest, LibrariesComeOnlyFromTheProgramFolder) {
    // A directory part is dropped: the name resolves inside the program's folder.
    char resolved[DLL_PATH_SIZE];
    const std::string elsewhere = "/tmp/somewhere/" + m_library;
    void* module = DLL_Load(elsewhere.c_str(), "f", true, resolved, sizeof resolved);
    EXPECT_NE(module, nullptr);
    EXPECT_EQ(std::string(resolved), std::string(DLL_ProgramFolder()) + m_library);
    // A Windows-style name finds "lib<stem>.so" in the same folder.
    const int32_t kinds[2] = {0, 0};
    const int32_t index = DLL_Define("vantor_test_extension.dll", "tx_add", false, 2, kinds, false);
    ASSERT_GE(index, 0);
    // Defining the same function of the same library again gives the existing index, and the new
    // result kind replaces the old one in that record.
    EXPECT_EQ(DLL_Define("vantor_test_extension.dll", "tx_add", false, 2, kinds, true), index);
    EXPECT_EQ(DLL_GetFunction(index)->textResult, 1);
    // An export name that cannot be found gives -1, and ".." as a library name gives no module.
    EXPECT_EQ(DLL_Define(m_library.c_str(), "..", false, 0, nullptr, false), -1);
    EXPECT_EQ(DLL_Load("..", "f", false, resolved, sizeof resolved), nullptr);
    // dlopen counts its users, so this gives back just the handle obtained by DLL_Load above.
    if (module != nullptr) dlclose(module);
}

TEST_F(ExtensionTest, DefineChecksItsLimits) {
    ConsoleCapture debug(DebugConsole);
    // Seventeen entries, so that the first call has a kind for every parameter it claims. The
    // sixth is a text: with a count of 6 the limit of 16 is kept, but more than four parameters
    // must all be numbers.
    const int32_t kinds[17] = {0, 0, 0, 0, 0, 1};
    EXPECT_EQ(DLL_Define(m_library.c_str(), "tx_sum6", false, 17, kinds, false), -1);
    EXPECT_NE(debug.Text().find("has too many parameters (limit 16) - has 17"), std::string::npos);
    EXPECT_EQ(DLL_Define(m_library.c_str(), "tx_sum6", false, 6, kinds, false), -1);
    EXPECT_NE(debug.Text().find("more than 4 parameters and they are not all numbers"), std::string::npos);
}

// Two functions of one library have separate records, and freeing the library by its full path
// must clear both. The records stay in place, so old indices can still be looked up.
TEST_F(ExtensionTest, FreeClearsEveryRecordOfTheLibrary) {
    const int32_t kinds[2] = {0, 0};
    const int32_t add = DLL_Define(m_library.c_str(), "tx_add", false, 2, kinds, false);
    const int32_t calls = DLL_Define(m_library.c_str(), "tx_calls", false, 0, nullptr, false);
    ASSERT_GE(add, 0);
    ASSERT_GE(calls, 0);
    DLL_Free((std::string(DLL_ProgramFolder()) + m_library).c_str());
    EXPECT_EQ(DLL_GetFunction(add)->module, nullptr);
    EXPECT_EQ(DLL_GetFunction(calls)->module, nullptr);
    RValue args[2] = {Num(1), Num(2)};
    RValue result;
    RValue_InitUndefined(&result);
    // The record has no module any more, so nothing is called: the sum would have been 3. An index
    // beyond the table gives 0 as well.
    DLL_Call(nullptr, nullptr, add, 2, args, &result);
    EXPECT_EQ(result.real, 0);
    DLL_Call(nullptr, nullptr, 99, 0, nullptr, &result);
    EXPECT_EQ(result.real, 0);
}

TEST_F(ExtensionTest, InitAndFinalFunctionsRunAtGameStartAndEnd) {
    ASSERT_TRUE(Load(StandardPackages(m_library)));
    // The library's counters go on from test to test, so the checks below are for one more than
    // these starting values.
    const double started = CallNumber(13, {});
    const double finished = CallNumber(14, {});
    ConsoleCapture release(ReleaseConsole);
    EXPECT_TRUE(Extension_Initialize());
    EXPECT_NE(release.Text().find("Done Extension_Initialize\n"), std::string::npos);
    EXPECT_TRUE(Extension_Finalize());
    EXPECT_DOUBLE_EQ(CallNumber(13, {}), started + 1);
    EXPECT_DOUBLE_EQ(CallNumber(14, {}), finished + 1);

    auto packages = StandardPackages(m_library);
    // The other functions still bind, so the second Load succeeds and the wrong name is reported
    // when Extension_Initialize looks it up.
    packages[0]->files[0]->initFunction = "nope";
    ASSERT_TRUE(Load(packages));
    EXPECT_EQ(ReportOf([] { EXPECT_FALSE(Extension_Initialize()); }), "Could not locate initialization function nope");
}

// The hook works from a list of file names and needs no loaded packages, so this test does not
// call Load. It gives -1 if none of the files exists, and the message repeats the list as it was
// passed.
TEST_F(ExtensionTest, PreGraphicsHookCallsTheFirstExistingLibrary) {
    ConsoleCapture debug(DebugConsole);
    EXPECT_EQ(Extension_PreGraphicsInit("|nothing.so|also_nothing.so", "PreGraphicsInitialisation", "x"), -1);
    EXPECT_NE(debug.Text().find("Failed to initialized extension, tried files: |nothing.so|also_nothing.so.\n"),
              std::string::npos);
    const std::string list = "|nothing.so|" + m_library;
    EXPECT_EQ(Extension_PreGraphicsInit(list.c_str(), "PreGraphicsInitialisation", "abcd"), 0);
    // Asks the library itself what it was given: the text "abcd" has length 4. The definition
    // reaches the copy already in the process, which has kept that number.
    const int32_t index = DLL_Define(m_library.c_str(), "tx_pre_graphics_length", false, 0, nullptr, false);
    RValue result;
    RValue_InitUndefined(&result);
    DLL_Call(nullptr, nullptr, index, 0, nullptr, &result);
    EXPECT_EQ(result.real, 4);
}

// Gives every test a directory of its own under /tmp and keeps a list of the files written there
// for the clean-up.
class InspectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be a writable array, as mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/vantor_inspect_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        // The files go first, since rmdir removes empty directories only.
        for (const std::string& f : m_files) unlink(f.c_str());
        rmdir(m_dir.c_str());
    }
    std::string Write(const char* name, const std::vector<uint8_t>& bytes) {
        const std::string path = m_dir + "/" + name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        m_files.push_back(path);
        return path;
    }
    // Makes a file of 64 bytes, the length of a 64-bit ELF header, with just the fields the
    // inspection looks at. The class is byte 4 (1 for 32-bit, 2 for 64-bit). The machine type sits
    // in bytes 18 and 19, low byte first: 999 is 0x3E7 and becomes E7 03.
    static std::vector<uint8_t> Elf(uint8_t cls, uint16_t machine) {
        std::vector<uint8_t> bytes(64, 0);
        const uint8_t head[] = {0x7F, 'E', 'L', 'F', cls, 1, 1};
        std::memcpy(bytes.data(), head, sizeof head);
        bytes[18] = uint8_t(machine & 0xFF);
        bytes[19] = uint8_t(machine >> 8);
        return bytes;
    }
    std::string m_dir;
    std::vector<std::string> m_files;
};

TEST_F(InspectTest, ExplainsWhyAFileIsNotALibraryForThisProgram) {
    // Large enough to pass the size check. The first four bytes, read low byte first, give the
    // 0x00005a4d of the expected message.
    std::vector<uint8_t> pe(128, 0);
    pe[0] = 'M';
    pe[1] = 'Z';
    struct Case {
        std::string path;
        std::string expected;
    };
    // The cases also fix the order of the checks. small.so has no valid signature either, but its
    // size is reported; thirtytwo.so differs in class and machine type, and the class comes first.
    // An unknown machine type is called a possible mismatch, and an empty text means that nothing
    // was found wrong.
    const Case cases[] = {
        {m_dir + "/absent.so", "File doesn't exist."},
        {m_dir, "Path points to a directory, not a file."},
        {Write("empty.so", {}), "The file is empty."},
        {Write("small.so", std::vector<uint8_t>(20, 1)), "The file is too small to be a valid library."},
        {Write("windows.dll", pe),
         "The file is not a valid library (expected a 0x464c457f signature, got 0x00005a4d). Looks like a Windows "
         "library (DLL)."},
        {Write("thirtytwo.so", Elf(1, 3)), "Class mismatch - library is 32-bit, game is 64-bit."},
        {Write("arm.so", Elf(2, 183)),
         "Machine type mismatch - library is type 183 (ARM64), game is type 62 (x64/AMD64)."},
        {Write("odd.so", Elf(2, 999)),
         "Possible machine type mismatch - library is type 999 (Unknown), game is type 62 (x64/AMD64)."},
        {Write("fine.so", Elf(2, 62)), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DLL_InspectFile(c.path.c_str()), c.expected) << c.path;
}

// Turns a slot into a callable function. The cast checks nothing, so the type named by the caller
// must match the function stored in that slot exactly.
template <typename F>
F Slot(const ZMRunnerInterface& table, int index) {
    return reinterpret_cast<F>(const_cast<void*>(table.slot[index]));
}

// Extensions find functions by slot number, so moving a slot would break libraries already built.
// This pins the size, the one empty slot and the behaviour of two slots.
TEST(RunnerInterfaceTest, SlotsHaveTheirFixedPlaces) {
    ZMRunnerInterface table;
    RunnerInterface_Fill(&table);
    EXPECT_EQ(sizeof table, 792u);
    EXPECT_EQ(table.slot[31], nullptr);
    // This slot holds the address of the counter itself, not a function.
    EXPECT_EQ(table.slot[55], RunnerInterface_AsyncIdCounter());
    for (int i = 0; i < RUNNER_INTERFACE_SLOTS; ++i) {
        if (i != 31) {
            EXPECT_NE(table.slot[i], nullptr) << i;
        }
    }
    auto base64 = Slot<bool (*)(const uint8_t*, int64_t, char*, int64_t)>(table, 65);
    const uint8_t data[] = {'a', 'b', 'c', 'd'};
    char out[16] = "unchanged";
    // A buffer of 7 is refused and left as it was, although the four characters and the final zero
    // would take up 5 bytes.
    EXPECT_FALSE(base64(data, 3, out, 7));  // 3 bytes need 8
    EXPECT_STREQ(out, "unchanged");
    EXPECT_TRUE(base64(data, 3, out, 8));
    EXPECT_STREQ(out, "YWJj");
    EXPECT_TRUE(base64(data, 4, out, 16));
    EXPECT_STREQ(out, "YWJjZA==");
    auto length = Slot<int (*)(RValue*)>(table, 98);
    RValue number;
    RValue_InitReal(&number, 3);
    // A value that is no string has no length and gives -1.
    EXPECT_EQ(length(&number), -1);
}

// The slots add to the file sandbox's own whitelists, held to the program's
// folder and the save area.
TEST(RunnerInterfaceTest, WhitelistSlotsAcceptOnlyTheProgramFolderAndSaveArea) {
    ZMRunnerInterface table;
    RunnerInterface_Fill(&table);
    auto addReadDir = Slot<bool (*)(const char*)>(table, 67);
    auto readAllowed = Slot<bool (*)(const char*)>(table, 81);
    auto addWriteFile = Slot<bool (*)(const char*)>(table, 70);
    auto writeAllowed = Slot<bool (*)(const char*)>(table, 82);
    const std::string program = DLL_ProgramFolder();
    EXPECT_TRUE(addReadDir((program + "data").c_str()));
    EXPECT_TRUE(addReadDir((program + "data/inner").c_str()));  // already covered
    EXPECT_TRUE(readAllowed((program + "data/x.txt").c_str()));
    EXPECT_FALSE(addReadDir("/etc"));
    // As text this path begins with the program's folder; the ".." parts lead out of it, so they
    // must be resolved before the comparison.
    EXPECT_FALSE(addReadDir((program + "data/../../../etc").c_str()));
    EXPECT_FALSE(readAllowed("/etc/passwd"));
    EXPECT_FALSE(addWriteFile("relative/path"));
    EXPECT_TRUE(addWriteFile((program + "out.txt").c_str()));
    EXPECT_TRUE(writeAllowed((program + "out.txt").c_str()));
    // A whitelisted file covers itself alone, while a directory covers what lies below it.
    EXPECT_FALSE(writeAllowed((program + "other.txt").c_str()));
    EXPECT_TRUE(Sandbox_IsWhitelisted(SANDBOX_WRITE, (program + "out.txt").c_str()));
    EXPECT_TRUE(Sandbox_IsUnderWhitelistDir(SANDBOX_READ, (program + "data/x.txt").c_str()));
    auto readAdd = Slot<const char* (*)(const char*, bool)>(table, 83);
    // This slot returns the stored path, with the "./" part removed, and null when the path is
    // refused.
    const char* stored = readAdd((program + "more/./file.bin").c_str(), false);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::string(stored), program + "more/file.bin");
    EXPECT_TRUE(Sandbox_IsWhitelisted(SANDBOX_READ, (program + "more/file.bin").c_str()));
    EXPECT_EQ(readAdd("/etc/shadow", false), nullptr);
    // There is no fixture here to clean up after the test, so the core state is reset by hand.
    Core_ResetState();
}

}  // namespace

namespace {

// Definitions made by a test are dropped before the base fixture is torn down, so indices and open
// libraries do not carry over.
class ExternalBuiltinTest : public ValueTest {
protected:
    void TearDown() override {
        DLL_FreeAll();
        ValueTest::TearDown();
    }
};

TEST_F(ExternalBuiltinTest, DefinesCallsAndFreesThroughScriptValues) {
    const std::string library = VANTOR_TEST_EXTENSION_FILE;
    // Entry 4 is the number of arguments and one kind for each follows, so a count of 2 needs 5 +
    // 2 = 7 values.
    std::vector<RValue> define(7);
    RValue_InitUndefined(&define[0]);
    RValue_SetString(&define[0], library.c_str());
    RValue_InitUndefined(&define[1]);
    RValue_SetString(&define[1], "tx_add");
    RValue_InitReal(&define[2], 0);
    RValue_InitReal(&define[3], 0);
    RValue_InitReal(&define[4], 2);
    RValue_InitReal(&define[5], 0);
    RValue_InitReal(&define[6], 0);
    RValue result;
    RValue_InitUndefined(&result);
    F_ExternalDefine(&result, nullptr, nullptr, 7, define.data());
    const double index = result.real;
    ASSERT_GE(index, 0);
    RValue call[3];
    RValue_InitReal(&call[0], index);
    RValue_InitReal(&call[1], 20);
    RValue_InitReal(&call[2], 22);
    F_ExternalCall(&result, nullptr, nullptr, 3, call);
    EXPECT_EQ(result.real, 42);
    // A negative index gives -1, unlike the 0 that a freed function gives further down.
    RValue_InitReal(&call[0], -3);
    F_ExternalCall(&result, nullptr, nullptr, 3, call);
    EXPECT_EQ(result.real, -1);
    // Six values do not match a count of 2, which needs seven, so this fails before any library is
    // looked at.
    EXPECT_EQ(ReportOf([&] { F_ExternalDefine(&result, nullptr, nullptr, 6, define.data()); }),
              "Wrong number of arguments to external_define()");
    // With a count of 1 the six values do match (5 + 1), and the call gets as far as the look-up
    // of the missing function.
    RValue_InitReal(&define[4], 1);
    RValue_SetString(&define[1], "tx_not_there");
    EXPECT_EQ(ReportOf([&] { F_ExternalDefine(&result, nullptr, nullptr, 6, define.data()); }),
              "Error defining an external function.");
    const std::string path = std::string(DLL_ProgramFolder()) + library;
    RValue freeArg;
    RValue_InitUndefined(&freeArg);
    RValue_SetString(&freeArg, path.c_str());
    F_ExternalFree(&result, nullptr, nullptr, 1, &freeArg);
    // The index from before is used again: it still names a record, but one whose library is gone.
    RValue_InitReal(&call[0], index);
    F_ExternalCall(&result, nullptr, nullptr, 3, call);
    EXPECT_EQ(result.real, 0);
    RValue_FreeIfNeeded(&freeArg);
    RValue_FreeIfNeeded(&define[0]);
    RValue_FreeIfNeeded(&define[1]);
}

}  // namespace

namespace {

TEST_F(ExtensionTest, ScriptBuiltinsQueryPackagesAndOptions) {
    ASSERT_TRUE(Load(StandardPackages(m_library)));
    Str tests("Tests"), nobody("Nobody"), speed("Speed");
    RValue result;
    RValue_InitUndefined(&result);
    F_ExtensionExists(&result, nullptr, nullptr, 1, &tests.value);
    EXPECT_EQ(RValue_Kind(&result), VALUE_REAL);
    EXPECT_EQ(result.real, 1);
    F_ExtensionExists(&result, nullptr, nullptr, 1, &nobody.value);
    EXPECT_EQ(result.real, 0);
    F_ExtensionGetVersion(&result, nullptr, nullptr, 1, &tests.value);
    EXPECT_STREQ(RValue_GetStringOrNull(&result), "1.2.3");
    F_ExtensionGetOptionCount(&result, nullptr, nullptr, 1, &tests.value);
    EXPECT_EQ(RValue_Kind(&result), VALUE_REAL);
    // The empty slot is counted too. The names array keeps the same positions, so index 3 below is
    // "Name".
    EXPECT_EQ(result.real, 6);
    F_ExtensionGetOptionCount(&result, nullptr, nullptr, 1, &nobody.value);
    // An unknown package gives undefined here, so it can be told apart from a package with no
    // options.
    EXPECT_EQ(RValue_Kind(&result), VALUE_UNDEFINED);
    F_ExtensionGetOptionNames(&result, nullptr, nullptr, 1, &tests.value);
    ASSERT_EQ(RValue_Kind(&result), VALUE_ARRAY);
    EXPECT_EQ(result.arr->m_length, 6);
    EXPECT_STREQ(RValue_GetStringOrNull(&result.arr->m_elements[3]), "Name");
    F_ExtensionGetOptions(&result, nullptr, nullptr, 1, &tests.value);
    ASSERT_EQ(RValue_Kind(&result), VALUE_OBJECT);
    // The options come as a struct with one member per name. The pointer leads into that struct,
    // so it is read before result is used for the next call.
    const RValue* member = ZMObjectBase_FindVarByName(result.obj, "Speed");
    ASSERT_NE(member, nullptr);
    EXPECT_DOUBLE_EQ(member->real, 2.5);
    // Copies of values that tests and speed own; they are not freed a second time.
    RValue pair[2] = {tests.value, speed.value};
    F_ExtensionGetOptionValue(&result, nullptr, nullptr, 2, pair);
    EXPECT_DOUBLE_EQ(result.real, 2.5);
    EXPECT_EQ(ReportOf([&] { F_ExtensionGetOptionValue(&result, nullptr, nullptr, 1, pair); }),
              "extension_get_option_value() - requires two arguments to be passed in");
    EXPECT_EQ(ReportOf([&] { F_ExtensionExists(&result, nullptr, nullptr, 0, pair); }),
              "extension_exists() - requires one argument to be passed in");
    RValue_FreeIfNeeded(&result);
}

}  // namespace
