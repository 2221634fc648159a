// SPDX-License-Identifier: MIT
#include "app/lanes.h"

#include <algorithm>
#include <sstream>

#include "app/form.h"
#include "app/image_set.h"
#include "app/navigation.h"
#include "app/zoom.h"
#include "basic/numtext.h"

namespace app {

namespace {

constexpr char kDash[] = " \u2014 ";

std::string laneNumber(int lane) {
    return basic::numberText(lane + 1.0);
}

// The lane a slot shows: itself, or for the zoom view the lane it was made from.
int laneOf(const Form& form, int slot) {
    const ZoomMap* zoom = zoomMapping(form, slot);
    return zoom ? zoom->source : slot;
}

}  // namespace

std::string windowTitle(const Form& form) {
    std::string title = "Kymolane";
    if (!form.listFile.empty()) title += kDash + form.listFile.filename().string();
    const int slot = form.ActivePic;
    // Slot ML is let through because it is the zoom view; lanes are 0 to ML-1.
    if (form.ML <= 0 || slot < 0 || slot > form.ML) return title;
    if (slot == form.ML) {
        // Without a zoom mapping there is no source lane to name, so the title ends after the list
        // file.
        if (zoomMapping(form, slot))
            title += kDash + std::string("zoom view of lane ") + laneNumber(laneOf(form, slot));
        return title;
    }
    return title + kDash + "lane " + laneNumber(slot) + " of " + basic::numberText(double(form.ML));
}

void showLane(Form& form, int lane) {
    if (form.ML <= 0) return;
    // Stepping past either end stays on the first or last lane. The clamp needs ML of at least 1,
    // hence the return above.
    lane = std::clamp(lane, 0, form.ML - 1);
    changeText(form, TextId::Text1_0, laneNumber(lane));
}

void stepLane(Form& form, int delta) {
    const int from = laneOf(form, form.ActivePic);
    // From the zoom view the step is ignored and the source lane is shown: a zoom made from slot 1
    // puts "2" in the box for both directions. With no mapping, laneOf gives ML and showLane
    // clamps it to the last lane.
    showLane(form, form.ActivePic == form.ML ? from : from + delta);
}

std::vector<std::filesystem::path> recentSets(const Form& form) {
    std::vector<std::filesystem::path> sets;
    std::istringstream lines(form.settings->value(kRecentSetsKey));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) sets.emplace_back(line);
    return sets;
}

void rememberRecentSet(Form& form, const std::filesystem::path& file) {
    std::vector<std::filesystem::path> sets = recentSets(form);
    // Removed before it is put in front, so reopening a set moves it up instead of listing it
    // twice. Paths are compared as written, so two spellings of one file remain two entries.
    std::erase(sets, file);
    sets.insert(sets.begin(), file);
    if (sets.size() > kRecentSets) sets.resize(kRecentSets);
    std::string value;
    for (const auto& s : sets) value += s.string() + "\n";
    form.settings->setValue(kRecentSetsKey, value);
}

void openRecentSet(Form& form, int n) {
    // A copy of the list, so the path passed on stays valid while the opening rewrites the
    // setting.
    const std::vector<std::filesystem::path> sets = recentSets(form);
    if (n < 0 || n >= static_cast<int>(sets.size())) return;
    openChosenFile(form, sets[n]);
}

}  // namespace app
