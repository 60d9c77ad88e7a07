/*
 * Tests of the UpDown control paired with an Edit. The edit shows the position. SetPosition and
 * the arrows call OnChangingEx before anything changes, and the handler may refuse. Values are
 * saturated to 16 bits before the handler sees them and are clamped to the range afterwards. The
 * fixture builds the range 0..255 at position 128 and records each call: the position as the
 * handler reads it, the proposed value and the direction. allowChange sets the handler's answer.
 */
#include <QLineEdit>
#include <QToolButton>
#include <stdexcept>

#include "Edit.h"
#include "Fixture.h"
#include "UpDown.h"

using namespace controls;

namespace {

// One handler call. oldPosition shows that Position still holds the old value while the handler
// runs.
struct Call {
    short oldPosition;  // Position as the handler reads it
    short newValue;
    UpDownDirection direction;
    bool operator==(const Call& o) const {
        return oldPosition == o.oldPosition && newValue == o.newValue && direction == o.direction;
    }
};

class UpDownTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        edit = std::make_unique<Edit>(window.get(), "");
        upDown = std::make_unique<UpDown>(window.get(), edit.get(), 0, 255, 128);
        upDown->OnChangingEx = [this](bool& allow, short value, UpDownDirection direction) {
            // Position() is read inside the handler, so the call records the position before the
            // change.
            calls.push_back(Call{upDown->Position(), value, direction});
            allow = allowChange;
        };
    }
    std::unique_ptr<Edit> edit;
    std::unique_ptr<UpDown> upDown;
    std::vector<Call> calls;
    bool allowChange = true;
};

}  // namespace

TEST_F(UpDownTest, TheEditShowsThePositionFromTheStart) {
    EXPECT_EQ(edit->Text(), "128");
    EXPECT_EQ(upDown->Position(), 128);
}

// Each step gives the value assigned, whether the handler fires, and the position that results. A
// write fires unless the value equals the current position. So 255 at 255 stays silent, but 70000
// is first saturated to 32767, differs from 255, fires, and is then clamped back to 255.
TEST_F(UpDownTest, AssignmentRunsTheHandlerFirstThenClamps) {
    const struct {
        int assign;
        bool fires;
        short position;
    } steps[] = {
        {200, true, 200}, {200, false, 200}, {300, true, 255}, {-5, true, 0},
        {255, true, 255}, {255, false, 255}, {70000, true, 255},
    };
    for (const auto& s : steps) {
        const short before = upDown->Position();
        const std::size_t n = calls.size();
        upDown->SetPosition(s.assign);
        ASSERT_EQ(calls.size(), n + (s.fires ? 1 : 0)) << s.assign;
        if (s.fires) {
            EXPECT_EQ(calls.back().oldPosition, before) << "Position still old in the handler";
            EXPECT_EQ(calls.back().direction, UpDownDirection::None);
        }
        EXPECT_EQ(upDown->Position(), s.position) << s.assign;
        EXPECT_EQ(edit->Text(), std::to_string(s.position));
    }
    EXPECT_EQ(calls.back().newValue, 32767) << "wider values saturate to 16 bits";
}

// From 254, up proposes 255 and then 256, one beyond the maximum, and the position is clamped to
// 255. At 0, down proposes -1, and the position stays 0.
TEST_F(UpDownTest, ArrowsStepOneAndMayAskOneBeyondTheRange) {
    upDown->SetPosition(254);
    calls.clear();
    upDown->ClickUp();
    upDown->ClickUp();
    EXPECT_EQ(calls, (std::vector<Call>{{254, 255, UpDownDirection::Up},
                                        {255, 256, UpDownDirection::Up}}));
    EXPECT_EQ(upDown->Position(), 255);
    upDown->SetPosition(0);
    calls.clear();
    upDown->ClickDown();
    EXPECT_EQ(calls, (std::vector<Call>{{0, -1, UpDownDirection::Down}}));
    EXPECT_EQ(upDown->Position(), 0);
}

// Each case gives the typed text and the arrow pressed. "999" is taken as 255, so up proposes 256
// and down proposes 254. "-40" is taken as 0. "$FF" is read as 255. Text that gives no number
// ("abc", the empty text, "4294967296") is taken as the position 128, so up proposes 129.
TEST_F(UpDownTest, ArrowsStepFromTheTypedNumberAsTheUpDownWouldTakeIt) {
    // The range 0..255 at position 128; the typed text is saturated to 16 bits and clamped first.
    const struct {
        const char* typed;
        bool up;
        short newValue;
        short position;
    } cases[] = {
        {"200", true, 201, 201},   {"999", true, 256, 255},     {"999", false, 254, 254},
        {"-40", false, -1, 0},     {"-40", true, 1, 1},         {"70000", true, 256, 255},
        {"-70000", false, -1, 0},  {"$FF", false, 254, 254},    {"abc", true, 129, 129},
        {"", false, 127, 127},     {"4294967296", true, 129, 129},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        upDown->SetPosition(128);
        edit->SetText(c.typed);
        calls.clear();
        // The handler is the fixture's. It records one call and allows the change, so the clamped
        // position ends in the edit as well.
        c.up ? upDown->ClickUp() : upDown->ClickDown();
        EXPECT_EQ(calls, (std::vector<Call>{{128, c.newValue, c.up ? UpDownDirection::Up
                                                                   : UpDownDirection::Down}}));
        EXPECT_EQ(upDown->Position(), c.position);
        EXPECT_EQ(edit->Text(), std::to_string(c.position));
    }
}

// One click on the up arrow and two Down keys in the edit make three handler calls: 128 to 129,
// then to 128, then to 127. The arrow click leaves the focus in the edit.
TEST_F(UpDownTest, ArrowsAndKeysFromTheUser) {
    Show();
    edit->Widget()->show();
    upDown->SetBounds(120, 0, 16, 24);
    upDown->Widget()->show();
    edit->SetFocus();
    QTest::mouseClick(upDown->UpButton(), Qt::LeftButton);
    EXPECT_EQ(upDown->Position(), 129);
    EXPECT_TRUE(edit->Focused()) << "the arrows take no focus";
    QTest::keyClick(edit->QtEdit(), Qt::Key_Down);
    QTest::keyClick(edit->QtEdit(), Qt::Key_Down);
    EXPECT_EQ(upDown->Position(), 127);
    EXPECT_EQ(edit->Text(), "127");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].direction, UpDownDirection::Down);
}

// Writing the range fires no handler and does not clamp the position, which stays 128 until the
// next write. The write of 5 is then clamped to 1. SetMax saturates -40000 to -32768. With the
// range back at 1..20, a refused write of 10 leaves 1 in both the control and the edit.
TEST_F(UpDownTest, RangeWritesRunNothingAndRefusalsKeepThePosition) {
    upDown->SetMin(1);
    upDown->SetMax(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(upDown->Position(), 128) << "a new range waits for the next position write";
    upDown->SetPosition(5);
    EXPECT_EQ(upDown->Position(), 1);
    upDown->SetMax(-40000);
    EXPECT_EQ(upDown->Max(), -32768);
    upDown->SetMax(20);
    allowChange = false;
    upDown->SetPosition(10);
    EXPECT_EQ(upDown->Position(), 1);
    EXPECT_EQ(edit->Text(), "1");
}

// The handler throws before it can answer. The position stays 128, and the message reaches the
// fixture's errors list.
TEST_F(UpDownTest, AHandlerThatRaisesLeavesThePositionAndReachesTheErrorDisplay) {
    upDown->OnChangingEx = [](bool&, short, UpDownDirection) {
        throw std::runtime_error("'x' is not a valid integer value");
    };
    upDown->SetPosition(3);
    EXPECT_EQ(upDown->Position(), 128);
    EXPECT_EQ(errors, (std::vector<std::string>{"'x' is not a valid integer value"}));
}

TEST_F(UpDownTest, PartnerPushesFromInsideTheHandler) {
    // The threshold pair: moving min above max pushes max along, guarded by a busy flag.
    Edit maxEdit(window.get(), "");
    UpDown maxUpDown(window.get(), &maxEdit, 0, 255, 130);
    bool busy = false;
    // Both controls share this handler. The nested SetPosition on maxUpDown runs it again, and
    // busy makes that second run return at once instead of recursing. Here min moves to 140 and
    // pushes max from 130 to 140.
    upDown->OnChangingEx = [&](bool&, short value, UpDownDirection) {
        if (busy) return;
        busy = true;
        if (maxUpDown.Position() < value) maxUpDown.SetPosition(value);
        busy = false;
    };
    // The partner gets a copy of the same handler, so either control pushes the other through the
    // same busy flag.
    maxUpDown.OnChangingEx = upDown->OnChangingEx;
    upDown->SetPosition(140);
    EXPECT_EQ(upDown->Position(), 140);
    EXPECT_EQ(maxUpDown.Position(), 140);
    EXPECT_EQ(maxEdit.Text(), "140");
}
