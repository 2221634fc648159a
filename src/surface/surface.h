// SPDX-License-Identifier: MIT
// The picture surface: one framed bitmap of the window (a lane image, a q-k diagram, a graph
// panel, the scratch picture), loaded, drawn on, read pixel by pixel and saved.
//
// Layers. `picture()` is the base picture, the only thing ever saved. `image()` is the kept
// drawing layer: the base picture with every figure drawn while AutoRedraw is on. Figures
// drawn while AutoRedraw is off go to a transient screen layer over the kept one and are lost
// by `cls()` or `refresh()`. `point()` reads what is shown: the screen layer when there is one,
// else the kept layer. `bake()` makes the kept layer the base picture.
//
// Marks and trajectories. What the program draws as marks of a measurement (outlines, circles,
// labels) may be made part of the picture by `bakeMarks()`: they are then shown and saved like
// the rest of the picture, but they are no trajectories. Every reader of trajectories (the
// crossing counter, the walks, the tracer, the exports) reads `trajectoryPoint()`, which is
// the kept drawing over the picture without its marks; so a measurement after marks were made
// permanent reads what it read before. Drawing that changes the trajectories themselves (a
// recoloured or retraced image, a picture drawn by the program) is made part of the picture by
// `bake()`, and readers see it. A surface whose marks were never baked keeps no second
// picture: its trajectories are its kept layer. Figures drawn with AutoRedraw off reach the
// screen only, never the trajectories.
//
// Coordinates. In ScaleMode::Pixels a coordinate counts pixels, in ScaleMode::WindowUnits it
// counts window units (15 per pixel). A fractional coordinate denotes the pixel whose centre is
// nearest, and one halfway between two centres (x = i + 0.5) the even one of the two (the
// program's rule for every fractional number converted to an integer). Reading and painting
// use the same rule, so `pset(x, y)` followed by `point(x, y)` always meets the same pixel.
//
// Colours are values R + 256 G + 65536 B (0 .. 16777215); -1 is read outside the client area.
//
// Drawing modes. DrawMode::CopyPen paints the colour; DrawMode::Invert inverts each pixel of a
// figure exactly once, whatever the colour, so drawing the same figure twice restores every
// pixel. Figures are rasterised by the surface itself (no antialiasing), lines include both
// end points, a box is one closed outline whose corners belong to it once.
//
// The client area (what can be drawn on and read) is the frame minus a 2-pixel border on
// every side: frame = 15 x (client + 4) window units. Assigning a picture resizes the frame to
// fit it; resizing the frame pads the layers with the back colour or crops them.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QIODevice>
#include <QImage>
#include <QRect>

#include "basic/expected.h"
#include "surface/dirty_tiles.h"
#include "surface/ink.h"

namespace surface {

using Colour = std::int32_t;
// A colour value from its red, green and blue parts (0..255 each).
inline constexpr Colour rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}
inline constexpr Colour kWhite = rgb(255, 255, 255);  // 16777215: empty road
inline constexpr Colour kBlack = rgb(0, 0, 0);
inline constexpr Colour kRed = rgb(255, 0, 0);        // 255
inline constexpr Colour kGreen = rgb(0, 255, 0);      // 65280
inline constexpr Colour kBlue = rgb(0, 0, 255);       // 16711680
inline constexpr Colour kMagenta = rgb(255, 0, 255);  // 16711935
inline constexpr Colour kOutside = -1;
inline constexpr int kWindowUnitsPerPixel = 15;
inline constexpr int kBorderPx = 2;

enum class ScaleMode { WindowUnits = 1, Pixels = 3 };
enum class DrawMode { Invert = 6, CopyPen = 13 };
enum class FillStyle { Solid = 0, Transparent = 1 };

// Conversions between colour values and QImage's 0xffRRGGBB pixels.
inline constexpr QRgb toRgb(Colour c) {
    return 0xff000000u | ((static_cast<QRgb>(c) & 0xffu) << 16) | (static_cast<QRgb>(c) & 0xff00u) |
           ((static_cast<QRgb>(c) >> 16) & 0xffu);
}
inline constexpr Colour fromRgb(QRgb p) {
    return static_cast<Colour>(((p >> 16) & 0xffu) | (p & 0xff00u) | ((p & 0xffu) << 16));
}

class Surface {
public:
    // An empty surface: no picture, a frame of 15855 x 9615 window units, white back colour.
    Surface();

    // ---- Frame geometry, window units.
    double left() const { return m_left; }
    double top() const { return m_top; }
    double width() const { return m_frameW; }
    double height() const { return m_frameH; }
    void setLeft(double v) { m_left = v; }
    void setTop(double v) { m_top = v; }
    // Resizes the frame; the client area follows (rounded to whole pixels, at least 0).
    void setFrameSize(double widthWu, double heightWu);
    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    // Stacking order: larger is in front. The owner hands out increasing numbers (ZOrder 0).
    long zOrder() const { return m_zOrder; }
    void setZOrder(long z) { m_zOrder = z; }

    // ---- Client area, pixels.
    int clientWidth() const { return m_clientW; }
    int clientHeight() const { return m_clientH; }

    // ---- Pictures.
    // Decodes a bitmap (BMP; other formats Qt reads are accepted too). On failure the surface
    // is unchanged and the error text says why; on success the frame fits the picture.
    // Only regular files are read: a pipe, a device or a folder is refused by name.
    basic::Status load(const std::filesystem::path& file);
    // The same for a file's bytes held in memory.
    basic::Status loadData(std::string_view bytes);
    // Assigns a picture (converted to 32-bit RGB); the frame fits it, the drawing is cleared.
    void setPicture(const QImage& picture);
    // An empty picture: the base becomes the back colour over the current client area.
    void clearPicture();
    bool hasPicture() const { return m_hasPicture; }
    const QImage& picture() const {
        materialize();
        return m_base;
    }
    const QImage& image() const {
        materialize();
        return m_kept;
    }
    // What is shown: the transient screen layer when there is one, else the kept layer.
    const QImage& shown() const {
        materialize();
        return m_screen.isNull() ? m_kept : m_screen;
    }
    // True while the surface holds no picture and no drawing, only its back colour over the
    // client area: no pixels are held for it until a figure is drawn or a layer asked for.
    bool blank() const { return m_blank; }
    // Picture = Image: the kept drawing becomes part of the base picture and of the
    // trajectories. Like any assignment of a picture it repaints the frame, so the transient
    // screen layer is dropped.
    void bake();
    // What an undo brings back: the base picture as it is now. Cheap to take (the pixels are
    // shared until the surface next writes its picture); bytes() is what it may come to hold.
    // With baked marks it also keeps the picture without them, so the trajectories come back too.
    struct Snapshot {
        QImage base;
        bool hasPicture = false;
        QImage unmarked;  // null when the picture holds no baked marks
        qsizetype bytes() const { return base.sizeInBytes() + unmarked.sizeInBytes(); }
    };
    Snapshot snapshot() const {
        materialize();
        return Snapshot{m_base, m_hasPicture, hasMarks() ? m_unmarked : QImage()};
    }
    // Makes a snapshot's picture the base picture again; the drawing over it is dropped.
    void restore(const Snapshot& snapshot);
    // Picture = Image for marks: the kept drawing becomes part of the base picture (shown and
    // saved), while the trajectories stay the picture without it.
    void bakeMarks();
    // True once marks were baked into the picture (until a new picture is assigned).
    bool hasMarks() const { return m_hasMarks; }
    // The base picture without the marks baked into it.
    const QImage& unmarkedPicture() const { return hasMarks() ? m_unmarked : picture(); }
    // What readers of trajectories read: the kept drawing over the picture without its marks.
    const QImage& trajectoryImage() const { return hasMarks() ? m_unmarkedKept : image(); }
    // Writes the base picture as a 24-bit BMP, replacing an existing file.
    basic::Status save(const std::filesystem::path& file) const;
    // Writes what is shown, BMP or PNG by the file's extension.
    basic::Status saveShownPicture(const std::filesystem::path& file) const;

    // ---- Pen, fill, text and mode state.
    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }
    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode m) { m_scaleMode = m; }
    DrawMode drawMode() const { return m_drawMode; }
    void setDrawMode(DrawMode m) { m_drawMode = m; }
    Colour foreColor() const { return m_foreColor; }
    void setForeColor(Colour c) { m_foreColor = c; }
    Colour backColor() const { return m_backColor; }
    // Sets the back colour; like a picture box it also clears the drawing to it when there
    // is no picture.
    void setBackColor(Colour c);
    Colour fillColor() const { return m_fillColor; }
    void setFillColor(Colour c) { m_fillColor = c; }
    FillStyle fillStyle() const { return m_fillStyle; }
    void setFillStyle(FillStyle s) { m_fillStyle = s; }
    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }
    void setCurrentX(double v) { m_currentX = v; }
    void setCurrentY(double v) { m_currentY = v; }
    double fontSize() const { return m_fontSize; }  // points
    void setFontSize(double points) { m_fontSize = points; }

    // Length conversions between the current scale mode and pixels.
    double toPixels(double v) const {
        return m_scaleMode == ScaleMode::Pixels ? v : v / kWindowUnitsPerPixel;
    }
    double fromPixels(double px) const {
        return m_scaleMode == ScaleMode::Pixels ? px : px * kWindowUnitsPerPixel;
    }

    // ---- Drawing and reading (coordinates in the current scale mode).
    // Clears the drawing back to the base picture; the pen returns to (0, 0). With AutoRedraw
    // off only the transient screen layer is cleared.
    void cls();
    // Drops the transient screen layer, as a repaint of the frame does.
    void refresh();

    // Colour of the shown pixel, -1 outside. Cheap: no allocation, no copy.
    Colour point(double x, double y) const { return pixelAt(pixelIndex(x), pixelIndex(y)); }
    // The same on whole pixel indices, whatever the scale mode.
    Colour pixelAt(long col, long row) const {
        if (col < 0 || row < 0 || col >= m_readW || row >= m_readH) return kOutside;
        const auto* line = reinterpret_cast<const QRgb*>(m_readBits + row * m_readStride);
        return fromRgb(line[col]);
    }

    // ---- Reading trajectories. The ink rule is how this picture's readers tell trajectory
    // from road (ink.h); it belongs to the surface, not to its picture, so it stays when a
    // new picture is assigned.
    InkRule inkRule() const { return m_ink; }
    void setInkRule(InkRule rule) { m_ink = rule; }
    // Whether the trajectory image's pixel (see Marks and trajectories) is trajectory by the
    // ink rule; outside the client area it is. `rowsDown` as for trajectoryPoint().
    bool inkAt(double x, double y, int rowsDown = 0) const {
        return inkAtPixel(pixelIndex(x), pixelIndex(y) + rowsDown);
    }
    // inkAt(x, y) || inkAt(x, y, 1): the two-pixel probe of the crossing walks, with the
    // position converted once.
    bool inkAtOrBelow(double x, double y) const {
        const long col = pixelIndex(x), row = pixelIndex(y);
        return inkAtPixel(col, row) || inkAtPixel(col, row + 1);
    }
    bool inkAtPixel(long col, long row) const {
        if (col < 0 || row < 0 || col >= m_trajW || row >= m_trajH) return true;
        const auto* line = reinterpret_cast<const QRgb*>(m_trajBits + row * m_trajStride);
        return m_ink.isInk(line[col]);
    }

    // The same for tracers, which end where their trajectory leaves the picture: outside the
    // client area is road.
    bool inkInsideAt(double x, double y) const {
        return inkInsidePixel(pixelIndex(x), pixelIndex(y));
    }
    bool inkInsidePixel(long col, long row) const {
        if (col < 0 || row < 0 || col >= m_trajW || row >= m_trajH) return false;
        const auto* line = reinterpret_cast<const QRgb*>(m_trajBits + row * m_trajStride);
        return m_ink.isInk(line[col]);
    }

    // Colour of the trajectory image's pixel (see Marks and trajectories), -1 outside; as cheap
    // as point(). With `rowsDown`, the pixel that many rows under the one (x, y) denotes
    // (above it when negative), whatever the fraction of y: a probe of two pixels never reads
    // one pixel twice and never skips one, which (x, y + 1) would at y = i + 0.5.
    Colour trajectoryPoint(double x, double y, int rowsDown = 0) const {
        return trajectoryPixelAt(pixelIndex(x), pixelIndex(y) + rowsDown);
    }
    Colour trajectoryPixelAt(long col, long row) const {
        if (col < 0 || row < 0 || col >= m_trajW || row >= m_trajH) return kOutside;
        const auto* line = reinterpret_cast<const QRgb*>(m_trajBits + row * m_trajStride);
        return fromRgb(line[col]);
    }
    // Whether row y denotes a row of the client area.
    bool rowInside(double y) const {
        const long r = pixelIndex(y);
        return r >= 0 && r < clientHeight();
    }
    // Whether (x, y) lies right of the client area's last column or below its last row, where
    // walks that go only right and down never come back.
    bool pastFarEdge(double x, double y) const {
        return pixelIndex(x) >= clientWidth() || pixelIndex(y) >= clientHeight();
    }
    // Whether (x, y) denotes a pixel of the client area.
    bool inside(double x, double y) const {
        const long c = pixelIndex(x);
        return c >= 0 && c < clientWidth() && rowInside(y);
    }

    void pset(double x, double y, std::optional<Colour> colour = std::nullopt);
    class PixelPen;
    // Line (x1, y1)-(x2, y2), colour: both end points included; the pen ends at (x2, y2).
    void line(double x1, double y1, double x2, double y2,
              std::optional<Colour> colour = std::nullopt);
    // Line -(x2, y2): from the pen.
    void lineTo(double x2, double y2, std::optional<Colour> colour = std::nullopt);
    // Line (x1, y1)-Step(dx, dy): the second point relative to the first.
    void lineStep(double x1, double y1, double dx, double dy,
                  std::optional<Colour> colour = std::nullopt);
    // Line (x1, y1)-(x2, y2), colour, B: a box outline (filled with the colour when `filled`).
    void box(double x1, double y1, double x2, double y2,
             std::optional<Colour> colour = std::nullopt, bool filled = false);
    // A rubber box with the fixed corner (x1, y1) dragged from (fromX2, fromY2) to (toX2,
    // toY2): the same pixels, pen and layers as box() of the old corners then box() of the
    // new ones, in the fore colour. In DrawMode::Invert the pixels both outlines share would
    // be inverted twice, so they are left alone and a move costs what it changes.
    void moveBox(double x1, double y1, double fromX2, double fromY2, double toX2, double toY2);
    // Circle (x, y), r, colour: outline in the colour, filled with the fill colour when the
    // fill style is solid. The radius is in the current scale mode.
    void circle(double x, double y, double r, std::optional<Colour> colour = std::nullopt);
    // Print: the text with its top left at the pen in the fore colour; then the pen goes to
    // the start of the next text line (x = 0) unless `stayOnLine`, which leaves it just after
    // the text.
    void print(std::string_view text, bool stayOnLine = false);
    double textWidth(std::string_view text) const;  // current scale mode
    double textHeight() const;                      // current scale mode

    // PaintPicture: copies the source rectangle (pixels of `source`) into the destination
    // rectangle (current scale mode), stretched with nearest-neighbour sampling.
    void paintPicture(const QImage& source, double dx, double dy, double dw, double dh, int sx,
                      int sy, int sw, int sh);
    // StretchBlt with SRCCOPY between two surfaces' shown pixels, all in pixels.
    void stretchFrom(const Surface& source, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                     int sh);

    // ---- Repaint bookkeeping for the window.
    // The pixels changed since the last call (client coordinates), then forgets them.
    Damage takeDamage();
    // True once after the frame's geometry or content size changed.
    bool takeGeometryChanged();

private:
    long pixelIndex(double v) const { return roundHalfEven(toPixels(v)); }
    // The nearest integer, halves to even, as std::nearbyint gives it, but inline and without a
    // float-to-integer conversion (nearbyint is a library call on baseline x86-64 and would
    // dominate a pixel read). Adding 1.5 * 2^52 leaves the rounded value in the low bits of
    // the sum, rounded by the FPU's default mode, which is to nearest, ties to even. NaN and
    // magnitudes from 2^50 on give an index far outside every image.
    static long roundHalfEven(double v) {
        constexpr double kLimit = 1125899906842624.0;  // 2^50
        constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
        if (!(v > -kLimit && v < kLimit)) return -(1L << 62);
        return std::bit_cast<long>(v + kShift) - std::bit_cast<long>(kShift);
    }
    void refreshReadPointer() const;
    // A blank surface: no picture, no drawing, the colour over the client area, no pixels held.
    void makeBlank(Colour colour);
    // Makes the pixels of a blank surface (its layers are then ordinary ones).
    void materialize() const {
        if (m_blank) fillBlank();
    }
    void fillBlank() const;
    void forgetMarks();
    // Empties every layer's record of drawing, sized to the client area.
    void resetDirty();
    // Decodes the picture from `device` (a file or bytes in memory); `file` names it in the
    // problem (empty: bytes in memory).
    basic::Status decodePicture(QIODevice& device, const std::string& file);
    // Writes one figure's pixels into the layers it goes to (surface.cpp).
    class Raster;
    // A coordinate as a pixel index like pixelIndex(), but clamped far outside any image so
    // that figure arithmetic cannot overflow (and NaN lands outside).
    long drawIndex(double v) const;
    void dropScreen();
    // Resizes every layer to w x h pixels, keeping the top left, padding with the back colour.
    void resizeLayers(int w, int h);
    // Takes an owning 32-bit RGB base picture and makes it the picture.
    void adoptPicture(QImage base);
    void stretch(const QImage& source, long dx, long dy, long dw, long dh, long sx, long sy,
                 long sw, long sh);
    // ... implementation state
    // The base picture and the kept drawing layer, client-sized; both null while blank (made
    // on demand, hence mutable).
    mutable QImage m_base;
    mutable QImage m_kept;
    mutable bool m_blank = true;
    QRgb m_blankRgb = 0xffffffffu;     // the colour of a blank surface
    std::vector<QRgb> m_blankRow;      // one row of it: what readers of a blank surface read
    int m_clientW = 0, m_clientH = 0;  // the client area, pixels
    QImage m_screen;                   // transient drawing (AutoRedraw off); null when none
    bool m_hasPicture = false;
    // With marks baked in: the base without them, and that with the kept drawing (the
    // trajectories); both null while the base holds no marks.
    QImage m_unmarked;
    QImage m_unmarkedKept;
    bool m_hasMarks = false;     // the two above are set (kept apart: a pixel write asks)
    DirtyTiles m_unmarkedDirty;  // where m_unmarkedKept differs from m_unmarked
    DirtyTiles m_keptDirty;      // where the kept layer differs from the base
    DirtyTiles m_screenDirty;    // where the screen layer differs from the kept one
    Damage m_damage;
    bool m_geometryChanged = true;
    // The pixels of a box outline, as box() draws them: its top and bottom rows, and its left
    // and right columns between them (no two pieces share a pixel). Pixel indices, unclipped.
    struct Outline {
        long left, right, top, bottom;
        bool isSideRow(long y) const { return y == top || y == bottom; }
        bool hasColumns() const { return bottom - top >= 2; }
        friend bool operator==(const Outline&, const Outline&) = default;
    };
    Outline outlineOf(double x1, double y1, double x2, double y2) const;
    // Draws the outline's pieces, each cut as damage of its own.
    void drawOutline(Raster& r, const Outline& o, Colour c);
    // Set while the whole drawing on the kept layers since they were last their pictures is
    // one box outline in DrawMode::Invert (a rubber box, moved by moveBox): Cls then inverts
    // those pixels back instead of restoring every tile the box has passed through. Any other
    // change of a layer drops it.
    std::optional<Outline> m_invertedBox;
    // The drawing layers equal their pictures: nothing drawn since the last Cls or picture.
    bool drawingIsClean() const {
        return m_keptDirty.empty() && (!m_hasMarks || m_unmarkedDirty.empty());
    }

    // Where pixel reads go (a blank surface's rows are all m_blankRow: stride 0).
    mutable const uchar* m_readBits = nullptr;
    mutable qsizetype m_readStride = 0;
    mutable long m_readW = 0;
    mutable long m_readH = 0;
    mutable const uchar* m_trajBits = nullptr;
    mutable qsizetype m_trajStride = 0;
    mutable long m_trajW = 0;
    mutable long m_trajH = 0;

    double m_left = 0, m_top = 0, m_frameW = 0, m_frameH = 0;
    bool m_visible = true;
    long m_zOrder = 0;

    bool m_autoRedraw = true;
    ScaleMode m_scaleMode = ScaleMode::WindowUnits;
    DrawMode m_drawMode = DrawMode::CopyPen;
    Colour m_foreColor = kBlack;
    Colour m_backColor = kWhite;
    Colour m_fillColor = kBlack;
    FillStyle m_fillStyle = FillStyle::Transparent;
    double m_currentX = 0, m_currentY = 0;
    double m_fontSize = 8.25;
    InkRule m_ink;
};

// pset() for many single pixels in a row, as a trace paints what it passes: the layers drawn
// on are looked up once, when the pen is made, not once a pixel. pen(x, y, c) does exactly
// what pset(x, y, c) does (the drawing mode, AutoRedraw and the layers included), and the pen
// is left at the last point on destruction. While a pen lives, the surface is read as usual
// but changed through the pen only.
class Surface::PixelPen {
public:
    explicit PixelPen(Surface& s);
    ~PixelPen();
    PixelPen(const PixelPen&) = delete;
    PixelPen& operator=(const PixelPen&) = delete;

    void operator()(double x, double y, Colour c) {
        m_lastX = x;
        m_lastY = y;
        m_moved = true;
        const long col = m_s.pixelIndex(x), row = m_s.pixelIndex(y);
        if (col < 0 || row < 0 || col >= m_w || row >= m_h) return;
        const QRgb rgb = toRgb(c);
        if (m_oneCopyLayer) {
            reinterpret_cast<QRgb*>(m_bits[0] + row * m_stride[0])[col] = rgb;
        } else {
            for (int i = 0; i < m_n; ++i) {
                QRgb& p = reinterpret_cast<QRgb*>(m_bits[i] + row * m_stride[i])[col];
                p = m_invert ? p ^ 0x00ffffffu : rgb;
            }
        }
        // A trace paints runs of neighbours: a tile is marked when the paint enters it.
        const long tile =
            (row >> DirtyTiles::kTileHeightShift) * m_w + (col >> DirtyTiles::kTileWidthShift);
        if (tile != m_lastTile) {
            m_lastTile = tile;
            m_dirty->addPixel(col, row);
            if (m_unmarkedDirty) m_unmarkedDirty->addPixel(col, row);
        }
        m_x0 = std::min(m_x0, col);
        m_x1 = std::max(m_x1, col);
        m_y0 = std::min(m_y0, row);
        m_y1 = std::max(m_y1, row);
    }

private:
    Surface& m_s;
    bool m_invert;
    int m_n = 0;
    uchar* m_bits[3] = {nullptr, nullptr, nullptr};
    qsizetype m_stride[3] = {0, 0, 0};
    long m_w = 0, m_h = 0;
    bool m_oneCopyLayer = false;  // CopyPen into one layer, the usual case
    long m_lastTile = -1;
    DirtyTiles* m_dirty = nullptr;
    DirtyTiles* m_unmarkedDirty = nullptr;
    long m_x0 = 1L << 30, m_y0 = 1L << 30;  // what was painted; none while x1 < x0
    long m_x1 = -1, m_y1 = -1;
    double m_lastX = 0, m_lastY = 0;
    bool m_moved = false;
};

}  // namespace surface
