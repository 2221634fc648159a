// SPDX-License-Identifier: MIT
// samplegen OUTDIR: writes Kymolane's sample image set (lane images, Open_all.txt, truth.txt,
// vehicles.txt, ngsim.txt) into OUTDIR, creating it if missing. The output is the same on every
// run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "bmp_writer.h"
#include "ngsim_writer.h"
#include "raster.h"
#include "setup.h"
#include "simulation.h"
#include "text_files.h"
#include "truth.h"

// Simulates the lanes, draws one bitmap per lane and then writes the text files from the same
// vehicles, so images and tables agree. Simulation finishes for the whole set first because the
// truth, vehicle and NGSIM writers take all lanes together. A wrong argument count returns 2, and
// an exception from any step ends the run with 1, leaving files already written in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: samplegen OUTDIR\n");
        return 2;
    }
    try {
        namespace fs = std::filesystem;
        const fs::path dir(argv[1]);
        fs::create_directories(dir);
        const samplegen::Setup setup;

        std::vector<std::vector<samplegen::Vehicle>> lanes;
        int nextId = 1;
        for (std::size_t i = 0; i < setup.lanes.size(); ++i) {
            lanes.push_back(samplegen::simulateLane(setup, static_cast<int>(i), nextId));
            // Numbering continues across lanes: if the first lane yields 3 vehicles, the second is
            // started with 4.
            nextId += static_cast<int>(lanes.back().size());
        }
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            samplegen::Raster raster(setup.widthPx, setup.heightPx);
            for (const samplegen::Vehicle& v : lanes[i]) samplegen::drawVehicle(raster, v, setup);
            // File names count from 1, so index 0 becomes lane1.bmp.
            samplegen::writeBmp24((dir / ("lane" + std::to_string(i + 1) + ".bmp")).string(),
                                  raster);
        }
        samplegen::writeListFile((dir / "Open_all.txt").string(), setup);
        samplegen::writeTruth((dir / "truth.txt").string(), setup, lanes);
        samplegen::writeVehicles((dir / "vehicles.txt").string(), setup, lanes);
        samplegen::writeNgsim((dir / "ngsim.txt").string(), setup, lanes);
        std::printf("sample image set written to %s\n", dir.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "samplegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
