// Save Data and Save Scan by a program that runs in a user namespace, as rootless containers and
// toolboxes run it. The namespace shows every owner it does not map as one overflow id, so the
// folder's owner and another user look alike there; the saves must still refuse another user's
// file or link in a shared sticky folder exactly where a direct write by the same process is
// refused, and write everything else.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <iterator>
#include <map>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "../desktop/FileSystemSetting.h"
#include "../desktop/UserNamespace.h"
#include "OutputFixture.h"
#include "SaveTargets.h"

namespace {

using Ids = std::pair<uid_t, gid_t>;
using usernamespace::Map;

// Another user, whom no namespace below maps.
constexpr Ids kOtherUser{3001, 3001};
const std::string kOld = "old bytes\r\n";

// The command that saves, and the text of its error box.
struct SaveCommand {
    const char* name;
    void (TfrmTracimond::*click)();
    const char* error;
};

void PrintTo(const SaveCommand& c, std::ostream* os) { *os << c.name; }

const SaveCommand kCommands[] = {
    {"SaveData", &TfrmTracimond::mnSaveDataClick, "Unable to save data."},
    {"SaveScan", &TfrmTracimond::mnSaveXMLClick, "Unable to save a scan file."},
};

// What the name given to the save is, in the folder "shared".
enum class Laid {
    OthersFile,          // another user's file, mode 0666
    OthersLink,          // another user's link to the writer's own file in its own folder
    OthersDanglingLink,  // another user's link to a name in the writer's own folder
    OwnFile,             // the writer's own file
    OwnLink,             // the writer's own link to its own file in its own folder
};

struct NamespaceSaveCase {
    const char* what;
    mode_t folderMode;  // of "shared", which is root's and whose group is the writer's
    Laid laid;
    bool written;
};

void PrintTo(const NamespaceSaveCase& c, std::ostream* os) { *os << c.what; }

const NamespaceSaveCase kOwnIdCases[] = {
    {"another user's file in a root's sticky world-writable folder: refused", 01777, Laid::OthersFile, false},
    {"another user's file in a sticky folder its group may write: refused", 01770, Laid::OthersFile, false},
    {"another user's link there to the writer's own file: refused", 01777, Laid::OthersLink, false},
    {"another user's dangling link there: refused, nothing made", 01777, Laid::OthersDanglingLink, false},
    {"the writer's own file there: written", 01777, Laid::OwnFile, true},
    {"the writer's own link there to its own file: written", 01777, Laid::OwnLink, true},
    {"another user's file in a world-writable folder that is not sticky: written", 0777, Laid::OthersFile,
     true},
};

const NamespaceSaveCase kRangeCases[] = {
    {"another user's file in a root's sticky world-writable folder: refused", 01777, Laid::OthersFile, false},
    {"another user's link there to the writer's own file: refused", 01777, Laid::OthersLink, false},
    {"the writer's own file there: written", 01777, Laid::OwnFile, true},
    {"the writer's own link there to its own file: written", 01777, Laid::OwnLink, true},
};

// The owner, group and kind of every entry below a folder (ending in '/'), by its path from there.
std::map<std::string, std::tuple<uid_t, gid_t, mode_t>> Owners(const std::string& folder) {
    std::map<std::string, std::tuple<uid_t, gid_t, mode_t>> owners;
    savetest::ForEachBelow(folder, [&](const std::string& path, const struct stat& st) {
        owners[path] = {st.st_uid, st.st_gid, st.st_mode & S_IFMT};
    });
    return owners;
}

class SaveInUserNamespace : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        GiveEngine(ThreePoints());
        TakeSnapshot();
        root_ = QFile::encodeName(folder.path()).toStdString() + "/";
    }

    // The bytes the command writes, from a save outside any namespace, before the child's.
    std::string TextOf(const SaveCommand& command) {
        const std::string reference = root_ + "reference";
        desktop.AnswerFile(reference);
        (form.get()->*command.click)();
        EXPECT_TRUE(desktop.Boxes.empty());
        std::string text = FileBytes(reference);
        ::unlink(reference.c_str());
        return text;
    }

    // Lays out "shared/<name>.dat" as c asks, with the writer's folder "own" beside it: the path
    // from the test's folder of the file the name reaches.
    std::string Lay(const NamespaceSaveCase& c, const Ids& writer, const std::string& name) {
        const std::string own = root_ + "own/", shared = root_ + "shared/";
        const std::string entry = shared + name + ".dat", mine = own + name + ".dat";
        const auto give = [](const std::string& path, const Ids& ids) {
            EXPECT_EQ(::lchown(path.c_str(), ids.first, ids.second), 0) << path;
        };
        const auto put = [&](const std::string& path, const Ids& ids, mode_t mode) {
            PutFile(path, kOld);
            give(path, ids);
            EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        };
        const auto link = [&](const std::string& to, const Ids& ids) {
            EXPECT_EQ(::symlink(to.c_str(), entry.c_str()), 0);
            give(entry, ids);
        };
        switch (c.laid) {
        case Laid::OthersFile:
            put(entry, kOtherUser, 0666);
            return "shared/" + name + ".dat";
        case Laid::OwnFile:
            put(entry, writer, 0644);
            return "shared/" + name + ".dat";
        case Laid::OthersLink:
        case Laid::OwnLink:
            put(mine, writer, 0644);
            link(mine, c.laid == Laid::OwnLink ? writer : kOtherUser);
            return "own/" + name + ".dat";
        case Laid::OthersDanglingLink:
            link(own + name + " new.dat", kOtherUser);
            return "own/" + name + " new.dat";
        }
        return "";
    }

    // Lays out the case for the save and for the direct write of its twin, runs both in the
    // namespace and checks what each name reached.
    void Check(const NamespaceSaveCase& c, const SaveCommand& command, Map map, const Ids& writer) {
        if (::geteuid() != 0) GTEST_SKIP() << "giving files and folders other owners needs root";
        const std::string text = TextOf(command);
        ASSERT_FALSE(text.empty());
        ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);  // the writer must reach the folders
        ASSERT_EQ(::mkdir((root_ + "own").c_str(), 0755), 0);
        ASSERT_EQ(::lchown((root_ + "own").c_str(), writer.first, writer.second), 0);
        ASSERT_EQ(::mkdir((root_ + "shared").c_str(), 0755), 0);
        ASSERT_EQ(::lchown((root_ + "shared").c_str(), 0, writer.second), 0);
        ASSERT_EQ(::chmod((root_ + "shared").c_str(), c.folderMode), 0);
        const std::string reached = Lay(c, writer, "report"), twinReached = Lay(c, writer, "twin");
        const auto owners = Owners(root_);

        // 0: written without a box; 1: refused with the command's own box; 2: anything else.
        const std::optional<int> saved = usernamespace::Run(map, [&] {
            desktop.Boxes.clear();
            desktop.AnswerFile(root_ + "shared/report.dat");
            (form.get()->*command.click)();
            if (desktop.Boxes.empty()) return 0;
            const desktop::RecordedBox& box = desktop.Boxes[0];
            return desktop.Boxes.size() == 1 && box.Text == command.error && box.Caption == "Save Error" &&
                           box.Kind == desktop::MB_ICONERROR
                       ? 1
                       : 2;
        });
        if (!saved) GTEST_SKIP() << "this system lets no such user namespace be made here";
        EXPECT_EQ(*saved, c.written ? 0 : 1);

        const std::string bytes = FileBytes(root_ + reached);
        EXPECT_TRUE(bytes == (c.written ? text : c.laid == Laid::OthersDanglingLink ? "" : kOld))
            << reached << " holds " << bytes.size() << " bytes";
        EXPECT_EQ(Owners(root_), owners) << "every entry keeps its owner; nothing is made or left";

        const FileSystemSetting links("protected_symlinks", "1"), files("protected_regular", "2");
        if (!links.Active() || !files.Active()) return;
        const std::optional<int> direct = usernamespace::Run(
            map, [&] { return filetest::WriteDirectly(root_ + "shared/twin.dat", text) ? 0 : 1; });
        ASSERT_TRUE(direct);
        EXPECT_EQ(*direct, c.written ? 0 : 1) << "the direct write of the twin";
        EXPECT_EQ(FileBytes(root_ + twinReached) == text, c.written) << "the direct write of the twin";
    }

    std::string root_;
};

class SaveInOwnIdNamespace
    : public SaveInUserNamespace,
      public ::testing::WithParamInterface<std::tuple<NamespaceSaveCase, SaveCommand>> {};

class SaveInRangeNamespace
    : public SaveInUserNamespace,
      public ::testing::WithParamInterface<std::tuple<NamespaceSaveCase, SaveCommand>> {};

template <typename Test>
std::string CaseName(const ::testing::TestParamInfo<typename Test::ParamType>& info) {
    return "Case" + std::to_string(info.index / std::size(kCommands)) + std::get<1>(info.param).name;
}

}  // namespace

// The writer maps its own user to root, as "unshare --map-root-user" does: under root it is
// "nobody", and root, who owns the folder, shows as the same overflow id as the other user.
TEST_P(SaveInOwnIdNamespace, RefusesWhereADirectWriteIsRefused) {
    const auto& [c, command] = GetParam();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) GTEST_SKIP() << "no user \"nobody\" to run as";
    Check(c, command, Map::Own, {nobody->pw_uid, nobody->pw_gid});
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveInOwnIdNamespace,
                         ::testing::Combine(::testing::ValuesIn(kOwnIdCases), ::testing::ValuesIn(kCommands)),
                         CaseName<SaveInOwnIdNamespace>);

// The namespace maps a range, as a rootless container does, and the writer is its root: the
// overflow id is a mapped user there too, and still stands for every unmapped owner.
TEST_P(SaveInRangeNamespace, RefusesWhereADirectWriteIsRefused) {
    const auto& [c, command] = GetParam();
    Check(c, command, Map::Range, {usernamespace::kRangeStart, usernamespace::kRangeStart});
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveInRangeNamespace,
                         ::testing::Combine(::testing::ValuesIn(kRangeCases), ::testing::ValuesIn(kCommands)),
                         CaseName<SaveInRangeNamespace>);
