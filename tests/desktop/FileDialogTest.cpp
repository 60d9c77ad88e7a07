// The open and save dialogs list a folder without reading any file in it. The fixtures hold
// pipes without a writer (a read, even the open for reading, waits for good) and a regular
// file whose name gives no type but whose first bytes would; a watch on the folder reports
// every open of an entry. A blocked step cannot fail from its own thread, so a watchdog ends
// the test program instead of letting it hang.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FileDialog.h"
#include "NameOnlyFileIconProvider.h"
#include "TemporaryFolder.h"
#include "Watchdog.h"

using namespace desktop;

namespace {

// The names of the folder's entries that were opened since the last call.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& folder)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Works() const { return fd_ >= 0; }
    // The names, one per line: empty when nothing was opened.
    std::string Opened() {
        std::string names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if (event->len > 0) names += std::string(event->name) + "\n";  // not the folder
                p += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int fd_;
};

enum class Kind { Pipe, File, Folder };

struct Entry {
    const char* name;
    Kind kind;
    const char* bytes;     // a file's contents
    const char* mimeType;  // what the type column names: the type by name, or none
};

const Entry kEntries[] = {
    {"x.bmp", Kind::Pipe, "", nullptr},
    {"pipe", Kind::Pipe, "", nullptr},
    {"notes", Kind::File, "%PDF-1.4\n", "application/octet-stream"},  // not "PDF document"
    {"graph.bmp", Kind::File, "BM", "image/bmp"},
    {"scan.xml", Kind::File, "<?xml version=\"1.0\"?>\r\n", "application/xml"},
    {"older scans", Kind::Folder, "", nullptr},
};

class Folder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        for (const Entry& e : kEntries) {
            const std::string path = Path(e.name);
            switch (e.kind) {
                case Kind::Pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); break;
                case Kind::File: std::ofstream(path, std::ios::binary) << e.bytes; break;
                case Kind::Folder: ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); break;
            }
        }
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    QString QtPath(const std::string& name) const { return QString::fromStdString(Path(name)); }
    TemporaryFolder folder_{"tracimond-listing"};
    const std::string dir_ = folder_.Path();
};

QString Expected(const Entry& e) {
    if (e.kind == Kind::Folder) return "Folder";
    if (!e.mimeType) return "Unknown";
    const QMimeType mime = QMimeDatabase().mimeTypeForName(e.mimeType);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

// Shows the dialog without a loop of its own and waits until its model has taken in the
// listing of folder (the updates come before the end of the listing); null without a model.
QFileSystemModel* ShowListing(FileDialog& dialog, const QString& folder) {
    QFileDialog& qt = dialog.QtDialog();
    auto* model = qt.findChild<QFileSystemModel*>();
    if (!model) return nullptr;
    QObject listening;
    bool loaded = false;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &listening,
                     [&](const QString& path) { loaded = loaded || path == folder; });
    qt.show();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!loaded && std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(loaded) << "the dialog never listed " << folder.toStdString();
    QCoreApplication::processEvents();
    return model;
}

}  // namespace

TEST_F(Folder, TheWatchSeesAReadOfAnEntry) {
    OpenWatch watch(dir_);
    ASSERT_TRUE(watch.Works());
    std::ifstream(Path("notes")).get();
    EXPECT_EQ(watch.Opened().rfind("notes\n", 0), 0u);
}

TEST_F(Folder, TypesAndIconsComeFromNamesAndKindsAlone) {
    OpenWatch watch(dir_);
    ASSERT_TRUE(watch.Works());
    NameOnlyFileIconProvider icons;
    for (const Entry& e : kEntries) {
        const QFileInfo info(QtPath(e.name));
        Watchdog watchdog(std::string("describing ") + e.name);
        EXPECT_EQ(icons.type(info), Expected(e)) << e.name;
        EXPECT_FALSE(icons.icon(info).isNull()) << e.name;
    }
    EXPECT_EQ(icons.type(QFileInfo("/")), "Drive");
    EXPECT_EQ(watch.Opened(), "");
}

TEST_F(Folder, OpenAndSaveDialogsListItWithoutOpeningAFile) {
    const struct {
        bool save;
        FileDialogOptions options;
        std::vector<std::string> shown;  // what the filter lets through, and the proposed name
    } cases[] = {
        {false, {"Bitmaps (*.bmp)|*.bmp", "", false, "", Path("x.bmp")},
         {"x.bmp", "graph.bmp", "older scans"}},
        {true, {"Scan File (*.xml)|*.xml", "*.xml", true, "", Path("pipe")},
         {"pipe", "scan.xml", "older scans"}},
    };
    for (const auto& c : cases) {
        OpenWatch watch(dir_);
        ASSERT_TRUE(watch.Works());
        Watchdog watchdog(c.save ? "the save dialog" : "the open dialog");
        FileDialog dialog(nullptr, c.options, c.save);
        QFileSystemModel* model = ShowListing(dialog, QString::fromStdString(dir_));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->rowCount(model->index(QString::fromStdString(dir_))),
                  static_cast<int>(c.shown.size()));
        for (const std::string& name : c.shown) {
            const QModelIndex row = model->index(QtPath(name));
            ASSERT_TRUE(row.isValid()) << name;
            for (const Entry& e : kEntries) {
                if (name == e.name) {
                    EXPECT_EQ(model->type(row), Expected(e)) << name;
                }
            }
        }
        dialog.QtDialog().reject();
        EXPECT_EQ(watch.Opened(), "") << (c.save ? "save" : "open");
    }
}

TEST(FileDialog, SaveDialogInProcListsItAndTheWindowGoesOn) {
    // As root, a read of /proc/kmsg waits for the next kernel message.
    const int kmsg = ::open("/proc/kmsg", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (kmsg < 0) GTEST_SKIP() << "/proc/kmsg cannot be opened (needs root)";
    ::close(kmsg);
    Watchdog watchdog("the save dialog in /proc");
    FileDialog dialog(nullptr, {"Scan File (*.xml)|*.xml", "*.xml", true, "", "/proc/test"}, true);
    QFileSystemModel* model = ShowListing(dialog, "/proc");
    ASSERT_NE(model, nullptr);
    EXPECT_GT(model->rowCount(model->index("/proc")), 0);
    EXPECT_EQ(dialog.QtDialog().directory().absolutePath(), "/proc");
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
    dialog.QtDialog().reject();
}
