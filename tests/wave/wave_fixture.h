// SPDX-License-Identifier: MIT
// Tiny generated lane images for the wave tests, shown on a fresh form whose scales make a
// column one second and a row one metre (tf = 900, xf = 15), and whose log is in a temporary
// folder.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "app/form.h"
#include "app/measurement_log.h"
#include "support/fake_ui.h"
#include "support/image_set_fixture.h"

namespace wave_test {

// A white picture with one-pixel black trajectories.
class Scene {
public:
    Scene(int w, int h) : m_image(w, h, QImage::Format_RGB32) { m_image.fill(Qt::white); }
    Scene& ink(int x, int y) {
        if (m_image.rect().contains(x, y)) m_image.setPixel(x, y, qRgb(0, 0, 0));
        return *this;
    }
    // A vehicle creeping downstream at half a row per column, 0.5 m/s at these scales:
    // y = c - floor(x / 2) for x0 <= x <= x1. Shifting it by (10, 10) is adding 15 to c.
    Scene& creeping(int c, int x0, int x1) {
        for (int x = x0; x <= x1; ++x) ink(x, c - x / 2);
        return *this;
    }
    // A stopped vehicle on row y.
    Scene& stopped(int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x) ink(x, y);
        return *this;
    }
    // A vehicle that only climbs: column x from row y0 to y1, a speed no step can measure.
    Scene& climbing(int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y) ink(x, y);
        return *this;
    }
    const QImage& image() const { return m_image; }
    void save(const std::filesystem::path& file) const {
        m_image.save(QString::fromStdString(file.string()), "BMP");
    }

private:
    QImage m_image;
};

using testing_support::lines;

// The numbers of a record line.
inline std::vector<double> numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> out;
    for (double v; in >> v;) out.push_back(v);
    return out;
}

// One lane image of a set on pic(0) (ML = 1, so it is not the zoom view), one second per
// column and one metre per row, the wave speed -3.6 km/h: a slope of one row per column.
class WaveTest : public ::testing::Test {
protected:
    testing_support::FakeUi ui;
    app::Form form{ui};
    testing_support::TempDir dir;

    void SetUp() override {
        form.currentDir = dir.path();
        app::restartMeasurementLog(form);
        form.ML = 1;
        form.ensureSlot(1);
        form.tf = 900;
        form.xf = 15;
        form.segLength = 100;
        form.waveSpeed = -3.6;
    }
    void show(const Scene& scene, int index = 0) {
        form.ensureSlot(index);
        form.pic[index]->setPicture(scene.image());
        form.pic[index]->setScaleMode(surface::ScaleMode::Pixels);
    }
    void type(app::TextId id, const std::string& text) { app::changeText(form, id, text); }
    std::vector<std::string> log() const {
        return lines(testing_support::readText(dir / "Edie.txt"));
    }
    // The records of the log: the lines that start with an image number.
    std::vector<std::vector<double>> records() const {
        std::vector<std::vector<double>> out;
        for (const std::string& line : log())
            if (line.rfind(" ", 0) == 0 && line.rfind(" Lane", 0) != 0)
                out.push_back(numbers(line));
        return out;
    }
};

}  // namespace wave_test
