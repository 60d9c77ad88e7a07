// A plain column-by-column scan, group after group, with double sums: the yardstick that the
// engine's row-sweeping scan must match bit for bit. It reads the engine but changes nothing.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "Tracimo.h"

// A refused scan leaves ran false, count -1 and no points.
struct ReferenceScanResult {
    bool ran = false;
    int count = -1;
    std::vector<KDataPoint> points;  // the whole buffer; members a scan leaves alone stay default
};

// Walks the scan area group by group and column by column. It sums weights and positions in
// doubles and turns the sums into points the way the engine's scan is expected to. The four flags
// choose which members are written.
inline ReferenceScanResult ReferenceScan(const Tracimond& e, bool calcReal, bool calcSdev, bool calcSdevY,
                                         bool calcBitmap) {
    ReferenceScanResult result;
    // It applies the engine's own area check, and a picture without RGB rows cannot be read.
    if (!e.ValidScanArea() || !e.rgb_allocated) return result;
    const KCoordinates& c = e.param.coordinates;
    const KOptions& o = e.param.options;
    // Without a distance between the calibration marks there is no scan.
    if (c.img_ref_x == c.img_origin_x || c.img_ref_y == c.img_origin_y) return result;

    // Stored rows run bottom-up. Bitmap Y end_y is stored row H - end_y - 1, and rowEnd is one
    // past the stored row of start_y.
    const int W = o.scan_width;
    const int H = e.param.image.height;
    const int rowTop = H - c.end_y - 1;
    const int rowEnd = H - c.start_y;
    // N is one slot more than the area holds whole groups, (width + 1) / W. Area width 10 with W 3
    // gives 11 / 3 = 3, and width 4 with W 1 gives 5.
    const int N = (c.end_x - c.start_x + 2) / W;
    result.points.assign(static_cast<std::size_t>(N), KDataPoint{});
    std::vector<KDataPoint>& points = result.points;

    // These are real units per pixel between the calibration marks. The check above keeps both
    // divisors nonzero.
    const double sx = (c.real_ref_x - c.real_origin_x) / (c.img_ref_x - c.img_origin_x);
    const double sy = (c.real_ref_y - c.real_origin_y) / (c.img_ref_y - c.img_origin_y);
    auto X = [&](double b) { return c.real_origin_x + sx * (b - c.img_origin_x); };
    auto Y = [&](double b) { return c.real_origin_y + sy * (b - c.img_origin_y); };

    // Reads blue, green, red at stored row r and column x, sets v to their integer mean, and runs
    // the colour or the grey window test. Either test may change v and the channels.
    auto test = [&](int r, int x, int& v) {
        const std::uint8_t* p = e.RGBRow(r) + 3 * x;
        int blue = p[0];
        int green = p[1];
        int red = p[2];
        v = (red + green + blue) / 3;
        return o.rgb_threshold_mode ? e.RGBFilter(v, red, green, blue) : e.GrayFilter(v);
    };

    int k = 0;
    int lastReal = 0;
    bool anyFound = false;
    bool haveLast = false;
    double lastY = 0.0;
    int lastPy = 0;
    // Only whole groups are walked. A tail narrower than W at the right edge yields no point.
    for (int cc = c.start_x; cc + W - 1 <= c.end_x; cc += W) {
        double sumW = 0.0;
        double sumWY = 0.0;
        double sumWX = 0.0;
        double sumWXc = 0.0;
        int nPix = 0;
        bool found = false;
        for (int r = rowTop; r < rowEnd; ++r) {
            for (int x = cc; x <= cc + W - 1; ++x) {
                int v;
                if (!test(r, x, v)) continue;
                found = true;
                // The weight is the value plus one, so a kept pixel whose value is 0 still counts.
                const int w = v + 1;
                ++nPix;
                if (o.weighted_y) {
                    sumW += w;
                    sumWY += static_cast<double>(w) * r;
                } else {
                    sumW += 1;
                    sumWY += r;
                }
                if (o.weighted_x) {
                    sumWX += w;
                    sumWXc += static_cast<double>(w) * x;
                }
            }
        }

        // Without a weighted mean the column is the group centre. For cc 4 and W 4 that is 4 + 2 -
        // 0.5 = 5.5.
        const double xb = (found && o.weighted_x) ? sumWXc / sumWX : cc + W * 0.5 - 0.5;
        double y;
        double yb;
        if (found) {
            anyFound = true;
            // The weighted mean stored row is flipped back to bitmap Y: H - mean - 1.
            yb = H - sumWY / sumW - 1;
            y = Y(yb);
        } else if (!e.missing_mode) {
            continue;
        } else if (e.interpolate) {
            if (!anyFound) continue;
            y = -1.0;
            yb = -1.0;
        } else if (haveLast) {
            y = lastY;
            yb = lastPy;
        } else {
            y = e.missing_y;
            yb = e.missing_py;
        }

        const double x = X(xb);
        // haveLast is set by whichever of the real or bitmap outputs is computed. The other
        // remembered value then stays 0.
        if (calcReal) {
            points[k].x = x;
            points[k].y = y;
            if (e.last_value) {
                lastY = y;
                haveLast = true;
            }
        }
        if (calcBitmap) {
            points[k].px = static_cast<int>(xb);
            points[k].py = static_cast<int>(yb);
            if (e.last_value) {
                lastPy = points[k].py;
                haveLast = true;
            }
        }
        // When a real group follows empty slots, each slot between the previous real index L and k
        // gets a straight line through the two real points at its own x. Bitmap Y is truncated to
        // int.
        if (found && e.interpolate) {
            if (lastReal + 1 < k) {
                const int L = lastReal;
                for (int j = L + 1; j < k; ++j) {
                    if (calcReal) {
                        const double s = (points[k].y - points[L].y) / (points[k].x - points[L].x);
                        points[j].y = (points[j].x - points[L].x) * s + points[L].y;
                    }
                    if (calcBitmap) {
                        const double t = static_cast<double>(points[k].py - points[L].py) /
                                         static_cast<double>(points[k].px - points[L].px);
                        points[j].py = static_cast<int>((points[j].px - points[L].px) * t + points[L].py);
                    }
                }
            }
            lastReal = k;
        }
        if (!found) {
            points[k].missingPoint = true;
            if (calcSdev) points[k].sdev = 0.0;
            if (calcSdevY) points[k].sdevY = 0.0;
        } else {
            points[k].missingPoint = false;
            if (calcSdev || calcSdevY) {
                // The deviation of each kept pixel is v * Y / meanW - y. For a single weighted
                // pixel at Y 7 this is 7v / (v + 1) - 7 = -7 / (v + 1). Unweighted, meanW is 1,
                // giving (v - 1) * 7.
                const double meanW = sumW / nPix;
                double acc = 0.0;
                for (int r = rowTop; r < rowEnd; ++r) {
                    for (int xx = cc; xx <= cc + W - 1; ++xx) {
                        int v;
                        if (!test(r, xx, v)) continue;
                        const double yp = Y(H - r - 1);
                        const double d = v * yp / meanW - y;
                        acc += d * d;
                    }
                }
                const double sd = std::sqrt(acc / nPix);
                if (calcSdev) points[k].sdev = sd;
                // A zero y cannot be divided by, so sdevY is marked -1.
                if (calcSdevY) points[k].sdevY = y == 0.0 ? -1.0 : sd / y;
            }
        }
        ++k;
    }

    // With interpolation, trailing empty slots after the last real one are not counted, and a scan
    // with no real group counts 0.
    result.count = e.interpolate ? (anyFound ? lastReal + 1 : 0) : k;
    // A scan that would hand out a value that is not a number does not run.
    for (int i = 0; i < result.count; ++i) {
        const KDataPoint& p = points[static_cast<std::size_t>(i)];
        if ((calcReal && (!std::isfinite(p.x) || !std::isfinite(p.y))) || (calcSdev && !std::isfinite(p.sdev)) ||
            (calcSdevY && !std::isfinite(p.sdevY)))
            return ReferenceScanResult{};
    }
    result.ran = true;
    return result;
}
