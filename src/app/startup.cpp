// SPDX-License-Identifier: MIT
#include "app/startup.h"

#include "app/form.h"
#include "app/image_set.h"

namespace app {

// Gives the form its start values and closes its measurement log at the end. Start-up runs in two
// steps around the opening of the first image set, and the second step ends in INI.
void startupBeginning(Form& form) {
    form.edieLog.close();
    form.plotSpeedsInLine = false;
    form.pickColor = 16711680;  // blue
    form.text(TextId::Text2).text = "2";
    form.circleDiameter = 2;
    form.NotLoadedYet = true;
}

void startupRecordAndIni(Form& form) {
    // VScroll1_Change gets a move's direction by comparing with stepperLast, so the first move
    // needs the true start position here.
    for (int i = 0; i < kStepperCount; ++i) form.stepperLast[i] = form.VScroll1[i].value;
    INI(form);
}

void INI(Form& form) {
    form.waveSpeed = kDefaultWaveSpeedKmh;
    form.seriesNumber = 1;
    form.iClicks_save = 1;
    // Taken from the menu's check mark, so the user's choice outlasts the reset.
    form.connectQK = form.menu(MenuId::mnuConect_circles_qk).checked;
    Text4_Change(form);
    form.measureCount = 0;
    form.qkSize = 10;
}

void Check1_Click(Form& form) {
    form.Command1.visible = !form.Check1.checked;
}

void mnuExit_Click(Form& form) {
    form.edieLog.close();
    form.quitRequested = true;
}

void Form_Unload(Form& form) {
    form.edieLog.close();
}

}  // namespace app
