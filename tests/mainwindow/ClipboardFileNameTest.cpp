// The parameter block on the clipboard names the scanned picture as the system spells file
// names, on every road that copies it; every other byte stays Latin-1, and the bytes that
// Save Data writes stay as they are.
#include <QDir>
#include <functional>

#include "Latin1.h"
#include "PictureFixture.h"

namespace {

const std::string kFolder = "j\xC3\xBCrgen";  // "jürgen" as this system (UTF-8) names files
// A typed label whose Latin-1 bytes would read as "ü" in UTF-8; it must show as typed.
const std::string kLabel = "T \xB0" "C \xC3\xBC";

class ClipboardFileName : public PictureFormTest {
protected:
    // A picture in the folder kFolder with a line across it, calibrated, its whole area to scan.
    void OpenPicture() {
        ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromStdString(kFolder)));
        path = WriteBmp(kFolder + "/Grafik.bmp", 6, 5,
                        [](int, int row) -> std::uint32_t { return row == 2 ? 0x000000 : 0xFFFFFF; });
        Show();
        Open(path);
        ASSERT_TRUE(form->HasEngine);
        KParameters& p = form->Parameters;
        p.coordinates = KCoordinates{0, 0, 5, 4, 0.0, 0.0, 5.0, 4.0, 0, 0, 5, 4};
        p.labels.x = kLabel;
        p.firstline_labels = false;
    }

    std::string path;
};

struct Road {
    const char* name;
    std::function<void(TfrmTracimond&)> copy;
};

const Road kRoads[] = {
    {"the copy after a scan",
     [](TfrmTracimond& f) {
         f.Parameters.program.copy_clipboard = true;
         f.btnScan->Click();
         f.Parameters.program.copy_clipboard = false;
     }},
    {"Copy Data", [](TfrmTracimond& f) { f.btnCopy->Click(); }},
    {"Copy Selection",
     [](TfrmTracimond& f) {
         f.btnTableAll->Click();
         f.btnTableCopy->Click();
     }},
};

}  // namespace

TEST_F(ClipboardFileName, TheParameterBlockNamesThePictureAsTheSystemSpellsIt) {
    OpenPicture();
    const QString shownPath = QFile::decodeName(QByteArray::fromStdString(path));
    ASSERT_TRUE(shownPath.contains(QString::fromUtf8("/j\xC3\xBCrgen/Grafik.bmp")));
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        form->Parameters.program.include_parameters = true;
        desktop.Clipboard.clear();
        road.copy(*form);
        ASSERT_TRUE(desktop.Boxes.empty()) << desktop.Boxes[0].Text;
        ASSERT_GT(form->DataRowCount, 0);
        EXPECT_EQ(desktop.Clipboard.rfind("file_path;" + path + "\r\n", 0), 0u) << "the bytes stay";
        EXPECT_EQ(desktop.ClipboardFileNames, std::vector<std::string>{path});
        const QString shown = controls::ToQtWithFileNames(desktop.Clipboard, desktop.ClipboardFileNames);
        EXPECT_TRUE(shown.startsWith("file_path;" + shownPath + "\r\n")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("\r\nx;" + QString::fromLatin1(kLabel.c_str()) + "\r\n"))
            << "the rest stays Latin-1";

        // Without the block the text holds no file name.
        form->Parameters.program.include_parameters = false;
        road.copy(*form);
        EXPECT_EQ(desktop.Clipboard.find("file_path"), std::string::npos);
        EXPECT_TRUE(desktop.ClipboardFileNames.empty());
    }

    // Save Data writes the bytes of the same text.
    form->Parameters.program.include_parameters = true;
    form->btnCopy->Click();
    const std::string saved = QFile::encodeName(folder.filePath("points.txt")).toStdString();
    desktop.AnswerFile(saved);
    form->btnSaveData->Click();
    std::ifstream in(saved, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, desktop.Clipboard);
    EXPECT_EQ(bytes.rfind("file_path;" + path + "\r\n", 0), 0u);
}
