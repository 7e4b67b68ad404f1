#include "platform/Latin1.h"

#include <gtest/gtest.h>

namespace {

TEST(Latin1Test, Utf8ToLatin1KeepsWhatFitsAndDropsTheRest) {
    struct Case {
        std::string utf8;
        std::string latin1;
    };
    const Case cases[] = {
        {"Gravonia 2", "Gravonia 2"},
        {"caf\xC3\xA9", "caf\xE9"},        // U+00E9
        {"\xC3\xBF\xC2\xA0", "\xFF\xA0"},  // the top and bottom of the upper half
        {"a\xE2\x82\xAC"
         "b",
         "ab"},                      // U+20AC has no Latin-1 form
        {"\xF0\x9F\x98\x80!", "!"},  // four-byte form
        {"x\xC3", "x"},              // cut short at the end
        {"\xC3(", "("},              // lead byte without its trail
        {"\x80\xBFz", "z"},          // stray trail bytes
        {"\xC0\xA9", ""},            // overlong form
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
}

TEST(Latin1Test, EveryLatin1CharacterSurvivesTheRoundTrip) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    EXPECT_EQ(platform::Utf8ToLatin1(platform::Latin1ToUtf8(all)), all);
    EXPECT_EQ(platform::Latin1ToUtf8("\xE9"), "\xC3\xA9");
}

}  // namespace
