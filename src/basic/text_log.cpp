// SPDX-License-Identifier: MIT
#include "basic/text_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "basic/messages.h"

namespace basic {

namespace {

namespace fs = std::filesystem;

std::string named(const fs::path& p) {
    return p.string();
}

// An errno of 0 becomes EIO, so a failure that set no errno still reads as an input/output error
// and not as "Success".
std::string reason(int error) {
    return std::strerror(error ? error : EIO);
}

// The format bits exclude one another, so the order of the tests does not matter. A mode with none
// of these types, such as the zeroed one openRegular passes on when fstat fails, gives Other.
FileKind::Kind kindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Kind::Regular;
    if (S_ISLNK(mode)) return FileKind::Kind::Symlink;
    if (S_ISDIR(mode)) return FileKind::Kind::Folder;
    if (S_ISFIFO(mode)) return FileKind::Kind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Kind::Device;
    if (S_ISSOCK(mode)) return FileKind::Kind::Socket;
    return FileKind::Kind::Other;
}

std::string textOf(const Status& status) {
    return status ? std::string() : describe(status.problem());
}

Problem cannot(ProblemKind kind, const fs::path& file, int error) {
    return fileProblem(kind, named(file), reason(error));
}

// Opens `file` with `flags` plus no-follow and non-blocking, and makes sure it is a regular
// file before anything is read or written; then blocking again. -1 with `error` set otherwise.
int openRegular(const fs::path& file, int flags, Problem& error) {
    // O_NOFOLLOW makes the open fail on a symbolic link, and O_NONBLOCK keeps the open of a FIFO
    // from waiting for its other end. A FIFO or device can still open this way, hence the fstat
    // below.
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int e = errno;
        // The name is examined only to word the problem: "a symbolic link" or "a FIFO" tells more
        // than the errno of the failed open. Regular, missing and unexaminable names keep the
        // system's reason.
        const FileKind kind = fileKind(file);
        if (kind.kind != FileKind::Kind::Regular && kind.kind != FileKind::Kind::Missing &&
            kind.kind != FileKind::Kind::Unknown) {
            error = notRegularFile(file, kind);
        } else {
            error = cannot(ProblemKind::CannotOpen, file, e);
        }
        // fileKind may have changed errno; start reads it after a failed open.
        errno = e;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        FileKind kind;
        kind.kind = kindOfMode(st.st_mode);
        error = notRegularFile(file, kind);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// write may take fewer bytes than offered: of 65536 bytes it may take 40000, and the next turn
// offers the remaining 25536. After false, errno still holds the reason, which the callers read.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Moves `from` to `to` unless `to` exists: false with errno EEXIST then.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Any other errno, EEXIST above all, goes back to the caller as it is: keepTimedCopy moves to
    // the next name on EEXIST and gives up on the rest.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

}  // namespace

// lstat looks at the name itself, so a symbolic link is reported as Symlink whatever it points to,
// even if its target is gone.
FileKind fileKind(const fs::path& file) {
    FileKind result;
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        // The result still has its default kind, Missing. ENOTDIR counts as missing too: a part of
        // the path before the last is not a folder.
        if (errno == ENOENT || errno == ENOTDIR) return result;  // opening tells why
        result.kind = FileKind::Kind::Unknown;
        result.problem = cannot(ProblemKind::CannotExamine, file, errno);
        result.error = describe(result.problem);
        return result;
    }
    result.kind = kindOfMode(st.st_mode);
    if (result.kind == FileKind::Kind::Regular)
        result.size = static_cast<std::uintmax_t>(st.st_size);
    return result;
}

std::string kindPhrase(const FileKind& kind) {
    switch (kind.kind) {
        case FileKind::Kind::Missing:
            return "missing";
        case FileKind::Kind::Regular:
            return "a regular file";
        case FileKind::Kind::Symlink:
            return "a symbolic link";
        case FileKind::Kind::Folder:
            return "a folder";
        case FileKind::Kind::Fifo:
            return "a FIFO";
        case FileKind::Kind::Device:
            return "a device";
        case FileKind::Kind::Socket:
            return "a socket";
        case FileKind::Kind::Other:
        case FileKind::Kind::Unknown:
            break;
    }
    return "of an unknown kind";
}

Problem notRegularFile(const fs::path& file, const FileKind& kind) {
    return fileProblem(ProblemKind::NotRegularFile, named(file), kindPhrase(kind));
}

// On success the stream owns the descriptor, and fclose in close() ends both. fdopen does not
// truncate, so the text start has already written through this descriptor stays.
Status TextLog::adopt(int fd, const fs::path& file) {
    m_file = ::fdopen(fd, "ab");
    if (!m_file) {
        const int e = errno;
        ::close(fd);
        return cannot(ProblemKind::CannotOpen, file, e);
    }
    return Status::ok();
}

Status TextLog::start(const fs::path& file, const std::string& firstText) {
    close();
    m_path = file;
    // Checked before anything is written, so a refused name leaves no temporary file. A symbolic
    // link passes because the rename below replaces the link itself, not its target.
    const FileKind kind = fileKind(file);
    switch (kind.kind) {
        case FileKind::Kind::Missing:
        case FileKind::Kind::Regular:
        case FileKind::Kind::Symlink:
            break;
        case FileKind::Kind::Unknown:
            return kind.problem;
        default:
            return notRegularFile(file, kind);
    }
    // A leftover of a killed start is reused.
    const fs::path temp = file.parent_path() / ("." + file.filename().string() + ".part");
    Problem error;
    const int fd = openRegular(temp, O_WRONLY | O_CREAT | O_TRUNC, error);
    if (fd < 0) {
        const int e = errno;
        // With no temporary file there, it could not be created, for example because the folder is
        // missing. The problem then names the log the caller asked for, not the hidden ".part"
        // name; errno is saved first because fileKind can overwrite it.
        if (fileKind(temp).kind == FileKind::Kind::Missing)
            return cannot(ProblemKind::CannotOpen, file, e);
        return error;
    }
    // The data is flushed before the rename, so the log's name is not given to a file whose
    // content has yet to reach the disk.
    const bool written = writeAll(fd, firstText.data(), firstText.size()) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (!written || ::rename(temp.c_str(), file.c_str()) != 0) {
        const int e = written ? errno : writeError;
        ::close(fd);
        ::unlink(temp.c_str());
        if (written) return cannot(ProblemKind::CannotPutInPlace, file, e);
        return cannot(ProblemKind::CannotWrite, temp, e);
    }
    // The descriptor follows the file through the rename, so the log goes on writing to the file
    // now under its final name.
    return adopt(fd, file);
}

Status TextLog::openToAppend(const fs::path& file) {
    close();
    m_path = file;
    Problem error;
    const int fd = openRegular(file, O_WRONLY | O_APPEND | O_CREAT, error);
    if (fd < 0) return error;
    return adopt(fd, file);
}

Status TextLog::append(const std::string& text) {
    if (!m_file)
        return fileProblem(ProblemKind::NotOpen, m_path.empty() ? std::string() : named(m_path));
    // Cleared so that a failure which sets no errno is reported as EIO through reason(), not with
    // a stale error from an earlier call.
    errno = 0;
    const bool ok =
        std::fwrite(text.data(), 1, text.size(), m_file) == text.size() && std::fflush(m_file) == 0;
    if (!ok) {
        const int error = errno;
        // The stream stays open after a failure, so a later append can try again without the old
        // error flag.
        std::clearerr(m_file);
        return cannot(ProblemKind::CannotWrite, m_path, error);
    }
    return Status::ok();
}

std::string TextLog::startFresh(const fs::path& file, const std::string& firstText) {
    return textOf(start(file, firstText));
}

std::string TextLog::appendTo(const fs::path& file) {
    return textOf(openToAppend(file));
}

std::string TextLog::write(const std::string& text) {
    return textOf(append(text));
}

// Does nothing on a closed log, which start, openToAppend and the destructor count on. m_path is
// kept, so a later append can still name the file in its NotOpen problem.
void TextLog::close() {
    if (!m_file) return;
    std::fclose(m_file);
    m_file = nullptr;
}

std::string timedCopyName(const fs::path& file, std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // 1234567 ms after the epoch splits into 1234 s and 567 ms, so "log.txt" gives "log 1970-01-01
    // 00-20-34.567.txt". The fixed-width, zero-padded fields make name order equal time order.
    const auto ms = duration_cast<milliseconds>(when.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d.%03d", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(ms % 1000));
    return file.stem().string() + " " + stamp + file.extension().string();
}

KeptCopy keepTimedCopy(const fs::path& file, std::chrono::system_clock::time_point when) {
    KeptCopy result;
    Problem error;
    // Opened without O_CREAT, so a missing source is an error and is not created empty.
    const int in = openRegular(file, O_RDONLY, error);
    if (in < 0) {
        result.error = describe(error);
        return result;
    }
    // Written beside under a name of its own, so a kill leaves no cut copy under a kept name.
    // The name does not change with the time: the leftover of a killed copy is replaced by the
    // next one rather than left behind for good (and, replaced, a symbolic link left there
    // cannot redirect the copy).
    const fs::path temp = file.parent_path() / ("." + file.filename().string() + ".kept.part");
    ::unlink(temp.c_str());
    const int out = openRegular(temp, O_WRONLY | O_CREAT | O_TRUNC, error);
    if (out < 0) {
        ::close(in);
        result.error = describe(error);
        return result;
    }
    // Copied in pieces of 65536 bytes, so memory use does not grow with the file.
    std::vector<char> buffer(std::size_t{1} << 16);
    bool ok = true;
    int e = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            e = errno;
            result.error = describe(cannot(ProblemKind::CannotRead, file, e));
            break;
        }
        if (n == 0) break;
        if (!writeAll(out, buffer.data(), static_cast<std::size_t>(n))) {
            ok = false;
            e = errno;
            result.error = describe(cannot(ProblemKind::CannotWrite, temp, e));
            break;
        }
    }
    ::close(in);
    // The copy must be on the disk before it gets its kept name; a failure here skips the naming
    // loop and ends at the unlink below.
    if (ok && ::fsync(out) != 0) {
        ok = false;
        result.error = describe(cannot(ProblemKind::CannotWrite, temp, errno));
    }
    // The close comes first in the condition because it must run even after an earlier failure. It
    // can also report a late write error, which counts only when no error is recorded yet.
    if (::close(out) != 0 && ok) {
        ok = false;
        result.error = describe(cannot(ProblemKind::CannotWrite, temp, errno));
    }
    if (ok) {
        constexpr int kTries = 1000;
        // Tries the names from `when` to `when` + 999 ms. If the name ending in 12-00-00.999 is
        // taken, the next is 12-00-01.000, as the whole stamp is formed anew each time.
        for (int i = 0; i < kTries; ++i, when += std::chrono::milliseconds(1)) {
            const fs::path final = file.parent_path() / timedCopyName(file, when);
            if (renameNoReplace(temp, final)) {
                result.path = final;
                return result;
            }
            if (errno != EEXIST) {
                result.error = "cannot name the copy " + named(final) + ": " + reason(errno);
                break;
            }
        }
        // Still empty only when each try met an existing file; a break out of the loop has set its
        // own error.
        if (result.error.empty())
            result.error = "every name for the copy beside " + named(file) + " is taken";
    }
    ::unlink(temp.c_str());
    return result;
}

}  // namespace basic
