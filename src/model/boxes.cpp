// SPDX-License-Identifier: MIT
#include "model/boxes.h"

#include <string>

#include "basic/numtext.h"

namespace model {

namespace {

// Keeps the fixed table of text boxes, converts between ids, names and Text1 indices, and gives a
// new set of boxes its start state. The table's rows must stay in TextId order, because lookups by
// id use the enum value as the position, while lookups by name or index search the rows. The
// constructor copies the start texts, and number() then parses whatever the box holds at that
// moment.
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
    // The index >= 0 test is needed because -1 marks boxes outside the array: without it,
    // text1(-1) would return Text4, the first row. Index 4 has no row and gives nullopt.
    for (const auto& def : kTexts)
        if (def.text1Index == index && index >= 0) return def.id;
    return std::nullopt;
}

int text1Index(TextId id) {
    return kTexts[static_cast<int>(id)].text1Index;
}

Boxes::Boxes() {
    for (const auto& def : kTexts) text(def.id).text = std::string(def.startText);
    for (auto id : {TextId::Text1_1, TextId::Text1_2, TextId::txtNfileName})
        text(id).visible = false;
    for (int i = 0; i < kStepperCount; ++i) VScroll1[i].value = kStepperStart[i];
    HScroll3 = ScrollBar{0, 0, 32767, 1, 1};
    VScroll4 = ScrollBar{15000, 0, 32767, 1, 1};
    Label4.caption = "Label4";
}

std::optional<double> Boxes::number(TextId id) const {
    return basic::parseNumber(text(id).text);
}

}  // namespace model
