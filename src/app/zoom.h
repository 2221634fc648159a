// SPDX-License-Identifier: MIT
// Zoom and copy of a region: the Square region of the active lane image copied to the
// clipboard and shown magnified, with time and distance axes, in the zoom view (slot ML).
//
// The axes are laid out over the region plus its margins: the time axis puts the region's
// left column X1 at view column 30 and its right column X3 at 30 + W', the distance axis its
// bottom row Y3 at row Yb and its top row (Y2 - Y1 rows higher) at Yb - H'. The picture is
// stretched by exactly these scales, so every tick and label names the lane pixels under it
// (ZoomMap, model/zoom_view.h). Part of the region therefore lies beyond the view's
// top and right edges, as the axes' own ends do.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/form_fwd.h"
#include "basic/expected.h"
#include "model/quad.h"
#include "model/zoom_view.h"

namespace app {

struct AxisTick {
    double at;  // view column (time axis) or row (distance axis), pixels
    std::string label;
};

// What a zoom of a slot's region with a requested factor draws, in the terms of the zoom
// view: W, H (window units), z, W' = z W / 15, H' = z H / 15, Yb (pixels), the region's
// height dist (m), width dur (min), bottom distance xb (m), left time tl (min), the ticks, and
// the map from view pixels to lane pixels.
struct ZoomLayout {
    double W = 0, H = 0, MaxW = 0, MaxH = 0, z = 0, Wp = 0, Hp = 0, Yb = 0;
    double dist = 0, dur = 0, xb = 0, tl = 0;
    std::vector<AxisTick> distanceTicks, timeTicks;
    model::ZoomMap map;
};

// The four corners of a region, pixels of the image it belongs to.
using RegionCorners = measure::Quad;
// The region of a slot (RegionTables::quad): all zero outside 0..20.
RegionCorners regionOf(const Form& form, int slot);

// The layout for a zoom of lane image a's region, with the zoom view's top edge at viewTop
// (window units); the problem when no zoom can be made (RegionWithoutArea,
// ZoomFactorNotPositive, ZoomScalesNotPositive, NoRoomForZoom).
basic::Expected<ZoomLayout> zoomLayout(const Form& form, int a, const measure::Quad& region,
                                       std::optional<double> requested, double viewTop);

// The zoom map when `index` is the zoom view and it shows a zoom made since the image set was
// opened; nullptr otherwise (ZoomView::mapping).
const model::ZoomMap* zoomMapping(const Form& form, int index);

// Copies the active image's region of its base picture to picTemp and the clipboard. False
// (and nothing copied) when the region holds no pixel.
bool copyRegionToClipboard(Form& form);
// Context menu "&Zoom" and "&Copy" (a zoom with factor at most 1). On the zoom view itself
// the region drawn there is taken back to the lane image it shows, which is zoomed anew.
// A degenerate region or a zoom box without a positive number is told and nothing changes.
void mnuZoom_Click(Form& form);
void mnuCopy_Click(Form& form);
// A double click on a lane image slot: on the zoom view, back to the image it was made from.
// The region columns carry over as every change of image carries them: leaving the zoom view,
// taken back to lane pixels (Text1_Change).
void pic_DblClick(Form& form, int index);

}  // namespace app
