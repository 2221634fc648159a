// SPDX-License-Identifier: MIT
// "&From NGSIM" as a whole process (`kymolane --script` of a script that imports a generated
// file, start-up and exit included) against its floor, pandas' `read_csv(sep=r"\s+",
// header=None)` of the same file in /usr/bin/python3, for files of 0.5, 1 and 2 million
// records. Both are started and waited for the same way, alternated, and each is reported as
// the median of its runs; `times_faster` is the floor's median over the import's. Peak memory
// is the import process's maximum resident set less that of an empty session. The floor skips
// itself when /usr/bin/python3 cannot import pandas.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ngsim_sample.h"
#include "process_run.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPython = "/usr/bin/python3";

using Run = bench_support::ProcessRun;
using bench_support::runProcess;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The file in a folder of its own: each import restarts Edie.txt beside it.
fs::path ngsimFile(long records) {
    const fs::path folder = fs::temp_directory_path() / "kymo-bench-ngsim-process";
    fs::create_directories(folder);
    return bench_support::writeNgsimFile(folder / ("ngsim-" + std::to_string(records) + ".txt"),
                                         records);
}

void removeLogs(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().rfind("Edie", 0) == 0) fs::remove(entry.path(), ec);
}

std::string writeScript(const std::string& name, const std::string& text) {
    const std::string path = (fs::temp_directory_path() / name).string();
    std::ofstream(path) << text;
    return path;
}

// The start-up file dialog cancelled, then the import.
std::string importScript(const fs::path& file) {
    return writeScript("kymolane-bench-ngsim-" + file.stem().string() + ".kymo",
                       "cancel\nanswer \"" + file.string() + "\"\nmenu mnuFromNGSIM\n");
}

Run importRun(const fs::path& file, const std::string& script) {
    Run r = runProcess({KYMO_PROGRAM, "--script", script});
    removeLogs(file.parent_path());
    return r;
}

Run pandasRun(const fs::path& file) {
    return runProcess(
        {kPython, "-c",
         "import pandas as pd; pd.read_csv('" + file.string() + "', sep=r'\\s+', header=None)"});
}

bool havePandas() {
    static const bool have = runProcess({kPython, "-c", "import pandas"}).ok;
    return have;
}

double emptySessionPeakMiB() {
    static const double peak = [] {
        const std::string script = writeScript("kymolane-bench-empty.kymo", "print ML\n");
        std::vector<double> peaks;
        for (int i = 0; i < 3; ++i)
            peaks.push_back(runProcess({KYMO_PROGRAM, "--script", script}).peakMiB);
        return median(peaks);
    }();
    return peak;
}

// The import and the floor, alternated; the benchmark's own time is the import's.
void BM_NgsimImportVsPandas(benchmark::State& state) {
    const fs::path file = ngsimFile(state.range(0));
    const std::string script = importScript(file);
    const bool floor = havePandas();
    std::vector<double> imports, pandas, peaks;
    for (auto _ : state) {
        const Run imported = importRun(file, script);
        if (!imported.ok) {
            state.SkipWithError("the import session failed");
            break;
        }
        state.SetIterationTime(imported.seconds);
        imports.push_back(imported.seconds);
        peaks.push_back(imported.peakMiB);
        if (floor) {
            const Run read = pandasRun(file);
            if (read.ok) pandas.push_back(read.seconds);
        }
    }
    state.counters["import_ms"] = 1000 * median(imports);
    state.counters["peak_above_empty_MiB"] = median(peaks) - emptySessionPeakMiB();
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
    if (!pandas.empty()) {
        state.counters["pandas_ms"] = 1000 * median(pandas);
        state.counters["times_faster"] = median(pandas) / median(imports);
    } else {
        state.SetLabel("no pandas in " + std::string(kPython) + ": no floor");
    }
}
BENCHMARK(BM_NgsimImportVsPandas)
    ->Arg(500000)
    ->Arg(1000000)
    ->Arg(2000000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The floor on its own, so a slower pandas shows apart from a slower import.
void BM_PandasReadCsv(benchmark::State& state) {
    if (!havePandas()) {
        state.SkipWithError("/usr/bin/python3 cannot import pandas");
        return;
    }
    const fs::path file = ngsimFile(state.range(0));
    for (auto _ : state) {
        const Run read = pandasRun(file);
        if (!read.ok) state.SkipWithError("pandas failed");
        state.SetIterationTime(read.seconds);
    }
}
BENCHMARK(BM_PandasReadCsv)
    ->Arg(1000000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
