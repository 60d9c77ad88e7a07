// The parameter block: every scan parameter of the working record as "key, delimiter, value"
// lines, ending with an empty line, so that a set of numbers carries the settings behind it.
#include <string>

#include "NumberText.h"
#include "uTracimond2.h"

namespace {

// Every line ends in CR LF, like the lines of the image information text.
constexpr const char* kLineEnd = "\r\n";

// Appends the lines of one record; the delimiter is written unchanged, also when empty.
class BlockWriter {
public:
    // Holds references, not copies, so the text and the delimiter must outlive the writer. Calls
    // only append, so the block follows whatever the text already holds.
    BlockWriter(std::string& text, const std::string& delimiter) : text_(text), delimiter_(delimiter) {}

    // The value is written exactly as it stands, with no quoting or escaping, even when it
    // contains the delimiter or a line end.
    void Text(const char* key, const std::string& value) {
        Key(key);
        text_ += value;
        text_ += kLineEnd;
    }
    void Integer(const char* key, int value) { Text(key, IntToStr(value)); }
    // A switch is written as the digit 1 or 0.
    void Switch(const char* key, bool value) { Text(key, value ? "1" : "0"); }
    // The number is appended straight into the text by AppendFloatToStr rather than through a
    // separate string.
    void Real(const char* key, double value) {
        Key(key);
        AppendFloatToStr(text_, value);
        text_ += kLineEnd;
    }

private:
    // The key and the delimiter are joined with nothing between them. With delimiter ";" the call
    // Integer("width", 640) yields width;640 followed by CR LF.
    void Key(const char* key) {
        text_ += key;
        text_ += delimiter_;
    }

    std::string& text_;
    const std::string& delimiter_;
};

}  // namespace

// Appends the working record in a fixed order: image, scan options, coordinates, text symbols,
// labels, then program switches.
void TfrmTracimond::BuildParameterText(std::string& text) {
    const KParameters& p = Parameters;
    // The delimiter is taken from the record once here, and the writer refers to it for every
    // line.
    BlockWriter w(text, p.delimiter);

    const KImage& image = p.image;
    w.Text("file_path", image.file_path);
    w.Integer("width", image.width);
    w.Integer("height", image.height);
    w.Integer("bits_per_pixel", image.bits_per_pixel);

    const KOptions& o = p.options;
    w.Integer("scan_width", o.scan_width);
    w.Integer("threshold_min", o.threshold_min);
    w.Integer("threshold_max", o.threshold_max);
    w.Integer("red_min", o.red_min);
    w.Integer("red_max", o.red_max);
    w.Integer("green_min", o.green_min);
    w.Integer("green_max", o.green_max);
    w.Integer("blue_min", o.blue_min);
    w.Integer("blue_max", o.blue_max);
    w.Switch("rgb_threshold_mode", o.rgb_threshold_mode);
    w.Switch("filter_outside", o.filter_outside);
    w.Switch("inverse", o.inverse);
    w.Switch("weighted_x", o.weighted_x);
    w.Switch("weighted_y", o.weighted_y);

    // Marks and area values are written as they are kept, so an unset one goes out as -1.
    const KCoordinates& c = p.coordinates;
    w.Integer("img_origin_x", c.img_origin_x);
    w.Integer("img_origin_y", c.img_origin_y);
    w.Integer("img_ref_x", c.img_ref_x);
    w.Integer("img_ref_y", c.img_ref_y);
    w.Real("real_origin_x", c.real_origin_x);
    w.Real("real_origin_y", c.real_origin_y);
    w.Real("real_ref_x", c.real_ref_x);
    w.Real("real_ref_y", c.real_ref_y);
    w.Integer("start_x", c.start_x);
    w.Integer("start_y", c.start_y);
    w.Integer("end_x", c.end_x);
    w.Integer("end_y", c.end_y);

    w.Text("decimal_symbol", p.decimal_symbol);
    // The delimiter is also written as its own value; with delimiter "," this line reads
    // delimiter,, followed by CR LF.
    w.Text("delimiter", p.delimiter);
    w.Switch("firstline_labels", p.firstline_labels);

    const KLabels& l = p.labels;
    w.Text("x", l.x);
    w.Text("y", l.y);
    w.Text("sdev", l.sdev);
    w.Text("sdevY", l.sdevY);
    w.Text("bitmapX", l.bitmapX);
    w.Text("bitmapY", l.bitmapY);

    const KProgram& g = p.program;
    w.Switch("copy_clipboard", g.copy_clipboard);
    w.Switch("include_parameters", g.include_parameters);
    w.Switch("calc_real", g.calc_real);
    w.Switch("calc_sdev", g.calc_sdev);
    w.Switch("calc_sdevY", g.calc_sdevY);
    w.Switch("calc_bitmap", g.calc_bitmap);
    w.Integer("primary_calc", g.primary_calc);
    w.Switch("missing_mode", g.missing_mode);
    w.Switch("interpolate", g.interpolate);
    w.Switch("last_value", g.last_value);
    w.Real("missing_y", g.missing_y);
    w.Real("missing_py", g.missing_py);
    w.Integer("option_scan", g.option_scan);
    w.Integer("option_image", g.option_image);
    w.Integer("option_file", g.option_file);
    w.Integer("option_window", g.option_window);
    w.Integer("option_sheet", g.option_sheet);
    w.Switch("autofix", g.autofix);

    // A bare CR LF closes the block as its final empty line.
    text += kLineEnd;
}
