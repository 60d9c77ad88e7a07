#include "ShownIds.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace desktop {
namespace {

// The start of a small system file (one read holds all that matters), or nothing.
std::optional<std::string> ReadStart(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    char buffer[256];
    ssize_t n;
    do {
        n = ::read(fd, buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n < 0) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(n));
}

// The first namespace maps every id to itself in one line. A map that cannot be read is taken
// as another namespace's: that side only ever refuses more.
bool IsFirstNamespace(const char* map) {
    const std::optional<std::string> text = ReadStart(map);
    if (!text) return false;
    std::istringstream lines(*text);
    std::vector<std::string> fields;
    for (std::string field; lines >> field;) fields.push_back(field);
    return fields == std::vector<std::string>{"0", "0", "4294967295"};
}

// The id that stands for every unmapped one; the system's own default where it cannot be read.
id_t OverflowId(const char* setting) {
    constexpr id_t kDefault = 65534;
    const std::optional<std::string> text = ReadStart(setting);
    if (!text) return kDefault;
    char* end = nullptr;
    errno = 0;
    const unsigned long id = std::strtoul(text->c_str(), &end, 10);
    if (errno != 0 || end == text->c_str() || id > 0xFFFFFFFEul) return kDefault;
    return static_cast<id_t>(id);
}

}  // namespace

ShownIds ShownIds::Read(const char* map, const char* overflow) {
    if (IsFirstNamespace(map)) return ShownIds(std::nullopt);
    return ShownIds(OverflowId(overflow));
}

ShownIds ShownIds::Users() { return Read("/proc/self/uid_map", "/proc/sys/kernel/overflowuid"); }

ShownIds ShownIds::Groups() { return Read("/proc/self/gid_map", "/proc/sys/kernel/overflowgid"); }

}  // namespace desktop
