// SPDX-License-Identifier: MIT
#include "app/form.h"

#include <system_error>

#include "app/image_set.h"
#include "app/navigation.h"
#include "basic/numtext.h"

namespace app {

namespace {

struct TextDef {
    TextId id;
    std::string_view name;
    std::string_view startText;
    int text1Index;  // index in the Text1 array, -1 outside it
};

// Start texts of the boxes. Text2 gets "2" at start-up; txtNfileName names the default NGSIM
// input file.
constexpr std::array<TextDef, kTextCount> kTexts = {{
    {TextId::Text4, "Text4", "500", -1},
    {TextId::Text5_1, "Text5(1)", "15", -1},
    {TextId::Text3, "Text3", "Text3", -1},
    {TextId::Text2, "Text2", "2", -1},
    {TextId::Text1_0, "Text1(0)", "3", 0},
    {TextId::Text1_1, "Text1(1)", "0", 1},
    {TextId::Text1_2, "Text1(2)", "15", 2},
    {TextId::Text1_3, "Text1(3)", "10", 3},
    {TextId::Text1_5, "Text1(5)", "10", 5},
    {TextId::Text1_6, "Text1(6)", "5", 6},
    {TextId::Text1_7, "Text1(7)", "11", 7},
    {TextId::txtQmax, "txtQmax", "3500", -1},
    {TextId::txtKj, "txtKj", "160", -1},
    {TextId::txtNfileName, "txtNfileName", "a.txt", -1},
}};

// Start positions of the steppers VScroll1(0..7).
constexpr std::array<int, kStepperCount> kStepperStart = {999, 988, 985, 980, 970, 990, 990, 980};

}  // namespace

std::string_view textName(TextId id) {
    return kTexts[static_cast<int>(id)].name;
}

std::optional<TextId> textByName(std::string_view name) {
    for (const auto& def : kTexts)
        if (def.name == name) return def.id;
    return std::nullopt;
}

std::optional<TextId> text1(int index) {
    for (const auto& def : kTexts)
        if (def.text1Index == index && index >= 0) return def.id;
    return std::nullopt;
}

int text1Index(TextId id) {
    return kTexts[static_cast<int>(id)].text1Index;
}

Form::Form(Ui& platform) : notes(platform), ui(notes) {
    settings = &m_ownSettings;
    for (const auto& def : kTexts) text(def.id).text = std::string(def.startText);
    for (auto id : {TextId::Text1_1, TextId::Text1_2, TextId::txtNfileName})
        text(id).visible = false;
    for (int i = 0; i < kStepperCount; ++i) VScroll1[i].value = kStepperStart[i];
    HScroll3 = ScrollBar{0, 0, 32767, 1, 1};
    VScroll4 = ScrollBar{15000, 0, 32767, 1, 1};
    Label4.caption = "Label4";
    for (const auto& def : menuTable()) menu(def.id).checked = def.checkedAtStart;
    menu(MenuId::mnuContext).visible = false;

    // Lane image 0 and its q-k diagram, at their places in the window.
    auto lane = std::make_unique<surface::Surface>();
    lane->setLeft(120);
    lane->setTop(1080);
    lane->setFrameSize(15855, 9615);
    auto qk = std::make_unique<surface::Surface>();
    qk->setLeft(360);
    qk->setTop(1200);
    qk->setFrameSize(3615, 3015);
    lane->setZOrder(nextZOrder());
    qk->setZOrder(nextZOrder());
    pic.push_back(std::move(lane));
    picLg.push_back(std::move(qk));
    picTemp.setVisible(false);

    textChange[static_cast<int>(TextId::Text4)] = [](Form& f, TextId) { Text4_Change(f); };
    for (int i = 0; i < kStepperCount; ++i)
        if (auto id = text1(i))
            textChange[static_cast<int>(*id)] = [](Form& f, TextId t) {
                Text1_Change(f, text1Index(t));
            };

    std::error_code ec;
    currentDir = std::filesystem::current_path(ec);
}

void Form::ensureSlot(int i) {
    while (static_cast<int>(pic.size()) <= i) {
        const surface::Surface& lane0 = *pic[0];
        const surface::Surface& qk0 = *picLg[0];
        auto lane = std::make_unique<surface::Surface>();
        lane->setLeft(lane0.left());
        lane->setTop(lane0.top());
        lane->setFrameSize(lane0.width(), lane0.height());
        lane->setVisible(false);
        lane->setZOrder(nextZOrder());
        auto qk = std::make_unique<surface::Surface>();
        qk->setLeft(qk0.left());
        qk->setTop(qk0.top());
        qk->setFrameSize(qk0.width(), qk0.height());
        qk->setVisible(false);
        qk->setZOrder(nextZOrder());
        pic.push_back(std::move(lane));
        picLg.push_back(std::move(qk));
    }
}

std::filesystem::path Form::resolve(const std::string& name) const {
    std::filesystem::path p(name);
    return p.is_absolute() ? p : currentDir / p;
}

std::optional<double> Form::number(TextId id) const {
    return basic::parseNumber(text(id).text);
}

void changeText(Form& form, TextId id, const std::string& text) {
    form.text(id).text = text;
    if (auto handler = form.textChange[static_cast<int>(id)]) handler(form, id);
}

}  // namespace app
