// PNG files in memory, and the clipboard contents through which other programs hand them over.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace pngtest {

inline QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG whose header declares width x height pixels and whose pixels are those of a far
// smaller picture: only a reader that trusts the header before decoding can tell its size.
inline QByteArray PngClaiming(std::uint32_t width, std::uint32_t height) {
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::white);
    QByteArray bytes = Png(small);
    // The signature (8 bytes), then the IHDR chunk: length, type, width, height, ..., CRC.
    auto put32 = [&bytes](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    put32(16, width);
    put32(20, height);
    std::uint32_t crc = 0xFFFFFFFFu;  // over the chunk's type and data, 17 bytes
    for (int i = 12; i < 29; ++i) {
        crc ^= static_cast<std::uint8_t>(bytes[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put32(29, ~crc);
    return bytes;
}

// Another program's picture as the window system's clipboard hands it over: PNG bytes, and a
// picture decoded from them when one is asked for, under Qt's allocation limit of the moment.
class OtherProgramsPicture : public QMimeData {
public:
    explicit OtherProgramsPicture(const QByteArray& png) { setData("image/png", png); }
    QStringList formats() const override { return {"image/png", "application/x-qt-image"}; }
    bool hasFormat(const QString& format) const override { return formats().contains(format); }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        if (format == "application/x-qt-image") return QImage::fromData(data("image/png"), "PNG");
        return QMimeData::retrieveData(format, type);
    }
};

}  // namespace pngtest
