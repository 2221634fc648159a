// SPDX-License-Identifier: MIT
#include "basic/text_log.h"

#include <cerrno>
#include <cstring>

namespace basic {

std::string TextLog::restart(const std::filesystem::path& file) {
    close();
    m_path = file;
    // Binary mode: the caller's CR LF line ends reach the file unchanged.
    m_file = std::fopen(file.c_str(), "wb");
    if (!m_file) return "cannot open " + file.string() + ": " + std::strerror(errno);
    return {};
}

std::string TextLog::write(const std::string& text) {
    if (!m_file) return m_path.empty() ? "no file is open" : m_path.string() + " is not open";
    errno = 0;
    const bool ok =
        std::fwrite(text.data(), 1, text.size(), m_file) == text.size() && std::fflush(m_file) == 0;
    if (!ok) {
        const int error = errno;
        std::clearerr(m_file);
        return "cannot write " + m_path.string() + ": " + std::strerror(error ? error : EIO);
    }
    return {};
}

void TextLog::close() {
    if (!m_file) return;
    std::fclose(m_file);
    m_file = nullptr;
}

}  // namespace basic
