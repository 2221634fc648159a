// SPDX-License-Identifier: MIT
#include "app/form.h"

#include "app/image_set.h"
#include "app/navigation.h"

namespace app {

Form::Form(Ui& platform) : notes(platform), ui(notes) {
    for (const auto& def : menuTable()) menu(def.id).checked = def.checkedAtStart;
    menu(MenuId::mnuContext).visible = false;
    menu(MenuId::mnuStopRecording).visible = false;  // shown while a session is recorded

    textChange[static_cast<int>(TextId::Text4)] = [](Form& f, TextId) { Text4_Change(f); };
    // An index for which `text1` yields no box is skipped. The handler is a plain function pointer
    // and cannot capture `i`, so it recovers the index from the box's id.
    for (int i = 0; i < kStepperCount; ++i)
        if (auto id = text1(i))
            textChange[static_cast<int>(*id)] = [](Form& f, TextId t) {
                Text1_Change(f, text1Index(t));
            };
}

// The text is stored first, so the handler reads the new value; it runs even when the text is
// unchanged.
void changeText(Form& form, TextId id, const std::string& text) {
    form.text(id).text = text;
    if (auto handler = form.textChange[static_cast<int>(id)]) handler(form, id);
}

}  // namespace app
