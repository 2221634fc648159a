// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/list_file.h"
#include "basic/messages.h"

namespace {

TEST(ListFile, ReadsCountNamesLengthAndDuration) {
    struct Case {
        const char* content;
        std::vector<std::string> names;
        const char* length;
        const char* duration;
    };
    const Case cases[] = {
        {"2\nlane1.bmp\nlane 2.bmp\n500\n15\n", {"lane1.bmp", "lane 2.bmp"}, "500", "15"},
        // CR LF lists read the same as LF ones: no name keeps its CR.
        {"2\r\nlane1.bmp\r\nlane 2.bmp\r\n500\r\n15\r\n", {"lane1.bmp", "lane 2.bmp"}, "500", "15"},
        // Comma-delimited items; blanks inside a name line are kept.
        {"1,  a.bmp \n 250.5 , 7\nignored\n", {"  a.bmp "}, "250.5", "7"},
        // An empty name line is a lane image without a picture.
        {"2\n\nb.bmp\n100\n10", {"", "b.bmp"}, "100", "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        auto r = app::parseImageList(c.content, 20);
        ASSERT_TRUE(r) << basic::describe(r.problem());
        EXPECT_EQ(r->count, static_cast<int>(c.names.size()));
        EXPECT_EQ(r->names, c.names);
        EXPECT_EQ(r->lengthText, c.length);
        EXPECT_EQ(r->durationText, c.duration);
    }
}

TEST(ListFile, RefusesWhatCannotBeASet) {
    struct Case {
        const char* content;
        const char* reason;  // the whole text the note of the opening quotes
    };
    const Case cases[] = {
        {"", "the list is empty"},
        {"abc\na.bmp\n1\n1\n", "line 1: the number of lane images \"abc\" is not a number"},
        {"0\n500\n15\n",
         "line 1: the number of lane images must be a whole number from 1 up, not 0"},
        {"1.5\na.bmp\n500\n15\n",
         "line 1: the number of lane images must be a whole number from 1 up, not 1.5"},
        {"21\n", "line 1: 21 lane images are more than the 20 a set can hold"},
        {"3\na.bmp\nb.bmp\n", "line 4: the list ends after 2 of 3 image names"},
        {"3\r\na.bmp\r\n", "line 3: the list ends after 1 of 3 image names"},
        {"1\na.bmp\n", "the list ends before the segment length L"},
        {"1\na.bmp\n500\n", "the list ends before the duration T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        auto r = app::parseImageList(c.content, 20);
        ASSERT_FALSE(r);
        EXPECT_EQ(basic::describe(r.problem()), c.reason);
    }
}

}  // namespace
