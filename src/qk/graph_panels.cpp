// SPDX-License-Identifier: MIT
#include "qk/graph_panels.h"

#include <optional>

#include "basic/messages.h"
#include "basic/numtext.h"

namespace qk {

namespace {

using surface::Colour;
using surface::Surface;

using surface::kBlack;
using surface::kBlue;
using surface::kGreen;
using surface::kRed;
using surface::kWhite;
constexpr Colour kGrey = surface::rgb(111, 111, 111);

constexpr int kPanelTop = 20;
constexpr int kPictureExtraWidth = 70;  // frame width + 70 = picture width
constexpr int kPictureHeight = 234;
constexpr int kTickPx = 4;
constexpr int kTickIntervals = 3;
constexpr double kMarkRadius = 3;
constexpr double kHeadRoom = 1.1;

// The panel picture of image `index`, or nullptr (with a note) when there is none.
Surface* panelPicture(const Parts& parts, int index) {
    // A bad index is reported counting from 1, so index 0 reads as image 1. Callers must test for
    // nullptr; the picture itself still belongs to picLg.
    if (index < 0 || index >= static_cast<int>(parts.lanes.picLg.size())) {
        parts.ui.status("No q-k picture for image " + std::to_string(index + 1) +
                        "; the graph panel is not drawn.");
        return nullptr;
    }
    // The panel takes the diagram's place: its q-k points are no longer shown.
    parts.qk.forgetPoints(index);
    return parts.lanes.picLg[index].get();
}

void printAt(Surface& p, double x, double y, const std::string& text, Colour colour) {
    p.setForeColor(colour);
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.print(text);
}

// The frame width gW to the nearest integer (halves to even), kept within what a picture
// can hold; a clamped width is told.
std::int16_t frameWidth(const Parts& parts, double gW) {
    const double w = basic::roundHalfEven(gW);
    // NaN fails both comparisons here and the one below, so it ends at the minimum width, as a
    // negative width does. Widths from 0 to 149 pass unchanged: the minimum for drawn graphs is
    // applied in drawPanel, not here.
    if (w >= 0 && w <= kMaxPanelWidth) return static_cast<std::int16_t>(w);
    const int kept = w > kMaxPanelWidth ? kMaxPanelWidth : static_cast<int>(kMinPanelWidth);
    parts.ui.status("A graph panel " + basic::numberText(gW) + " pixels wide does not fit a " +
                    "picture; it is drawn " + std::to_string(kept) + " pixels wide.");
    return static_cast<std::int16_t>(kept);
}

void drawFrame(const Parts& parts, Surface& p, double xMax, double yMax, double zMax,
               const std::string& xLabel, const std::string& yLabel, const std::string& zLabel,
               double gW, bool rightScale) {
    p.setAutoRedraw(true);
    p.clearPicture();
    p.setFillColor(kBlack);
    p.setScaleMode(surface::ScaleMode::Pixels);
    p.setFontSize(8);
    p.setFillColor(kWhite);

    // This geometry is shared state: drawPoints reads it back to place its points, so the frame
    // has to be drawn first. The width stored is the rounded and clamped one, not gW.
    parts.qk.qkHeight = kPanelHeight;
    parts.qk.qkWidth = frameWidth(parts, gW);
    const double W = parts.qk.qkWidth;
    constexpr int wu = surface::kWindowUnitsPerPixel;
    p.setFrameSize(wu * (W + kPictureExtraWidth), wu * kPictureHeight);

    parts.qk.qkX0[0] = kPanelLeft;
    parts.qk.qkY0[0] = kPanelBottom;
    p.box(kPanelLeft, kPanelTop, kPanelLeft + W, kPanelBottom, kBlack);

    printAt(p, 15, 0, yLabel, kBlue);
    // With rightScale set but an empty zLabel, the right side still gets its tick marks, but
    // neither title nor numbers.
    const bool second = rightScale && !zLabel.empty();
    if (second) printAt(p, W + 5, 0, zLabel, kRed);

    const double right = kPanelLeft + W;
    // Four ticks for three intervals: a width of 150 and an xMax of 60 put them at columns 40, 90,
    // 140 and 190, labelled 0.0, 20.0, 40.0 and 60.0.
    for (int j = 0; j <= kTickIntervals; ++j) {
        const double col = kPanelLeft + j * W / kTickIntervals;
        p.line(col, kPanelBottom, col, kPanelBottom + kTickPx, kBlack);
        const std::string xText = basic::formatFixed(j * xMax / kTickIntervals, 1);
        printAt(p, col - p.textWidth(xText) / 2, kPanelBottom + kTickPx, xText, kBlack);

        // Rows count downwards, so larger values lie at smaller rows: 200, 140, 80 and 20.
        const double row = kPanelBottom - j * static_cast<double>(kPanelHeight) / kTickIntervals;
        p.line(kPanelLeft, row, kPanelLeft - kTickPx, row, kBlack);
        const std::string yText = basic::formatFixed(j * yMax / kTickIntervals, 0);
        // Subtracting the text's width makes the label end 2 pixels left of the tick, however many
        // digits it has.
        printAt(p, kPanelLeft - kTickPx - 2 - p.textWidth(yText), row - 5, yText, kBlue);

        if (!rightScale) continue;
        p.line(right, row, right + kTickPx, row, kBlack);
        if (second) {
            const std::string zText = basic::formatFixed(j * zMax / kTickIntervals, 0);
            printAt(p, right + kTickPx + 2, row - 5, zText, kRed);
        }
    }
    printAt(p, kPanelLeft + W / 2, 215, xLabel, kBlack);

    // Baking has to follow the last frame stroke: drawPoints starts with cls, which would wipe
    // whatever is not yet in the base picture.
    p.bake();
    p.setAutoRedraw(false);
}

// A maximum of 0 cannot scale an axis.
void nonZero(double& v) {
    if (v == 0) v = 1;
}

// A panel that meets what it cannot draw stops there and says why; what it drew stays.
void stopPanel(const Parts& parts, const basic::Problem& problem) {
    parts.ui.status("Graph panel: " + basic::describe(problem) + "; the panel stops there.");
}

// The first of the cells (i, xIdx), (i, yIdx) and (i, *zIdx) outside the table, if any.
std::optional<basic::Problem> cellOutside(const sweep::Table& data, int i, int xIdx, int yIdx,
                                          const int* zIdx) {
    // Without a second series xIdx is simply tested twice, which keeps the list at three entries.
    for (const int col : {xIdx, yIdx, zIdx ? *zIdx : xIdx})
        if (!data.contains(i, col))
            return basic::Problem{basic::ProblemKind::OutsideTable,
                                  "cell (" + std::to_string(i) + ", " + std::to_string(col) + ")",
                                  {},
                                  {},
                                  0};
    return std::nullopt;
}

// The points, their marks, labels and lines, then the correlation bar, over the frame.
void drawPoints(const Parts& parts, Surface& p, const sweep::Table& data, int n, bool second,
                double xMax, double yMax, double zMax, int xIdx, int yIdx, int zIdx) {
    p.setAutoRedraw(true);
    p.cls();
    p.setFillStyle(surface::FillStyle::Solid);
    p.setFillColor(kWhite);
    p.setScaleMode(surface::ScaleMode::Pixels);

    double X = 0, Y = 0, Z = 0;
    for (int i = 1; i <= n; ++i) {
        // Checked before the row is read. A bad cell ends the panel here, so the rows already
        // plotted stay and the correlation bar is not drawn.
        if (const auto outside = cellOutside(data, i, xIdx, yIdx, second ? &zIdx : nullptr)) {
            stopPanel(parts, *outside);
            return;
        }
        // Keeps the previous point for the joining lines. In row 1 these are still zeros, which is
        // why the lines wait for i > 1.
        const double lastX = X, lastY = Y, lastZ = Z;
        // With the frame at column 40 and 150 wide, a value of 30 on an xMax of 60 lands at 40 +
        // 30 * 150 / 60 = 115. The maxima divide here, so they must not be zero; drawPanel sees to
        // that.
        X = parts.qk.qkX0[0] + data.at(i, xIdx) * parts.qk.qkWidth / xMax;
        Y = parts.qk.qkY0[0] - data.at(i, yIdx) * parts.qk.qkHeight / yMax;
        if (second) Z = parts.qk.qkY0[0] - data.at(i, zIdx) * parts.qk.qkHeight / zMax;
        p.circle(X, Y, parts.qk.circleDiameter, kBlue);
        // With a single row both marks fall on the same spot, the red one drawn last.
        if (i == 1) p.circle(X, Y, kMarkRadius, kGreen);
        if (i == n) p.circle(X, Y, kMarkRadius, kRed);
        // connectQK governs the blue line only; the red series is joined whatever its value,
        // having no circles of its own.
        if (i > 1 && parts.qk.connectQK) p.line(lastX, lastY, X, Y, kBlue);
        if (i > 1 && second) p.line(lastX, lastZ, X, Z, kRed);
        p.setCurrentX(X + 2);
        p.setCurrentY(Y - 10);
        if (parts.boxes.Check3.checked) p.print(basic::formatFixed(data.at(i, yIdx), 1));
    }

    // Passed by reference because CorrelationCoefficient may write the settled columns and mode
    // back; here they are dropped afterwards. The bar therefore does not follow xIdx and yIdx.
    int xCol = -1, yCol = -1, mode = 0;
    const double r = CorrelationCoefficient(parts.ui, data, n, xCol, yCol, mode);
    const double mid = parts.qk.qkWidth / 2.0 + kPanelLeft;
    p.line(mid, kPanelTop, mid, kPanelTop - 10, kBlack);
    // The bar runs from the middle, right for a positive r and left for a negative one, and
    // reaches the frame's side at 1 or -1. With a width of 150, r = 0.5 draws it from column 115
    // to 152.5. A failed coefficient comes back as 0 and gives a bar of no length.
    p.box(mid, kPanelTop, mid + r * parts.qk.qkWidth / 2, kPanelTop - 5, kGrey, true);
    p.setAutoRedraw(false);
}

// The rows a panel plots: 1..n, within the table.
int plottedRows(const Parts& parts, const sweep::Table& data, int n) {
    // Row 0 is not plotted, so a table of 11 rows offers 10 points.
    if (n <= data.rows() - 1) return n;
    parts.ui.status("A graph panel of " + std::to_string(n) + " points has a table of " +
                    std::to_string(data.rows() - 1) + "; it plots those.");
    return data.rows() - 1;
}

// What tells the two panels apart: the columns of their automatic maxima, and whether they
// have a second series on a right-hand scale.
struct PanelKind {
    // These columns only supply automatic maxima; what is plotted comes from xIdx and yIdx, which
    // may name other columns.
    int xAutoCol;
    int yAutoCol;
    bool rightScale;
};

// drawGraph and drawGraphVS; zMax is null for a panel without a second series.
void drawPanel(const Parts& parts, const PanelKind& kind, int index, const sweep::Table& data,
               int n, const std::string& xLabel, const std::string& yLabel,
               const std::string& zLabel, double xPix, double& xMax, double& yMax, double* zMax,
               int xIdx, int yIdx, int zIdx) {
    // The image's remembered q-k points are dropped at this step, even if the panel stops before
    // drawing its frame.
    Surface* p = panelPicture(parts, index);
    if (!p) return;
    n = plottedRows(parts, data, n);
    // An automatic maximum: the largest of the column, times the head room.
    auto automatic = [&](double& max, int col, double factor) {
        // Only exactly -1 asks for the automatic value; any other maximum is kept as given. The
        // result goes into the caller's variable, so a second call with the same variable reuses
        // it instead of measuring the column again.
        if (max != -1) return true;
        const basic::Expected<double> m = maxOfColumn(data, col, n);
        if (!m) {
            stopPanel(parts, m.problem());
            return false;
        }
        max = factor * *m;
        return true;
    };
    // The maxima are settled before the frame, whose tick labels need them. If one fails, the
    // picture is left undrawn, though a maximum found earlier has already been written back.
    if (!automatic(xMax, kind.xAutoCol, 1)) return;
    if (!automatic(yMax, kind.yAutoCol, kHeadRoom)) return;
    if (zMax && !automatic(*zMax, 2, kHeadRoom)) return;
    // Done after the automatic step, since a column whose largest value is 0 gives a maximum of 0
    // too.
    nonZero(xMax);
    nonZero(yMax);
    if (zMax) nonZero(*zMax);
    const double z = zMax ? *zMax : 0;
    // Too small a width is raised to 150 without a note, and so is NaN, which fails the
    // comparison. Too large a one is left for frameWidth to clamp and report.
    const double W = xPix > kMinPanelWidth ? xPix : kMinPanelWidth;
    drawFrame(parts, *p, xMax, yMax, z, xLabel, yLabel, zLabel, W, kind.rightScale);
    drawPoints(parts, *p, data, n, kind.rightScale && !zLabel.empty(), xMax, yMax, z, xIdx, yIdx,
               zIdx);
}

}  // namespace

double CorrelationCoefficient(app::Ui& ui, const sweep::Table& data, double n, int& xCol, int& yCol,
                              int& mode) {
    sweep::CorrelationArgs args{xCol, yCol, mode};
    // A table without a coefficient leaves the caller's columns and mode as they were.
    if (hasCorrelation(data)) {
        args = settledArgs(data, args);
        xCol = args.xCol;
        yCol = args.yCol;
        mode = args.mode;
    }
    const basic::Expected<double> r = correlation(data, n, args);
    if (r) return *r;
    ui.messageBox("Error in module CorrelationCoefficient!", "Attention!",
                  app::MessageIcon::Exclamation);
    return 0;
}

void live_grafs_canvas(const Parts& parts, double xMax, double yMax, double zMax,
                       const std::string& xLabel, const std::string& yLabel,
                       const std::string& zLabel, double gW, int index) {
    // A null picture has already been reported by panelPicture, so nothing more is said here.
    if (Surface* p = panelPicture(parts, index))
        drawFrame(parts, *p, xMax, yMax, zMax, xLabel, yLabel, zLabel, gW, true);
}

void live_grafs_VS(const Parts& parts, double xMax, double yMax, const std::string& xLabel,
                   const std::string& yLabel, double gW, int index) {
    if (Surface* p = panelPicture(parts, index))
        drawFrame(parts, *p, xMax, yMax, 0, xLabel, yLabel, "", gW, false);
}

void drawGraph(const Parts& parts, int index, const sweep::Table& data, int n,
               const std::string& xLabel, const std::string& yLabel, const std::string& zLabel,
               double xPix, double& xMax, double& yMax, double& zMax, int xIdx, int yIdx,
               int zIdx) {
    // Automatic maxima come from columns 0 and 1 here; that of the second series is fixed at
    // column 2 in drawPanel.
    const PanelKind twin{0, 1, true};
    drawPanel(parts, twin, index, data, n, xLabel, yLabel, zLabel, xPix, xMax, yMax, &zMax, xIdx,
              yIdx, zIdx);
}

void drawGraphVS(const Parts& parts, int index, const sweep::Table& data, int n,
                 const std::string& xLabel, const std::string& yLabel, double xPix, double& xMax,
                 double& yMax, double& /*zMax*/, int xIdx, int yIdx) {
    // A null zMax tells drawPanel there is no second series, so the zIdx of 0 passed along is
    // never read.
    const PanelKind single{1, 2, false};
    drawPanel(parts, single, index, data, n, xLabel, yLabel, "", xPix, xMax, yMax, nullptr, xIdx,
              yIdx, 0);
}

}  // namespace qk
