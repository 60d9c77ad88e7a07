// The option switches through the user's clicks and choices: one field per plain switch,
// the primary calculation, the missing-data boxes kept consistent, and the page commands.
#include "TypingFixture.h"

namespace {

class SwitchesTest : public TypingTest {
protected:
    // Reveals the box, then clicks at a point eight pixels from the left edge at half the widget's
    // height, so the click falls inside the widget whatever the caption's width.
    void Click(controls::CheckBox& box) {
        Reveal(box);
        QCheckBox* widget = box.QtCheckBox();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(8, widget->height() / 2));
    }
};

TEST_F(SwitchesTest, EachPlainBoxStoresItsStateInItsField) {
    KParameters& p = form->Parameters;
    // Each box is paired with the one record field it must drive; the loop below checks that a
    // click changes that field and no other.
    const std::pair<controls::CheckBox*, bool*> boxes[] = {
        {form->chkAutoFix.get(), &p.program.autofix},
        {form->chkOutsideFLT.get(), &p.options.filter_outside},
        {form->chkInverse.get(), &p.options.inverse},
        {form->chkWeightedX.get(), &p.options.weighted_x},
        {form->chkWeightedY.get(), &p.options.weighted_y},
        {form->chkClipboard.get(), &p.program.copy_clipboard},
        {form->chkScanParams.get(), &p.program.include_parameters},
        {form->chkColumns.get(), &p.firstline_labels},
        {form->chkReal.get(), &p.program.calc_real},
        {form->chkSdev.get(), &p.program.calc_sdev},
        {form->chkSdevY.get(), &p.program.calc_sdevY},
        {form->chkBitmap.get(), &p.program.calc_bitmap},
    };
    // For each box, one click flips both the box and its field, and a second click brings both
    // back, so the next box starts from the same record.
    for (const auto& [box, field] : boxes) {
        SCOPED_TRACE(box->Caption());
        const KParameters before = p;
        const bool was = box->Checked();
        Click(*box);
        ASSERT_NE(box->Checked(), was);
        EXPECT_EQ(*field, !was);
        *field = was;
        // The field was put back to its old value just above, so the whole record can be compared
        // with the snapshot taken before the click; any other field the click touched shows up as
        // a difference.
        EXPECT_EQ(Fields(p), Fields(before)) << "one field only";
        *field = !was;
        Click(*box);
        EXPECT_EQ(*field, was);
    }
}

// Code writes under Updating leave the guarded switches idle, while the output and
// calculation boxes store every change.
TEST_F(SwitchesTest, OnlyTheOutputAndCalculationBoxesStoreChangesMadeByCode) {
    KParameters& p = form->Parameters;
    // While Updating is set, these five writes come from code, not from the user.
    form->Updating = true;
    form->chkInverse->SetChecked(!form->chkInverse->Checked());
    form->chkAutoFix->SetChecked(!form->chkAutoFix->Checked());
    form->chkSdev->SetChecked(!form->chkSdev->Checked());
    form->chkColumns->SetChecked(!form->chkColumns->Checked());
    form->dtDelimiter->SetText("|");
    form->Updating = false;
    // Inverse, autofix and the delimiter are guarded: their fields keep their old values and now
    // differ from the controls. The standard-deviation and column-label boxes store the new state
    // anyway.
    EXPECT_NE(p.options.inverse, form->chkInverse->Checked());
    EXPECT_NE(p.program.autofix, form->chkAutoFix->Checked());
    EXPECT_NE(p.delimiter, "|");
    EXPECT_EQ(p.program.calc_sdev, form->chkSdev->Checked());
    EXPECT_EQ(p.firstline_labels, form->chkColumns->Checked());
}

// The delimiter is stored after each keystroke, not when the edit is left. Two backspaces take
// "ab" to "a" and then to the empty string.
TEST_F(SwitchesTest, TheDelimiterFollowsEveryKeystroke) {
    Type(*form->dtDelimiter, "ab");
    EXPECT_EQ(form->Parameters.delimiter, "ab");
    QTest::keyClick(form->dtDelimiter->QtEdit(), Qt::Key_Backspace);
    EXPECT_EQ(form->Parameters.delimiter, "a");
    QTest::keyClick(form->dtDelimiter->QtEdit(), Qt::Key_Backspace);
    EXPECT_EQ(form->Parameters.delimiter, "");
}

TEST_F(SwitchesTest, EachComboStoresTheChosenIndex) {
    KProgram& p = form->Parameters.program;
    const std::pair<controls::ComboBox*, int*> combos[] = {
        {form->cmbxExecute.get(), &p.option_scan},      {form->cmbxOpenImage.get(), &p.option_image},
        {form->cmbxDataFile.get(), &p.option_file},     {form->cmbxPreviewSmall.get(), &p.option_window},
        {form->cmbxPreviewSheet.get(), &p.option_sheet},
    };
    for (const auto& [combo, field] : combos) {
        // Picks every index from the last down to 0 and checks that the field holds each index in
        // turn.
        for (int index = combo->ItemCount() - 1; index >= 0; --index) {
            Choose(*combo, index);
            EXPECT_EQ(*field, index) << combo->Text();
        }
    }
    // For the execute combo, index 3 shows as "Open Data Sheet", and the field stores the index,
    // not the text.
    Choose(*form->cmbxExecute, 3);
    EXPECT_EQ(form->cmbxExecute->Text(), "Open Data Sheet");
    EXPECT_EQ(p.option_scan, 3);
}

TEST_F(SwitchesTest, ThePrimaryCalculationSwitchesItsBoxOnAndNoOtherOff) {
    KProgram& p = form->Parameters.program;
    // Clearing calc_real first shows that choosing a primary calculation turns only its own box
    // on. Choosing 1 sets calc_sdev, and calc_real stays off.
    Click(*form->chkReal);  // off: the primary's box may be cleared by the user
    ASSERT_FALSE(p.calc_real);
    ASSERT_FALSE(form->chkSdev->Checked());
    Choose(*form->cmbxPrimary, 1);
    EXPECT_EQ(p.primary_calc, 1);
    EXPECT_TRUE(form->chkSdev->Checked());
    EXPECT_TRUE(p.calc_sdev);
    EXPECT_FALSE(p.calc_real);
    Choose(*form->cmbxPrimary, 3);
    EXPECT_TRUE(p.calc_bitmap);
    EXPECT_TRUE(p.calc_sdev) << "the earlier primary stays on";
    // Choosing 0 turns calc_real back on, and the earlier primaries stay on.
    Choose(*form->cmbxPrimary, 0);
    EXPECT_TRUE(p.calc_real);
    EXPECT_FALSE(form->Updating);
}

// The three missing-data boxes: a start state, one click, and the states that follow, as
// "mode interpolate last" for the boxes and for the record.
struct MissingCase {
    const char* before;
    const char* clicked;
    const char* after;
};

// The rows follow from these rules. Interpolate and last value exclude each other: from "101",
// interpolate gives "110". Either one clicked with mode off also turns mode on: from "000", last
// gives "101". Turning mode off clears both.
const MissingCase kMissingCases[] = {
    {"000", "mode", "100"},        {"100", "mode", "000"},
    {"000", "interpolate", "110"}, {"000", "last", "101"},
    {"101", "interpolate", "110"}, {"110", "last", "101"},
    {"110", "interpolate", "100"}, {"101", "last", "100"},
    {"110", "mode", "000"},        {"101", "mode", "000"},
    {"100", "interpolate", "110"}, {"100", "last", "101"},
};

class MissingDataTest : public SwitchesTest, public ::testing::WithParamInterface<MissingCase> {
protected:
    // Index 0 is the mode box, 1 interpolate and 2 last value, the same order as the characters of
    // the case strings.
    controls::CheckBox* Box(int i) {
        controls::CheckBox* boxes[3] = {form->chkEnableMissingData.get(), form->chkInterpolate.get(),
                                        form->chkLastValue.get()};
        return boxes[i];
    }
    std::string Boxes() {
        std::string s;
        for (int i = 0; i < 3; ++i) s += Box(i)->Checked() ? '1' : '0';
        return s;
    }
    std::string Record() {
        const KProgram& p = form->Parameters.program;
        // Builds the same three-character string from the record, so the boxes and the record can
        // be compared with one expected value.
        return std::string(1, p.missing_mode ? '1' : '0') + (p.interpolate ? '1' : '0') + (p.last_value ? '1' : '0');
    }
};

TEST_P(MissingDataTest, TheBoxesAndTheRecordStayConsistent) {
    const MissingCase& c = GetParam();
    KProgram& p = form->Parameters.program;
    p.missing_mode = c.before[0] == '1';
    p.interpolate = c.before[1] == '1';
    p.last_value = c.before[2] == '1';
    // Puts the start state on the boxes; the assertion below confirms it took hold before the
    // click.
    form->ShowParameters(form->Parameters);
    ASSERT_EQ(Boxes(), c.before);
    const std::string clicked = c.clicked;
    Click(*Box(clicked == "mode" ? 0 : clicked == "interpolate" ? 1 : 2));
    EXPECT_EQ(Boxes(), c.after);
    EXPECT_EQ(Record(), c.after);
    // Updating must be false again once the click's handlers have adjusted the other boxes.
    EXPECT_FALSE(form->Updating);
}

INSTANTIATE_TEST_SUITE_P(Clicks, MissingDataTest, ::testing::ValuesIn(kMissingCases));

// The options button and the menu command both switch to page 1 and leave the status text alone.
// Only a click on a tab, here tab 2, empties the status line.
TEST_F(SwitchesTest, AUserTabChangeEmptiesTheStatusLineAndTheOptionsCommandDoesNot) {
    form->StatusBar->SetSimpleText("kept");
    QTest::mouseClick(form->btnOptions->Widget(), Qt::LeftButton);
    EXPECT_EQ(form->pgctrlMain->ActivePage(), form->tbOptions);
    EXPECT_EQ(Status(), "kept");
    form->pgctrlMain->SetActivePageIndex(0);
    form->mnOptions->Click();
    EXPECT_EQ(form->pgctrlMain->ActivePageIndex(), 1);
    EXPECT_EQ(Status(), "kept");
    ClickTab(*form->pgctrlMain, 2);
    EXPECT_EQ(form->pgctrlMain->ActivePageIndex(), 2);
    EXPECT_EQ(Status(), "");
}

}  // namespace
