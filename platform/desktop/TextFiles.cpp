#include "TextFiles.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

// File names are handed to the system as the bytes they are, so any name round-trips.
namespace desktop {

std::string NormaliseLineBreaks(const std::string& raw) {
    std::string out;
    out.reserve(raw.size() + raw.size() / 16);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\0') break;
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::optional<std::string> ReadWholeTextFile(const std::string& fileName) {
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes)) return std::nullopt;
    return NormaliseLineBreaks(bytes);
}

namespace {

// The rest of the file appended to bytes; false on a read error.
bool ReadAll(int fd, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// A descriptor for reading fileName when it is a regular file, else -1. A pipe, socket or
// device is not opened at all (its open could wait, or act on the device), and the open does
// not wait should the name turn into one meanwhile.
int OpenRegularFile(const std::string& fileName) {
    struct stat st {};
    if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
    bytes.clear();
    const int fd = OpenRegularFile(fileName);
    if (fd < 0) return false;
    const bool ok = ReadAll(fd, bytes);
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

namespace {

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file from its first byte holds exactly text, on the disk.
bool Overwrite(int fd, const std::string& text) {
    return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, text) &&
           ::fsync(fd) == 0;
}

// Writes into the file itself, so that its owner, group, mode, attributes and other names stay.
// The old bytes are read first where the file allows it, and put back when the write fails.
bool WriteInPlace(const std::string& target, const std::string& text) {
    // Non-blocking, so that a pipe or device under the name cannot hang the open; only a
    // regular file is written, and on one the flag changes nothing.
    const int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    bool readable = true;
    int fd = ::open(target.c_str(), O_RDWR | flags);
    if (fd < 0 && errno == EACCES) {
        readable = false;  // a file the user may write, not read
        fd = ::open(target.c_str(), O_WRONLY | flags);
    }
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string old;
    const bool restorable = readable && ReadAll(fd, old);
    bool ok = Overwrite(fd, text);
    if (!ok && restorable) Overwrite(fd, old);
    if (::close(fd) != 0) ok = false;
    return ok;
}

// The folder that holds path's last part.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a rename or a new name in target's folder last through a crash. A file system that
// cannot flush a folder says so (EINVAL); a folder the user may not read cannot be opened for
// it, which a direct write would not need either.
bool FlushFolder(const std::string& target) {
    const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno == EACCES;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP;
    if (::close(fd) != 0 && errno != EINTR) ok = false;
    return ok;
}

// The contents of a symbolic link, or nothing when it cannot be read.
std::optional<std::string> LinkContents(const std::string& link) {
    std::string to(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(link.c_str(), to.data(), to.size());
        if (n < 0) return std::nullopt;
        if (static_cast<std::size_t>(n) < to.size()) {
            to.resize(static_cast<std::size_t>(n));
            return to;
        }
        to.resize(to.size() * 2);
    }
}

// The name that a direct write to fileName reaches: symbolic links followed, each relative one
// from its own folder, to the first name that is no link, whether it exists or not (a dangling
// link names the file to create). Nothing for a loop or a chain longer than the system follows.
std::optional<std::string> FollowLinks(const std::string& fileName) {
    constexpr int kMaxLinks = 40;  // the kernel's own limit for one name
    std::string name = fileName;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
        if (links == kMaxLinks) return std::nullopt;
        const std::optional<std::string> to = LinkContents(name);
        if (!to || to->empty()) return std::nullopt;
        const std::size_t slash = name.rfind('/');
        name = (*to)[0] == '/' || slash == std::string::npos ? *to : name.substr(0, slash + 1) + *to;
    }
}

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

// Gives the new file fd exactly the extended attributes of the old one, its access list among
// them: the ones it was created with (a folder's default access list) go unless the old file
// has them too. False when one cannot be given or taken away, as a security or trusted
// attribute that the writer may not set.
bool TakeAttributes(const std::string& old, int fd) {
    std::vector<std::string> wanted, present;
    if (!AttributeNames([&](char* to, std::size_t size) { return ::llistxattr(old.c_str(), to, size); },
                        wanted) ||
        !AttributeNames([&](char* to, std::size_t size) { return ::flistxattr(fd, to, size); }, present))
        return false;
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

// The mode that a file created directly in target's folder with 0666 gets: from the folder's
// default access list where it has one, else 0666 less the process's mask.
mode_t DirectCreateMode(const std::string& target) {
    const std::string folder = FolderOf(target);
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

// A new file beside target, readable by its owner alone until it gets its final mode: its
// descriptor and name, or -1 with errno set.
int CreateTemporary(const std::string& target, std::string& temp) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + ".~" + std::to_string(::getpid()) + "." + std::to_string(++counter);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A new file takes the writer's group: gives it the old file's group, false when the writer
// may not.
bool TakeGroup(int fd, gid_t group) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    return made.st_gid == group || ::fchown(fd, static_cast<uid_t>(-1), group) == 0;
}

// A full disk or quota may hold the text once but not beside the old file.
bool OutOfRoom() { return errno == ENOSPC || errno == EDQUOT; }

enum class Replaced { Done, Failed, WriteDirectly };

// Writes text to a temporary file that becomes target by a rename: for an existing target
// (old given) with its group, attributes and mode, for a new one with what a direct create
// gives. Where that cannot be done but a direct write may still succeed, nothing is left behind
// and the caller writes directly.
Replaced ReplaceByRename(const std::string& target, const struct stat* old, const std::string& text) {
    std::string temp;
    const int fd = CreateTemporary(target, temp);
    if (fd < 0) return Replaced::WriteDirectly;  // a name too long for the suffix, a locked folder
    const auto drop = [&](Replaced outcome) {
        ::close(fd);
        ::unlink(temp.c_str());
        return outcome;
    };
    if (old && !TakeGroup(fd, old->st_gid)) return drop(Replaced::WriteDirectly);
    // Written before the mode and attributes are given, as a write takes away set-id bits and
    // file capabilities.
    if (!WriteAll(fd, text)) return drop(old && OutOfRoom() ? Replaced::WriteDirectly : Replaced::Failed);
    if (old && !TakeAttributes(target, fd)) return drop(Replaced::WriteDirectly);
    if (::fchmod(fd, old ? old->st_mode & 07777 : DirectCreateMode(target)) != 0)
        return drop(Replaced::WriteDirectly);
    if (::fsync(fd) != 0) return drop(old && OutOfRoom() ? Replaced::WriteDirectly : Replaced::Failed);
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return Replaced::Failed;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {  // a file bind-mounted over the name
        ::unlink(temp.c_str());
        return Replaced::WriteDirectly;
    }
    return FlushFolder(target) ? Replaced::Done : Replaced::Failed;
}

// A new file made under target itself, removed again when the write fails.
bool CreateDirectly(const std::string& target, const std::string& text) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(target.c_str());
    return ok && FlushFolder(target);
}

}  // namespace

bool WriteWholeTextFile(const std::string& fileName, const std::string& text) {
    if (fileName.empty()) return false;
    const std::optional<std::string> followed = FollowLinks(fileName);
    if (!followed) return false;
    const std::string& target = *followed;
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        const Replaced made = ReplaceByRename(target, nullptr, text);
        return made == Replaced::WriteDirectly ? CreateDirectly(target, text) : made == Replaced::Done;
    }
    // Only a regular file is replaced: a pipe, device or socket would be lost or make the write
    // wait, and a folder is no file.
    if (!S_ISREG(st.st_mode)) return false;
    // Replacing by rename would get round a read-only file: refuse it as a direct write would.
    if (::access(target.c_str(), W_OK) != 0) return false;
    // A file renamed over the old one would belong to the writer and lose the old one's other
    // names: such a file is written in place.
    if (st.st_uid != ::geteuid() || st.st_nlink > 1) return WriteInPlace(target, text);
    const Replaced replaced = ReplaceByRename(target, &st, text);
    return replaced == Replaced::WriteDirectly ? WriteInPlace(target, text) : replaced == Replaced::Done;
}

bool LocalFileExists(const std::string& fileName) {
    struct stat st {};
    return !fileName.empty() && ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string LocaleDecimalSymbol() {
    // newlocale resolves the environment's precedence itself and fails for a locale that is
    // named but cannot be loaded: the user's setting is then unreadable, not ".".
    locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale) return std::string();
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    std::string symbol = radix ? radix : "";
    freelocale(locale);
    if (symbol.size() > 1) {
        // A multi-byte symbol in the locale's encoding: as Latin-1 when it fits in one byte.
        const QString s = QString::fromLocal8Bit(symbol.c_str());
        if (s.size() == 1 && s.at(0).unicode() <= 0xFF)
            symbol = std::string(1, static_cast<char>(s.at(0).unicode()));
    }
    return symbol;
}

std::string QtFilter(const std::string& pipeFilter) {
    std::string out;
    std::size_t pos = 0;
    while (pos <= pipeFilter.size()) {
        const std::size_t bar = pipeFilter.find('|', pos);
        const std::string description =
            pipeFilter.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos);
        std::string pattern;
        std::size_t next = std::string::npos;
        if (bar != std::string::npos) {
            const std::size_t end = pipeFilter.find('|', bar + 1);
            pattern = pipeFilter.substr(bar + 1, end == std::string::npos ? std::string::npos
                                                                         : end - bar - 1);
            next = end == std::string::npos ? std::string::npos : end + 1;
        }
        if (description.empty() && pattern.empty()) break;
        for (char& c : pattern)
            if (c == ';') c = ' ';
        std::string entry = description;
        const std::string shown = "(" + pattern + ")";
        if (!pattern.empty() &&
            (entry.size() < shown.size() ||
             entry.compare(entry.size() - shown.size(), shown.size(), shown) != 0))
            entry += (entry.empty() ? "" : " ") + shown;
        if (!out.empty()) out += ";;";
        out += entry;
        if (next == std::string::npos) break;
        pos = next;
    }
    return out;
}

std::string BareExtension(const std::string& defaultExt) {
    std::size_t i = 0;
    if (i < defaultExt.size() && defaultExt[i] == '*') ++i;
    if (i < defaultExt.size() && defaultExt[i] == '.') ++i;
    return defaultExt.substr(i);
}

}  // namespace desktop
