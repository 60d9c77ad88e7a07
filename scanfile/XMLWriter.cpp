// The scan file writer: every parameter of the engine and the points of its last scan as one
// XML text. Values are written exactly as held, never escaped; every line ends with CR LF.
//
// The document is built in one reserved buffer; the public line helpers return single lines
// for callers that want them, and the document itself uses append-into-buffer twins of them so
// that no line is copied twice.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>

#include "NumberText.h"
#include "Tracimo.h"

namespace {

constexpr int kMaxLevel = 255;
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
constexpr char kLineEnd[] = "\r\n";

void AppendIndent(std::string& out, int level) {
    if (level > 0) out.append(static_cast<std::size_t>(level) * 2, ' ');
}

void AppendOpenTag(std::string& out, int& level, const std::string& name) {
    AppendIndent(out, level);
    out += '<';
    out += name;
    out += '>';
    out += kLineEnd;
    level = level < kMaxLevel ? level + 1 : kMaxLevel;  // no overflow, whatever it held
}

void AppendCloseTag(std::string& out, int& level, const std::string& name) {
    level = level > 0 ? level - 1 : 0;
    AppendIndent(out, level);
    out += "</";
    out += name;
    out += '>';
    out += kLineEnd;
}

// A leaf line is written in three parts so that numbers can go straight into the buffer.
void BeginLeaf(std::string& out, int level, const char* name) {
    AppendIndent(out, level);
    out += '<';
    out += name;
    out += '>';
}

void EndLeaf(std::string& out, const char* name) {
    out += "</";
    out += name;
    out += '>';
    out += kLineEnd;
}

// Same digits as IntToStr (plain decimal, leading minus) without a temporary text.
void AppendInt(std::string& out, int value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void TextLeaf(std::string& out, int level, const char* name, const std::string& value) {
    BeginLeaf(out, level, name);
    out += value;
    EndLeaf(out, name);
}

void IntLeaf(std::string& out, int level, const char* name, int value) {
    BeginLeaf(out, level, name);
    AppendInt(out, value);
    EndLeaf(out, name);
}

void FlagLeaf(std::string& out, int level, const char* name, bool value) {
    BeginLeaf(out, level, name);
    out += value ? '1' : '0';
    EndLeaf(out, name);
}

void RealLeaf(std::string& out, int level, const char* name, double value) {
    BeginLeaf(out, level, name);
    AppendFloatToStr(out, value);
    EndLeaf(out, name);
}

// A row member that the last scan did not compute is written as the integer -1.
void AppendRealOrUnset(std::string& out, bool computed, double value) {
    if (computed)
        AppendFloatToStr(out, value);
    else
        AppendInt(out, -1);
}

// The fixed text of a row between its values: the open-tag line of the row and the tags of
// its leaves, then the close-tag line. Made once per document with the line helpers, so that
// a row costs eight appends besides its values.
struct RowPieces {
    std::string piece[8];
};

RowPieces MakeRowPieces(int level) {
    static const char* const kLeaves[] = {"x", "y", "missingPoint", "sdev", "sdevY", "px", "py"};
    RowPieces row;
    int rowLevel = level;
    AppendOpenTag(row.piece[0], rowLevel, "row");
    for (int i = 0; i < 7; ++i) {
        if (i > 0) EndLeaf(row.piece[i], kLeaves[i - 1]);
        BeginLeaf(row.piece[i], rowLevel, kLeaves[i]);
    }
    EndLeaf(row.piece[7], kLeaves[6]);
    AppendCloseTag(row.piece[7], rowLevel, "row");
    return row;
}

// Upper bounds for the reservation. A row's fixed text is 168 bytes; a real takes at most 22
// characters, an integer 11, the flag 1. The parameter part is about 2.3 KB besides its texts.
constexpr std::size_t kParameterPartBytes = 4096;
constexpr std::size_t kRowBytes = 168 + 4 * 24 + 2 * 11 + 1;

}  // namespace

std::string Tracimond::XMLOpenTag(const std::string& name) {
    std::string line;
    AppendOpenTag(line, xml_level, name);
    return line;
}

std::string Tracimond::XMLElement(const std::string& name, const std::string& value) const {
    std::string line;
    AppendIndent(line, xml_level);
    line += '<';
    line += name;
    line += '>';
    line += value;
    line += "</";
    line += name;
    line += '>';
    line += kLineEnd;
    return line;
}

std::string Tracimond::XMLCloseTag(const std::string& name) {
    std::string line;
    AppendCloseTag(line, xml_level, name);
    return line;
}

std::string Tracimond::CreateXMLDocument() {
    const KImage& image = param.image;
    const KOptions& options = param.options;
    const KCoordinates& coords = param.coordinates;
    const KLabels& labels = param.labels;
    const KProgram& program = param.program;

    // Rows beyond the buffer are never read, whatever count says.
    const std::size_t rows =
        count > 0 ? std::min(static_cast<std::size_t>(count), points.size()) : std::size_t{0};

    std::string doc;
    doc.reserve(kParameterPartBytes + version.size() + image.file_path.size() +
                param.decimal_symbol.size() + param.delimiter.size() + labels.x.size() +
                labels.y.size() + labels.sdev.size() + labels.sdevY.size() +
                labels.bitmapX.size() + labels.bitmapY.size() + rows * kRowBytes);

    int& level = xml_level;
    level = 0;
    doc += kDeclaration;
    doc += kLineEnd;
    // The version attribute travels inside the root's name; the close tag uses the bare name.
    AppendOpenTag(doc, level, "Tracimond version=\"" + version + "\"");

    AppendOpenTag(doc, level, "parameters");

    AppendOpenTag(doc, level, "image");
    TextLeaf(doc, level, "file_path", image.file_path);
    IntLeaf(doc, level, "width", image.width);
    IntLeaf(doc, level, "height", image.height);
    IntLeaf(doc, level, "bits_per_pixel", image.bits_per_pixel);
    AppendCloseTag(doc, level, "image");

    AppendOpenTag(doc, level, "options");
    IntLeaf(doc, level, "scan_width", options.scan_width);
    IntLeaf(doc, level, "threshold_min", options.threshold_min);
    IntLeaf(doc, level, "threshold_max", options.threshold_max);
    IntLeaf(doc, level, "red_min", options.red_min);
    IntLeaf(doc, level, "red_max", options.red_max);
    IntLeaf(doc, level, "green_min", options.green_min);
    IntLeaf(doc, level, "green_max", options.green_max);
    IntLeaf(doc, level, "blue_min", options.blue_min);
    IntLeaf(doc, level, "blue_max", options.blue_max);
    FlagLeaf(doc, level, "rgb_threshold_mode", options.rgb_threshold_mode);
    FlagLeaf(doc, level, "filter_outside", options.filter_outside);
    FlagLeaf(doc, level, "inverse", options.inverse);
    FlagLeaf(doc, level, "weighted_x", options.weighted_x);
    FlagLeaf(doc, level, "weighted_y", options.weighted_y);
    AppendCloseTag(doc, level, "options");

    AppendOpenTag(doc, level, "coordinates");
    AppendOpenTag(doc, level, "img");
    IntLeaf(doc, level, "img_origin_x", coords.img_origin_x);
    IntLeaf(doc, level, "img_origin_y", coords.img_origin_y);
    IntLeaf(doc, level, "img_ref_x", coords.img_ref_x);
    IntLeaf(doc, level, "img_ref_y", coords.img_ref_y);
    AppendCloseTag(doc, level, "img");
    AppendOpenTag(doc, level, "real");
    RealLeaf(doc, level, "real_origin_x", coords.real_origin_x);
    RealLeaf(doc, level, "real_origin_y", coords.real_origin_y);
    RealLeaf(doc, level, "real_ref_x", coords.real_ref_x);
    RealLeaf(doc, level, "real_ref_y", coords.real_ref_y);
    AppendCloseTag(doc, level, "real");
    AppendOpenTag(doc, level, "scan");
    IntLeaf(doc, level, "start_x", coords.start_x);
    IntLeaf(doc, level, "start_y", coords.start_y);
    IntLeaf(doc, level, "end_x", coords.end_x);
    IntLeaf(doc, level, "end_y", coords.end_y);
    AppendCloseTag(doc, level, "scan");
    AppendCloseTag(doc, level, "coordinates");

    TextLeaf(doc, level, "decimal_symbol", param.decimal_symbol);
    TextLeaf(doc, level, "delimiter", param.delimiter);
    FlagLeaf(doc, level, "firstline_labels", param.firstline_labels);
    AppendCloseTag(doc, level, "parameters");

    AppendOpenTag(doc, level, "labels");
    TextLeaf(doc, level, "x", labels.x);
    TextLeaf(doc, level, "y", labels.y);
    TextLeaf(doc, level, "sdev", labels.sdev);
    TextLeaf(doc, level, "sdevY", labels.sdevY);
    TextLeaf(doc, level, "bitmapX", labels.bitmapX);
    TextLeaf(doc, level, "bitmapY", labels.bitmapY);
    AppendCloseTag(doc, level, "labels");

    AppendOpenTag(doc, level, "program");
    FlagLeaf(doc, level, "copy_clipboard", program.copy_clipboard);
    FlagLeaf(doc, level, "include_parameters", program.include_parameters);
    FlagLeaf(doc, level, "calc_real", program.calc_real);
    FlagLeaf(doc, level, "calc_sdev", program.calc_sdev);
    FlagLeaf(doc, level, "calc_sdevY", program.calc_sdevY);
    FlagLeaf(doc, level, "calc_bitmap", program.calc_bitmap);
    IntLeaf(doc, level, "primary_calc", program.primary_calc);
    FlagLeaf(doc, level, "missing_mode", program.missing_mode);
    FlagLeaf(doc, level, "interpolate", program.interpolate);
    FlagLeaf(doc, level, "last_value", program.last_value);
    RealLeaf(doc, level, "missing_y", program.missing_y);
    RealLeaf(doc, level, "missing_py", program.missing_py);
    IntLeaf(doc, level, "option_scan", program.option_scan);
    IntLeaf(doc, level, "option_image", program.option_image);
    IntLeaf(doc, level, "option_file", program.option_file);
    IntLeaf(doc, level, "option_window", program.option_window);
    IntLeaf(doc, level, "option_sheet", program.option_sheet);
    FlagLeaf(doc, level, "autofix", program.autofix);
    AppendCloseTag(doc, level, "program");

    // The rows follow the switches the points were scanned with, not the current ones: a
    // value is written only when the scan computed it.
    AppendOpenTag(doc, level, "data");
    const RowPieces row = MakeRowPieces(level);
    for (std::size_t i = 0; i < rows; ++i) {
        const KDataPoint& point = points[i];
        doc += row.piece[0];
        AppendRealOrUnset(doc, scan_calc_real, point.x);
        doc += row.piece[1];
        AppendRealOrUnset(doc, scan_calc_real, point.y);
        doc += row.piece[2];
        doc += point.missingPoint ? '1' : '0';
        doc += row.piece[3];
        AppendRealOrUnset(doc, scan_calc_sdev, point.sdev);
        doc += row.piece[4];
        AppendRealOrUnset(doc, scan_calc_sdevY, point.sdevY);
        doc += row.piece[5];
        AppendInt(doc, scan_calc_bitmap ? point.px : -1);
        doc += row.piece[6];
        AppendInt(doc, scan_calc_bitmap ? point.py : -1);
        doc += row.piece[7];
    }
    AppendCloseTag(doc, level, "data");

    AppendCloseTag(doc, level, "Tracimond");
    return doc;
}
