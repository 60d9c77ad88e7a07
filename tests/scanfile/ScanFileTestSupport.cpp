/*
 * Supplies the shared pieces of the scan file tests: the reference document typed line by line, a
 * joiner that ends each line with CR LF, two editing helpers that fail the calling test when their
 * target is missing, a default and a fully distinct record, and a member-by-member comparison.
 * Reader tests edit the joined text, writer tests edit the line list before joining, and round
 * trips compare records with ExpectSameRecord.
 */
#include "ScanFileTestSupport.h"

#include <gtest/gtest.h>

// Eighty lines, as WriterTest counts them; the writer must reproduce them byte for byte for
// DefaultRecord before any scan. The empty file_path and the -1 image sizes are what the reader
// fixture fills in.
std::vector<std::string> DefaultDocumentLines() {
    return {
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
        "<Tracimond version=\"2.1.1\">",
        "  <parameters>",
        "    <image>",
        "      <file_path></file_path>",
        "      <width>-1</width>",
        "      <height>-1</height>",
        "      <bits_per_pixel>-1</bits_per_pixel>",
        "    </image>",
        "    <options>",
        "      <scan_width>1</scan_width>",
        "      <threshold_min>0</threshold_min>",
        "      <threshold_max>128</threshold_max>",
        "      <red_min>-1</red_min>",
        "      <red_max>-1</red_max>",
        "      <green_min>-1</green_min>",
        "      <green_max>-1</green_max>",
        "      <blue_min>-1</blue_min>",
        "      <blue_max>-1</blue_max>",
        "      <rgb_threshold_mode>0</rgb_threshold_mode>",
        "      <filter_outside>0</filter_outside>",
        "      <inverse>0</inverse>",
        "      <weighted_x>0</weighted_x>",
        "      <weighted_y>1</weighted_y>",
        "    </options>",
        "    <coordinates>",
        "      <img>",
        "        <img_origin_x>-1</img_origin_x>",
        "        <img_origin_y>-1</img_origin_y>",
        "        <img_ref_x>-1</img_ref_x>",
        "        <img_ref_y>-1</img_ref_y>",
        "      </img>",
        "      <real>",
        "        <real_origin_x>0</real_origin_x>",
        "        <real_origin_y>0</real_origin_y>",
        "        <real_ref_x>1</real_ref_x>",
        "        <real_ref_y>1</real_ref_y>",
        "      </real>",
        "      <scan>",
        "        <start_x>-1</start_x>",
        "        <start_y>-1</start_y>",
        "        <end_x>-1</end_x>",
        "        <end_y>-1</end_y>",
        "      </scan>",
        "    </coordinates>",
        "    <decimal_symbol>.</decimal_symbol>",
        "    <delimiter>;</delimiter>",
        "    <firstline_labels>0</firstline_labels>",
        "  </parameters>",
        "  <labels>",
        "    <x>X</x>",
        "    <y>Y</y>",
        "    <sdev>SDEV</sdev>",
        "    <sdevY>SDEV/Y</sdevY>",
        "    <bitmapX>X [px]</bitmapX>",
        "    <bitmapY>Y [px]</bitmapY>",
        "  </labels>",
        "  <program>",
        "    <copy_clipboard>1</copy_clipboard>",
        "    <include_parameters>0</include_parameters>",
        "    <calc_real>1</calc_real>",
        "    <calc_sdev>0</calc_sdev>",
        "    <calc_sdevY>0</calc_sdevY>",
        "    <calc_bitmap>0</calc_bitmap>",
        "    <primary_calc>0</primary_calc>",
        "    <missing_mode>0</missing_mode>",
        "    <interpolate>0</interpolate>",
        "    <last_value>0</last_value>",
        "    <missing_y>0</missing_y>",
        "    <missing_py>0</missing_py>",
        "    <option_scan>1</option_scan>",
        "    <option_image>1</option_image>",
        "    <option_file>1</option_file>",
        "    <option_window>2</option_window>",
        "    <option_sheet>0</option_sheet>",
        "    <autofix>0</autofix>",
        "  </program>",
        "  <data>",
        "  </data>",
        "</Tracimond>",
    };
}

// The last line gets CR LF too, matching a writer whose document ends in the root's close followed
// by CR LF.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void ReplaceLine(std::vector<std::string>& lines, const std::string& from, const std::string& to) {
    // Counting every match instead of stopping at the first replaces duplicates as well, and
    // EXPECT lets the test go on so the resulting document difference is reported too.
    int found = 0;
    for (std::string& line : lines) {
        if (line == from) {
            line = to;
            ++found;
        }
    }
    EXPECT_EQ(found, 1) << "line: " << from;
}

void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // ASSERT leaves only this helper; the caller goes on with text unchanged, and the failure
    // still marks the test.
    ASSERT_NE(at, std::string::npos) << "missing: " << from;
    text.replace(at, from.size(), to);
}

KParameters DefaultRecord() {
    // Every other member keeps the value KParameters gives it on construction.
    KParameters p;
    p.decimal_symbol = ".";
    return p;
}

KParameters DistinctRecord() {
    // Every flag is set opposite to its value in the reference document, so a flag read from the
    // wrong element or left at its default shows up.
    KParameters p;
    // This differs from the engine's "2.1.1", so round trips must overwrite it before comparing.
    p.version = "record";
    // The path holds < > & and quotes plus two bytes above 127, to show they pass the writer and
    // reader unchanged.
    p.image.file_path = "C:\\graphs\\curve \xE9t\xE9 <1> & \"2\".bmp";
    p.image.width = 640;
    p.image.height = 480;
    p.image.bits_per_pixel = 6;
    p.options.scan_width = 3;
    p.options.threshold_min = 12;
    p.options.threshold_max = 200;
    p.options.red_min = 10;
    p.options.red_max = 20;
    p.options.green_min = 30;
    p.options.green_max = 40;
    p.options.blue_min = 50;
    p.options.blue_max = 60;
    p.options.rgb_threshold_mode = true;
    p.options.filter_outside = true;
    p.options.inverse = true;
    p.options.weighted_x = true;
    p.options.weighted_y = false;
    p.coordinates.img_origin_x = 5;
    p.coordinates.img_origin_y = 6;
    p.coordinates.img_ref_x = 600;
    p.coordinates.img_ref_y = 400;
    p.coordinates.real_origin_x = -2.5;
    p.coordinates.real_origin_y = 0.125;
    p.coordinates.real_ref_x = 1234.0625;
    p.coordinates.real_ref_y = 2.5E-7;
    p.coordinates.start_x = 7;
    p.coordinates.start_y = 8;
    p.coordinates.end_x = 590;
    p.coordinates.end_y = 390;
    p.decimal_symbol = ".";
    // A tab stands apart from the reference's ";".
    p.delimiter = "\t";
    p.firstline_labels = true;
    p.labels.x = "time";
    p.labels.y = "volt";
    p.labels.sdev = "s";
    p.labels.sdevY = "s/V";
    p.labels.bitmapX = "col";
    p.labels.bitmapY = "row \xFF";
    p.program.copy_clipboard = false;
    p.program.include_parameters = true;
    p.program.calc_real = false;
    p.program.calc_sdev = true;
    p.program.calc_sdevY = true;
    p.program.calc_bitmap = true;
    p.program.primary_calc = 3;
    p.program.missing_mode = true;
    p.program.interpolate = true;
    p.program.last_value = true;
    p.program.missing_y = -0.75;
    // Kept whole, since the reader accepts only integers for missing_py.
    p.program.missing_py = 12;
    p.program.option_scan = 3;
    p.program.option_image = 0;
    p.program.option_file = 0;
    p.program.option_window = 3;
    p.program.option_sheet = 1;
    p.program.autofix = true;
    return p;
}

void ExpectSameRecord(const KParameters& e, const KParameters& a) {
// The stringized member path names the differing field in the failure message, and EXPECT keeps
// comparing after a difference so all of them are reported.
#define EXPECT_MEMBER(member) EXPECT_EQ(e.member, a.member) << #member
    EXPECT_MEMBER(version);
    EXPECT_MEMBER(image.file_path);
    EXPECT_MEMBER(image.width);
    EXPECT_MEMBER(image.height);
    EXPECT_MEMBER(image.bits_per_pixel);
    EXPECT_MEMBER(options.scan_width);
    EXPECT_MEMBER(options.threshold_min);
    EXPECT_MEMBER(options.threshold_max);
    EXPECT_MEMBER(options.red_min);
    EXPECT_MEMBER(options.red_max);
    EXPECT_MEMBER(options.green_min);
    EXPECT_MEMBER(options.green_max);
    EXPECT_MEMBER(options.blue_min);
    EXPECT_MEMBER(options.blue_max);
    EXPECT_MEMBER(options.rgb_threshold_mode);
    EXPECT_MEMBER(options.filter_outside);
    EXPECT_MEMBER(options.inverse);
    EXPECT_MEMBER(options.weighted_x);
    EXPECT_MEMBER(options.weighted_y);
    EXPECT_MEMBER(coordinates.img_origin_x);
    EXPECT_MEMBER(coordinates.img_origin_y);
    EXPECT_MEMBER(coordinates.img_ref_x);
    EXPECT_MEMBER(coordinates.img_ref_y);
    EXPECT_MEMBER(coordinates.real_origin_x);
    EXPECT_MEMBER(coordinates.real_origin_y);
    EXPECT_MEMBER(coordinates.real_ref_x);
    EXPECT_MEMBER(coordinates.real_ref_y);
    EXPECT_MEMBER(coordinates.start_x);
    EXPECT_MEMBER(coordinates.start_y);
    EXPECT_MEMBER(coordinates.end_x);
    EXPECT_MEMBER(coordinates.end_y);
    EXPECT_MEMBER(decimal_symbol);
    EXPECT_MEMBER(delimiter);
    EXPECT_MEMBER(firstline_labels);
    EXPECT_MEMBER(labels.x);
    EXPECT_MEMBER(labels.y);
    EXPECT_MEMBER(labels.sdev);
    EXPECT_MEMBER(labels.sdevY);
    EXPECT_MEMBER(labels.bitmapX);
    EXPECT_MEMBER(labels.bitmapY);
    EXPECT_MEMBER(program.copy_clipboard);
    EXPECT_MEMBER(program.include_parameters);
    EXPECT_MEMBER(program.calc_real);
    EXPECT_MEMBER(program.calc_sdev);
    EXPECT_MEMBER(program.calc_sdevY);
    EXPECT_MEMBER(program.calc_bitmap);
    EXPECT_MEMBER(program.primary_calc);
    EXPECT_MEMBER(program.missing_mode);
    EXPECT_MEMBER(program.interpolate);
    EXPECT_MEMBER(program.last_value);
    EXPECT_MEMBER(program.missing_y);
    EXPECT_MEMBER(program.missing_py);
    EXPECT_MEMBER(program.option_scan);
    EXPECT_MEMBER(program.option_image);
    EXPECT_MEMBER(program.option_file);
    EXPECT_MEMBER(program.option_window);
    EXPECT_MEMBER(program.option_sheet);
    EXPECT_MEMBER(program.autofix);
#undef EXPECT_MEMBER
}
