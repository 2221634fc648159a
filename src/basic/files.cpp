// SPDX-License-Identifier: MIT
#include "basic/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace basic {

namespace {

// Both readers here, one giving a stdio stream and one the whole content, start from the same
// opener, which judges what a path is by its open descriptor. A refusal travels as text: the
// opener leaves fd at -1 and fills error, and the readers test fd and hand that text on. With a
// valid fd comes the duty to close it, which passes to the stream or to a local guard.
const char* notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a pipe, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    return "not a regular file";
}

}  // namespace

OpenedFile openRegularFile(const std::filesystem::path& file) {
    OpenedFile opened;
    // O_NONBLOCK: opening a FIFO for reading returns at once instead of waiting for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means that a leading part of the path is a file, as in "a.txt/b", so nothing can
        // exist under that name either.
        opened.error = errno == ENOENT || errno == ENOTDIR ? "no such file" : std::strerror(errno);
        return opened;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The text is taken before close(), which may overwrite errno.
        opened.error = std::strerror(errno);
        ::close(fd);
        return opened;
    }
    if (!S_ISREG(st.st_mode)) {
        opened.error = notAFile(st.st_mode);
        ::close(fd);
        return opened;
    }
    // Regular files never block; the flag is dropped so that reads behave as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    // With flags at -1 the mask would ask for nearly every flag, so a failed F_GETFL leaves the
    // descriptor as it is.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    opened.fd = fd;
    return opened;
}

std::FILE* openRegularStream(const std::filesystem::path& file, std::string& error) {
    OpenedFile opened = openRegularFile(file);
    if (opened.fd < 0) {
        error = opened.error;
        return nullptr;
    }
    // On success the stream owns the descriptor and fclose() closes it; on failure it is still
    // ours to close.
    std::FILE* stream = ::fdopen(opened.fd, "rb");
    if (!stream) {
        error = std::strerror(errno);
        ::close(opened.fd);
    }
    return stream;
}

std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error) {
    OpenedFile opened = openRegularFile(file);
    if (opened.fd < 0) {
        error = opened.error;
        return std::nullopt;
    }
    // Closes the descriptor on every way out, including the returns in the loop and after
    // bad_alloc.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{opened.fd};
    struct stat st {};
    // Refuses a large file before anything is read. If fstat fails, the limit is still enforced in
    // the loop.
    if (::fstat(opened.fd, &st) == 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        error = "it holds " + std::to_string(st.st_size) + " bytes, more than the " +
                sizeText(maxBytes) + " such a file may hold";
        return std::nullopt;
    }
    std::string content;
    try {
        // Only a hint that saves reallocations; the loop reads up to end of file whatever the size
        // was.
        content.reserve(static_cast<std::size_t>(st.st_size));
        char chunk[1 << 16];
        for (;;) {
            const ssize_t n = ::read(opened.fd, chunk, sizeof chunk);
            // A signal arrived before any data did; this must be tested before the general failure
            // below.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::strerror(errno);
                return std::nullopt;
            }
            if (n == 0) break;
            // The file may have grown since fstat.
            if (content.size() + static_cast<std::size_t>(n) > maxBytes) {
                error = "it holds more than the " + sizeText(maxBytes) + " such a file may hold";
                return std::nullopt;
            }
            content.append(chunk, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        error = "there is not enough memory to read it";
        return std::nullopt;
    }
    return content;
}

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024, kMiB = kKiB * 1024;
    // A unit is used only when it divides exactly: 65536 gives "64 KiB", but 1536 stays "1536
    // bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace basic
