// The scan parameter record shared by the engine, the scan file and the main window.
// Members stand in the order of the scan file's elements; defaults are the window's
// SetDefaultParameters values, unset calibration and area members are -1.
#pragma once

#include <string>

struct KImage {
    std::string file_path;  // "(NONE)" for a pasted picture
    int width = -1;
    int height = -1;
    int bits_per_pixel = -1;  // pixel-format code 0..8, not a bit count (6 = 24 bits, 7 = 32)
};

struct KOptions {
    int scan_width = 1;
    int threshold_min = 0;
    int threshold_max = 128;
    int red_min = -1;  // a negative bound switches its channel off
    int red_max = -1;
    int green_min = -1;
    int green_max = -1;
    int blue_min = -1;
    int blue_max = -1;
    bool rgb_threshold_mode = false;
    bool filter_outside = false;
    bool inverse = false;
    bool weighted_x = false;
    bool weighted_y = true;
};

// Pixel coordinates use bitmap Y: row 0 is the bottom row of the picture.
struct KCoordinates {
    int img_origin_x = -1;
    int img_origin_y = -1;
    int img_ref_x = -1;
    int img_ref_y = -1;
    double real_origin_x = 0.0;
    double real_origin_y = 0.0;
    double real_ref_x = 1.0;
    double real_ref_y = 1.0;
    int start_x = -1;
    int start_y = -1;
    int end_x = -1;
    int end_y = -1;
};

struct KLabels {
    std::string x = "X";
    std::string y = "Y";
    std::string sdev = "SDEV";
    std::string sdevY = "SDEV/Y";
    std::string bitmapX = "X [px]";
    std::string bitmapY = "Y [px]";
};

struct KProgram {
    bool copy_clipboard = true;
    bool include_parameters = false;
    bool calc_real = true;
    bool calc_sdev = false;
    bool calc_sdevY = false;
    bool calc_bitmap = false;
    int primary_calc = 0;
    bool missing_mode = false;
    bool interpolate = false;
    bool last_value = false;
    double missing_y = 0.0;
    double missing_py = 0.0;  // a whole number of 0 or more, held in a real
    int option_scan = 1;
    int option_image = 1;
    int option_file = 1;
    int option_window = 2;
    int option_sheet = 0;
    bool autofix = false;
};

struct KParameters {
    std::string version;
    KImage image;
    KOptions options;
    KCoordinates coordinates;
    std::string decimal_symbol;  // the window sets the user's symbol as the default
    std::string delimiter = ";";
    bool firstline_labels = false;
    KLabels labels;
    KProgram program;
};
