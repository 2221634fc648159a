// SPDX-License-Identifier: MIT
// The boxes of the main window as values: every text box, check box, button, the readout
// label, the steppers and the scroll bars, with the names the program and its scripts know
// them by. Read and written by the adapters (gestures, menu handlers, the window's
// procedures), never by a computing function.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "model/controls.h"

namespace model {

// Text boxes with the names the program and its scripts know them by.
enum class TextId {
    Text4,         // L, m: segment length
    Text5_1,       // T, min: duration
    Text3,         // status line, also the prefix of saved file names
    Text2,         // zoom factor
    Text1_0,       // image number, 1-based
    Text1_1,       // NGSIM window start, minutes (hidden)
    Text1_2,       // NGSIM window end, minutes (hidden)
    Text1_3,       // dx [m]
    Text1_5,       // dt [sec]
    Text1_6,       // vehs in platoon
    Text1_7,       // # of areas
    txtQmax,       // flow axis maximum, veh/h
    txtKj,         // density axis maximum, veh/km
    txtNfileName,  // chosen file name (hidden)
};
inline constexpr int kTextCount = static_cast<int>(TextId::txtNfileName) + 1;

std::string_view textName(TextId id);
std::optional<TextId> textByName(std::string_view name);
// The box Text1(i), for the indices that exist (0, 1, 2, 3, 5, 6, 7).
std::optional<TextId> text1(int index);
// The Text1 index of a box, -1 for boxes outside that array.
int text1Index(TextId id);

enum class CheckId { Check1, Check3 };       // "permanent changes", "Show txt in img"
enum class ButtonId { Command1, Command2 };  // "Save Changes", "Clear all"
enum class ScrollId { HScroll3, VScroll4 };

inline constexpr int kStepperCount = 8;  // VScroll1(0..7); index 4 has no box

// Every box with its start text, visibility and position.
class Boxes {
public:
    Boxes();

    // ---- Controls.
    std::array<TextBox, kTextCount> texts;
    TextBox& text(TextId id) { return texts[static_cast<int>(id)]; }
    const TextBox& text(TextId id) const { return texts[static_cast<int>(id)]; }
    CheckBox Check1;  // "permanent changes"
    CheckBox Check3;  // "Show txt in img"
    CheckBox& check(CheckId id) { return id == CheckId::Check1 ? Check1 : Check3; }
    Button Command1;  // "Save Changes"
    Button Command2;  // "Clear all"
    Label Label4;     // live readout of the pointer
    std::array<Stepper, kStepperCount> VScroll1;
    ScrollBar HScroll3;
    ScrollBar VScroll4;
    ScrollBar& scrollBar(ScrollId id) { return id == ScrollId::HScroll3 ? HScroll3 : VScroll4; }

    // ---- Settings given at start-up or by INI.
    std::array<int, 11> stepperLast{};

    // The number a text box holds, or nullopt when it holds none.
    std::optional<double> number(TextId id) const;
};

}  // namespace model
