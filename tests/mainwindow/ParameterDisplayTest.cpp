// Showing a record in the controls, adopting a record read from a scan file, and the defaults.
#include "FormFixture.h"
#include "ImageInfoText.h"

namespace {

// What the option controls show, one "name=value" line each.
std::vector<std::pair<std::string, std::string>> Shown(TfrmTracimond& f) {
    // Boxes become "1" or "0" so that the whole form can be compared as strings.
    auto b = [](const controls::CheckBox& c) { return std::string(c.Checked() ? "1" : "0"); };
    // An up-down shows as "position/associate text", e.g. "7/7" when the buddy edit follows the
    // position; an up-down without an associate gives "7/".
    auto u = [](const controls::UpDown& d) {
        return IntToStr(d.Position()) + "/" + (d.Associate() ? d.Associate()->Text() : "");
    };
    // The order of these entries is the order ExpectShown checks; a control added here needs an
    // entry at the same place in every expected list.
    std::vector<std::pair<std::string, std::string>> v = {
        {"mImageInfo", f.mImageInfo->Text()},
        {"pdwnScanWidth", u(*f.pdwnScanWidth)},
        {"pdwnThreshold_min", u(*f.pdwnThreshold_min)},
        {"pdwnThreshold_max", u(*f.pdwnThreshold_max)},
        {"chkRed", b(*f.chkRed)},
        {"pdwnRedMin", u(*f.pdwnRedMin)},
        {"pdwnRedMax", u(*f.pdwnRedMax)},
        {"chkGreen", b(*f.chkGreen)},
        {"pdwnGreenMin", u(*f.pdwnGreenMin)},
        {"pdwnGreenMax", u(*f.pdwnGreenMax)},
        {"chkBlue", b(*f.chkBlue)},
        {"pdwnBlueMin", u(*f.pdwnBlueMin)},
        {"pdwnBlueMax", u(*f.pdwnBlueMax)},
        {"chkRGBmode", b(*f.chkRGBmode)},
        {"chkOutsideFLT", b(*f.chkOutsideFLT)},
        {"chkInverse", b(*f.chkInverse)},
        {"chkWeightedX", b(*f.chkWeightedX)},
        {"chkWeightedY", b(*f.chkWeightedY)},
        {"dtDelimiter", f.dtDelimiter->Text()},
        {"chkColumns", b(*f.chkColumns)},
        {"dtX0", f.dtX0->Text()},
        {"dtY0", f.dtY0->Text()},
        {"dtX1", f.dtX1->Text()},
        {"dtY1", f.dtY1->Text()},
        {"dtRX0", f.dtRX0->Text()},
        {"dtRY0", f.dtRY0->Text()},
        {"dtRX1", f.dtRX1->Text()},
        {"dtRY1", f.dtRY1->Text()},
        {"dtSX0", f.dtSX0->Text()},
        {"dtSY0", f.dtSY0->Text()},
        {"dtSX1", f.dtSX1->Text()},
        {"dtSY1", f.dtSY1->Text()},
        {"dtLabelX", f.dtLabelX->Text()},
        {"dtLabelY", f.dtLabelY->Text()},
        {"dtLabelSdev", f.dtLabelSdev->Text()},
        {"dtLabelSdevY", f.dtLabelSdevY->Text()},
        {"dtLabelPX", f.dtLabelPX->Text()},
        {"dtLabelPY", f.dtLabelPY->Text()},
        {"chkClipboard", b(*f.chkClipboard)},
        {"chkScanParams", b(*f.chkScanParams)},
        {"chkReal", b(*f.chkReal)},
        {"chkSdev", b(*f.chkSdev)},
        {"chkSdevY", b(*f.chkSdevY)},
        {"chkBitmap", b(*f.chkBitmap)},
        {"cmbxPrimary", IntToStr(f.cmbxPrimary->ItemIndex())},
        {"chkEnableMissingData", b(*f.chkEnableMissingData)},
        {"chkInterpolate", b(*f.chkInterpolate)},
        {"chkLastValue", b(*f.chkLastValue)},
        {"dtMissingY", f.dtMissingY->Text()},
        {"dtMissingPY", f.dtMissingPY->Text()},
        {"cmbxExecute", IntToStr(f.cmbxExecute->ItemIndex())},
        {"cmbxOpenImage", IntToStr(f.cmbxOpenImage->ItemIndex())},
        {"cmbxDataFile", IntToStr(f.cmbxDataFile->ItemIndex())},
        {"cmbxPreviewSmall", IntToStr(f.cmbxPreviewSmall->ItemIndex())},
        {"cmbxPreviewSheet", IntToStr(f.cmbxPreviewSheet->ItemIndex())},
        {"chkAutoFix", b(*f.chkAutoFix)},
    };
    std::string header;
    // The first seven cells of grid row 0 are joined with a comma after each, so the header reads
    // "N,Time,Volt,Dev,Dev/V,col,row," with a trailing comma.
    for (int c = 0; c < 7; ++c) header += f.grid->Cells(c, 0) + ",";
    v.emplace_back("grid header", header);
    std::string positions;
    // The six window positions are joined the same way, e.g. "10,20,30,40,50,60,".
    for (int p : f.RgbWindowPositions) positions += IntToStr(p) + ",";
    v.emplace_back("RgbWindowPositions", positions);
    return v;
}

// Compares entry by entry so a failure names the control; the size assertion stops the loop before
// it indexes past the shorter list.
void ExpectShown(TfrmTracimond& f, const std::vector<std::pair<std::string, std::string>>& expected) {
    const auto shown = Shown(f);
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, expected[i].first);
        // The streamed name tells which control holds the wrong value.
        EXPECT_EQ(shown[i].second, expected[i].second) << shown[i].first;
    }
}

}  // namespace

// Every member of the record differs from its default, so each line of the expected list proves
// that ShowParameters wrote that member into its own control.
TEST_F(FormTest, ShowParametersWritesEveryMemberIntoItsControl) {
    // The up-down's range is widened to the picture's width before showing, so the scan width of 7
    // shown below is read against the range a loaded 640-pixel picture gives it.
    form->pdwnScanWidth->SetMax(640);  // as Open Image leaves it for this picture
    // The memo gets the image lines only while ImageShown is true (see
    // ImageInformationOnlyWhileAPictureIsShown), so it is set for this check.
    form->ImageShown = true;
    form->Updating = false;
    form->ShowParameters(EveryMemberChanged());
    EXPECT_FALSE(form->Updating);
    // The memo shows only the part of the path after the last '/', and bits code 6 shows as "24",
    // as the PixelFormatText table below fixes; "7/7" means the up-down and its buddy edit agree.
    ExpectShown(*form, {
        {"mImageInfo", "Image Name: curve.bmp\r\nWidth: 640\r\nHeight: 480\r\nBits per Pixel: 24\r\n"},
        {"pdwnScanWidth", "7/7"},
        {"pdwnThreshold_min", "12/12"},
        {"pdwnThreshold_max", "200/200"},
        {"chkRed", "1"},
        {"pdwnRedMin", "10/10"},
        {"pdwnRedMax", "20/20"},
        {"chkGreen", "1"},
        {"pdwnGreenMin", "30/30"},
        {"pdwnGreenMax", "40/40"},
        {"chkBlue", "1"},
        {"pdwnBlueMin", "50/50"},
        {"pdwnBlueMax", "60/60"},
        {"chkRGBmode", "1"},
        {"chkOutsideFLT", "1"},
        {"chkInverse", "1"},
        {"chkWeightedX", "1"},
        {"chkWeightedY", "0"},
        {"dtDelimiter", "\t"},
        {"chkColumns", "1"},
        {"dtX0", "3"},
        {"dtY0", "4"},
        {"dtX1", "300"},
        {"dtY1", "400"},
        {"dtRX0", "-2.5"},
        {"dtRY0", "1E-5"},
        {"dtRX1", "1234.5"},
        {"dtRY1", "0.125"},
        {"dtSX0", "10"},
        {"dtSY0", "11"},
        {"dtSX1", "500"},
        {"dtSY1", "401"},
        {"dtLabelX", "Time"},
        {"dtLabelY", "Volt"},
        {"dtLabelSdev", "Dev"},
        {"dtLabelSdevY", "Dev/V"},
        {"dtLabelPX", "col"},
        {"dtLabelPY", "row"},
        {"chkClipboard", "0"},
        {"chkScanParams", "1"},
        {"chkReal", "0"},
        {"chkSdev", "1"},
        {"chkSdevY", "1"},
        {"chkBitmap", "1"},
        {"cmbxPrimary", "2"},
        {"chkEnableMissingData", "1"},
        {"chkInterpolate", "1"},
        {"chkLastValue", "0"},
        {"dtMissingY", "-3.75"},
        {"dtMissingPY", "17"},
        {"cmbxExecute", "3"},
        {"cmbxOpenImage", "0"},
        {"cmbxDataFile", "0"},
        {"cmbxPreviewSmall", "3"},
        {"cmbxPreviewSheet", "2"},
        {"chkAutoFix", "1"},
        {"grid header", "N,Time,Volt,Dev,Dev/V,col,row,"},
        {"RgbWindowPositions", "10,20,30,40,50,60,"},
    });
}

// A form that showed changed values and then the defaults must look exactly as it did fresh, so no
// control keeps a value from an earlier record.
TEST_F(FormTest, ShowParametersOfTheDefaultsBringsEveryControlBack) {
    const auto atStart = Shown(*form);
    form->pdwnScanWidth->SetMax(640);
    form->ShowParameters(EveryMemberChanged());
    // SetDefaultParameters resets this copy in place; per the test further down it keeps version,
    // image and decimal symbol.
    KParameters defaults = form->Parameters;
    form->SetDefaultParameters(defaults);
    // The up-down range goes back to its start value before the defaults are shown, since the
    // start snapshot was taken with that range.
    form->pdwnScanWidth->SetMax(1);
    form->ShowParameters(defaults);
    EXPECT_EQ(Shown(*form), atStart);
}

// primary_calc ticks one of the four calculation boxes even when all four flags are cleared: 0 to
// 3 map to chkReal, chkSdev, chkSdevY and chkBitmap in that order, and 4 ticks none.
TEST_F(FormTest, ShowParametersTicksThePrimaryCalculationsBox) {
    for (int primary = 0; primary < 5; ++primary) {
        KParameters p = form->Parameters;
        // All four flags are cleared so that primary_calc alone can account for a tick.
        p.program.calc_real = p.program.calc_sdev = p.program.calc_sdevY = p.program.calc_bitmap = false;
        p.program.primary_calc = primary;
        form->ShowParameters(p);
        const bool ticked[4] = {form->chkReal->Checked(), form->chkSdev->Checked(),
                                form->chkSdevY->Checked(), form->chkBitmap->Checked()};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(ticked[i], i == primary) << primary << " box " << i;
        // An index outside the list leaves the combo without a selection.
        EXPECT_EQ(form->cmbxPrimary->ItemIndex(), primary < 4 ? primary : -1);
    }
}

// A channel shows as on only when both bounds are non-negative; (10, -1) shows as off with the
// full range 0 to 255, while (0, 0) is a channel that is on.
TEST_F(FormTest, ColourChannelWithANegativeBoundShowsAsOff) {
    struct Channel {
        int min, max;
        bool on;
        int shownMin, shownMax;
    };
    const Channel cases[] = {
        {-1, -1, false, 0, 255}, {10, -1, false, 0, 255}, {-1, 40, false, 0, 255},
        {10, 200, true, 10, 200}, {0, 0, true, 0, 0},
    };
    for (const Channel& c : cases) {
        KParameters p = form->Parameters;
        p.options.blue_min = c.min;
        p.options.blue_max = c.max;
        form->ShowParameters(p);
        EXPECT_EQ(form->chkBlue->Checked(), c.on) << c.min << "," << c.max;
        EXPECT_EQ(form->pdwnBlueMin->Position(), c.shownMin);
        EXPECT_EQ(form->pdwnBlueMax->Position(), c.shownMax);
        // RgbWindowPositions indices 4 and 5 hold the blue minimum and maximum, and they take the
        // shown values, not the raw negative bounds.
        EXPECT_EQ(form->RgbWindowPositions[4], c.shownMin);
        EXPECT_EQ(form->RgbWindowPositions[5], c.shownMax);
        // The edit next to the minimum up-down shows the same number as text.
        EXPECT_EQ(form->dtBlueMin->Text(), IntToStr(c.shownMin));
    }
}

TEST_F(FormTest, ImageInformationOnlyWhileAPictureIsShown) {
    KParameters p = EveryMemberChanged();
    form->ImageShown = false;
    form->ShowParameters(p);
    // With ImageShown false the memo is emptied, even though the record describes a picture.
    EXPECT_EQ(form->mImageInfo->Text(), "");
    form->ImageShown = true;
    // A path with ':' and '\\' after its last '/' shows all of that tail as the name, the same
    // rule ExtractFileName keeps below.
    p.image = KImage{"/home/u/run:2\\old.bmp", 2, 3, 1};
    form->ShowParameters(p);
    EXPECT_EQ(form->mImageInfo->Text(),
              "Image Name: run:2\\old.bmp\r\nWidth: 2\r\nHeight: 3\r\nBits per Pixel: 1\r\n");
    p.image.file_path = "(NONE)";
    form->ShowParameters(p);
    // "(NONE)", the name a pasted picture gets, has no '/' and so shows whole; only the first line
    // is compared.
    EXPECT_EQ(form->mImageInfo->Text().substr(0, 20), "Image Name: (NONE)\r\n");
}

class PixelFormatText : public FormTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(PixelFormatText, ShowsTheBitsOfTheCode) {
    KParameters p = form->Parameters;
    p.image = KImage{"/pics/a.bmp", 10, 20, GetParam().first};
    form->ImageShown = true;
    form->ShowParameters(p);
    EXPECT_EQ(form->mImageInfo->Text(), std::string("Image Name: a.bmp\r\nWidth: 10\r\nHeight: 20\r\n"
                                                    "Bits per Pixel: ") + GetParam().second + "\r\n");
    // The memo line and BitsPerPixelText agree for every code, so the memo's bits line follows
    // that function's mapping.
    EXPECT_EQ(BitsPerPixelText(GetParam().first), GetParam().second);
}

// Codes 1 to 7 map to 1, 4, 8, 15, 16, 24 and 32 bits; 0, negatives, 8, 9 and the lowest int all
// give "?". That lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int
// before negation.
INSTANTIATE_TEST_SUITE_P(EveryCode, PixelFormatText,
                         ::testing::Values(std::make_pair(-1, "?"), std::make_pair(0, "?"),
                                           std::make_pair(1, "1"), std::make_pair(2, "4"),
                                           std::make_pair(3, "8"), std::make_pair(4, "15"),
                                           std::make_pair(5, "16"), std::make_pair(6, "24"),
                                           std::make_pair(7, "32"), std::make_pair(8, "?"),
                                           std::make_pair(9, "?"), std::make_pair(-2147483647 - 1, "?")));

// Pixel fields left at their defaults show as empty edits while real fields are formatted with the
// separator in force during the call: ',' gives "0,5" even though '.' is restored before the
// checks.
TEST_F(FormTest, UnsetPixelsShowEmptyAndRealsShowAsNumberTexts) {
    SetDecimalSeparator(',');
    KParameters p = form->Parameters;
    p.coordinates.img_origin_x = 0;
    p.coordinates.real_ref_x = 0.5;
    p.program.missing_y = 1E16;
    form->ShowParameters(p);
    SetDecimalSeparator('.');
    // A pixel coordinate of 0 is a real position, so it is written out.
    EXPECT_EQ(form->dtX0->Text(), "0");  // 0 is a pixel, not unset
    for (controls::Edit* e : {form->dtY0.get(), form->dtX1.get(), form->dtY1.get(), form->dtSX0.get(),
                              form->dtSY0.get(), form->dtSX1.get(), form->dtSY1.get()})
        EXPECT_EQ(e->Text(), "");
    EXPECT_EQ(form->dtRX1->Text(), "0,5");
    // The default reference Y shows as "1", with no separator.
    EXPECT_EQ(form->dtRY1->Text(), "1");
    // A large real shows in exponent form, like "1E-5" in the first test.
    EXPECT_EQ(form->dtMissingY->Text(), "1E16");
    EXPECT_EQ(form->dtMissingPY->Text(), "0");
}

// Both ShowParameters and SetDefaultParameters end with Updating false, even when it was true on
// entry.
TEST_F(FormTest, ShowParametersClearsUpdatingWhateverItWas) {
    form->Updating = true;
    form->ShowParameters(form->Parameters);
    EXPECT_FALSE(form->Updating);
    form->Updating = true;
    KParameters p = form->Parameters;
    form->SetDefaultParameters(p);
    EXPECT_FALSE(form->Updating);
}

// Ticking the box fires its OnClick exactly once, and during that handler Updating reads true, so
// handlers can tell a change made by ShowParameters from a user's click.
TEST_F(FormTest, ShowParametersRunsControlHandlersWhileUpdatingIsSet) {
    std::vector<bool> seen;
    form->chkSdev->OnClick = [&] { seen.push_back(form->Updating); };
    KParameters p = form->Parameters;
    p.program.calc_sdev = true;
    form->ShowParameters(p);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0]);
}

// AdoptParameters copies the file's record, file_path included, but keeps the version and the
// image width, height and bits of the picture already loaded. It copies the file's coordinates
// into MarkerShadow too, and it neither touches Updating nor writes any control.
TEST_F(FormTest, AdoptParametersTakesAllButTheLoadedPictureDescription) {
    form->Parameters.version = "2.1.1";
    form->Parameters.image = KImage{"/old.bmp", 100, 50, 7};
    form->Updating = true;
    KParameters file = EveryMemberChanged();
    // A width of -1 in the file shows that the adopted width comes from the loaded picture, not
    // from the file.
    file.image.width = -1;
    form->AdoptParameters(file);
    EXPECT_TRUE(form->Updating);  // left alone

    KParameters expected = file;
    expected.version = "2.1.1";
    expected.image.width = 100;
    expected.image.height = 50;
    expected.image.bits_per_pixel = 7;
    EXPECT_EQ(Fields(form->Parameters), Fields(expected));
    // MarkerShadow holds only coordinates, so it is put into an otherwise default record to be
    // compared through Fields.
    KParameters shadow;
    shadow.coordinates = form->MarkerShadow;
    KParameters fileCoordinates;
    fileCoordinates.coordinates = file.coordinates;
    EXPECT_EQ(Fields(shadow), Fields(fileCoordinates));
    // No control changes.
    EXPECT_EQ(form->dtX0->Text(), "");
    EXPECT_EQ(form->dtLabelX->Text(), "X");
}

TEST_F(FormTest, SetDefaultParametersKeepsThePictureAndUsesTheSymbolReadAtStart) {
    // Create reads the decimal symbol once; the later change to "#" must not reach the defaults.
    desktop.Decimal = ",";
    Create();
    desktop.Decimal = "#";  // the user changes the setting after the start
    KParameters p = EveryMemberChanged();
    // These are set away from their defaults so the test proves SetDefaultParameters resets both.
    form->RgbWindowPositions[3] = 7;
    form->MarkerShadow.start_x = 5;
    form->SetDefaultParameters(p);

    KParameters expected;
    // Version "9.9" and the image come from EveryMemberChanged and survive; every other member is
    // the default record's.
    expected.version = "9.9";
    expected.image = KImage{"/data/graphs/curve.bmp", 640, 480, 6};
    expected.decimal_symbol = ",";
    EXPECT_EQ(Fields(p), Fields(expected));
    KParameters shadow;
    shadow.coordinates = form->MarkerShadow;
    const KParameters defaults;
    EXPECT_EQ(Fields(shadow), Fields(defaults));
    // Each channel's window goes back to the full range, as min, max pairs for red, green and
    // blue.
    const int positions[6] = {0, 255, 0, 255, 0, 255};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(form->RgbWindowPositions[i], positions[i]);
}

// ExtractFileName splits only at '/': ':' and '\\' stay in the name, a path ending in '/' gives
// "", and a string with no '/' is returned whole.
TEST(ImageInfoText, FileNameIsThePartAfterTheLastSlash) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/home/u/b.bmp", "b.bmp"},
        {"/home/u/run:2.bmp", "run:2.bmp"},  // ":" is a letter of the name
        {"/home/u/a\\b.bmp", "a\\b.bmp"},    // and so is the backslash
        {"C:\\a\\b.bmp", "C:\\a\\b.bmp"},    // a Windows path is one name here
        {"/home/u:x/b.bmp", "b.bmp"},
        {"b.bmp", "b.bmp"},
        {"/b.bmp", "b.bmp"},
        {"/home/u/", ""},
        {"(NONE)", "(NONE)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
}
