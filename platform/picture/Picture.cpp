#include "Picture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "LargeBlock.h"
#include "RegularFile.h"

namespace picture {
namespace {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN,
              "32-bit rows are handed over as Qt's RGB32, blue first in memory");

// Qt's ceiling on what one read may allocate, in megabytes, for a picture of maxPixels in the
// widest pixels a reader gives: four channels of 16 bits (a BMP needs at most half of that).
int AllocationLimitMb(std::int64_t maxPixels) {
    return static_cast<int>(maxPixels * 8 / (1024 * 1024)) + 64;
}

// Qt's allocation ceiling raised for the reads of one picture, and put back after them, so
// that every picture within our own ceiling decodes whatever was read before, and the other
// readers of the program keep theirs.
class AllocationLimitScope {
public:
    explicit AllocationLimitScope(int megabytes) : previous_(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimitScope() { QImageReader::setAllocationLimit(previous_); }
    AllocationLimitScope(const AllocationLimitScope&) = delete;
    AllocationLimitScope& operator=(const AllocationLimitScope&) = delete;

private:
    int previous_;
};

std::string TooLarge(const std::string& what, std::int64_t w, std::int64_t h) {
    return what + " is too large to open (" + std::to_string(w) + " x " + std::to_string(h) +
           " pixels)";
}

// Decodes the reader's picture; one whose header declares more than maxPixels is refused as
// too large before anything is decoded. Null when the reader cannot decode it.
QImage ReadWithin(QImageReader& reader, std::int64_t maxPixels, const std::string& what) {
    const QSize size = reader.size();
    if (size.isValid() && std::int64_t(size.width()) * size.height() > maxPixels)
        throw EInvalidGraphic(TooLarge(what, size.width(), size.height()));
    const AllocationLimitScope limit(AllocationLimitMb(maxPixels));
    return reader.read();
}

std::uint32_t U32(const unsigned char* p) {
    return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

// A colour as Pixel gives it: red in bits 0-7, green 8-15, blue 16-23.
std::uint32_t ToColour(QRgb c) {
    return std::uint32_t(qRed(c)) | (std::uint32_t(qGreen(c)) << 8) | (std::uint32_t(qBlue(c)) << 16);
}

inline void PutBgr(std::uint8_t* at, std::uint32_t colour) {
    at[0] = static_cast<std::uint8_t>(colour >> 16);
    at[1] = static_cast<std::uint8_t>(colour >> 8);
    at[2] = static_cast<std::uint8_t>(colour);
}

// The palette colours of pixels from..width-1 of a row, as BGR bytes. Each pixel's four bytes
// are stored whole: the fourth is overwritten by the next pixel, and the last pixel stores only
// its three, so no pixel needs a test of its own.
template <class IndexOf>
void PutPaletteRow(std::uint8_t* bgr, const std::uint32_t* colours, int from, int width, IndexOf indexOf) {
    if (from >= width) return;
    int x = from;
    for (; x + 1 < width; ++x) std::memcpy(bgr + 3 * x, colours + indexOf(x), 4);
    std::memcpy(bgr + 3 * x, colours + indexOf(x), 3);
}

// The size the header declares and the bytes the pixel rows need (0 when compressed or
// unknown), read before anything is decoded.
struct DeclaredSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t dataEnd = 0;
};

DeclaredSize ReadDeclaredSize(const QByteArray& head) {
    DeclaredSize d;
    const auto* p = reinterpret_cast<const unsigned char*>(head.constData());
    if (head.size() < 26) return d;
    const std::uint32_t offBits = U32(p + 10);
    const std::uint32_t infoSize = U32(p + 14);
    std::int64_t bits = 0;
    std::uint32_t compression = 0;
    if (infoSize == 12) {
        d.width = p[18] | (p[19] << 8);
        d.height = p[20] | (p[21] << 8);
        bits = p[24] | (p[25] << 8);
    } else if (infoSize >= 16 && head.size() >= 30) {
        d.width = std::llabs(static_cast<std::int32_t>(U32(p + 18)));
        d.height = std::llabs(static_cast<std::int32_t>(U32(p + 22)));
        bits = p[28] | (p[29] << 8);
        if (infoSize >= 20 && head.size() >= 34) compression = U32(p + 30);
    }
    if ((compression == 0 || compression == 3 || compression == 6) && bits > 0 && bits <= 32) {
        const std::int64_t rowBytes = ((d.width * bits + 31) / 32) * 4;
        // A declared size of up to 2^31 by 2^31 pixels must not overflow the end offset.
        const std::int64_t room = std::numeric_limits<std::int64_t>::max() - offBits;
        d.dataEnd = d.height != 0 && rowBytes > room / d.height
                        ? std::numeric_limits<std::int64_t>::max()
                        : static_cast<std::int64_t>(offBits) + rowBytes * d.height;
    }
    return d;
}

// Pixels in the layout the code promises the engine.
QImage ForCode(QImage image, int code) {
    if (code == 6) return image.convertToFormat(QImage::Format_BGR888);
    if (code == 7 && image.format() != QImage::Format_RGB32 &&
        image.format() != QImage::Format_ARGB32)
        return image.convertToFormat(QImage::Format_ARGB32);
    return image;
}

enum class ReadResult { Ok, Failed, TooLarge };

// The whole file, its name handed to the system byte for byte. A file bigger than the
// largest picture we take (maxPixels) can hold is not read at all.
// The file goes into a large block, which asks for huge pages, so the first touch of a large
// file's bytes is cheap; `bytes` refers to the block without copying it.
ReadResult ReadFileBytes(const std::string& fileName, std::int64_t maxPixels, LargeBlock& block,
                         QByteArray& bytes) {
    const std::int64_t maxFileBytes = maxPixels * 4 + (1 << 20);
    struct stat st {};
    const int fd = OpenRegularFile(fileName, st);
    if (fd < 0) return ReadResult::Failed;
    if (st.st_size > maxFileBytes) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    if (!block.Resize(static_cast<std::size_t>(st.st_size))) {
        ::close(fd);
        throw std::bad_alloc();
    }
    const qsizetype size = static_cast<qsizetype>(st.st_size);
    qsizetype done = 0;
    bool ok = true;
    while (done < size) {
        const ssize_t n = ::read(fd, block.data() + done, static_cast<std::size_t>(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;  // the file shrank meanwhile: take what is there
            break;
        }
        done += n;
    }
    ::close(fd);
    bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(block.data()), done);
    return ok ? ReadResult::Ok : ReadResult::Failed;
}

enum class PictureKind { Bitmap, NotABitmap, Unknown };

// A file name as the messages show it: decoded as the system encodes file names, in the
// 8-bit text the messages are made of.
std::string ShownName(const std::string& fileName) {
    return QFile::decodeName(QByteArray::fromStdString(fileName)).toLatin1().toStdString();
}

// The extension of the name's last part, with its dot ("" when there is none).
std::string ExtensionOf(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return fileName.substr(dot);
}

PictureKind KindOfExtension(const std::string& fileName) {
    std::string extension = ExtensionOf(fileName);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension == ".bmp") return PictureKind::Bitmap;
    if (extension == ".ico" || extension == ".wmf" || extension == ".emf") return PictureKind::NotABitmap;
    return PictureKind::Unknown;
}

// A regular file that opens for reading.
bool IsReadableFile(const std::string& fileName) {
    struct stat st {};
    const int fd = OpenRegularFile(fileName, st);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

Picture::Picture(QImage image, int code) : image_(std::move(image)), code_(code) { MakePalette(); }

void Picture::LoadFromFile(const std::string& fileName) { LoadFromFile(fileName, MaxPixels); }

void Picture::LoadFromFile(const std::string& fileName, std::int64_t maxPixels) {
    const PictureKind kind = KindOfExtension(fileName);
    switch (kind) {
    case PictureKind::Unknown: {
        const std::string extension = ExtensionOf(fileName);
        throw EInvalidGraphic("The picture " + ShownName(fileName) + " is of no known kind: " +
                              (extension.empty() ? std::string("its name has no extension")
                                                 : "the extension \"" + extension + "\" is not " +
                                                       "one of .bmp, .ico, .wmf, .emf"));
    }
    case PictureKind::NotABitmap:
        // Shown only as a bitmap, such a picture has no pixels; the file must still be there.
        if (!IsReadableFile(fileName))
            throw EInvalidGraphic("Cannot open the picture " + ShownName(fileName));
        *this = Picture();
        return;
    case PictureKind::Bitmap:
        break;
    }
    try {
        LoadBitmap(fileName, std::clamp<std::int64_t>(maxPixels, 0, MaxPixels));
    } catch (const std::bad_alloc&) {
        throw EInvalidGraphic("The picture " + ShownName(fileName) + " is too large to open");
    }
}

void Picture::LoadBitmap(const std::string& fileName, std::int64_t maxPixels) {
    LargeBlock block;
    QByteArray bytes;
    switch (ReadFileBytes(fileName, maxPixels, block, bytes)) {
    case ReadResult::Failed:
        throw EInvalidGraphic("Cannot open the picture " + ShownName(fileName));
    case ReadResult::TooLarge:
        throw EInvalidGraphic("The picture " + ShownName(fileName) + " is too large to open");
    case ReadResult::Ok:
        break;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int code = BmpPixelFormatCode(data, static_cast<std::size_t>(bytes.size()));
    if (code < 0) throw EInvalidGraphic("The file " + ShownName(fileName) + " is not a bitmap picture");
    const DeclaredSize declared = ReadDeclaredSize(bytes);
    if (declared.width * declared.height > maxPixels)
        throw EInvalidGraphic(TooLarge("The picture " + ShownName(fileName), declared.width, declared.height));
    if (declared.dataEnd > bytes.size())
        throw EInvalidGraphic("The picture " + ShownName(fileName) + " is damaged: its pixels are cut short");

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoTransform(false);
    QImage image = ReadWithin(reader, maxPixels, "The picture " + ShownName(fileName));
    if (image.isNull())
        throw EInvalidGraphic("The picture " + ShownName(fileName) + " cannot be read: " +
                              reader.errorString().toLatin1().toStdString());
    QImage converted = ForCode(std::move(image), code);
    if (converted.isNull())
        throw EInvalidGraphic(TooLarge("The picture " + ShownName(fileName), declared.width, declared.height));
    image_ = std::move(converted);
    code_ = code;
    MakePalette();
}

Picture Picture::FromImage(const QImage& image) {
    try {
        return Convert(image);
    } catch (const std::bad_alloc&) {
        throw EInvalidGraphic(TooLarge("The picture", image.width(), image.height()));
    }
}

std::optional<Picture> Picture::FromEncoded(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);  // the kind from the bytes themselves
    reader.setAutoTransform(false);
    QImage image;
    try {
        image = ReadWithin(reader, MaxPixels, "The picture");
    } catch (const std::bad_alloc&) {
        throw EInvalidGraphic("The picture is too large to open");
    }
    if (image.isNull()) return std::nullopt;
    return FromImage(image);
}

Picture Picture::Convert(const QImage& image) {
    if (image.isNull()) return Picture();
    if (std::int64_t(image.width()) * image.height() > MaxPixels)
        throw EInvalidGraphic(TooLarge("The picture", image.width(), image.height()));
    int code = 8;
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        code = 1;
        break;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        code = 3;
        break;
    case QImage::Format_RGB555:
        code = 4;
        break;
    case QImage::Format_RGB16:
        code = 5;
        break;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        code = 6;
        break;
    default:
        if (image.depth() == 24) code = 6;
        if (image.depth() == 32) code = 7;
        break;
    }
    QImage converted = ForCode(image, code);
    if (converted.isNull())
        throw EInvalidGraphic(TooLarge("The picture", image.width(), image.height()));
    return Picture(std::move(converted), code);
}

int Picture::Width() const { return image_.width(); }
int Picture::Height() const { return image_.height(); }

const std::uint8_t* Picture::ScanLine(int row) const {
    if ((code_ != 6 && code_ != 7) || row < 0 || row >= image_.height()) return nullptr;
    return image_.constScanLine(row);
}

void Picture::MakePalette() {
    palette_.clear();
    paletteBgr_.clear();
    pairs_.reset();
    const QImage::Format format = image_.format();
    if (format != QImage::Format_Mono && format != QImage::Format_MonoLSB && format != QImage::Format_Indexed8)
        return;
    const QList<QRgb> table = image_.colorTable();
    palette_.assign(256, 0);
    for (qsizetype i = 0; i < table.size() && i < 256; ++i)
        palette_[static_cast<std::size_t>(i)] = ToColour(table[i]);
    paletteBgr_.assign(256, 0);
    for (std::size_t i = 0; i < 256; ++i) PutBgr(reinterpret_cast<std::uint8_t*>(&paletteBgr_[i]), palette_[i]);
    // The pair table pays for its building only on larger pictures.
    constexpr std::int64_t kPairTablePixels = 1 << 18;
    if (format != QImage::Format_Indexed8 || std::int64_t(image_.width()) * image_.height() < kPairTablePixels)
        return;
    auto pairs = std::make_shared<std::vector<std::uint64_t>>(65536);
    for (std::size_t i = 0; i < pairs->size(); ++i)
        (*pairs)[i] = paletteBgr_[i & 255] | (std::uint64_t(paletteBgr_[i >> 8]) << 24);
    pairs_ = std::move(pairs);
}

std::uint32_t Picture::Pixel(int x, int row) const {
    if (x < 0 || row < 0 || x >= image_.width() || row >= image_.height()) return 0;
    const uchar* line = image_.constScanLine(row);
    switch (image_.format()) {
    case QImage::Format_Mono:
        return palette_[(line[x >> 3] >> (7 - (x & 7))) & 1];
    case QImage::Format_MonoLSB:
        return palette_[(line[x >> 3] >> (x & 7)) & 1];
    case QImage::Format_Indexed8:
        return palette_[line[x]];
    default:
        return ToColour(image_.pixel(x, row));
    }
}

void Picture::PixelRow(int row, std::uint8_t* bgr) const {
    const int width = image_.width();
    if (row < 0 || row >= image_.height()) {
        std::memset(bgr, 0, 3 * static_cast<std::size_t>(width));
        return;
    }
    const uchar* line = image_.constScanLine(row);
    const std::uint32_t* colours = paletteBgr_.data();
    switch (image_.format()) {
    case QImage::Format_Mono:
        PutPaletteRow(bgr, colours, 0, width, [line](int x) { return (line[x >> 3] >> (7 - (x & 7))) & 1; });
        return;
    case QImage::Format_MonoLSB:
        PutPaletteRow(bgr, colours, 0, width, [line](int x) { return (line[x >> 3] >> (x & 7)) & 1; });
        return;
    case QImage::Format_Indexed8: {
        // Eight pixels at a time: four pairs of six bytes, stored as three words of eight.
        const std::uint64_t* pairs = pairs_ ? pairs_->data() : nullptr;
        int x = 0;
        for (; pairs && x + 8 <= width; x += 8) {
            std::uint64_t indices;
            std::memcpy(&indices, line + x, 8);
            const std::uint64_t p0 = pairs[indices & 0xFFFF], p1 = pairs[(indices >> 16) & 0xFFFF];
            const std::uint64_t p2 = pairs[(indices >> 32) & 0xFFFF], p3 = pairs[indices >> 48];
            const std::uint64_t first = p0 | (p1 << 48), second = (p1 >> 16) | (p2 << 32),
                                third = (p2 >> 32) | (p3 << 16);
            std::memcpy(bgr + 3 * x, &first, 8);
            std::memcpy(bgr + 3 * x + 8, &second, 8);
            std::memcpy(bgr + 3 * x + 16, &third, 8);
        }
        PutPaletteRow(bgr, colours, x, width, [line](int i) { return line[i]; });
        return;
    }
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        // Blue, green, red, alpha in memory; the alpha is dropped as Pixel drops it.
        for (int x = 0; x < width; ++x) std::memcpy(bgr + 3 * x, line + 4 * x, 3);
        return;
    default:
        PictureSource::PixelRow(row, bgr);
        return;
    }
}

}  // namespace picture
