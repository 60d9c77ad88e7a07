// Texts that hold file names: the names show as the system encodes file names (UTF-8 here),
// the rest as Latin-1, and the bytes come back unchanged.
#include <QPlainTextEdit>

#include "Fixture.h"
#include "Latin1.h"
#include "Memo.h"

using namespace controls;

namespace {

const std::string kUtf8Name = "Kurve_\xC3\xA4.bmp";  // "Kurve_ä.bmp" in UTF-8
const std::string kLatin1Name = "Kurve_\xE4.bmp";     // not valid UTF-8
const QString kShownName = QString::fromUtf8("Kurve_\xC3\xA4.bmp");

// One case: a label, the raw bytes of the text, the file names that occur inside it, and the
// QString expected on screen.
struct NamedText {
    const char* what;
    std::string text;
    std::vector<std::string> names;
    QString shown;
};

// Bytes inside a listed name are decoded as file names. All other bytes map one to one to Latin-1
// characters, so a two-byte UTF-8 sequence outside a name shows as two characters. The cases cover
// overlapping names (a path and its file name), repeated names, names at both ends, and empty or
// absent names, which are ignored.
std::vector<NamedText> Cases() {
    const std::string path = "/home/user/Bilder/" + kUtf8Name;
    const QString shownPath = "/home/user/Bilder/" + kShownName;
    return {
        {"UTF-8 name", "Image Name: " + kUtf8Name + "\r\nWidth: 5", {kUtf8Name},
         "Image Name: " + kShownName + "\r\nWidth: 5"},
        {"name that is not UTF-8 shows byte for byte", "Invalid image: " + kLatin1Name,
         {kLatin1Name}, QString::fromUtf8("Invalid image: Kurve_\xC3\xA4.bmp")},
        {"no names: Latin-1 throughout", "caf\xC3\xA9 \xB0" "C", {},
         QString::fromUtf8("caf\xC3\x83\xC2\xA9 \xC2\xB0" "C")},
        {"the same bytes outside a listed name stay Latin-1", "\xC3\xA4 " + kUtf8Name,
         {kUtf8Name}, QString::fromUtf8("\xC3\x83\xC2\xA4 ") + kShownName},
        {"a name twice", "File not found: " + path + "\n" + path + " again\xB0", {path},
         "File not found: " + shownPath + "\n" + shownPath + QString::fromUtf8(" again\xC2\xB0")},
        {"a path and its file name part", path + " is " + kUtf8Name, {kUtf8Name, path},
         shownPath + " is " + kShownName},
        {"empty and absent names change nothing", "x\xE9", {"", "absent.bmp"},
         QString::fromUtf8("x\xC3\xA9")},
        {"a name at both ends", kUtf8Name + "-" + kUtf8Name, {kUtf8Name},
         kShownName + "-" + kShownName},
    };
}

}  // namespace

// The conversion must work both ways. The second case shows the same text as the UTF-8 name, yet
// converts back to the Latin-1 bytes, because the names list decides which bytes are restored.
TEST(FileNameText, NamesDecodeAsFileNamesTheRestAsLatin1AndTheBytesComeBack) {
    for (const NamedText& c : Cases()) {
        EXPECT_EQ(ToQtWithFileNames(c.text, c.names), c.shown) << c.what;
        EXPECT_EQ(FromQtWithFileNames(c.shown, c.names), c.text) << c.what;
    }
    EXPECT_EQ(FileNameToQt(kUtf8Name), kShownName);
    EXPECT_EQ(FileNameToQt(kLatin1Name), kShownName) << "undecodable bytes read as Latin-1";
    EXPECT_EQ(FileNameToQt(""), "");
}

// The widget shows line breaks as "\n", and Text() gives them back as "\r\n".
TEST_F(WindowTest, MemoShowsFileNamesAsWrittenAndGivesTheirBytesBack) {
    Memo memo(window.get());
    const std::string info = "Image Name: " + kUtf8Name + "\r\nWidth: 640\r\nHeight: 480\r\n";
    memo.SetText(info, {kUtf8Name});
    EXPECT_EQ(memo.QtMemo()->toPlainText(),
              "Image Name: " + kShownName + "\nWidth: 640\nHeight: 480\n");
    EXPECT_EQ(memo.Text(), info);
    // Without names every byte is one Latin-1 character, as before.
    memo.SetText(info);
    EXPECT_EQ(memo.QtMemo()->toPlainText(),
              QString::fromUtf8("Image Name: Kurve_\xC3\x83\xC2\xA4.bmp\nWidth: 640\nHeight: 480\n"));
    EXPECT_EQ(memo.Text(), info);
    // The names hold only for the text they came with.
    memo.SetText("Image Name: " + kLatin1Name + "\nx", {kLatin1Name});
    EXPECT_EQ(memo.QtMemo()->toPlainText(), "Image Name: " + kShownName + "\nx");
    EXPECT_EQ(memo.Text(), "Image Name: " + kLatin1Name + "\r\nx");
    memo.Clear();
    // The name after the NUL is never reached, so Text() stops at "a".
    memo.SetText(std::string("a\0", 2) + kUtf8Name, {kUtf8Name});
    EXPECT_EQ(memo.Text(), "a") << "the text still ends at a NUL";
}
