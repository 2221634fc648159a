// SPDX-License-Identifier: MIT
// The services a session lends to every command: the per-user settings, the measurement log
// Edie.txt, the random source for colours, and the state the import and sweep subsystems keep
// between commands.
#pragma once

#include "basic/random_colour.h"
#include "basic/text_log.h"
#include "model/import_state.h"
#include "model/settings.h"
#include "model/sweep_state.h"

namespace model {

class SessionServices {
public:
    SessionServices() : settings(&m_ownSettings) {}
    SessionServices(const SessionServices&) = delete;
    SessionServices& operator=(const SessionServices&) = delete;

    // ---- State of the subsystems above the form, each declared in model/.
    SweepState sweep;
    ImportState import;

    // ---- Per-user settings; empty ones unless the program hands in the user's.
    Settings* settings = nullptr;  // the form's own empty settings until then

    // ---- The measurement log Edie.txt and the random source for colours.
    basic::TextLog edieLog;
    basic::TextLog edieTable;  // Edie.csv beside it: the same measurements as rows
    basic::RandomSource random;

private:
    MemorySettings m_ownSettings;
};

}  // namespace model
