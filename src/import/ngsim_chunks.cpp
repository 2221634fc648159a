// SPDX-License-Identifier: MIT
#include "import/ngsim_chunks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "basic/files.h"
#include "basic/messages.h"
#include "import/number_fields.h"

namespace import {

namespace {

class FileSource final : public ByteSource {
public:
    FileSource(int fd, std::uint64_t size) : m_fd(fd), m_size(size) {}
    ~FileSource() override { ::close(m_fd); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::uint64_t size() const override { return m_size; }
    Read readAt(char* to, std::size_t n, std::uint64_t offset) const override {
        Read r;
        while (r.got < n) {
            const ssize_t k =
                ::pread(m_fd, to + r.got, n - r.got, static_cast<off_t>(offset + r.got));
            if (k < 0) {
                if (errno == EINTR) continue;
                r.failed = true;
                break;
            }
            if (k == 0) break;
            r.got += static_cast<std::size_t>(k);
        }
        return r;
    }

private:
    int m_fd;
    std::uint64_t m_size;
};

class TextSource final : public ByteSource {
public:
    explicit TextSource(std::string_view text) : m_text(text) {}
    std::uint64_t size() const override { return m_text.size(); }
    Read readAt(char* to, std::size_t n, std::uint64_t offset) const override {
        Read r;
        if (offset >= m_text.size()) return r;
        r.got = std::min<std::size_t>(n, m_text.size() - offset);
        std::memcpy(to, m_text.data() + offset, r.got);
        return r;
    }

private:
    std::string_view m_text;
};

constexpr std::size_t kExtensionStep = std::size_t{64} << 10;  // reading past a chunk's end

}  // namespace

std::unique_ptr<ByteSource> textSource(std::string_view text) {
    return std::make_unique<TextSource>(text);
}

struct NgsimChunkReader::Chunk {
    struct Place {
        std::uint64_t end = 0;             // the byte after the record's line end
        std::uint32_t problemsBefore = 0;  // lines of the chunk passed over before it
        std::uint32_t line = 0;            // 0-based in the chunk
    };
    struct Shown {
        long line = 0;  // 0-based in the chunk
        std::string why;
    };
    // The first recordCount are this chunk's (their line set when handed out); kept for reuse.
    std::vector<NgsimRecord> records;
    std::size_t recordCount = 0;
    std::vector<Place> places;  // one per record: all the walk past a record looks at
    std::vector<Shown> shown;   // the first Problems::kShown lines passed over
    std::size_t problemCount = 0;
    long lines = 0;  // lines that start in the chunk
    std::uint64_t dataEnd = 0;
    bool endsData = false;  // the data ended (read error, or the file shrank) in this chunk
    bool failed = false;    // a read error

    void addProblem(long line, std::string why) {
        if (shown.size() < Problems::kShown) shown.push_back({line, std::move(why)});
        ++problemCount;
    }
};

struct NgsimChunkReader::Slot {
    enum class State { Free, Parsing, Ready };
    Chunk chunk;
    std::size_t index = 0;
    State state = State::Free;
};

NgsimChunkReader::NgsimChunkReader(Options options) : m_options(options), m_record(&m_held) {
    // Line and problem counts of a chunk are 32-bit.
    m_options.chunkBytes = std::clamp<std::size_t>(m_options.chunkBytes, 16, std::size_t{1} << 30);
    m_options.lineLimit = std::max<std::size_t>(m_options.lineLimit, 16);  // as LineReader
}

NgsimChunkReader::~NgsimChunkReader() {
    stop();
}

basic::Status NgsimChunkReader::open(const std::filesystem::path& file) {
    stop();
    basic::OpenedFile opened = basic::openRegularFile(file);
    if (opened.fd < 0) {
        openSource(textSource({}), file);
        return basic::fileProblem(basic::ProblemKind::CannotRead, basic::quotedName(file),
                                  opened.error);
    }
    struct stat st {};
    const std::uint64_t size =
        ::fstat(opened.fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    openSource(std::make_unique<FileSource>(opened.fd, size), file);
    return basic::Status::ok();
}

void NgsimChunkReader::openSource(std::unique_ptr<ByteSource> source,
                                  const std::filesystem::path& name) {
    stop();
    m_source = std::move(source);
    m_path = name;
    m_size = m_source->size();
    m_chunkCount =
        static_cast<std::size_t>((m_size + m_options.chunkBytes - 1) / m_options.chunkBytes);
    m_chunk = 0;
    m_ahead = nullptr;
    m_aheadRecord = m_problemsTaken = 0;
    m_lineBase = 0;
    m_held = NgsimRecord();
    m_record = &m_held;
    m_recordLine = 0;
    m_hasNext = false;
    m_readFailed = false;
    m_problems = Problems();
    m_linesRead = 0;
    m_consumed = 0;
    start();
    fetch();
}

void NgsimChunkReader::start() {
    int workers = m_options.workers;
    if (workers < 0) {
        const int hardware = static_cast<int>(std::thread::hardware_concurrency());
        workers = std::clamp(hardware - 1, 1, kMaxWorkers);
    }
    // A file of one chunk is parsed where it is read.
    if (m_chunkCount <= 1) workers = 0;
    workers =
        static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(workers), m_chunkCount));
    // Two chunks a worker: one being parsed, one parsed and waiting for the caller.
    const std::size_t slots = workers == 0 ? 1 : 2 * static_cast<std::size_t>(workers);
    m_slots.clear();
    for (std::size_t i = 0; i < slots; ++i) m_slots.push_back(std::make_unique<Slot>());
    m_nextToParse = 0;
    m_stopping = false;
    for (int i = 0; i < workers; ++i) {
        try {
            m_threads.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // fewer workers, or none: the caller parses
        }
    }
}

void NgsimChunkReader::stop() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_freed.notify_all();
    for (std::thread& t : m_threads) t.join();
    m_threads.clear();
}

void NgsimChunkReader::work() {
    std::vector<char> buffer;
    for (;;) {
        std::size_t index = 0;
        Slot* slot = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_freed.wait(lock, [this] {
                return m_stopping || m_nextToParse >= m_chunkCount ||
                       m_slots[m_nextToParse % m_slots.size()]->state == Slot::State::Free;
            });
            if (m_stopping || m_nextToParse >= m_chunkCount) return;
            index = m_nextToParse++;
            slot = m_slots[index % m_slots.size()].get();
            slot->state = Slot::State::Parsing;
            slot->index = index;
        }
        parse(index, slot->chunk, buffer);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            slot->state = Slot::State::Ready;
        }
        m_ready.notify_one();  // only the caller waits for it
    }
}

NgsimChunkReader::Chunk& NgsimChunkReader::waitFor(std::size_t index) {
    Slot& slot = *m_slots[index % m_slots.size()];
    if (m_threads.empty()) {
        parse(index, slot.chunk, m_ownBuffer);
        return slot.chunk;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_ready.wait(lock, [&] { return slot.state == Slot::State::Ready && slot.index == index; });
    return slot.chunk;
}

void NgsimChunkReader::release(std::size_t index) {
    if (m_threads.empty()) return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_slots[index % m_slots.size()]->state = Slot::State::Free;
    }
    m_freed.notify_one();  // one worker can take the chunk that goes there
}

// The lines that start in [index * chunkBytes, (index + 1) * chunkBytes), cut into lines and
// records exactly as LineReader and nextRecordLine do: a line starts at the first byte (after
// a byte-order mark) and after every LF; it ends at its LF or the end of the data; one of
// lineLimit bytes or more is cut. The last line may run past the chunk's end: up to lineLimit
// bytes more are read to find its LF.
void NgsimChunkReader::parse(std::size_t index, Chunk& chunk, std::vector<char>& buffer) const {
    chunk.recordCount = 0;
    chunk.places.clear();
    chunk.shown.clear();
    chunk.problemCount = 0;
    chunk.lines = 0;
    chunk.endsData = chunk.failed = false;

    const std::uint64_t chunkBytes = m_options.chunkBytes;
    const std::uint64_t limit = m_options.lineLimit;
    const std::uint64_t lo = index * chunkBytes;
    const std::uint64_t hi = std::min(lo + chunkBytes, m_size);
    // From the byte before the chunk: whether it is an LF says whether a line starts at lo.
    const std::uint64_t from = index == 0 ? 0 : lo - 1;
    if (buffer.size() < hi - from) buffer.resize(hi - from);
    const ByteSource::Read first = m_source->readAt(buffer.data(), hi - from, from);
    std::uint64_t dataEnd = from + first.got;
    // No byte can be read past dataEnd; `lost`: bytes the chunk needs are missing.
    bool ended = first.failed || first.got < hi - from;
    bool lost = ended;
    bool extensionFailed = false;
    chunk.failed = first.failed;
    const auto at = [&](std::uint64_t pos) { return buffer.data() + (pos - from); };
    // The next LF in [begin, end) of the buffer, or end.
    const auto lineEnd = [&](std::uint64_t begin, std::uint64_t end) {
        if (end <= begin) return end;
        const void* nl = std::memchr(at(begin), '\n', end - begin);
        return nl ? from + static_cast<std::uint64_t>(static_cast<const char*>(nl) - buffer.data())
                  : end;
    };

    std::uint64_t pos = hi;
    if (index == 0) {
        pos = dataEnd >= 3 && std::memcmp(at(0), "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    } else if (dataEnd >= lo) {
        const std::uint64_t scanEnd = std::min(hi, dataEnd) - 1;
        const std::uint64_t nl = lineEnd(lo - 1, scanEnd);
        if (nl < scanEnd) pos = nl + 1;
    }

    FieldScan scan;
    while (pos < hi && pos < dataEnd) {
        const std::uint64_t reach = pos + limit;  // a whole line's LF lies before it
        std::uint64_t nl = lineEnd(pos, std::min(dataEnd, reach));
        while (nl == std::min(dataEnd, reach) && dataEnd < reach && !ended) {
            if (dataEnd >= m_size) {
                ended = true;
                break;
            }
            const std::uint64_t want = std::min<std::uint64_t>(reach - dataEnd, kExtensionStep);
            if (buffer.size() < dataEnd + want - from) buffer.resize(dataEnd + want - from);
            const ByteSource::Read more = m_source->readAt(at(dataEnd), want, dataEnd);
            const std::uint64_t searched = dataEnd;
            dataEnd += more.got;
            if (more.failed) extensionFailed = true;
            if (more.failed || more.got < want) ended = true;
            nl = lineEnd(searched, std::min(dataEnd, reach));
        }
        const long line = chunk.lines++;
        std::uint64_t next = 0;
        if (nl < std::min(dataEnd, reach)) {
            next = nl + 1;
        } else if (dataEnd >= reach) {
            // Cut: the rest of it is passed over, and the next line starts after its LF, in
            // this chunk or a later one.
            chunk.addProblem(line, "a line too long to be a record");
            const std::uint64_t scanEnd = std::min(hi - 1, dataEnd);
            const std::uint64_t after = lineEnd(reach, scanEnd);
            pos = after < scanEnd ? after + 1 : hi;
            continue;
        } else {
            nl = next = dataEnd;  // the last line, without a line end
            // A read error (or a shorter file) past what the chunk needs does not count.
            if (dataEnd < m_size) lost = true;
            if (extensionFailed) chunk.failed = true;
        }
        std::string_view text(at(pos), nl - pos);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (chunk.recordCount == chunk.records.size()) chunk.records.emplace_back();
        NgsimRecord& record = chunk.records[chunk.recordCount];
        scan = scanNumbers(text, record.column);
        if (scan.status == FieldScan::Status::Numbers) {
            chunk.places.push_back({next, static_cast<std::uint32_t>(chunk.problemCount),
                                    static_cast<std::uint32_t>(line)});
            ++chunk.recordCount;
        } else if (scan.status != FieldScan::Status::Blank) {
            chunk.addProblem(line, chunk.shown.size() < Problems::kShown
                                       ? describeProblem(scan, kNgsimColumns)
                                       : std::string());
        }
        pos = next;
    }
    chunk.dataEnd = dataEnd;
    chunk.endsData = lost;
}

void NgsimChunkReader::takeProblems(std::size_t upTo) {
    const Chunk& chunk = *m_ahead;
    for (; m_problemsTaken < upTo; ++m_problemsTaken) {
        if (m_problemsTaken < chunk.shown.size()) {
            const Chunk::Shown& s = chunk.shown[m_problemsTaken];
            m_problems.add(m_lineBase + s.line + 1, s.why);
        } else {
            m_problems.addUnshown();
        }
    }
}

// Moves the look-ahead to the record after the one handed out last, taking in the lines
// passed over on the way, as NgsimReader's look-ahead does.
void NgsimChunkReader::fetch() {
    for (;;) {
        if (m_ahead) {
            Chunk& chunk = *m_ahead;
            if (m_aheadRecord < chunk.recordCount) {
                const Chunk::Place& place = chunk.places[m_aheadRecord];
                if (place.problemsBefore != m_problemsTaken) takeProblems(place.problemsBefore);
                m_linesRead = m_lineBase + static_cast<long>(place.line) + 1;
                m_consumed = place.end;
                m_hasNext = true;
                return;
            }
            takeProblems(chunk.problemCount);
            m_lineBase += chunk.lines;
            if (chunk.failed) m_readFailed = true;
            const bool last = chunk.endsData || m_chunk + 1 >= m_chunkCount;
            const std::uint64_t end = chunk.endsData ? chunk.dataEnd : m_size;
            if (m_record != &m_held) {
                m_held = record();  // the chunk is about to be reused
                m_record = &m_held;
            }
            release(m_chunk);
            m_ahead = nullptr;
            if (last) {
                m_hasNext = false;
                m_linesRead = m_lineBase;
                m_consumed = end;
                stop();
                return;
            }
            ++m_chunk;
        }
        if (m_chunkCount == 0) {
            m_hasNext = false;
            return;
        }
        m_ahead = &waitFor(m_chunk);
        m_aheadRecord = 0;
        m_problemsTaken = 0;
    }
}

bool NgsimChunkReader::next() {
    if (!m_hasNext) return false;
    m_record = &m_ahead->records[m_aheadRecord++];
    m_recordLine = m_linesRead;
    fetch();
    return true;
}

basic::Status NgsimChunkReader::readStatus() const {
    if (!m_readFailed) return basic::Status::ok();
    return basic::fileProblem(basic::ProblemKind::ReadError, basic::quotedName(m_path));
}

double NgsimChunkReader::fractionRead() const {
    if (m_size == 0) return 1;
    return static_cast<double>(m_consumed) / static_cast<double>(m_size);
}

}  // namespace import
