/*
 * Tests the number and text conversions from NumberText.h: FloatToStr and AppendFloatToStr,
 * IntToStr, and StrToInt and StrToFloat, which throw EConvertError quoting the whole input. Tables
 * pair values with texts, and a seeded random round trip checks that parsing formatted text gives
 * the value rounded to 15 digits. The process decimal separator is shared state, so tests that
 * change it use SeparatorTest to put the point back before the next test.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "NumberText.h"

namespace {

// Restores the point as the process separator after a test that changes it.
class SeparatorTest : public ::testing::Test {
protected:
    // TearDown still runs when an ASSERT leaves the test body early, so a failed test cannot pass
    // a comma on to later tests.
    void TearDown() override { SetDecimalSeparator('.'); }
};

// StrToFloat tests reuse this with text as the input and value as the expected result.
struct FloatCase {
    double value;
    const char* text;
};

TEST(FloatToStr, GeneralFormatTable) {
    // The rows fix the format boundaries: 0.0001 is plain but 9.9999e-5 is "9.9999E-5", and
    // 999999999999999 is plain but 1e15 is "1E15". Digits are cut to 15 significant, so
    // 1234567890123456 becomes "1.23456789012346E15". Trailing zeros are dropped, and -0.0 prints
    // as "0".
    const FloatCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-1.0, "-1"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {1.5e-5, "1.5E-5"},
        {1e-5, "1E-5"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {9.9999e-5, "9.9999E-5"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1e16, "1E16"},
        {1234567890123456.0, "1.23456789012346E15"},
        {-2.5e20, "-2.5E20"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {100.0, "100"},
        {1e-300, "1E-300"},
        {1.7976931348623157e308, "1.79769313486232E308"},
        {5e-324, "4.94065645841247E-324"},
        // Rounding to 15 digits can carry into a new digit before the format is chosen.
        {999999999999999.9, "1E15"},
        {9.99999999999999999e-5, "0.0001"},
        {12.000000000000001, "12"},
    };
    // Streaming the text names the failing row in the message.
    for (const FloatCase& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.text;
}

TEST(FloatToStr, NonFiniteValues) {
    // NaN prints unsigned, and only negative infinity gets a sign.
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST_F(SeparatorTest, FloatToStrUsesTheProcessSeparator) {
    SetDecimalSeparator(',');
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(FloatToStr(0.5), "0,5");
    // Only the mantissa's point changes; "3" has none, so it is the same under either separator.
    EXPECT_EQ(FloatToStr(-1.25e-7), "-1,25E-7");
    EXPECT_EQ(FloatToStr(3.0), "3");
}

TEST(FloatToStr, AppendAddsToTheText) {
    std::string text = "a=";
    AppendFloatToStr(text, 2.5);
    AppendFloatToStr(text, 1e20);
    // The appended texts have no separator between them: "2.5" then "1E20" gives "a=2.51E20".
    EXPECT_EQ(text, "a=2.51E20");
}

// Every text FloatToStr writes reads back as the value rounded to 15 digits.
TEST_F(SeparatorTest, FloatToStrReadsBack) {
    // A fixed seed gives the same 20000 values on each run, so a failing value can be reproduced.
    std::mt19937_64 random(7);
    for (char separator : {'.', ','}) {
        SetDecimalSeparator(separator);
        for (int i = 0; i < 20000; ++i) {
            const double mantissa = std::uniform_real_distribution<double>(-10.0, 10.0)(random);
            const int exponent = std::uniform_int_distribution<int>(-30, 30)(random);
            // Exponents of -30 to 30 with mantissas up to 10 cover both the plain and E forms on
            // each side of 1E-4 and 1E15.
            const double value = mantissa * std::pow(10.0, exponent);
            char rounded[40];
            // Scientific form with precision 14 gives one digit before the point plus 14 after,
            // which is 15 significant digits. from_chars reads it with a point whatever the
            // process separator is.
            auto end = std::to_chars(rounded, rounded + 40, value, std::chars_format::scientific, 14).ptr;
            double expected = 0.0;
            std::from_chars(rounded, end, expected);
            // The comparison is exact, so StrToFloat must round to the nearest double. ASSERT
            // stops at the first mismatch.
            ASSERT_EQ(StrToFloat(FloatToStr(value)), expected) << FloatToStr(value);
        }
    }
}

TEST(IntToStr, Forms) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(42), "42");
    EXPECT_EQ(IntToStr(-7), "-7");
    EXPECT_EQ(IntToStr(2147483647), "2147483647");
    // 2147483648 does not fit in an int literal, so the minimum is written as -2147483647 - 1.
    EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
}

struct IntCase {
    const char* text;
    int value;
};

TEST(StrToInt, AcceptedForms) {
    // Hex may start with $, x or 0x in either case. Values above $7FFFFFFF wrap, so $FFFFFFFF is
    // -1, and leading zeros may exceed eight hex digits.
    const IntCase cases[] = {
        {"0", 0},           {"17", 17},         {"+17", 17},       {"-17", -17},
        {"   5", 5},        {"007", 7},         {"$1F", 31},       {"$ff", 255},
        {"x10", 16},        {"X10", 16},        {"0x1a", 26},      {"0X1A", 26},
        {"  $10", 16},      {"2147483647", 2147483647},            {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},              {"$FFFFFFFF", -1}, {"0x00000000000A", 10},
    };
    for (const IntCase& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RefusedFormsCarryTheWholeText) {
    // Trailing spaces, a leading tab, a sign before a hex prefix and decimal values outside the
    // int range are all refused.
    const char* refused[] = {
        "",       " ",         "5 ",          "1.5",         "1e3",        "abc",
        "- 5",    "+",         "-",           "$",           "0x",         "x",
        "-$10",   "+0x10",     "$1G",         "2147483648",  "-2147483649", "$100000000",
        "1,000",  "\t5",       "99999999999999999999",
    };
    for (const char* text : refused) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST_F(SeparatorTest, StrToFloatAcceptedForms) {
    // Unlike StrToInt, trailing spaces are allowed. Tiny exponents underflow to 0 instead of
    // failing. The -0 row passes for either sign because -0.0 == 0.0.
    const FloatCase cases[] = {
        {0.0, "0"},        {1.5, "1.5"},       {-1.5, "-1.5"},      {1.5, "+1.5"},
        {0.5, ".5"},       {2.0, "2."},        {1e5, "1e5"},        {1e5, "1E+5"},
        {1.5e-3, "1.5E-3"}, {3.0, "  3  "},    {-0.0, "-0"},        {0.0, "1e-999"},
        {123.0, "00123"},  {1.7976931348623157e308, "1.7976931348623157e308"},
        {0.0, "0e999999"},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;
    SetDecimalSeparator(',');
    EXPECT_EQ(StrToFloat("2,25"), 2.25);
    EXPECT_EQ(StrToFloat("-1,5E2"), -150.0);
}

TEST_F(SeparatorTest, StrToFloatRefusedForms) {
    // Overflow past the largest double is refused, as in 1.8e308 and the long digit string, while
    // underflow is accepted. Infinity and NaN words and hex forms are refused.
    const char* refused[] = {
        "",      " ",      "+",      "-",     ".",       "1.2.3",  "1,5",   "1e",
        "1e+",   "e5",     "inf",    "nan",   "INF",     "0x1p3",  "1 000", "1,000.5",
        "1e999", "-1e400", "1.5x",   "$10",   "\t1",     "1 e5",
        "infinity", "NaN", "-nan", "+inf", "0x10", "0X1A", "1.8e308", "-2e308",
        "1797693134862315800000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000",
    };
    for (const char* text : refused) {
        try {
            StrToFloat(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
    SetDecimalSeparator(',');
    // Under a comma the point is no longer a separator.
    EXPECT_THROW(StrToFloat("1.5"), EConvertError);
}

}  // namespace
