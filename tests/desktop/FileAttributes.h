// Extended attributes and POSIX access lists of test files, through the system calls alone
// (no acl tools or library): an access list is the system.posix_acl_* attribute's bytes.
#pragma once

#include <sys/xattr.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace filetest {

// Tags of access list entries.
constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08,
                        kMask = 0x10, kOther = 0x20;
constexpr std::uint32_t kNoId = 0xFFFFFFFFu;
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";

struct AclEntry {
    std::uint16_t tag;
    std::uint16_t perm;  // 4 read, 2 write, 1 execute
    std::uint32_t id = kNoId;
};

// The attribute bytes of an access list: version 2, then each entry little-endian. The system
// takes the entries in its own order: owner, users by id, owning group, groups by id, mask,
// others.
inline std::string AclBytes(std::initializer_list<AclEntry> entries) {
    std::string bytes;
    const auto put = [&](std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    put(2, 4);
    for (const AclEntry& e : entries) {
        put(e.tag, 2);
        put(e.perm, 2);
        put(e.id, 4);
    }
    return bytes;
}

inline bool SetAttribute(const std::string& path, const std::string& name, const std::string& value) {
    return ::lsetxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) == 0;
}

// Every extended attribute of path itself (a link is not followed): name -> value.
inline std::map<std::string, std::string> Attributes(const std::string& path) {
    std::map<std::string, std::string> attributes;
    const ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
    if (size <= 0) return attributes;
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t n = ::llistxattr(path.c_str(), names.data(), names.size());
    for (std::size_t at = 0; n > 0 && at < static_cast<std::size_t>(n);) {
        const std::string name(names.data() + at);
        at += name.size() + 1;
        std::string value(static_cast<std::size_t>(std::max<ssize_t>(
                              ::lgetxattr(path.c_str(), name.c_str(), nullptr, 0), 0)),
                          '\0');
        const ssize_t got = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        value.resize(static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        attributes[name] = value;
    }
    return attributes;
}

// The names and value sizes of attributes, for a failure message that does not print bytes.
inline std::string Described(const std::map<std::string, std::string>& attributes) {
    std::string text;
    for (const auto& [name, value] : attributes)
        text += name + " (" + std::to_string(value.size()) + " bytes) ";
    return text.empty() ? "none" : text;
}

}  // namespace filetest
