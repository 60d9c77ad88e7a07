// The user guide shown on the Info page. The text is fixed; the program never changes it.
#include "UserGuideText.h"

#include <cstddef>

namespace {

// One entry per shown line; an empty string gives a blank line. No entry holds a line break of its
// own, because UserGuideText adds them between entries.
const char* const kGuideLines[] = {
    "Tracimond 2",
    "",
    "The Tracimond scans graphs in bitmap format to (x,y) data. The output can be",
    "used in spreadsheet programs or other scientific programs.",
    "",
    "1 Before You Start to Scan",
    "",
    "A graph in a bitmap format is needed. The smallest picture is 2x2 pixels.",
    "The colour depth of the picture can be anything, but grey-scale or colour",
    "pictures are recommended over black-and-white ones. The picture can be",
    "opened from a file or copied from the clipboard.",
    "",
    "2 Selecting the Reference Screen Coordinates",
    "",
    "Once the picture is loaded, the reference coordinates can be chosen with",
    "the mouse. First select the reference origin, next the X and Y reference",
    "coordinates, and last the scanning area.",
    "All of these steps can be done with the mouse while the picture is",
    "visible, or the coordinates can be typed on the Options sheet instead of",
    "using the mouse.",
    "",
    "3 Entering the Real Reference Coordinates",
    "",
    "Every other scanning parameter is entered or chosen on the Options sheet.",
    "The real reference origin values (RX0, RY0) start at (0, 0) and may be",
    "changed to any real values. The real reference values RX1 and RY1 start",
    "at (1, 1). The real reference values must differ from the real origin",
    "values.",
    "",
    "4 Other Scanning Options",
    "",
    "The other scanning options are described in the \"Tracimond 2\" manual.",
    "",
    "5 Scanning the Graph",
    "",
    "Once the scanning parameters are defined, the Scan command can be run.",
    "When the scan is complete, the program finishes some calculations and",
    "generates the output.",
    "",
    "6 Copying or Saving the Scan Data",
    "",
    "Data copied to the clipboard is easy to paste into a spreadsheet program.",
    "The data arrives in one column that has to be split into several columns.",
    "Because the fields are separated by the delimiter, the spreadsheet program",
    "splits them easily.",
    "",
    "The scan data can also be saved as plain text (data with delimiters) or in",
    "the scan format (parameters and data).",
    "",
    "Scan parameters can be imported from a saved scan file.",
};

}  // namespace

// Builds a fresh string on every call from the fixed lines above. The Info page gets them joined
// by CR LF, the break its memo uses.
std::string UserGuideText() {
    std::string text;
    // The count comes from the array itself, so lines can be added or removed above with no other
    // change here.
    const std::size_t count = sizeof(kGuideLines) / sizeof(kGuideLines[0]);
    for (std::size_t i = 0; i < count; ++i) {
        // The separator goes before every line but the first, so N lines give N - 1 breaks and no
        // trailing one. For the entries "Tracimond 2", "" and "The Tracimond…", the text is
        // "Tracimond 2\r\n\r\nThe Tracimond…", and the empty entry shows as one blank line.
        if (i > 0) text += "\r\n";
        text += kGuideLines[i];
    }
    return text;
}
