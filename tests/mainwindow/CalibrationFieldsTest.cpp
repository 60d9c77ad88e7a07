// Typing the calibration pixels, the scan-area corners, the real values and the missing-data
// substitutes: real keystrokes, then the focus leaves by Tab or by a click elsewhere.
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <limits>

#include "QtDesktopServices.h"
#include "TypingFixture.h"

namespace {

using Leave = TypingTest::Leave;

// The record's pixel coordinates before a case, all unset unless a case says otherwise.
struct Marks {
    // Each field is a pixel coordinate, and -1 stands for unset. Start copies all eight into the
    // record and its marker copy, so a case that sets one field still resets the other seven.
    int x0 = -1, y0 = -1, x1 = -1, y1 = -1, sx0 = -1, sy0 = -1, sx1 = -1, sy1 = -1;
};

// One keystroke entry into one edit and what it must leave behind. A null status means the test
// expects the "earlier text" written just before leaving to survive. An empty status means leaving
// cleared the status line.
struct PixelCase {
    const char* edit;
    Marks before;
    const char* typed;
    int stored;          // the field afterwards
    const char* status;  // the status line afterwards; null: kept as it was
    const char* shown;   // the edit's text afterwards
};


// Each builder sets exactly one coordinate, so a case names only the neighbour its range check
// depends on. For example, X1(10) makes "10" in dtX0 fail with "Value out of range" while "9" is
// taken.
Marks X0(int v) { Marks m; m.x0 = v; return m; }
Marks X1(int v) { Marks m; m.x1 = v; return m; }
Marks Y0(int v) { Marks m; m.y0 = v; return m; }
Marks SX0(int v) { Marks m; m.sx0 = v; return m; }
Marks SX1(int v) { Marks m; m.sx1 = v; return m; }
Marks SY0(int v) { Marks m; m.sy0 = v; return m; }

// A refused entry keeps the stored value and shows it again, or shows an empty edit when the value
// is unset. The scan-area end may equal its start, while the calibration pairs need a strict gap.
// With SX0(10), dtSX1 takes "10", whereas with X0(10), dtX1 refuses "10".
const PixelCase kPixelCases[] = {
    // Origin X of a picture 40 wide: 0 to W - 2, below a set X1.
    {"dtX0", {}, "12", 12, "", "12"},
    {"dtX0", {}, " 12", 12, "", "12"},
    {"dtX0", {}, "007", 7, "", "7"},
    {"dtX0", {}, "$1F", 31, "", "31"},
    {"dtX0", {}, "0x1f", 31, "", "31"},
    {"dtX0", {}, "38", 38, "", "38"},
    {"dtX0", {}, "39", -1, "Too large value", ""},
    {"dtX0", {}, "-1", -1, "Negative value", ""},
    {"dtX0", {}, "12 ", -1, "'12 ' is not a valid integer value", ""},
    {"dtX0", {}, "", -1, "'' is not a valid integer value", ""},
    {"dtX0", {}, "1.5", -1, "'1.5' is not a valid integer value", ""},
    {"dtX0", {}, "99999999999", -1, "'99999999999' is not a valid integer value", ""},
    {"dtX0", X0(5), "", 5, "'' is not a valid integer value", "5"},
    {"dtX0", X0(5), "40", 5, "Too large value", "5"},
    {"dtX0", X0(0), "-7", 0, "Negative value", "0"},
    {"dtX0", X1(10), "10", -1, "Value out of range", ""},
    {"dtX0", X1(10), "9", 9, "", "9"},
    // Reference X: 1 to W - 1, above a set X0; 0 counts as unset when it comes back.
    {"dtX1", {}, "39", 39, "", "39"},
    {"dtX1", {}, "40", -1, "Too large value", ""},
    {"dtX1", {}, "0", -1, "Too small value", ""},
    {"dtX1", {}, "-1", -1, "Negative value", ""},
    {"dtX1", X0(10), "10", -1, "Value out of range", ""},
    {"dtX1", X0(10), "11", 11, "", "11"},
    {"dtX1", X1(0), "x", 0, "'x' is not a valid integer value", ""},
    {"dtX1", X1(25), "abc", 25, "'abc' is not a valid integer value", "25"},
    // The Y fields test against the height 30.
    {"dtY0", {}, "28", 28, "", "28"},
    {"dtY0", {}, "29", -1, "Too large value", ""},
    {"dtY1", {}, "29", 29, "", "29"},
    {"dtY1", {}, "30", -1, "Too large value", ""},
    {"dtY1", Y0(4), "4", -1, "Value out of range", ""},
    // Scan-area corners refuse without a word and keep the status line.
    {"dtSX0", {}, "", -1, nullptr, ""},
    {"dtSX0", {}, "5", 5, "", "5"},
    {"dtSX0", {}, "39", 39, "", "39"},
    {"dtSX0", {}, "40", -1, nullptr, ""},
    {"dtSX0", {}, "-1", -1, nullptr, ""},
    {"dtSX0", SX1(30), "31", -1, nullptr, ""},
    {"dtSX0", SX1(30), "30", 30, "", "30"},
    {"dtSX0", SX0(5), "abc", 5, nullptr, "5"},
    {"dtSX1", {}, "0", -1, nullptr, ""},
    {"dtSX1", {}, "39", 39, "", "39"},
    {"dtSX1", {}, "40", -1, nullptr, ""},
    {"dtSX1", SX0(10), "10", 10, "", "10"},
    {"dtSX1", SX0(10), "9", -1, nullptr, ""},
    {"dtSY0", SY0(3), "30", 3, nullptr, "3"},
    {"dtSY1", {}, "29", 29, "", "29"},
    {"dtSY1", {}, "30", -1, nullptr, ""},
};

// The parameter is the way of leaving, so the whole table runs once for Tab and once for a click.
class PixelFieldTest : public TypingTest, public ::testing::WithParamInterface<Leave> {
protected:
    // Maps a table name to the form's edit. An unknown name records a test failure and falls back
    // to dtX0, so the loop goes on to the next case.
    controls::Edit& EditNamed(const std::string& name) {
        const std::pair<const char*, controls::Edit*> edits[] = {
            {"dtX0", form->dtX0.get()},   {"dtY0", form->dtY0.get()},   {"dtX1", form->dtX1.get()},
            {"dtY1", form->dtY1.get()},   {"dtSX0", form->dtSX0.get()}, {"dtSY0", form->dtSY0.get()},
            {"dtSX1", form->dtSX1.get()}, {"dtSY1", form->dtSY1.get()},
        };
        for (const auto& [n, e] : edits)
            if (name == n) return *e;
        ADD_FAILURE() << name;
        return *form->dtX0;
    }
    // Reads the record field that belongs to the named edit. Any name not matched above falls
    // through to end_y.
    static int Field(const KCoordinates& c, const std::string& name) {
        if (name == "dtX0") return c.img_origin_x;
        if (name == "dtY0") return c.img_origin_y;
        if (name == "dtX1") return c.img_ref_x;
        if (name == "dtY1") return c.img_ref_y;
        if (name == "dtSX0") return c.start_x;
        if (name == "dtSY0") return c.start_y;
        if (name == "dtSX1") return c.end_x;
        return c.end_y;
    }
    // Puts the marks into the record and shows it, as a scan file or Validate would.
    void Start(const Marks& m) {
        // All eight fields are written so no value leaks from the previous case. MarkerShadow is
        // set equal to the record so both can be checked after the exit.
        KCoordinates& c = form->Parameters.coordinates;
        c.img_origin_x = m.x0, c.img_origin_y = m.y0, c.img_ref_x = m.x1, c.img_ref_y = m.y1;
        c.start_x = m.sx0, c.start_y = m.sy0, c.end_x = m.sx1, c.end_y = m.sy1;
        form->MarkerShadow = c;
        // Fills the edits from the record, so an edit starts with its prior value or empty before
        // typing replaces it.
        form->ShowParameters(form->Parameters);
    }
};

TEST_P(PixelFieldTest, TypedPixelsAreTestedStoredAndShownAgain) {
    for (const PixelCase& t : kPixelCases) {
        SCOPED_TRACE(std::string(t.edit) + " typed '" + t.typed + "'");
        Start(t.before);
        controls::Edit& edit = EditNamed(t.edit);
        Type(edit, t.typed);
        // The status is set after typing and before leaving. A case expecting "" then proves the
        // exit cleared it, and a null case proves the exit left it alone.
        form->StatusBar->SetSimpleText("earlier text");
        LeaveBy(edit, GetParam());
        EXPECT_EQ(Field(form->Parameters.coordinates, t.edit), t.stored);
        // The exit must store an accepted value in both the record and its marker copy, and leave
        // both unchanged on refusal.
        EXPECT_EQ(Field(form->MarkerShadow, t.edit), t.stored);
        EXPECT_EQ(Status(), t.status ? t.status : "earlier text");
        EXPECT_EQ(edit.Text(), t.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(LeavingBy, PixelFieldTest, ::testing::Values(Leave::Tab, Leave::Click));

// Neither origin line shows until both origin coordinates are set, so typing X0 alone keeps both
// hidden.
TEST_F(TypingTest, OriginLinesShowOnlyWhenBothOriginCoordinatesHold) {
    TypeAndLeave(*form->dtX0, "5");
    EXPECT_FALSE(form->shpOrefx->Visible());
    EXPECT_FALSE(form->shpOrefy->Visible());
    TypeAndLeave(*form->dtY0, "6");
    EXPECT_TRUE(form->shpOrefx->Visible());
    EXPECT_TRUE(form->shpOrefy->Visible());
    // Placed on the column and the row by the resize that follows.
    EXPECT_EQ(form->shpOrefx->Left(), form->BitmapToScreenX(5));
    EXPECT_EQ(form->shpOrefy->Top(), form->BitmapToScreenY(6));
    TypeAndLeave(*form->dtX1, "20");
    EXPECT_TRUE(form->shpXref->Visible());
    EXPECT_EQ(form->shpXref->Left(), form->BitmapToScreenX(20));
    // A refused entry still brings the lines up to date, with the old value.
    TypeAndLeave(*form->dtX1, "3");
    EXPECT_EQ(Status(), "Value out of range");
    EXPECT_TRUE(form->shpXref->Visible());
    // The refused "3" lies below the set X0 of 5, so X1 keeps 20 in the marker copy too.
    EXPECT_EQ(form->MarkerShadow.img_ref_x, 20);
}

TEST_F(TypingTest, FourTypedCornersBringUpTheScanArea) {
    TypeAndLeave(*form->dtSX0, "2");
    TypeAndLeave(*form->dtSY0, "3");
    TypeAndLeave(*form->dtSX1, "20");
    // Three corners are not enough: the area stays free and its rectangle hidden until the fourth
    // arrives.
    EXPECT_TRUE(form->AreaFree);
    EXPECT_FALSE(form->shpScan->Visible());
    TypeAndLeave(*form->dtSY1, "25");
    EXPECT_FALSE(form->AreaFree);
    EXPECT_FALSE(form->DraggingArea);
    EXPECT_TRUE(form->shpScan->Visible());
    EXPECT_EQ(form->shpScan->Left(), form->BitmapToScreenX(2));
    EXPECT_EQ(form->shpScan->Width(), form->BitmapToScreenX(20) - form->BitmapToScreenX(2));
    // The rectangle's top is placed from end_y (25), not from start_y.
    EXPECT_EQ(form->shpScan->Top(), form->BitmapToScreenY(25));
    // A refused corner leaves the rectangle where it is.
    TypeAndLeave(*form->dtSX1, "1");
    EXPECT_TRUE(form->shpScan->Visible());
    EXPECT_EQ(form->Parameters.coordinates.end_x, 20);
}

// With no picture loaded, the width is 0, so every upper bound is negative. X0 refuses even "0" as
// too large because 0 exceeds W - 2 = -2. X1 refuses "1" the same way. The scan corners refuse
// silently, leaving "kept".
TEST_F(FormTest, WithoutAPictureEveryTypedPixelIsRefused) {
    Show();
    form->pgctrlMain->SetActivePageIndex(1);
    struct Case {
        controls::Edit* edit;
        const char* typed;
        const char* status;
    };
    const Case cases[] = {
        {form->dtX0.get(), "5", "Too large value"},   {form->dtX0.get(), "-3", "Negative value"},
        {form->dtX0.get(), "0", "Too large value"},   {form->dtX1.get(), "1", "Too large value"},
        {form->dtX1.get(), "-3", "Negative value"},  {form->dtSX0.get(), "0", "kept"},
        {form->dtSX1.get(), "1", "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The edit sits on one page of the inner page control, and that page is made active so the
        // edit can take the focus and the keystrokes.
        for (int i = 0; i < form->pgctrCoordinates->PageCount(); ++i)
            if (form->pgctrCoordinates->Page(i)->Widget()->isAncestorOf(c.edit->Widget()))
                form->pgctrCoordinates->SetActivePageIndex(i);
        c.edit->SetFocus();
        c.edit->SetText("");
        QTest::keyClicks(c.edit->QtEdit(), c.typed);
        // Set between typing and Tab, so the expected text tells whether the exit wrote a message.
        form->StatusBar->SetSimpleText("kept");
        QTest::keyClick(c.edit->QtEdit(), Qt::Key_Tab);
        EXPECT_EQ(form->StatusBar->SimpleText(), c.status);
        EXPECT_EQ(c.edit->Text(), "");
    }
    // Every refusal left the record unset.
    EXPECT_EQ(form->Parameters.coordinates.img_origin_x, -1);
    EXPECT_EQ(form->Parameters.coordinates.start_x, -1);
}

// Real values: typed text, the separator in force, the value stored and the text shown again.
struct RealCase {
    char separator;
    const char* typed;
    double stored;  // NaN: the value held before
    const char* shown;
};

// Marks a refused entry. The test checks it with std::isnan, because NaN never compares equal to
// itself.
const double kKept = std::numeric_limits<double>::quiet_NaN();

// Leading and trailing spaces are accepted. Infinities, NaN, hex forms, overflow, the other
// separator and inner spaces are refused. Output uses a capital E with no padding, so 0.1e16 is
// shown again as "1E15". A refused entry under ',' shows the held value as "7,5".
const RealCase kRealCases[] = {
    {'.', "1e3", 1000, "1000"},     {'.', " 2.5 ", 2.5, "2.5"},      {'.', "-0.125", -0.125, "-0.125"},
    {'.', "1E-5", 1e-5, "1E-5"},    {'.', "0.1e16", 1e15, "1E15"},  {'.', "abc", kKept, "7.5"},
    {'.', "", kKept, "7.5"},        {'.', "inf", kKept, "7.5"},     {'.', "-INF", kKept, "7.5"},
    {'.', "nan", kKept, "7.5"},     {'.', "NaN", kKept, "7.5"},     {'.', "infinity", kKept, "7.5"},
    {'.', "0x10", kKept, "7.5"},    {'.', "0x1p3", kKept, "7.5"},   {'.', "1e999", kKept, "7.5"},
    {'.', "-2e308", kKept, "7.5"},  {'.', "2,5", kKept, "7.5"},     {'.', "1 000", kKept, "7.5"},
    {',', "2,5", 2.5, "2,5"},       {',', "2.5", kKept, "7,5"},     {',', "1e3", 1000, "1000"},
};

class RealFieldTest : public TypingTest {};

TEST_F(RealFieldTest, TypedRealsAreStoredOrTheOldValueComesBack) {
    struct Field {
        controls::Edit* edit;
        double* stored;
        double* markerCopy;  // null: not a coordinate
        // dtMissingY leaves the status line as it was even when it takes the value. The four
        // coordinate fields clear it.
        bool clearsStatus;
    };
    KCoordinates& c = form->Parameters.coordinates;
    KCoordinates& m = form->MarkerShadow;
    const Field fields[] = {
        {form->dtRX0.get(), &c.real_origin_x, &m.real_origin_x, true},
        {form->dtRY0.get(), &c.real_origin_y, &m.real_origin_y, true},
        {form->dtRX1.get(), &c.real_ref_x, &m.real_ref_x, true},
        {form->dtRY1.get(), &c.real_ref_y, &m.real_ref_y, true},
        {form->dtMissingY.get(), &form->Parameters.program.missing_y, nullptr, false},
    };
    for (const Field& f : fields) {
        for (const RealCase& t : kRealCases) {
            SCOPED_TRACE(std::string("typed '") + t.typed + "' with '" + t.separator + "'");
            SetDecimalSeparator(t.separator);
            *f.stored = 7.5;
            Type(*f.edit, t.typed);
            form->StatusBar->SetSimpleText("earlier text");
            LeaveBy(*f.edit, Leave::Tab);
            // A refused case expects the held 7.5, and an accepted one expects the table value.
            const bool taken = !std::isnan(t.stored);
            EXPECT_EQ(*f.stored, taken ? t.stored : 7.5);
            if (f.markerCopy) {
                EXPECT_EQ(*f.markerCopy, *f.stored);
            }
            EXPECT_EQ(f.edit->Text(), t.shown);
            EXPECT_EQ(Status(), taken && f.clearsStatus ? "" : "earlier text");
        }
    }
}

// The cases share state: each starts from the value the previous one left. "-1" after "7" keeps 7,
// and "-1" after "0" keeps 0. "$10" is read as hex 16. The status line never changes, whether the
// entry is taken or refused.
TEST_F(TypingTest, TheSubstituteBitmapYTakesWholeNumbersFromZero) {
    struct Case {
        const char* typed;
        double stored;
        const char* shown;
    };
    const Case cases[] = {
        {"7", 7.0, "7"},  {"-1", 7.0, "7"}, {"2.5", 7.0, "7"}, {"", 7.0, "7"},
        {"0", 0.0, "0"},  {"-1", 0.0, "0"}, {"$10", 16.0, "16"}, {"2147483647", 2147483647.0, "2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(*form->dtMissingPY, c.typed);
        form->StatusBar->SetSimpleText("earlier text");
        LeaveBy(*form->dtMissingPY, Leave::Tab);
        EXPECT_EQ(form->Parameters.program.missing_py, c.stored);
        EXPECT_EQ(form->dtMissingPY->Text(), c.shown);
        EXPECT_EQ(Status(), "earlier text");
    }
    // A stored value that is no whole number (from a scan file) survives a refused entry.
    form->Parameters.program.missing_py = 2.5;
    TypeAndLeave(*form->dtMissingPY, "-4");
    EXPECT_EQ(form->Parameters.program.missing_py, 2.5);
    // The edit shows only the whole part, "2", while the record keeps 2.5.
    EXPECT_EQ(form->dtMissingPY->Text(), "2");
}

// The focus taken by a message box or by another window is no exit: nothing is taken, and
// the next real exit takes the text then.
TEST_F(TypingTest, ABoxOrAnotherWindowTakingTheFocusRunsNoExit) {
    Type(*form->dtX0, "77");
    form->StatusBar->SetSimpleText("before the box");
    bool closed = false;
    // A zero-delay timer fires inside the message box's own event loop, closes the box, and lets
    // MessageBox return.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        modal->close();
        closed = true;
    });
    // While the box holds the focus, the typed "77" in dtX0 must neither be stored nor refused.
    desktop::QtDesktopServices(form.get()).MessageBox("A box", "Tracimond 2", 0);
    ASSERT_TRUE(closed);
    EXPECT_EQ(Status(), "before the box");
    EXPECT_EQ(form->Parameters.coordinates.img_origin_x, -1);
    EXPECT_EQ(form->dtX0->Text(), "77");

    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    // The other window must really be active before the edit's state is checked again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(Status(), "before the box");
    EXPECT_EQ(form->dtX0->Text(), "77");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    other.hide();

    // Only this real exit judges "77". It exceeds W - 2 = 38, so the entry is refused, and the
    // unset X0 shows as empty.
    form->dtX0->SetFocus();
    LeaveBy(*form->dtX0, Leave::Tab);
    EXPECT_EQ(Status(), "Too large value");
    EXPECT_EQ(form->dtX0->Text(), "");
}

}  // namespace
