// Number texts: integers and reals to and from text with the process decimal separator.
#pragma once

#include <stdexcept>
#include <string>

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};

// The process decimal separator used by FloatToStr and StrToFloat ('.' until set).
char DecimalSeparator();
void SetDecimalSeparator(char separator);

std::string IntToStr(int value);
// General format, at most 15 significant digits, exponent form below 1E-4 or from 1E15 up.
std::string FloatToStr(double value);
// Appends FloatToStr(value) to out; the writer's hot path.
void AppendFloatToStr(std::string& out, double value);
int StrToInt(const std::string& text);
double StrToFloat(const std::string& text);
