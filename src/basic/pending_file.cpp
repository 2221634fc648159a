// SPDX-License-Identifier: MIT
#include "basic/pending_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "basic/messages.h"

namespace basic {

namespace {

// fsync of the file's data (the descriptor's mode does not matter on POSIX systems). 0 or
// the errno.
int flushToDisk(const std::filesystem::path& p, int flags) {
    const int fd = ::open(p.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return errno;
    int why = 0;
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // A folder may not support fsync (EINVAL): its entries are then as safe as they get.
        if (errno != EINVAL) why = errno;
        break;
    }
    ::close(fd);
    return why;
}

}  // namespace

PendingFile::PendingFile(std::filesystem::path finalPath) : m_final(std::move(finalPath)) {
    m_temp = m_final;
    m_temp += ".part";
    // A leftover of an interrupted write is replaced, not written through: a symbolic link
    // left there must not redirect the data. (unlink leaves a folder of that name alone.)
    ::unlink(m_temp.c_str());
    errno = 0;
    m_out.open(m_temp, std::ios::binary | std::ios::trunc);
    if (!m_out.is_open()) {
        const int why = errno;
        fail(ProblemKind::CannotCreate,
             why ? std::strerror(why) : "the file cannot be opened for writing");
    }
}

void PendingFile::fail(ProblemKind kind, const std::string& reason) {
    m_reason = reason;
    m_problem = fileProblem(kind, placedName(m_final), reason);
    m_error = describe(m_problem);
}

Status PendingFile::status() const {
    if (m_error.empty()) return Status::ok();
    return m_problem;
}

PendingFile::~PendingFile() {
    if (!m_committed) discard();
}

void PendingFile::discard() {
    if (m_out.is_open()) m_out.close();
    ::unlink(m_temp.c_str());
}

bool PendingFile::finish() {
    if (!isOpen()) return false;
    errno = 0;
    m_out.flush();
    m_out.close();
    int why = m_out.fail() ? (errno ? errno : EIO) : 0;
    if (!why) why = flushToDisk(m_temp, O_RDONLY);
    if (why) {
        fail(ProblemKind::CannotWrite, std::strerror(why));
        discard();
        return false;
    }
    return true;
}

bool PendingFile::rename() {
    std::error_code ec;
    std::filesystem::rename(m_temp, m_final, ec);
    if (ec) {
        fail(ProblemKind::CannotCreate, ec.message());
        discard();
        return false;
    }
    m_committed = true;
    // The new name itself must reach the disk before the write counts as done.
    const std::filesystem::path folder =
        m_final.parent_path().empty() ? "." : m_final.parent_path();
    flushToDisk(folder, O_RDONLY | O_DIRECTORY);
    return true;
}

Status PendingFile::complete() {
    if (!finish() || !rename()) return failed();
    return Status::ok();
}

Status PendingFile::failed() const {
    // A file already committed (or closed) is no longer open, though nothing failed.
    if (m_error.empty()) return fileProblem(ProblemKind::NotOpen, placedName(m_final));
    return m_problem;
}

Status PendingFile::completeTogether(std::span<PendingFile* const> files) {
    for (PendingFile* f : files)
        if (!f->finish()) return f->failed();
    // A folder in the way of any of them would stop the renames half-way: nothing is replaced.
    for (PendingFile* f : files) {
        std::error_code ec;
        if (std::filesystem::is_directory(f->m_final, ec)) {
            f->fail(ProblemKind::CannotCreate, std::strerror(EISDIR));
            return f->status();
        }
    }
    for (std::size_t i = 1; i < files.size(); ++i) {
        if (::unlink(files[i]->m_final.c_str()) != 0 && errno != ENOENT) {
            files[i]->fail(ProblemKind::CannotReplace, std::strerror(errno));
            return files[i]->status();
        }
    }
    for (PendingFile* f : files)
        if (!f->rename()) return f->failed();
    return Status::ok();
}

}  // namespace basic
