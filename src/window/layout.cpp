// SPDX-License-Identifier: MIT
#include "window/layout.h"

#include <array>

#include "app/form.h"

namespace app::window {

namespace {

using K = ControlKind;
using G = ControlGroup;
// Holds the constant table that describes the window's controls, and hands it out as a read-only
// view. The id overloads turn the model's enum values into the plain int a row stores. Since those
// numbers come from separate enums, an id means something only together with the row's kind.
constexpr int id(TextId t) {
    return static_cast<int>(t);
}
constexpr int id(CheckId c) {
    return static_cast<int>(c);
}
constexpr int id(ButtonId b) {
    return static_cast<int>(b);
}

// Row order is layout order within a group, and a label must stand directly before the box it
// names. The fields follow ControlDef: name, kind, id, group, caption, hint, stepper. Leaving out
// the last keeps -1, a box without a stepper. Text1(6), for example, has the id of TextId::Text1_6
// and stepper 6, two separate numbers. VScroll1(4) is itself a stepper, so its index 4 stands in
// the id field. Across boxes and that row, each stepper index from 0 to 7 occurs once; a new row
// must not reuse one.
constexpr auto kControls = std::to_array<ControlDef>({
    {"Label6", K::Label, -1, G::Scales, "L, m", ""},
    {"Text4", K::TextBox, id(TextId::Text4), G::Scales, "", "segment length, metres"},
    {"Label2(1)", K::Label, -1, G::Scales, "T, min", ""},
    {"Text5(1)", K::TextBox, id(TextId::Text5_1), G::Scales, "",
     "duration (width of image in minutes)"},

    {"Check3", K::CheckBox, id(CheckId::Check3), G::Marks, "Show txt in img",
     "print info on the image"},
    {"Check1", K::CheckBox, id(CheckId::Check1), G::Marks, "permanent changes",
     "areas and q-k points are saved on the images"},

    {"Text3", K::TextBox, id(TextId::Text3), G::StatusLine, "",
     "status line: the last readout; File/Save names the images after it"},
    {"Command1", K::Button, id(ButtonId::Command1), G::StatusLine, "Save Changes",
     "makes changes made to the image permanent"},
    {"Command2", K::Button, id(ButtonId::Command2), G::StatusLine, "Clear all", ""},
    {"Label3", K::Label, -1, G::StatusLine, "zoom", ""},
    {"Text2", K::TextBox, id(TextId::Text2), G::StatusLine, "",
     "zoom factor. To zoom in, select the \"Square\" mode, define a square on the image, "
     "right-click the image and click \"zoom\""},

    {"Label1", K::Label, -1, G::Lanes, "img #", ""},
    {"Text1(0)", K::TextBox, id(TextId::Text1_0), G::Lanes, "",
     "image number. Usually the lane number.", 0},

    {"Label7", K::Label, -1, G::Batches, "vehs in platoon", ""},
    {"Text1(6)", K::TextBox, id(TextId::Text1_6), G::Batches, "",
     "number of vehicles in \"Follow platoon\" mode", 6},
    {"Label9", K::Label, -1, G::Batches, "# of areas", ""},
    {"Text1(7)", K::TextBox, id(TextId::Text1_7), G::Batches, "", "", 7},
    {"Label8", K::Label, -1, G::Batches, "dx [m]", ""},
    {"Text1(3)", K::TextBox, id(TextId::Text1_3), G::Batches, "",
     "maximum area heght in \"Follow platoon\" mode", 3},
    {"Label8b", K::Label, -1, G::Batches, "dt [sec]", ""},
    {"Text1(5)", K::TextBox, id(TextId::Text1_5), G::Batches, "",
     "maximum area width in \"Follow platoon\" mode", 5},

    {"Label10", K::Label, -1, G::Axes, "Qmax", ""},
    {"txtQmax", K::TextBox, id(TextId::txtQmax), G::Axes, "", "flow axis maximum, veh/h"},
    {"Label11", K::Label, -1, G::Axes, "Kjam", ""},
    {"txtKj", K::TextBox, id(TextId::txtKj), G::Axes, "", "density axis maximum, veh/km"},

    // Never shown (the model keeps them hidden): the NGSIM time window with its steppers,
    // stepper 4 that has no box, and the chosen file name.
    {"Text1(1)", K::TextBox, id(TextId::Text1_1), G::Hidden, "", "", 1},
    {"Text1(2)", K::TextBox, id(TextId::Text1_2), G::Hidden, "", "", 2},
    {"VScroll1(4)", K::Stepper, 4, G::Hidden, "", ""},
    {"txtNfileName", K::TextBox, id(TextId::txtNfileName), G::Hidden, "", ""},
});

}  // namespace

// The span points at a constant with static lifetime, so callers may keep it and the names in it.
std::span<const ControlDef> controlTable() {
    return kControls;
}

}  // namespace app::window
