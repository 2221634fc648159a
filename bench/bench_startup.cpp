// SPDX-License-Identifier: MIT
// Start-up of an empty session as a whole process: `kymolane --script` of a script that only
// prints, beside its floor, this program started again as a bare offscreen QGuiApplication
// that ends at once. Both are started and waited for the same way.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "process_run.h"

namespace {

std::string self;

// Runs the program with its arguments, output to /dev/null; false when it failed.
bool run(std::vector<std::string> args) {
    return bench_support::runProcess(std::move(args)).ok;
}

void BM_BareGuiApplication(benchmark::State& state) {
    for (auto _ : state)
        if (!run({self, "--bare"})) state.SkipWithError("the bare application failed");
}
BENCHMARK(BM_BareGuiApplication)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptySession(benchmark::State& state) {
    const std::string script = "/tmp/kymolane-bench-empty.kymo";
    std::ofstream(script) << "print ML\n";
    for (auto _ : state)
        if (!run({KYMO_PROGRAM, "--script", script})) state.SkipWithError("the session failed");
}
BENCHMARK(BM_EmptySession)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc == 2 && std::strcmp(argv[1], "--bare") == 0) {
        QGuiApplication app(argc, argv);
        return 0;
    }
    char path[4096] = {};
    if (readlink("/proc/self/exe", path, sizeof path - 1) <= 0) return 1;
    self = path;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
