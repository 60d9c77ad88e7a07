// The locale variables of the environment set for one test, and locales compiled from the
// system's sources for a test that needs one the machine has not installed.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TemporaryFolder.h"

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : saved_) Set(name, value ? value->c_str() : nullptr);
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;
    // nullptr unsets the variable.
    static void Set(const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"};

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// A locale compiled by localedef into a folder of its own, found where LOCPATH names that
// folder: Name() is the value for LC_ALL.
class CompiledLocale {
public:
    CompiledLocale(const std::string& source, const std::string& charmap)
        : folder_("locale"), name_(source + "." + charmap) {
        if (folder_.Path().empty()) return;
        const std::string out = folder_.Path() + "/" + name_;
        const std::string command = "localedef -c -i '" + source + "' -f '" + charmap + "' '" + out +
                                    "' >/dev/null 2>&1";
        if (std::system(command.c_str()) < 0) return;
        struct stat st {};
        ready_ = ::stat((out + "/LC_NUMERIC").c_str(), &st) == 0;
    }

    // False where localedef or the locale's source is missing.
    bool Ready() const { return ready_; }
    const std::string& Folder() const { return folder_.Path(); }
    const std::string& Name() const { return name_; }

    // Makes the environment name this locale for everything.
    void Use() const {
        LocaleEnvironment::Set("LOCPATH", Folder().c_str());
        LocaleEnvironment::Set("LC_ALL", name_.c_str());
    }

private:
    TemporaryFolder folder_;
    std::string name_;
    bool ready_ = false;
};
