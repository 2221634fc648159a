// SPDX-License-Identifier: MIT
#include "export/pending_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace exporting {

namespace {

std::string named(const std::filesystem::path& p) {
    return "\"" + p.filename().string() + "\" in \"" + p.parent_path().string() + "\"";
}

}  // namespace

PendingFile::PendingFile(std::filesystem::path finalPath) : m_final(std::move(finalPath)) {
    m_temp = m_final;
    m_temp += ".part";
    // Cleared before the open so that an error number left by some earlier call is not reported as
    // the reason; when the open sets none, the general text is used.
    errno = 0;
    m_out.open(m_temp, std::ios::binary | std::ios::trunc);
    if (!m_out.is_open()) {
        const int why = errno;
        m_error = "cannot create " + named(m_final) + ": " +
                  (why ? std::strerror(why) : "the file cannot be opened for writing");
    }
}

PendingFile::~PendingFile() {
    if (!m_committed) discard();
}

void PendingFile::discard() {
    if (m_out.is_open()) m_out.close();
    std::error_code ec;
    // The error code overload does not throw on a failed removal, which matters because the
    // destructor comes through here, also after a failed commit has already discarded the file.
    std::filesystem::remove(m_temp, ec);
}

bool PendingFile::commit() {
    if (!isOpen()) return false;
    errno = 0;
    m_out.flush();
    m_out.close();
    // Stream errors stay set, so this one test after closing also catches a write through out()
    // that failed long before.
    if (m_out.fail()) {
        const int why = errno;
        m_error =
            "cannot write " + named(m_final) + ": " + (why ? std::strerror(why) : "writing failed");
        discard();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(m_temp, m_final, ec);
    if (ec) {
        m_error = "cannot create " + named(m_final) + ": " + ec.message();
        discard();
        return false;
    }
    m_committed = true;
    return true;
}

}  // namespace exporting
