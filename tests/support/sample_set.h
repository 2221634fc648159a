// SPDX-License-Identifier: MIT
// The bundled sample image set, generated once per test program into a temporary folder,
// and the facts of its truth.txt.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The folder holding the sample set (lane*.bmp, Open_all.txt, truth.txt, ngsim.txt, ...).
const std::filesystem::path& sampleSet();
// The numbers after KEY at the start of a line of truth.txt ("lane N key" for a lane's
// facts); a test failure and eight zeros when no line has it.
std::vector<double> sampleTruth(const std::string& key);
// Copies the sample's list and lane images into `folder`, to measure in without touching the
// sample.
void copySampleSet(const std::filesystem::path& folder);

}  // namespace testing_support
