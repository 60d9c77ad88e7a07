#include "TextFiles.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstdlib>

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
    if (fileName.empty()) return false;
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode) && ReadAll(fd, bytes);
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

// Writes into the file itself, so that its owner, group, mode and other names stay. The old
// bytes are read first where the file allows it, and put back when the write fails.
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

// A new file beside target: its descriptor and name, or -1 with errno set.
int CreateTemporary(const std::string& target, std::string& temp) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + ".~" + std::to_string(::getpid()) + "." + std::to_string(++counter);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

}  // namespace

bool WriteWholeTextFile(const std::string& fileName, const std::string& text) {
    if (fileName.empty()) return false;
    // Write through a symbolic link to the file it names, as a direct write would.
    std::string target = fileName;
    struct stat st {};
    if (::lstat(fileName.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char* resolved = ::realpath(fileName.c_str(), nullptr);
        if (!resolved) return false;
        target = resolved;
        std::free(resolved);
    }
    const bool exists = ::stat(target.c_str(), &st) == 0;
    // Replacing by rename would get round a read-only file: refuse it as a direct write would.
    if (exists && (S_ISDIR(st.st_mode) || ::access(target.c_str(), W_OK) != 0)) return false;

    // A file renamed over the old one would belong to the writer and lose the old one's other
    // names: such a file is written in place, and so is one whose group the writer cannot give.
    if (exists && (st.st_uid != ::geteuid() || st.st_nlink > 1)) return WriteInPlace(target, text);

    std::string temp;
    const int fd = CreateTemporary(target, temp);
    if (fd < 0) {
        // A folder that allows no new file (shared, of another owner) may still hold a file the
        // user may write.
        return exists && (errno == EACCES || errno == EPERM) && WriteInPlace(target, text);
    }
    if (exists && !TakeGroup(fd, st.st_gid)) {
        ::close(fd);
        ::unlink(temp.c_str());
        return WriteInPlace(target, text);
    }
    bool ok = (!exists || ::fchmod(fd, st.st_mode & 07777) == 0) && WriteAll(fd, text) &&
              ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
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
