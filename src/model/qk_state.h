// SPDX-License-Identifier: MIT
// The state the q-k diagrams share: how points are drawn (colour, circles, connection, size),
// the numbering of series and measurements, the frame geometry of the plot drawn last (a
// diagram or a graph panel), the axis maxima and the drag of a diagram with the mouse.
// The numbering restarts only when the diagrams are cleared or by INI.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace model {

struct QkState {
    // ---- Settings given at start-up or by INI.
    std::int32_t pickColor = 16711680;
    int circleDiameter = 2;
    int seriesNumber = 1;
    int iClicks_save = 1;
    bool connectQK = true;
    int measureCount = 0;
    double qkSize = 10;

    // ---- q-k diagrams: the plot frame's geometry (also set by the graph panels), the axis
    // maxima last read from txtQmax and txtKj, and the memory of the point drawn last, shared
    // by the diagrams of all images.
    std::int16_t qkWidth = 0;
    std::int16_t qkHeight = 0;
    std::array<std::int16_t, 23> qkX0{};
    std::array<std::int16_t, 23> qkY0{};
    double Qmax = 3500;
    double Kjam = 160;
    double lastQKPointX = 0;
    double lastQKPointY = 0;
    double lastQKSeries = 0;
    // Dragging a q-k diagram with the mouse.
    bool qkDragOn = false;
    double qkDragX = 0;
    std::int16_t qkDragY = 0;
    double qkOffX = 0;
    double qkOffY = 0;

    // ---- The points each diagram shows, by its slot (density veh/km, flow veh/h): drawn since
    // it was last cleared or given to a graph panel. The fundamental diagram is fitted to them.
    // With each point the bounds of its k and q where its measurement gave them: the fit
    // draws the truth within them.
    struct Bounds {
        double low = 0, high = 0;
    };
    struct Point {
        double k = 0;
        double q = 0;
        std::optional<Bounds> kBounds, qBounds;
    };
    std::vector<std::vector<Point>> points;
    void rememberPoint(int slot, double k, double q, std::optional<Bounds> kBounds = std::nullopt,
                       std::optional<Bounds> qBounds = std::nullopt) {
        if (slot < 0) return;
        if (static_cast<int>(points.size()) <= slot) points.resize(slot + 1);
        points[slot].push_back(Point{k, q, kBounds, qBounds});
    }
    void forgetPoints(int slot) {
        if (slot >= 0 && slot < static_cast<int>(points.size())) points[slot].clear();
    }
    const std::vector<Point>& pointsOf(int slot) const {
        static const std::vector<Point> none;
        return slot >= 0 && slot < static_cast<int>(points.size()) ? points[slot] : none;
    }
};

}  // namespace model
