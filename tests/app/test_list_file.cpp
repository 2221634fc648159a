// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/list_file.h"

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
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.list.count, static_cast<int>(c.names.size()));
        EXPECT_EQ(r.list.names, c.names);
        EXPECT_EQ(r.list.lengthText, c.length);
        EXPECT_EQ(r.list.durationText, c.duration);
    }
}

TEST(ListFile, RefusesWhatCannotBeASet) {
    struct Case {
        const char* content;
        const char* reason;
    };
    const Case cases[] = {
        {"", "empty"},
        {"abc\na.bmp\n1\n1\n", "not a number"},
        {"0\n500\n15\n", "whole number from 1"},
        {"1.5\na.bmp\n500\n15\n", "whole number from 1"},
        {"21\n", "more than the 20"},
        {"3\na.bmp\nb.bmp\n", "ends after 2 of 3"},
        {"1\na.bmp\n", "before the segment length"},
        {"1\na.bmp\n500\n", "before the duration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        auto r = app::parseImageList(c.content, 20);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

}  // namespace
