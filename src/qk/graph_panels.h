// SPDX-License-Identifier: MIT
// Graph panels: small scatter graphs drawn in place of an image's q-k diagram, in its picture
// picLg(index). A panel sets the q-k geometry (qkWidth, qkHeight, qkX0(0), qkY0(0)) to its own
// frame, so q-k points drawn later are placed with it until the q-k frames are redrawn.
#pragma once

#include <string>

#include "qk/qk_parts.h"
#include "sweep/stats.h"

namespace qk {

// Frame geometry of every panel, pixels: the frame's left edge, bottom row and height, and the
// smallest and largest frame widths. The largest is the widest frame whose picture
// (width + 70 pixels, 15 window units each) keeps to a 16-bit size.
inline constexpr int kPanelLeft = 40;
inline constexpr int kPanelBottom = 200;
inline constexpr int kPanelHeight = 180;
inline constexpr double kMinPanelWidth = 150;
inline constexpr int kMaxPanelWidth = 32767 / surface::kWindowUnitsPerPixel - 70;  // 2114

// drawGraph: plots column yIdx (blue circles, joined when connectQK) and, when zLabel is not
// "", column zIdx (a red line on the right-hand scale) against column xIdx, rows 1..n, in
// picLg(index); the first point gets a green mark, the last a red one; point labels when
// Check3 is checked; then the correlation bar of columns 1 and 2. A maximum of -1 asks for the
// automatic value (the largest of column 0 for x, 1.1 x the largest of columns 1 and 2 for the
// two series); a maximum of 0 becomes 1; the values used are written back. The frame is xPix
// pixels wide, at least 150 and at most kMaxPanelWidth.
void drawGraph(const Parts& parts, int index, const sweep::Table& data, int n,
               const std::string& xLabel, const std::string& yLabel, const std::string& zLabel,
               double xPix, double& xMax, double& yMax, double& zMax, int xIdx, int yIdx, int zIdx);

// drawGraphVS: drawGraph with one series: the automatic x maximum is the largest of column 1,
// the vertical one 1.1 x the largest of column 2; zMax is accepted and left alone.
void drawGraphVS(const Parts& parts, int index, const sweep::Table& data, int n,
                 const std::string& xLabel, const std::string& yLabel, double xPix, double& xMax,
                 double& yMax, double& zMax, int xIdx, int yIdx);

// CorrelationCoefficient: correlation (sweep/stats.h) of columns xCol and yCol over rows 0..n;
// for a table with a coefficient the arguments settle to their defaults (settledArgs) and are
// written back. When the coefficient cannot be computed it shows the message box "Error in
// module CorrelationCoefficient!" and gives 0.
double CorrelationCoefficient(app::Ui& ui, const sweep::Table& data, double n, int& xCol, int& yCol,
                              int& mode);

// live_grafs_canvas: the empty frame gW pixels wide (to the nearest integer, halves to even,
// at most kMaxPanelWidth) and 180 high with four ticks on each axis, the titles and, when
// zLabel is not "", the right-hand scale; baked into the picture so that Cls keeps it. Sets
// the q-k geometry to the frame.
void live_grafs_canvas(const Parts& parts, double xMax, double yMax, double zMax,
                       const std::string& xLabel, const std::string& yLabel,
                       const std::string& zLabel, double gW, int index);
// live_grafs_VS: the same frame without the right-hand scale.
void live_grafs_VS(const Parts& parts, double xMax, double yMax, const std::string& xLabel,
                   const std::string& yLabel, double gW, int index);

}  // namespace qk
