/*
 * Converts 8-bit strings to Qt's UTF-16 and back with one Latin-1 character per byte, except that
 * listed file names go through the system's file-name encoding. ShownNames pairs each name's bytes
 * with its shown form; both file-name conversions scan their input, take the longest name matching
 * at each position and copy the stretches between matches as Latin-1.
 */
#include "Latin1.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>

namespace controls {
namespace {

// The listed names with their shown form, longest first, empty ones dropped.
struct ShownName {
    std::string bytes;
    QString shown;
};

// The stable sort by byte length makes the first match found at a position the longest, e.g.
// "dir/a.bmp" is tried before "a.bmp".
std::vector<ShownName> ShownNames(const std::vector<std::string>& fileNames) {
    std::vector<ShownName> names;
    for (const std::string& name : fileNames)
        if (!name.empty()) names.push_back(ShownName{name, FileNameToQt(name)});
    std::stable_sort(names.begin(), names.end(), [](const ShownName& a, const ShownName& b) {
        return a.bytes.size() > b.bytes.size();
    });
    return names;
}

void AppendLatin1(std::string& out, QStringView text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // A character above 0xFF has no byte and becomes '?'.
        out.push_back(u <= 0xFF ? static_cast<char>(static_cast<unsigned char>(u)) : '?');
    }
}

}  // namespace

QString ToQt(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    AppendLatin1(out, text);
    return out;
}

bool IsLatin1(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF) return false;
    return true;
}

QString FileNameToQt(const std::string& fileName) {
    const QByteArray bytes = QByteArray::fromStdString(fileName);
    const QString decoded = QFile::decodeName(bytes);
    // The decoded form is kept only when encoding it back yields the same bytes; otherwise each
    // byte shows as its own Latin-1 character.
    return QFile::encodeName(decoded) == bytes ? decoded : ToQt(fileName);
}

QString ToQtWithFileNames(const std::string& text, const std::vector<std::string>& fileNames) {
    const std::vector<ShownName> names = ShownNames(fileNames);
    if (names.empty()) return ToQt(text);
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    std::size_t plain = 0;  // start of the Latin-1 run not yet written
    std::size_t i = 0;
    // Without a match only one byte advances; after a match the scan jumps past the whole name, so
    // matches never overlap.
    while (i < text.size()) {
        const auto hit = std::find_if(names.begin(), names.end(), [&](const ShownName& n) {
            return text.compare(i, n.bytes.size(), n.bytes) == 0;
        });
        if (hit == names.end()) {
            ++i;
            continue;
        }
        out += QString::fromLatin1(text.data() + plain, static_cast<qsizetype>(i - plain));
        out += hit->shown;
        i += hit->bytes.size();
        plain = i;
    }
    out += QString::fromLatin1(text.data() + plain, static_cast<qsizetype>(text.size() - plain));
    return out;
}

std::string FromQtWithFileNames(const QString& text, const std::vector<std::string>& fileNames) {
    std::vector<ShownName> names = ShownNames(fileNames);
    // Re-sorted by shown length, since a decoded name can be shorter than its bytes.
    std::stable_sort(names.begin(), names.end(), [](const ShownName& a, const ShownName& b) {
        return a.shown.size() > b.shown.size();
    });
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    const QStringView view(text);
    qsizetype plain = 0;
    qsizetype i = 0;
    while (i < view.size()) {
        const auto hit = std::find_if(names.begin(), names.end(), [&](const ShownName& n) {
            // An empty shown form would match everywhere without advancing i, so it is skipped.
            return !n.shown.isEmpty() && view.sliced(i).startsWith(n.shown);
        });
        if (hit == names.end()) {
            ++i;
            continue;
        }
        AppendLatin1(out, view.sliced(plain, i - plain));
        out += hit->bytes;
        i += hit->shown.size();
        plain = i;
    }
    AppendLatin1(out, view.sliced(plain));
    return out;
}

}  // namespace controls
