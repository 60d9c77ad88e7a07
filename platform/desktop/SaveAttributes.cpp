#include "SaveAttributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

namespace desktop {
namespace {

// The extended attribute names of a file (its access list is one): false when they cannot be
// listed. A file system without attributes lists none.
bool AttributeNames(const std::function<ssize_t(char*, std::size_t)>& list,
                    std::vector<std::string>& names) {
    names.clear();
    std::vector<char> buffer;
    for (;;) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        buffer.resize(static_cast<std::size_t>(size));
        const ssize_t n = size == 0 ? 0 : list(buffer.data(), buffer.size());
        if (n < 0 && errno == ERANGE) continue;  // grew meanwhile
        if (n < 0) return false;
        for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
            names.emplace_back(buffer.data() + at);
            at += names.back().size() + 1;
        }
        return true;
    }
}

// The process's file mode creation mask, read without changing it where the system tells it.
mode_t CurrentUmask() {
    std::ifstream status("/proc/thread-self/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 6, "Umask:") == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The permission bits of a binary access list (system.posix_acl_* layout: a 4-byte version,
// then entries of tag, permissions and id) as a mode: owner, mask (else the owning group) and
// others. Nothing for bytes that are not such a list.
std::optional<mode_t> AclAsMode(const std::vector<char>& acl) {
    constexpr std::uint16_t kUserObj = 0x01, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20;
    if (acl.size() < 4 || (acl.size() - 4) % 8 != 0) return std::nullopt;
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(acl[at]) |
                                          static_cast<unsigned char>(acl[at + 1]) << 8);
    };
    int owner = -1, group = -1, mask = -1, other = -1;
    for (std::size_t at = 4; at < acl.size(); at += 8) {
        const int perm = u16(at + 2) & 07;
        switch (u16(at)) {
        case kUserObj: owner = perm; break;
        case kGroupObj: group = perm; break;
        case kMask: mask = perm; break;
        case kOther: other = perm; break;
        default: break;
        }
    }
    if (owner < 0 || group < 0 || other < 0) return std::nullopt;
    return static_cast<mode_t>(owner << 6 | (mask >= 0 ? mask : group) << 3 | other);
}

constexpr const char* kFileCapability = "security.capability";

}  // namespace

bool TakeAttributes(const std::string& old, int fd) {
    std::vector<std::string> wanted, present;
    if (!AttributeNames([&](char* to, std::size_t size) { return ::llistxattr(old.c_str(), to, size); },
                        wanted) ||
        !AttributeNames([&](char* to, std::size_t size) { return ::flistxattr(fd, to, size); }, present))
        return false;
    wanted.erase(std::remove(wanted.begin(), wanted.end(), kFileCapability), wanted.end());
    for (const std::string& name : present)
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
            ::fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA)
            return false;
    std::vector<char> value;
    for (const std::string& name : wanted) {
        ssize_t size;
        for (;;) {
            size = ::lgetxattr(old.c_str(), name.c_str(), nullptr, 0);
            if (size < 0) break;
            value.resize(static_cast<std::size_t>(size));
            size = size == 0 ? 0 : ::lgetxattr(old.c_str(), name.c_str(), value.data(), value.size());
            if (size >= 0 || errno != ERANGE) break;
        }
        if (size < 0) return false;
        if (::fsetxattr(fd, name.c_str(), value.data(), static_cast<std::size_t>(size), 0) != 0)
            return false;
    }
    return true;
}

mode_t DirectCreateMode(const std::string& folder) {
    std::vector<char> acl(256);
    for (;;) {
        const ssize_t n = ::getxattr(folder.c_str(), "system.posix_acl_default", acl.data(), acl.size());
        if (n >= 0) {
            acl.resize(static_cast<std::size_t>(n));
            if (const std::optional<mode_t> mode = AclAsMode(acl)) return 0666 & *mode;
            break;
        }
        if (errno != ERANGE) break;
        acl.resize(acl.size() * 2);
    }
    return 0666 & ~CurrentUmask();
}

}  // namespace desktop
