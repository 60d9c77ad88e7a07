// Mounts that only the calling thread sees: it moves into a mount namespace of its own (a
// private copy of the system's), the mounts are made there, and they vanish with it, also when
// the test dies on the way. The thread goes back to the system's namespace afterwards. Needs
// the right to make namespaces and mounts (root, not always in a container): check Works().
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>
#include <vector>

class PrivateMounts {
public:
    PrivateMounts() {
        system_ = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
        folder_ = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (system_ < 0 || folder_ < 0 || ::unshare(CLONE_NEWNS) != 0) return;
        entered_ = true;
        // Nothing mounted here reaches the system's namespace.
        works_ = ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }
    ~PrivateMounts() {
        for (auto at = mounted_.rbegin(); at != mounted_.rend(); ++at) ::umount2(at->c_str(), MNT_DETACH);
        // Entering a namespace moves to its root folder: the working folder comes back.
        if (entered_ && ::setns(system_, CLONE_NEWNS) == 0) (void)::fchdir(folder_);
        if (system_ >= 0) ::close(system_);
        if (folder_ >= 0) ::close(folder_);
    }
    PrivateMounts(const PrivateMounts&) = delete;
    PrivateMounts& operator=(const PrivateMounts&) = delete;

    bool Works() const { return works_; }
    // source (a file or folder) seen under target too.
    bool Bind(const std::string& source, const std::string& target) {
        return Mount(source.c_str(), target, nullptr, MS_BIND, nullptr);
    }
    // A file system in memory of the given size in bytes on the folder target.
    bool Tmpfs(const std::string& target, std::size_t size) {
        const std::string options = "size=" + std::to_string(size);
        return Mount("tmpfs", target, "tmpfs", 0, options.c_str());
    }

private:
    bool Mount(const char* source, const std::string& target, const char* type, unsigned long flags,
               const char* options) {
        if (!works_ || ::mount(source, target.c_str(), type, flags, options) != 0) return false;
        mounted_.push_back(target);
        return true;
    }

    int system_ = -1;
    int folder_ = -1;
    bool entered_ = false;
    bool works_ = false;
    std::vector<std::string> mounted_;
};
