// SPDX-License-Identifier: MIT
// The sample's vehicles as an NGSIM vehicle-trajectory file, laid out as the published ones.
#pragma once

#include <string>
#include <vector>

#include "setup.h"
#include "simulation.h"

namespace samplegen {

// Unix time in milliseconds of the sample's t = 0.
inline constexpr long long kNgsimEpochMs = 1118847600000;

// ngsim.txt: no header line, one record per vehicle and 0.1 s frame within the period and the
// segment, 18 blank-separated columns in feet, feet per second and milliseconds:
// Vehicle_ID Frame_ID Total_Frames Global_Time Local_X Local_Y Global_X Global_Y v_Length
// v_Width v_Class v_Vel v_Acc Lane_ID Preceding Following Space_Headway Time_Headway.
// Vehicles are numbered from 1 in the order they are first recorded (lanes[i] holds lane
// i + 1's vehicles, which keep their lane: codes 1..3 of the eight); the records are grouped
// by vehicle in that order, each vehicle's in time order. Throws when it cannot write.
void writeNgsim(const std::string& path, const Setup& setup,
                const std::vector<std::vector<Vehicle>>& lanes);

}  // namespace samplegen
