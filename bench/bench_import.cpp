// SPDX-License-Identifier: MIT
// The NGSIM import on a generated file of 1,000,000 records (about 120 MB): the record reader
// alone and the whole "&From NGSIM" (reading, sampling, drawing seven lane images). Reports
// MB/s of the file and the process's peak resident memory, which must not grow with the file.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/form.h"
#include "import/ngsim_chunks.h"
#include "import/ngsim_image.h"
#include "import/ngsim_reader.h"
#include "ngsim_sample.h"

namespace {

namespace fs = std::filesystem;

// Sets both the size of the generated file and the count that the two reader benchmarks check. The
// file name in `ngsimFile` spells out 1e6 itself and doesn't follow this constant.
constexpr long kRecords = 1000000;

// Lets the import run with nobody at the screen: each question gets an empty optional, and only
// `status` has an effect. It writes to stderr, which keeps progress text out of the results the
// library prints on stdout.
class NullUi : public app::Ui {
public:
    std::optional<std::string> openFile(const app::FileDialogRequest&) override { return {}; }
    std::optional<std::string> inputBox(const std::string&, const std::string&,
                                        const std::string&) override {
        return {};
    }
    std::optional<std::int32_t> chooseColour(std::int32_t) override { return {}; }
    void messageBox(const std::string&, const std::string&, app::MessageIcon) override {}
    std::optional<app::MenuId> popupMenu(app::MenuId) override { return {}; }
    void setClipboardImage(const QImage&) override {}
    void clearClipboard() override {}
    void status(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

// 2000 vehicles entering every 0.45 s over 15 minutes in lanes 1 to 6, at 40 to 70 ft/s.
const fs::path& ngsimFile() {
    // Written on the first call and shared by the later benchmarks. Each of them calls this before
    // its timing loop, so the generation is never timed.
    static const fs::path file = bench_support::writeNgsimFile(
        fs::temp_directory_path() / "kymo-bench-ngsim-1e6.txt", kRecords);
    return file;
}

void reportPeak(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives `ru_maxrss` in KiB, hence the division: 204800 becomes 200 MiB. It is a
    // high-water mark of the whole process and never falls, so a benchmark's figure includes the
    // peaks of those run before it; run one alone to get its own.
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_NgsimRecordReader(benchmark::State& state) {
    const fs::path& file = ngsimFile();
    const auto bytes = static_cast<std::int64_t>(fs::file_size(file));
    for (auto _ : state) {
        import::NgsimReader reader;
        if (!reader.open(file)) state.SkipWithError("the sample file cannot be read");
        import::NgsimRecord r;
        double sum = 0;
        long n = 0;
        while (reader.next(r)) {
            sum += r.localYFt();
            ++n;
        }
        // Using the sum keeps the compiler from dropping the conversion of each record's position.
        benchmark::DoNotOptimize(sum);
        // A reader that lost records would otherwise just look faster.
        if (n != kRecords) state.SkipWithError("wrong record count");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    reportPeak(state);
}
BENCHMARK(BM_NgsimRecordReader)->Unit(benchmark::kMillisecond);

// The records read in chunks on `workers` threads (0: on the caller's), of the default size
// (chunk_KiB 0) or another.
void BM_NgsimChunkReader(benchmark::State& state) {
    const fs::path& file = ngsimFile();
    const auto bytes = static_cast<std::int64_t>(fs::file_size(file));
    import::NgsimChunkReader::Options options;
    options.workers = static_cast<int>(state.range(0));
    // KiB to bytes: 64 becomes 65536. At 0 the field keeps the default of `Options`.
    if (state.range(1) > 0) options.chunkBytes = static_cast<std::size_t>(state.range(1)) << 10;
    // The reader is built, opened and destroyed in every pass, so that cost is part of the time.
    for (auto _ : state) {
        import::NgsimChunkReader reader(options);
        if (!reader.open(file)) state.SkipWithError("the sample file cannot be read");
        double sum = 0;
        long n = 0;
        while (reader.next()) {
            sum += reader.record().localYFt();
            ++n;
        }
        benchmark::DoNotOptimize(sum);
        if (n != kRecords) state.SkipWithError("wrong record count");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    reportPeak(state);
}
// The worker count varies at the default chunk size, then the chunk size at 8 workers. Wall-clock
// time is needed because the calling thread's CPU time would leave out the work of the others.
BENCHMARK(BM_NgsimChunkReader)
    ->ArgNames({"workers", "chunk_KiB"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({4, 0})
    ->Args({8, 0})
    ->Args({14, 0})
    ->Args({8, 64})
    ->Args({8, 256})
    ->Args({8, 4096})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_NgsimImport(benchmark::State& state) {
    const fs::path& file = ngsimFile();
    const auto bytes = static_cast<std::int64_t>(fs::file_size(file));
    NullUi ui;
    // Built once, outside the timing; from the second pass on, the import runs on the form the
    // previous one left.
    app::Form form(ui);
    for (auto _ : state) {
        import::NGSIMpic(form, file);
        benchmark::DoNotOptimize(form.pic[0]->picture().constBits());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    reportPeak(state);
}
BENCHMARK(BM_NgsimImport)->Unit(benchmark::kMillisecond);

}  // namespace
