/*
 * Builds the inputs that the Qt benchmarks share: a noisy grey test image, a display-less
 * application made once, and BMP files deleted when their owning object is destroyed.
 * BigBitmapFile keeps its file in a function-local static, so the large bitmap is written on first
 * use and removed at program exit. LoadBigPicture reads the engine's picture back from that file,
 * so the engine benchmarks see the same pixels as the form benchmarks.
 */
#include "QtBenchSupport.h"

#include <unistd.h>

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Picture.h"

namespace benchsupport {

QImage GreyGraph(int width, int height) {
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> greys;
    for (int i = 0; i < 256; ++i) greys.push_back(qRgb(i, i, i));
    image.setColorTable(greys);
    std::uint32_t noise = 12345;
    for (int r = 0; r < height; ++r) {
        uchar* line = image.scanLine(r);
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            line[x] = static_cast<uchar>(230 + (noise >> 28));
        }
        // The dark band starts at column (r × 7) % width, so it moves seven columns per row. For
        // example, row 2 at width 8000 starts at column 14.
        const int band = (r * 7) % width;
        for (int x = band; x < band + 3 && x < width; ++x) line[x] = 30;
    }
    return image;
}

void EnsureApplication() {
    if (QApplication::instance()) return;
    // The last argument, 0, leaves an existing QT_QPA_PLATFORM value untouched.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // These are static because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "tracimond-bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the process ends
}

TemporaryBitmapFile::TemporaryBitmapFile(const std::string& tag, const QImage& image)
    : name_("/tmp/tracimond-bench-" + tag + std::to_string(getpid()) + ".bmp") {
    image.save(QString::fromStdString(name_), "BMP");
}

TemporaryBitmapFile::~TemporaryBitmapFile() { std::remove(name_.c_str()); }

namespace {

QImage BigGraph() {
    EnsureApplication();
    // The conversion to RGB888 makes the saved BMP a 24-bit file.
    return GreyGraph(kWidth, kHeight).convertToFormat(QImage::Format_RGB888);
}

}  // namespace

const std::string& BigBitmapFile() {
    static const TemporaryBitmapFile file("", BigGraph());
    return file.Name();
}

void LoadBigPicture(Tracimond& engine, KParameters& p) {
    picture::Picture picture;
    picture.LoadFromFile(BigBitmapFile());
    engine.LoadImage(picture);
    engine.GetParameters(p);
}

}  // namespace benchsupport
