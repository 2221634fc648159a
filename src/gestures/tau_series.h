// SPDX-License-Identifier: MIT
// The parts of tau that its two drivers share: the settings a series reads once, and the
// series itself with the optional spacing file of Spacings_for_LC.
#pragma once

#include <iosfwd>
#include <optional>

#include "app/form_fwd.h"
#include "wave/tau_measure.h"

namespace gestures {

// The grey of the follower-leader segments, RGB(100, 105, 105).
inline constexpr surface::Colour kSegmentColour = 6908260;

// The settings of a series on pic(index), or nullopt after telling the user why not: a box
// that holds no number (Text1(5), Text1(6), Text1(7), and Text2 on the zoom view, which must
// also be above 0), scales that are not positive, or an image without a picture slot. More
// than kMaxMeasurements measurements are cut to that with a note.
std::optional<wave::TauSettings> readTauSettings(app::Form& form, int index);

// One tau series with settings already read (measureTauSeries), its segments drawn on
// pic(index), its records logged, shown in Text3 and plotted on the image's panel. When
// `spacingFile` is not null each record also writes its short form (lane, time, d, Vleader)
// to it as a print-zone line.
void tauSeries(app::Form& form, int index, double& x, double& y, double w,
               const wave::TauSettings& s, std::ostream* spacingFile);

}  // namespace gestures
