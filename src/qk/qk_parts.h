// SPDX-License-Identifier: MIT
// The parts of the model the q-k diagrams and the graph panels read and write: their own
// state, the lane images (the diagram of lane i is picLg(i)), the boxes (axis maxima, options)
// and the platform for dialogs, the clipboard and notes.
#pragma once

#include <concepts>
#include <type_traits>

#include "app/ui.h"
#include "model/boxes.h"
#include "model/lane_images.h"
#include "model/qk_state.h"

namespace qk {

struct Parts {
    model::QkState& qk;
    model::LaneImages& lanes;
    model::Boxes& boxes;
    app::Ui& ui;

    Parts(model::QkState& q, model::LaneImages& l, model::Boxes& b, app::Ui& u)
        : qk(q), lanes(l), boxes(b), ui(u) {}
    // A model that holds these parts (the form) passes as it is.
    template <class Model>
    requires(!std::same_as<std::remove_cv_t<Model>, Parts>) Parts(Model& m)
        : qk(m), lanes(m), boxes(m), ui(m.ui) {}
};

}  // namespace qk
