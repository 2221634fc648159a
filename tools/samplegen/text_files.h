// SPDX-License-Identifier: MIT
// The list file Open_all.txt and the trajectory file vehicles.txt of the sample set.
#pragma once

#include <string>
#include <vector>

#include "setup.h"
#include "simulation.h"

namespace samplegen {

// Open_all.txt: the lane count, one image name a line, L in metres, T in minutes; LF endings.
void writeListFile(const std::string& path, const Setup& setup);

// vehicles.txt: "lane id time_s position_m speed_mps" for every recorded sample, vehicles in id
// order and each vehicle's samples in time order.
void writeVehicles(const std::string& path, const Setup& setup,
                   const std::vector<std::vector<Vehicle>>& lanes);

// A recorded sample: every 0.1 s within the period (0..T) and the segment (0..L).
bool isRecorded(const Setup& setup, long step, double xM);
int recordedVehicleCount(const Setup& setup, const std::vector<Vehicle>& vehicles);

}  // namespace samplegen
