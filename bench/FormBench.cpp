// The window's commands on large pictures: Open Image of a 48-megapixel bitmap through the
// form (load, engine, show) against Qt's image reader decoding the same file alone.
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

}  // namespace

BENCHMARK(BM_OpenImage48mp)->Unit(benchmark::kMillisecond);

TRACIMOND_RATIO(open_48mp_vs_decode, "BM_OpenImage48mp", "BM_QtDecode48mp");
