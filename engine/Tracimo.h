// The scan engine: one picture held as rows of blue, green and red bytes (the planes), the
// current parameters, and the points of the last scan. A new picture means a new engine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "KDataPoint.h"
#include "KParameters.h"
#include "LargeBlock.h"
#include "PictureSource.h"
#include "PreviewBuffer.h"

// Shows a failure box (text, caption) with an OK button and no icon.
using MessageReporter = std::function<void(const std::string& text, const std::string& caption)>;

class Tracimond {
public:
    Tracimond();
    ~Tracimond();
    Tracimond(const Tracimond&) = delete;
    Tracimond& operator=(const Tracimond&) = delete;

    // Where the failure boxes go; without a reporter they are dropped.
    void SetMessageReporter(MessageReporter reporter);

    // Picture and planes.
    void ResetImageInfo();
    void ReadImageInfo(const PictureSource& picture);
    bool CreateRGBArray(const PictureSource& picture);
    bool DeleteRGBArray();
    bool LoadImage(const PictureSource& picture);

    // Parameter exchange.
    bool SetCoordinates(const KCoordinates& coordinates);
    bool SetParameters(const KParameters& p);
    bool GetParameters(KParameters& out) const;

    // Recognition windows: true keeps the pixel; the arguments come back as the scan uses them.
    bool GrayFilter(int& value) const;
    bool RGBFilter(int& value, int& red, int& green, int& blue) const;

    // Scan.
    bool ValidScanArea() const;
    bool CreateDataArray(int n);
    bool DeleteDataArray();
    bool Scan(bool calcReal, bool calcSdev, bool calcSdevY, bool calcBitmap);
    bool GetDataPoint(KDataPoint& out, int i) const;
    void SetMissingDataMode(bool enable, bool lastValue, bool interpolate);

    // Preview of the scan area in mode 0 (black and white), 1 (grey) or 2 (colour).
    // The target is left unchanged when the result is false.
    bool FilterImage(PreviewBuffer& target, int mode) const;

    // Scan file writer: the whole document as one text.
    std::string CreateXMLDocument();
    std::string XMLOpenTag(const std::string& name);
    std::string XMLElement(const std::string& name, const std::string& value) const;
    std::string XMLCloseTag(const std::string& name);

    // Row r of the planes (0 = top): 3 bytes a pixel, blue, green, red.
    const std::uint8_t* RGBRow(int r) const { return rgb.data() + static_cast<std::size_t>(r) * rgb_stride; }

    std::string version;
    KParameters param;
    KParameters image_info;  // only width, height and bits_per_pixel are used
    bool image_info_valid = false;
    bool rgb_allocated = false;
    LargeBlock rgb;                 // rgb_rows rows of rgb_stride bytes
    std::size_t rgb_stride = 0;     // 3 * rgb_cols + 2: two spare bytes end every row
    int rgb_rows = -1;
    int rgb_cols = -1;
    int xml_level = 0;
    int capacity = -1;
    int count = -1;
    std::vector<KDataPoint> points;
    bool points_allocated = false;
    bool scan_calc_real = false;
    bool scan_calc_sdev = false;
    bool scan_calc_sdevY = false;
    bool scan_calc_bitmap = false;
    bool missing_mode = false;
    bool interpolate = false;
    bool last_value = false;
    double missing_y = 0.0;
    int missing_py = 0;

private:
    void Report(const std::string& text, const std::string& caption) const;
    void ReportNoMemory() const;
    // The scan area lies within the planes and the planes match the measured picture.
    bool AreaWithinPlanes() const;

    MessageReporter reporter_;
};
