// SPDX-License-Identifier: MIT
#include "surface/ink_survey.h"

namespace surface {

std::uint64_t InkSurvey::inkPixels(InkRule rule) const {
    std::uint64_t n = 0;
    for (int v = 0; v < rule.level(); ++v) n += darkest[v];
    return n;
}

std::uint64_t InkSurvey::lightInkPixels(InkRule rule) const {
    std::uint64_t n = 0;
    for (int v = kLightLevel; v < rule.level(); ++v) n += darkest[v];
    return n;
}

double InkSurvey::lightShare(InkRule rule) const {
    const std::uint64_t ink = inkPixels(rule);
    return ink == 0 ? 0.0 : static_cast<double>(lightInkPixels(rule)) / static_cast<double>(ink);
}

InkSurvey& InkSurvey::operator+=(const InkSurvey& other) {
    for (std::size_t v = 0; v < darkest.size(); ++v) darkest[v] += other.darkest[v];
    return *this;
}

InkSurvey surveyInk(const QImage& picture) {
    InkSurvey survey;
    if (picture.isNull()) return survey;
    const QImage rgb =
        picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
            ? picture
            : picture.convertToFormat(QImage::Format_RGB32);
    // Most of a lane image is white road: runs of 8 white pixels are counted with one test
    // (the white of a whole run read together), the rest one pixel at a time.
    constexpr QRgb kWhiteRgb = 0x00ffffffu;
    const int w = rgb.width();
    std::uint64_t white = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        int x = 0;
        for (; x + 8 <= w; x += 8) {
            QRgb all = kWhiteRgb;
            for (int k = 0; k < 8; ++k) all &= line[x + k];
            if ((all & kWhiteRgb) == kWhiteRgb) {
                white += 8;
                continue;
            }
            for (int k = 0; k < 8; ++k) ++survey.darkest[darkestChannel(line[x + k])];
        }
        for (; x < w; ++x) ++survey.darkest[darkestChannel(line[x])];
    }
    survey.darkest[255] += white;
    return survey;
}

int suggestedInkLevel(const InkSurvey& survey) {
    // Only the non-white pixels (0..254) take part: the road would outweigh everything else.
    constexpr int kValues = InkRule::kNotWhite;
    double total = 0, totalSum = 0;
    for (int v = 0; v < kValues; ++v) {
        total += static_cast<double>(survey.darkest[v]);
        totalSum += static_cast<double>(v) * static_cast<double>(survey.darkest[v]);
    }
    if (total == 0) return InkRule::kNotWhite;
    // Level t puts values below t in the ink class. Between-class variance, up to the factor
    // 1 / total^2: w0 w1 (mu0 - mu1)^2 = (totalSum w0 - sum0 total)^2 / (w0 w1).
    double w0 = 0, sum0 = 0, best = -1;
    int firstBest = 0, lastBest = 0;
    for (int t = 1; t < kValues; ++t) {
        w0 += static_cast<double>(survey.darkest[t - 1]);
        sum0 += static_cast<double>(t - 1) * static_cast<double>(survey.darkest[t - 1]);
        const double w1 = total - w0;
        if (w0 == 0 || w1 == 0) continue;
        const double d = totalSum * w0 - sum0 * total;
        const double between = d * d / (w0 * w1);
        if (between > best) {
            best = between;
            firstBest = lastBest = t;
        } else if (between == best) {
            lastBest = t;
        }
    }
    if (best < 0) return InkRule::kNotWhite;
    return (firstBest + lastBest + 1) / 2;
}

}  // namespace surface
