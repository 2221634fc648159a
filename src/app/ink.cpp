// SPDX-License-Identifier: MIT
#include "app/ink.h"

#include "app/form.h"
#include "app/measurement_log.h"
#include "basic/numtext.h"
#include "basic/print_line.h"
#include "surface/ink_survey.h"

namespace app {

namespace {

constexpr char kInkTitle[] = "Ink Threshold";

std::string inkMarker(surface::InkRule rule) {
    if (rule.isDefault()) return "**INK:** every pixel that is not white";
    return "**INK:** darkest channel below " + std::to_string(rule.level());
}

std::string crossingMarker(bool atCentre) {
    return atCentre ? "**CROSSINGS:** at the centre of each run"
                    : "**CROSSINGS:** at the first pixel of each run";
}

// A marker goes to the open log; with none open it waits for the next log, which starts with
// the markers of the rules then in force.
void logMarker(Form& form, const std::string& text) {
    if (form.edieLog.isOpen()) writeLogLine(form, basic::PrintLine().text(text));
}

// Turns 0-based slots into the numbers the user sees: slots 0, 2 and 4 give "1, 3 and 5".
std::string laneNumbers(const std::vector<int>& lanes) {
    std::string text;
    for (std::size_t k = 0; k < lanes.size(); ++k) {
        if (k > 0) text += k + 1 == lanes.size() ? " and " : ", ";
        text += std::to_string(lanes[k] + 1);
    }
    return text;
}

}  // namespace

// Leaves out rules that are at their default, unlike setInkRule, which also logs a return to the
// default because earlier lines of that log were read otherwise.
std::vector<std::string> readingMarkers(const Form& form) {
    std::vector<std::string> markers;
    if (!form.ink.rule.isDefault()) markers.push_back(inkMarker(form.ink.rule));
    if (form.ink.crossingAtRunCentre) markers.push_back(crossingMarker(true));
    return markers;
}

void setInkRule(Form& form, surface::InkRule rule) {
    // Runs before the check for a change, so a surface still holding another rule is brought into
    // line even when the form's rule stays the same and nothing is logged.
    for (auto& lane : form.pic) lane->setInkRule(rule);
    if (rule == form.ink.rule) return;
    form.ink.rule = rule;
    logMarker(form, inkMarker(rule));
}

void chooseInkLevel(Form& form, const std::string& text) {
    if (text.empty() || text == "default") {
        setInkRule(form, surface::InkRule());
        return;
    }
    const std::optional<double> level = basic::parseNumber(text);
    // The cast drops the fraction, so 12.5 is refused because it differs from 12; 0 and 256 fail
    // on the range.
    if (!level || *level != static_cast<int>(*level) || *level < 1 || *level > 255) {
        form.ui.status("Ink threshold \"" + text +
                       "\" is not a whole number from 1 to 255: the ink rule stays as it was.");
        return;
    }
    setInkRule(form, surface::InkRule::darkestBelow(static_cast<int>(*level)));
}

void mnuInkThreshold_Click(Form& form) {
    // Stays empty when the default rule is in force and no level was suggested, so confirming the
    // box unchanged keeps the default.
    std::string offered;
    if (!form.ink.rule.isDefault())
        offered = std::to_string(form.ink.rule.level());
    else if (form.ink.suggestedLevel)
        offered = std::to_string(*form.ink.suggestedLevel);
    const auto answer = form.ui.inputBox(
        "A pixel is trajectory when its darkest channel is below (1 to 255; empty: every pixel "
        "that is not white)",
        kInkTitle, offered);
    // Cancelling is not the same as an empty answer: the empty text goes on to chooseInkLevel,
    // which sets the default rule.
    if (!answer) return;
    chooseInkLevel(form, *answer);
}

void mnuCrossingAtRunCentre_Click(Form& form) {
    MenuEntry& entry = form.menu(MenuId::mnuCrossingAtRunCentre);
    // The menu tick holds the state and the form's flag is copied from it, so the two cannot drift
    // apart here.
    entry.checked = !entry.checked;
    form.ink.crossingAtRunCentre = entry.checked;
    logMarker(form, crossingMarker(entry.checked));
}

void surveyLaneInk(Form& form) {
    surface::InkSurvey flaggedSurvey;
    std::vector<int> flagged;
    double worstShare = 0;
    // Ends at the first slot that does not exist; a slot without a picture, as an empty name in
    // the list leaves, is only skipped.
    for (int i = 0; i < form.ML && form.hasSlot(i); ++i) {
        const surface::Surface& lane = *form.pic[i];
        if (!lane.hasPicture()) continue;
        const surface::InkSurvey survey = surface::surveyInk(lane.picture());
        const double share = survey.lightShare(form.ink.rule);
        // A share equal to the warning limit still passes.
        if (share <= kLightShareWarning) continue;
        flagged.push_back(i);
        // Only flagged lanes are summed, so the suggested level is not influenced by the pictures
        // that passed.
        flaggedSurvey += survey;
        // The message quotes the worst single lane, not an average: flagged shares of 0.05 and
        // 0.12 read as "up to 12 %".
        worstShare = std::max(worstShare, share);
    }
    if (flagged.empty()) {
        // Drops the suggestion of an earlier survey, which the Ink Threshold box would otherwise
        // still offer for these pictures.
        form.ink.suggestedLevel.reset();
        return;
    }
    const int level = surface::suggestedInkLevel(flaggedSurvey);
    form.ink.suggestedLevel = level;
    const bool one = flagged.size() == 1;
    form.ui.status(std::string(one ? "Lane image " : "Lane images ") + laneNumbers(flagged) +
                   (one ? " looks" : " look") + " anti-aliased, compressed or gridded: up to " +
                   basic::formatFixed(100 * worstShare, 0) + " % of " + (one ? "its" : "their") +
                   " trajectory pixels are light. Options > Ink Threshold " +
                   std::to_string(level) +
                   " reads only the pixels whose darkest channel is below " +
                   std::to_string(level) + " as trajectories.");
}

}  // namespace app
