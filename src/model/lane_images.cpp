// SPDX-License-Identifier: MIT
#include "model/lane_images.h"

#include <system_error>

namespace model {

// Sets up the first lane image with its diagram, adds further pairs on demand and turns file names
// into paths. The constructor and ensureSlot push a lane image and a diagram together, so one
// index serves both. Slot 0 must exist before ensureSlot adds any, because new slots copy its
// place and size.
LaneImages::LaneImages() {
    // Lane image 0 and its q-k diagram, at their places in the window.
    auto lane = std::make_unique<surface::Surface>();
    lane->setLeft(120);
    lane->setTop(1080);
    lane->setFrameSize(15855, 9615);
    auto qk = std::make_unique<surface::Surface>();
    qk->setLeft(360);
    qk->setTop(1200);
    qk->setFrameSize(3615, 3015);
    lane->setZOrder(nextZOrder());
    qk->setZOrder(nextZOrder());
    pic.push_back(std::move(lane));
    picLg.push_back(std::move(qk));
    picTemp.setVisible(false);

    // The error code keeps a failed query from throwing; the folder is then empty and resolve
    // returns relative names unchanged.
    std::error_code ec;
    currentDir = std::filesystem::current_path(ec);
}

void LaneImages::ensureSlot(int i) {
    // With one slot present, ensureSlot(2) adds slots 1 and 2; an index already covered, or a
    // negative one, adds none.
    while (static_cast<int>(pic.size()) <= i) {
        const surface::Surface& lane0 = *pic[0];
        // Reaching the diagram runs any frame drawing still waiting, before the new slot is added.
        const surface::Surface& qk0 = *picLg[0];
        auto lane = std::make_unique<surface::Surface>();
        lane->setLeft(lane0.left());
        lane->setTop(lane0.top());
        lane->setFrameSize(lane0.width(), lane0.height());
        lane->setVisible(false);
        lane->setZOrder(nextZOrder());
        lane->setInkRule(ink.rule);
        auto qk = std::make_unique<surface::Surface>();
        qk->setLeft(qk0.left());
        qk->setTop(qk0.top());
        qk->setFrameSize(qk0.width(), qk0.height());
        qk->setVisible(false);
        qk->setZOrder(nextZOrder());
        pic.push_back(std::move(lane));
        picLg.push_back(std::move(qk));
    }
}

std::filesystem::path LaneImages::resolve(const std::string& name) const {
    std::filesystem::path p(name);
    return p.is_absolute() ? p : currentDir / p;
}

}  // namespace model
