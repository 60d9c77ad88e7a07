// Small looks at test files shared by the file-layer tests and the window's save tests.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace filetest {

// The bytes of the file at path; empty when it cannot be read.
inline std::string BytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A name of 253 bytes (83 three-byte characters and the extension of 4): valid, but too long
// for any temporary name made by adding to it.
inline std::string LongName(const std::string& extension) {
    std::string name;
    for (int i = 0; i < 83; ++i) name += "\xE6\x95\xB0";  // a CJK character in UTF-8
    return name + extension;
}

}  // namespace filetest
