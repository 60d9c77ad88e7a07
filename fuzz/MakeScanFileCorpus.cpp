// Writes the seed documents of the scan-file fuzzer into the folder given as the argument.
#include <cstdio>
#include <fstream>
#include <string>

#include "NumberText.h"
#include "Tracimo.h"

namespace {

void Write(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}


}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    Tracimond engine;
    engine.version = "2.1.1";

    // Default record of a pasted picture, point separator, no scan.
    engine.param = KParameters();
    engine.param.decimal_symbol = ".";
    engine.param.image.file_path = "(NONE)";
    engine.count = -1;
    Write(dir + "/default-point.xml", engine.CreateXMLDocument());

    // A calibrated record under the comma with two points of every group.
    SetDecimalSeparator(',');
    KParameters& p = engine.param;
    p.decimal_symbol = ",";
    p.image = {"C:\\graphs\\curve.bmp", 640, 480, 6};
    p.coordinates = {5, 6, 600, 400, -2.5, 0.125, 1234.0625, 2.5E-7, 7, 8, 590, 390};
    p.options.rgb_threshold_mode = true;
    p.options.red_min = 10;
    p.options.red_max = 20;
    p.program.calc_sdev = p.program.calc_sdevY = p.program.calc_bitmap = true;
    p.program.missing_y = -0.75;
    p.program.missing_py = 12;
    engine.points = {KDataPoint{0.5, -12.25, false, 1E-5, 0.125, 10, 20}, KDataPoint{1.5, 3, true, 0, 0, 11, 0}};
    engine.count = 2;
    engine.scan_calc_real = engine.scan_calc_sdev = engine.scan_calc_sdevY = engine.scan_calc_bitmap = true;
    Write(dir + "/calibrated-comma.xml", engine.CreateXMLDocument());

    // Texts with markup and 8-bit characters, all switches on.
    SetDecimalSeparator('.');
    p.decimal_symbol = ".";
    p.image.file_path = "D:\\\xE9t\xE9 <1> & \"2\".bmp";
    p.delimiter = "\t";
    p.labels = {"t<", "&v", "s", "s/V", "col", "row \xFF"};
    p.firstline_labels = true;
    p.program.missing_mode = p.program.interpolate = p.program.autofix = true;
    p.program.option_scan = 3;
    engine.count = 0;
    Write(dir + "/markup-8bit.xml", engine.CreateXMLDocument());
    return 0;
}
