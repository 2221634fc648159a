// SPDX-License-Identifier: MIT
#include "qk/qk_diagram.h"

#include <algorithm>

#include <optional>
#include <string>

#include "basic/numtext.h"

namespace qk {

namespace {

using surface::Colour;

using surface::kBlack;
using surface::kBlue;
using surface::kWhite;

// Frame sides that fit the 16-bit picture size (S + 70 pixels, 15 window units each, stays
// below 32767); the size menu asks for 1..100, that is up to 2000.
constexpr double kMinSide = 1;
constexpr double kMaxSide = 2000;

// The frame's place in the picture: left edge at column 40, top edge at row 20.
constexpr double kLeft = 40;
constexpr double kTop = 20;

// Draws the empty frame, ticks and titles of one diagram with side S pixels and bakes them
// into its base picture, so that Cls brings the empty frame back.
void drawFrame(surface::Surface& p, double S, double Kjam, double Qmax) {
    p.setAutoRedraw(true);
    p.clearPicture();
    p.setFillColor(kBlack);
    p.setForeColor(kBlack);
    p.setScaleMode(surface::ScaleMode::Pixels);
    p.setFillColor(kWhite);

    // The size is the frame's in window units; inside its 2-pixel border the drawable client
    // area is S + 66 by S + 50 pixels.
    constexpr int wu = surface::kWindowUnitsPerPixel;
    p.setFrameSize(wu * (S + 70), wu * (S + 54));

    p.box(kLeft, kTop, kLeft + S, kTop + S, kBlack);
    p.setCurrentX(15);
    p.setCurrentY(0);
    p.print("flow, veh/hr");

    const double bottom = kTop + S;
    for (int j = 0; j <= 2; ++j) {
        const double col = kLeft + j * S / 2;
        p.line(col, bottom, col, bottom + 4, kBlack);
        const std::string dens = basic::formatFixed(j * Kjam / 2, 0);
        p.setCurrentX(col - p.textWidth(dens) / 2);
        p.setCurrentY(bottom + 4);
        p.print(dens);

        const double row = bottom - j * S / 2;
        p.line(kLeft, row, kLeft - 4, row, kBlack);
        p.setFontSize(8);
        const std::string flow = basic::formatFixed(j * Qmax / 2, 0);
        p.setCurrentX(kLeft - 4 - 2 - p.textWidth(flow));  // ends 2 pixels left of the tick
        p.setCurrentY(row - 5);
        p.print(flow);
    }

    p.setCurrentX(kLeft + S / 2 + 30);
    p.setCurrentY(35 + S);
    p.print("density, veh/km");

    p.bake();
    p.setAutoRedraw(false);
}

// A box's text as an axis maximum: the number when it is positive. An empty (or blank) box is
// normal while the user types and passes quietly; anything else is told.
std::optional<double> axisMaximum(const Parts& parts, model::TextId id, double kept) {
    const std::string& text = parts.boxes.text(id).text;
    const std::optional<double> v = parts.boxes.number(id);
    if (v && *v > 0) return v;
    if (text.find_first_not_of(" \t") != std::string::npos) {
        const std::string name(model::textName(id));
        parts.ui.status(name + ": '" + text + "' is not a positive number; the q-k diagrams keep " +
                        name + " = " + basic::numberText(kept) + ".");
    }
    return std::nullopt;
}

}  // namespace

void live_grafs(const Parts& parts, FrameDrawing when) {
    const double S = basic::roundHalfEven(parts.qk.qkSize * 200 / 10);
    if (!(S >= kMinSide && S <= kMaxSide)) {
        parts.ui.status("q-k size " + basic::numberText(parts.qk.qkSize) + " gives a frame of " +
                        basic::numberText(S) + " pixels, outside 1 to 2000; the q-k diagrams " +
                        "keep their frames.");
        return;
    }
    parts.qk.qkWidth = static_cast<std::int16_t>(S);
    parts.qk.qkHeight = static_cast<std::int16_t>(S);
    parts.qk.qkX0[0] = static_cast<std::int16_t>(kLeft);
    parts.qk.qkY0[0] = static_cast<std::int16_t>(kTop + S);

    const int last = parts.lanes.ML;
    const double Kjam = parts.qk.Kjam, Qmax = parts.qk.Qmax;
    if (when == FrameDrawing::WhenReached) {
        for (int i = 0; i <= last; ++i) parts.lanes.ensureSlot(i);
        parts.lanes.picLg.drawWhenReached(
            static_cast<std::size_t>(last),
            [S, Kjam, Qmax](surface::Surface& p) { drawFrame(p, S, Kjam, Qmax); });
    } else {
        for (int i = 0; i <= last; ++i) {
            parts.lanes.ensureSlot(i);
            drawFrame(*parts.lanes.picLg[i], S, Kjam, Qmax);
        }
    }
    parts.qk.points.clear();
}

void drawQK(const Parts& parts, double dens_prt, double flux_prt, int /*G*/, std::int32_t clr1,
            std::optional<model::QkState::Bounds> kBounds,
            std::optional<model::QkState::Bounds> qBounds) {
    const int active = parts.lanes.ActivePic;
    if (active < 0 || active >= static_cast<int>(parts.lanes.picLg.size())) {
        parts.ui.status("No q-k diagram for image " + std::to_string(active + 1) +
                        "; the point is not drawn.");
        return;
    }
    surface::Surface& p = *parts.lanes.picLg[active];
    p.setAutoRedraw(true);
    p.setFillStyle(surface::FillStyle::Solid);
    p.setFillColor(kWhite);
    p.setScaleMode(surface::ScaleMode::Pixels);

    if (parts.boxes.Check1.checked)
        p.circle(parts.qk.lastQKPointX, parts.qk.lastQKPointY, parts.qk.circleDiameter, kBlue);

    const double col = parts.qk.qkX0[0] + parts.qk.qkWidth * dens_prt / parts.qk.Kjam;
    const double row = parts.qk.qkY0[0] - (flux_prt / parts.qk.Qmax) * parts.qk.qkHeight;
    p.circle(col, row, parts.qk.circleDiameter, clr1);
    parts.qk.rememberPoint(active, dens_prt, flux_prt, kBounds, qBounds);

    const bool newSeries = parts.qk.seriesNumber != parts.qk.lastQKSeries;
    if (!newSeries && parts.qk.connectQK)
        p.line(parts.qk.lastQKPointX, parts.qk.lastQKPointY, col, row, clr1);
    parts.qk.lastQKPointX = col;
    parts.qk.lastQKPointY = row;

    p.setCurrentX(col + 2);
    p.setCurrentY(row - 10);
    if ((newSeries || parts.qk.measureCount % 4 == 0) && parts.boxes.Check3.checked) {
        const int b = parts.boxes.Command1.visible ? 1 : 0;
        p.print(basic::formatFixed(parts.qk.measureCount + b, 0));
    }
    if (newSeries) p.print(basic::formatFixed(parts.qk.iClicks_save, 0));

    parts.qk.lastQKSeries = parts.qk.seriesNumber;
    p.setAutoRedraw(false);
}

void drawQKBounds(const Parts& parts, double k, double q, double kLow, double kHigh, double qLow,
                  double qHigh, std::int32_t colour) {
    const int active = parts.lanes.ActivePic;
    if (active < 0 || active >= static_cast<int>(parts.lanes.picLg.size())) return;
    surface::Surface& p = *parts.lanes.picLg[active];
    const auto col = [&](double dens) {
        return parts.qk.qkX0[0] +
               parts.qk.qkWidth * std::clamp(dens, 0.0, parts.qk.Kjam) / parts.qk.Kjam;
    };
    const auto row = [&](double flow) {
        return parts.qk.qkY0[0] -
               std::clamp(flow, 0.0, parts.qk.Qmax) / parts.qk.Qmax * parts.qk.qkHeight;
    };
    p.setAutoRedraw(true);
    p.setScaleMode(surface::ScaleMode::Pixels);
    p.line(col(kLow), row(q), col(kHigh), row(q), colour);
    p.line(col(k), row(qLow), col(k), row(qHigh), colour);
    p.setAutoRedraw(false);
}

void txtKj_Change(const Parts& parts) {
    if (auto v = axisMaximum(parts, model::TextId::txtKj, parts.qk.Kjam)) {
        parts.qk.Kjam = *v;
        live_grafs(parts);
    }
}

void txtQmax_Change(const Parts& parts) {
    if (auto v = axisMaximum(parts, model::TextId::txtQmax, parts.qk.Qmax)) {
        parts.qk.Qmax = *v;
        live_grafs(parts);
    }
}

}  // namespace qk
