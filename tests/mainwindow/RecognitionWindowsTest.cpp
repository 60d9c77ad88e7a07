// The scan width, grey and colour windows through real keystrokes, focus changes, arrow
// clicks and the Up and Down keys, with the 16-bit edges of the typed numbers.
#include <QToolButton>

#include "TypingFixture.h"

namespace {

// One number control with its record field.
struct Number {
    controls::Edit* edit;
    controls::UpDown* upDown;
    int* field;
};

class WindowsTest : public TypingTest {
protected:
    Number Named(const std::string& name) {
        TfrmTracimond& f = *form;
        KOptions& o = f.Parameters.options;
        const std::pair<const char*, Number> numbers[] = {
            {"ScanWidth", {f.dtScanWidth.get(), f.pdwnScanWidth.get(), &o.scan_width}},
            {"ThresMin", {f.dtThresMin.get(), f.pdwnThreshold_min.get(), &o.threshold_min}},
            {"ThresMax", {f.dtThresMax.get(), f.pdwnThreshold_max.get(), &o.threshold_max}},
            {"RedMin", {f.dtRedMin.get(), f.pdwnRedMin.get(), &o.red_min}},
            {"RedMax", {f.dtRedMax.get(), f.pdwnRedMax.get(), &o.red_max}},
            {"GreenMin", {f.dtGreenMin.get(), f.pdwnGreenMin.get(), &o.green_min}},
            {"GreenMax", {f.dtGreenMax.get(), f.pdwnGreenMax.get(), &o.green_max}},
            {"BlueMin", {f.dtBlueMin.get(), f.pdwnBlueMin.get(), &o.blue_min}},
            {"BlueMax", {f.dtBlueMax.get(), f.pdwnBlueMax.get(), &o.blue_max}},
        };
        for (const auto& [n, number] : numbers)
            if (name == n) return number;
        ADD_FAILURE() << name;
        return numbers[0].second;
    }

    // Shows the control's position, its edit and its field as "position text field".
    std::string State(const std::string& name) {
        const Number n = Named(name);
        return IntToStr(n.upDown->Position()) + " " + n.edit->Text() + " " + IntToStr(*n.field);
    }

    void ClickArrow(controls::UpDown& upDown, bool up) {
        Reveal(upDown);
        QToolButton* button = up ? upDown.UpButton() : upDown.DownButton();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // A click on the box's indicator, as the user aims it.
    void ClickBox(controls::CheckBox& box) {
        Reveal(box);
        QCheckBox* widget = box.QtCheckBox();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(8, widget->height() / 2));
    }

    // All colours on, every window at its start: the grey window 0..128, colours 0..255.
    void ColoursOn() {
        ClickBox(*form->chkRGBmode);
        ASSERT_TRUE(form->chkRed->Checked());
    }
};

struct TypedCase {
    const char* control;
    const char* typed;
    const char* after;    // "position text field" of the control typed into
    const char* partner;  // the partner's control name, or null
    const char* partnerAfter;
};

const TypedCase kTypedCases[] = {
    // The grey window; its maximum starts at 128 and is pushed along.
    {"ThresMin", "300", "255 255 255", "ThresMax", "255 255 255"},
    {"ThresMin", "-5", "0 0 0", "ThresMax", "128 128 128"},
    {"ThresMin", "100", "100 100 100", "ThresMax", "128 128 128"},
    {"ThresMin", "0100", "100 100 100", "ThresMax", "128 128 128"},
    {"ThresMin", "$FF", "255 255 255", "ThresMax", "255 255 255"},
    // 16-bit edges: the whole number is held to the range, never cut to its low bits.
    {"ThresMax", "65535", "255 255 255", nullptr, nullptr},
    {"ThresMax", "65536", "255 255 255", nullptr, nullptr},
    {"ThresMax", "65636", "255 255 255", nullptr, nullptr},
    {"ThresMax", "40000", "255 255 255", nullptr, nullptr},
    {"ThresMax", "2147483647", "255 255 255", nullptr, nullptr},
    {"ThresMax", "-1", "0 0 0", "ThresMin", "0 0 0"},
    {"ThresMax", "-2147483648", "0 0 0", "ThresMin", "0 0 0"},
    // Not a number: back to the record's value.
    {"ThresMax", "abc", "128 128 128", nullptr, nullptr},
    {"ThresMax", "", "128 128 128", nullptr, nullptr},
    {"ThresMax", "12 ", "128 128 128", nullptr, nullptr},
    {"ThresMax", "4294967296", "128 128 128", nullptr, nullptr},
    // The scan width runs from 1 to the picture width, 40.
    {"ScanWidth", "7", "7 7 7", nullptr, nullptr},
    {"ScanWidth", "50", "40 40 40", nullptr, nullptr},
    {"ScanWidth", "65536", "40 40 40", nullptr, nullptr},
    {"ScanWidth", "0", "1 1 1", nullptr, nullptr},
    {"ScanWidth", "-1", "1 1 1", nullptr, nullptr},
    {"ScanWidth", "x", "1 1 1", nullptr, nullptr},
    // Colour windows: a minimum pushes its maximum up, a maximum its minimum down.
    {"RedMax", "40000", "255 255 255", nullptr, nullptr},
    {"RedMax", "-1", "0 0 0", "RedMin", "0 0 0"},
    {"GreenMin", "65636", "255 255 255", "GreenMax", "255 255 255"},
    {"GreenMax", "100", "100 100 100", "GreenMin", "0 0 0"},
    {"GreenMax", "xyz", "255 255 255", nullptr, nullptr},
    {"BlueMin", "200", "200 200 200", "BlueMax", "255 255 255"},
};

class TypedNumberTest : public WindowsTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedNumberTest, TheTypedNumberIsHeldToTheRangeAndPushesThePartner) {
    const TypedCase& t = GetParam();
    ColoursOn();
    form->StatusBar->SetSimpleText("earlier text");
    TypeAndLeave(*Named(t.control).edit, t.typed);
    EXPECT_EQ(State(t.control), t.after);
    if (t.partner) {
        EXPECT_EQ(State(t.partner), t.partnerAfter);
    }
    EXPECT_EQ(Status(), "earlier text");
    EXPECT_TRUE(desktop.Boxes.empty());
    EXPECT_FALSE(form->Updating);
    // The remembered colour positions are the shown ones.
    const controls::UpDown* colours[6] = {form->pdwnRedMin.get(),   form->pdwnRedMax.get(),
                                          form->pdwnGreenMin.get(), form->pdwnGreenMax.get(),
                                          form->pdwnBlueMin.get(),  form->pdwnBlueMax.get()};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(form->RgbWindowPositions[i], colours[i]->Position()) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedNumberTest, ::testing::ValuesIn(kTypedCases));

TEST_F(FormTest, BeforeThePictureTheScanWidthStaysOne) {
    Show();
    form->pgctrlMain->SetActivePageIndex(1);
    form->pgctrlOptions->SetActivePageIndex(0);
    for (const char* typed : {"5", "65536", "0"}) {
        form->dtScanWidth->SetFocus();
        form->dtScanWidth->SetText("");
        QTest::keyClicks(form->dtScanWidth->QtEdit(), typed);
        QTest::keyClick(form->dtScanWidth->QtEdit(), Qt::Key_Tab);
        EXPECT_EQ(form->Parameters.options.scan_width, 1) << typed;
        EXPECT_EQ(form->dtScanWidth->Text(), "1") << typed;
    }
    QTest::mouseClick(form->pdwnScanWidth->UpButton(), Qt::LeftButton);
    EXPECT_EQ(form->Parameters.options.scan_width, 1);
    QTest::mouseClick(form->pdwnScanWidth->DownButton(), Qt::LeftButton);
    EXPECT_EQ(form->Parameters.options.scan_width, 1);
    EXPECT_EQ(form->pdwnScanWidth->Position(), 1);
}

TEST_F(WindowsTest, ArrowsAndKeysStepWithinTheRangeAndPushThePartner) {
    // Up at 128 on the minimum pushes the maximum along.
    Number min = Named("ThresMin"), max = Named("ThresMax");
    form->pdwnThreshold_min->SetPosition(128);  // code writes run the handler too
    EXPECT_EQ(State("ThresMin"), "128 128 128");
    ClickArrow(*min.upDown, true);
    EXPECT_EQ(State("ThresMin"), "129 129 129");
    EXPECT_EQ(State("ThresMax"), "129 129 129");
    // The Up key in the maximum's edit, then past the top: the field stays 255.
    Type(*max.edit, "254");
    LeaveBy(*max.edit, Leave::Tab);
    max.edit->SetFocus();
    QTest::keyClick(max.edit->QtEdit(), Qt::Key_Up);
    EXPECT_EQ(State("ThresMax"), "255 255 255");
    QTest::keyClick(max.edit->QtEdit(), Qt::Key_Up);
    EXPECT_EQ(State("ThresMax"), "255 255 255");
    // Down at 0 on the minimum stays 0.
    Type(*min.edit, "0");
    LeaveBy(*min.edit, Leave::Tab);
    ClickArrow(*min.upDown, false);
    EXPECT_EQ(State("ThresMin"), "0 0 0");
    // The scan width with a picture 40 wide.
    Number width = Named("ScanWidth");
    for (int i = 0; i < 3; ++i) ClickArrow(*width.upDown, true);
    EXPECT_EQ(State("ScanWidth"), "4 4 4");
    width.edit->SetFocus();
    QTest::keyClick(width.edit->QtEdit(), Qt::Key_Down);
    EXPECT_EQ(State("ScanWidth"), "3 3 3");
    EXPECT_FALSE(form->UpDownBusy);
    EXPECT_FALSE(form->Updating);
}

TEST_F(WindowsTest, AClearColourMovesItsControlsButHoldsMinusOne) {
    // Red, green and blue clear from the start: every bound -1.
    ClickArrow(*form->pdwnRedMin, true);
    ClickArrow(*form->pdwnRedMin, true);
    EXPECT_EQ(State("RedMin"), "2 2 -1");
    // The red maximum's arrows leave the minimum alone while red is off...
    Type(*form->dtRedMax, "3");
    LeaveBy(*form->dtRedMax, Leave::Tab);
    EXPECT_EQ(State("RedMax"), "3 3 -1");
    ClickArrow(*form->pdwnRedMax, false);
    ClickArrow(*form->pdwnRedMax, false);
    EXPECT_EQ(State("RedMax"), "1 1 -1");
    EXPECT_EQ(State("RedMin"), "2 2 -1");
    // ...while a typed red maximum pushes it.
    TypeAndLeave(*form->dtRedMax, "0");
    EXPECT_EQ(State("RedMin"), "0 0 -1");
    // Green's maximum arrows push the minimum also while green is off.
    TypeAndLeave(*form->dtGreenMin, "5");
    TypeAndLeave(*form->dtGreenMax, "5");
    ClickArrow(*form->pdwnGreenMax, false);
    EXPECT_EQ(State("GreenMax"), "4 4 -1");
    EXPECT_EQ(State("GreenMin"), "4 4 -1");
    // Ticking red takes the positions shown.
    ClickBox(*form->chkRed);
    EXPECT_EQ(State("RedMin"), "0 0 0");
    EXPECT_EQ(State("RedMax"), "0 0 0");
    EXPECT_EQ(form->Parameters.options.green_min, -1);
    EXPECT_TRUE(form->chkRGBmode->Checked());
    EXPECT_TRUE(form->Parameters.options.rgb_threshold_mode);
}

TEST_F(WindowsTest, ABadEntryReturnsToThePositionTheArrowsLeft) {
    ColoursOn();
    ClickArrow(*form->pdwnRedMin, true);
    ClickArrow(*form->pdwnRedMin, true);
    EXPECT_EQ(form->RgbWindowPositions[0], 2);
    ClickArrow(*form->pdwnBlueMax, false);
    EXPECT_EQ(form->RgbWindowPositions[5], 254);
    TypeAndLeave(*form->dtRedMin, "zz");
    EXPECT_EQ(State("RedMin"), "2 2 2");
    TypeAndLeave(*form->dtBlueMax, "");
    EXPECT_EQ(State("BlueMax"), "254 254 254");
}

// An arrow used while the edit holds a typed number steps from that number as the up-down
// takes it, held to the range; a text that is not a number steps from the position.
TEST_F(WindowsTest, ArrowsAfterTypingStepFromTheTypedNumber) {
    struct Case {
        const char* typed;
        bool up;
        bool byKey;
        const char* after;
    };
    const Case cases[] = {
        {"50", true, false, "51 51 51"},     {"50", false, true, "49 49 49"},
        {"255", true, false, "255 255 255"}, {"0", false, true, "0 0 0"},
        {"300", true, false, "255 255 255"}, {"65636", true, true, "255 255 255"},
        {"-1", false, false, "0 0 0"},       {"abc", true, false, "11 11 11"},
        {" 20", true, true, "21 21 21"},
    };
    Number min = Named("ThresMin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeAndLeave(*min.edit, "10");
        Type(*min.edit, c.typed);
        if (c.byKey)
            QTest::keyClick(min.edit->QtEdit(), c.up ? Qt::Key_Up : Qt::Key_Down);
        else
            ClickArrow(*min.upDown, c.up);
        EXPECT_TRUE(min.edit->Focused());
        EXPECT_EQ(State("ThresMin"), c.after);
        LeaveBy(*min.edit, Leave::Tab);
        EXPECT_EQ(State("ThresMin"), c.after);
    }
}

// A number typed beyond the range and then stepped by a key or an arrow: it is clamped as
// leaving the edit would clamp it, then stepped, and the record takes what the control shows.
enum class Step { UpKey, DownKey, UpArrow, DownArrow };

struct OutOfRangeCase {
    const char* control;
    const char* start;  // typed and left first, or null
    const char* typed;
    bool colourOn;
    const char* afterUp;  // "position text field" after a step up, then after a step down
    const char* afterDown;
    const char* partner;  // the partner's control name, or null
    const char* partnerAfterUp;
    const char* partnerAfterDown;
};

const OutOfRangeCase kOutOfRangeCases[] = {
    // The scan width runs from 1 to the picture width, 40.
    {"ScanWidth", nullptr, "999", true, "40 40 40", "39 39 39", nullptr, nullptr, nullptr},
    {"ScanWidth", "20", "-7", true, "2 2 2", "1 1 1", nullptr, nullptr, nullptr},
    // The grey window starts at 0..128; a side stepped past the other pushes it along.
    {"ThresMin", nullptr, "300", true, "255 255 255", "254 254 254", "ThresMax", "255 255 255", "254 254 254"},
    {"ThresMax", nullptr, "300", true, "255 255 255", "254 254 254", "ThresMin", "0 0 0", "0 0 0"},
    {"ThresMax", nullptr, "-5", true, "1 1 1", "0 0 0", "ThresMin", "0 0 0", "0 0 0"},
    // The colour windows start at 0..255.
    {"RedMin", nullptr, "999", true, "255 255 255", "254 254 254", "RedMax", "255 255 255", "255 255 255"},
    {"RedMax", nullptr, "-1", true, "1 1 1", "0 0 0", "RedMin", "0 0 0", "0 0 0"},
    {"GreenMin", nullptr, "65636", true, "255 255 255", "254 254 254", "GreenMax", "255 255 255", "255 255 255"},
    {"GreenMax", nullptr, "-300", true, "1 1 1", "0 0 0", "GreenMin", "0 0 0", "0 0 0"},
    {"BlueMin", nullptr, "256", true, "255 255 255", "254 254 254", "BlueMax", "255 255 255", "255 255 255"},
    {"BlueMax", "100", "2147483647", true, "255 255 255", "254 254 254", "BlueMin", "0 0 0", "0 0 0"},
    // A colour switched off moves its controls but its record bounds stay -1.
    {"RedMin", nullptr, "999", false, "255 255 -1", "254 254 -1", "RedMax", "255 255 -1", "255 255 -1"},
    {"BlueMax", nullptr, "-40000", false, "1 1 -1", "0 0 -1", "BlueMin", "0 0 -1", "0 0 -1"},
};

class OutOfRangeStepTest : public WindowsTest,
                           public ::testing::WithParamInterface<std::tuple<OutOfRangeCase, Step>> {};

TEST_P(OutOfRangeStepTest, TheTypedNumberIsClampedBeforeTheStep) {
    const auto& [t, step] = GetParam();
    if (t.colourOn) ColoursOn();
    const Number n = Named(t.control);
    if (t.start) TypeAndLeave(*n.edit, t.start);
    Type(*n.edit, t.typed);
    switch (step) {
        case Step::UpKey: QTest::keyClick(n.edit->QtEdit(), Qt::Key_Up); break;
        case Step::DownKey: QTest::keyClick(n.edit->QtEdit(), Qt::Key_Down); break;
        case Step::UpArrow: ClickArrow(*n.upDown, true); break;
        case Step::DownArrow: ClickArrow(*n.upDown, false); break;
    }
    const bool up = step == Step::UpKey || step == Step::UpArrow;
    EXPECT_TRUE(n.edit->Focused());
    EXPECT_EQ(State(t.control), up ? t.afterUp : t.afterDown);
    if (t.partner) {
        EXPECT_EQ(State(t.partner), up ? t.partnerAfterUp : t.partnerAfterDown);
    }
    // Leaving the edit now takes what it shows and changes nothing.
    LeaveBy(*n.edit, Leave::Tab);
    EXPECT_EQ(State(t.control), up ? t.afterUp : t.afterDown);
    EXPECT_FALSE(form->Updating);
    EXPECT_FALSE(form->UpDownBusy);
    const controls::UpDown* colours[6] = {form->pdwnRedMin.get(),   form->pdwnRedMax.get(),
                                          form->pdwnGreenMin.get(), form->pdwnGreenMax.get(),
                                          form->pdwnBlueMin.get(),  form->pdwnBlueMax.get()};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(form->RgbWindowPositions[i], colours[i]->Position()) << i;
}

std::string OutOfRangeStepName(const ::testing::TestParamInfo<std::tuple<OutOfRangeCase, Step>>& info) {
    const auto& [t, step] = info.param;
    std::string name = std::string(t.control) + "_";
    for (const char* c = t.typed; *c; ++c) name += *c == '-' ? std::string("Minus") : std::string(1, *c);
    if (!t.colourOn) name += "_Off";
    const char* steps[] = {"UpKey", "DownKey", "UpArrow", "DownArrow"};
    return name + "_" + steps[static_cast<int>(step)];
}

INSTANTIATE_TEST_SUITE_P(Cases, OutOfRangeStepTest,
                         ::testing::Combine(::testing::ValuesIn(kOutOfRangeCases),
                                            ::testing::Values(Step::UpKey, Step::DownKey,
                                                              Step::UpArrow, Step::DownArrow)),
                         OutOfRangeStepName);

// The colour boxes and "Use RGB parameters" move together.
TEST_F(WindowsTest, ColourBoxesAndTheRgbModeMoveTogether) {
    auto click = [this](controls::CheckBox& box) { ClickBox(box); };
    const KOptions& o = form->Parameters.options;
    TypeAndLeave(*form->dtGreenMin, "10");
    TypeAndLeave(*form->dtGreenMax, "20");
    click(*form->chkGreen);
    EXPECT_TRUE(form->chkRGBmode->Checked());
    EXPECT_TRUE(o.rgb_threshold_mode);
    EXPECT_EQ(o.green_min, 10);
    EXPECT_EQ(o.green_max, 20);
    EXPECT_EQ(o.red_min, -1);
    EXPECT_EQ(o.blue_max, -1);
    EXPECT_FALSE(form->chkRed->Checked());
    click(*form->chkBlue);
    click(*form->chkGreen);
    EXPECT_TRUE(form->chkRGBmode->Checked());
    EXPECT_EQ(o.green_min, -1);
    EXPECT_EQ(o.blue_min, 0);
    click(*form->chkBlue);
    EXPECT_FALSE(form->chkRGBmode->Checked());
    EXPECT_FALSE(o.rgb_threshold_mode);
    click(*form->chkRGBmode);
    for (controls::CheckBox* box : {form->chkRed.get(), form->chkGreen.get(), form->chkBlue.get()})
        EXPECT_TRUE(box->Checked());
    EXPECT_EQ(o.green_min, 10);
    EXPECT_EQ(o.green_max, 20);
    EXPECT_EQ(o.red_max, 255);
    click(*form->chkRGBmode);
    for (controls::CheckBox* box : {form->chkRed.get(), form->chkGreen.get(), form->chkBlue.get()})
        EXPECT_FALSE(box->Checked());
    for (int bound : {o.red_min, o.red_max, o.green_min, o.green_max, o.blue_min, o.blue_max})
        EXPECT_EQ(bound, -1);
    EXPECT_EQ(State("GreenMin"), "10 10 -1");
    EXPECT_FALSE(form->Updating);
}

}  // namespace
