// SPDX-License-Identifier: MIT
// The form model: the whole state of the main window `Form1` as data. The lane images and
// their q-k diagrams, every text box, check box, menu check mark, stepper and scroll bar, and
// every form-level variable live here and nowhere else. main() owns one; each test makes its
// own. The window shows it; the event entry points (events.h) change it.
//
// The state is kept in parts (model/), each with its own header and its own rules; the Form is
// all of them at once. A function that needs only some parts takes those, and is called with
// the form as it stands.
#pragma once

#include <array>
#include <string>

#include "app/lane_paths.h"
#include "app/settings.h"
#include "app/status_notes.h"
#include "app/ui.h"
#include "app/undo_stack.h"
#include "model/batch_records.h"
#include "model/boxes.h"
#include "model/gesture_state.h"
#include "model/lane_images.h"
#include "model/measurement_memory.h"
#include "model/menus.h"
#include "model/navigation.h"
#include "model/qk_state.h"
#include "model/quad.h"
#include "model/regions.h"
#include "model/scales.h"
#include "model/session.h"
#include "model/window_state.h"
#include "model/zoom_view.h"

namespace app {

class SessionRecording;

// The names the parts' types had when they were declared here.
using model::Button;
using model::ButtonId;
using model::CheckBox;
using model::CheckId;
using model::CornerTable;
using model::ExportState;
using model::ImageView;
using model::ImportState;
using model::InkState;
using model::kDefaultWaveSpeedKmh;
using model::kImageFileNames;
using model::kMaxLaneImages;
using model::kRegionSlots;
using model::kStepperCount;
using model::kTextCount;
using model::Label;
using model::LineResult;
using model::MenuEntry;
using model::ScrollBar;
using model::ScrollId;
using model::Stepper;
using model::SweepState;
using model::text1;
using model::text1Index;
using model::TextBox;
using model::textByName;
using model::TextId;
using model::textName;
using model::ZoomMap;
using CrossPoint = measure::Crossing;
using AreaRecord = measure::Quad;

// Which picture a pointer event or script command addresses.
struct PicRef {
    bool qk = false;  // false: pic(index), true: picLg(index)
    int index = 0;
};

class Form : public model::Boxes,
             public model::Menus,
             public model::LaneImages,
             public measure::Scales,
             public model::RegionTables,
             public model::MeasurementMemory,
             public model::BatchRecords,
             public model::QkState,
             public model::ZoomView,
             public model::GestureState,
             public model::Navigation,
             public model::WindowState,
             public model::SessionServices {
public:
    explicit Form(Ui& ui);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The status-bar note of the last command, and the way to the platform: everything the
    // form asks of the user goes through `ui`, which is `notes`.
    StatusNotes notes;
    Ui& ui;

    // ---- The desktop window's view onto the lane images and the diagrams' room; the
    // pictures as they were before the last changes for good, and the user event counter
    // that groups them into undo steps; the file the set was opened from.
    ImageView view;
    UndoStack undo;
    long eventNumber = 0;
    std::filesystem::path listFile;
    // The script of File > Record session..., while one is recorded (app/session_recording.h).
    std::shared_ptr<SessionRecording> recording;
    // The lanes' paths as Extract Trajectories took them out.
    LanePaths lanePaths;

    // Change handlers of the boxes that have one. The form's own (Text4, Text1) are set here;
    // subsystems above the form install theirs (events.cpp).
    using TextChangeHandler = void (*)(Form&, TextId);
    std::array<TextChangeHandler, kTextCount> textChange{};
};

// Replaces the whole text of a box and runs its change handler, as every text set by the user
// or by the system does.
void changeText(Form& form, TextId id, const std::string& text);

}  // namespace app
