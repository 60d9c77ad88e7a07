// The Scan command on a 48-megapixel graph with every group and the clipboard copy on, through
// the form down to a repainted chart and grid, against the engine's scan of the same picture
// with one number text for every number the command shows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QTableView>

#include "FakeDesktopServices.h"
#include "NumberText.h"
#include "QtBenchSupport.h"
#include "Ratios.h"
#include "Tracimo.h"
#include "uTracimond2.h"

namespace {

using namespace benchsupport;

// The whole picture is the scan area; one point a column.
void Calibrate(KParameters& p) {
    KCoordinates& c = p.coordinates;
    c.img_origin_x = 0;
    c.img_origin_y = 0;
    c.img_ref_x = kWidth - 1;
    c.img_ref_y = kHeight - 1;
    c.real_origin_x = 0.0;
    c.real_origin_y = 0.0;
    c.real_ref_x = 100.0;
    c.real_ref_y = 50.0;
    c.start_x = 0;
    c.start_y = 0;
    c.end_x = kWidth - 1;
    c.end_y = kHeight - 1;
    p.options.scan_width = 1;
    KProgram& g = p.program;
    g.calc_real = g.calc_sdev = g.calc_sdevY = g.calc_bitmap = true;
    g.primary_calc = 0;
    g.copy_clipboard = true;
    g.include_parameters = true;
    p.firstline_labels = true;
}

void BM_ScanCommand8000(benchmark::State& state) {
    EnsureApplication();
    desktop::FakeDesktopServices services;
    TfrmTracimond form(services);
    form.show();
    services.AnswerFile(BigBitmapFile());
    form.mnOpenPicClick();
    if (!form.HasEngine) state.SkipWithError("the picture was not taken");
    Calibrate(form.Parameters);
    form.cmbxExecute->SetItemIndex(1);  // the chart page
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        form.grid->SetRowCount(2);  // every run starts from an empty grid
        QApplication::processEvents();
        state.ResumeTiming();
        form.mnScanClick();
        form.ChartXY->Refresh();
        form.ChartXY->QtChartView()->repaint();
        form.pgctrlMain->SetActivePageIndex(4);
        form.grid->QtGrid()->viewport()->repaint();
        form.pgctrlMain->SetActivePageIndex(2);
        QApplication::processEvents();
        if (form.DataRowCount != kWidth) state.SkipWithError("not one point a column");
    }
}

void BM_ScanAndNumberTexts8000(benchmark::State& state) {
    EnsureApplication();
    Tracimond engine;
    KParameters p;
    LoadBigPicture(engine, p);
    Calibrate(p);
    for (auto _ : state) {
        engine.SetParameters(p);
        engine.SetMissingDataMode(false, false, false);
        engine.Scan(true, true, true, true);
        KDataPoint point;
        std::size_t length = 0;
        for (int i = 0; i < engine.count; ++i) {
            engine.GetDataPoint(point, i);
            for (double v : {point.x, point.y, point.sdev, point.sdevY, double(point.px), double(point.py)})
                length += FloatToStr(v).size();
        }
        benchmark::DoNotOptimize(length);
        if (engine.count != kWidth) state.SkipWithError("not one point a column");
    }
}

}  // namespace

BENCHMARK(BM_ScanCommand8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanAndNumberTexts8000)->Unit(benchmark::kMillisecond);

TRACIMOND_RATIO(scan_command_vs_texts, "BM_ScanCommand8000", "BM_ScanAndNumberTexts8000");
