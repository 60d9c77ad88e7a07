// One of the kernel's file-system protections (/proc/sys/fs/NAME, as protected_symlinks) set for
// a test's span and put back as it was. Only root may set one, where /proc/sys is writable. The
// setting is the whole machine's: test programs that run side by side take turns with it, so
// that one does not put it back while another relies on it.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <string>

class FileSystemSetting {
public:
    FileSystemSetting(const std::string& name, const std::string& value)
        : path_("/proc/sys/fs/" + name),
          turn_(::open(("/tmp/tracimond-tests-" + name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (turn_ >= 0) ::flock(turn_, LOCK_EX);
        old_ = Read();
        if (old_.empty()) return;
        changed_ = old_ != value && Write(value);
        active_ = Read() == value;
    }
    ~FileSystemSetting() {
        if (changed_) Write(old_);
        if (turn_ >= 0) ::close(turn_);  // and the next program's turn comes
    }
    FileSystemSetting(const FileSystemSetting&) = delete;
    FileSystemSetting& operator=(const FileSystemSetting&) = delete;

    // Whether the value asked for is in force.
    bool Active() const { return active_; }

private:
    std::string Read() const {
        std::ifstream in(path_);
        std::string value;
        in >> value;
        return value;
    }
    bool Write(const std::string& value) const {
        std::ofstream out(path_);
        out << value << '\n';
        out.flush();
        return static_cast<bool>(out);
    }

    std::string path_;
    int turn_;  // a lock held for the span, shared by every program that sets the same name
    std::string old_;
    bool changed_ = false;
    bool active_ = false;
};
