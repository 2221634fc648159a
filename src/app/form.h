// SPDX-License-Identifier: MIT
// The form model: the whole state of the main window `Form1` as data. The lane images and
// their q-k diagrams, every text box, check box, menu check mark, stepper and scroll bar, and
// every form-level variable live here and nowhere else. main() owns one; each test makes its
// own. The window shows it; the event entry points (events.h) change it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/controls.h"
#include "app/menus.h"
#include "app/settings.h"
#include "app/state/export_state.h"
#include "app/state/follow_state.h"
#include "app/state/import_state.h"
#include "app/state/sweep_state.h"
#include "app/state/wave_state.h"
#include "app/status_notes.h"
#include "app/ui.h"
#include "basic/random_colour.h"
#include "basic/text_log.h"
#include "surface/surface.h"

namespace app {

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

inline constexpr int kStepperCount = 8;    // VScroll1(0..7); index 4 has no box
inline constexpr int kRegionSlots = 21;    // corner tables X1 .. Y4, indices 0..20
inline constexpr int kMaxLaneImages = 20;  // the zoom view needs region slot ML
inline constexpr int kImageFileNames = 23;
inline constexpr double kDefaultWaveSpeedKmh = -19.7624;

// One region corner table: a single-precision pixel column or row per slot.
using CornerTable = std::array<float, kRegionSlots>;

struct CrossPoint {
    float col = 0;
    float row = 0;
};

struct AreaRecord {
    std::array<float, 4> X{};
    std::array<float, 4> Y{};
};

// Which picture a pointer event or script command addresses.
struct PicRef {
    bool qk = false;  // false: pic(index), true: picLg(index)
    int index = 0;
};

enum class MouseButton { None = 0, Left = 1, Right = 2, Middle = 4 };

class Form {
public:
    explicit Form(Ui& ui);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The status-bar note of the last command, and the way to the platform: everything the
    // form asks of the user goes through `ui`, which is `notes`.
    StatusNotes notes;
    Ui& ui;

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
    std::array<MenuEntry, kMenuCount> menus;
    MenuEntry& menu(MenuId id) { return menus[static_cast<int>(id)]; }
    const MenuEntry& menu(MenuId id) const { return menus[static_cast<int>(id)]; }

    // ---- Picture surfaces. Element 0 of each array exists from the start; the others are
    // created on first need and never destroyed. Slot ML of `pic` is the zoom view.
    std::vector<std::unique_ptr<surface::Surface>> pic;
    std::vector<std::unique_ptr<surface::Surface>> picLg;
    surface::Surface picTemp;
    // Makes sure pic(i) and picLg(i) exist; new ones are hidden, placed and sized like slot 0.
    void ensureSlot(int i);
    bool hasSlot(int i) const { return i >= 0 && i < static_cast<int>(pic.size()); }
    // Hands out the next stacking number (ZOrder 0 brings a frame to the front).
    long nextZOrder() { return ++m_zCounter; }

    // ---- Image set and scales.
    int ML = 0;
    std::int16_t ActivePic = 0;
    bool NotLoadedYet = true;
    std::array<std::string, kImageFileNames> imageFiles;
    double segLength = 0;  // L, metres
    double tf = 0;         // window units per minute
    double xf = 0;         // window units per metre
    // The current folder: relative file names are taken from here.
    std::filesystem::path currentDir;
    std::filesystem::path resolve(const std::string& name) const;

    // ---- Working sizes, window units, one pair for the two commands that use it: the frame of
    // the lane images the last NGSIM import made, or the room the last zoom had (the window's
    // width, and its height below the zoom view's top edge less 450), whichever ran last.
    double MaxW = 0;
    double MaxH = 0;

    // ---- Region corners per slot 0..20 (single-precision pixel columns and rows).
    CornerTable X1{}, Y1{}, X2{}, Y2{}, X3{}, Y3{}, X4{}, Y4{};

    // ---- Settings given at start-up or by INI.
    bool plotSpeedsInLine = false;
    bool plotEtaInLine = false;
    std::int32_t pickColor = 16711680;
    int circleDiameter = 2;
    bool XY2ok = false;
    std::array<int, 11> stepperLast{};
    double waveSpeed = kDefaultWaveSpeedKmh;
    int seriesNumber = 1;
    int iClicks_save = 1;
    bool connectQK = true;
    int measureCount = 0;
    double qkSize = 10;

    // ---- Navigation and scrolling.
    float Fscroll = 0;
    int lastVScroll = 0;

    // ---- Gestures on the lane images.
    bool gestureOn = false;

    // ---- Measurement state shared by the measuring subsystems.
    // The crossing list, entries 1..n of the last accumulated count (entry 0 unused). It has
    // room for 200 crossings and grows when a count goes beyond.
    std::vector<CrossPoint> crossPoints = std::vector<CrossPoint>(201);
    std::optional<double> lastV, lastK;
    float lastQ = 0;
    double lastSpeed = 0;  // km/h, left by the last trajectory sweep
    std::int32_t areaColor = 0;
    int nAreas = 0;
    int areaIndex = 0;
    std::array<AreaRecord, 151> areaRecords{};  // records 1..150

    // ---- q-k diagrams: the plot frame's geometry (also set by the graph panels), the axis
    // maxima last read from txtQmax and txtKj, and the memory of the point drawn last, shared
    // by the diagrams of all images.
    std::int16_t qkWidth = 0;
    std::int16_t qkHeight = 0;
    std::array<std::int16_t, 23> qkX0{};
    std::array<std::int16_t, 23> qkY0{};
    double Qmax = 3500;
    double Kjam = 160;
    double lastQKPointX = 0;
    double lastQKPointY = 0;
    double lastQKSeries = 0;
    // Dragging a q-k diagram with the mouse.
    bool qkDragOn = false;
    double qkDragX = 0;
    std::int16_t qkDragY = 0;
    double qkOffX = 0;
    double qkOffY = 0;

    // ---- State of the subsystems above the form, each declared in app/state/.
    FollowState follow;
    WaveState wave;
    SweepState sweep;
    ExportState exporting;
    ImportState import;

    // ---- The window's own size in window units (the zoom uses the room available).
    double formWidth = 19110;
    double formHeight = 11280;
    bool quitRequested = false;

    // ---- Per-user settings; empty ones unless the program hands in the user's.
    Settings* settings = nullptr;  // the form's own empty settings until then

    // ---- The measurement log Edie.txt and the random source for colours.
    basic::TextLog edieLog;
    basic::RandomSource random;

    // The number a text box holds, or nullopt when it holds none.
    std::optional<double> number(TextId id) const;

    // Change handlers of the boxes that have one. The form's own (Text4, Text1) are set here;
    // subsystems above the form install theirs (events.cpp).
    using TextChangeHandler = void (*)(Form&, TextId);
    std::array<TextChangeHandler, kTextCount> textChange{};

private:
    long m_zCounter = 0;
    MemorySettings m_ownSettings;
};

// Replaces the whole text of a box and runs its change handler, as every text set by the user
// or by the system does.
void changeText(Form& form, TextId id, const std::string& text);

}  // namespace app
