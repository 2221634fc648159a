// SPDX-License-Identifier: MIT
// A fresh form for the follow tests, with tiny lane images on pic(0) in pixel coordinates and
// scales chosen so that the wave slope is a round number of rows per column.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include "app/form.h"
#include "app/measurement_log.h"
#include "measure/lane_canvas.h"
#include "support/fake_ui.h"
#include "support/image_set_fixture.h"

namespace follow_test {

// White pictures with black trajectory pixels, shared with the measurement tests.
using Canvas = measure_test::Canvas;

// A form with a log in a temporary folder. tf = 100 and xf = 1 make the wave slope
// s = -waveSpeed / 6 rows per column: -6 km/h gives s = 1, -12 km/h gives s = 2.
class FollowTest : public ::testing::Test {
protected:
    testing_support::FakeUi ui;
    app::Form form{ui};
    testing_support::TempDir dir;

    void SetUp() override {
        form.currentDir = dir.path();
        app::restartMeasurementLog(form);
        form.tf = 100;
        form.xf = 1;
        form.segLength = 100;
        form.waveSpeed = -6;
    }
    void show(const Canvas& canvas) { measure_test::showOnPic0(form, canvas); }
    surface::Colour drawn(int x, int y) const {
        return surface::fromRgb(form.pic[0]->image().pixel(x, y));
    }
    std::string log() const { return testing_support::readText(dir / "Edie.txt"); }
};

}  // namespace follow_test
