// The Scan command on a 48-megapixel graph with every group and the clipboard copy on, through
// the form down to a repainted chart and grid, against the engine's scan of the same picture
// with one number text for every number the command shows. And the same command on a long
// graph of 100,000 columns, calibrated right to left (X falling, as spectra in falling
// wavenumber) against left to right.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QImage>
#include <QTableView>
#include <cstdint>
#include <string>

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

// The Scan command, from an empty grid, down to the chart and the grid repainted. A warm-up
// scan first leaves out what only the first scan of a form pays (fonts, first-touched memory).
void ScanCommand(benchmark::State& state, const std::string& file, int columns,
                 void (*calibrate)(KParameters&), bool warmUp = false) {
    EnsureApplication();
    desktop::FakeDesktopServices services;
    TfrmTracimond form(services);
    form.show();
    services.AnswerFile(file);
    form.mnOpenPicClick();
    if (!form.HasEngine) state.SkipWithError("the picture was not taken");
    calibrate(form.Parameters);
    form.cmbxExecute->SetItemIndex(1);  // the chart page
    QApplication::processEvents();
    if (warmUp) {
        form.mnScanClick();
        form.ChartXY->Refresh();
        QApplication::processEvents();
    }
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
        if (form.DataRowCount != columns) state.SkipWithError("not one point a column");
    }
}

void BM_ScanCommand8000(benchmark::State& state) {
    ScanCommand(state, BigBitmapFile(), kWidth, Calibrate);
}

// A long, low graph: one dark pixel a column on a grey ground with a little noise.
constexpr int kLongWidth = 100000;
constexpr int kLongHeight = 64;

// The long graph as a 24-bit picture.
QImage LongGraphImage() {
    EnsureApplication();
    QImage image(kLongWidth, kLongHeight, QImage::Format_RGB888);
    std::uint32_t noise = 54321;
    for (int r = 0; r < kLongHeight; ++r) {
        uchar* line = image.scanLine(r);
        for (int x = 0; x < kLongWidth; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const auto grey = static_cast<uchar>((x * 7) % kLongHeight == r ? 30 : 230 + (noise >> 28));
            line[3 * x] = line[3 * x + 1] = line[3 * x + 2] = grey;
        }
    }
    return image;
}

const std::string& LongGraph() {
    static const TemporaryBitmapFile file("long-", LongGraphImage());
    return file.Name();
}

// The long picture as the scan area, every group and the clipboard copy on, X running from
// real_origin_x at the left column to real_ref_x at the right one.
void CalibrateLong(KParameters& p, double realOriginX, double realRefX) {
    Calibrate(p);
    KCoordinates& c = p.coordinates;
    c.img_ref_x = kLongWidth - 1;
    c.img_ref_y = kLongHeight - 1;
    c.end_x = kLongWidth - 1;
    c.end_y = kLongHeight - 1;
    c.real_origin_x = realOriginX;
    c.real_ref_x = realRefX;
}

void BM_ScanCommandRising100k(benchmark::State& state) {
    ScanCommand(state, LongGraph(), kLongWidth,
                [](KParameters& p) { CalibrateLong(p, 400.0, 4000.0); }, true);
}

void BM_ScanCommandFalling100k(benchmark::State& state) {
    ScanCommand(state, LongGraph(), kLongWidth,
                [](KParameters& p) { CalibrateLong(p, 4000.0, 400.0); }, true);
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

// Several runs each: the two are compared with each other on a machine that may be busy.
BENCHMARK(BM_ScanCommandRising100k)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ScanCommandFalling100k)->Unit(benchmark::kMillisecond)->MinTime(2.0);

TRACIMOND_RATIO(scan_command_vs_texts, "BM_ScanCommand8000", "BM_ScanAndNumberTexts8000");
TRACIMOND_RATIO(scan_command_falling_vs_rising, "BM_ScanCommandFalling100k/min_time:2.000",
                "BM_ScanCommandRising100k/min_time:2.000");
