/*
 * Checks KXMLParser, which reads a saved settings document from a std::string and consumes it in
 * place. Judging by the tests and the literal model in ParseLiterally, it cuts the text at the
 * first "<data>", removes the XML declaration wherever it stands, takes the root's version up to
 * the first "\">", then reads each of the table's 57 leaves in table order. Each leaf is searched
 * only after the previous one, and the read ends at "</program>". Parameterised cases edit one
 * reference document and expect acceptance or refusal, and further tests cover the element table,
 * extracted values, GetValue lookups, a randomised comparison against the literal reading, and
 * texts of 50 MB.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "KXMLParser.h"
#include "ScanFileTestSupport.h"

namespace {

// The only declaration accepted: the cases below show that another version number or single quotes
// are refused.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

// The reference document with a picture path, so that no leaf is empty.
std::vector<std::string> ValidLines() {
    // DefaultDocumentLines leaves file_path empty; the path is filled in so that a test which cuts
    // or compares values always has text to see.
    std::vector<std::string> lines = DefaultDocumentLines();
    ReplaceLine(lines, "      <file_path></file_path>", "      <file_path>C:\\a.bmp</file_path>");
    return lines;
}

// The tests below expect "\r\n  " between "</program>" and "<data>" after a parse, so the lines
// come back joined by CRLF.
std::string ValidDocument() { return JoinLines(ValidLines()); }

// The search resumes after the inserted text, so a replacement that contains from, such as "\r\n"
// to "\n", is not rescanned. With an empty to it resumes at the same spot: "    " with "  "
// removed becomes "" in two steps.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Taken by value because Parse consumes its argument; callers keep their text for failure
// messages.
bool Parses(std::string text) {
    KXMLParser parser;
    return parser.Parse(text);
}

// name becomes the gtest case name and the printed parameter, edit rewrites the reference
// document, and accepted is the expected result of Parse.
struct AcceptanceCase {
    const char* name;
    std::function<void(std::string&)> edit;
    bool accepted;
};

// Without this overload gtest would print the raw bytes of the struct, std::function included;
// only the name is shown.
void PrintTo(const AcceptanceCase& c, std::ostream* os) { *os << c.name; }


class ParserAcceptanceTest : public ::testing::TestWithParam<AcceptanceCase> {};

// The whole edited text is printed on failure so that the offending bytes are visible.
TEST_P(ParserAcceptanceTest, AcceptsOrRefuses) {
    std::string text = ValidDocument();
    GetParam().edit(text);
    EXPECT_EQ(Parses(text), GetParam().accepted) << text;
}

using Edit = std::function<void(std::string&)>;

// Both strings are copied into the lambda, because the edit runs long after the temporaries passed
// here are gone.
Edit Replace(const std::string& from, const std::string& to) {
    return [from, to](std::string& text) { ReplaceOnce(text, from, to); };
}

// Keeps only the declaration, the root's open tag, the leaves, "</program>" and the data mark.
void KeepLeavesOnly(std::string& text) {
    // The incoming text is ignored: the kept lines are rebuilt from the reference lines.
    std::string kept;
    for (const std::string& line : ValidLines()) {
        const std::size_t close = line.find("</");
        // A leaf line has a value character or its own open tag's '>' just before "</". A
        // container close such as "  </options>" has a blank there, and "</Tracimond>" has "</" at
        // position 0, so both are dropped.
        const bool leaf = close != std::string::npos && close > 0 && line[close - 1] != ' ';
        if (line == kDeclaration || line.rfind("<Tracimond ", 0) == 0 || leaf || line == "  </program>" ||
            line == "  <data>")
            kept += line + "\r\n";
    }
    // Container open tags and the root close tag go, which shows the parser checks neither.
    text = kept;
}

// The cases show the rules. Everything from the data mark on is cut first, so a "</program>" after
// it counts as missing. The root close tag, container names and anything after "</program>" are
// never checked. Removing the declaration joins its neighbours, which is why "ver" + declaration +
// "sion=" still parses. A leaf read before its table predecessor is lost, so swapping width and
// height is refused. NUL and high bytes are searched like any others.
INSTANTIATE_TEST_SUITE_P(
    Rules, ParserAcceptanceTest,
    ::testing::Values(
        AcceptanceCase{"AsWritten", [](std::string&) {}, true},
        AcceptanceCase{"Empty", [](std::string& t) { t.clear(); }, false},
        AcceptanceCase{"NoDataMark", Replace("<data>", "<dat>"), false},
        AcceptanceCase{"DataMarkBeforeProgramEnd", Replace("  </program>", "<data></program>"), false},
        AcceptanceCase{"DataMarkInFilePath", Replace("C:\\a.bmp", "C:\\<data>.bmp"), false},
        AcceptanceCase{"NothingAfterDataMark", [](std::string& t) { t.resize(t.find("<data>") + 6); }, true},
        AcceptanceCase{"DeclarationOtherVersion", Replace("version=\"1.0\"", "version=\"1.1\""), false},
        AcceptanceCase{"DeclarationSingleQuotes", Replace(kDeclaration, "<?xml version='1.0' encoding='ISO-8859-1'?>"), false},
        AcceptanceCase{"DeclarationAfterDataMark", [](std::string& t) { ReplaceOnce(t, kDeclaration, ""); t += kDeclaration; }, false},
        AcceptanceCase{"DeclarationAnywhereBeforeDataMark", [](std::string& t) { ReplaceOnce(t, kDeclaration, ""); ReplaceOnce(t, "  <data>", kDeclaration + "<data>"); }, true},
        // The declaration is deleted where it stands, joining what was around it.
        AcceptanceCase{"DeclarationInsideRootStart", [](std::string& t) { ReplaceOnce(t, kDeclaration, ""); ReplaceOnce(t, "<Tracimond version=", "<Tracimond ver" + kDeclaration + "sion="); }, true},
        AcceptanceCase{"RootOtherCase", Replace("<Tracimond version=", "<TRACIMOND version="), false},
        AcceptanceCase{"RootEmptyVersion", Replace("\"2.1.1\">", "\"\">"), false},
        AcceptanceCase{"RootWithoutEnd", Replace("\"2.1.1\">", "\"2.1.1>"), false},
        AcceptanceCase{"RootWithoutCloseTag", Replace("</Tracimond>", ""), true},
        AcceptanceCase{"LeadingBlanks", [](std::string& t) { t = "   \r\n" + t; }, true},
        AcceptanceCase{"ByteOrderMark", [](std::string& t) { t = "\xEF\xBB\xBF" + t; }, true},
        AcceptanceCase{"CommentBeforeDeclaration", [](std::string& t) { t = "<!-- saved -->\r\n" + t; }, true},
        AcceptanceCase{"AllOnOneLine", [](std::string& t) { ReplaceAll(t, "\r\n", ""); ReplaceAll(t, "  ", ""); }, true},
        AcceptanceCase{"LineFeedsOnly", [](std::string& t) { ReplaceAll(t, "\r\n", "\n"); }, true},
        AcceptanceCase{"OnlyLeavesProgramEndAndDataMark", KeepLeavesOnly, true},
        AcceptanceCase{"ContainerMisspelt", Replace("<options>", "<optoins>"), true},
        AcceptanceCase{"HeightBeforeWidth", Replace("<width>-1</width>\r\n      <height>-1</height>", "<height>-1</height>\r\n      <width>-1</width>"), false},
        AcceptanceCase{"HeightAlsoBeforeWidth", Replace("<width>", "<height>5</height><width>"), true},
        AcceptanceCase{"LeafMissing", Replace("<inverse>0</inverse>", ""), false},
        AcceptanceCase{"ShortNameNotFoundInLongerOne", Replace("<x>X</x>", ""), false},
        AcceptanceCase{"SdevNotFoundInSdevY", Replace("<sdev>SDEV</sdev>", ""), false},
        AcceptanceCase{"CloseTagOtherCase", Replace("</width>", "</Width>"), false},
        AcceptanceCase{"EmptyDelimiter", Replace("<delimiter>;</delimiter>", "<delimiter></delimiter>"), true},
        AcceptanceCase{"EmptyLabel", Replace("<sdevY>SDEV/Y</sdevY>", "<sdevY></sdevY>"), true},
        AcceptanceCase{"EmptyNumber", Replace("<width>-1</width>", "<width></width>"), true},
        AcceptanceCase{"EmptyFilePath", Replace("<file_path>C:\\a.bmp</file_path>", "<file_path></file_path>"), true},
        AcceptanceCase{"EmptyElementTag", Replace("<autofix>0</autofix>", "<autofix/>"), false},
        AcceptanceCase{"LastCloseTagMissing", Replace("</autofix>", ""), false},
        AcceptanceCase{"ProgramEndMissing", Replace("</program>", "</progrm>"), false},
        AcceptanceCase{"ProgramEndBeforeAutofix", Replace("    <autofix>0</autofix>\r\n  </program>", "  </program>\r\n    <autofix>0</autofix>"), false},
        AcceptanceCase{"DuplicateLeafAfterProgramEnd", Replace("  <data>", "<autofix>1</autofix><data>"), true},
        AcceptanceCase{"NulAndHighBytesBetweenLeaves", Replace("    <options>", std::string("\0\xFF\x80<", 4)), true}),
    [](const ::testing::TestParamInfo<AcceptanceCase>& info) { return std::string(info.param.name); });

// The element table: names in file order and the longest value each keeps.
TEST(ParserTable, HoldsTheFiftySevenLeavesWithTheirLimits) {
    // Pairs of element name and maxLength in table order; file_path keeps up to 298 characters and
    // the one-character flags just 1.
    const std::vector<std::pair<std::string, int>> expected = {
        {"file_path", 298}, {"width", 8}, {"height", 8}, {"bits_per_pixel", 3}, {"scan_width", 8},
        {"threshold_min", 8}, {"threshold_max", 8}, {"red_min", 8}, {"red_max", 8}, {"green_min", 8},
        {"green_max", 8}, {"blue_min", 8}, {"blue_max", 8}, {"rgb_threshold_mode", 1},
        {"filter_outside", 1}, {"inverse", 8}, {"weighted_x", 8}, {"weighted_y", 8},
        {"img_origin_x", 64}, {"img_origin_y", 64}, {"img_ref_x", 64}, {"img_ref_y", 64},
        {"real_origin_x", 64}, {"real_origin_y", 64}, {"real_ref_x", 64}, {"real_ref_y", 64},
        {"start_x", 64}, {"start_y", 64}, {"end_x", 64}, {"end_y", 64}, {"decimal_symbol", 1},
        {"delimiter", 8}, {"firstline_labels", 8}, {"x", 8}, {"y", 8}, {"sdev", 8}, {"sdevY", 8},
        {"bitmapX", 8}, {"bitmapY", 8}, {"copy_clipboard", 1}, {"include_parameters", 1},
        {"calc_real", 1}, {"calc_sdev", 1}, {"calc_sdevY", 1}, {"calc_bitmap", 1},
        {"primary_calc", 64}, {"missing_mode", 1}, {"interpolate", 1}, {"last_value", 1},
        {"missing_y", 64}, {"missing_py", 64}, {"option_scan", 64}, {"option_image", 64},
        {"option_file", 64}, {"option_window", 64}, {"option_sheet", 64}, {"autofix", 1}};
    // A parser that has read nothing holds empty values and version, lastIndex 0 and convertReal
    // false.
    KXMLParser parser;
    ASSERT_EQ(parser.elements.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(parser.elements[i].name, expected[i].first) << i;
        EXPECT_EQ(parser.elements[i].maxLength, expected[i].second) << i;
        EXPECT_EQ(parser.elements[i].value, "") << i;
    }
    EXPECT_EQ(parser.version, "");
    EXPECT_EQ(parser.lastIndex, 0);
    EXPECT_FALSE(parser.convertReal);
}

// Checks every extracted value against the reference lines and what Parse leaves of its argument.
TEST(ParserValues, GivesBackTheWrittenTextsAndConsumesThroughProgramEnd) {
    std::string text = ValidDocument();
    KXMLParser parser;
    ASSERT_TRUE(parser.Parse(text));
    EXPECT_EQ(parser.version, "2.1.1");
    // Each leaf line of the reference document is "<name>value</name>".
    std::size_t next = 0;
    // next only moves forward, so each element is matched to the first line after the previous
    // element's line, as the parser itself does.
    const std::vector<std::string> lines = ValidLines();
    for (const KXMLParser::Element& element : parser.elements) {
        const std::string open = "<" + element.name + ">";
        while (lines[next].find(open) == std::string::npos) ++next;
        const std::string& line = lines[next++];
        const std::size_t start = line.find(open) + open.size();
        // Each reference line holds a single "</", so the value runs from after the open tag to
        // that point.
        EXPECT_EQ(element.value, line.substr(start, line.find("</") - start)) << element.name;
    }
    // What stood between "</program>" and the data mark is all that is left.
    EXPECT_EQ(text, "\r\n  ");
}

// EXPECT rather than ASSERT, so that a refused text still returns a value and the caller's own
// check reports too.
std::string ParsedValue(std::string text, const std::string& name) {
    KXMLParser parser;
    EXPECT_TRUE(parser.Parse(text)) << text;
    return parser.GetValue(name);
}

// Values are cut to the element's maxLength without trimming: "twelve chars" under the limit of 8
// gives "twelve c", and " 1" under the limit of 1 gives " ".
TEST(ParserValues, LongContentIsCutToTheElementLimit) {
    std::string text = ValidDocument();
    ReplaceOnce(text, "<x>X</x>", "<x>twelve chars</x>");
    ReplaceOnce(text, "<decimal_symbol>.</decimal_symbol>", "<decimal_symbol>,.</decimal_symbol>");
    ReplaceOnce(text, "C:\\a.bmp", std::string(400, 'p'));
    ReplaceOnce(text, "<copy_clipboard>1</copy_clipboard>", "<copy_clipboard> 1</copy_clipboard>");
    KXMLParser parser;
    ASSERT_TRUE(parser.Parse(text));
    EXPECT_EQ(parser.GetValue("x"), "twelve c");
    EXPECT_EQ(parser.GetValue("decimal_symbol"), ",");
    EXPECT_EQ(parser.GetValue("file_path"), std::string(298, 'p'));
    EXPECT_EQ(parser.GetValue("copy_clipboard"), " ");
}

// The value ends at the element's own close tag, so other tags, entities and line breaks inside
// stay as written. Nested tags end the value at the first "</file_path>", which gives
// "<file_path>in"; "out</file_path>" is left for the next leaf's search to skip.
TEST(ParserValues, ContentIsTakenUntrimmedUpToTheFirstCloseTag) {
    std::string text = ValidDocument();
    ReplaceOnce(text, "<width>-1</width>", "<width> 5\r\n</width>");
    ReplaceOnce(text, "C:\\a.bmp", "a<b>&amp;</c>");
    EXPECT_EQ(ParsedValue(text, "width"), " 5\r\n");
    EXPECT_EQ(ParsedValue(text, "file_path"), "a<b>&amp;</c>");

    std::string nested = ValidDocument();
    ReplaceOnce(nested, "C:\\a.bmp", "<file_path>in</file_path>out");
    EXPECT_EQ(ParsedValue(nested, "file_path"), "<file_path>in");
}

// Quotes, line breaks and further attributes are kept, because the version ends only at the first
// "\">".
TEST(ParserValues, VersionIsEverythingUpToTheFirstRootEnd) {
    std::string text = ValidDocument();
    ReplaceOnce(text, "\"2.1.1\">", "\"9\r\nx\" extra=\"a\">");
    KXMLParser parser;
    ASSERT_TRUE(parser.Parse(text));
    EXPECT_EQ(parser.version, "9\r\nx\" extra=\"a");
}

// width is read first, and height is searched only after it, so the inserted "<height>5</height>"
// before width is skipped and "-1" is read. The duplicate autofix after "</program>" comes too
// late to be read.
TEST(ParserValues, FirstOccurrenceAfterThePredecessorIsRead) {
    std::string text = ValidDocument();
    ReplaceOnce(text, "<width>", "<height>5</height><width>");
    ReplaceOnce(text, "  <data>", "<autofix>1</autofix><data>");
    KXMLParser parser;
    ASSERT_TRUE(parser.Parse(text));
    EXPECT_EQ(parser.GetValue("height"), "-1");
    EXPECT_EQ(parser.GetValue("autofix"), "0");
}

// The search is byte-wise over the std::string, so an embedded NUL does not end the value.
TEST(ParserValues, EightBitAndNulBytesAreKept) {
    std::string text = ValidDocument();
    const std::string path("\0\x01\x7F\x80\xFE\xFF", 6);
    ReplaceOnce(text, "C:\\a.bmp", path);
    EXPECT_EQ(ParsedValue(text, "file_path"), path);
}

// A refused text leaves values partly new; the next good text overwrites all of them.
TEST(ParserValues, GoodTextAfterARefusedOneOverwritesEveryValue) {
    KXMLParser parser;
    std::string bad = ValidDocument();
    ReplaceOnce(bad, "<width>-1</width>", "<width>7</width>");
    ReplaceOnce(bad, "<inverse>0</inverse>", "");
    EXPECT_FALSE(parser.Parse(bad));
    EXPECT_EQ(parser.elements[1].value, "7");
    std::string good = ValidDocument();
    ASSERT_TRUE(parser.Parse(good));
    EXPECT_EQ(parser.elements[1].value, "-1");
}

// lastIndex records the table index of the last name found: 6 for threshold_max, 36 for sdevY and
// 56 for autofix. It returns to 0 for an unknown, differently cased or empty name, which gives "".
TEST(ParserLookup, HintFollowsTableOrderAndUnknownNamesResetIt) {
    std::string text = ValidDocument();
    KXMLParser parser;
    ASSERT_TRUE(parser.Parse(text));
    EXPECT_EQ(parser.lastIndex, 0);
    EXPECT_EQ(parser.GetValue("file_path"), "C:\\a.bmp");
    EXPECT_EQ(parser.lastIndex, 0);
    EXPECT_EQ(parser.GetValue("width"), "-1");
    EXPECT_EQ(parser.lastIndex, 1);
    EXPECT_EQ(parser.GetValue("threshold_max"), "128");
    EXPECT_EQ(parser.lastIndex, 6);
    EXPECT_EQ(parser.GetValue("autofix"), "0");
    EXPECT_EQ(parser.lastIndex, 56);
    EXPECT_EQ(parser.GetValue("file_path"), "C:\\a.bmp");
    EXPECT_EQ(parser.lastIndex, 0);
    EXPECT_EQ(parser.GetValue("sdevY"), "SDEV/Y");
    EXPECT_EQ(parser.lastIndex, 36);
    EXPECT_EQ(parser.GetValue("row"), "");
    EXPECT_EQ(parser.lastIndex, 0);
    EXPECT_EQ(parser.GetValue("Width"), "");
    EXPECT_EQ(parser.GetValue(""), "");
    EXPECT_EQ(parser.lastIndex, 0);
}

// With convertReal set, GetValue replaces the first occurrence of the file's decimal_symbol value
// (here ",") with decimalSymbol. "1,2,3" gives "1.2,3", and an empty decimalSymbol deletes the
// comma, giving "125". A value without the symbol, such as "1", is unchanged.
TEST(ParserLookup, DecimalSwapReplacesTheFirstFileSymbolWhileConvertRealIsSet) {
    std::string text = ValidDocument();
    ReplaceOnce(text, "<decimal_symbol>.</decimal_symbol>", "<decimal_symbol>,</decimal_symbol>");
    ReplaceOnce(text, "<real_ref_y>1</real_ref_y>", "<real_ref_y>1,25</real_ref_y>");
    ReplaceOnce(text, "<missing_y>0</missing_y>", "<missing_y>1,2,3</missing_y>");
    KXMLParser parser;
    ASSERT_TRUE(parser.Parse(text));
    parser.decimalSymbol = ".";
    EXPECT_EQ(parser.GetValue("real_ref_y"), "1,25");
    parser.convertReal = true;
    EXPECT_EQ(parser.GetValue("real_ref_y"), "1.25");
    EXPECT_EQ(parser.GetValue("real_ref_x"), "1");
    EXPECT_EQ(parser.GetValue("missing_y"), "1.2,3");
    parser.decimalSymbol = "";
    EXPECT_EQ(parser.GetValue("real_ref_y"), "125");
    parser.convertReal = false;
    EXPECT_EQ(parser.GetValue("real_ref_y"), "1,25");
}

// Every cut-off document: refused while its data mark is incomplete, accepted from then on.
TEST(ParserRobustness, EveryPrefixIsJudgedByItsDataMark) {
    const std::string text = ValidDocument();
    const std::size_t dataEnd = text.find("<data>") + 6;
    for (std::size_t n = 0; n <= text.size(); ++n)
        EXPECT_EQ(Parses(text.substr(0, n)), n >= dataEnd) << n;
}

// The rules read literally: every step searches the text from its front and deletes what it
// consumed. The parser only moves a position instead; both must agree on every text.
struct LiteralParse {
    // The result and leftovers the parser must reproduce: rest is its consumed argument, and
    // content is the last text taken out.
    bool ok = false;
    std::string rest, version, content;
    // One slot per table element, left empty until that element's close tag is found.
    std::vector<std::string> values = std::vector<std::string>(KXMLParser::kElementCount);
};

// Each step searches from the front of what is left and erases what it used, so the parser's
// moving position must give the same result on every text.
LiteralParse ParseLiterally(std::string text, const KXMLParser& table) {
    LiteralParse r;
    // rest is recorded on refusal too, so the parser must also stop consuming at exactly the same
    // point when it fails.
    const auto finish = [&](bool ok) {
        r.ok = ok;
        r.rest = text;
        return r;
    };
    if (text.empty()) return finish(false);
    std::size_t at = text.find("<data>");
    if (at == std::string::npos) return finish(false);
    // Cuts from the first data mark on, so no later step can see text after it.
    text.erase(at);
    at = text.find(kDeclaration);
    if (at == std::string::npos) return finish(false);
    // The declaration is erased where it stands, joining the text on either side.
    text.erase(at, kDeclaration.size());
    const std::string rootStart = "<Tracimond version=\"";
    at = text.find(rootStart);
    if (at == std::string::npos) return finish(false);
    // Everything before the root start is dropped along with it.
    text.erase(0, at + rootStart.size());
    at = text.find("\">");
    if (at == std::string::npos) return finish(false);
    r.content = text.substr(0, at);
    text.erase(0, at + 2);
    // content is set before the empty check, so a refused empty version still leaves content
    // empty.
    if (r.content.empty()) return finish(false);
    r.version = r.content;
    for (int i = 0; i < KXMLParser::kElementCount; ++i) {
        const KXMLParser::Element& element = table.elements[i];
        const std::string open = "<" + element.name + ">";
        const std::string close = "</" + element.name + ">";
        at = text.find(open);
        if (at == std::string::npos) return finish(false);
        text.erase(0, at + open.size());
        at = text.find(close);
        if (at == std::string::npos) return finish(false);
        // At most maxLength characters are kept, while the whole value up to the close tag is
        // still erased below.
        r.content = text.substr(0, std::min<std::size_t>(at, element.maxLength));
        text.erase(0, at + close.size());
        r.values[i] = r.content;
    }
    at = text.find("</program>");
    if (at == std::string::npos) return finish(false);
    // 10 is the length of "</program>"; what follows it remains as rest.
    text.erase(0, at + 10);
    return finish(true);
}

// The fixed seed repeats the same 20000 mangled documents on every run, so a failure is
// reproducible from the printed text.
TEST(ParserRobustness, AgreesWithALiteralReadingOfTheRulesOnMangledDocuments) {
    std::mt19937 random(151226);
    const std::string valid = ValidDocument();
    const std::vector<std::string> pieces = {"<", ">", "</", "<data>", "\">", kDeclaration,
                                             "<Tracimond version=\"", "</program>", "<x>", "</x>",
                                             "<sdev>", "</sdevY>", "\r\n", std::string(1, '\0')};
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = valid;
        // One to four edits: erase up to 19 bytes, insert a tag fragment, or copy a stretch of up
        // to 39 bytes elsewhere.
        for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
            const std::size_t at = random() % (text.size() + 1);
            switch (random() % 3) {
            case 0: text.erase(at, random() % 20); break;
            case 1: text.insert(at, pieces[random() % pieces.size()]); break;
            default: {  // a copy of another stretch: duplicated and displaced tags
                // A start equal to text.size() yields an empty stretch, which leaves the text
                // unchanged.
                const std::string stretch = text.substr(random() % (text.size() + 1), random() % 40);
                text.insert(at, stretch);
            }
            }
        }
        KXMLParser parser;
        const LiteralParse expected = ParseLiterally(text, parser);
        // The parser consumes its argument, so it works on a copy to compare against
        // expected.rest.
        std::string consumed = text;
        ASSERT_EQ(parser.Parse(consumed), expected.ok) << text;
        ASSERT_EQ(consumed, expected.rest) << text;
        ASSERT_EQ(parser.version, expected.version) << text;
        ASSERT_EQ(parser.content, expected.content) << text;
        for (int i = 0; i < KXMLParser::kElementCount; ++i)
            ASSERT_EQ(parser.elements[i].value, expected.values[i]) << i << "\n" << text;
        accepted += expected.ok;
    }
    // Both outcomes must be well represented for the comparison to mean anything.
    EXPECT_GT(accepted, 1000);
    // Limits of 1000 and 19000 of 20000 rounds keep either outcome from dominating.
    EXPECT_LT(accepted, 19000);
}

// Loose text with tag fragments must never make the text grow, and an accepted parse must keep
// every value within its limit.
TEST(ParserRobustness, RandomBytesAndTagSoupNeverBreakIt) {
    std::mt19937 random(20261215);
    const std::vector<std::string> pieces = {"<", ">", "</", "<data>", "\">", kDeclaration,
                                             "<Tracimond version=\"", "</program>", "<x>", "</x>",
                                             "<file_path>", "</file_path>", std::string(1, '\0'), "\xFF"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 400);
        for (int i = 0; i < length; ++i) {
            // A third of the steps insert a fragment, the rest a random byte, NUL included.
            if (random() % 3 == 0)
                text += pieces[random() % pieces.size()];
            else
                text += static_cast<char>(random() % 256);
        }
        KXMLParser parser;
        std::string copy = text;
        const bool ok = parser.Parse(copy);
        EXPECT_LE(copy.size(), text.size());
        if (ok) {
            for (const KXMLParser::Element& element : parser.elements) {
                EXPECT_LE(element.value.size(), static_cast<std::size_t>(element.maxLength));
            }
        }
    }
}

// Sizes, not times: a text of 50 MB is read or refused correctly wherever its bulk and its
// data mark stand. A parse that shifted or copied the text once per step would show here as a
// test that runs for minutes.
class ParserLargeTextTest : public ::testing::Test {
protected:
    // 50 × 2^20 = 52,428,800 bytes.
    static constexpr std::size_t kBulk = 50u << 20;
};

// The bulk replaces the two blanks before the mark, so the rest is "\r\n" followed by the bulk:
// kBulk + 2 bytes.
TEST_F(ParserLargeTextTest, BulkBeforeTheDataMarkIsSkipped) {
    std::string text = ValidDocument();
    ReplaceOnce(text, "  <data>", std::string(kBulk, '<') + "<data>");
    KXMLParser parser;
    ASSERT_TRUE(parser.Parse(text));
    EXPECT_EQ(text.size(), kBulk + 2);
}

// content is the last value read, autofix's "0", so the 50 MB path must have been cut to 298
// characters.
TEST_F(ParserLargeTextTest, BulkInsideAValueIsCutToItsLimit) {
    std::string text = ValidDocument();
    ReplaceOnce(text, "C:\\a.bmp", std::string(kBulk, 'p'));
    KXMLParser parser;
    ASSERT_TRUE(parser.Parse(text));
    EXPECT_EQ(parser.GetValue("file_path"), std::string(298, 'p'));
    EXPECT_EQ(parser.content.size(), 1u);
}

// The version has no limit, unlike the leaf values.
TEST_F(ParserLargeTextTest, BulkVersionIsKeptWhole) {
    std::string text = ValidDocument();
    ReplaceOnce(text, "2.1.1", std::string(kBulk, 'v'));
    KXMLParser parser;
    ASSERT_TRUE(parser.Parse(text));
    EXPECT_EQ(parser.version.size(), kBulk);
}

// Everything from the data mark on is cut before any search, so the bulk is never scanned.
TEST_F(ParserLargeTextTest, BulkAfterTheDataMarkIsCutUnread) {
    std::string text = ValidDocument() + std::string(kBulk, '<');
    KXMLParser parser;
    ASSERT_TRUE(parser.Parse(text));
}

// Each text fails at a different step: data mark, declaration, root start, or the leaves.
TEST_F(ParserLargeTextTest, BulkWithoutWhatIsRequiredIsRefused) {
    const std::vector<std::function<std::string()>> texts = {
        [] { return std::string(kBulk, '<'); },                             // no data mark
        [] { return "<data>" + std::string(kBulk, 'x'); },                  // data mark first
        [] { return std::string(kBulk, '<') + "<data>"; },                  // no declaration
        [] { return kDeclaration + std::string(kBulk, '"') + "<data>"; },   // no root start
        [] { return ValidDocument().substr(0, 300) + std::string(kBulk, '<') + "<data>"; },  // leaves cut off
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string text = texts[i]();
        KXMLParser parser;
        EXPECT_FALSE(parser.Parse(text)) << i;
    }
}

}  // namespace
