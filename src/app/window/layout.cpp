// SPDX-License-Identifier: MIT
#include "app/window/layout.h"

#include <array>
#include <cmath>

#include "app/form.h"

namespace app::window {

namespace {

using K = ControlKind;
constexpr int id(TextId t) {
    return static_cast<int>(t);
}
constexpr int id(CheckId c) {
    return static_cast<int>(c);
}
constexpr int id(ButtonId b) {
    return static_cast<int>(b);
}
constexpr int id(ScrollId s) {
    return static_cast<int>(s);
}

// The boxes of the Text1 row are 360 wide (up to their stepper) and as high as the other
// boxes; a stepper fills the 240 units up to the next box and reaches down to HScroll3.
constexpr int kRowTop = 480;
constexpr int kBoxW = 360;
constexpr int kBoxH = 285;
constexpr int kStepW = 240;
constexpr int kStepH = 360;

constexpr auto kControls = std::to_array<ControlDef>({
    // Labels. The window gives them no place of their own, so each sits where it names its
    // box without touching another control:
    //   Label6, Label2(1): left of Text4 and Text5(1), right-aligned in the free strip 0..795;
    //   Label3: left of Text2, between Command2 (ends at 6135) and the box;
    //   Label1, Label7, Label9, Label8: in the free band above the Text1 row (top 0..480,
    //     from the end of Text3 at 8175 to Label4 at 11520); Label7 and Label9 are one box
    //     pitch wide and wrap onto two lines, Label8 spans boxes 3 and 5;
    //   Label10, Label11: above txtQmax and txtKj, right of Label4 (ends at 13335).
    {"Label6", K::Label, -1, {0, 135, 795, 240}, "L, m", "", false, true},
    {"Label2(1)", K::Label, -1, {0, 390, 795, 240}, "T, min", "", false, true},
    {"Label3", K::Label, -1, {6180, 360, 510, 285}, "zoom ", "", false, true},
    {"Label1", K::Label, -1, {8280, 240, 600, 240}, "img #          ", ""},
    {"Label7", K::Label, -1, {8880, 0, 600, 480}, "vehs in platoon", "", true},
    {"Label9", K::Label, -1, {9480, 0, 600, 480}, "# of areas", "", true},
    {"Label8", K::Label, -1, {10080, 240, 1200, 240}, "dx [m]   dt [sec]", ""},
    {"Label10", K::Label, -1, {13560, 120, 600, 240}, "Qmax", ""},
    {"Label11", K::Label, -1, {14160, 120, 600, 240}, "Kjam", ""},

    {"Text4", K::TextBox, id(TextId::Text4), {840, 120, 615, 285}, "", ""},
    {"Text5(1)",
     K::TextBox,
     id(TextId::Text5_1),
     {840, 360, 615, 285},
     "",
     "duration (width of image in minutes)"},
    {"Check3",
     K::CheckBox,
     id(CheckId::Check3),
     {1560, 0, 1455, 375},
     "Show txt in img",
     "print info on the image"},
    {"Check1",
     K::CheckBox,
     id(CheckId::Check1),
     {1560, 360, 1455, 375},
     "permanent changes",
     "areas and q-k points are saved on the images"},
    {"Text3", K::TextBox, id(TextId::Text3), {3600, 0, 4575, 375}, "", ""},
    {"Command1",
     K::Button,
     id(ButtonId::Command1),
     {3600, 360, 1335, 375},
     "Save Changes",
     "makes changes made to the image permanent"},
    {"Command2", K::Button, id(ButtonId::Command2), {5040, 360, 1095, 375}, "Clear all", ""},
    {"Text2",
     K::TextBox,
     id(TextId::Text2),
     {6720, 360, 615, 285},
     "",
     "zoom factor. To zoom in, select the \"Square\" mode, define a square on the image, "
     "right-click the image and click \"zoom\""},

    {"Text1(0)",
     K::TextBox,
     id(TextId::Text1_0),
     {8280, kRowTop, kBoxW, kBoxH},
     "",
     "image number. Usually the lane number."},
    {"VScroll1(0)", K::Stepper, 0, {8640, kRowTop, kStepW, kStepH}, "", ""},
    {"Text1(6)",
     K::TextBox,
     id(TextId::Text1_6),
     {8880, kRowTop, kBoxW, kBoxH},
     "",
     "number of vehicles in \"Follow platoon\" mode"},
    {"VScroll1(6)", K::Stepper, 6, {9240, kRowTop, kStepW, kStepH}, "", ""},
    {"Text1(7)", K::TextBox, id(TextId::Text1_7), {9480, kRowTop, kBoxW, kBoxH}, "", ""},
    {"VScroll1(7)", K::Stepper, 7, {9840, kRowTop, kStepW, kStepH}, "", ""},
    {"Text1(3)",
     K::TextBox,
     id(TextId::Text1_3),
     {10080, kRowTop, kBoxW, kBoxH},
     "",
     "maximum area heght in \"Follow platoon\" mode"},
    {"VScroll1(3)", K::Stepper, 3, {10440, kRowTop, kStepW, kStepH}, "", ""},
    {"Text1(5)",
     K::TextBox,
     id(TextId::Text1_5),
     {10680, kRowTop, kBoxW, kBoxH},
     "",
     "maximum area width in \"Follow platoon\" mode"},
    {"VScroll1(5)", K::Stepper, 5, {11040, kRowTop, kStepW, kStepH}, "", ""},

    {"Label4", K::Label, -1, {11520, 120, 1815, 855}, "", ""},
    {"txtQmax", K::TextBox, id(TextId::txtQmax), {13560, 360, 495, 285}, "", ""},
    {"txtKj", K::TextBox, id(TextId::txtKj), {14160, 360, 495, 285}, "", ""},

    // Never shown (the model keeps them hidden): the NGSIM time window with its steppers,
    // stepper 4 that has no box, and the chosen file name. Their places are nominal, right of
    // txtKj.
    {"Text1(1)", K::TextBox, id(TextId::Text1_1), {14760, 0, kBoxW, kBoxH}, "", ""},
    {"VScroll1(1)", K::Stepper, 1, {15120, 0, kStepW, kStepH}, "", ""},
    {"Text1(2)", K::TextBox, id(TextId::Text1_2), {14760, kRowTop, kBoxW, kBoxH}, "", ""},
    {"VScroll1(2)", K::Stepper, 2, {15120, kRowTop, kStepW, kStepH}, "", ""},
    {"VScroll1(4)", K::Stepper, 4, {15360, kRowTop, kStepW, kStepH}, "", ""},
    {"txtNfileName", K::TextBox, id(TextId::txtNfileName), {15600, 0, 2400, kBoxH}, "", ""},

    {"HScroll3", K::HScrollBar, id(ScrollId::HScroll3), {0, 840, 12015, 375}, "", ""},
    {"VScroll4", K::VScrollBar, id(ScrollId::VScroll4), {0, 1200, 375, 1215}, "", ""},
});

}  // namespace

std::span<const ControlDef> controlTable() {
    return kControls;
}

int toPixels(double windowUnits) {
    return static_cast<int>(std::nearbyint(windowUnits / surface::kWindowUnitsPerPixel));
}

}  // namespace app::window
