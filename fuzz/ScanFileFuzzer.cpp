// Feeds arbitrary bytes to the scan-file parser and, when it accepts them, to the reader,
// under every combination of the reader's choices and decimal symbols.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "KXMLParser.h"
#include "NumberText.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    KXMLParser parser;
    std::string text = input;
    const bool parsed = parser.Parse(text);
    Check(text.size() <= input.size());
    if (!parsed) return 0;

    for (const KXMLParser::Element& element : parser.elements) {
        Check(element.value.size() <= static_cast<std::size_t>(element.maxLength));
    }
    Check(!parser.version.empty());

    // The last byte picks the reader's choices, so that the corpus reaches each of them.
    const unsigned choice = size > 0 ? data[size - 1] : 0u;
    const char separators[] = {'.', ','};
    const std::string decimals[] = {".", ",", "", ".."};
    SetDecimalSeparator(separators[choice & 1u]);
    const KParameters current;
    KParameters out;
    const bool read = parser.GetParameters(out, current, (choice & 2u) != 0, (choice & 4u) != 0,
                                           decimals[(choice >> 3) & 3u]);
    if (read) {
        Check(!parser.convertReal);
        KParameters again;
        Check(parser.GetParameters(again, current, (choice & 2u) != 0, (choice & 4u) != 0,
                                   decimals[(choice >> 3) & 3u]));
        Check(again.version == out.version && again.labels.x == out.labels.x &&
              again.image.width == out.image.width);
    }
    return 0;
}
