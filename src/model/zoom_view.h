// SPDX-License-Identifier: MIT
// The zoom view's part of the model: how the view made last lies over its lane image, and
// the room that zoom had.
#pragma once

#include "basic/numtext.h"
#include "model/lane_images.h"
#include "model/quad.h"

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

    // A region or a crossing taken across, each coordinate in single precision as the corner
    // tables and the crossing list hold it.
    measure::Quad toLane(const measure::Quad& view) const {
        measure::Quad lane;
        for (int k = 0; k < 4; ++k) {
            lane.X[k] = basic::toSingle(toLaneX(view.X[k]));
            lane.Y[k] = basic::toSingle(toLaneY(view.Y[k]));
        }
        return lane;
    }
    measure::Quad toView(const measure::Quad& lane) const {
        measure::Quad view;
        for (int k = 0; k < 4; ++k) {
            view.X[k] = basic::toSingle(toViewX(lane.X[k]));
            view.Y[k] = basic::toSingle(toViewY(lane.Y[k]));
        }
        return view;
    }
    measure::Crossing toView(measure::Crossing lane) const {
        return {basic::toSingle(toViewX(lane.col)), basic::toSingle(toViewY(lane.row))};
    }
};

struct ExportState {
    ZoomMap zoom;
};

struct ZoomView {
    // ---- State of the subsystems above the form.
    ExportState exporting;

    // The zoom map when slot `index` of `lanes` is the zoom view (slot ML) and shows a zoom
    // made since the image set was opened, of a lane image with a region; nullptr otherwise.
    const ZoomMap* mapping(int index, const LaneImages& lanes) const {
        const ZoomMap& m = exporting.zoom;
        if (index != lanes.ML || m.view != lanes.ML || !lanes.hasSlot(index)) return nullptr;
        // An opening empties the zoom view's picture: the map then describes nothing shown.
        if (!lanes.pic[index]->hasPicture()) return nullptr;
        const bool laneSlot = m.source >= 0 && m.source < lanes.ML && m.source < kRegionSlots &&
                              lanes.hasSlot(m.source);
        return laneSlot ? &m : nullptr;
    }
};

}  // namespace model
