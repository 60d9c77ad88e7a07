// The image information text of the Image Info page, built from a parameter record.
#pragma once

#include <string>

#include "KParameters.h"

// Bits per pixel of a pixel-format code 0..8 as shown to the user: "?" when unknown.
std::string BitsPerPixelText(int pixelFormatCode);

// The part of a path after its last folder separator "/".
std::string ExtractFileName(const std::string& path);

// "Image Name: ...", "Width: ...", "Height: ...", "Bits per Pixel: ...", each line ending in CR LF.
std::string ImageInfoText(const KImage& image);
