// The scan-file reader. Not a general XML reader: it knows the 57 parameter leaves of the
// format in their fixed order and finds each by a plain, case-sensitive substring search,
// consuming the text from the front. Container tags, line breaks and anything else between
// the leaves are never examined, and everything from the first "<data>" on is cut off unread.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "KParameters.h"

class KXMLParser {
public:
    struct Element {
        std::string name;
        std::string value;  // content read by the last parse, cut to maxLength
        int maxLength = 0;
    };

    static constexpr int kElementCount = 57;

    KXMLParser();

    // True when the text is a readable scan file. The text is consumed: on return it holds
    // what the steps left of it, so pass a copy. The values are valid only after true.
    bool Parse(std::string& text);

    // The value of the named element (empty for a name outside the table); while convertReal
    // is set, the first occurrence of the file's decimal symbol becomes decimalSymbol.
    std::string GetValue(const std::string& name);

    // Fills out from the values of the last successful parse. imageFromFile off keeps the
    // picture part of current, keepOptions on keeps its page options and autofix. decimal is
    // the symbol that StrToFloat expects. False when any value fails to convert; out then
    // holds what was stored before the failing value.
    bool GetParameters(KParameters& out, const KParameters& current, bool imageFromFile,
                       bool keepOptions, const std::string& decimal);

    std::string version;  // the root's version attribute
    std::array<Element, kElementCount> elements;
    std::string content;  // the version or the element content just cut out
    int lastIndex = 0;    // the element the last lookup found: the hint of GetValue
    std::string decimalSymbol;
    bool convertReal = false;

private:
    void InitElements();

    // The steps of Parse. Each searches from front_, the start of what the previous steps
    // left, and moves front_ past what it found; Parse deletes the consumed front once at the
    // end, so a long text is never shifted once per step.
    bool CutData(std::string& text);
    bool ParseDeclaration(std::string& text);
    bool ParseRoot(std::string& text);
    bool ParseElement(std::string& text, int index);
    bool ParseProgramEnd(std::string& text);

    std::size_t front_ = 0;
};
