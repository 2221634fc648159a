// SPDX-License-Identifier: MIT
#include "support/image_set_fixture.h"

#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

// Creates throwaway folders and fills them with simple lane images, a matching list file and other
// text. The set writer draws each lane's picture, saves it under the name it puts in the list, and
// writes the list last.
TempDir::TempDir() {
    std::random_device rd;
    m_path = std::filesystem::temp_directory_path() /
             ("kymo-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    // The error code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

QImage laneImage(int w, int h, int lane) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < w; ++x) {
        // The line starts at the bottom left, climbs by the lane number per column and wraps at
        // the top. With h = 100 and lane 2, column 60 gives 99 - 120 % 100 = row 79.
        const int y = h - 1 - (x * lane) % h;
        image.setPixel(x, y, qRgb(0, 0, 0));
    }
    return image;
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline removes only the LF, so the CR of a CR LF ending has to be dropped here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

void writeImageSet(const std::filesystem::path& folder, int lanes, int w, int h, double L, double T,
                   const std::string& lineEnd) {
    std::ostringstream list;
    list << lanes << lineEnd;
    for (int i = 1; i <= lanes; ++i) {
        const std::string name = "lane" + std::to_string(i) + ".bmp";
        laneImage(w, h, i).save(QString::fromStdString((folder / name).string()), "BMP");
        list << name << lineEnd;
    }
    list << L << lineEnd << T << lineEnd;
    writeText(folder / "Open_all.txt", list.str());
}

}  // namespace testing_support
