// One of the kernel's file-system protections (/proc/sys/fs/NAME, as protected_symlinks) set for
// a test's span and put back as it was. Only root may set one, where /proc/sys is writable.
#pragma once

#include <fstream>
#include <string>

class FileSystemSetting {
public:
    FileSystemSetting(const std::string& name, const std::string& value) : path_("/proc/sys/fs/" + name) {
        old_ = Read();
        if (old_.empty()) return;
        changed_ = old_ != value && Write(value);
        active_ = Read() == value;
    }
    ~FileSystemSetting() {
        if (changed_) Write(old_);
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
    std::string old_;
    bool changed_ = false;
    bool active_ = false;
};
