// SPDX-License-Identifier: MIT
// Tiny lane images for the follow tests, shown on pic(0) of a fresh form in pixel coordinates,
// with scales chosen so that the wave slope is a round number of rows per column.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include "app/form.h"
#include "app/measurement_log.h"
#include "support/fake_ui.h"
#include "support/image_set_fixture.h"

namespace follow_test {

// A white w x h picture with black trajectory pixels.
class Canvas {
public:
    Canvas(int w, int h) : m_image(w, h, QImage::Format_RGB32) { m_image.fill(Qt::white); }
    Canvas& ink(int x, int y) {
        if (m_image.rect().contains(x, y)) m_image.setPixel(x, y, qRgb(0, 0, 0));
        return *this;
    }
    // Row y from column x0 to x1 inclusive: a stopped vehicle.
    Canvas& row(int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x) ink(x, y);
        return *this;
    }
    // Column x from row y0 to y1 inclusive.
    Canvas& column(int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y) ink(x, y);
        return *this;
    }
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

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
    void show(const Canvas& canvas) {
        form.pic[0]->setPicture(canvas.image());
        form.pic[0]->setScaleMode(surface::ScaleMode::Pixels);
    }
    surface::Colour drawn(int x, int y) const {
        return surface::fromRgb(form.pic[0]->image().pixel(x, y));
    }
    std::string log() const { return testing_support::readText(dir / "Edie.txt"); }
};

}  // namespace follow_test
