// The window's commands on large pictures: Open Image of a 48-megapixel bitmap through the
// form (load, engine, show) against Qt's image reader decoding the same file alone; Preview
// of the whole picture into both images against the engine's render alone.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "FakeDesktopServices.h"
#include "QtBenchSupport.h"
#include "Ratios.h"
#include "uTracimond2.h"

namespace {

using namespace benchsupport;

void BM_OpenImage48mp(benchmark::State& state) {
    EnsureApplication();
    const std::string& name = BigBitmapFile();
    desktop::FakeDesktopServices services;
    TfrmTracimond form(services);
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        services.AnswerFile(name);
        form.mnOpenPicClick();
        form.mgImage->Widget()->repaint();
        if (!form.HasEngine) state.SkipWithError("the picture was not taken");
    }
}

// The whole picture as the scan area.
KCoordinates WholeArea() {
    return KCoordinates{0, 0, kWidth - 1, kHeight - 1, 0, 0, 1, 1, 0, 0, kWidth - 1, kHeight - 1};
}

// That area, and both previews in the given modes.
void PrepareWholeArea(TfrmTracimond& form, int window, int sheet) {
    form.Parameters.coordinates = WholeArea();
    form.Parameters.program.option_window = window;
    form.Parameters.program.option_sheet = sheet;
}

// Validation, the render and both images shown and painted, each on its own page.
void PreviewCommand(benchmark::State& state, int window, int sheet) {
    EnsureApplication();
    desktop::FakeDesktopServices services;
    TfrmTracimond form(services);
    form.show();
    QApplication::processEvents();
    services.AnswerFile(BigBitmapFile());
    form.mnOpenPicClick();
    if (!form.HasEngine) state.SkipWithError("the picture was not taken");
    PrepareWholeArea(form, window, sheet);
    // Repeated previews, as while tuning the windows: the first ones make the buffers that
    // the later ones render into.
    for (int warm = 0; warm < 2; ++warm) form.btnPreviewClick();
    for (auto _ : state) {
        form.btnPreviewClick();
        if (form.StatusBar->SimpleText() != "Preview done") state.SkipWithError("no preview");
        form.pgctrlMain->SetActivePageIndex(1);
        form.mgSmall->Widget()->repaint();
        form.pgctrlMain->SetActivePageIndex(3);
        form.mgPreview->Widget()->repaint();
    }
}

void BM_PreviewCommand48mp(benchmark::State& state) { PreviewCommand(state, 2, 2); }
void BM_PreviewCommandTwoModes48mp(benchmark::State& state) { PreviewCommand(state, 2, 3); }

// The engine's grey render of the same picture and area, into a buffer kept between runs.
void BM_FilterImage48mp(benchmark::State& state) {
    EnsureApplication();
    Tracimond engine;
    KParameters p;
    LoadBigPicture(engine, p);
    p.coordinates = WholeArea();
    engine.SetParameters(p);
    PreviewBuffer buffer;
    for (auto _ : state) {
        if (!engine.FilterImage(buffer, 1)) state.SkipWithError("the render was refused");
        benchmark::DoNotOptimize(buffer.bgr.data());
    }
}

}  // namespace

BENCHMARK(BM_OpenImage48mp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewCommand48mp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewCommandTwoModes48mp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterImage48mp)->Unit(benchmark::kMillisecond);

TRACIMOND_RATIO(open_48mp_vs_decode, "BM_OpenImage48mp", "BM_QtDecode48mp");
TRACIMOND_RATIO(preview_command_vs_filter, "BM_PreviewCommand48mp", "BM_FilterImage48mp");
