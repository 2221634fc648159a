// SPDX-License-Identifier: MIT
#include "app/status_notes.h"

#include <gtest/gtest.h>

#include "support/fake_ui.h"

namespace {

// A note lasts until a command that says nothing ends; a command run inside another is part
// of it.
TEST(StatusNotes, ANoteEndsWithTheNextCommandThatSaysNothing) {
    testing_support::FakeUi platform;
    app::StatusNotes notes(platform);
    {
        const app::CommandScope outer(notes);
        notes.status("first");
        {
            const app::CommandScope inner(notes);  // says nothing, but is part of the outer
        }
        notes.status("second");
    }
    EXPECT_EQ(notes.note(), "second");
    EXPECT_EQ(notes.commandNotes(), (std::vector<std::string>{"first", "second"}));
    { const app::CommandScope next(notes); }
    EXPECT_EQ(notes.note(), "");
    EXPECT_TRUE(notes.commandNotes().empty());
    {
        const app::CommandScope quiet(notes);  // nothing to clear: the platform hears nothing
    }
    EXPECT_EQ(platform.statuses, (std::vector<std::string>{"first", "second", ""}));
}

}  // namespace
