// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/form.h"
#include "app/measurement_log.h"
#include "support/fake_ui.h"
#include "support/image_set_fixture.h"

namespace {

// Checks writeLogLine on a form that has no log open. The first line creates Edie.txt in
// currentDir with its header row and tells the user once; the second goes into the same file
// without another status. A folder that cannot be written is told as well.
TEST(MeasurementLog, LineWithoutAnOpenLogStartsItWithItsHeaderAndSaysSo) {
    testing_support::FakeUi ui;
    app::Form form(ui);
    testing_support::TempDir dir;
    form.currentDir = dir.path();
    app::writeLogLine(form, basic::PrintLine().text("**NEW SQUARE:**"));
    app::writeLogLine(form, basic::PrintLine().number(1).number(2.5));
    // " 1 " fills 3 columns, so 11 blanks lead to the second 14-column zone.
    EXPECT_EQ(testing_support::readText(dir / "Edie.txt"),
              std::string(" Lane         Speed         Density       Flow          X1\r\n"
                          "**NEW SQUARE:**\r\n") +
                  " 1 " + std::string(11, ' ') + " 2.5 \r\n");
    EXPECT_TRUE(ui.toldAbout("No measurement log was open"));
    EXPECT_EQ(ui.statuses.size(), 1u);
}

TEST(MeasurementLog, UnwritableFolderIsTold) {
    testing_support::FakeUi ui;
    app::Form form(ui);
    form.currentDir = "/nonexistent-kymolane-folder";
    app::writeLogLine(form, basic::PrintLine().text("x"));
    EXPECT_TRUE(ui.toldAbout("cannot be written"));
}

}  // namespace
