/*
 * Tests of the desktop layer: line-break normalisation, whole-file reads and writes, how a save
 * replaces a file and what it keeps or refuses, bounded reads, filter conversion, the decimal
 * symbol taken from the locale, the scripted fake services, and the Qt services' clipboard,
 * cursor, boxes and dialogs. The save tests are tables of cases run over the Files fixture, which
 * gives each test a fresh temporary folder. A save that needs another identity, a size limit,
 * tracing, private mounts or a user namespace runs in a child process. Such a test skips where the
 * system allows none of that. main moves the user settings to a temporary folder before
 * QApplication exists.
 */
#include <gtest/gtest.h>
#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <clocale>
#include <csignal>
#include <cstring>
#include <functional>
#include <langinfo.h>
#include <locale.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include "../picture/PngBytes.h"
#include "FakeDesktopServices.h"
#include "FileAttributes.h"
#include "FileProbes.h"
#include "FileSystemSetting.h"
#include "LocaleEnvironment.h"
#include "NameOnlyFileIconProvider.h"
#include "PrivateMounts.h"
#include "QtDesktopServices.h"
#include "TemporaryFolder.h"
#include "TextFiles.h"
#include "TracedRun.h"
#include "UserNamespace.h"
#include "Watchdog.h"

using namespace desktop;

namespace {

// Each test gets a fresh temporary folder, and SetUp fails the test if none could be made. Tests
// may lock the folder with chmod, so TearDown opens it again to let it be removed.
class Files : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }
    void TearDown() override { ::chmod(dir_.c_str(), 0755); }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    // Writes the bytes as given. Binary mode keeps line breaks and NULs untouched.
    void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const { return filetest::BytesOf(Path(name)); }
    TemporaryFolder folder_{"tracimond-desktop"};
    // dir_ must stay declared after folder_: members are initialised in declaration order, and
    // dir_ reads folder_'s path.
    const std::string dir_ = folder_.Path();
};

}  // namespace

// Each of \r\n, \n and \r is one break and becomes \r\n. "\n\r" counts as two breaks. The text
// ends at the first NUL. Other bytes, high ones included, pass through unchanged.
TEST(LineBreaks, EveryBreakBecomesCrLfAndTheTextEndsAtNul) {
    const struct {
        std::string raw, text;
    } cases[] = {
        {"a\r\nb", "a\r\nb"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\rb\r", "a\r\nb\r\n"},
        {"a\n\rb", "a\r\n\r\nb"},
        {"\r\r\n\n", "\r\n\r\n\r\n"},
        {std::string("ab\0cd\n", 6), "ab"},
        {std::string("\0x", 2), ""},
        {"", ""},
        {"no break", "no break"},
        {"\xE9\xFF\r", "\xE9\xFF\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormaliseLineBreaks(c.raw), c.text) << c.raw;
}

TEST_F(Files, ReadGivesTheNormalisedTextOrNothing) {
    // The length of 22 keeps the NUL and "tail" inside the string. The read normalises the breaks
    // and stops at the NUL.
    Put("mixed.xml", std::string("<a>\r\n<b>\n<c>\r<d>\0tail\r\n", 22));
    EXPECT_EQ(ReadWholeTextFile(Path("mixed.xml")), std::optional<std::string>("<a>\r\n<b>\r\n<c>\r\n<d>"));
    Put("empty.xml", "");
    EXPECT_EQ(ReadWholeTextFile(Path("empty.xml")), std::optional<std::string>(""));
    EXPECT_EQ(ReadWholeTextFile(Path("missing.xml")), std::nullopt);
    // An empty file reads as an empty string, which differs from nullopt. A missing file, a folder
    // and the empty name give nullopt.
    EXPECT_EQ(ReadWholeTextFile(dir_), std::nullopt) << "a folder is not a file";
    EXPECT_EQ(ReadWholeTextFile(""), std::nullopt);
    Put("locked.xml", "x");
    ::chmod(Path("locked.xml").c_str(), 0);
    // Root ignores mode 0, so the unreadable file is checked only when the test does not run as
    // root.
    if (::geteuid() != 0) {
        EXPECT_EQ(ReadWholeTextFile(Path("locked.xml")), std::nullopt);
    }
}

// All 256 byte values, then a CRLF and a last line with no break. The write adds nothing and
// changes nothing.
TEST_F(Files, WriteKeepsEveryByteAndAddsNothing) {
    std::string text;
    for (int i = 0; i < 256; ++i) text.push_back(static_cast<char>(i));
    text += "\r\nlast line without end";
    ASSERT_TRUE(WriteWholeTextFile(Path("out.txt"), text));
    EXPECT_EQ(Get("out.txt"), text);
    ASSERT_TRUE(WriteWholeTextFile(Path("out.txt"), "short"));
    EXPECT_EQ(Get("out.txt"), "short") << "replaced, not appended or overlaid";
    ASSERT_TRUE(WriteWholeTextFile(Path("empty.txt"), ""));
    EXPECT_EQ(Get("empty.txt"), "");
}

TEST_F(Files, FailedWritesReportAndLeaveTheOldFile) {
    // A missing folder on the way, a folder as the target, and the empty name each make the write
    // report false.
    EXPECT_FALSE(WriteWholeTextFile(Path("no/such/folder/x.txt"), "data"));
    EXPECT_FALSE(WriteWholeTextFile(dir_, "data")) << "a folder";
    EXPECT_FALSE(WriteWholeTextFile("", "data"));
}

namespace {

// Who writes and how: the writer is bound by permissions (under root a child process that
// has dropped to "nobody"), and a file size limit makes its writes fail partway.
struct Writer {
    // A bound writer runs as "nobody" under root. Otherwise the test process is already bound by
    // permissions.
    bool boundByPermissions = false;
    std::size_t sizeLimit = 0;  // 0: none
};

// The account a root test drops to; none when the system has no "nobody".
std::optional<std::pair<uid_t, gid_t>> Nobody() {
    // Nobody gives no account when the system lacks one or when it has uid 0, because dropping to
    // uid 0 would drop nothing.
    const passwd* pw = ::getpwnam("nobody");
    if (!pw || pw->pw_uid == 0) return std::nullopt;
    return std::make_pair(pw->pw_uid, pw->pw_gid);
}

// Only root can switch identity, so only under root does a bound writer need a child that drops
// its rights.
bool DropsRights() { return ::geteuid() == 0; }

// Runs write as the writer. A writer that needs another identity or a size limit runs in a
// forked child, which makes only system calls and allocations (glibc keeps its allocator
// usable after fork), never Qt, and ends with _exit; the parent reads the exit code.
bool RunAs(const Writer& writer, const std::function<bool()>& write) {
    // A writer that needs neither a drop nor a size limit runs write right in the test process.
    const bool drop = writer.boundByPermissions && DropsRights();
    if (!drop && writer.sizeLimit == 0) return write();
    // The account is looked up in the parent, so the child only has to make system calls.
    const auto nobody = Nobody();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (writer.sizeLimit != 0) {
            // The soft and the hard limit are both set to sizeLimit. A setrlimit that fails ends
            // the child with 3, which the parent reports as a writer that could not be set up.
            std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
            const rlimit limit{writer.sizeLimit, writer.sizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        }
        // The order is supplementary groups, then group, then user. Once the uid is nobody's, the
        // group could no longer be changed. The last two checks prove the drop is for good: the
        // euid is not 0 and setuid(0) fails.
        if (drop && (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->second) != 0 ||
                     ::setuid(nobody->first) != 0 || ::geteuid() == 0 || ::setuid(0) == 0))
            ::_exit(3);
        try {
            ::_exit(write() ? 0 : 1);
        } catch (...) {
            ::_exit(1);  // never back into the test program
        }
    }
    // Exit 0 means the write succeeded and 1 means it returned false or threw. Any other code or a
    // signal is a setup failure and is reported by the EXPECT. The result is true only for 0.
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "the writer could not be set up";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One save case. With ok false the write must report failure. inPlace says whether an existing
// target keeps its inode.
struct SaveCase {
    const char* what;
    bool existing;       // the target holds kOld before the write
    mode_t fileMode;
    bool secondLink;     // the target has another name in its folder
    bool otherOwner;     // the target belongs to another user than the writer
    bool otherGroup;     // the target's group is not the writer's own (one it is not in when bound)
    bool lockedFolder;   // the folder lets the writer create no file (implies bound writer)
    Writer writer;
    bool ok;
    bool inPlace;        // the target keeps its inode
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.what; }

const std::string kOld = "old bytes\r\n";
// Larger than any size limit below, and every byte value.
const std::string& NewText() {
    // 64 rounds of the byte values 0 to 255 give 16384 bytes. The 1000-byte limit of a limited
    // writer therefore stops the write partway.
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < 64 * 256; ++i) t.push_back(static_cast<char>(i));
        return t;
    }();
    return text;
}

// Counts the names in one folder, leaving out "." and "..". It does not descend into subfolders,
// and a folder that cannot be opened counts 0.
int EntriesIn(const std::string& folder) {
    int n = 0;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++n;
        ::closedir(d);
    }
    return n;
}

// File contents in a few words, so that a failure does not print the new text.
std::string Named(const std::string& bytes) {
    if (bytes == kOld) return "the old bytes";
    if (bytes == NewText()) return "the new text";
    return std::to_string(bytes.size()) + " other bytes";
}

// The four writers of the cases: the test process itself, bound by permissions, limited to 1000
// bytes, and both.
constexpr Writer kSelf{false, 0};
constexpr Writer kBound{true, 0};
constexpr Writer kLimited{false, 1000};
constexpr Writer kBoundLimited{true, 1000};

// Some cases read out: own file 0640, not in place, so a new file is renamed over it and keeps
// mode 0640. A second hard link forces in place, since a rename would split the two names. The
// read-only file with a bound writer fails with its inode unchanged.
const SaveCase kSaveCases[] = {
    // exists, mode, second link, other owner, other group, locked folder, writer, ok, in place
    {"new file",
     false, 0644, false, false, false, false, kSelf, true, false},
    {"own file: a new file renamed over it, with its mode",
     true, 0640, false, false, false, false, kSelf, true, false},
    {"file with a second hard link: written in place",
     true, 0644, true, false, false, false, kSelf, true, true},
    {"file of another owner: written in place",
     true, 0644, false, true, false, false, kSelf, true, true},
    {"file of another group the writer may give: renamed",
     true, 0640, false, false, true, false, kSelf, true, false},
    {"file of a group the writer is not in: written in place",
     true, 0664, false, false, true, false, kBound, true, true},
    {"writable file in a folder that allows no new file: written in place",
     true, 0644, false, false, false, true, kBound, true, true},
    {"new file in a folder that allows no new file",
     false, 0644, false, false, false, true, kBound, false, false},
    {"read-only file",
     true, 0444, false, false, false, false, kBound, false, true},
    {"write failing partway through the new file: the old file stays",
     true, 0644, false, false, false, false, kLimited, false, true},
    {"write failing partway in place: the old bytes come back",
     true, 0644, true, false, false, false, kLimited, false, true},
    {"write failing partway in a folder that allows no new file",
     true, 0640, false, false, false, true, kBoundLimited, false, true},
};

}  // namespace

class SaveWays : public Files, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveWays, KeepTheFileButItsBytes) {
    const SaveCase& c = GetParam();
    SCOPED_TRACE(c.what);
    // Computed as RunAs computes it, so the setup gives the writer's files to nobody exactly when
    // the write will run as nobody.
    const bool drop = c.writer.boundByPermissions && DropsRights();
    const auto nobody = Nobody();
    if ((drop || c.otherOwner || c.otherGroup) && !nobody)
        GTEST_SKIP() << "no user \"nobody\" to run as";
    if ((c.otherOwner || c.otherGroup) && !DropsRights())
        GTEST_SKIP() << "giving a file another owner or group needs root";
    // Under root a bound writer is "nobody": what the writer owns is given to nobody.
    const auto own = [&](const std::string& path) {
        // Gives the path to nobody when the writer runs as nobody; otherwise it does nothing and
        // reports success.
        return !drop || ::chown(path.c_str(), nobody->first, nobody->second) == 0;
    };

    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);  // a dropped writer must reach the folder
    const std::string folder = Path("shared");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    if (!c.lockedFolder) {
        ASSERT_TRUE(own(folder));  // else, bound under root: a folder of another owner, mode 755
    }
    const std::string target = folder + "/data.txt";
    const std::string link = folder + "/other name.txt";
    struct stat before {};
    if (c.existing) {
        Put("shared/data.txt", kOld);
        if (c.otherOwner) {
            // In these cases the writer is root itself, and the target is given to nobody.
            ASSERT_EQ(::chown(target.c_str(), nobody->first, nobody->second), 0);
        } else {
            ASSERT_TRUE(own(target));
        }
        // Bound, the writer is "nobody", who is not in root's group.
        if (c.otherGroup) {
            // With a bound writer under root, the group becomes 0, one nobody is not in. With root
            // as writer, it becomes nobody's group, which root may give to a new file as well, so
            // the save can still rename.
            ASSERT_EQ(::chown(target.c_str(), static_cast<uid_t>(-1), drop ? 0 : nobody->second), 0);
        }
        // The mode is set only after the owner and group changes.
        ASSERT_EQ(::chmod(target.c_str(), c.fileMode), 0);
        if (c.secondLink) {
            ASSERT_EQ(::link(target.c_str(), link.c_str()), 0);
        }
        // before is taken after the second link is made, so the link count compared later already
        // includes it.
        ASSERT_EQ(::stat(target.c_str(), &before), 0);
    }
    // Under root the locked folder is already root's with mode 755, which nobody cannot write. For
    // an ordinary test user, mode 0555 locks it.
    if (c.lockedFolder && !drop) {
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    }

    const std::string& text = NewText();
    EXPECT_EQ(RunAs(c.writer, [&] { return WriteWholeTextFile(target, text); }), c.ok);
    ::chmod(folder.c_str(), 0755);

    EXPECT_EQ(LocalFileExists(target), c.existing || c.ok);
    // On success the file holds the new text. On failure it holds the old bytes, or nothing for a
    // new name, since Get of a missing file gives empty bytes.
    EXPECT_EQ(Named(Get("shared/data.txt")), Named(c.ok ? text : c.existing ? kOld : ""));
    if (c.existing) {
        struct stat after {};
        ASSERT_EQ(::stat(target.c_str(), &after), 0);
        // The inode stays the same exactly when the file was written in place. The mode, owner,
        // group and link count stay the same in every case.
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace) << "written in place";
        EXPECT_EQ(after.st_mode & 07777, c.fileMode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_nlink, before.st_nlink);
    }
    if (c.secondLink) {
        std::ifstream in(link, std::ios::binary);
        std::stringstream seen;
        seen << in.rdbuf();
        EXPECT_EQ(Named(seen.str()), Named(c.ok ? text : kOld)) << "the other name";
    }
    // One name for the target if it exists, plus the second link if there is one. Any further name
    // is a temporary file left behind.
    const int names = (c.existing || c.ok ? 1 : 0) + (c.secondLink ? 1 : 0);
    EXPECT_EQ(EntriesIn(folder), names) << "no temporary file stays behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveWays, ::testing::ValuesIn(kSaveCases),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                             // Named by index, since the descriptions hold spaces and commas that
                             // a gtest name may not contain.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(Files, APipeThatWouldBeWrittenInPlaceIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0666), 0);
    // With a second name the save would write in place. Opening a pipe that has no reader for
    // writing would block, so the save must refuse without opening it that way.
    ASSERT_EQ(::link(Path("pipe").c_str(), Path("pipe too").c_str()), 0);  // two names: in place
    EXPECT_FALSE(WriteWholeTextFile(Path("pipe"), "data"));
    struct stat st {};
    ASSERT_EQ(::lstat(Path("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(Files, NoTemporaryFileStaysBehind) {
    ASSERT_TRUE(WriteWholeTextFile(Path("a.txt"), "1"));
    ASSERT_TRUE(WriteWholeTextFile(Path("a.txt"), "2"));
    // ls -A counts hidden names too, so a temporary file starting with a dot would also be caught.
    // Only a.txt may remain.
    EXPECT_EQ(std::system(("test $(ls -A '" + dir_ + "' | wc -l) -eq 1").c_str()), 0);
}

TEST_F(Files, WritingKeepsModeAndFollowsLinks) {
    Put("mode.txt", "x");
    ::chmod(Path("mode.txt").c_str(), 0640);
    ASSERT_TRUE(WriteWholeTextFile(Path("mode.txt"), "y"));
    struct stat st {};
    ::stat(Path("mode.txt").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    Put("target.txt", "old");
    ASSERT_EQ(::symlink(Path("target.txt").c_str(), Path("link.txt").c_str()), 0);
    // Saving through a symbolic link writes the target, and the link stays a link, as lstat
    // confirms.
    ASSERT_TRUE(WriteWholeTextFile(Path("link.txt"), "new"));
    EXPECT_EQ(Get("target.txt"), "new");
    ::lstat(Path("link.txt").c_str(), &st);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(Files, NamesRoundTripByteForByte) {
    const std::string name = Path("scan \xE9\xFF\x80.xml");  // Latin-1, not UTF-8
    // The name's bytes reach the system unchanged. The read gives the text back with its \n turned
    // into \r\n.
    ASSERT_TRUE(WriteWholeTextFile(name, "x\n"));
    struct stat st {};
    EXPECT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_TRUE(LocalFileExists(name));
    EXPECT_EQ(ReadWholeTextFile(name), std::optional<std::string>("x\r\n"));
    EXPECT_FALSE(LocalFileExists(Path("scan.xml")));
    EXPECT_FALSE(LocalFileExists(dir_)) << "a folder is no file";
    EXPECT_FALSE(LocalFileExists(""));
}

namespace {

using filetest::AclBytes;
using filetest::Attributes;
using filetest::BytesOf;
using filetest::Described;
using filetest::SetAttribute;
using filetest::WriteDirectly;

std::string LongName() { return filetest::LongName(".txt"); }

// An access list that lets user 3000 read and write and the owning group read.
const std::string& SharedFileAcl() {
    static const std::string acl = AclBytes({{filetest::kUserObj, 6},
                                             {filetest::kUser, 6, 3000},
                                             {filetest::kGroupObj, 4},
                                             {filetest::kMask, 6},
                                             {filetest::kOther, 0}});
    return acl;
}

// A folder's default access list: every new file in it lets user 3000 read and write.
const std::string& SharingFolderAcl() {
    static const std::string acl = AclBytes({{filetest::kUserObj, 7},
                                             {filetest::kUser, 6, 3000},
                                             {filetest::kGroupObj, 5},
                                             {filetest::kMask, 7},
                                             {filetest::kOther, 5}});
    return acl;
}

// The process's file mode creation mask (the tests run on one thread here).
mode_t CurrentMask() {
    // umask has no getter. The function sets a value and puts the old one back at once, which
    // holds only while no other thread creates files in between.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    // Uses lstat, so a link reports itself. A name with nothing under it gives 0.
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// What a name is: the type bits of its mode, or 0 when there is nothing under it.
mode_t KindOf(const std::string& path) { return ModeOf(path) & S_IFMT; }

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct AttributeCase {
    const char* what;
    bool acl;             // the file has SharedFileAcl
    bool userAttribute;   // and a user.* attribute
    bool rootAttributes;  // and trusted.* and security.* attributes, which only root may set
    bool folderGivesAcl;  // the folder would give a new file SharingFolderAcl
    bool unsettable;      // a security.* attribute set by root on a file of a writer who may not
    bool inPlace;
};

void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.what; }

// The first three cases rename. In the last one, nobody saves a file that carries a security.*
// attribute root set, which nobody cannot set on a new file. The attribute can only stay if the
// file is written in place.
const AttributeCase kAttributeCases[] = {
    {"access list and a user attribute: renamed, both kept", true, true, false, false, false, false},
    {"attributes only root may set, saved by root: renamed, kept", false, false, true, false, false, false},
    {"no access list in a folder that gives new files one: the file gets none", false, true, false,
     true, false, false},
    {"an attribute the writer may not set: written in place", false, true, false, false, true, true},
};

class SaveAttributes : public Files, public ::testing::WithParamInterface<AttributeCase> {};

}  // namespace

TEST_P(SaveAttributes, StayAsTheyWere) {
    const AttributeCase& c = GetParam();
    const auto nobody = Nobody();
    if ((c.rootAttributes || c.unsettable) && !DropsRights())
        GTEST_SKIP() << "setting these attributes needs root";
    if (c.unsettable && !nobody) GTEST_SKIP() << "no user \"nobody\" to save as";
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    const std::string folder = Path("shared");
    const std::string target = folder + "/data.txt";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    Put("shared/data.txt", kOld);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // The folder and the file go to nobody first, then root sets the attribute. The bound writer
    // can write the file but cannot copy that attribute to a new file.
    if (c.unsettable) {
        ASSERT_EQ(::chown(folder.c_str(), nobody->first, nobody->second), 0);
        ASSERT_EQ(::chown(target.c_str(), nobody->first, nobody->second), 0);
    }
    if (c.acl) {
        ASSERT_TRUE(SetAttribute(target, filetest::kAccessAcl, SharedFileAcl()));
    }
    if (c.userAttribute) {
        ASSERT_TRUE(SetAttribute(target, "user.origin", "scanned by hand"));
    }
    if (c.rootAttributes) {
        ASSERT_TRUE(SetAttribute(target, "trusted.checked", "yes"));
        ASSERT_TRUE(SetAttribute(target, "security.reviewed", "2"));
    }
    if (c.unsettable) {
        ASSERT_TRUE(SetAttribute(target, "security.reviewed", "2"));
    }
    // The default access list goes on the folder, not on the file. A renamed new file would
    // inherit it and so differ from before.
    if (c.folderGivesAcl) {
        ASSERT_TRUE(SetAttribute(folder, filetest::kDefaultAcl, SharingFolderAcl()));
    }
    const auto before = Attributes(target);
    const mode_t mode = ModeOf(target);
    const ino_t inode = InodeOf(target);

    // Only the unsettable case runs as nobody. The other cases save as the test process.
    EXPECT_TRUE(RunAs(c.unsettable ? kBound : kSelf, [&] { return WriteWholeTextFile(target, NewText()); }));

    EXPECT_EQ(Named(BytesOf(target)), "the new text");
    const auto after = Attributes(target);
    // The attribute maps must match entry by entry, access lists included, whether the file was
    // renamed or written in place.
    EXPECT_EQ(after, before) << "before: " << Described(before) << "\nafter: " << Described(after);
    EXPECT_EQ(ModeOf(target), mode);
    EXPECT_EQ(InodeOf(target) == inode, c.inPlace) << "written in place";
    EXPECT_EQ(EntriesIn(folder), 1) << "no temporary file stays behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveAttributes, ::testing::ValuesIn(kAttributeCases),
                         [](const ::testing::TestParamInfo<AttributeCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

namespace {

struct StepsCase {
    const char* what;
    bool existing;        // else a new file
    mode_t fileMode;      // of the existing file
    mode_t mask;          // the writer's file mode creation mask
    bool folderGivesAcl;  // the folder gives new files SharingFolderAcl
    bool longName;        // too long for a temporary file: created directly
};

void PrintTo(const StepsCase& c, std::ostream* os) { *os << c.what; }

const StepsCase kStepsCases[] = {
    {"a private file", true, 0600, 022, false, false},
    {"a file its group may read", true, 0640, 022, false, false},
    {"a new file", false, 0, 022, false, false},
    {"a new file under a narrow mask", false, 0, 077, false, false},
    {"a new file in a folder with a default access list", false, 0, 022, true, false},
    {"a new file with a name too long for a temporary one", false, 0, 022, false, true},
};

class SaveSteps : public Files, public ::testing::WithParamInterface<StepsCase> {};

}  // namespace

// The save runs traced, and between any two of its system calls the folder is looked at: no
// other name in it ever lets more people in than the saved file does, and the folder is flushed
// once the file is in place under its name.
TEST_P(SaveSteps, NeverShowTheTextToMorePeopleAndEndWithTheFolderFlushed) {
    const StepsCase& c = GetParam();
    const std::string folder = Path("shared");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    if (c.folderGivesAcl) {
        ASSERT_TRUE(SetAttribute(folder, filetest::kDefaultAcl, SharingFolderAcl()));
    }
    const std::string name = c.longName ? LongName() : "data.txt";
    const std::string target = folder + "/" + name;
    // What the saved file must end with: the old file's mode and attributes, or what a file
    // made directly in the folder gets.
    const std::string sibling = folder + "/made directly";
    // The case's mask applies both to the sibling made below and to the traced save. The old mask
    // comes back after the trace.
    const mode_t mask = ::umask(c.mask);
    if (c.existing) {
        Put("shared/" + name, kOld);
        ASSERT_EQ(::chmod(target.c_str(), c.fileMode), 0);
    }
    // The sibling is made with 0666 and O_EXCL under the same mask and the folder's default list,
    // so it has exactly what a direct create gives. For a new file, its mode and attributes are
    // the expected ones.
    const int made = ::open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ASSERT_GE(made, 0);
    ::close(made);
    const mode_t expectedMode = ModeOf(c.existing ? target : sibling) & 07777;
    const auto expectedAttributes = Attributes(c.existing ? target : sibling);
    // The folder's resolved path. FileOf gives the path of a descriptor in that form, so the two
    // can be compared to recognise a sync of the folder itself.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free);
    ASSERT_TRUE(real);

    mode_t widest = 0;
    bool temporarySeen = false;
    bool flushedWhenInPlace = false;
    const std::string& text = NewText();
    // RunTraced runs the save under tracing and calls the callback at each of its system calls. It
    // gives nullopt where the system lets no process be traced.
    const std::optional<bool> saved = RunTraced(
        [&] { return WriteWholeTextFile(target, text); },
        [&](const SystemCall& call) {
            // At each call the folder is listed. Every name other than the target and the sibling
            // is a temporary file, and its permission bits are ORed into widest.
            if (DIR* d = ::opendir(folder.c_str())) {
                while (const dirent* e = ::readdir(d)) {
                    const std::string entry = e->d_name;
                    if (entry == "." || entry == ".." || entry == name || entry == "made directly") continue;
                    temporarySeen = true;
                    widest |= ModeOf(folder + "/" + entry) & 07777;
                }
                ::closedir(d);
            }
            // A sync of the folder counts only once the target already holds the new text, that
            // is, after the rename.
            if ((call.number == SYS_fsync || call.number == SYS_fdatasync) && call.FileOf(call.first) == real.get())
                flushedWhenInPlace = flushedWhenInPlace || BytesOf(target) == text;
        });
    ::umask(mask);
    if (!saved) GTEST_SKIP() << "this system lets no process be traced";
    EXPECT_TRUE(*saved);
    EXPECT_EQ(Named(BytesOf(target)), "the new text");
    // Every case but the long name uses a temporary file. The long name is created directly under
    // its own name.
    EXPECT_EQ(temporarySeen, !c.longName);
    // Bits any temporary file had that the saved file lacks. A 0644 temporary file beside a 0600
    // file leaves 0044 and fails.
    EXPECT_EQ(widest & ~expectedMode, 0u) << std::oct << "a temporary file had mode " << widest
                                          << " beside a file of mode " << expectedMode;
    EXPECT_EQ(ModeOf(target) & 07777, expectedMode) << std::oct << ModeOf(target);
    EXPECT_EQ(Attributes(target), expectedAttributes)
        << "saved: " << Described(Attributes(target)) << "\nexpected: " << Described(expectedAttributes);
    EXPECT_TRUE(flushedWhenInPlace) << "the folder is flushed after the file has its name";
    // Two names are left: the saved file and the sibling.
    EXPECT_EQ(EntriesIn(folder), 2) << "no temporary file stays behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveSteps, ::testing::ValuesIn(kStepsCases),
                         [](const ::testing::TestParamInfo<StepsCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

namespace {

enum class Obstacle { None, FileMountedOverTheName, NoRoomForTwoCopies };

// By default a case saves as the test process and succeeds.
struct DirectCase {
    const char* what;
    bool existing;
    bool longName;
    Obstacle obstacle;
    bool inPlace;
    Writer writer = kSelf;
    bool ok = true;
};

void PrintTo(const DirectCase& c, std::ostream* os) { *os << c.what; }

const DirectCase kDirectCases[] = {
    {"a new file with a name too long for a temporary one", false, true, Obstacle::None, false},
    {"an existing file with a name too long for a temporary one: in place", true, true,
     Obstacle::None, true},
    {"a file mounted over the name, so that no rename can replace it: in place", true, false,
     Obstacle::FileMountedOverTheName, true},
    {"a disk with room for the text once but not beside the old file: in place", true, false,
     Obstacle::NoRoomForTwoCopies, true},
    {"a new file with a long name whose write fails partway: removed again", false, true,
     Obstacle::None, false, kLimited, false},
};

class SaveDirectly : public Files, public ::testing::WithParamInterface<DirectCase> {};

}  // namespace

// Where no temporary file can be made or renamed over the target but a direct write works, the
// save writes directly.
TEST_P(SaveDirectly, WhereATemporaryFileCannotTakeTheName) {
    const DirectCase& c = GetParam();
    const std::string folder = Path("shared");
    const std::string elsewhere = Path("mounted.txt");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // Mounts the test makes for itself. The two obstacle cases skip where none can be made.
    PrivateMounts mounts;
    if (c.obstacle != Obstacle::None && !mounts.Works())
        GTEST_SKIP() << "this system lets the test make no mount of its own";
    std::string text = NewText();
    // The tmpfs holds 1 MiB. The filler of 324 KiB plus the old file of 400 KiB leaves 300 KiB
    // free, and the new text needs 400 KiB. It fits only over the old bytes, not beside them.
    if (c.obstacle == Obstacle::NoRoomForTwoCopies) {
        // 1 MiB: the old file and a filler leave 300 KiB, and the new text takes 400 KiB.
        ASSERT_TRUE(mounts.Tmpfs(folder, 1 << 20));
        Put("shared/filler", std::string(324 << 10, 'f'));
        while (text.size() < (400u << 10)) text += text;
        text.resize(400u << 10);
    }
    const std::string target = folder + "/" + (c.longName ? LongName() : "data.txt");
    const std::string old = c.obstacle == Obstacle::NoRoomForTwoCopies ? std::string(400 << 10, 'o') : kOld;
    if (c.existing) {
        std::ofstream(target, std::ios::binary) << old;
        ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    }
    if (c.obstacle == Obstacle::FileMountedOverTheName) {
        std::ofstream(elsewhere, std::ios::binary) << kOld;
        ASSERT_EQ(::chmod(elsewhere.c_str(), 0640), 0);
        // The file elsewhere is bind-mounted over the target's name. A rename onto a mount point
        // fails, so only a write in place can succeed.
        ASSERT_TRUE(mounts.Bind(elsewhere, target));
    }
    const ino_t inode = InodeOf(target);
    const int entries = EntriesIn(folder);

    EXPECT_EQ(RunAs(c.writer, [&] { return WriteWholeTextFile(target, text); }), c.ok);
    // On failure an existing target stays a regular file and a new name leaves nothing. The count
    // of entries is unchanged either way.
    if (!c.ok) {
        EXPECT_EQ(KindOf(target), c.existing ? S_IFREG : 0u);
        EXPECT_EQ(EntriesIn(folder), entries) << "nothing is left behind";
        return;
    }
    EXPECT_TRUE(BytesOf(target) == text) << Named(BytesOf(target));
    // An existing file keeps 0640. A new one gets 0666 without the mask's bits, as a direct create
    // gives it.
    EXPECT_EQ(ModeOf(target) & 07777, c.existing ? 0640u : 0666u & ~CurrentMask());
    if (c.existing) {
        EXPECT_EQ(InodeOf(target) == inode, c.inPlace) << "written in place";
    }
    EXPECT_EQ(EntriesIn(folder), entries + (c.existing ? 0 : 1)) << "no temporary file stays behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveDirectly, ::testing::ValuesIn(kDirectCases),
                         [](const ::testing::TestParamInfo<DirectCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

namespace {

// Binding the socket creates its node, which stays after the close. The path must fit in sun_path
// with its NUL.
bool MakeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// One name case. When written is null, no file may be made anywhere.
struct NodeCase {
    const char* what;
    // Lays out the folder (given with its trailing slash); false when this system cannot.
    std::function<bool(const std::string&)> make;
    const char* name;     // the name the save is given
    bool ok;
    const char* written;  // where the text goes
    mode_t kind;          // what the name stays
};

void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.what; }

// Links are followed as a direct open would follow them: a relative target counts from the link's
// own folder, at each step of a chain. A loop fails. A link to a pipe, a pipe, a socket and a
// device are refused, and the name stays what it was.
const NodeCase kNodeCases[] = {
    {"a dangling link with an absolute target: the file is made there",
     [](const std::string& d) {
         return ::mkdir((d + "made").c_str(), 0755) == 0 && ::symlink((d + "made/data.txt").c_str(), (d + "link").c_str()) == 0;
     },
     "link", true, "made/data.txt", S_IFLNK},
    {"a dangling link with a relative target, from the link's folder",
     [](const std::string& d) {
         return ::mkdir((d + "made").c_str(), 0755) == 0 && ::mkdir((d + "links").c_str(), 0755) == 0 &&
                ::symlink("../made/data.txt", (d + "links/link").c_str()) == 0;
     },
     "links/link", true, "made/data.txt", S_IFLNK},
    {"a chain of links, each relative one from its own folder, the last dangling",
     [](const std::string& d) {
         return ::mkdir((d + "made").c_str(), 0755) == 0 && ::mkdir((d + "links").c_str(), 0755) == 0 &&
                ::symlink("second", (d + "links/first").c_str()) == 0 &&
                ::symlink((d + "made/third").c_str(), (d + "links/second").c_str()) == 0 &&
                ::symlink("data.txt", (d + "made/third").c_str()) == 0;
     },
     "links/first", true, "made/data.txt", S_IFLNK},
    {"a loop of links fails and makes nothing",
     [](const std::string& d) {
         return ::symlink("b", (d + "a").c_str()) == 0 && ::symlink("a", (d + "b").c_str()) == 0;
     },
     "a", false, nullptr, S_IFLNK},
    {"a link to a pipe",
     [](const std::string& d) {
         return ::mkfifo((d + "pipe").c_str(), 0666) == 0 && ::symlink("pipe", (d + "link").c_str()) == 0;
     },
     "link", false, nullptr, S_IFLNK},
    {"a pipe", [](const std::string& d) { return ::mkfifo((d + "pipe").c_str(), 0666) == 0; }, "pipe",
     false, nullptr, S_IFIFO},
    {"a socket", [](const std::string& d) { return MakeSocket(d + "socket"); }, "socket", false, nullptr,
     S_IFSOCK},
    {"a device",
     [](const std::string& d) { return ::mknod((d + "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
     "null", false, nullptr, S_IFCHR},
};

// Counts every name below folder, descending into each entry that readdir reports as a folder.
int EntriesBelow(const std::string& folder) {
    int n = 0;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            ++n;
            if (e->d_type == DT_DIR) n += EntriesBelow(folder + "/" + name);
        }
        ::closedir(d);
    }
    return n;
}

class SaveNames : public Files, public ::testing::WithParamInterface<NodeCase> {};

}  // namespace

TEST_P(SaveNames, FollowLinksAndReplaceOnlyRegularFiles) {
    const NodeCase& c = GetParam();
    // make gets the folder with a trailing slash, so it can append names directly.
    if (!c.make(dir_ + "/")) GTEST_SKIP() << "this system cannot make " << c.what;
    const int entries = EntriesBelow(dir_);
    bool saved = false;
    {
        Watchdog watchdog(std::string("saving to ") + c.what);
        saved = WriteWholeTextFile(Path(c.name), NewText());
    }
    EXPECT_EQ(saved, c.ok);
    EXPECT_EQ(KindOf(Path(c.name)), c.kind) << "the name stays what it was";
    if (c.written) {
        EXPECT_EQ(KindOf(Path(c.written)), S_IFREG);
        EXPECT_EQ(Named(BytesOf(Path(c.written))), "the new text");
        // The file made at the end of the links gets 0666 without the mask's bits, the mode a
        // direct create gives.
        EXPECT_EQ(ModeOf(Path(c.written)) & 07777, 0666u & ~CurrentMask()) << "as a direct create makes it";
    }
    // One more name when a file was made. The links and the other nodes stay as they were.
    EXPECT_EQ(EntriesBelow(dir_), entries + (c.written ? 1 : 0)) << "nothing else is made or left";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveNames, ::testing::ValuesIn(kNodeCases),
                         [](const ::testing::TestParamInfo<NodeCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

namespace {

// The users a link test gives folders and links to; the writer is root or, dropped, nobody.
enum class Who { Root, Nobody, Stranger };

void PrintTo(Who who, std::ostream* os) {
    *os << (who == Who::Root ? "root" : who == Who::Nobody ? "nobody" : "a stranger");
}

using Ids = std::pair<uid_t, gid_t>;

// The user and group ids of who, given nobody's.
Ids IdsOf(Who who, const Ids& nobody) {
    // The stranger is uid and gid 3000, an account that is neither root nor nobody.
    return who == Who::Root ? Ids{0, 0} : who == Who::Nobody ? nobody : Ids{3000, 3000};
}

// lchown changes the owner of a link itself, not of the file the link names.
bool Give(const std::string& path, const Ids& ids) { return ::lchown(path.c_str(), ids.first, ids.second) == 0; }

struct LinkCase {
    const char* what;
    Who folderOwner;  // of the folder that holds the link
    mode_t folderMode;
    Who linkOwner;
    Who writer;       // Root or Nobody
    bool dangling;    // the link names a file yet to be made
    bool viaOwnLink;  // the save is given the writer's own link to that link, from its own folder
    bool followed;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.what; }

// The link is refused only when it lies in a sticky, world-writable folder and belongs to neither
// the writer nor the folder's owner. Without the sticky bit, or with a folder others may not
// write, the link is followed.
const LinkCase kLinkCases[] = {
    // folder owner, folder mode, link owner, writer, dangling, via own link, followed
    {"another user's link in a sticky world-writable folder, saved by root: refused",
     Who::Root, 01777, Who::Nobody, Who::Root, false, false, false},
    {"another user's dangling link there, saved by root: nothing made",
     Who::Root, 01777, Who::Nobody, Who::Root, true, false, false},
    {"another user's link there, saved by an ordinary user: refused",
     Who::Root, 01777, Who::Stranger, Who::Nobody, false, false, false},
    {"another user's dangling link there, saved by an ordinary user: nothing made",
     Who::Root, 01777, Who::Stranger, Who::Nobody, true, false, false},
    {"the writer's own link leading to another user's link there: refused",
     Who::Root, 01777, Who::Nobody, Who::Root, false, true, false},
    {"root's own link in a sticky world-writable folder of another user: followed",
     Who::Nobody, 01777, Who::Root, Who::Root, false, false, true},
    {"an ordinary user's own link in a sticky world-writable folder: followed",
     Who::Root, 01777, Who::Nobody, Who::Nobody, false, false, true},
    {"the folder owner's link there: followed",
     Who::Nobody, 01777, Who::Nobody, Who::Root, false, false, true},
    {"the folder owner's dangling link there: the file is made",
     Who::Nobody, 01777, Who::Nobody, Who::Root, true, false, true},
    {"another user's link in a world-writable folder that is not sticky: followed",
     Who::Root, 0777, Who::Nobody, Who::Root, false, false, true},
    {"another user's link in a sticky folder that others may not write: followed",
     Who::Root, 01775, Who::Nobody, Who::Root, false, false, true},
};

class SaveLinks : public Files, public ::testing::WithParamInterface<LinkCase> {};

}  // namespace

// The kernel follows a link in a shared folder only for the link's owner or the folder's, so
// that another user's link there cannot make a save overwrite or create a file of the writer's.
TEST_P(SaveLinks, AreFollowedOnlyWhereTheSystemsLinkProtectionAllows) {
    const LinkCase& c = GetParam();
    if (!DropsRights()) GTEST_SKIP() << "giving links and folders other owners needs root";
    const auto nobody = Nobody();
    if (!nobody) GTEST_SKIP() << "no user \"nobody\" to run as";
    const auto give = [&](const std::string& path, Who who) { return Give(path, IdsOf(who, *nobody)); };
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);  // a dropped writer must reach the folders
    const std::string files = Path("files"), shared = Path("shared"), mine = Path("mine");
    const std::string target = files + "/data.txt", link = shared + "/report.txt";
    const std::string name = c.viaOwnLink ? mine + "/report.txt" : link;
    ASSERT_EQ(::mkdir(files.c_str(), 0755), 0);
    // The files folder and the target belong to the writer, so permissions alone never stop the
    // write, whatever the link protection decides.
    ASSERT_TRUE(give(files, c.writer));
    if (!c.dangling) {
        Put("files/data.txt", kOld);
        ASSERT_TRUE(give(target, c.writer));
    }
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    ASSERT_TRUE(give(shared, c.folderOwner));
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    // The link holds the target's absolute path and is then given to linkOwner with lchown.
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(give(link, c.linkOwner));
    if (c.viaOwnLink) {
        ASSERT_EQ(::mkdir(mine.c_str(), 0755), 0);
        ASSERT_EQ(::symlink(link.c_str(), name.c_str()), 0);
        ASSERT_TRUE(give(mine, c.writer) && give(name, c.writer));
    }
    const ino_t inode = InodeOf(target);
    const int entries = EntriesBelow(dir_);

    // A root writer saves as the test process. A nobody writer runs in a child that drops to
    // nobody.
    const Writer writer = c.writer == Who::Root ? kSelf : kBound;
    EXPECT_EQ(RunAs(writer, [&] { return WriteWholeTextFile(name, NewText()); }), c.followed);

    EXPECT_EQ(KindOf(link), S_IFLNK) << "the link stays";
    if (c.followed) {
        EXPECT_EQ(Named(BytesOf(target)), "the new text");
    } else if (c.dangling) {
        EXPECT_EQ(KindOf(target), 0u) << "nothing is made";
    } else {
        EXPECT_EQ(Named(BytesOf(target)), "the old bytes");
        EXPECT_EQ(InodeOf(target), inode);
    }
    // One more name only when a dangling link was followed and the file was made.
    EXPECT_EQ(EntriesBelow(dir_), entries + (c.followed && c.dangling ? 1 : 0))
        << "nothing else is made or left";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveLinks, ::testing::ValuesIn(kLinkCases),
                         [](const ::testing::TestParamInfo<LinkCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// A link put under the name once the save has resolved it is not followed: the save is traced,
// and the file to be written in place (it has a second name) becomes a link to another file
// just as the save opens it.
TEST_F(Files, ALinkPutUnderTheResolvedNameIsNotFollowed) {
    Put("data.txt", kOld);
    Put("other.txt", kOld);
    // A second name makes the save write in place, through an open of the resolved name.
    ASSERT_EQ(::link(Path("data.txt").c_str(), Path("second name.txt").c_str()), 0);
    ASSERT_EQ(::symlink(Path("other.txt").c_str(), Path("swap").c_str()), 0);
    bool swapped = false;
    const std::optional<bool> saved = RunTraced(
        [&] { return WriteWholeTextFile(Path("data.txt"), NewText()); },
        [&](const SystemCall& call) {
            // At the first openat the swap link is renamed onto data.txt. The save must not write
            // through that link: other.txt and the file's second name keep the old bytes, and the
            // save reports failure.
            if (call.number == SYS_openat && !swapped)
                swapped = ::rename(Path("swap").c_str(), Path("data.txt").c_str()) == 0;
        });
    if (!saved) GTEST_SKIP() << "this system lets no process be traced";
    ASSERT_TRUE(swapped);
    EXPECT_FALSE(*saved);
    EXPECT_EQ(Named(BytesOf(Path("other.txt"))), "the old bytes");
    EXPECT_EQ(Named(BytesOf(Path("second name.txt"))), "the old bytes");
}

namespace {

// The owners a shared-folder test gives beside the writer: the folder's and another user's,
// neither root nor "nobody".
constexpr uid_t kFolderOwner = 3000, kOtherUser = 3001;

enum class FileOwner { Writer, FolderOwner, OtherUser };

struct SharedFileCase {
    const char* what;
    mode_t folderMode;  // of the folder that holds the file; its group is the writer's
    FileOwner fileOwner;
    bool viaOwnLink;    // the save is given the writer's own link to the file, from its own folder
    bool existing;      // else the name is new
    bool written;
};

void PrintTo(const SharedFileCase& c, std::ostream* os) { *os << c.what; }

// Writing an existing file is refused when the file belongs to neither the writer nor the folder's
// owner and the folder is sticky and writable by others or by its group. A new name in such a
// folder is still made.
const SharedFileCase kSharedFileCases[] = {
    // folder mode, file owner, via own link, existing, written
    {"another user's file in a sticky world-writable folder: refused",
     01777, FileOwner::OtherUser, false, true, false},
    {"another user's file in a sticky folder its group may write: refused",
     01770, FileOwner::OtherUser, false, true, false},
    {"that file named through the writer's own link: refused",
     01777, FileOwner::OtherUser, true, true, false},
    {"the writer's own file there: written",
     01777, FileOwner::Writer, false, true, true},
    {"the folder owner's file there: written",
     01777, FileOwner::FolderOwner, false, true, true},
    {"another user's file in a world-writable folder that is not sticky: written",
     0777, FileOwner::OtherUser, false, true, true},
    {"a new name in a sticky world-writable folder: made",
     01777, FileOwner::OtherUser, false, false, true},
};

// Each case runs once with root and once with nobody as the writer.
class SaveSharedFiles : public Files,
                        public ::testing::WithParamInterface<std::tuple<SharedFileCase, Who>> {};

}  // namespace

// The system opens an existing file in a sticky folder that others or its group may write only
// for the file's owner or the folder's, root included, so that a save cannot hand one user's
// data to another who laid a file under the name. Where the protection can be turned on, a
// direct write of a twin laid out the same must agree with the save.
TEST_P(SaveSharedFiles, AreRefusedWhereTheSystemsStickyFolderProtectionRefusesAWrite) {
    const auto& [c, writer] = GetParam();
    if (!DropsRights()) GTEST_SKIP() << "giving files and folders other owners needs root";
    const auto nobody = Nobody();
    if (!nobody) GTEST_SKIP() << "no user \"nobody\" to run as";
    const Ids writerIds = IdsOf(writer, *nobody);
    // The file's owner is the writer itself, the folder's owner (3000) or another user (3001).
    const Ids fileIds = c.fileOwner == FileOwner::Writer        ? writerIds
                        : c.fileOwner == FileOwner::FolderOwner ? Ids{kFolderOwner, kFolderOwner}
                                                                : Ids{kOtherUser, kOtherUser};
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);  // a dropped writer must reach the folders
    const std::string shared = Path("shared"), mine = Path("mine");
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(mine.c_str(), 0755), 0);
    ASSERT_TRUE(Give(mine, writerIds));
    // The twin is laid out like the report, with the same owner, mode and the writer's own link to
    // it, so the direct write below meets the same conditions.
    for (const std::string name : {"report.txt", "twin.txt"}) {
        const std::string file = shared + "/" + name, link = mine + "/" + name;
        if (c.existing) {
            Put("shared/" + name, kOld);
            ASSERT_TRUE(Give(file, fileIds));
            // Mode 0666 means permissions alone would let any writer in, so only the sticky folder
            // rule can refuse.
            ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
        }
        ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
        ASSERT_TRUE(Give(link, writerIds));
    }
    // The folder belongs to 3000 with the writer's group, so mode 01770 lets the writer in through
    // the group.
    ASSERT_TRUE(Give(shared, {kFolderOwner, writerIds.second}));
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    const std::string target = shared + "/report.txt", named = (c.viaOwnLink ? mine : shared) + "/";
    const ino_t inode = InodeOf(target);
    const int entries = EntriesBelow(dir_);

    const Writer as = writer == Who::Root ? kSelf : kBound;
    EXPECT_EQ(RunAs(as, [&] { return WriteWholeTextFile(named + "report.txt", NewText()); }), c.written);

    EXPECT_EQ(Named(BytesOf(target)), c.written ? "the new text" : "the old bytes");
    if (c.existing) {
        struct stat after {};
        ASSERT_EQ(::lstat(target.c_str(), &after), 0);
        // Whether written or refused, the file keeps its owner: a save never renames a new file of
        // the writer's over it.
        EXPECT_EQ(after.st_uid, fileIds.first) << "the file keeps its owner";
        if (!c.written) {
            EXPECT_EQ(after.st_ino, inode);
        }
    }
    EXPECT_EQ(EntriesBelow(dir_), entries + (c.existing ? 0 : 1)) << "nothing else is made or left";
    // The direct write of the twin is checked only where the protected_regular setting is active.
    FileSystemSetting protection("protected_regular", "2");
    if (protection.Active()) {
        EXPECT_EQ(RunAs(as, [&] { return WriteDirectly(named + "twin.txt", NewText()); }), c.written)
            << "the direct write";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveSharedFiles,
                         ::testing::Combine(::testing::ValuesIn(kSharedFileCases),
                                            ::testing::Values(Who::Root, Who::Nobody)),
                         [](const ::testing::TestParamInfo<SaveSharedFiles::ParamType>& info) {
                             // index / 2 because Combine gives every case two writers in a row,
                             // and the suffix names which one.
                             return "Case" + std::to_string(info.index / 2) +
                                    (std::get<1>(info.param) == Who::Root ? "Root" : "Nobody");
                         });

namespace {

class SaveThroughFolderLinks : public Files, public ::testing::WithParamInterface<std::tuple<bool, Who>> {};

// A folder's default access list that gives new files u::rw,u:3000:r,g::r,m::r,o::- (0640).
const std::string& PrivateFolderAcl() {
    static const std::string acl = AclBytes({{filetest::kUserObj, 6},
                                             {filetest::kUser, 4, 3000},
                                             {filetest::kGroupObj, 4},
                                             {filetest::kMask, 4},
                                             {filetest::kOther, 0}});
    return acl;
}

}  // namespace

// Link protection checks only the link that ends a name: another user's link in a sticky folder
// that names the writer's folder on the way is followed, and the writer's own link in that
// folder too. The save, given a name through such a link with the protection on, must end as a
// direct write given its twin's name: the same bytes, mode and attributes (the folder's default
// access list for a new file).
TEST_P(SaveThroughFolderLinks, PassTheFolderAsADirectWriteDoes) {
    const auto& [viaOwnLink, writer] = GetParam();
    if (!DropsRights()) GTEST_SKIP() << "giving links and folders other owners needs root";
    const auto nobody = Nobody();
    if (!nobody) GTEST_SKIP() << "no user \"nobody\" to run as";
    const FileSystemSetting protection("protected_symlinks", "1");
    if (!protection.Active()) GTEST_SKIP() << "the system's link protection cannot be turned on here";
    const Ids writerIds = IdsOf(writer, *nobody);
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    // s is sticky and world-writable. data is the writer's folder, with a default access list.
    // s/results is a link to data that belongs to user 3001.
    const std::string sticky = Path("s"), data = Path("data"), results = Path("s/results");
    ASSERT_EQ(::mkdir(sticky.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    ASSERT_EQ(::mkdir(data.c_str(), 0755), 0);
    ASSERT_TRUE(Give(data, writerIds));
    ASSERT_TRUE(SetAttribute(data, filetest::kDefaultAcl, PrivateFolderAcl()));
    ASSERT_EQ(::symlink(data.c_str(), results.c_str()), 0);
    ASSERT_TRUE(Give(results, {kOtherUser, kOtherUser}));
    for (const std::string name : {"latest", "twin latest"}) {
        // Each name gets a file of mode 0604 and the writer's own relative link to it,
        // "<name>.txt".
        const std::string file = data + "/" + name + " file.txt", link = data + "/" + name + ".txt";
        Put("data/" + name + " file.txt", kOld);
        ASSERT_TRUE(Give(file, writerIds));
        ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
        ASSERT_EQ(::symlink((name + " file.txt").c_str(), link.c_str()), 0);
        ASSERT_TRUE(Give(link, writerIds));
    }
    // Through the own link, the save goes to "latest.txt" and must land in "latest file.txt".
    // Otherwise "new.txt" is a new name in data.
    const std::string name = viaOwnLink ? "latest" : "new";
    const std::string saved = data + "/" + name + (viaOwnLink ? " file.txt" : ".txt");
    const std::string twin = data + "/twin " + name + (viaOwnLink ? " file.txt" : ".txt");

    const Writer as = writer == Who::Root ? kSelf : kBound;
    // The twin is written directly first, and the save must then end with the same bytes, mode and
    // attributes.
    EXPECT_TRUE(RunAs(as, [&] { return WriteDirectly(results + "/twin " + name + ".txt", NewText()); }))
        << "the direct write";
    EXPECT_TRUE(RunAs(as, [&] { return WriteWholeTextFile(results + "/" + name + ".txt", NewText()); }));

    EXPECT_EQ(Named(BytesOf(saved)), "the new text");
    EXPECT_EQ(Named(BytesOf(twin)), "the new text") << "the direct write";
    // For a new file, both modes come from the folder's default list, which gives 0640.
    EXPECT_EQ(ModeOf(saved) & 07777, ModeOf(twin) & 07777) << std::oct << ModeOf(saved) << " beside " << ModeOf(twin);
    EXPECT_EQ(Attributes(saved), Attributes(twin))
        << "saved: " << Described(Attributes(saved)) << "\nwritten directly: " << Described(Attributes(twin));
    EXPECT_EQ(KindOf(results), S_IFLNK) << "the folder's link stays";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveThroughFolderLinks,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(Who::Root, Who::Nobody)),
                         [](const ::testing::TestParamInfo<SaveThroughFolderLinks::ParamType>& info) {
                             return std::string(std::get<0>(info.param) ? "OwnLink" : "NewFile") +
                                    (std::get<1>(info.param) == Who::Root ? "Root" : "Nobody");
                         });

namespace {

// A file capability as the system stores it (struct vfs_cap_data, revision 2): cap_net_raw
// permitted and effective.
std::string FileCapabilityBytes() {
    std::string bytes;
    const auto put = [&](std::uint32_t v) {
        // Each 32-bit word goes out low byte first.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    put(0x02000000u | 0x1u);  // revision 2, effective
    put(1u << 13);            // permitted: cap_net_raw
    put(0);                   // inheritable
    put(0);                   // permitted and inheritable, upper half
    put(0);
    return bytes;
}

constexpr const char* kFileCapability = "security.capability";

struct PrivilegeCase {
    const char* what;
    mode_t mode;
    bool capability;  // the file carries FileCapabilityBytes and a user attribute
    bool secondLink;  // the file has a second name: written in place
    bool byRoot;      // else an ordinary user saves the own file, under root "nobody"
    mode_t after;
};

void PrintTo(const PrivilegeCase& c, std::ostream* os) { *os << c.what; }

// Cases read out: an ordinary user's write removes set-user-ID, and removes set-group-ID only when
// the group may run the file. Root keeps both bits. Root's save loses a file capability but keeps
// the user attribute.
const PrivilegeCase kPrivilegeCases[] = {
    {"own set-user-ID file saved by an ordinary user: the bit goes", 04755, false, false, false, 0755},
    {"own set-group-ID file its group may run, saved by an ordinary user: the bit goes", 02775, false,
     false, false, 0775},
    {"own set-group-ID file its group may not run, saved by an ordinary user: kept", 02664, false,
     false, false, 02664},
    {"own set-user-ID file with a second name, saved by an ordinary user in place: the bit goes",
     04755, false, true, false, 0755},
    {"both set-id bits saved by root: kept", 06755, false, false, true, 06755},
    {"a file capability saved by root: it goes, the other attributes stay", 0755, true, false, true,
     0755},
};

class SavePrivileges : public Files, public ::testing::WithParamInterface<PrivilegeCase> {};

}  // namespace

// A save leaves the set-id bits and file capability that a direct write by the same writer
// leaves: its twin is written directly and must end the same.
TEST_P(SavePrivileges, GoAsADirectWriteTakesThemAway) {
    const PrivilegeCase& c = GetParam();
    // Only a save not made by root needs to drop. A non-root test runs that case as itself.
    const bool drop = !c.byRoot && DropsRights();
    const auto nobody = Nobody();
    if (c.byRoot && !DropsRights()) GTEST_SKIP() << "saving as root needs root";
    if (drop && !nobody) GTEST_SKIP() << "no user \"nobody\" to run as";
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    const std::string folder = Path("shared");
    const std::string target = folder + "/data.txt", twin = folder + "/twin.txt";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    if (drop) {
        ASSERT_EQ(::chown(folder.c_str(), nobody->first, nobody->second), 0);
    }
    for (const std::string& path : {target, twin}) {
        std::ofstream(path, std::ios::binary) << kOld;
        if (drop) {
            ASSERT_EQ(::chown(path.c_str(), nobody->first, nobody->second), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);  // after the owner, who takes set-id bits away
        if (c.capability) {
            ASSERT_TRUE(SetAttribute(path, "user.origin", "scanned by hand"));
            // Where the capability cannot be set, the case is skipped.
            if (!SetAttribute(path, kFileCapability, FileCapabilityBytes()))
                GTEST_SKIP() << "this system sets no file capability here";
        }
    }
    if (c.secondLink) {
        ASSERT_EQ(::link(target.c_str(), (folder + "/second name.txt").c_str()), 0);
    }
    ASSERT_EQ(ModeOf(target) & 07777, c.mode);
    const ino_t inode = InodeOf(target);
    // A write takes the capability away and leaves every other attribute, so the expected map is
    // the one before the save minus the capability.
    auto expected = Attributes(target);
    EXPECT_EQ(expected.count(kFileCapability), c.capability ? 1u : 0u);
    expected.erase(kFileCapability);

    const Writer writer = c.byRoot ? kSelf : kBound;
    // The save and the direct write of the twin run as the same writer, so any difference comes
    // from the save itself.
    EXPECT_TRUE(RunAs(writer, [&] { return WriteWholeTextFile(target, NewText()); }));
    EXPECT_TRUE(RunAs(writer, [&] { return WriteDirectly(twin, NewText()); }));

    EXPECT_EQ(Named(BytesOf(target)), "the new text");
    EXPECT_EQ(InodeOf(target) == inode, c.secondLink) << "written in place";
    EXPECT_EQ(ModeOf(target) & 07777, c.after) << std::oct << ModeOf(target);
    EXPECT_EQ(ModeOf(twin) & 07777, c.after) << "the direct write: " << std::oct << ModeOf(twin);
    EXPECT_EQ(Attributes(target), expected) << Described(Attributes(target));
    EXPECT_EQ(Attributes(twin), expected) << "the direct write: " << Described(Attributes(twin));
}

INSTANTIATE_TEST_SUITE_P(Cases, SavePrivileges, ::testing::ValuesIn(kPrivilegeCases),
                         [](const ::testing::TestParamInfo<PrivilegeCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

namespace {

struct NamespaceCase {
    const char* what;
    mode_t mode;
    bool secondLink;  // the file has a second name: written in place
    mode_t after;
};

void PrintTo(const NamespaceCase& c, std::ostream* os) { *os << c.what; }

const NamespaceCase kNamespaceCases[] = {
    {"both set-id bits: both go", 06755, false, 0755},
    {"the set-user-ID bit: it goes", 04755, false, 0755},
    {"the set-group-ID bit of a file its group may run: it goes", 02775, false, 0775},
    {"the set-group-ID bit of a file its group may not run: kept", 02664, false, 02664},
    {"both set-id bits of a file with a second name, written in place: both go", 06755, true, 0755},
};

class SaveInAUserNamespace : public Files, public ::testing::WithParamInterface<NamespaceCase> {};

}  // namespace

// Root of a user namespace holds every capability there, but the system lets a write keep
// set-id bits only for a writer privileged outside every namespace: the save of a file and the
// direct write of its twin, by the one child, leave the same mode.
TEST_P(SaveInAUserNamespace, DropsSetIdBitsAsADirectWriteThere) {
    const NamespaceCase& c = GetParam();
    const auto nobody = Nobody();
    if (DropsRights() && !nobody) GTEST_SKIP() << "no user \"nobody\" to run as";
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    const std::string folder = Path("shared");
    const std::string target = folder + "/data.txt", twin = folder + "/twin.txt";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // The folder comes first in the list and is given to nobody like the two files. The Put call
    // strips dir_ and its slash, since Put takes a name inside the folder.
    for (const std::string& path : {folder, target, twin}) {
        if (path != folder) Put(path.substr(dir_.size() + 1), kOld);
        if (DropsRights()) {
            ASSERT_EQ(::chown(path.c_str(), nobody->first, nobody->second), 0);
        }
    }
    for (const std::string& path : {target, twin}) {
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);  // after the owner, who takes set-id bits away
        ASSERT_EQ(ModeOf(path) & 07777, c.mode);
    }
    if (c.secondLink) {
        ASSERT_EQ(::link(target.c_str(), (folder + "/second name.txt").c_str()), 0);
    }
    const ino_t inode = InodeOf(target);

    // Both writes run in one child inside a new user namespace that maps the caller's own ids. The
    // result is its exit code, and it is nullopt where no namespace can be made.
    const std::optional<int> saved = usernamespace::Run(usernamespace::Map::Own, [&] {
        return WriteWholeTextFile(target, NewText()) && WriteDirectly(twin, NewText()) ? 0 : 1;
    });
    if (!saved) GTEST_SKIP() << "this system lets no user namespace be made here";
    EXPECT_EQ(*saved, 0);

    EXPECT_EQ(Named(BytesOf(target)), "the new text");
    EXPECT_EQ(Named(BytesOf(twin)), "the new text");
    EXPECT_EQ(InodeOf(target) == inode, c.secondLink) << "written in place";
    EXPECT_EQ(ModeOf(twin) & 07777, c.after) << "the direct write: " << std::oct << ModeOf(twin);
    EXPECT_EQ(ModeOf(target) & 07777, c.after) << std::oct << ModeOf(target);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveInAUserNamespace, ::testing::ValuesIn(kNamespaceCases),
                         [](const ::testing::TestParamInfo<NamespaceCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

namespace {

struct RangeCase {
    const char* what;
    uid_t writer;       // the namespace's user (and group) that saves
    Ids file;           // the file's owner and group on the host
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.what; }

// In the first case the namespace's root owns the file by a host uid at the range's start, but its
// group 3001 is not mapped. In the second, the namespace's user 65534 writes a file of 3001.
const RangeCase kRangeCases[] = {
    {"the writer's own file of a group the namespace does not map", 0,
     {usernamespace::kRangeStart, kOtherUser}},
    {"another user's file, saved by the namespace's user that the overflow id names", 65534,
     {kOtherUser, kOtherUser}},
};

class SaveInARangeNamespace : public Files, public ::testing::WithParamInterface<RangeCase> {};

}  // namespace

// In a namespace that maps a range, the overflow id is a mapped user and group as well: an
// owner or group shown with it may be an unmapped one, which a file renamed over the old one
// would not keep. Such a file is written in place and keeps them, as a direct write does.
TEST_P(SaveInARangeNamespace, KeepsAnOwnerAndGroupShownAsTheOverflowId) {
    const RangeCase& c = GetParam();
    if (!DropsRights()) GTEST_SKIP() << "mapping a range of users needs root";
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    const std::string folder = Path("shared");
    const std::string target = folder + "/data.txt", twin = folder + "/twin.txt";
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    // mkdir's mode is reduced by the umask, so chmod sets the full 0777.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    for (const std::string& path : {target, twin}) {
        Put(path.substr(dir_.size() + 1), kOld);
        ASSERT_TRUE(Give(path, c.file));
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    }
    const ino_t inode = InodeOf(target);

    const std::optional<int> saved = usernamespace::Run(
        usernamespace::Map::Range,
        [&] { return WriteWholeTextFile(target, NewText()) && WriteDirectly(twin, NewText()) ? 0 : 1; },
        c.writer);
    if (!saved) GTEST_SKIP() << "this system lets no user namespace be made here";
    EXPECT_EQ(*saved, 0);

    EXPECT_EQ(Named(BytesOf(target)), "the new text");
    EXPECT_EQ(Named(BytesOf(twin)), "the new text");
    // Both cases must be written in place, and the host owner, group and mode 0666 must stay.
    EXPECT_EQ(InodeOf(target), inode) << "written in place";
    for (const std::string& path : {target, twin}) {
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(Ids(after.st_uid, after.st_gid), c.file) << path;
        EXPECT_EQ(after.st_mode & 07777, 0666u) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveInARangeNamespace, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

namespace {

// How a bounded run ended.
enum class Ending { Read, Refused, Waited, OutOfMemory };

// Names are indexed by the enumerator's value, so their order must follow Ending's.
std::ostream& operator<<(std::ostream& os, Ending e) {
    const char* names[] = {"read", "refused", "waited", "ran out of memory"};
    return os << names[static_cast<int>(e)];
}

// Reads path in a child process that is ended after 10 s and, where no sanitizer reserves
// its memory, may take 1 GiB: a read that waits or takes all the memory fails the test
// instead of stopping it or the machine.
Ending ReadBounded(const std::string& path) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(10);
#if !defined(__SANITIZE_ADDRESS__)
        // 1 GiB of address space. A read that tries to take all memory then fails inside the
        // child.
        const rlimit limit{1u << 30, 1u << 30};
        ::setrlimit(RLIMIT_AS, &limit);
#endif
        try {
            // bytes starts non-empty, so a refusal that leaves bytes in it exits with 2, which the
            // parent reports.
            std::string bytes = "not emptied";
            const bool read = ReadWholeFile(path, bytes);
            ::_exit(read ? 0 : bytes.empty() ? 1 : 2);
        } catch (...) {
            ::_exit(3);  // never back into the test program
        }
    }
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    // SIGALRM means the 10 seconds ran out. Any other signal counts as running out of memory.
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGALRM ? Ending::Waited : Ending::OutOfMemory;
    // Exit 3 means the read threw, such as a failed allocation, which is also counted as running
    // out of memory.
    if (WEXITSTATUS(status) == 3) return Ending::OutOfMemory;
    EXPECT_NE(WEXITSTATUS(status), 2) << "a refused read leaves no bytes";
    return WEXITSTATUS(status) == 0 ? Ending::Read : Ending::Refused;
}

}  // namespace

TEST_F(Files, ReadsTakeRegularFilesOnlyAndNeverWait) {
    ASSERT_EQ(::mkfifo(Path("feed.xml").c_str(), 0666), 0);
    // A link to the pipe is refused as well, so the read looks at what the link names.
    ASSERT_EQ(::symlink("feed.xml", Path("link.xml").c_str()), 0);
    ASSERT_EQ(::mkdir(Path("folder.xml").c_str(), 0755), 0);
    ASSERT_TRUE(MakeSocket(Path("socket.xml")));
    Put("scan.xml", "<a/>");
    const struct {
        std::string path;
        Ending ending;
    } cases[] = {
        {Path("feed.xml"), Ending::Refused},  // a pipe without a writer
        {Path("link.xml"), Ending::Refused},
        {Path("folder.xml"), Ending::Refused},
        {Path("socket.xml"), Ending::Refused},
        {"/dev/null", Ending::Refused},
#if !defined(__SANITIZE_ADDRESS__)
        {"/dev/zero", Ending::Refused},  // endless
#endif
        {Path("scan.xml"), Ending::Read},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadBounded(c.path), c.ending) << c.path;
}

TEST(Filters, PipeFormBecomesQtForm) {
    // Pairs are split at the pipes. A description without patterns in parentheses gets them
    // appended, with ';' turned into spaces. The pairs are joined with ";;". BareExtension strips
    // a leading "*." or ".".
    EXPECT_EQ(QtFilter("Bitmaps (*.bmp)|*.bmp"), "Bitmaps (*.bmp)");
    EXPECT_EQ(QtFilter("Scan File (*.xml)|*.xml"), "Scan File (*.xml)");
    EXPECT_EQ(QtFilter("Text|*.txt;*.csv|All (*.*)|*.*"), "Text (*.txt *.csv);;All (*.*)");
    EXPECT_EQ(QtFilter(""), "");
    EXPECT_EQ(BareExtension("*.xml"), "xml");
    EXPECT_EQ(BareExtension(".txt"), "txt");
    EXPECT_EQ(BareExtension("txt"), "txt");
    EXPECT_EQ(BareExtension(""), "");
}

namespace {

bool LocaleInstalled(const char* name) {
    // Opens only the numeric category, without a base locale, and frees it at once. A locale
    // counts as installed when newlocale gives one.
    locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
    if (locale) freelocale(locale);
    return locale != static_cast<locale_t>(nullptr);
}

}  // namespace

TEST(DecimalSymbol, ComesFromTheEnvironmentsLocale) {
    LocaleEnvironment environment;
    LocaleEnvironment::Set("LC_ALL", "C");
    EXPECT_EQ(LocaleDecimalSymbol(), ".");
    // The process's numeric locale, taken before any read, is compared afterwards: reading the
    // symbol must not change it.
    const std::string processLocale = ::setlocale(LC_NUMERIC, nullptr);
    // A locale of the system with a comma, when one is installed.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"}) {
        LocaleEnvironment::Set("LC_ALL", name);
        const std::string symbol = LocaleDecimalSymbol();
        // An installed locale gives a one-byte symbol. A name that cannot be opened gives the
        // empty text.
        EXPECT_EQ(symbol.size(), LocaleInstalled(name) ? 1u : 0u) << name;
    }
    EXPECT_EQ(::setlocale(LC_NUMERIC, nullptr), processLocale)
        << "reading the symbol leaves the process locale alone";
}

TEST(DecimalSymbol, ALocaleThatCannotBeOpenedGivesTheEmptyText) {
    constexpr const char* missing = "xx_YY.UTF-8";
    ASSERT_FALSE(LocaleInstalled(missing));
    struct Case {
        const char* all;
        const char* numeric;
        const char* lang;
        const char* expected;
    };
    // LC_ALL comes before LC_NUMERIC, which comes before LANG, and an empty value counts as unset.
    // The first one set decides, and if it cannot be opened the symbol is empty.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "."},  // nothing set: the "C" locale
        {"C", nullptr, nullptr, "."},
        {"POSIX", nullptr, nullptr, "."},
        {"", "", "", "."},  // empty values count as unset
        {missing, nullptr, nullptr, ""},
        {nullptr, missing, nullptr, ""},
        {nullptr, nullptr, missing, ""},
        {"C", missing, missing, "."},  // LC_ALL wins
        {missing, "C", "C", ""},
        {nullptr, "C", missing, "."},  // LC_NUMERIC before LANG
        {nullptr, missing, "C", ""},
    };
    LocaleEnvironment environment;
    for (const Case& c : cases) {
        LocaleEnvironment::Set("LC_ALL", c.all);
        LocaleEnvironment::Set("LC_NUMERIC", c.numeric);
        LocaleEnvironment::Set("LANG", c.lang);
        EXPECT_EQ(LocaleDecimalSymbol(), c.expected)
            << "LC_ALL=" << (c.all ? c.all : "(unset)")
            << " LC_NUMERIC=" << (c.numeric ? c.numeric : "(unset)")
            << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
    LocaleEnvironment::Set("LC_ALL", missing);
    QtDesktopServices services;
    // QtDesktopServices gives the same empty text for a locale that cannot be opened.
    EXPECT_EQ(services.DecimalSymbol(), "");
}

TEST(DecimalSymbol, ASymbolNoLatin1CharacterHoldsIsThePoint) {
    // Pashto's decimal separator is U+066B, two bytes in UTF-8.
    const CompiledLocale pashto("ps_AF", "UTF-8");
    if (!pashto.Ready()) GTEST_SKIP() << "localedef cannot make ps_AF.UTF-8";
    LocaleEnvironment environment;
    pashto.Use();
    locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    ASSERT_NE(locale, static_cast<locale_t>(nullptr));
    EXPECT_EQ(std::string(nl_langinfo_l(RADIXCHAR, locale)), "\xD9\xAB");
    freelocale(locale);
    // The locale's radix is two bytes long, so no single Latin-1 character holds it. Both
    // functions then fall back to the point.
    EXPECT_EQ(LocaleDecimalSymbol(), ".");
    QtDesktopServices services;
    EXPECT_EQ(services.DecimalSymbol(), ".");
}

TEST(FakeDesktop, RecordsBoxesAndAnswersDialogsFromItsScript) {
    FakeDesktopServices fake;
    fake.MessageBox("text", "caption", MB_ICONWARNING);
    fake.MessageBox("second", "", MB_NONE);
    ASSERT_EQ(fake.Boxes.size(), 2u);
    EXPECT_EQ(fake.Boxes[0].Text, "text");
    EXPECT_EQ(fake.Boxes[0].Caption, "caption");
    // Kind keeps the flag passed to MessageBox as it was given.
    EXPECT_EQ(fake.Boxes[0].Kind, 48);
    EXPECT_TRUE(fake.Boxes[0].FileNames.empty());
    const std::string log = "File not found: /tmp/Kurve_\xC3\xA4.bmp\n";
    DesktopServices& services = fake;
    services.MessageBox(log, "Validation Failure", MB_NONE, {"/tmp/Kurve_\xC3\xA4.bmp"});
    ASSERT_EQ(fake.Boxes.size(), 3u);
    EXPECT_EQ(fake.Boxes[2].Text, log) << "the bytes as given";
    EXPECT_EQ(fake.Boxes[2].FileNames, std::vector<std::string>{"/tmp/Kurve_\xC3\xA4.bmp"});
    // The script is consumed in order: the first dialog gets the file, the second a cancel, and a
    // third, with the script empty, is cancelled too. All three are logged.
    fake.AnswerFile("/tmp/a.bmp");
    fake.AnswerCancel();
    FileDialogOptions open{"Bitmaps (*.bmp)|*.bmp", "", false, "", ""};
    FileDialogOptions save{"Scan File (*.xml)|*.xml", "*.xml", true, "", ""};
    EXPECT_EQ(fake.OpenDialog(open), std::optional<std::string>("/tmp/a.bmp"));
    EXPECT_EQ(fake.SaveDialog(save), std::nullopt);
    EXPECT_EQ(fake.SaveDialog(save), std::nullopt) << "an empty script cancels";
    ASSERT_EQ(fake.Dialogs.size(), 3u);
    EXPECT_FALSE(fake.Dialogs[0].Save);
    EXPECT_EQ(fake.Dialogs[0].Options.Filter, "Bitmaps (*.bmp)|*.bmp");
    EXPECT_TRUE(fake.Dialogs[1].Save);
    EXPECT_EQ(fake.Dialogs[1].Options.DefaultExt, "*.xml");
    EXPECT_TRUE(fake.Dialogs[1].Options.OverwritePrompt);
}

TEST(FakeDesktop, ClipboardDecimalCursorAndEnd) {
    FakeDesktopServices fake;
    EXPECT_FALSE(fake.ClipboardHasBitmap());
    EXPECT_EQ(fake.ClipboardBitmap(), std::nullopt);
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    fake.ClipboardPicture = picture::Picture::FromImage(image);
    EXPECT_TRUE(fake.ClipboardHasBitmap());
    EXPECT_EQ(fake.ClipboardBitmap()->PixelFormat(), 7);
    // Writing text replaces the picture. Only successful writes are counted: after the failing
    // write the count is still 3.
    EXPECT_TRUE(fake.SetClipboardText("1;2\r\n3;4"));
    EXPECT_EQ(fake.ClipboardText(), "1;2\r\n3;4");
    EXPECT_FALSE(fake.ClipboardHasBitmap()) << "text replaces the clipboard's contents";
    EXPECT_EQ(fake.ClipboardTextWrites, 1);
    EXPECT_TRUE(fake.ClipboardFileNames.empty());
    const std::string block = "file_path;/home/j\xC3\xBCrgen/Grafik.bmp\r\n";
    DesktopServices& services = fake;
    EXPECT_TRUE(services.SetClipboardText(block, {"/home/j\xC3\xBCrgen/Grafik.bmp"}));
    EXPECT_EQ(fake.Clipboard, block) << "the bytes as given";
    EXPECT_EQ(fake.ClipboardFileNames, std::vector<std::string>{"/home/j\xC3\xBCrgen/Grafik.bmp"});
    EXPECT_TRUE(fake.SetClipboardText("1;2\r\n3;4"));
    // A plain write clears the names, which belong only to the text they came with.
    EXPECT_TRUE(fake.ClipboardFileNames.empty()) << "the names hold for their text only";
    EXPECT_EQ(fake.ClipboardTextWrites, 3);
    fake.FailClipboard = true;
    EXPECT_FALSE(fake.SetClipboardText("lost"));
    EXPECT_EQ(fake.ClipboardText(), "1;2\r\n3;4") << "a failing clipboard keeps what it held";
    EXPECT_EQ(fake.ClipboardTextWrites, 3);
    fake.Decimal = "";
    EXPECT_EQ(fake.DecimalSymbol(), "");
    fake.Decimal = ",";
    EXPECT_EQ(fake.DecimalSymbol(), ",");
    fake.HideCursor();
    // Each hide lowers the count by one and each show raises it by one.
    EXPECT_EQ(fake.CursorCount(), -1);
    fake.ShowCursor();
    EXPECT_EQ(fake.CursorCount(), 0);
    fake.Terminate();
    EXPECT_EQ(fake.TerminateCalls, 1);
}

TEST_F(Files, FakeUsesTheRealFileRulesUnlessAFailureIsScripted) {
    FakeDesktopServices fake;
    // The fake uses the real rules: the bytes are written as given, and the read turns \n into
    // \r\n.
    ASSERT_TRUE(fake.WriteTextFile(Path("f.txt"), "a\nb"));
    EXPECT_EQ(Get("f.txt"), "a\nb");
    EXPECT_EQ(fake.ReadTextFile(Path("f.txt")), std::optional<std::string>("a\r\nb"));
    EXPECT_TRUE(fake.FileExists(Path("f.txt")));
    fake.FailWrites = true;
    // A scripted failure leaves the file as it was, but the write is still logged, so Writes holds
    // both texts.
    EXPECT_FALSE(fake.WriteTextFile(Path("f.txt"), "zzz"));
    EXPECT_EQ(Get("f.txt"), "a\nb");
    fake.FailReads = true;
    EXPECT_EQ(fake.ReadTextFile(Path("f.txt")), std::nullopt);
    ASSERT_EQ(fake.Writes.size(), 2u);
    EXPECT_EQ(fake.Writes[1].second, "zzz");
}

TEST(QtDesktop, ClipboardTextAndBitmap) {
    QtDesktopServices services;
    // Text goes to the clipboard as Latin-1 characters, one per byte, and ClipboardText gives back
    // the same bytes.
    EXPECT_TRUE(services.SetClipboardText("x;\xE9\r\n"));
    EXPECT_EQ(services.ClipboardText(), "x;\xE9\r\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("x;\xC3\xA9\r\n"));
    EXPECT_FALSE(services.ClipboardHasBitmap());
    QImage image(3, 2, QImage::Format_RGB888);
    image.fill(QColor(1, 2, 3));
    QGuiApplication::clipboard()->setImage(image);
    ASSERT_TRUE(services.ClipboardHasBitmap());
    const auto pasted = services.ClipboardBitmap();
    ASSERT_TRUE(pasted.has_value());
    EXPECT_EQ(pasted->Width(), 3);
    EXPECT_EQ(pasted->Height(), 2);
    EXPECT_TRUE(pasted->PixelFormat() == 6 || pasted->PixelFormat() == 7);
    // QColor(1,2,3) pasted gives 3, its blue, as the first byte of the row.
    EXPECT_EQ(pasted->ScanLine(0)[0], 3) << "blue first";
}

// A picture the program takes from a file is taken from the clipboard, whatever Qt's allocation
// limit is (128 MB in a program that has read no picture yet); one over 100 million pixels is
// refused by its header, as a file is. Other readers keep Qt's limit.
TEST(QtDesktop, ClipboardPicturesAreDecodedUnderThePictureCeilings) {
    const int qtLimit = QImageReader::allocationLimit();
    // 128 MB, with the old limit restored at the end. The page decodes to 5000 × 7000 × 4 =
    // 140,000,000 bytes, over that limit, so only a raised ceiling lets it through.
    QImageReader::setAllocationLimit(128);  // Qt's own default
    QImage page(5000, 7000, QImage::Format_RGB32);  // an A4 page at 600 dpi, 140 MB decoded
    page.fill(Qt::white);
    // The top-right pixel is marked, which checks both the orientation and the byte order of the
    // pasted page.
    page.setPixel(4999, 0, qRgb(10, 20, 30));
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(qRgb(1, 2, 3));
    const struct {
        const char* name;
        std::function<QMimeData*()> contents;
        int width, height;  // 0: nothing pasted
        QRgb topRight;
        const char* refusal;
    } cases[] = {
        {"a scanned page from another program",
         [&] { return new pngtest::OtherProgramsPicture(pngtest::Png(page)); }, 5000, 7000, qRgb(10, 20, 30), nullptr},
        {"PNG bytes alone",
         [&] {
             auto* data = new QMimeData;
             data->setData("image/png", pngtest::Png(small));
             return data;
         },
         3, 2, qRgb(1, 2, 3), nullptr},
        {"a header over 100 million pixels",
         [] { return new pngtest::OtherProgramsPicture(pngtest::PngClaiming(10001, 10000)); }, 0, 0, 0,
         "The picture is too large to open (10001 x 10000 pixels)"},
        {"bytes that hold no picture", [] { return new pngtest::OtherProgramsPicture("no picture"); }, 0, 0, 0, nullptr},
    };
    QtDesktopServices services;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setMimeData(c.contents());
        // Every offer counts as a bitmap, even bytes that hold no picture. ClipboardBitmap then
        // gives nothing for those.
        EXPECT_TRUE(services.ClipboardHasBitmap());
        if (c.refusal) {
            try {
                services.ClipboardBitmap();
                ADD_FAILURE() << "taken";
            } catch (const picture::EInvalidGraphic& e) {
                EXPECT_STREQ(e.what(), c.refusal);
            }
        } else {
            const std::optional<picture::Picture> pasted = services.ClipboardBitmap();
            EXPECT_EQ(pasted.has_value(), c.width > 0);
            if (pasted && c.width > 0) {
                EXPECT_EQ(pasted->Width(), c.width);
                EXPECT_EQ(pasted->Height(), c.height);
                EXPECT_EQ(pasted->PixelFormat(), 7);
                // The last pixel of row 0 starts at 4 × (width − 1), with its bytes in blue,
                // green, red order.
                const std::uint8_t* last = pasted->ScanLine(0) + 4 * (c.width - 1);  // blue first
                EXPECT_EQ(qRgb(last[2], last[1], last[0]), c.topRight);
            }
        }
        // The pastes must leave Qt's limit at 128 for every other reader.
        EXPECT_EQ(QImageReader::allocationLimit(), 128) << "other readers keep Qt's limit";
    }
    QGuiApplication::clipboard()->clear();
    QImageReader::setAllocationLimit(qtLimit);
}

TEST(QtDesktop, ClipboardGetsFileNamesAsTheSystemSpellsThemAndTheRestAsLatin1) {
    QtDesktopServices services;
    const std::string path = "/home/j\xC3\xBCrgen/Grafik.bmp";  // "jürgen" in UTF-8
    // With names given, the bytes of each name are read as UTF-8 and every other byte as one
    // Latin-1 character. The text's last line therefore shows as two characters.
    const std::string text = "file_path;" + path + "\r\nx;T \xB0" "C\r\ny;\xC3\xBC\r\n";
    const struct {
        std::vector<std::string> names;
        QString shown;
    } cases[] = {
        {{path}, QString::fromUtf8("file_path;/home/j\xC3\xBCrgen/Grafik.bmp\r\nx;T \xC2\xB0" "C\r\n"
                                   "y;\xC3\x83\xC2\xBC\r\n")},
        {{}, QString::fromLatin1(text.c_str())},  // without names: byte for byte
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(services.SetClipboardText(text, c.names));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.shown);
    }
}

TEST(QtDesktop, CursorKeepsADisplayCount) {
    QtDesktopServices services;
    // Two hides bring the count to −2. One show leaves −1, with the cursor still hidden. The
    // second show reaches 0 and removes the override. A third show raises the count to 1, and the
    // hide after it returns to 0, so no override comes back.
    services.HideCursor();
    services.HideCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    services.ShowCursor();
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr) << "still below 0";
    services.ShowCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    services.ShowCursor();  // above 0 nothing more happens
    services.HideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

namespace {

// Runs check on the modal window that the next call opens, then closes it through finish.
template <class Check>
void OnNextModal(Check check) {
    // The call to single shot with 0 fires once the modal box's own event loop runs. check must
    // close the modal, or the caller stays blocked in it. An ASSERT inside returns only from the
    // lambda.
    QTimer::singleShot(0, [check] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        check(modal);
    });
}

}  // namespace

TEST(QtDesktop, MessageBoxesHaveTheCaptionTextAndIconOfTheirKind) {
    QtDesktopServices services;
    const struct {
        int kind;
        QMessageBox::Icon icon;
    } kinds[] = {{MB_NONE, QMessageBox::NoIcon},
                 {MB_ICONERROR, QMessageBox::Critical},
                 {MB_ICONWARNING, QMessageBox::Warning}};
    for (const auto& k : kinds) {
        bool seen = false;
        OnNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Image Error");
            // The message's bytes are shown one Latin-1 character each, with an OK button alone.
            EXPECT_EQ(box->text(), QString::fromLatin1("Invalid image: c:\\caf\xE9.bmp\nsecond line"));
            EXPECT_EQ(box->icon(), k.icon);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            seen = true;
            box->accept();
        });
        services.MessageBox("Invalid image: c:\\caf\xE9.bmp\nsecond line", "Image Error", k.kind);
        EXPECT_TRUE(seen);
    }
}

TEST(QtDesktop, MessageBoxesShowFileNamesAsWrittenAndTheRestAsLatin1) {
    QtDesktopServices services;
    const std::string name = "/tmp/Kurve_\xC3\xA4.bmp";  // UTF-8, as the system names files
    const std::string text =
        "Invalid image: " + name + "\nThe size of the image must be at least 2x2 pixels.";
    const struct {
        std::vector<std::string> names;
        QString shown;
    } cases[] = {
        {{name}, QString::fromUtf8("Invalid image: /tmp/Kurve_\xC3\xA4.bmp\nThe size of the "
                                   "image must be at least 2x2 pixels.")},
        {{}, QString::fromLatin1(text.c_str())},  // without names: byte for byte
    };
    for (const auto& c : cases) {
        bool seen = false;
        OnNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), c.shown);
            // The caption's high byte is shown as its Latin-1 character too, just like the text.
            EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Image Error \xC2\xB0"));
            seen = true;
            box->accept();
        });
        services.MessageBox(text, "Image Error \xB0", MB_ICONERROR, c.names);
        EXPECT_TRUE(seen);
    }
}

TEST(QtDesktop, ABoxAfterItsWindowIsGoneHasNoParent) {
    // The start can fail after the main window has died; the error box still shows.
    auto window = std::make_unique<QWidget>();
    QtDesktopServices services(window.get());
    // The services outlive their window. The box they open then has no parent but still shows.
    window.reset();
    bool seen = false;
    OnNextModal([&](QWidget* modal) {
        EXPECT_EQ(modal->parentWidget(), nullptr);
        EXPECT_EQ(modal->windowTitle(), "Tracimond 2");
        seen = true;
        static_cast<QDialog*>(modal)->accept();
    });
    services.MessageBox("Out of memory.", "Tracimond 2", MB_ICONERROR);
    EXPECT_TRUE(seen);
}

TEST(QtDesktop, SaveDialogGetsTheQtFilterTheBareExtensionAndTheOverwritePrompt) {
    QtDesktopServices services;
    const TemporaryFolder folder("tracimond-dialog");
    const std::string& dir = folder.Path();
    ASSERT_FALSE(dir.empty());
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The pipe filter becomes its Qt form, the default extension loses "*.", and overwrite
        // confirmation stays on. The open dialog accepts only an existing file.
        EXPECT_EQ(dialog->nameFilters(), QStringList{"Scan File (*.xml)"});
        EXPECT_EQ(dialog->defaultSuffix(), "xml");
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->reject();
    });
    EXPECT_EQ(services.SaveDialog({"Scan File (*.xml)|*.xml", "*.xml", true, "", dir + "/"}),
              std::nullopt);
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->nameFilters(), QStringList{"Bitmaps (*.bmp)"});
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        dialog->reject();
    });
    EXPECT_EQ(services.OpenDialog({"Bitmaps (*.bmp)|*.bmp", "", false, "", ""}), std::nullopt);
}

TEST(QtDesktop, DialogsDescribeFilesByNameAndGiveTheChosenNameInTheSystemsBytes) {
    QtDesktopServices services;
    const TemporaryFolder folder("tracimond-dialog");
    const std::string& dir = folder.Path();
    ASSERT_FALSE(dir.empty());
    const struct {
        bool save;
        std::string typed, chosen;
    } cases[] = {
        {true, "Kurve_\xC3\xA4", dir + "/Kurve_\xC3\xA4.xml"},  // the default extension added
        {false, "caf\xC3\xA9.bmp", dir + "/caf\xC3\xA9.bmp"},
    };
    std::ofstream(dir + "/caf\xC3\xA9.bmp") << "BM";
    for (const auto& c : cases) {
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // The dialogs are Qt's own and use an icon provider that goes by the name. The chosen
            // name comes back as UTF-8 bytes, with the default extension added on a save.
            EXPECT_NE(dynamic_cast<const NameOnlyFileIconProvider*>(dialog->iconProvider()), nullptr);
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
            dialog->selectFile(QString::fromUtf8(c.typed.c_str()));
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the Save button
        });
        const FileDialogOptions options{c.save ? "Scan File (*.xml)|*.xml" : "Bitmaps (*.bmp)|*.bmp",
                                        c.save ? "*.xml" : "", c.save, "", dir + "/"};
        EXPECT_EQ(c.save ? services.SaveDialog(options) : services.OpenDialog(options), c.chosen);
    }
}

TEST(QtDesktop, TerminateEndsTheLoopOnceTheHandlerReturns) {
    QtDesktopServices services;
    // Terminate queues a quit before the loop runs, so exec returns 0 right away. The watchdog's
    // exit with 1 after 5 s fires only if that quit never arrives.
    services.Terminate();
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "ended by the queued quit, not the watchdog";
}

int main(int argc, char** argv) {
    // The file dialogs keep their last folder in the user's settings: the tests' folders
    // (/proc among them) stay out of the user's dialogs, and the user's out of the tests.
    const TemporaryFolder settings("tracimond-settings");
    // Without the settings folder no test runs, and main returns 1.
    if (settings.Path().empty()) return 1;
    const QString path = QString::fromStdString(settings.Path());
    // Both formats point at the temporary folder, and this must happen before QApplication or any
    // dialog reads the settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
