// Small looks at test files shared by the file-layer tests and the window's save tests.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

namespace filetest {

// The bytes of the file at path; empty when it cannot be read.
inline std::string BytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A write straight into the file, as a shell's "printf x > name" does: the twin that a save is
// held against.
inline bool WriteDirectly(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (::close(fd) != 0) ok = false;
    return ok;
}

// A name of 253 bytes (83 three-byte characters and the extension of 4): valid, but too long
// for any temporary name made by adding to it.
inline std::string LongName(const std::string& extension) {
    std::string name;
    for (int i = 0; i < 83; ++i) name += "\xE6\x95\xB0";  // a CJK character in UTF-8
    return name + extension;
}

}  // namespace filetest
