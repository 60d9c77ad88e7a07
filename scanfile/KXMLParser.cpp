/*
 * Reads one fixed-layout XML settings text by plain string search rather than general XML parsing.
 * Parse cuts the text at the data marker, removes the declaration, takes the root's version, reads
 * the parameter elements in table order and then requires the program end tag. Every search starts
 * at front_, where the previous step stopped, so the elements must come in table order. Values are
 * cut to the table's limits and kept in elements, where GetValue finds them by name and can swap
 * the file's decimal symbol for decimalSymbol.
 */
#include "KXMLParser.h"

#include <algorithm>

namespace {

// Everything from this marker on is dropped first, so tags inside the data part are never matched.
constexpr char kDataMark[] = "<data>";
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
constexpr char kRootStart[] = "<Tracimond version=\"";
constexpr char kRootEnd[] = "\">";
constexpr char kProgramEnd[] = "</program>";

constexpr std::size_t Length(const char* text) { return std::char_traits<char>::length(text); }

struct ElementSpec {
    const char* name;
    int maxLength;
};

// The parameter leaves in file order with the longest value each keeps. The limits differ
// between like elements and belong to the format.
constexpr ElementSpec kElementTable[KXMLParser::kElementCount] = {
    {"file_path", 298},        {"width", 8},           {"height", 8},
    {"bits_per_pixel", 3},     {"scan_width", 8},      {"threshold_min", 8},
    {"threshold_max", 8},      {"red_min", 8},         {"red_max", 8},
    {"green_min", 8},          {"green_max", 8},       {"blue_min", 8},
    {"blue_max", 8},           {"rgb_threshold_mode", 1}, {"filter_outside", 1},
    {"inverse", 8},            {"weighted_x", 8},      {"weighted_y", 8},
    {"img_origin_x", 64},      {"img_origin_y", 64},   {"img_ref_x", 64},
    {"img_ref_y", 64},         {"real_origin_x", 64},  {"real_origin_y", 64},
    {"real_ref_x", 64},        {"real_ref_y", 64},     {"start_x", 64},
    {"start_y", 64},           {"end_x", 64},          {"end_y", 64},
    {"decimal_symbol", 1},     {"delimiter", 8},       {"firstline_labels", 8},
    {"x", 8},                  {"y", 8},               {"sdev", 8},
    {"sdevY", 8},              {"bitmapX", 8},         {"bitmapY", 8},
    {"copy_clipboard", 1},     {"include_parameters", 1}, {"calc_real", 1},
    {"calc_sdev", 1},          {"calc_sdevY", 1},      {"calc_bitmap", 1},
    {"primary_calc", 64},      {"missing_mode", 1},    {"interpolate", 1},
    {"last_value", 1},         {"missing_y", 64},      {"missing_py", 64},
    {"option_scan", 64},       {"option_image", 64},   {"option_file", 64},
    {"option_window", 64},     {"option_sheet", 64},   {"autofix", 1},
};

// Position of decimal_symbol in kElementTable; it must follow any change to the table's order.
constexpr int kDecimalSymbolIndex = 30;

}  // namespace

KXMLParser::KXMLParser() { InitElements(); }

// Parse does not call this, so when a later Parse stops early, elements it did not reach keep
// their earlier values.
void KXMLParser::InitElements() {
    for (int i = 0; i < kElementCount; ++i) {
        elements[i].name = kElementTable[i].name;
        elements[i].value.clear();
        elements[i].maxLength = kElementTable[i].maxLength;
    }
}

bool KXMLParser::Parse(std::string& text) {
    if (text.empty()) return false;
    lastIndex = 0;
    front_ = 0;
    // An element placed before its predecessor in the text is not found, because the search begins
    // after that predecessor.
    bool ok = CutData(text) && ParseDeclaration(text) && ParseRoot(text);
    for (int i = 0; ok && i < kElementCount; ++i) ok = ParseElement(text, i);
    ok = ok && ParseProgramEnd(text);
    // Runs even on failure: the consumed front goes, and the caller keeps what follows the last
    // matched tag.
    text.erase(0, front_);
    front_ = 0;
    return ok;
}

bool KXMLParser::CutData(std::string& text) {
    const std::size_t at = text.find(kDataMark);
    if (at == std::string::npos) return false;
    // The marker and everything after it are removed, not only the marker.
    text.resize(at);
    return true;
}

bool KXMLParser::ParseDeclaration(std::string& text) {
    const std::size_t at = text.find(kDeclaration, front_);
    if (at == std::string::npos) return false;
    // Only the declaration itself goes; what stood before it is searched by the next step.
    text.erase(at, Length(kDeclaration));
    return true;
}

bool KXMLParser::ParseRoot(std::string& text) {
    const std::size_t start = text.find(kRootStart, front_);
    if (start == std::string::npos) return false;
    // The version is the text up to the next closing quote and bracket; an empty one fails the
    // parse.
    front_ = start + Length(kRootStart);
    const std::size_t end = text.find(kRootEnd, front_);
    if (end == std::string::npos) return false;
    content.assign(text, front_, end - front_);
    front_ = end + Length(kRootEnd);
    if (content.empty()) return false;
    version = content;
    return true;
}

bool KXMLParser::ParseElement(std::string& text, int index) {
    Element& element = elements[index];
    const std::string open = "<" + element.name + ">";
    const std::size_t start = text.find(open, front_);
    if (start == std::string::npos) return false;
    front_ = start + open.size();
    const std::string close = "</" + element.name + ">";
    const std::size_t end = text.find(close, front_);
    if (end == std::string::npos) return false;
    const std::size_t length = end - front_;
    // Only the kept characters are copied, however long the content.
    content.assign(text, front_, std::min(length, static_cast<std::size_t>(element.maxLength)));
    front_ = end + close.size();
    // An empty pair of tags is the empty text: the writer puts an empty delimiter or label so.
    // A number left empty is refused later, when it does not convert.
    element.value = content;
    return true;
}

bool KXMLParser::ParseProgramEnd(std::string& text) {
    const std::size_t at = text.find(kProgramEnd, front_);
    if (at == std::string::npos) return false;
    front_ = at + Length(kProgramEnd);
    return true;
}

std::string KXMLParser::GetValue(const std::string& name) {
    int index = -1;
    // Names read in table order hit lastIndex + 1 without a scan; after Parse lastIndex is 0, so
    // file_path itself is found by the scan.
    if (lastIndex >= -1 && lastIndex < kElementCount - 1 && elements[lastIndex + 1].name == name) {
        index = lastIndex + 1;
    } else {
        for (int i = 0; i < kElementCount; ++i) {
            if (elements[i].name == name) {
                index = i;
                break;
            }
        }
    }
    if (index < 0) {
        // An unknown name resets the fast path and reads as the empty text.
        lastIndex = 0;
        return std::string();
    }
    lastIndex = index;
    std::string value = elements[index].value;
    if (convertReal) {
        // Only the first occurrence is replaced: with a file symbol ',' and decimalSymbol ".",
        // "3,5" becomes "3.5".
        const std::string& fileSymbol = elements[kDecimalSymbolIndex].value;
        if (!fileSymbol.empty()) {
            const std::size_t at = value.find(fileSymbol);
            if (at != std::string::npos) value.replace(at, 1, decimalSymbol);
        }
    }
    return value;
}
