// SPDX-License-Identifier: MIT
#include "app/zoom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/form.h"
#include "basic/messages.h"
#include "basic/numtext.h"

namespace app {

namespace {

using surface::Surface;

constexpr double kWu = surface::kWindowUnitsPerPixel;
// Room for the axes: the region plus 30 pixels each way, the axes 30 pixels in from the left.
constexpr double kMarginPx = 30;
constexpr double kAxisRoomWu = 450;
constexpr double kViewLeftWu = 150;
constexpr double kEnlargeWu = 100;
// The zoom view ends up just below HScroll3 (top 840, height 375 in the window layout).
constexpr double kBelowHScroll3Wu = 840 + 375;
constexpr double kTickMetres = 50;
constexpr int kTicksPerMinute = 6;  // a time tick every 10 seconds
constexpr double kTickPx = 4;
// More ticks than this would only print their labels on top of each other; an absurd region
// or scale would also loop for ever.
constexpr int kMaxTicks = 10000;
// Regions are copied through a picture; wider or higher ones than this are no drawn square.
constexpr long kMaxRegionPx = 1L << 16;
constexpr surface::Colour kTimeTickColour = surface::rgb(100, 100, 100);

std::string imageName(int slot) {
    return "image " + basic::numberText(slot + 1.0);
}

bool laneSlot(const Form& form, int a) {
    return a >= 0 && a < form.ML && a < kRegionSlots && form.hasSlot(a);
}

basic::Problem zoomProblem(basic::ProblemKind kind, int slot, std::vector<double> figures = {},
                           std::string text = {}) {
    return {kind, {}, {}, std::move(text), slot + 1.0, std::move(figures)};
}

// The lane pixels of a region: columns c0..c0 + w - 1, rows r0..r0 + h - 1 (corners 1 and 3,
// each taken to the pixel it denotes).
struct PixelRange {
    long c0 = 0, r0 = 0, w = 0, h = 0;
};
PixelRange pixelRange(const measure::Quad& r) {
    PixelRange p;
    p.c0 = static_cast<long>(basic::roundHalfEven(r.X[0]));
    p.r0 = static_cast<long>(basic::roundHalfEven(r.Y[0]));
    p.w = static_cast<long>(basic::roundHalfEven(r.X[2])) - p.c0 + 1;
    p.h = static_cast<long>(basic::roundHalfEven(r.Y[2])) - p.r0 + 1;
    return p;
}

bool copyRegion(Form& form, int a, const measure::Quad& region, PixelRange& p) {
    p = pixelRange(region);
    if (p.w < 1 || p.h < 1 || p.w > kMaxRegionPx || p.h > kMaxRegionPx) return false;
    Surface& temp = form.picTemp;
    temp.setAutoRedraw(true);
    temp.clearPicture();
    temp.setScaleMode(surface::ScaleMode::Pixels);
    temp.setFrameSize(kWu * (p.w + 2 * surface::kBorderPx), kWu * (p.h + 2 * surface::kBorderPx));
    const int w = static_cast<int>(p.w), h = static_cast<int>(p.h);
    temp.paintPicture(form.pic[a]->picture(), 0, 0, w, h, static_cast<int>(p.c0),
                      static_cast<int>(p.r0), w, h);
    temp.bake();
    form.ui.clearClipboard();
    form.ui.setClipboardImage(temp.picture());
    form.ui.status("The region of image number " + basic::numberText(a + 1.0) + ", " +
                   std::to_string(w) + " x " + std::to_string(h) + " pixels, is on the clipboard.");
    return true;
}

// The copied region (lane pixels from p.c0, p.r0) painted into the view as the map lays it
// out: each view pixel shows the lane pixel nearest to the lane position of its centre.
void paintMagnified(Surface& view, const QImage& region, const PixelRange& p, const ZoomMap& m) {
    const auto sources = [](int n, auto toLane, long first, int size, int& firstView) {
        std::vector<int> index;
        firstView = -1;
        for (int v = 0; v < n; ++v) {
            const double k = basic::roundHalfEven(toLane(v)) - static_cast<double>(first);
            if (!(k >= 0 && k < size)) continue;
            if (firstView < 0) firstView = v;
            index.push_back(static_cast<int>(k));  // the map is increasing: one run
        }
        return index;
    };
    int c0 = -1, r0 = -1;
    const std::vector<int> cols = sources(
        view.clientWidth(), [&](int c) { return m.toLaneX(c); }, p.c0, region.width(), c0);
    const std::vector<int> rows = sources(
        view.clientHeight(), [&](int r) { return m.toLaneY(r); }, p.r0, region.height(), r0);
    if (cols.empty() || rows.empty()) return;
    QImage out(static_cast<int>(cols.size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int j = 0; j < out.height(); ++j) {
        const auto* from = reinterpret_cast<const QRgb*>(region.constScanLine(rows[j]));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(j));
        for (int i = 0; i < out.width(); ++i) to[i] = from[cols[i]];
    }
    view.paintPicture(out, c0, r0, out.width(), out.height(), 0, 0, out.width(), out.height());
}

void drawAxes(Surface& view, const ZoomLayout& L) {
    view.setForeColor(surface::kBlack);
    view.setFillColor(surface::kWhite);
    view.box(kMarginPx, L.Yb, kMarginPx + L.Wp - 5, L.Yb - L.Hp, surface::kBlack);
    view.setFrameSize(view.width() + kEnlargeWu, view.height() + kEnlargeWu);

    for (const AxisTick& t : L.distanceTicks) {
        view.line(kMarginPx, t.at, kMarginPx - kTickPx, t.at, surface::kBlack);
        view.setCurrentX(kMarginPx - kTickPx - 5 - view.textWidth(t.label));
        view.setCurrentY(t.at - 5);
        view.print(t.label);
    }
    view.setCurrentX(3);
    view.setCurrentY(1);
    view.print("x, m");

    for (const AxisTick& t : L.timeTicks) {
        view.line(t.at, L.Yb, t.at, L.Yb + kTickPx, kTimeTickColour);
        view.setCurrentX(t.at - view.textWidth(t.label) / 2);
        view.setCurrentY(L.Yb + kTickPx);
        view.print(t.label);
    }
    // On the line below the last time label.
    const std::string title = "t, min";
    view.setCurrentX(view.width() / kWu - view.textWidth(title) - 5);
    view.print(title);
}

void zoom(Form& form) {
    if (form.ML < 1 || !form.hasSlot(form.ML)) {
        form.ui.status("Zoom: no image set is open.");
        return;
    }
    int a = form.ActivePic;
    measure::Quad region;
    if (const ZoomMap* shown = zoomMapping(form, a)) {
        // The region drawn on the zoom view, back in the pixels of the lane image it shows.
        region = shown->toLane(form.quad(a));
        a = shown->source;
    } else if (laneSlot(form, a)) {
        region = form.quad(a);
    } else {
        form.ui.status("Zoom: " + imageName(a) + " is not a lane image with a region.");
        return;
    }
    const basic::Expected<ZoomLayout> layout =
        zoomLayout(form, a, region, form.number(TextId::Text2), form.pic[a]->top());
    if (!layout) {
        form.ui.status("Zoom: " + basic::describe(layout.problem()) + ".");
        return;
    }
    PixelRange p;
    if (!copyRegion(form, a, region, p)) {
        const basic::Problem tooLarge = zoomProblem(basic::ProblemKind::RegionTooLargeToCopy, a);
        form.ui.status("Zoom: " + basic::describe(tooLarge) + ".");
        return;
    }
    const ZoomLayout& L = *layout;
    form.setQuad(a, region);

    Surface& lane = *form.pic[a];
    lane.setVisible(false);
    Surface& view = *form.pic[form.ML];
    view.setAutoRedraw(true);
    view.setDrawMode(surface::DrawMode::CopyPen);
    view.clearPicture();
    view.setTop(lane.top());
    view.setLeft(kViewLeftWu);
    view.setVisible(true);
    view.cls();

    form.MaxW = L.MaxW;
    form.MaxH = L.MaxH;
    view.setFrameSize(L.z * L.W, L.z * L.H);
    changeText(form, TextId::Text2, basic::numberText(L.z));

    view.setScaleMode(surface::ScaleMode::Pixels);
    paintMagnified(view, form.picTemp.picture(), p, L.map);
    drawAxes(view, L);
    view.bake();
    view.setTop(kBelowHScroll3Wu);

    lane.setScaleMode(surface::ScaleMode::Pixels);
    form.exporting.zoom = L.map;
    changeText(form, TextId::Text1_0, basic::numberText(form.ML + 1.0));
    // The view's region is the zoomed one, in the view's pixels: the region carried over to
    // it in lane pixels would name other places of the view.
    if (form.ML < kRegionSlots) form.setQuad(form.ML, L.map.toView(region));
}

}  // namespace

RegionCorners regionOf(const Form& form, int slot) {
    return form.quad(slot);
}

basic::Expected<ZoomLayout> zoomLayout(const Form& form, int a, const measure::Quad& region,
                                       std::optional<double> requested, double viewTop) {
    using basic::ProblemKind;
    const double X1 = region.X[0], Y1 = region.Y[0], Y2 = region.Y[1];
    const double X3 = region.X[2], Y3 = region.Y[2];
    if (!(X3 > X1 && Y2 > Y1 && Y3 > Y1))
        return zoomProblem(ProblemKind::RegionWithoutArea, a, {X1, Y1, X3, Y3});
    if (!requested || !std::isfinite(*requested) || !(*requested > 0))
        return zoomProblem(ProblemKind::ZoomFactorNotPositive, a, {},
                           form.text(TextId::Text2).text);
    if (!(form.tf > 0 && std::isfinite(form.tf) && form.xf > 0 && std::isfinite(form.xf)))
        return zoomProblem(ProblemKind::ZoomScalesNotPositive, a, {form.tf, form.xf});

    ZoomLayout L;
    const double w = X3 - X1 + 1, h = Y3 - Y1 + 1;
    L.W = kWu * (w + kMarginPx);
    L.H = kWu * (h + kMarginPx);
    L.MaxW = basic::roundHalfEven(form.formWidth);
    L.MaxH = form.formHeight - viewTop - kAxisRoomWu;
    L.z = std::min({*requested, L.MaxH / L.H, L.MaxW / L.W});
    if (!(L.z > 0)) return zoomProblem(ProblemKind::NoRoomForZoom, a);
    L.Wp = L.z * L.W / kWu;
    L.Hp = L.z * L.H / kWu;
    L.Yb = (L.z * L.H - kAxisRoomWu) / kWu;
    L.dist = kWu * (Y2 - Y1) / form.xf;
    L.dur = kWu * (X3 - X1) / form.tf;
    L.xb = form.segLength - kWu * Y3 / form.xf;
    L.tl = kWu * X1 / form.tf;

    for (int k = 0; k < kMaxTicks && k * kTickMetres <= L.dist; ++k) {
        const double i = k * kTickMetres;
        L.distanceTicks.push_back(
            {L.Yb - i * L.Hp / L.dist, basic::numberText(basic::roundHalfEven(i + L.xb))});
    }
    for (int k = 0; k < kMaxTicks && static_cast<double>(k) / kTicksPerMinute <= L.dur; ++k) {
        const double i = static_cast<double>(k) / kTicksPerMinute;
        L.timeTicks.push_back({kMarginPx + i * L.Wp / L.dur, basic::formatFixed(i + L.tl, 2)});
    }

    // The axes' own scales: column X1 under the time axis's origin, row Y3 under the distance
    // axis's.
    ZoomMap& m = L.map;
    m.view = form.ML;
    m.source = a;
    m.scaleX = L.Wp / (X3 - X1);
    m.scaleY = L.Hp / (Y2 - Y1);
    m.originX = X1 - kMarginPx / m.scaleX;
    m.originY = Y3 - L.Yb / m.scaleY;
    return L;
}

const ZoomMap* zoomMapping(const Form& form, int index) {
    return form.mapping(index, form);
}

bool copyRegionToClipboard(Form& form) {
    const int a = form.ActivePic;
    PixelRange p;
    if (a >= 0 && a < kRegionSlots && form.hasSlot(a) && copyRegion(form, a, form.quad(a), p))
        return true;
    form.ui.status("Copy: " + imageName(a) + " has no region to copy.");
    return false;
}

void mnuZoom_Click(Form& form) {
    zoom(form);
}

void mnuCopy_Click(Form& form) {
    changeText(form, TextId::Text2, "1");
    zoom(form);
}

void pic_DblClick(Form& form, int index) {
    if (index != form.ML) return;
    const ZoomMap* shown = zoomMapping(form, index);
    if (!shown) {
        form.ui.status("The zoom view shows no zoom: there is no lane image to return to.");
        return;
    }
    // The change of image takes the view's region columns back to the image's pixels.
    changeText(form, TextId::Text1_0, basic::numberText(shown->source + 1.0));
}

}  // namespace app
