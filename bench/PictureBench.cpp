// Pictures on the platform side: the engine's copy of an 8-bit picture against the same
// picture in 24 bits, the image control's repaint of a large picture against a small one,
// and loading a large bitmap file against Qt's decoding alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Image.h"
#include "Picture.h"
#include "Ratios.h"
#include "Tracimo.h"

namespace {

constexpr int kWidth = 8000;
constexpr int kHeight = 6000;

// A grey ground with a little noise and a dark band, as an 8-bit picture with a grey palette.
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
        const int band = (r * 7) % width;
        for (int x = band; x < band + 3 && x < width; ++x) line[x] = 30;
    }
    return image;
}

const picture::Picture& Picture8() {
    static const picture::Picture p = picture::Picture::FromImage(GreyGraph(kWidth, kHeight));
    return p;
}

const picture::Picture& Picture24() {
    static const picture::Picture p =
        picture::Picture::FromImage(GreyGraph(kWidth, kHeight).convertToFormat(QImage::Format_BGR888));
    return p;
}

void LoadEngine(benchmark::State& state, const picture::Picture& p) {
    for (auto _ : state) {
        auto engine = std::make_unique<Tracimond>();
        benchmark::DoNotOptimize(engine->LoadImage(p));
        benchmark::ClobberMemory();
    }
}

void BM_LoadPicture8(benchmark::State& state) { LoadEngine(state, Picture8()); }
void BM_LoadPicture24(benchmark::State& state) { LoadEngine(state, Picture24()); }

// The widgets need an application; the bench runs without a display.
void EnsureApplication() {
    if (QApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "tracimond-bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the process ends
}

// A repaint of the image control at the window's usual size, after a first paint.
void Repaint(benchmark::State& state, int width, int height) {
    EnsureApplication();
    QWidget window;
    window.resize(992, 639);
    controls::Image image(&window);
    image.SetBounds(0, 0, 992, 639);
    image.SetPicture(picture::Picture::FromImage(GreyGraph(width, height).convertToFormat(QImage::Format_BGR888)));
    window.show();
    QApplication::processEvents();
    image.Widget()->repaint();
    for (auto _ : state) {
        image.Widget()->repaint();
        benchmark::ClobberMemory();
    }
}

void BM_Paint48mp(benchmark::State& state) { Repaint(state, kWidth, kHeight); }
void BM_Paint800k(benchmark::State& state) { Repaint(state, 800, 600); }

// A 24-bit BMP file of 8000 x 6000 pixels, removed when the bench ends.
class BigBitmapFile {
public:
    BigBitmapFile() : name_("/tmp/tracimond-bench-" + std::to_string(getpid()) + ".bmp") {
        EnsureApplication();
        GreyGraph(kWidth, kHeight).convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(name_), "BMP");
    }
    ~BigBitmapFile() { std::remove(name_.c_str()); }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

const std::string& BigFile() {
    static const BigBitmapFile file;
    return file.Name();
}

void BM_LoadFromFile48mp(benchmark::State& state) {
    const std::string& name = BigFile();
    for (auto _ : state) {
        picture::Picture p;
        p.LoadFromFile(name);
        benchmark::DoNotOptimize(p.Width());
    }
}

void BM_QtDecode48mp(benchmark::State& state) {
    const QString name = QString::fromStdString(BigFile());
    QImageReader::setAllocationLimit(1024);
    for (auto _ : state) {
        QImageReader reader(name, "bmp");
        QImage image = reader.read();
        benchmark::DoNotOptimize(image.width());
    }
}

}  // namespace

BENCHMARK(BM_LoadPicture8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPicture24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint48mp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint800k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile48mp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtDecode48mp)->Unit(benchmark::kMillisecond);

TRACIMOND_RATIO(load8_vs_load24, "BM_LoadPicture8", "BM_LoadPicture24");
TRACIMOND_RATIO(paint_48mp_vs_800k, "BM_Paint48mp", "BM_Paint800k");
TRACIMOND_RATIO(picture_load_48mp_vs_decode, "BM_LoadFromFile48mp", "BM_QtDecode48mp");
