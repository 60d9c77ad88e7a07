// What the benchmarks of the Qt layers share: an application without a display, a large
// graph picture and a bitmap file of it.
#pragma once

#include <QImage>
#include <string>

#include "KParameters.h"
#include "Tracimo.h"

namespace benchsupport {

// The size of the large pictures: 48 megapixels.
constexpr int kWidth = 8000;
constexpr int kHeight = 6000;

// A grey ground with a little noise and a dark band, as an 8-bit picture with a grey palette.
QImage GreyGraph(int width, int height);

// Creates the application object once, on the offscreen platform unless another is chosen.
void EnsureApplication();

// A BMP file of the image in the temporary folder, its name marked with tag and the process,
// removed with the object.
class TemporaryBitmapFile {
public:
    TemporaryBitmapFile(const std::string& tag, const QImage& image);
    ~TemporaryBitmapFile();
    TemporaryBitmapFile(const TemporaryBitmapFile&) = delete;
    TemporaryBitmapFile& operator=(const TemporaryBitmapFile&) = delete;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

// A 24-bit BMP file of kWidth x kHeight pixels, written on first use and removed when the
// benchmark program ends.
const std::string& BigBitmapFile();

// The engine holding the picture of BigBitmapFile(); p receives the engine's parameters.
void LoadBigPicture(Tracimond& engine, KParameters& p);

}  // namespace benchsupport
