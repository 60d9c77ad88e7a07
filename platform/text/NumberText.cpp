/*
 * Converts integers and reals to and from text, with one process-wide decimal separator in
 * g_separator used both for writing and reading. AppendFloatToStr rounds through scientific
 * to_chars, strips trailing zeros and lays the digits out in plain or exponent form; FloatToStr
 * wraps it. StrToInt takes signed decimal or unsigned hexadecimal and refuses anything outside 32
 * bits. StrToFloat rebuilds the text with a point for from_chars, so the C locale never matters.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace {

// Changed only by SetDecimalSeparator, which alters both how later numbers are written and how
// texts are read.
char g_separator = '.';

[[noreturn]] void RefuseInteger(const std::string& text) {
    throw EConvertError("'" + text + "' is not a valid integer value");
}

[[noreturn]] void RefuseFloat(const std::string& text) {
    throw EConvertError("'" + text + "' is not a valid floating point value");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only exponents come here, and they have at most three digits.
void AppendUnsigned(std::string& out, unsigned value) {
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

char DecimalSeparator() { return g_separator; }

void SetDecimalSeparator(char separator) { g_separator = separator; }

// 16 bytes hold the 11 characters of the most negative 32-bit value.
std::string IntToStr(int value) {
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

void AppendFloatToStr(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return;
    }
    if (value == 0.0) {  // -0 too
        out += '0';
        return;
    }
    // Rounded to 15 significant digits: "d.ddddddddddddddde[+-]x".
    char sci[32];
    // Precision 14 after the point gives 15 significant digits: 1/3 becomes
    // "3.33333333333333e-01".
    char* sciEnd = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14).ptr;
    const char* p = sci;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    char digits[15];
    int count = 0;
    // Gathers the mantissa digits without the point; scientific output always has an 'e' to stop
    // at.
    for (; *p != 'e'; ++p) {
        if (*p != '.') digits[count++] = *p;
    }
    while (count > 1 && digits[count - 1] == '0') --count;
    // from_chars does not accept '+', so it is skipped; 1.5 leaves digits "15", count 2 and
    // exponent 0.
    int exponent = 0;
    std::from_chars(p[1] == '+' ? p + 2 : p + 1, sciEnd, exponent);

    // Exponent form, e.g. 1.5e-05 gives "1.5E-5", with no '+' and no leading zeros in the
    // exponent.
    if (exponent < -4 || exponent >= 15) {
        out += digits[0];
        if (count > 1) {
            out += g_separator;
            out.append(digits + 1, count - 1);
        }
        out += 'E';
        if (exponent < 0) out += '-';
        AppendUnsigned(out, static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
    } else if (exponent >= 0) {
        // whole counts digits before the point: 12345.6 has exponent 4 and writes "12345.6"; 1e3
        // has count 1, whole 4 and is padded to "1000".
        const int whole = exponent + 1;
        if (count <= whole) {
            out.append(digits, count);
            out.append(whole - count, '0');
        } else {
            out.append(digits, whole);
            out += g_separator;
            out.append(digits + whole, count - whole);
        }
    } else {
        // 0.00125 has exponent -3, so two zeros follow "0." before "125".
        out += '0';
        out += g_separator;
        out.append(-exponent - 1, '0');
        out.append(digits, count);
    }
}

std::string FloatToStr(double value) {
    std::string text;
    AppendFloatToStr(text, value);
    return text;
}

int StrToInt(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    if (i == n) RefuseInteger(text);

    // Hexadecimal: "$", "x" or "0x" (either case), never with a sign.
    std::size_t hexStart = std::string::npos;
    // A sign before a prefix sends the text to the decimal path, where the prefix is refused.
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X')
        hexStart = i + 1;
    else if (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        hexStart = i + 2;
    if (hexStart != std::string::npos) {
        if (hexStart == n) RefuseInteger(text);
        std::uint64_t value = 0;
        for (std::size_t k = hexStart; k < n; ++k) {
            const int digit = HexDigit(text[k]);
            if (digit < 0) RefuseInteger(text);
            value = value * 16 + static_cast<unsigned>(digit);
            // Checked per digit so value never exceeds 36 bits; the 32-bit pattern is then taken
            // as int, so $FFFFFFFF comes out negative.
            if (value > 0xFFFFFFFFu) RefuseInteger(text);
        }
        return static_cast<int>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == n) RefuseInteger(text);
    std::int64_t value = 0;
    for (; i < n; ++i) {
        if (!IsDigit(text[i])) RefuseInteger(text);
        value = value * 10 + (text[i] - '0');
        // 2147483648 passes here so that "-2147483648" fits; without the minus it is refused after
        // the sign is applied.
        if (value > 2147483648LL) RefuseInteger(text);
    }
    if (negative) value = -value;
    if (value > 2147483647LL) RefuseInteger(text);
    return static_cast<int>(value);
}

double StrToFloat(const std::string& text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    std::size_t end = n;
    while (end > i && text[end - 1] == ' ') --end;

    // Rebuild the number with a point so that the conversion does not depend on the C locale.
    std::string plain;
    plain.reserve(end - i);
    bool negative = false;
    // The sign is kept aside and applied last, so plain never starts with '+', which from_chars
    // rejects.
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int mantissaDigits = 0;
    int intDigits = 0;
    // intDigits and firstNonZero give the decade of the leading digit when from_chars reports out
    // of range.
    int firstNonZero = -1;  // index of the first non-zero mantissa digit
    bool seenSeparator = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            if (c != '0' && firstNonZero < 0) firstNonZero = mantissaDigits;
            ++mantissaDigits;
            if (!seenSeparator) ++intDigits;
            plain += c;
        } else if (c == g_separator && !seenSeparator) {
            seenSeparator = true;
            plain += '.';
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) RefuseFloat(text);
    long exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            plain += text[i];
            ++i;
        }
        const std::size_t digitsStart = i;
        for (; i < end && IsDigit(text[i]); ++i) {
            plain += text[i];
            // Growth stops near 100000, so a long run of digits cannot overflow; the value only
            // has to tell huge from tiny.
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (i == digitsStart) RefuseFloat(text);
        if (negativeExponent) exponent = -exponent;
    }
    if (i != end) RefuseFloat(text);

    double value = 0.0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is refused.
        const long decade = static_cast<long>(intDigits - 1 - firstNonZero) + exponent;
        if (decade > 0) RefuseFloat(text);
        value = 0.0;
    } else if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) {
        RefuseFloat(text);
    }
    return negative ? -value : value;
}
