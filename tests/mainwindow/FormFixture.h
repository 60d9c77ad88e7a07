// The real main window on the offscreen platform, over scripted desktop services.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Dispatch.h"
#include "FakeDesktopServices.h"
#include "GeneralErrorDisplay.h"
#include "KParameters.h"
#include "NumberText.h"
#include "Tracimond2About.h"
#include "uTracimond2.h"

// Each test gets a fresh main window built over the fixture's own scripted desktop. SetUp and
// Create build it and TearDown releases it, while tests reach the window, its about box and the
// desktop through the members form, about and desktop.
class FormTest : public ::testing::Test {
protected:
    // The decimal separator is set to '.' and the error display is installed over desktop before
    // Create, so both are already in place while the form is being constructed.
    void SetUp() override {
        SetDecimalSeparator('.');
        InstallGeneralErrorDisplay(desktop);
        Create();
    }
    // The about box goes before the form, the reverse of the order Create builds them in. The
    // error display is then cleared so that nothing keeps pointing at desktop once the fixture is
    // destroyed.
    void TearDown() override {
        about.reset();
        form.reset();
        controls::SetErrorDisplay(nullptr);
    }

    // Builds the form anew, for tests that script the desktop before construction.
    void Create() {
        // Releasing the old pair first, about box before form, keeps TearDown's order and means
        // two forms never exist at once.
        about.reset();
        form.reset();
        form = std::make_unique<TfrmTracimond>(desktop);
        about = std::make_unique<TAboutBox>(form.get());
        // The about box can be handed to the form only once both exist, so this call comes last.
        form->SetAboutBox(about.get());
    }

    // On failure, ASSERT_TRUE inside a void helper returns only from this function, and the
    // calling test goes on unless it checks HasFatalFailure.
    void Show() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    std::string Status() const { return form->StatusBar->SimpleText(); }

    // Declared first, so it is constructed before and destroyed after form and about, which are
    // built over it.
    desktop::FakeDesktopServices desktop;
    std::unique_ptr<TfrmTracimond> form;
    std::unique_ptr<TAboutBox> about;
};

// Every member of a record as "name=value", in the record's order.
inline std::vector<std::pair<std::string, std::string>> Fields(const KParameters& p) {
    // Ints and doubles become text through IntToStr and FloatToStr, and bools become "1" or "0".
    // Two records then compare as lists of text pairs, and a failing EXPECT_EQ names the member
    // that differs; a member not listed here is never compared.
    auto i = [](int v) { return IntToStr(v); };
    auto r = [](double v) { return FloatToStr(v); };
    auto b = [](bool v) { return std::string(v ? "1" : "0"); };
    const KOptions& o = p.options;
    const KCoordinates& c = p.coordinates;
    const KProgram& g = p.program;
    return {
        {"version", p.version},
        {"file_path", p.image.file_path},
        {"width", i(p.image.width)},
        {"height", i(p.image.height)},
        {"bits_per_pixel", i(p.image.bits_per_pixel)},
        {"scan_width", i(o.scan_width)},
        {"threshold_min", i(o.threshold_min)},
        {"threshold_max", i(o.threshold_max)},
        {"red_min", i(o.red_min)},
        {"red_max", i(o.red_max)},
        {"green_min", i(o.green_min)},
        {"green_max", i(o.green_max)},
        {"blue_min", i(o.blue_min)},
        {"blue_max", i(o.blue_max)},
        {"rgb_threshold_mode", b(o.rgb_threshold_mode)},
        {"filter_outside", b(o.filter_outside)},
        {"inverse", b(o.inverse)},
        {"weighted_x", b(o.weighted_x)},
        {"weighted_y", b(o.weighted_y)},
        {"img_origin_x", i(c.img_origin_x)},
        {"img_origin_y", i(c.img_origin_y)},
        {"img_ref_x", i(c.img_ref_x)},
        {"img_ref_y", i(c.img_ref_y)},
        {"real_origin_x", r(c.real_origin_x)},
        {"real_origin_y", r(c.real_origin_y)},
        {"real_ref_x", r(c.real_ref_x)},
        {"real_ref_y", r(c.real_ref_y)},
        {"start_x", i(c.start_x)},
        {"start_y", i(c.start_y)},
        {"end_x", i(c.end_x)},
        {"end_y", i(c.end_y)},
        {"decimal_symbol", p.decimal_symbol},
        {"delimiter", p.delimiter},
        {"firstline_labels", b(p.firstline_labels)},
        {"x", p.labels.x},
        {"y", p.labels.y},
        {"sdev", p.labels.sdev},
        {"sdevY", p.labels.sdevY},
        {"bitmapX", p.labels.bitmapX},
        {"bitmapY", p.labels.bitmapY},
        {"copy_clipboard", b(g.copy_clipboard)},
        {"include_parameters", b(g.include_parameters)},
        {"calc_real", b(g.calc_real)},
        {"calc_sdev", b(g.calc_sdev)},
        {"calc_sdevY", b(g.calc_sdevY)},
        {"calc_bitmap", b(g.calc_bitmap)},
        {"primary_calc", i(g.primary_calc)},
        {"missing_mode", b(g.missing_mode)},
        {"interpolate", b(g.interpolate)},
        {"last_value", b(g.last_value)},
        {"missing_y", r(g.missing_y)},
        {"missing_py", r(g.missing_py)},
        {"option_scan", i(g.option_scan)},
        {"option_image", i(g.option_image)},
        {"option_file", i(g.option_file)},
        {"option_window", i(g.option_window)},
        {"option_sheet", i(g.option_sheet)},
        {"autofix", b(g.autofix)},
    };
}

// A record in which every member differs from the default values.
inline KParameters EveryMemberChanged() {
    KParameters p;
    // The braced initializers below are positional, so each value lands on the struct member at
    // its place. KOptions takes fourteen values and KProgram eighteen, the same counts Fields
    // lists for them, with the ints and doubles at the places of int and double members.
    p.version = "9.9";
    p.image = KImage{"/data/graphs/curve.bmp", 640, 480, 6};
    p.options = KOptions{7, 12, 200, 10, 20, 30, 40, 50, 60, true, true, true, true, false};
    p.coordinates = KCoordinates{3, 4, 300, 400, -2.5, 1E-5, 1234.5, 0.125, 10, 11, 500, 401};
    p.decimal_symbol = ",";
    p.delimiter = "\t";
    p.firstline_labels = true;
    p.labels = KLabels{"Time", "Volt", "Dev", "Dev/V", "col", "row"};
    p.program = KProgram{false, true, false, true, true, true, 2, true, true, false,
                         -3.75, 17.0, 3, 0, 0, 3, 2, true};
    return p;
}
