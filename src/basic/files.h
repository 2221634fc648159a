// SPDX-License-Identifier: MIT
// Opening named data files for reading. Only regular files are read: a FIFO would block the
// program in open() until some writer came, a device such as /dev/zero never ends and a
// folder holds no data. They are refused by name, without blocking: the file is opened
// non-blocking and checked with fstat on the descriptor that is then read, so nothing can be
// put in its place between the check and the reading.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace basic {

// Why `file` cannot be read as a data file ("no such file", "it is a folder", "it is a pipe,
// not a file", ...), or the descriptor of the open regular file (blocking, close-on-exec),
// which the caller closes.
struct OpenedFile {
    int fd = -1;
    std::string error;
};
OpenedFile openRegularFile(const std::filesystem::path& file);

// The same as a stdio stream ("rb"); nullptr with `error` set when refused.
std::FILE* openRegularStream(const std::filesystem::path& file, std::string& error);

// The whole content of a regular file of at most `maxBytes` bytes; nullopt with `error` set
// when it is refused, larger, cannot be read, or memory runs out.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error);

// "1 MiB", "64 KiB", "17 bytes": a size limit as messages give it.
std::string sizeText(std::size_t bytes);

}  // namespace basic
