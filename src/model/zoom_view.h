// SPDX-License-Identifier: MIT
// The zoom view's part of the model: how the view made last lies over its lane image, and
// the room that zoom had.
#pragma once

namespace model {

// How the zoom view's pixels lie over the lane image it was made from. The axes of the view
// are laid out over the region plus its margins, so the picture under them is stretched by
// the axes' own scales: scaleX view pixels per lane column (the time axis) and scaleY per
// lane row (the distance axis), which differ from the zoom factor and from each other. A view
// position (x, y) shows the lane position (originX + x / scaleX, originY + y / scaleY).
struct ZoomMap {
    int view = -1;    // the zoom view's slot (ML) when the zoom was made; -1: no zoom yet
    int source = -1;  // the lane image slot it shows
    double originX = 0, originY = 0;
    double scaleX = 1, scaleY = 1;

    double toLaneX(double x) const { return originX + x / scaleX; }
    double toLaneY(double y) const { return originY + y / scaleY; }
    double toViewX(double X) const { return (X - originX) * scaleX; }
    double toViewY(double Y) const { return (Y - originY) * scaleY; }
};

struct ExportState {
    ZoomMap zoom;
};

struct ZoomView {
    // ---- State of the subsystems above the form.
    ExportState exporting;
};

}  // namespace model
