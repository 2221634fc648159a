// SPDX-License-Identifier: MIT
#include "surface/surface.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QIODevice>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QString>

#include "basic/files.h"
#include "basic/messages.h"
#include "basic/pending_file.h"
#include "surface/bmp_reader.h"
#include "surface/layer_memory.h"

namespace surface {

namespace {

// Figures are clipped pixel by pixel or span by span, so coordinates only need to stay far
// enough outside every image (QImage sides are below 2^29) for 64-bit products of two of them
// not to overflow.
constexpr long kFar = 1L << 29;

constexpr QRgb kRgbMask = 0x00ffffffu;
// How many pixels ahead a figure going down a column asks for its pixels.
constexpr long kAhead = 16;

// BMP limits checked before anything is allocated for the pixels.
constexpr long kMaxBmpSide = 32767;
constexpr long long kMaxBmpPixels = 400'000'000;
constexpr long long kMaxCompressedBmpPixels = 50'000'000;  // 200 MB decoded
constexpr int kBmpAllocationLimitMb = 4096;

using basic::ProblemKind;
using basic::Status;

Status cannotRead(const std::string& file, std::string why) {
    return basic::fileProblem(ProblemKind::CannotRead, file, std::move(why));
}

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Checks a BMP file's headers against the sizes we accept and against the file's length, so
// that neither a hostile header nor a cut-off file reaches the decoder. Reason text or "".
std::string checkBmpHeader(const unsigned char* h, std::size_t got, std::uintmax_t fileSize) {
    if (got < 18) return "the bitmap header is truncated";
    const std::uint32_t pixelOffset = le32(h + 10);
    const std::uint32_t infoSize = le32(h + 14);
    long long width = 0, height = 0;
    unsigned bitCount = 0;
    std::uint32_t compression = 0;
    if (infoSize == 12) {
        if (got < 26) return "the bitmap header is truncated";
        width = le16(h + 18);
        height = le16(h + 20);
        bitCount = le16(h + 24);
    } else {
        if (infoSize < 40 || got < 34) return "the bitmap header is truncated or unknown";
        width = static_cast<std::int32_t>(le32(h + 18));
        height = static_cast<std::int32_t>(le32(h + 22));
        if (height < 0) height = -height;  // top-down rows
        bitCount = le16(h + 28);
        compression = le32(h + 30);
    }
    if (width <= 0 || height <= 0 || width > kMaxBmpSide || height > kMaxBmpSide)
        return "the bitmap is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels; each side must be 1 to " + std::to_string(kMaxBmpSide);
    if (width * height > kMaxBmpPixels)
        return "the bitmap is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, more than " + std::to_string(kMaxBmpPixels) + " pixels";
    constexpr std::uint32_t kRgb = 0, kBitfields = 3;
    if (compression == kRgb || compression == kBitfields) {
        const long long rowBytes = (width * bitCount + 31) / 32 * 4;
        const long long needed = pixelOffset + rowBytes * height;
        if (static_cast<long long>(fileSize) < needed)
            return "the file is truncated (" + std::to_string(fileSize) +
                   " bytes, the pixels need " + std::to_string(needed) + ")";
    } else if (width * height > kMaxCompressedBmpPixels) {
        // A compressed file's size says nothing of its picture's: a few bytes of runs can
        // claim gigabytes. Lane images are written uncompressed; compressed ones stay small.
        return "the compressed bitmap is " + std::to_string(width) + " x " +
               std::to_string(height) + " pixels, more than " +
               std::to_string(kMaxCompressedBmpPixels) + " pixels";
    }
    return {};
}

// Whether a BMP's pixels are run-length coded (RLE8 or RLE4 in a Windows info header).
bool runLengthCoded(const unsigned char* h, std::size_t got) {
    if (got < 34) return false;
    const std::uint32_t infoSize = h[14] | h[15] << 8 | h[16] << 16 | std::uint32_t(h[17]) << 24;
    if (infoSize < 40) return false;  // an OS/2 header has no compression field
    const std::uint32_t compression = h[30] | h[31] << 8 | h[32] << 16 | std::uint32_t(h[33]) << 24;
    return compression == 1 || compression == 2;
}

// The channel masks of a 16-bit BMP (red, green, blue), or none for other bitmaps: 5-5-5
// unless the header gives bit fields, which follow the 40-byte header or lie inside a larger
// one at the same place.
std::optional<std::array<std::uint32_t, 3>> sixteenBitMasks(const unsigned char* h,
                                                            std::size_t got) {
    if (got < 34 || le32(h + 14) < 40 || le16(h + 28) != 16) return std::nullopt;
    constexpr std::uint32_t kBitfields = 3;
    if (le32(h + 30) != kBitfields) return std::array<std::uint32_t, 3>{0x7c00, 0x03e0, 0x001f};
    if (got < 66) return std::nullopt;
    return std::array<std::uint32_t, 3>{le32(h + 54), le32(h + 58), le32(h + 62)};
}

// The decoder widens an n-bit channel value v to v * 2^(8 - n), so a 5-bit white reads 248:
// every channel of up to 8 bits is stretched to the full range instead, v * 255 / (2^n - 1)
// to the nearest, so white reads white and black black.
void expandChannels(QImage& image, const std::array<std::uint32_t, 3>& masks) {
    std::array<std::array<std::uint8_t, 256>, 3> table{};
    for (std::size_t k = 0; k < 3; ++k) {
        const int n = std::popcount(masks[k]);
        for (int c = 0; c < 256; ++c) {
            int out = c;
            if (n >= 1 && n < 8) {
                const int v = c >> (8 - n), top = (1 << n) - 1;
                out = (v * 255 + top / 2) / top;
            }
            table[k][static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(out);
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgb(table[0][qRed(p)], table[1][qGreen(p)], table[2][qBlue(p)]);
        }
    }
}

}  // namespace

// The layers a figure goes to, written span by span. Every figure hands each of its pixels to
// the raster exactly once, so DrawMode::Invert undoes itself when the figure is drawn again.
// The raster takes fresh scan-line pointers (detaching shared data first), and on destruction
// records where it wrote as damage and as difference between the layers.
class Surface::Raster {
public:
    explicit Raster(Surface& s) : Raster(s, s.m_drawMode == DrawMode::Invert) {}
    // Inverting or painting whatever the drawing mode.
    Raster(Surface& s, bool invert) : m_s(s), m_invert(invert) {
        s.m_invertedBox.reset();
        s.materialize();
        if (s.m_autoRedraw) {
            add(s.m_kept);
            if (!s.m_screen.isNull()) add(s.m_screen);
            m_unmarked = s.m_hasMarks;
            if (m_unmarked) add(s.m_unmarkedKept);
        } else {
            if (s.m_screen.isNull()) {
                s.m_screen = layerCopy(s.m_kept);
                s.m_screenDirty.reset(s.m_clientW, s.m_clientH);
            }
            add(s.m_screen);
        }
        m_w = s.m_kept.width();
        m_h = s.m_kept.height();
        m_dirty = s.m_autoRedraw ? &s.m_keptDirty : &s.m_screenDirty;
        s.refreshReadPointer();
    }
    ~Raster() { cutDamage(); }
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    long width() const { return m_w; }
    long height() const { return m_h; }
    // True when the data of `image` is one of the layers written to.
    bool writesInto(const QImage& image) const {
        for (int i = 0; i < m_n; ++i)
            if (image.constBits() == m_bits[i]) return true;
        return false;
    }

    // Pixels x0..x1 of row y (inclusive) in colour c, or inverted in DrawMode::Invert.
    void span(long y, long x0, long x1, Colour c) {
        if (!clip(y, x0, x1)) return;
        const QRgb rgb = toRgb(c);
        for (int i = 0; i < m_n; ++i) {
            QRgb* p = row(i, y);
            if (m_invert) {
                for (long x = x0; x <= x1; ++x) p[x] ^= kRgbMask;
            } else {
                std::fill(p + x0, p + x1 + 1, rgb);
            }
        }
    }
    void plot(long x, long y, Colour c) { span(y, x, x, c); }
    // Reports what was written since the last cut as one rectangle of damage: a figure made
    // of parts far apart (the sides of a box) cuts between them.
    void cutDamage() {
        if (m_x1 < m_x0) return;
        m_s.m_damage.add(QRect(QPoint(static_cast<int>(m_x0), static_cast<int>(m_y0)),
                               QPoint(static_cast<int>(m_x1), static_cast<int>(m_y1))));
        m_x0 = m_y0 = kFar;
        m_x1 = m_y1 = -kFar;
    }
    // Pixels y0..y1 of column x (inclusive), as plot() of each would paint them.
    void column(long x, long y0, long y1, Colour c) {
        if (x < 0 || x >= m_w) return;
        y0 = std::max(y0, 0L);
        y1 = std::min(y1, m_h - 1);
        if (y0 > y1) return;
        grow(x, y0, x, y1);
        const QRgb rgb = toRgb(c);
        for (int i = 0; i < m_n; ++i) {
            uchar* p = m_bits[i] + y0 * m_stride[i] + x * 4;
            const qsizetype stride = m_stride[i];
            for (long y = y0; y <= y1; ++y, p += stride) {
                if (y + kAhead <= y1) __builtin_prefetch(p + kAhead * stride, 1);
                QRgb& px = *reinterpret_cast<QRgb*>(p);
                px = m_invert ? px ^ kRgbMask : rgb;
            }
        }
        // One mark a tile row: the tiles of a column are one per tile row.
        constexpr long kTileRows = 1L << DirtyTiles::kTileHeightShift;
        for (long y = y0; y <= y1; y = (y / kTileRows + 1) * kTileRows) {
            m_dirty->addPixel(x, y);
            if (m_unmarked) m_s.m_unmarkedDirty.addPixel(x, y);
        }
        m_dirty->addPixel(x, y1);  // the exact bounds
        if (m_unmarked) m_s.m_unmarkedDirty.addPixel(x, y1);
    }
    // Asks for pixel (x, y) of each layer ahead of its write: a column of a lane image is a
    // cache line (and a page) a pixel, which the processor does not foresee on its own.
    void prefetch(long x, long y) const {
        if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
        for (int i = 0; i < m_n; ++i) __builtin_prefetch(m_bits[i] + y * m_stride[i] + x * 4, 1);
    }
    // Copies n pixels to row y from column x on, whatever the drawing mode.
    void copy(long y, long x, const QRgb* px, long n) {
        long x1 = x + n - 1;
        const long x0 = x;
        if (!clip(y, x, x1)) return;
        for (int i = 0; i < m_n; ++i) {
            QRgb* p = row(i, y);
            for (long k = x; k <= x1; ++k) p[k] = px[k - x0] | 0xff000000u;
        }
    }

private:
    void add(QImage& layer) {
        if (layer.isNull()) return;
        ownLayer(layer);
        m_bits[m_n] = layer.bits();
        m_stride[m_n] = layer.bytesPerLine();
        ++m_n;
    }
    QRgb* row(int i, long y) { return reinterpret_cast<QRgb*>(m_bits[i] + y * m_stride[i]); }
    // Takes pixels x0..x1 of rows y0..y1 into the damage.
    void grow(long x0, long y0, long x1, long y1) {
        m_x0 = std::min(m_x0, x0);
        m_x1 = std::max(m_x1, x1);
        m_y0 = std::min(m_y0, y0);
        m_y1 = std::max(m_y1, y1);
    }
    bool clip(long y, long& x0, long& x1) {
        if (y < 0 || y >= m_h) return false;
        x0 = std::max(x0, 0L);
        x1 = std::min(x1, m_w - 1);
        if (x0 > x1) return false;
        grow(x0, y, x1, y);
        if (x0 == x1) {
            // Lines and the sides of boxes go pixel by pixel: a tile is marked when entered.
            const long tile =
                (y >> DirtyTiles::kTileHeightShift) * m_w + (x0 >> DirtyTiles::kTileWidthShift);
            if (tile == m_lastTile) return true;
            m_lastTile = tile;
            m_dirty->addPixel(x0, y);
            if (m_unmarked) m_s.m_unmarkedDirty.addPixel(x0, y);
            return true;
        }
        m_dirty->addSpan(y, x0, x1);
        if (m_unmarked) m_s.m_unmarkedDirty.addSpan(y, x0, x1);
        return true;
    }

    Surface& m_s;
    bool m_invert;
    bool m_unmarked = false;        // also writes the trajectories of a surface with marks
    DirtyTiles* m_dirty = nullptr;  // where the layer written differs from the one under it
    long m_lastTile = -1;           // the tile of the last single pixel marked
    int m_n = 0;
    uchar* m_bits[3] = {nullptr, nullptr, nullptr};
    qsizetype m_stride[3] = {0, 0, 0};
    long m_w = 0, m_h = 0;
    // Bounds of what was written since the last cut of the damage.
    long m_x0 = kFar, m_y0 = kFar, m_x1 = -kFar, m_y1 = -kFar;
};

Surface::Surface() {
    setFrameSize(15855, 9615);
}

void Surface::refreshReadPointer() const {
    if (m_blank) {
        m_readBits = reinterpret_cast<const uchar*>(m_blankRow.data());
        m_readStride = 0;  // every row is the one row
        m_readW = static_cast<long>(m_blankRow.size());
        m_readH = m_blankRow.empty() ? 0 : m_clientH;
        m_trajBits = m_readBits;
        m_trajStride = 0;
        m_trajW = m_readW;
        m_trajH = m_readH;
        return;
    }
    const QImage& s = m_screen.isNull() ? m_kept : m_screen;
    m_readBits = s.constBits();
    m_readStride = s.bytesPerLine();
    m_readW = s.width();
    m_readH = s.height();
    const QImage& t = hasMarks() ? m_unmarkedKept : m_kept;
    if (&t == &s) {  // the usual case, and a pixel write calls this: no second look-up
        m_trajBits = m_readBits;
        m_trajStride = m_readStride;
        m_trajW = m_readW;
        m_trajH = m_readH;
        return;
    }
    m_trajBits = t.constBits();
    m_trajStride = t.bytesPerLine();
    m_trajW = t.width();
    m_trajH = t.height();
}

void Surface::forgetMarks() {
    m_invertedBox.reset();
    m_unmarked = QImage();
    m_unmarkedKept = QImage();
    m_unmarkedDirty.clear();
    m_hasMarks = false;
}

long Surface::drawIndex(double v) const {
    const double p = toPixels(v);
    if (!(p > -kFar)) return -kFar;  // also NaN
    if (p > kFar) return kFar;
    return roundHalfEven(p);
}

void Surface::dropScreen() {
    if (m_screen.isNull()) return;
    m_screenDirty.addDamageTo(m_damage);
    m_screen = QImage();
    m_screenDirty.clear();
    refreshReadPointer();
}

// ---- Frame and pictures.

namespace {

// A w x h copy of `from` (top left kept) padded with `fill`; owns its data.
QImage resized(const QImage& from, int w, int h, QRgb fill) {
    if (w <= 0 || h <= 0) return QImage();
    QImage to = newLayer(w, h);
    to.fill(fill);
    const int cw = std::min(w, from.width());
    const int ch = std::min(h, from.height());
    for (int y = 0; y < ch; ++y)
        std::memcpy(to.scanLine(y), from.constScanLine(y), static_cast<std::size_t>(cw) * 4);
    return to;
}

}  // namespace

void Surface::makeBlank(Colour colour) {
    m_base = QImage();
    m_kept = QImage();
    m_screen = QImage();
    forgetMarks();
    m_blank = true;
    m_blankRgb = toRgb(colour);
    m_blankRow.assign(static_cast<std::size_t>(m_clientW), m_blankRgb);
    resetDirty();
    m_damage.add(QRect(0, 0, m_clientW, m_clientH));
    refreshReadPointer();
}

void Surface::fillBlank() const {
    m_base = resized(QImage(), m_clientW, m_clientH, m_blankRgb);
    m_kept = m_base;
    m_blank = false;
    refreshReadPointer();
}

void Surface::resizeLayers(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    // A blank surface stays blank when what it gains is of its own colour.
    if (m_blank && m_blankRgb != toRgb(m_backColor) && (w > m_clientW || h > m_clientH))
        materialize();
    if (m_blank) {
        if (w != m_clientW || h != m_clientH) {
            m_clientW = w;
            m_clientH = h;
            m_blankRow.assign(static_cast<std::size_t>(w), m_blankRgb);
            resetDirty();
        }
    } else if (w != m_clientW || h != m_clientH) {
        m_invertedBox.reset();
        m_clientW = w;
        m_clientH = h;
        const QRgb fill = toRgb(m_backColor);
        const bool shared = m_kept.constBits() == m_base.constBits();
        m_base = resized(m_base, w, h, fill);
        m_kept = shared ? m_base : resized(m_kept, w, h, fill);
        if (!m_screen.isNull()) m_screen = resized(m_screen, w, h, fill);
        if (hasMarks()) {
            m_unmarked = resized(m_unmarked, w, h, fill);
            m_unmarkedKept = resized(m_unmarkedKept, w, h, fill);
        }
        m_keptDirty.resize(w, h);
        m_screenDirty.resize(w, h);
        m_unmarkedDirty.resize(w, h);
    }
    m_damage.add(QRect(0, 0, w, h));
    refreshReadPointer();
}

void Surface::setFrameSize(double widthWu, double heightWu) {
    m_frameW = widthWu;
    m_frameH = heightWu;
    const auto client = [](double wu) {
        const double px = std::nearbyint(wu / kWindowUnitsPerPixel) - 2 * kBorderPx;
        return static_cast<int>(std::clamp(px, 0.0, static_cast<double>(kFar)));
    };
    resizeLayers(client(widthWu), client(heightWu));
    m_geometryChanged = true;
}

void Surface::resetDirty() {
    m_invertedBox.reset();
    const int w = m_clientW, h = m_clientH;
    m_keptDirty.reset(w, h);
    m_screenDirty.reset(w, h);
    m_unmarkedDirty.reset(w, h);
}

void Surface::adoptPicture(QImage base) {
    m_base = std::move(base);
    // The kept layer shares the base's pixels until the first figure is drawn on it (QImage
    // copies on the first write), so a picture that is only looked at is held once.
    m_kept = m_base;
    m_blank = false;
    m_clientW = m_base.width();
    m_clientH = m_base.height();
    m_screen = QImage();
    forgetMarks();
    resetDirty();
    m_hasPicture = true;
    m_frameW = kWindowUnitsPerPixel * (m_base.width() + 2 * kBorderPx);
    m_frameH = kWindowUnitsPerPixel * (m_base.height() + 2 * kBorderPx);
    m_damage.add(m_kept.rect());
    m_geometryChanged = true;
    refreshReadPointer();
}

void Surface::setPicture(const QImage& picture) {
    if (picture.isNull()) {
        clearPicture();
        return;
    }
    QImage base = picture.convertToFormat(QImage::Format_RGB32);
    // A shallow copy of someone's image, or read-only data: take our own.
    if (!base.isDetached()) {
        base = layerCopy(base);
    } else {
        base.detach();
    }
    adoptPicture(std::move(base));
}

void Surface::clearPicture() {
    makeBlank(m_backColor);  // no pixels until they are drawn on or asked for
    m_hasPicture = false;
    m_geometryChanged = true;
}

Status Surface::load(const std::filesystem::path& file) {
    if (file.empty()) {
        clearPicture();
        return Status::ok();
    }
    const std::string name = basic::quotedName(file);
    // A pipe or a device is refused without blocking, a folder by name.
    const basic::OpenedFile opened = basic::openRegularFile(file);
    if (opened.fd < 0) return cannotRead(name, opened.error);
    QFile device;
    if (!device.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return cannotRead(name, device.errorString().toStdString());
    }
    return decodePicture(device, name);
}

Status Surface::loadData(std::string_view bytes) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    return decodePicture(device, {});
}

Status Surface::decodePicture(QIODevice& device, const std::string& file) {
    const qint64 size = device.size();
    unsigned char head[128] = {};  // room for a BMP header and its colour masks
    const qint64 peeked = device.peek(reinterpret_cast<char*>(head), sizeof head);
    const std::size_t got = peeked > 0 ? static_cast<std::size_t>(peeked) : 0;
    const bool bmp = got >= 2 && head[0] == 'B' && head[1] == 'M';
    QImage decoded;
    if (bmp) {
        if (std::string why =
                checkBmpHeader(head, got, static_cast<std::uintmax_t>(std::max<qint64>(size, 0)));
            !why.empty())
            return cannotRead(file, std::move(why));
        const int oldLimit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(kBmpAllocationLimitMb);  // lane images exceed 128 MB
        QImageReader reader(&device, "bmp");
        bool plainFailed = false;
        if (runLengthCoded(head, got)) {
            // A run-length coded bitmap may skip pixels (its end-of-line, delta and end codes),
            // which the decoder leaves as it found them: decode into a picture cleared to
            // colour index 0, so a skipped pixel reads the same every time.
            decoded = QImage(reader.size(), QImage::Format_Indexed8);
            if (!decoded.isNull()) decoded.fill(0);
            if (!reader.read(&decoded)) decoded = QImage();
        } else if (std::optional<QImage> plain = readPlainBmp(device, head, got)) {
            decoded = std::move(*plain);  // null when the pixels could not be read
            plainFailed = decoded.isNull();
        } else {
            decoded = reader.read();
        }
        QImageReader::setAllocationLimit(oldLimit);
        if (decoded.isNull())
            return cannotRead(file, plainFailed ? "the pixels could not be read"
                                                : reader.errorString().toStdString());
    } else {
        QImageReader reader(&device);
        decoded = reader.read();
        if (decoded.isNull()) return cannotRead(file, reader.errorString().toStdString());
    }
    if (decoded.format() != QImage::Format_RGB32)
        decoded = std::move(decoded).convertToFormat(QImage::Format_RGB32);
    if (bmp)
        if (const auto masks = sixteenBitMasks(head, got)) expandChannels(decoded, *masks);
    adoptPicture(std::move(decoded));
    return Status::ok();
}

void Surface::restore(const Snapshot& snapshot) {
    if (snapshot.base.isNull()) {
        clearPicture();
        return;
    }
    adoptPicture(snapshot.base);  // a picture of ours: it is copied when next written
    m_hasPicture = snapshot.hasPicture;
    if (!snapshot.unmarked.isNull()) {
        m_unmarked = snapshot.unmarked;
        m_unmarkedKept = m_unmarked;
        m_hasMarks = true;
        refreshReadPointer();
    }
}

namespace {

// Makes `to` equal to `from`, which differs from it in the dirty tiles only, and forgets them.
// When `to` is shared (an undo snapshot holds it, so a write would copy all of it anyway) or
// much was drawn, `to` shares `from` instead, to be copied when one of them is next written.
void takeDrawing(QImage& to, const QImage& from, DirtyTiles& dirty) {
    if (dirty.empty()) return;
    const long long all = static_cast<long long>(from.width()) * from.height();
    if (!to.isDetached() || dirty.tilePixels() * 4 >= all) {
        to = from;
    } else {
        dirty.copyTiles(to, from);
    }
    dirty.clear();
}

}  // namespace

void Surface::bake() {
    m_invertedBox.reset();
    takeDrawing(m_base, m_kept, m_keptDirty);
    if (hasMarks()) takeDrawing(m_unmarked, m_unmarkedKept, m_unmarkedDirty);
    m_hasPicture = true;
    dropScreen();
}

void Surface::bakeMarks() {
    m_invertedBox.reset();
    if (!hasMarks()) {
        if (m_keptDirty.empty()) {
            // Nothing to bake: the picture stays without marks.
            m_hasPicture = true;
            dropScreen();
            return;
        }
        // The trajectories so far: the base with the drawing since the last Cls taken out.
        m_unmarked = m_base;  // shared until written
        m_unmarkedKept = m_base;
        m_hasMarks = true;
    } else {
        m_unmarkedDirty.copyTiles(m_unmarkedKept, m_unmarked);
    }
    m_unmarkedDirty.reset(m_clientW, m_clientH);
    takeDrawing(m_base, m_kept, m_keptDirty);
    m_hasPicture = true;
    dropScreen();
    refreshReadPointer();
}

namespace {

// Qt's image writers write to a device: this one hands the bytes on to a pending file.
class StreamDevice final : public QIODevice {
public:
    explicit StreamDevice(std::ostream& out) : m_out(out) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 n) override {
        m_out.write(data, static_cast<std::streamsize>(n));
        return m_out ? n : -1;
    }

private:
    std::ostream& m_out;
};

// Written beside the file and renamed over it when complete: an interrupted save leaves the
// previous picture.
Status writeImage(const QImage& image, const std::filesystem::path& file, const char* format) {
    const auto cannot = [&](std::string why) {
        return basic::fileProblem(ProblemKind::CannotWrite, basic::quotedName(file),
                                  std::move(why));
    };
    if (image.isNull()) return cannot("the picture is empty");
    basic::PendingFile pending(file);
    if (!pending.isOpen()) return cannot(pending.reason());
    StreamDevice device(pending.out());
    QImageWriter writer(&device, format);
    // A 24-bit BMP, as lane images are stored; PNG keeps no alpha either.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        return cannot(pending.out() ? writer.errorString().toStdString() : "writing failed");
    if (!pending.commit()) return cannot(pending.reason());
    return Status::ok();
}

}  // namespace

Status Surface::save(const std::filesystem::path& file) const {
    return writeImage(picture(), file, "BMP");
}

Status Surface::saveShownPicture(const std::filesystem::path& file) const {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".bmp") return writeImage(shown(), file, "BMP");
    if (ext == ".png") return writeImage(shown(), file, "PNG");
    return basic::fileProblem(ProblemKind::UnknownPictureType, basic::quotedName(file), ext);
}

// ---- State.

void Surface::setBackColor(Colour c) {
    m_backColor = c;
    if (m_hasPicture) return;
    makeBlank(c);
}

void Surface::cls() {
    if (m_autoRedraw && m_invertedBox) {
        // Nothing but the rubber box was drawn: inverting its pixels again, on the layers it
        // was drawn on, gives the pictures.
        const Outline box = *m_invertedBox;
        {
            Raster r(*this, true);
            drawOutline(r, box, m_foreColor);
        }
        m_keptDirty.clear();
        m_unmarkedDirty.clear();
    }
    m_invertedBox.reset();
    if (m_autoRedraw && !m_keptDirty.empty()) {
        // Only the tiles drawn on are restored: an outline costs its perimeter.
        m_keptDirty.copyTiles(m_kept, m_base, &m_damage);
        m_keptDirty.clear();
    }
    if (m_autoRedraw && hasMarks()) {
        m_unmarkedDirty.copyTiles(m_unmarkedKept, m_unmarked);
        m_unmarkedDirty.clear();
    }
    dropScreen();
    m_currentX = 0;
    m_currentY = 0;
    refreshReadPointer();
}

void Surface::refresh() {
    dropScreen();
}

// ---- Figures. Each hands every pixel of its set to the raster once.

void Surface::pset(double x, double y, std::optional<Colour> colour) {
    Raster r(*this);
    r.plot(drawIndex(x), drawIndex(y), colour.value_or(m_foreColor));
    m_currentX = x;
    m_currentY = y;
}

Surface::PixelPen::PixelPen(Surface& s) : m_s(s), m_invert(s.m_drawMode == DrawMode::Invert) {
    s.m_invertedBox.reset();
    s.materialize();
    const auto add = [this](QImage& layer) {
        if (layer.isNull()) return;
        ownLayer(layer);
        m_bits[m_n] = layer.bits();
        m_stride[m_n] = layer.bytesPerLine();
        ++m_n;
    };
    // The layers a Raster writes (see there).
    if (s.m_autoRedraw) {
        add(s.m_kept);
        if (!s.m_screen.isNull()) add(s.m_screen);
        if (s.m_hasMarks) {
            add(s.m_unmarkedKept);
            m_unmarkedDirty = &s.m_unmarkedDirty;
        }
        m_dirty = &s.m_keptDirty;
    } else {
        if (s.m_screen.isNull()) {
            s.m_screen = layerCopy(s.m_kept);
            s.m_screenDirty.reset(s.m_clientW, s.m_clientH);
        }
        add(s.m_screen);
        m_dirty = &s.m_screenDirty;
    }
    m_w = s.m_kept.width();
    m_h = s.m_kept.height();
    m_oneCopyLayer = m_n == 1 && !m_invert;
    s.refreshReadPointer();
}

Surface::PixelPen::~PixelPen() {
    if (m_x0 <= m_x1)
        m_s.m_damage.add(QRect(QPoint(static_cast<int>(m_x0), static_cast<int>(m_y0)),
                               QPoint(static_cast<int>(m_x1), static_cast<int>(m_y1))));
    if (m_moved) {
        m_s.m_currentX = m_lastX;
        m_s.m_currentY = m_lastY;
    }
}

namespace {

// Bresenham's line, both ends included. It always runs towards the larger coordinate of the
// major axis, so a line and its reverse are the same pixels. Only the steps inside the image
// along the major axis are walked.
template <typename Plot, typename Prefetch>
void bresenham(long x0, long y0, long x1, long y1, long w, long h, Plot plot, Prefetch prefetch) {
    const bool steep = std::labs(y1 - y0) > std::labs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
        std::swap(w, h);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const long dx = x1 - x0;
    const long ady = std::labs(y1 - y0);
    const long sy = y1 >= y0 ? 1 : -1;
    const long kFirst = std::max(0L, -x0);
    const long kLast = std::min(dx, w - 1 - x0);
    // Step k is at minor offset (2 k ady + dx) / (2 dx), rounded down: kept as a quotient and
    // a remainder that each step adds 2 ady to (at most one more row a step, as ady <= dx).
    const long den = 2 * dx;
    const auto minorAt = [&](long k) { return dx == 0 ? 0 : (2 * k * ady + dx) / den; };
    long minor = minorAt(kFirst);
    long rest = dx == 0 ? 0 : (2 * kFirst * ady + dx) % den;
    long aheadMinor = minorAt(kFirst + kAhead);
    long aheadRest = dx == 0 ? 0 : (2 * (kFirst + kAhead) * ady + dx) % den;
    for (long k = kFirst; k <= kLast; ++k) {
        if (steep) {
            if (k + kAhead <= kLast) prefetch(y0 + sy * aheadMinor, x0 + k + kAhead);
            aheadRest += 2 * ady;
            if (aheadRest >= den) {
                aheadRest -= den;
                ++aheadMinor;
            }
        }
        const long x = x0 + k, y = y0 + sy * minor;
        rest += 2 * ady;
        if (rest >= den) {
            rest -= den;
            ++minor;
        }
        if (y < 0 || y >= h) continue;
        steep ? plot(y, x) : plot(x, y);
    }
}

}  // namespace

void Surface::line(double x1, double y1, double x2, double y2, std::optional<Colour> colour) {
    {
        Raster r(*this);
        const Colour c = colour.value_or(m_foreColor);
        // Neighbouring pixels of one row go to the raster as one span (each pixel still once).
        long runY = 0, runX0 = 0, runX1 = -1;
        // A slanted line reports its damage in pieces of kPiece rows or columns: the rectangle
        // bounding all of it would be mostly pixels it did not touch.
        constexpr long kPiece = 64;
        const long ix1 = drawIndex(x1), iy1 = drawIndex(y1);
        const long ix2 = drawIndex(x2), iy2 = drawIndex(y2);
        const bool slanted = ix1 != ix2 && iy1 != iy2;
        const bool steep = std::labs(iy2 - iy1) > std::labs(ix2 - ix1);
        long pieceStart = steep ? iy1 : ix1;
        const auto flush = [&] {
            if (runX0 > runX1) return;
            r.span(runY, runX0, runX1, c);
            const long at = steep ? runY : runX1;
            if (slanted && std::labs(at - pieceStart) >= kPiece) {
                r.cutDamage();
                pieceStart = at;
            }
        };
        // Sides of outlines are level or upright: one span or one column, the same pixels.
        if (iy1 == iy2) {
            r.span(iy1, std::min(ix1, ix2), std::max(ix1, ix2), c);
        } else if (ix1 == ix2) {
            r.column(ix1, std::min(iy1, iy2), std::max(iy1, iy2), c);
        } else {
            bresenham(
                ix1, iy1, ix2, iy2, r.width(), r.height(),
                [&](long x, long y) {
                    if (y == runY && x == runX1 + 1 && runX0 <= runX1) {
                        runX1 = x;
                        return;
                    }
                    flush();
                    runY = y;
                    runX0 = runX1 = x;
                },
                [&](long x, long y) { r.prefetch(x, y); });
            flush();
        }
    }
    m_currentX = x2;
    m_currentY = y2;
}

void Surface::lineTo(double x2, double y2, std::optional<Colour> colour) {
    line(m_currentX, m_currentY, x2, y2, colour);
}

void Surface::lineStep(double x1, double y1, double dx, double dy, std::optional<Colour> colour) {
    line(x1, y1, x1 + dx, y1 + dy, colour);
}

Surface::Outline Surface::outlineOf(double x1, double y1, double x2, double y2) const {
    const auto [left, right] = std::minmax({drawIndex(x1), drawIndex(x2)});
    const auto [top, bottom] = std::minmax({drawIndex(y1), drawIndex(y2)});
    return Outline{left, right, top, bottom};
}

void Surface::drawOutline(Raster& r, const Outline& o, Colour c) {
    r.span(o.top, o.left, o.right, c);
    r.cutDamage();
    if (o.bottom != o.top) r.span(o.bottom, o.left, o.right, c);
    r.cutDamage();
    // One side after the other: a column at a time stays in its tiles.
    const long y0 = std::max(o.top + 1, 0L), y1 = std::min(o.bottom - 1, r.height() - 1);
    r.column(o.left, y0, y1, c);
    r.cutDamage();
    if (o.right != o.left) r.column(o.right, y0, y1, c);
    r.cutDamage();
}

void Surface::box(double x1, double y1, double x2, double y2, std::optional<Colour> colour,
                  bool filled) {
    const bool rubber =
        m_drawMode == DrawMode::Invert && !filled && m_autoRedraw && drawingIsClean();
    const Outline o = outlineOf(x1, y1, x2, y2);
    {
        Raster r(*this);
        const Colour c = colour.value_or(m_foreColor);
        if (filled) {
            for (long y = std::max(o.top, 0L); y <= std::min(o.bottom, r.height() - 1); ++y)
                r.span(y, o.left, o.right, c);
        } else {
            drawOutline(r, o, c);
        }
    }
    if (rubber) m_invertedBox = o;
    m_currentX = x2;
    m_currentY = y2;
}

namespace {

// Pixels a..b of a row or column (left trivial: a move fills a few of them at a time).
struct Run {
    long a, b;
};

// The runs of pixels that lie in an odd number of the n runs given (at most 4): what
// inverting each of those once leaves inverted. In order along the row or column; their
// count is returned.
std::size_t oddRuns(const Run* runs, std::size_t n, Run* out) {
    long edges[8];  // each run toggles the parity at a and at b + 1
    std::size_t e = 0;
    for (std::size_t i = 0; i < n; ++i) {
        edges[e++] = runs[i].a;
        edges[e++] = runs[i].b + 1;
    }
    for (std::size_t i = 1; i < e; ++i)  // by hand: eight at most
        for (std::size_t j = i; j > 0 && edges[j - 1] > edges[j]; --j)
            std::swap(edges[j - 1], edges[j]);
    std::size_t m = 0;
    bool odd = false;
    long start = 0;
    for (std::size_t i = 0; i < e;) {
        const long at = edges[i];
        std::size_t j = i;
        while (j < e && edges[j] == at) ++j;
        const bool now = (j - i) % 2 == 1 ? !odd : odd;
        if (!odd && now) start = at;
        if (odd && !now) out[m++] = {start, at - 1};
        odd = now;
        i = j;
    }
    return m;
}

}  // namespace

void Surface::moveBox(double x1, double y1, double fromX2, double fromY2, double toX2,
                      double toY2) {
    if (m_drawMode != DrawMode::Invert) {
        box(x1, y1, fromX2, fromY2);
        box(x1, y1, toX2, toY2);
        return;
    }
    const Outline boxes[2] = {outlineOf(x1, y1, fromX2, fromY2), outlineOf(x1, y1, toX2, toY2)};
    // The rubber box stays the whole drawing when it was and it moves on the same layers.
    const bool rubber = m_autoRedraw && m_invertedBox == boxes[0];
    {
        Raster r(*this);
        const Colour c = m_foreColor;
        // The side rows: each row's runs of both boxes, with the pixels their columns put
        // there, inverted where an odd number of them lie.
        std::array<long, 4> rows{};
        std::size_t nRows = 0;
        for (const Outline& o : boxes)
            for (long y : {o.top, o.bottom})
                if (std::find(rows.begin(), rows.begin() + nRows, y) == rows.begin() + nRows)
                    rows[nRows++] = y;
        // In order, for cutting the columns at them below (by hand: four at most).
        for (std::size_t i = 1; i < nRows; ++i)
            for (std::size_t j = i; j > 0 && rows[j - 1] > rows[j]; --j)
                std::swap(rows[j - 1], rows[j]);
        for (std::size_t i = 0; i < nRows; ++i) {
            const long y = rows[i];
            Run runs[4], odd[4];
            std::size_t n = 0;
            for (const Outline& o : boxes) {
                if (o.isSideRow(y)) {
                    runs[n++] = {o.left, o.right};
                } else if (y > o.top && y < o.bottom) {
                    runs[n++] = {o.left, o.left};
                    if (o.right != o.left) runs[n++] = {o.right, o.right};
                }
            }
            const std::size_t m = oddRuns(runs, n, odd);
            for (std::size_t k = 0; k < m; ++k) {
                r.span(y, odd[k].a, odd[k].b, c);
                r.cutDamage();
            }
        }
        // The columns, off the side rows, which were done above.
        std::array<long, 4> cols{};
        std::size_t nCols = 0;
        for (const Outline& o : boxes)
            for (long x : {o.left, o.right})
                if (o.hasColumns() &&
                    std::find(cols.begin(), cols.begin() + nCols, x) == cols.begin() + nCols)
                    cols[nCols++] = x;
        for (std::size_t i = 0; i < nCols; ++i) {
            const long x = cols[i];
            Run runs[4], odd[4];
            std::size_t n = 0;
            for (const Outline& o : boxes)
                if (o.hasColumns() && (x == o.left || x == o.right))
                    runs[n++] = {o.top + 1, o.bottom - 1};
            const std::size_t m = oddRuns(runs, n, odd);
            for (std::size_t k = 0; k < m; ++k) {
                // Cut at the side rows inside the run.
                long from = odd[k].a;
                const long to = odd[k].b;
                for (std::size_t j = 0; j < nRows && from <= to; ++j) {
                    if (rows[j] < from || rows[j] > to) continue;
                    if (rows[j] > from) r.column(x, from, rows[j] - 1, c);
                    from = rows[j] + 1;
                }
                if (from <= to) r.column(x, from, to, c);
                r.cutDamage();
            }
        }
    }
    if (rubber) m_invertedBox = boxes[1];
    m_currentX = toX2;
    m_currentY = toY2;
}

void Surface::circle(double x, double y, double radius, std::optional<Colour> colour) {
    m_currentX = x;
    m_currentY = y;
    const double rp = std::nearbyint(toPixels(radius));
    // Beyond 2^24 pixels the walk below would take long for a figure no image can show.
    if (!(rp >= 0) || rp > (1 << 24)) return;
    const long rad = static_cast<long>(rp);
    const long cx = drawIndex(x), cy = drawIndex(y);
    Raster r(*this);
    const long w = r.width(), h = r.height();
    if (cx + rad < 0 || cx - rad >= w || cy + rad < 0 || cy - rad >= h) return;

    // The midpoint walk over one octant gives, for every row offset d = 0..rad, the run
    // lo[d]..hi[d] of outline columns right of the centre; the other quadrants mirror it.
    // Only row offsets that meet the image are stored.
    const long dMin = (cy >= 0 && cy < h) ? 0 : std::min(std::labs(cy), std::labs(cy - (h - 1)));
    const long dMax = std::min(rad, std::max(std::labs(cy), std::labs(cy - (h - 1))));
    if (dMin > dMax) return;
    std::vector<long> lo(static_cast<std::size_t>(dMax - dMin + 1), kFar);
    std::vector<long> hi(lo.size(), -kFar);
    const auto mark = [&](long col, long d) {
        if (d < dMin || d > dMax) return;
        auto i = static_cast<std::size_t>(d - dMin);
        lo[i] = std::min(lo[i], col);
        hi[i] = std::max(hi[i], col);
    };
    for (long px = 0, py = rad, e = 1 - rad; px <= py;) {
        mark(px, py);
        mark(py, px);
        ++px;
        if (e < 0) {
            e += 2 * px + 1;
        } else {
            --py;
            e += 2 * (px - py) + 1;
        }
    }

    const Colour outline = colour.value_or(m_foreColor);
    const bool fill = m_fillStyle == FillStyle::Solid;
    const auto row = [&](long yRow, long d) {
        const auto i = static_cast<std::size_t>(d - dMin);
        const long a = lo[i], b = hi[i];
        if (a > b) return;  // no outline point (cannot happen for a closed walk)
        if (a == 0) {
            r.span(yRow, cx - b, cx + b, outline);
            return;
        }
        r.span(yRow, cx - b, cx - a, outline);
        if (fill) r.span(yRow, cx - a + 1, cx + a - 1, m_fillColor);
        r.span(yRow, cx + a, cx + b, outline);
    };
    for (long d = dMin; d <= dMax; ++d) {
        row(cy - d, d);
        if (d != 0) row(cy + d, d);
    }
}

// ---- Text.

namespace {

QFont textFont(double points) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, static_cast<int>(std::nearbyint(points * 96.0 / 72.0))));
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

double Surface::textWidth(std::string_view text) const {
    return fromPixels(QFontMetrics(textFont(m_fontSize)).horizontalAdvance(qtText(text)));
}

double Surface::textHeight() const {
    return fromPixels(QFontMetrics(textFont(m_fontSize)).height());
}

void Surface::print(std::string_view text, bool stayOnLine) {
    const QFont font = textFont(m_fontSize);
    const QFontMetrics metrics(font);
    const QString s = qtText(text);
    const int advance = metrics.horizontalAdvance(s);
    if (!s.isEmpty()) {
        // The glyphs as a mask: drawn opaque without antialiasing, so a pixel is in or out.
        const QRect box = QRect(0, 0, advance, metrics.height())
                              .united(metrics.boundingRect(s).translated(0, metrics.ascent()));
        QImage mask(box.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(0);
        {
            QPainter p(&mask);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(-box.left(), metrics.ascent() - box.top(), s);
        }
        Raster r(*this);
        const long x0 = drawIndex(m_currentX) + box.left();
        const long y0 = drawIndex(m_currentY) + box.top();
        for (int my = 0; my < mask.height(); ++my) {
            const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(my));
            for (int mx = 0; mx < mask.width();) {
                if (qAlpha(m[mx]) < 128) {
                    ++mx;
                    continue;
                }
                const int start = mx;
                while (mx < mask.width() && qAlpha(m[mx]) >= 128) ++mx;
                r.span(y0 + my, x0 + start, x0 + mx - 1, m_foreColor);
            }
        }
    }
    if (stayOnLine) {
        m_currentX += fromPixels(advance);
    } else {
        m_currentX = 0;
        m_currentY += fromPixels(metrics.height());
    }
}

// ---- Stretched copies.

void Surface::stretch(const QImage& source, long dx, long dy, long dw, long dh, long sx, long sy,
                      long sw, long sh) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || source.isNull()) return;
    Raster r(*this);
    const long x0 = std::max(dx, 0L), x1 = std::min(dx + dw, r.width());  // [x0, x1)
    const long y0 = std::max(dy, 0L), y1 = std::min(dy + dh, r.height());
    if (x0 >= x1 || y0 >= y1) return;

    // Nearest neighbour: destination pixel i samples the source at its centre.
    const auto srcCol = [&](long i) { return sx + (2 * (i - dx) + 1) * sw / (2 * dw); };
    const auto srcRow = [&](long j) { return sy + (2 * (j - dy) + 1) * sh / (2 * dh); };
    // The sampled columns and rows inside the source form one run each, the maps being
    // monotonic.
    long cFirst = x0, cLast = x1 - 1, rFirst = y0, rLast = y1 - 1;
    while (cFirst <= cLast && srcCol(cFirst) < 0) ++cFirst;
    while (cLast >= cFirst && srcCol(cLast) >= source.width()) --cLast;
    while (rFirst <= rLast && srcRow(rFirst) < 0) ++rFirst;
    while (rLast >= rFirst && srcRow(rLast) >= source.height()) --rLast;
    if (cFirst > cLast || rFirst > rLast) return;

    // Read from a private copy of the sampled rectangle when the source is a layer written
    // to, or when its pixels are not 32-bit.
    const QImage* src = &source;
    QImage own;
    long ox = 0, oy = 0;
    const bool direct =
        source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32;
    if (!direct || r.writesInto(source)) {
        const QRect need(QPoint(static_cast<int>(srcCol(cFirst)), static_cast<int>(srcRow(rFirst))),
                         QPoint(static_cast<int>(srcCol(cLast)), static_cast<int>(srcRow(rLast))));
        own = source.copy(need).convertToFormat(QImage::Format_RGB32);
        src = &own;
        ox = need.left();
        oy = need.top();
    }

    std::vector<QRgb> buf(static_cast<std::size_t>(cLast - cFirst + 1));
    std::vector<long> cols(buf.size());
    for (long i = cFirst; i <= cLast; ++i)
        cols[static_cast<std::size_t>(i - cFirst)] = srcCol(i) - ox;
    for (long j = rFirst; j <= rLast; ++j) {
        const auto* line =
            reinterpret_cast<const QRgb*>(src->constScanLine(static_cast<int>(srcRow(j) - oy)));
        for (std::size_t k = 0; k < buf.size(); ++k) buf[k] = line[cols[k]];
        r.copy(j, cFirst, buf.data(), static_cast<long>(buf.size()));
    }
}

void Surface::paintPicture(const QImage& source, double dx, double dy, double dw, double dh, int sx,
                           int sy, int sw, int sh) {
    stretch(source, drawIndex(dx), drawIndex(dy), drawIndex(dw), drawIndex(dh), sx, sy, sw, sh);
}

void Surface::stretchFrom(const Surface& source, int dx, int dy, int dw, int dh, int sx, int sy,
                          int sw, int sh) {
    stretch(source.shown(), dx, dy, dw, dh, sx, sy, sw, sh);
}

// ---- Repaint bookkeeping.

Damage Surface::takeDamage() {
    Damage d;
    std::swap(d, m_damage);
    return d;
}

bool Surface::takeGeometryChanged() {
    const bool changed = m_geometryChanged;
    m_geometryChanged = false;
    return changed;
}

}  // namespace surface
