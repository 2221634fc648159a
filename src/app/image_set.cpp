// SPDX-License-Identifier: MIT
#include "app/image_set.h"

#include <optional>

#include "app/list_file.h"
#include "app/measurement_log.h"
#include "app/navigation.h"
#include "app/startup.h"
#include "basic/files.h"
#include "basic/numtext.h"

namespace app {

namespace {

constexpr char kListFileName[] = "Open_all.txt";
// A list of twenty names and two numbers: anything larger is not a list.
constexpr std::size_t kMaxListBytes = std::size_t{1} << 20;

// The decimal text a number item shows in its box: the number as the program writes numbers,
// or the item itself when it is not a number.
std::string boxText(const std::string& item) {
    auto v = basic::parseNumber(item);
    return v ? basic::numberText(*v) : item;
}

void openList(Form& form, const std::filesystem::path& file) {
    std::string why;
    const std::optional<std::string> content = basic::readRegularFile(file, kMaxListBytes, why);
    if (!content) {
        form.ui.status("Cannot read the list file '" + file.string() + "': " + why + ".");
        return;
    }
    ImageListResult parsed = parseImageList(*content, kMaxLaneImages);
    if (!parsed.ok) {
        form.ui.status("List file '" + file.string() + "' not opened: " + parsed.error + ".");
        return;
    }
    form.ML = parsed.list.count;
    for (int i = 0; i < kImageFileNames; ++i)
        if (i < form.ML) form.imageFiles[i] = parsed.list.names[i];
    form.text(TextId::Text5_1).text = boxText(parsed.list.durationText);
    changeText(form, TextId::Text4, boxText(parsed.list.lengthText));
    loadImageSet(form);
}

void openSingleImage(Form& form, const std::filesystem::path& file) {
    restartMeasurementLog(form);
    surface::Surface& lane0 = *form.pic[0];
    std::string error = lane0.loadPicture(file);
    if (!error.empty()) {
        form.ui.status(error);
        return;
    }
    lane0.setScaleMode(surface::ScaleMode::Pixels);
    form.ML = 1;
    changeText(form, TextId::Text1_0, "1");
    form.ensureSlot(1);
}

}  // namespace

void mnuOpen_Click(Form& form) {
    FileDialogRequest request;
    request.title = "Open";
    request.filter = "Open all BMPs|Open_all.txt|Individual BMP(*.bmp)|*.bmp";
    request.presetName = kListFileName;
    request.folder = form.currentDir.string();
    auto chosen = form.ui.openFile(request);
    if (!chosen) return;
    openChosenFile(form, *chosen);
}

void openChosenFile(Form& form, const std::filesystem::path& chosen) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(chosen, ec);
    if (ec) full = chosen;
    form.currentDir = full.parent_path();
    const std::string name = full.filename().string();
    form.text(TextId::txtNfileName).text = name;
    if (name == kListFileName) {
        openList(form, full);
    } else {
        openSingleImage(form, full);
    }
    Text4_Change(form);
}

bool loadImageSet(Form& form) {
    restartMeasurementLog(form);
    for (int i = 0; i <= form.ML; ++i) {
        form.ensureSlot(i);
        surface::Surface& lane = *form.pic[i];
        if (i < form.ML) {
            const std::string& name = form.imageFiles[i];
            if (name.empty()) {
                lane.clearPicture();
            } else {
                std::string error = lane.loadPicture(form.resolve(name));
                if (!error.empty()) {
                    form.ui.status("Lane image " + std::to_string(i + 1) + " not loaded: " + error);
                    return false;
                }
            }
        }
        lane.setScaleMode(surface::ScaleMode::Pixels);
        form.picLg[i]->setScaleMode(surface::ScaleMode::Pixels);
    }
    form.NotLoadedYet = false;
    changeText(form, TextId::Text1_0, "1");
    put_Scroll(form);
    INI(form);
    for (int i = 0; i <= form.ML; ++i) form.picLg[i]->setZOrder(form.nextZOrder());
    return true;
}

void Text4_Change(Form& form) {
    auto length = form.number(TextId::Text4);
    auto duration = form.number(TextId::Text5_1);
    if (!length || *length == 0) {
        form.ui.status("The length box L does not hold a number other than 0 (\"" +
                       form.text(TextId::Text4).text + "\"): the scales stay as they were.");
        return;
    }
    if (!duration || *duration == 0) {
        form.ui.status("The duration box T does not hold a number other than 0 (\"" +
                       form.text(TextId::Text5_1).text + "\"): the scales stay as they were.");
        return;
    }
    const surface::Surface& lane0 = *form.pic[0];
    form.segLength = *length;
    form.tf = lane0.width() / *duration;
    form.xf = lane0.height() / form.segLength;
}

}  // namespace app
