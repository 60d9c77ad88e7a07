// Pictures on the platform side: the engine's copy of an 8-bit picture against the same
// picture in 24 bits, the image control's repaint of a large picture against a small one,
// and loading a large bitmap file against Qt's decoding alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "Image.h"
#include "Picture.h"
#include "QtBenchSupport.h"
#include "Ratios.h"
#include "Tracimo.h"

namespace {

using namespace benchsupport;

// GreyGraph yields an 8-bit indexed image, and this picture is built once, on the first call.
const picture::Picture& Picture8() {
    static const picture::Picture p = picture::Picture::FromImage(GreyGraph(kWidth, kHeight));
    return p;
}

const picture::Picture& Picture24() {
    // The same graph converted to 24-bit BGR, so the two pictures differ only in their pixel
    // format.
    static const picture::Picture p =
        picture::Picture::FromImage(GreyGraph(kWidth, kHeight).convertToFormat(QImage::Format_BGR888));
    return p;
}

void LoadEngine(benchmark::State& state, const picture::Picture& p) {
    for (auto _ : state) {
        // A fresh engine each iteration, so each LoadImage copies into new memory.
        auto engine = std::make_unique<Tracimond>();
        benchmark::DoNotOptimize(engine->LoadImage(p));
        benchmark::ClobberMemory();
    }
}

void BM_LoadPicture8(benchmark::State& state) { LoadEngine(state, Picture8()); }
void BM_LoadPicture24(benchmark::State& state) { LoadEngine(state, Picture24()); }

// A repaint of the image control at the window's usual size, after a first paint.
void Repaint(benchmark::State& state, int width, int height) {
    EnsureApplication();
    QWidget window;
    // The window is given the main window's usual size, 992 × 639.
    window.resize(992, 639);
    controls::Image image(&window);
    image.SetBounds(0, 0, 992, 639);
    // Both sizes are converted to 24-bit BGR, so the two repaint benchmarks differ only in pixel
    // count.
    image.SetPicture(picture::Picture::FromImage(GreyGraph(width, height).convertToFormat(QImage::Format_BGR888)));
    window.show();
    QApplication::processEvents();
    // The first repaint happens before the timing loop, so its one-time setup cost is not
    // measured.
    image.Widget()->repaint();
    for (auto _ : state) {
        image.Widget()->repaint();
        benchmark::ClobberMemory();
    }
}

void BM_Paint48mp(benchmark::State& state) { Repaint(state, kWidth, kHeight); }
void BM_Paint800k(benchmark::State& state) { Repaint(state, 800, 600); }

void BM_LoadFromFile48mp(benchmark::State& state) {
    const std::string& name = BigBitmapFile();
    for (auto _ : state) {
        picture::Picture p;
        p.LoadFromFile(name);
        benchmark::DoNotOptimize(p.Width());
    }
}

void BM_QtDecode48mp(benchmark::State& state) {
    const QString name = QString::fromStdString(BigBitmapFile());
    // Raises Qt's per-image allocation limit to 1024 MB so that decoding the 48-megapixel file
    // stays within it.
    QImageReader::setAllocationLimit(1024);
    for (auto _ : state) {
        // A new reader each iteration with the format given as "bmp", so each read decodes the
        // file afresh.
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

// load8_vs_load24 compares the same graph copied from 8 bits against 24 bits.
TRACIMOND_RATIO(load8_vs_load24, "BM_LoadPicture8", "BM_LoadPicture24");
TRACIMOND_RATIO(paint_48mp_vs_800k, "BM_Paint48mp", "BM_Paint800k");
TRACIMOND_RATIO(picture_load_48mp_vs_decode, "BM_LoadFromFile48mp", "BM_QtDecode48mp");
