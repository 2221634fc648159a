// SPDX-License-Identifier: MIT
// Reading lane images that do not come from an exact one-pixel drawing: the ink threshold, the
// crossing at the centre of its run, and the look at each picture's ink when a set is opened.
//
// Every change of how pixels are read is written to Edie.txt as a marker line, and a log
// restarted under a rule other than the default starts with the rule's markers, so that a log
// always says how its numbers were read. Under the default rules nothing is written.
#pragma once

#include <string>
#include <vector>

#include "app/form_fwd.h"
#include "surface/surface.h"

namespace app {

// The share of a lane's trajectory pixels that may be light before its picture is called
// anti-aliased, compressed or gridded.
inline constexpr double kLightShareWarning = 0.03;

// The marker lines of the current rules, none for the defaults.
std::vector<std::string> readingMarkers(const Form& form);

// Options/Ink Threshold: asks for the level (the current one, else the one suggested from the
// pictures, is offered); cancelling changes nothing.
void mnuInkThreshold_Click(Form& form);
// Sets the ink rule from a level text: "" or "default" for the default rule, else a whole
// number 1..255 ("darkest channel below N"). Anything else is told and changes nothing.
void chooseInkLevel(Form& form, const std::string& text);
// Makes `rule` the rule of every lane surface; a change is logged.
void setInkRule(Form& form, surface::InkRule rule);

// Options/Crossing at Run Centre: toggles where a crossing is put on its run; logged.
void mnuCrossingAtRunCentre_Click(Form& form);

// Looks at the base pictures of lane images 0..ML-1: when a lane's trajectory pixels (by the
// current rule) are more than kLightShareWarning light, tells the user, with an ink level
// computed from those pictures and the menu entry that sets it. A clean set says nothing.
void surveyLaneInk(Form& form);

}  // namespace app
