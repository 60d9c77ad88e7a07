// Column-group scan: one point per group of scan_width columns of the scan area.
//
// The planes are swept row by row with every group keeping its own sums; a group still sees its
// pixels in the order of a group-by-group walk, and its sums are whole numbers held exactly, so
// the points come out bit for bit as that walk would make them.
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "EngineLimits.h"
#include "PixelTables.h"
#include "ScanSweep.h"
#include "Tracimo.h"

namespace {

// Linear calibration of one axis: the slope first, then times the distance from the origin
// pixel, then the origin's real value added.
struct Calibration {
    double originReal;
    int originPixel;
    double slope;

    Calibration(double origin_real, int origin_pixel, double ref_real, int ref_pixel)
        : originReal(origin_real),
          originPixel(origin_pixel),
          slope((ref_real - origin_real) / static_cast<double>(static_cast<std::int64_t>(ref_pixel) - origin_pixel)) {}

    double operator()(double b) const { return originReal + slope * (b - originPixel); }
};

// The sums of one group. With integer sums every term is added exactly; with double sums the
// terms are added in pixel order, as a plain walk rounds them.
template <class Acc>
struct GroupSums {
    std::int64_t kept = 0;
    Acc weight = 0;     // sum of w
    Acc row = 0;        // sum of r
    Acc weightRow = 0;  // sum of w * r
    Acc weightCol = 0;  // sum of w * x
};

// What the group walk needs of a group once its pixels are summed.
struct GroupPoint {
    bool found = false;
    double xb = 0.0;
    double yb = 0.0;
    double y = 0.0;
    std::int64_t kept = 0;
    double meanWeight = 0.0;
    double squares = 0.0;  // SDEV accumulator
};

struct ScanShape {
    scan_sweep::Area area;
    int groups;
    int width;   // scan_width
    int height;  // picture height
};

template <class Table, class Acc>
void SumGroups(const Tracimond& engine, const Table& table, const ScanShape& shape, const std::vector<int>& groupOf,
               bool weightedX, bool weightedY, std::vector<GroupPoint>& out, const Calibration& calY) {
    std::vector<GroupSums<Acc>> sums(static_cast<std::size_t>(shape.groups));
    const int firstCol = shape.area.firstCol;
    scan_sweep::ForEachKept(engine, table, shape.area, [&](int r, int i, int w) {
        GroupSums<Acc>& s = sums[static_cast<std::size_t>(groupOf[static_cast<std::size_t>(i)])];
        s.kept += 1;
        s.weight += static_cast<Acc>(w);
        s.row += static_cast<Acc>(r);
        s.weightRow += static_cast<Acc>(w) * static_cast<Acc>(r);
        s.weightCol += static_cast<Acc>(w) * static_cast<Acc>(firstCol + i);
    });

    const int H = shape.height;
    const int W = shape.width;
    for (int g = 0; g < shape.groups; ++g) {
        const GroupSums<Acc>& s = sums[static_cast<std::size_t>(g)];
        GroupPoint& p = out[static_cast<std::size_t>(g)];
        const int c = firstCol + g * W;
        p.found = s.kept > 0;
        p.kept = s.kept;
        const double sumW = weightedY ? static_cast<double>(s.weight) : static_cast<double>(s.kept);
        const double sumWY = weightedY ? static_cast<double>(s.weightRow) : static_cast<double>(s.row);
        if (p.found && weightedX)
            p.xb = static_cast<double>(s.weightCol) / static_cast<double>(s.weight);
        else
            p.xb = c + W * 0.5 - 0.5;
        if (p.found) {
            p.yb = H - sumWY / sumW - 1;
            p.y = calY(p.yb);
            p.meanWeight = sumW / static_cast<double>(s.kept);
        }
    }
}

template <class Table>
void SumSquares(const Tracimond& engine, const Table& table, const ScanShape& shape, const std::vector<int>& groupOf,
                std::vector<GroupPoint>& points, const Calibration& calY) {
    const int H = shape.height;
    scan_sweep::ForEachKept(engine, table, shape.area, [&](int r, int i, int w) {
        GroupPoint& p = points[static_cast<std::size_t>(groupOf[static_cast<std::size_t>(i)])];
        const double yp = calY(H - r - 1);
        const double d = (w - 1) * yp / p.meanWeight - p.y;
        p.squares += d * d;
    });
}

template <class Table>
void MeasureGroups(const Tracimond& engine, const ScanShape& shape, const std::vector<int>& groupOf, bool sdev,
                   std::vector<GroupPoint>& out, const Calibration& calY) {
    const Table table(engine);
    const KOptions& o = engine.param.options;
    // Largest sum a group can reach: 256 a weight, times its pixels, times the largest row or column.
    const int rowEnd = shape.area.rowEnd;
    const int colEnd = shape.area.firstCol + shape.area.cols;
    const double pixels = static_cast<double>(shape.width) * (shape.area.rowEnd - shape.area.rowTop);
    const double bound = 256.0 * pixels * static_cast<double>(rowEnd > colEnd ? rowEnd : colEnd);
    if (bound < engine_limits::IntegerSumLimit())
        SumGroups<Table, std::int64_t>(engine, table, shape, groupOf, o.weighted_x, o.weighted_y, out, calY);
    else
        SumGroups<Table, double>(engine, table, shape, groupOf, o.weighted_x, o.weighted_y, out, calY);
    if (sdev) SumSquares(engine, table, shape, groupOf, out, calY);
}

// The point buffer of the last scan, with what describes it, set aside while a new scan runs:
// a scan refused for its values hands it back untouched.
struct EarlierPoints {
    std::vector<KDataPoint> points;
    int capacity;
    int count;
    bool allocated;
    bool real, sdev, sdevY, bitmap;
};

EarlierPoints SetAside(Tracimond& e) {
    EarlierPoints kept{std::move(e.points), e.capacity, e.count, e.points_allocated,
                       e.scan_calc_real, e.scan_calc_sdev, e.scan_calc_sdevY, e.scan_calc_bitmap};
    e.DeleteDataArray();  // what the move left behind
    return kept;
}

void PutBack(Tracimond& e, EarlierPoints&& kept) {
    e.points = std::move(kept.points);
    e.capacity = kept.capacity;
    e.count = kept.count;
    e.points_allocated = kept.allocated;
    e.scan_calc_real = kept.real;
    e.scan_calc_sdev = kept.sdev;
    e.scan_calc_sdevY = kept.sdevY;
    e.scan_calc_bitmap = kept.bitmap;
}

// Every value the scan was asked for is a number: a calibration whose values overflow gives
// infinities, and from them NaNs, which no text or chart can carry.
bool AllFinite(const std::vector<KDataPoint>& points, int count, bool real, bool sdev, bool sdevY) {
    for (int i = 0; i < count; ++i) {
        const KDataPoint& p = points[static_cast<std::size_t>(i)];
        if ((real && !(std::isfinite(p.x) && std::isfinite(p.y))) || (sdev && !std::isfinite(p.sdev)) ||
            (sdevY && !std::isfinite(p.sdevY)))
            return false;
    }
    return true;
}

}  // namespace

bool Tracimond::AreaWithinPlanes() const {
    return rgb_allocated && param.image.width == rgb_cols && param.image.height == rgb_rows && rgb_cols >= 0 &&
           rgb_rows >= 0 && rgb.size() >= static_cast<std::size_t>(rgb_rows) * rgb_stride;
}

void Tracimond::SetMissingDataMode(bool enable, bool lastValue, bool interpolateMode) {
    missing_mode = enable;
    if (lastValue && interpolateMode) {
        last_value = false;
        interpolate = false;
    } else {
        last_value = lastValue;
        interpolate = interpolateMode;
    }
}

bool Tracimond::ValidScanArea() const {
    const KCoordinates& c = param.coordinates;
    const int W = param.image.width;
    const int H = param.image.height;
    const int groupWidth = param.options.scan_width;
    return 0 <= c.start_x && c.start_x <= c.end_x && c.end_x < W &&  //
           0 <= c.start_y && c.start_y <= c.end_y && c.end_y < H &&  //
           groupWidth >= 1 && groupWidth <= W;
}

bool Tracimond::CreateDataArray(int n) {
    // A buffer made earlier goes first, so a failure never leaves one behind.
    DeleteDataArray();
    if (n < 0 || !engine_limits::MayAllocate(static_cast<std::size_t>(n), sizeof(KDataPoint), points.max_size())) {
        ReportNoMemory();
        return false;
    }
    try {
        points.assign(static_cast<std::size_t>(n), KDataPoint{});
    } catch (const std::bad_alloc&) {
        std::vector<KDataPoint>().swap(points);
        ReportNoMemory();
        return false;
    }
    capacity = n;
    count = -1;
    scan_calc_real = false;
    scan_calc_sdev = false;
    scan_calc_sdevY = false;
    scan_calc_bitmap = false;
    points_allocated = true;
    return true;
}

bool Tracimond::DeleteDataArray() {
    if (!points_allocated) return false;
    std::vector<KDataPoint>().swap(points);
    capacity = -1;
    count = -1;
    points_allocated = false;
    return true;
}

bool Tracimond::GetDataPoint(KDataPoint& out, int i) const {
    if (!points_allocated || i < 0 || i >= count) return false;
    out = points[static_cast<std::size_t>(i)];
    return true;
}

bool Tracimond::Scan(bool calcReal, bool calcSdev, bool calcSdevY, bool calcBitmap) {
    if (!ValidScanArea() || !AreaWithinPlanes()) return false;
    const KCoordinates& c = param.coordinates;
    // A calibration without a distance between its marks has no slope: refuse, keep the points.
    if (c.img_ref_x == c.img_origin_x || c.img_ref_y == c.img_origin_y) return false;

    const int W = param.options.scan_width;
    const int H = param.image.height;
    const std::int64_t span = static_cast<std::int64_t>(c.end_x) - c.start_x + 1;
    const int capacityNeeded = static_cast<int>((span + 1) / W);
    const int groups = static_cast<int>(span / W);

    // The earlier points stay until this scan's values are known to be numbers; a failed
    // allocation still leaves no buffer at all.
    EarlierPoints earlier = SetAside(*this);
    if (!CreateDataArray(capacityNeeded)) return false;

    const Calibration calX(c.real_origin_x, c.img_origin_x, c.real_ref_x, c.img_ref_x);
    const Calibration calY(c.real_origin_y, c.img_origin_y, c.real_ref_y, c.img_ref_y);
    const bool sdevWanted = calcSdev || calcSdevY;

    std::vector<GroupPoint> measured;
    try {
        const int scannedCols = groups * W;
        if (!engine_limits::MayAllocate(static_cast<std::size_t>(groups),
                                        sizeof(GroupPoint) + sizeof(GroupSums<double>), measured.max_size()) ||
            !engine_limits::MayAllocate(static_cast<std::size_t>(scannedCols), sizeof(int), measured.max_size()))
            throw std::bad_alloc();
        measured.resize(static_cast<std::size_t>(groups));
        std::vector<int> groupOf(static_cast<std::size_t>(scannedCols));
        for (int i = 0; i < scannedCols; ++i) groupOf[static_cast<std::size_t>(i)] = i / W;
        const ScanShape shape{{H - c.end_y - 1, H - c.start_y, c.start_x, scannedCols}, groups, W, H};
        if (param.options.rgb_threshold_mode)
            MeasureGroups<pixel_tables::ColourTable>(*this, shape, groupOf, sdevWanted, measured, calY);
        else
            MeasureGroups<pixel_tables::GreyTable>(*this, shape, groupOf, sdevWanted, measured, calY);
    } catch (const std::bad_alloc&) {
        DeleteDataArray();
        ReportNoMemory();
        return false;
    }

    // The group walk: drop, substitute or interpolate the points of empty groups.
    int k = 0;
    int lastReal = 0;
    bool anyFound = false;
    bool haveLast = false;
    double lastY = 0.0;
    int lastPy = 0;
    for (int g = 0; g < groups; ++g) {
        const GroupPoint& m = measured[static_cast<std::size_t>(g)];
        double y;
        double yb;
        if (m.found) {
            anyFound = true;
            yb = m.yb;
            y = m.y;
        } else if (!missing_mode) {
            continue;
        } else if (interpolate) {
            if (!anyFound) continue;
            y = -1.0;
            yb = -1.0;
        } else if (haveLast) {
            y = lastY;
            yb = lastPy;
        } else {
            y = missing_y;
            yb = missing_py;
        }

        KDataPoint& p = points[static_cast<std::size_t>(k)];
        const double x = calX(m.xb);
        if (calcReal) {
            p.x = x;
            p.y = y;
            if (last_value) {
                lastY = y;
                haveLast = true;
            }
        }
        if (calcBitmap) {
            p.px = static_cast<int>(m.xb);
            p.py = static_cast<int>(yb);
            if (last_value) {
                lastPy = p.py;
                haveLast = true;
            }
        }
        if (m.found && interpolate) {
            if (lastReal + 1 < k) {
                const KDataPoint& L = points[static_cast<std::size_t>(lastReal)];
                if (calcReal) {
                    const double s = (p.y - L.y) / (p.x - L.x);
                    for (int j = lastReal + 1; j < k; ++j) {
                        KDataPoint& q = points[static_cast<std::size_t>(j)];
                        q.y = (q.x - L.x) * s + L.y;
                    }
                }
                if (calcBitmap) {
                    const double t = static_cast<double>(p.py - L.py) / static_cast<double>(p.px - L.px);
                    for (int j = lastReal + 1; j < k; ++j) {
                        KDataPoint& q = points[static_cast<std::size_t>(j)];
                        q.py = static_cast<int>((q.px - L.px) * t + L.py);
                    }
                }
            }
            lastReal = k;
        }
        if (!m.found) {
            p.missingPoint = true;
            if (calcSdev) p.sdev = 0.0;
            if (calcSdevY) p.sdevY = 0.0;
        } else {
            p.missingPoint = false;
            if (sdevWanted) {
                const double sd = std::sqrt(m.squares / static_cast<double>(m.kept));
                if (calcSdev) p.sdev = sd;
                if (calcSdevY) p.sdevY = y == 0.0 ? -1.0 : sd / y;
            }
        }
        ++k;
    }

    const int made = !interpolate ? k : anyFound ? lastReal + 1 : 0;
    if (!AllFinite(points, made, calcReal, calcSdev, calcSdevY)) {
        PutBack(*this, std::move(earlier));
        return false;
    }
    count = made;
    scan_calc_real = calcReal;
    scan_calc_sdev = calcSdev;
    scan_calc_sdevY = calcSdevY;
    scan_calc_bitmap = calcBitmap;
    return true;
}
