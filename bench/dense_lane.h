// SPDX-License-Identifier: MIT
// The lane image the measurement and window benchmarks draw on: white, crossed by a black
// trajectory every `gap` columns, each rising one row a column; and a form set to measure
// Squares on it.
#pragma once

#include <filesystem>

#include <QImage>

#include "app/form.h"
#include "app/modes.h"

namespace bench_support {

inline QImage denseLane(int w, int h, int gap) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x0 = -h; x0 < w; x0 += gap)
        for (int y = 0; y < h; ++y)
            if (int x = x0 + (h - 1 - y); x >= 0 && x < w) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// The lane as the one lane image of `form`, in pixels, with scales for a 500 m segment over
// 15 minutes, and the Square mode on; the log goes to `folder`.
inline void measureSquaresOn(app::Form& form, const QImage& lane,
                             const std::filesystem::path& folder) {
    form.currentDir = folder;
    form.pic[0]->setPicture(lane);
    form.pic[0]->setScaleMode(surface::ScaleMode::Pixels);
    form.ML = 1;
    form.ensureSlot(1);
    form.segLength = 500;
    form.tf = form.pic[0]->width() / 15.0;
    form.xf = form.pic[0]->height() / 500.0;
    app::chooseMode(form, app::MenuId::mnuSquare);
}

}  // namespace bench_support
