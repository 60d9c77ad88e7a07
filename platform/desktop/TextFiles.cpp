#include "TextFiles.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <optional>

#include "RegularFile.h"
#include "SaveAttributes.h"
#include "ShownIds.h"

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

}  // namespace

bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
    bytes.clear();
    struct stat st {};
    const int fd = picture::OpenRegularFile(fileName, st);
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
    // regular file is written, and on one the flag changes nothing. The name's links have been
    // followed already: a link under it now was put there since, and is not followed.
    const int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;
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

// The folder that holds path's last part, named as path's own lookup passes it: as a middle
// part ("/." after it), so that a link naming the folder is followed as the system follows it
// on the way to the file, where link protection does not look.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash + 1) + ".";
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

// Whether the kernel's protection of shared sticky folders refuses this process the entry at
// name, which belongs to owner: the folder is sticky and writable by those of sharedBy, and the
// entry belongs neither to the writer nor to the folder's owner. A folder that cannot be looked
// at refuses. Applied whatever the machine's settings, as every current distribution turns the
// protections on; they bind root too. The kernel compares the real owners: in a user namespace
// that shows several of them as one overflow id, an entry shown with that id is taken to be
// neither the writer's nor the folder owner's.
bool GuardedBySharedFolder(const std::string& name, uid_t owner, mode_t sharedBy) {
    struct stat folder {};
    if (::stat(FolderOf(name).c_str(), &folder) != 0) return true;
    if (!(folder.st_mode & S_ISVTX) || !(folder.st_mode & sharedBy)) return false;
    const ShownIds users = ShownIds::Users();
    return !users.SurelySame(owner, ::geteuid()) && !users.SurelySame(owner, folder.st_uid);
}

// Link protection (fs.protected_symlinks): a link in a sticky folder that others may write is
// followed only for its owner or the folder's.
bool MayFollow(const std::string& name, const struct stat& link) {
    return !GuardedBySharedFolder(name, link.st_uid, S_IWOTH);
}

// Protection of files in sticky folders (fs.protected_regular, at the setting 2 that Debian
// ships): a direct write does not open an existing file there that the folder's group or others
// may write, unless the file is the writer's or the folder owner's.
bool OpenRefusedInSharedFolder(const std::string& name, const struct stat& file) {
    return GuardedBySharedFolder(name, file.st_uid, S_IWOTH | S_IWGRP);
}

// The name that a direct write to fileName reaches: symbolic links followed, each relative one
// from its own folder, to the first name that is no link, whether it exists or not (a dangling
// link names the file to create). Nothing for a loop, a chain longer than the system follows or
// a link that the system's link protection refuses.
std::optional<std::string> FollowLinks(const std::string& fileName) {
    constexpr int kMaxLinks = 40;  // the kernel's own limit for one name
    std::string name = fileName;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
        if (links == kMaxLinks || !MayFollow(name, st)) return std::nullopt;
        const std::optional<std::string> to = LinkContents(name);
        if (!to || to->empty()) return std::nullopt;
        const std::size_t slash = name.rfind('/');
        name = (*to)[0] == '/' || slash == std::string::npos ? *to : name.substr(0, slash + 1) + *to;
    }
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
// may not or when the group, as this namespace shows it, may stand for one it does not map.
bool TakeGroup(int fd, gid_t group) {
    if (ShownIds::Groups().Uncertain(group)) return false;
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    return made.st_gid == group || ::fchown(fd, static_cast<uid_t>(-1), group) == 0;
}

// A full disk or quota may hold the text once but not beside the old file.
bool OutOfRoom() { return errno == ENOSPC || errno == EDQUOT; }

enum class Replaced { Done, Failed, WriteDirectly };

// Writes text to a temporary file that becomes target by a rename: for an existing target
// (old given) with its group, attributes and mode less what a write takes away, for a new one
// with what a direct create gives. Where that cannot be done but a direct write may still
// succeed, nothing is left behind and the caller writes directly.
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
    if (old && !TakeAttributes(target, fd)) return drop(Replaced::WriteDirectly);
    if (::fchmod(fd, old ? old->st_mode & 07777 : DirectCreateMode(FolderOf(target))) != 0)
        return drop(Replaced::WriteDirectly);
    // The bytes come after the old file's mode, truncation first as a direct write's open does,
    // so that the system takes away the set-id bits that its write would, by its own rule for
    // this writer (privilege counts only outside a user namespace).
    if (::ftruncate(fd, 0) != 0 || !WriteAll(fd, text))
        return drop(old && OutOfRoom() ? Replaced::WriteDirectly : Replaced::Failed);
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
    if (OpenRefusedInSharedFolder(target, st)) return false;
    // Replacing by rename would get round a read-only file: refuse it as a direct write would.
    if (::access(target.c_str(), W_OK) != 0) return false;
    // A file renamed over the old one would belong to the writer and lose the old one's other
    // names: such a file, or one that may be another's under an overflow id, is written in place.
    if (!ShownIds::Users().SurelySame(st.st_uid, ::geteuid()) || st.st_nlink > 1)
        return WriteInPlace(target, text);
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
        // The texts are 8-bit, so a symbol that no Latin-1 character holds cannot be written:
        // the numbers keep their point.
        const QString s = QString::fromLocal8Bit(symbol.c_str());
        symbol = s.size() == 1 && s.at(0).unicode() <= 0xFF
                     ? std::string(1, static_cast<char>(s.at(0).unicode()))
                     : std::string(".");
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
