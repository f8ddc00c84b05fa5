// Escaping the bytes of a damaged name for the terminal.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/printable_text.h"

namespace {

TEST(PrintableText, EveryByteOutsidePrintableAsciiBecomesAnEscape) {
    const struct {
        std::string text;
        bool keepLineFeeds;
        std::string shown;
    } cases[] = {
        {"tsk_Script_scr_ok", false, "tsk_Script_scr_ok"},
        {std::string("a\x01" "b\x7f" "c", 5), false, "a\\x01b\\x7fc"},
        {"\xfe\x80\xc3\xa9", false, "\\xfe\\x80\\xc3\\xa9"},  // valid UTF-8 too: the terminal sees ASCII only
        {std::string("nul\0in", 6), false, "nul\\x00in"},
        {"two\nlines\r", false, "two\\x0alines\\x0d"},
        {"two\nlines\r", true, "two\nlines\\x0d"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text_Printable(c.text, c.keepLineFeeds), c.shown) << c.shown;
    }
}

}  // namespace
