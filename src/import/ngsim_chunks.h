// SPDX-License-Identifier: MIT
// The records of an NGSIM file read on several threads: the file is cut into chunks of bytes,
// workers read (by position) and parse chunks ahead of the caller, and the caller takes the
// records in file order with the same look-ahead, line numbers, passed-over lines, progress
// and read status as NgsimReader gives for the same bytes. A bounded number of chunks is in
// flight, so memory does not grow with the file.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "basic/expected.h"
#include "import/line_reader.h"
#include "import/ngsim_reader.h"
#include "import/problems.h"

namespace import {

// Bytes by position: a file, or text in memory.
class ByteSource {
public:
    struct Read {
        std::size_t got = 0;  // bytes read; fewer than asked at the end of the data
        bool failed = false;  // a read error stopped it after `got` bytes
    };
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Up to `n` bytes at `offset`; safe to call from several threads at once.
    virtual Read readAt(char* to, std::size_t n, std::uint64_t offset) const = 0;
};

// The bytes of `text`, which must outlive the source.
std::unique_ptr<ByteSource> textSource(std::string_view text);

class NgsimChunkReader {
public:
    static constexpr int kMaxWorkers = 8;

    struct Options {
        std::size_t chunkBytes = std::size_t{1} << 20;
        // Lines of this many bytes or more are cut, as LineReader cuts them.
        std::size_t lineLimit = LineReader::kBufferBytes;
        // Threads that parse; -1: one less than the hardware's, at most kMaxWorkers. With 0 the
        // caller's thread parses each chunk when it comes to it.
        int workers = -1;
    };

    NgsimChunkReader() : NgsimChunkReader(Options{}) {}
    explicit NgsimChunkReader(Options options);
    ~NgsimChunkReader();  // stops the workers, also part way through the file
    NgsimChunkReader(const NgsimChunkReader&) = delete;
    NgsimChunkReader& operator=(const NgsimChunkReader&) = delete;

    // The problem names the file and the reason.
    basic::Status open(const std::filesystem::path& file);
    // The records of `source`'s bytes as if they were the content of a file named `name`.
    void openSource(std::unique_ptr<ByteSource> source, const std::filesystem::path& name);

    // Moves to the next record; false when no record is left (record() then stays the last).
    bool next();
    // The record next() moved to; valid until the next call of next().
    const NgsimRecord& record() const {
        m_record->line = m_recordLine;  // set only for the records looked at
        return *m_record;
    }
    // True when no further record follows.
    bool atEnd() const { return !m_hasNext; }
    // Lines passed over so far.
    const Problems& problems() const { return m_problems; }
    basic::Status readStatus() const;
    double fractionRead() const;
    long linesRead() const { return m_linesRead; }
    int workers() const { return static_cast<int>(m_threads.size()); }

    // What one chunk holds once parsed: its records (line numbers counted from the chunk's
    // first line, 0-based) and what it passed over.
    struct Chunk;

private:
    struct Slot;

    void start();
    void stop();
    void work();
    void parse(std::size_t index, Chunk& chunk, std::vector<char>& buffer) const;
    Chunk& waitFor(std::size_t index);
    void release(std::size_t index);
    void fetch();
    void takeProblems(std::size_t upTo);

    Options m_options;
    std::unique_ptr<ByteSource> m_source;
    std::filesystem::path m_path;
    std::uint64_t m_size = 0;
    std::size_t m_chunkCount = 0;

    // Shared with the workers, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_ready;  // a chunk was parsed
    std::condition_variable m_freed;  // a slot was released, or stop
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::size_t m_nextToParse = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
    std::vector<char> m_ownBuffer;  // the caller's, when there are no workers

    // The caller's walk: the chunk holding the look-ahead record.
    std::size_t m_chunk = 0;
    Chunk* m_ahead = nullptr;
    std::size_t m_aheadRecord = 0;
    std::size_t m_problemsTaken = 0;  // of the look-ahead chunk's
    long m_lineBase = 0;              // lines before the look-ahead chunk
    NgsimRecord* m_record;
    long m_recordLine = 0;
    NgsimRecord m_held;  // the last record handed out, once its chunk is released
    bool m_hasNext = false;
    bool m_readFailed = false;
    Problems m_problems;
    long m_linesRead = 0;
    std::uint64_t m_consumed = 0;
};

}  // namespace import
