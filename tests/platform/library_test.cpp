// Native-library layer: loading, export look-up and run-time calls with
// number and pointer arguments and results.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/library/library.h"

namespace {

// Opens real system libraries, looks up exports by name and calls them with argument types chosen
// at run time. A call takes two parallel arrays, one of value kinds and one of addresses where the
// values are stored, and writes its result through the last pointer. Pointers from Library_Find
// are used only while their library is open, so each close comes last.
TEST(LibraryTest, CallsExportsWithNumbersAndPointers) {
    std::string error;
    LibraryHandle maths = Library_Open("libm.so.6", &error);
    ASSERT_NE(nullptr, maths) << error;
    void* pow = Library_Find(maths, "pow");
    ASSERT_NE(nullptr, pow);
    double base = 2.0, exponent = 10.0, result = 0.0;
    const LibraryValue numbers[] = {LibraryValue::Double, LibraryValue::Double};
    void* const numberValues[] = {&base, &exponent};
    ASSERT_TRUE(Library_Call(pow, 2, numbers, numberValues, LibraryValue::Double, &result));
    EXPECT_EQ(1024.0, result);
    EXPECT_EQ(nullptr, Library_Find(maths, "no_such_export"));
    Library_Close(maths);

    LibraryHandle c = Library_Open("libc.so.6", &error);
    ASSERT_NE(nullptr, c) << error;
    void* strlen = Library_Find(c, "strlen");
    ASSERT_NE(nullptr, strlen);
    const char* text = "vantor";
    void* length = nullptr;
    const LibraryValue pointer[] = {LibraryValue::Pointer};
    // Holds the address of the variable text, not the string's own address, because a pointer
    // argument is passed by location just as the doubles above are.
    void* const pointerValues[] = {&text};
    ASSERT_TRUE(Library_Call(strlen, 1, pointer, pointerValues, LibraryValue::Pointer, &length));
    // strlen returns an integer, but it comes back in a pointer-sized result, so it is converted
    // before comparing with the six letters.
    EXPECT_EQ(6u, reinterpret_cast<uintptr_t>(length));
    Library_Close(c);
}

TEST(LibraryTest, FailuresComeBackWithTheLoadersWords) {
    std::string error;
    EXPECT_EQ(nullptr, Library_Open("/no/such/library.so", &error));
    EXPECT_NE(std::string::npos, error.find("/no/such/library.so")) << error;
    EXPECT_EQ(nullptr, Library_Open(nullptr, &error));
    // The error string is optional: a failed open with nowhere to put the message still just
    // returns null.
    EXPECT_EQ(nullptr, Library_Open("/no/such/library.so", nullptr));
    EXPECT_EQ(nullptr, Library_Find(nullptr, "pow"));
    Library_Close(nullptr);

    double value = 0.0;
    const LibraryValue kinds[17] = {};
    void* const values[17] = {};
    // A non-null entry is needed so that the next three refusals can't be put down to a missing
    // function.
    void* entry = reinterpret_cast<void*>(&Library_Close);  // never called
    EXPECT_FALSE(Library_Call(entry, 17, kinds, values, LibraryValue::Double, &value));
    EXPECT_FALSE(Library_Call(entry, -1, kinds, values, LibraryValue::Double, &value));
    EXPECT_FALSE(Library_Call(entry, 1, nullptr, values, LibraryValue::Double, &value));
    EXPECT_FALSE(Library_Call(nullptr, 0, nullptr, nullptr, LibraryValue::Double, &value));
}

}  // namespace
