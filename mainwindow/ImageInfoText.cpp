#include "ImageInfoText.h"

#include "NumberText.h"

std::string BitsPerPixelText(int pixelFormatCode) {
    // Codes 0 (device-dependent) and 8 (custom) have no bit count of their own.
    static const int kBits[] = {0, 1, 4, 8, 15, 16, 24, 32, 0};
    if (pixelFormatCode < 0 || pixelFormatCode > 8) return "?";
    const int bits = kBits[pixelFormatCode];
    return bits < 1 ? std::string("?") : IntToStr(bits);
}

std::string ExtractFileName(const std::string& path) {
    // Only "/" separates folders here; "\" and ":" are ordinary letters of a file name.
    const std::string::size_type cut = path.rfind('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string ImageInfoText(const KImage& image) {
    return "Image Name: " + ExtractFileName(image.file_path) + "\r\n" +
           "Width: " + IntToStr(image.width) + "\r\n" +
           "Height: " + IntToStr(image.height) + "\r\n" +
           "Bits per Pixel: " + BitsPerPixelText(image.bits_per_pixel) + "\r\n";
}
