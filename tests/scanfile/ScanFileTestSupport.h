// Shared pieces of the scan file tests: a hand-written reference document, record comparison
// and a guard for the process decimal separator.
#pragma once

#include <string>
#include <vector>

#include "KParameters.h"
#include "NumberText.h"

// Sets the process decimal separator for one test and puts the previous one back.
class DecimalSeparatorGuard {
public:
    explicit DecimalSeparatorGuard(char separator) : saved_(DecimalSeparator()) {
        SetDecimalSeparator(separator);
    }
    ~DecimalSeparatorGuard() { SetDecimalSeparator(saved_); }
    DecimalSeparatorGuard(const DecimalSeparatorGuard&) = delete;
    DecimalSeparatorGuard& operator=(const DecimalSeparatorGuard&) = delete;

private:
    char saved_;
};

// The lines (without line ends) of the document for a record with default values, decimal
// symbol ".", engine version "2.1.1" and no points, typed out from the format's element tree.
std::vector<std::string> DefaultDocumentLines();

// Each line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// Replaces the one line equal to from by to; fails the test when it is not there once.
void ReplaceLine(std::vector<std::string>& lines, const std::string& from, const std::string& to);

// Replaces the first occurrence of from in text by to; fails the test when it is absent.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to);

// The default record as the window fills it, with "." as its decimal symbol.
KParameters DefaultRecord();

// A record where every member differs from its default, all texts within the parser's limits.
KParameters DistinctRecord();

// Compares every member of two records and reports each difference.
void ExpectSameRecord(const KParameters& expected, const KParameters& actual);
