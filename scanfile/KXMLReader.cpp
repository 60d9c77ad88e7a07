// Reading the values of a parsed scan file into a parameter record.
#include <string>

#include "KXMLParser.h"
#include "NumberText.h"

namespace {

// The conversions of the format's value forms. Each raises EConvertError on a refused text.
class ValueReader {
public:
    explicit ValueReader(KXMLParser& parser) : parser_(parser) {}

    std::string Text(const char* name) { return parser_.GetValue(name); }
    int Int(const char* name) { return StrToInt(parser_.GetValue(name)); }
    bool Flag(const char* name) { return StrToInt(parser_.GetValue(name)) != 0; }
    // A whole number held in a real: no fraction and no decimal symbol swap.
    double WholeReal(const char* name) { return static_cast<double>(StrToInt(parser_.GetValue(name))); }

    // The file's decimal symbol is swapped for the caller's while a real is read, and only then.
    double Real(const char* name) {
        parser_.convertReal = true;
        const std::string value = parser_.GetValue(name);
        parser_.convertReal = false;
        return StrToFloat(value);
    }

private:
    KXMLParser& parser_;
};

}  // namespace

bool KXMLParser::GetParameters(KParameters& out, const KParameters& current, bool imageFromFile,
                               bool keepOptions, const std::string& decimal) {
    // A symbol of any other length than one would make the swap delete or garble the
    // fraction ("0.5" read as 5), so the point stands in for it.
    decimalSymbol = decimal.size() == 1 ? decimal : std::string(".");
    convertReal = false;
    try {
        ValueReader read(*this);

        out.version = version;

        if (imageFromFile) {
            out.image.file_path = read.Text("file_path");
            out.image.width = read.Int("width");
            out.image.height = read.Int("height");
            out.image.bits_per_pixel = read.Int("bits_per_pixel");
        } else {
            out.image.file_path = current.image.file_path;
            out.image.width = current.image.width;
            out.image.height = current.image.height;
            out.image.bits_per_pixel = current.image.bits_per_pixel;
        }

        KOptions& options = out.options;
        options.scan_width = read.Int("scan_width");
        options.threshold_min = read.Int("threshold_min");
        options.threshold_max = read.Int("threshold_max");
        options.red_min = read.Int("red_min");
        options.red_max = read.Int("red_max");
        options.green_min = read.Int("green_min");
        options.green_max = read.Int("green_max");
        options.blue_min = read.Int("blue_min");
        options.blue_max = read.Int("blue_max");
        options.rgb_threshold_mode = read.Flag("rgb_threshold_mode");
        options.filter_outside = read.Flag("filter_outside");
        options.inverse = read.Flag("inverse");
        options.weighted_x = read.Flag("weighted_x");
        options.weighted_y = read.Flag("weighted_y");

        out.decimal_symbol = read.Text("decimal_symbol");
        out.delimiter = read.Text("delimiter");
        out.firstline_labels = read.Flag("firstline_labels");

        // The calibration and the scan area belong together: they reach out only when all
        // twelve values have converted.
        KCoordinates coordinates;
        coordinates.img_origin_x = read.Int("img_origin_x");
        coordinates.img_origin_y = read.Int("img_origin_y");
        coordinates.img_ref_x = read.Int("img_ref_x");
        coordinates.img_ref_y = read.Int("img_ref_y");
        coordinates.real_origin_x = read.Real("real_origin_x");
        coordinates.real_origin_y = read.Real("real_origin_y");
        coordinates.real_ref_x = read.Real("real_ref_x");
        coordinates.real_ref_y = read.Real("real_ref_y");
        coordinates.start_x = read.Int("start_x");
        coordinates.start_y = read.Int("start_y");
        coordinates.end_x = read.Int("end_x");
        coordinates.end_y = read.Int("end_y");
        out.coordinates = coordinates;

        KLabels& labels = out.labels;
        labels.x = read.Text("x");
        labels.y = read.Text("y");
        labels.sdev = read.Text("sdev");
        labels.sdevY = read.Text("sdevY");
        labels.bitmapX = read.Text("bitmapX");
        labels.bitmapY = read.Text("bitmapY");

        KProgram& program = out.program;
        program.copy_clipboard = read.Flag("copy_clipboard");
        program.include_parameters = read.Flag("include_parameters");
        program.calc_real = read.Flag("calc_real");
        program.calc_sdev = read.Flag("calc_sdev");
        program.calc_sdevY = read.Flag("calc_sdevY");
        program.calc_bitmap = read.Flag("calc_bitmap");
        program.primary_calc = read.Int("primary_calc");
        program.missing_mode = read.Flag("missing_mode");
        program.interpolate = read.Flag("interpolate");
        program.last_value = read.Flag("last_value");
        program.missing_y = read.Real("missing_y");
        program.missing_py = read.WholeReal("missing_py");

        if (keepOptions) {
            program.option_scan = current.program.option_scan;
            program.option_image = current.program.option_image;
            program.option_file = current.program.option_file;
            program.option_window = current.program.option_window;
            program.option_sheet = current.program.option_sheet;
            program.autofix = current.program.autofix;
        } else {
            program.option_scan = read.Int("option_scan");
            program.option_image = read.Int("option_image");
            program.option_file = read.Int("option_file");
            program.option_window = read.Int("option_window");
            program.option_sheet = read.Int("option_sheet");
            program.autofix = read.Flag("autofix");
        }
    } catch (...) {
        // Whatever stopped the reading, the record is not to be used.
        return false;
    }
    return true;
}
