// The form holding the result of a scan, for the text output and table commands: an engine
// whose point buffer holds given points (or a real scan of a small picture), the snapshot and
// parameter block a scan leaves, and a grid filled as a scan fills it.
#pragma once

#include <QImage>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "Picture.h"

// The four result groups of a scan.
struct ScanGroups {
    bool real = true;
    bool sdev = false;
    bool sdevY = false;
    bool bitmap = false;
};

// Sets the process decimal separator for one scope.
class DecimalScope {
public:
    explicit DecimalScope(char separator) { SetDecimalSeparator(separator); }
    ~DecimalScope() { SetDecimalSeparator('.'); }
    DecimalScope(const DecimalScope&) = delete;
    DecimalScope& operator=(const DecimalScope&) = delete;
};

class OutputTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    // An engine whose last scan calculated `groups` and left `points`, as the form owns it.
    void GiveEngine(const std::vector<KDataPoint>& points, ScanGroups groups = {}) {
        auto engine = std::make_unique<Tracimond>();
        ASSERT_TRUE(engine->CreateDataArray(static_cast<int>(points.size())));
        for (std::size_t i = 0; i < points.size(); ++i) engine->points[i] = points[i];
        engine->count = static_cast<int>(points.size());
        engine->scan_calc_real = groups.real;
        engine->scan_calc_sdev = groups.sdev;
        engine->scan_calc_sdevY = groups.sdevY;
        engine->scan_calc_bitmap = groups.bitmap;
        form->Engine = std::move(engine);
        form->HasEngine = true;
    }

    // What a scan leaves beside the engine: the snapshot of its parameters and the block.
    void TakeSnapshot() {
        form->ScanParameters = form->Parameters;
        form->ParameterText.clear();
        form->BuildParameterText(form->ParameterText);
    }

    // The grid as a scan with `rows` shows it: row i holds the point number and "c<col>r<i>".
    void FillGrid(int rows) {
        form->grid->SetRowCount(rows + 1);
        for (int r = 1; r <= rows; ++r) {
            form->grid->SetCells(0, r, IntToStr(r));
            for (int c = 1; c < 7; ++c) form->grid->SetCells(c, r, "c" + IntToStr(c) + "r" + IntToStr(r));
        }
        form->DataRowCount = rows;
    }

    std::string Path(const std::string& name) const {
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }
    static std::string FileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void PutFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    QTemporaryDir folder;
};

// Three points: a found one, a substituted one and one with negative bitmap values.
inline std::vector<KDataPoint> ThreePoints() {
    return {
        KDataPoint{0.5, -1.25, false, 0.125, -0.1, 3, 12},
        KDataPoint{1.0, 7.0, true, 0.0, 0.0, 5, 0},
        KDataPoint{1.5, 1E-5, false, 2.0, 200000.0, -4, -7},
    };
}
