// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "script/script_ui.h"
#include "script/tokens.h"

namespace {

using app::script::splitLine;

// Pins down the small parsers of the script language: splitLine cuts a line into tokens,
// splitIndex takes a name such as X1(20) apart, and parseColourAnswer reads a decimal or #RRGGBB
// colour. Bad input comes back as an error text, a false ok or an empty result.
TEST(ScriptTokens, SplitsBlanksAndQuotes) {
    EXPECT_TRUE(splitLine("").items.empty());
    EXPECT_TRUE(splitLine("   # a comment").items.empty());
    EXPECT_EQ(splitLine("type  Text1(6)\t5").items,
              (std::vector<std::string>{"type", "Text1(6)", "5"}));
    // A backslash is literal unless a quote follows it, so Windows paths need no doubling.
    EXPECT_EQ(splitLine(R"(answer "C:\dir with blank\a \"b\".txt")").items,
              (std::vector<std::string>{"answer", R"(C:\dir with blank\a "b".txt)"}));
    EXPECT_EQ(splitLine(R"(type Text3 "")").items, (std::vector<std::string>{"type", "Text3", ""}));
    EXPECT_FALSE(splitLine(R"(answer "open)").error.empty());
}

TEST(ScriptTokens, IndexedNames) {
    auto n = app::script::splitIndex("X1(20)");
    EXPECT_TRUE(n.ok);
    EXPECT_EQ(n.base, "X1");
    EXPECT_EQ(n.index, 20);
    EXPECT_FALSE(app::script::splitIndex("X1(a)").ok);
    EXPECT_FALSE(app::script::splitIndex("X1(").ok);
    EXPECT_FALSE(app::script::splitIndex("X1").index.has_value());
}

TEST(ScriptTokens, ColourAnswers) {
    using app::script::parseColourAnswer;
    EXPECT_EQ(parseColourAnswer("255"), 255);
    EXPECT_EQ(parseColourAnswer("#0000FF"), 16711680);  // blue is 65536 * 255
    EXPECT_EQ(parseColourAnswer("#102030"), 0x10 + 256 * 0x20 + 65536 * 0x30);
    EXPECT_FALSE(parseColourAnswer("#12345"));
    // One more than 16777215, the largest 24-bit colour.
    EXPECT_FALSE(parseColourAnswer("16777216"));
    EXPECT_FALSE(parseColourAnswer("red"));
}

}  // namespace
