// Runs work in a forked child inside a user namespace of its own, as rootless containers and
// toolboxes run programs. The child makes system calls and allocations, runs work and ends with
// _exit; the parent reads what work returned from its exit code.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>

namespace usernamespace {

// How the namespace maps ids.
enum class Map {
    // The child's own user and group as root, as "unshare --map-root-user" does; under root the
    // child first drops to "nobody".
    Own,
    // Host ids 100000 to 165535 as 0 to 65535, written by the parent as root, as the runtime of
    // a rootless container does; the child then becomes the namespace's user asked for.
    Range,
};

constexpr uid_t kRangeStart = 100000;
constexpr uid_t kRangeSize = 65536;

// What work may return: 0 to kMaxResult.
constexpr int kMaxResult = 99;

namespace detail {

constexpr int kSetUpFailed = 100, kNoNamespace = 101;

inline bool Put(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) ::close(fd);
    return ok;
}

inline bool WriteByte(int fd) {
    const char c = 1;
    return ::write(fd, &c, 1) == 1;
}

inline bool ReadByte(int fd) {
    char c = 0;
    ssize_t n;
    do {
        n = ::read(fd, &c, 1);
    } while (n < 0 && errno == EINTR);
    return n == 1;
}

// The child's side of an own-ids namespace: the exit code when it cannot be made.
inline int EnterOwnNamespace() {
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || nobody->pw_uid == 0 || ::setgroups(0, nullptr) != 0 ||
            ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            return kSetUpFailed;
    }
    const std::string uid = std::to_string(::geteuid()), gid = std::to_string(::getegid());
    // A process that changed its user is not dumpable: its own /proc files would be root's.
    if (::prctl(PR_SET_DUMPABLE, 1) != 0 || ::unshare(CLONE_NEWUSER) != 0) return kNoNamespace;
    if (!Put("/proc/self/setgroups", "deny") || !Put("/proc/self/uid_map", "0 " + uid + " 1") ||
        !Put("/proc/self/gid_map", "0 " + gid + " 1") || ::geteuid() != 0)
        return kNoNamespace;
    return 0;
}

// The child's side of a range namespace: told through ready that it has entered, waits on
// mapped for the parent's maps, then becomes user (and the group of that number) there.
inline int EnterRangeNamespace(int ready, int mapped, uid_t user) {
    if (::unshare(CLONE_NEWUSER) != 0) return kNoNamespace;
    if (!WriteByte(ready) || !ReadByte(mapped)) return kNoNamespace;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 ||
        ::setresuid(user, user, user) != 0 || ::geteuid() != user)
        return kSetUpFailed;
    return 0;
}

inline int Finish(const std::function<int()>& work) {
    try {
        const int result = work();
        return result >= 0 && result <= kMaxResult ? result : kSetUpFailed;
    } catch (...) {
        return kSetUpFailed;  // never back into the test program
    }
}

}  // namespace detail

// What work returned in the child; nothing when no such namespace can be made here. A range
// needs root; user is the namespace's id the child runs as there (Range only).
inline std::optional<int> Run(Map map, const std::function<int()>& work, uid_t user = 0) {
    using namespace detail;
    if (map == Map::Range && ::geteuid() != 0) return std::nullopt;
    int ready[2] = {-1, -1}, mapped[2] = {-1, -1};
    if (map == Map::Range && ::pipe2(ready, O_CLOEXEC) != 0) return std::nullopt;
    if (map == Map::Range && ::pipe2(mapped, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return std::nullopt;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(60);  // a child that hangs ends, and the test fails instead of waiting
        if (map == Map::Range) {
            ::close(ready[0]);
            ::close(mapped[1]);
        }
        const int entered = map == Map::Own ? EnterOwnNamespace() : EnterRangeNamespace(ready[1], mapped[0], user);
        ::_exit(entered != 0 ? entered : Finish(work));
    }
    if (map == Map::Range) {
        ::close(ready[1]);
        ::close(mapped[0]);
        const std::string proc = "/proc/" + std::to_string(pid) + "/";
        const std::string range = "0 " + std::to_string(kRangeStart) + " " + std::to_string(kRangeSize);
        // The child waits for a byte; closing the pipe without one tells it the maps failed.
        if (pid > 0 && ReadByte(ready[0]) && Put(proc + "uid_map", range) && Put(proc + "gid_map", range))
            WriteByte(mapped[1]);
        ::close(ready[0]);
        ::close(mapped[1]);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return std::nullopt;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespace) return std::nullopt;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= kMaxResult) << "the writer could not be set up";
    if (!WIFEXITED(status) || WEXITSTATUS(status) > kMaxResult) return kMaxResult + 1;
    return WEXITSTATUS(status);
}

}  // namespace usernamespace
