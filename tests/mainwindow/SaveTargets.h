// Names a save may be given that once made it fail or change more than the file's bytes, for
// every command that saves a file: each case lays out a fresh folder, the command saves to the
// name, and the folder is compared with what it held. A save changes the bytes of the file the
// name leads to (or makes that file) and nothing else; a refused save shows the command's own
// error box and changes nothing.
#pragma once

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../desktop/FileAttributes.h"
#include "../desktop/FileProbes.h"
#include "../desktop/PrivateMounts.h"
#include "../desktop/Watchdog.h"
#include "FakeDesktopServices.h"

namespace savetest {

using filetest::BytesOf;

// A name as the folder shows it: its kind, mode, link and attributes, and apart its bytes.
struct Entry {
    std::string looks;
    std::string bytes;
};

inline Entry Look(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {"nothing", ""};
    const mode_t kind = st.st_mode & S_IFMT;
    std::string looks = kind == S_IFREG ? "file" : kind == S_IFDIR ? "folder" : kind == S_IFLNK ? "link"
                        : kind == S_IFIFO ? "pipe" : "other";
    char mode[8];
    std::snprintf(mode, sizeof mode, " %04o", static_cast<unsigned>(st.st_mode & 07777));
    looks += mode;
    if (kind == S_IFLNK) {
        char to[4096];
        const ssize_t n = ::readlink(path.c_str(), to, sizeof to);
        looks += " -> " + std::string(to, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    }
    for (const auto& [name, value] : filetest::Attributes(path))
        looks += " " + name + "(" + std::to_string(std::hash<std::string>{}(value)) + ")";
    return {looks, kind == S_IFREG ? BytesOf(path) : ""};
}

// Shows see every name below folder (ending in '/') by its path from there, with what lstat
// tells of it, a folder before what it holds.
inline void ForEachBelow(const std::string& folder,
                         const std::function<void(const std::string&, const struct stat&)>& see,
                         const std::string& below = "") {
    DIR* d = ::opendir((folder + below).c_str());
    if (!d) return;
    std::vector<std::string> found;
    while (const dirent* e = ::readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") found.emplace_back(e->d_name);
    ::closedir(d);
    for (const std::string& name : found) {
        const std::string path = below + name;
        struct stat st {};
        if (::lstat((folder + path).c_str(), &st) != 0) continue;
        see(path, st);
        if (S_ISDIR(st.st_mode)) ForEachBelow(folder, see, path + "/");
    }
}

// Every name below folder (ending in '/'), by its path from there.
inline std::map<std::string, Entry> Folder(const std::string& folder) {
    std::map<std::string, Entry> names;
    ForEachBelow(folder, [&](const std::string& path, const struct stat&) { names[path] = Look(folder + path); });
    return names;
}

inline std::string LongName() { return filetest::LongName(".dat"); }

// What a case lays out: the name the save is given and the file it leads to (from the folder),
// or no file when the save must be refused.
struct Laid {
    std::string name;
    std::string written;
};

struct SaveTarget {
    const char* what;
    // Lays out the folder (given with its trailing slash); nothing when this system cannot. A
    // case that needs mounts makes them, and they last until the case is checked.
    std::function<std::optional<Laid>(const std::string&, std::unique_ptr<PrivateMounts>&)> make;
};

inline void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Under root, a sticky world-writable folder made at path and the user "nobody" to give what
// another user laid there; nothing where either cannot be had.
inline const passwd* SharedFolderAndAnotherUser(const std::string& path) {
    const passwd* other = ::getpwnam("nobody");
    if (::geteuid() != 0 || !other || other->pw_uid == 0 || ::mkdir(path.c_str(), 0755) != 0 ||
        ::chmod(path.c_str(), 01777) != 0)
        return nullptr;
    return other;
}

inline const std::vector<SaveTarget>& Targets() {
    static const std::vector<SaveTarget> targets = {
        {"a new file with a name too long for a temporary one",
         [](const std::string&, std::unique_ptr<PrivateMounts>&) {
             return std::optional<Laid>({LongName(), LongName()});
         }},
        {"an existing file with a name too long for a temporary one",
         [](const std::string& d, std::unique_ptr<PrivateMounts>&) {
             Put(d + LongName(), "old bytes");
             return std::optional<Laid>({LongName(), LongName()});
         }},
        {"a file with an access list and a user attribute",
         [](const std::string& d, std::unique_ptr<PrivateMounts>&) -> std::optional<Laid> {
             const std::string path = d + "shared.dat";
             Put(path, "old bytes");
             const std::string acl = filetest::AclBytes({{filetest::kUserObj, 6},
                                                         {filetest::kUser, 6, 3000},
                                                         {filetest::kGroupObj, 4},
                                                         {filetest::kMask, 6},
                                                         {filetest::kOther, 0}});
             if (::chmod(path.c_str(), 0640) != 0 || !filetest::SetAttribute(path, filetest::kAccessAcl, acl) ||
                 !filetest::SetAttribute(path, "user.origin", "scanned by hand"))
                 return std::nullopt;
             return Laid{"shared.dat", "shared.dat"};
         }},
        {"a dangling link, relative to its folder",
         [](const std::string& d, std::unique_ptr<PrivateMounts>&) -> std::optional<Laid> {
             if (::mkdir((d + "made").c_str(), 0755) != 0 || ::mkdir((d + "links").c_str(), 0755) != 0 ||
                 ::symlink("../made/new.dat", (d + "links/link.dat").c_str()) != 0)
                 return std::nullopt;
             return Laid{"links/link.dat", "made/new.dat"};
         }},
        {"another user's link in a sticky world-writable folder: refused, as the system refuses it",
         [](const std::string& d, std::unique_ptr<PrivateMounts>&) -> std::optional<Laid> {
             const std::string link = d + "shared/report.dat";
             Put(d + "mine.dat", "old bytes");
             const passwd* other = SharedFolderAndAnotherUser(d + "shared");
             if (!other || ::symlink("../mine.dat", link.c_str()) != 0 ||
                 ::lchown(link.c_str(), other->pw_uid, other->pw_gid) != 0)
                 return std::nullopt;
             return Laid{"shared/report.dat", ""};
         }},
        {"another user's file in a sticky world-writable folder: refused, as the system refuses it",
         [](const std::string& d, std::unique_ptr<PrivateMounts>&) -> std::optional<Laid> {
             const std::string file = d + "shared/report.dat";
             const passwd* other = SharedFolderAndAnotherUser(d + "shared");
             if (!other) return std::nullopt;
             Put(file, "their bytes");
             if (::chown(file.c_str(), other->pw_uid, other->pw_gid) != 0 || ::chmod(file.c_str(), 0666) != 0)
                 return std::nullopt;
             return Laid{"shared/report.dat", ""};
         }},
        {"a pipe: refused at once",
         [](const std::string& d, std::unique_ptr<PrivateMounts>&) -> std::optional<Laid> {
             if (::mkfifo((d + "feed.dat").c_str(), 0666) != 0) return std::nullopt;
             return Laid{"feed.dat", ""};
         }},
        {"a file mounted over the name, which no rename can replace",
         [](const std::string& d, std::unique_ptr<PrivateMounts>& mounts) -> std::optional<Laid> {
             Put(d + "data.dat", "old bytes");
             Put(d + "../mounted.dat", "mounted bytes");
             mounts = std::make_unique<PrivateMounts>();
             if (!mounts->Works() || !mounts->Bind(d + "../mounted.dat", d + "data.dat")) return std::nullopt;
             return Laid{"data.dat", "data.dat"};
         }},
    };
    return targets;
}

// Runs save (which answers the save dialog with the name and runs the command) for every case
// in a folder of its own below root; text is what the command writes, error its save error box.
inline void SaveToEveryTarget(const std::string& root, const std::string& text, const std::string& error,
                              desktop::FakeDesktopServices& desktop,
                              const std::function<void(const std::string&)>& save) {
    int n = 0;
    for (const SaveTarget& c : Targets()) {
        SCOPED_TRACE(c.what);
        const std::string folder = root + "/case " + std::to_string(n++) + "/";
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        std::unique_ptr<PrivateMounts> mounts;
        const std::optional<Laid> laid = c.make(folder, mounts);
        if (!laid) {
            std::printf("[ SKIPPED  ] this system cannot lay out %s\n", c.what);
            continue;
        }
        std::map<std::string, Entry> expected = Folder(folder);
        if (!laid->written.empty()) {
            Entry& written = expected[laid->written];
            if (written.looks == "") written.looks = "new file";
            written.bytes = text;
        }
        desktop.Boxes.clear();
        {
            Watchdog watchdog(std::string("saving to ") + c.what);
            save(folder + laid->name);
        }
        if (laid->written.empty()) {
            EXPECT_EQ(desktop.Boxes.size(), 1u);
            if (!desktop.Boxes.empty()) {
                EXPECT_EQ(desktop.Boxes[0].Text, error);
                EXPECT_EQ(desktop.Boxes[0].Caption, "Save Error");
                EXPECT_EQ(desktop.Boxes[0].Kind, desktop::MB_ICONERROR);
            }
        } else {
            EXPECT_TRUE(desktop.Boxes.empty()) << desktop.Boxes[0].Text;
        }
        std::map<std::string, Entry> seen = Folder(folder);
        for (auto& [path, entry] : seen)
            if (path == laid->written && expected[path].looks == "new file" && entry.looks.rfind("file ", 0) == 0)
                entry.looks = "new file";  // with whatever mode a direct create gives
        for (const auto& [path, entry] : expected) {
            const auto at = seen.find(path);
            if (at == seen.end()) {
                ADD_FAILURE() << path << " is not there";
                continue;
            }
            EXPECT_EQ(at->second.looks, entry.looks) << path;
            EXPECT_TRUE(at->second.bytes == entry.bytes) << path << " holds " << at->second.bytes.size()
                                                         << " bytes, not " << entry.bytes.size();
        }
        EXPECT_EQ(seen.size(), expected.size()) << "no temporary file stays behind";
    }
}

}  // namespace savetest
