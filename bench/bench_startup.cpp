// SPDX-License-Identifier: MIT
// Start-up of an empty session as a whole process: `kymolane --script` of a script that only
// prints, beside its floor, this program started again as a bare offscreen QGuiApplication
// that ends at once. Both are started and waited for the same way.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <QGuiApplication>

extern char** environ;

namespace {

std::string self;

// Runs the program with its arguments, output to /dev/null; false when it failed.
bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
