// SPDX-License-Identifier: MIT
#include "app/image_set.h"

#include <algorithm>
#include <optional>

#include "app/form.h"
#include "app/ink.h"
#include "app/lanes.h"
#include "app/list_file.h"
#include "app/measurement_log.h"
#include "app/navigation.h"
#include "app/startup.h"
#include "basic/files.h"
#include "basic/messages.h"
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

// The failure of an opening is the note the status bar keeps: it also says where the log it
// restarted went.
std::string keptNote(const std::filesystem::path& kept) {
    return kept.empty() ? std::string()
                        : " (the earlier measurement log was kept as '" + kept.string() + "')";
}

// The list in `file`, or nullopt when it cannot be read or is refused (the user is told why).
std::optional<ImageList> readList(Form& form, const std::filesystem::path& file) {
    std::string why;
    const std::optional<std::string> content = basic::readRegularFile(file, kMaxListBytes, why);
    if (!content) {
        form.ui.status("Cannot read the list file '" + file.string() + "': " + why + ".");
        return std::nullopt;
    }
    basic::Expected<ImageList> parsed = parseImageList(*content, kMaxLaneImages);
    if (!parsed) {
        form.ui.status("List file '" + file.string() + "' not opened: " +
                       basic::describe(parsed.problem()) + ". Nothing was changed.");
        return std::nullopt;
    }
    return *std::move(parsed);
}

bool openList(Form& form, const ImageList& list) {
    form.ML = list.count;
    for (int i = 0; i < kImageFileNames; ++i)
        if (i < form.ML) form.imageFiles[i] = list.names[i];
    form.text(TextId::Text5_1).text = boxText(list.durationText);
    changeText(form, TextId::Text4, boxText(list.lengthText));
    return loadImageSet(form);
}

bool openSingleImage(Form& form, const std::filesystem::path& file) {
    const std::filesystem::path kept = restartMeasurementLog(form);
    surface::Surface& lane0 = *form.pic[0];
    if (const basic::Status loaded = lane0.load(file); !loaded) {
        form.ui.status(basic::describe(loaded.problem()) + keptNote(kept));
        return false;
    }
    lane0.setScaleMode(surface::ScaleMode::Pixels);
    form.ML = 1;
    changeText(form, TextId::Text1_0, "1");
    form.ensureSlot(1);
    clearSlotsFrom(form, 1);
    surveyLaneInk(form);
    return true;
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
    const std::string name = full.filename().string();
    // A refused list changes nothing: the folder and the name box move only for a list that
    // will be loaded, so the next File/Save cannot write the old set elsewhere.
    std::optional<ImageList> list;
    if (name == kListFileName) {
        list = readList(form, full);
        if (!list) return;
    }
    form.currentDir = full.parent_path();
    form.text(TextId::txtNfileName).text = name;
    // The pictures kept for undo belong to the set they were taken from.
    form.undo.clear();
    const bool opened = list ? openList(form, *list) : openSingleImage(form, full);
    if (opened) {
        form.view.col = form.view.row = 0;
        form.listFile = full;
        rememberRecentSet(form, full);
    }
    Text4_Change(form);
}

bool loadImageSet(Form& form) {
    const std::filesystem::path kept = restartMeasurementLog(form);
    for (int i = 0; i <= form.ML; ++i) {
        form.ensureSlot(i);
        surface::Surface& lane = *form.pic[i];
        if (i < form.ML) {
            const std::string& name = form.imageFiles[i];
            if (name.empty()) {
                lane.clearPicture();
            } else {
                if (const basic::Status loaded = lane.load(form.resolve(name)); !loaded) {
                    form.ui.status("Lane image " + std::to_string(i + 1) + " not loaded: " +
                                   basic::describe(loaded.problem()) + keptNote(kept));
                    return false;
                }
            }
        }
        lane.setScaleMode(surface::ScaleMode::Pixels);
        form.picLg[i]->setScaleMode(surface::ScaleMode::Pixels);
    }
    clearSlotsFrom(form, form.ML);
    form.NotLoadedYet = false;
    changeText(form, TextId::Text1_0, "1");
    put_Scroll(form);
    INI(form);
    for (int i = 0; i <= form.ML; ++i) form.picLg[i]->setZOrder(form.nextZOrder());
    surveyLaneInk(form);
    return true;
}

void clearSlotsFrom(Form& form, int first) {
    for (int i = std::max(first, 0); form.hasSlot(i); ++i) form.pic[i]->clearPicture();
    form.exporting.zoom = ZoomMap{};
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
