// The fields of one data line of a level file, as the game reads them: a section header
// "keyword:texture:count", or a record of numbers separated by spaces. Besides the values,
// each reader tells what in the line the game would misread, for the messages.
#pragma once

#include <string>

struct SHeaderFields {
    int fieldCount = 0;  // 0 to 3
    std::string keyword, texture, countText;
};

// Splits at ':' (a run of ':' counts as one, leading ones are skipped) into at most three
// fields; a header that ends in ':' after its texture has an empty count field.
SHeaderFields splitHeaderLine(const char* line);

// The count field as the format reads it: optional blanks, an optional sign, then the digits
// up to the first other character. False, and *count 0, when the field holds no number.
// Counts beyond what a file can hold are held to a million.
bool readRecordCount(const std::string& field, int* count);

struct SRecordNumbers {
    int found = 0;              // leading numbers read, at most the number wanted
    std::string stoppedAt;      // the field that ended the reading early (no number, or not finite)
    std::string partlyRead;     // the first field read whose number ends before the field does
    bool hasTab = false;        // the line holds a tab, which the game does not take for a separator
    bool hasCarriageReturn = false;  // a carriage return inside the line
};

// Reads up to `wanted` leading numbers of a record line into values. Each field must begin
// with a number; text after it in the field is passed over, and so is everything after the
// last number wanted.
SRecordNumbers readRecordNumbers(const char* line, float* values, int wanted);

// A line with a ':' and no leading number is a section header, not a record.
bool looksLikeHeader(const char* line);

// The line without its line break, for messages.
std::string withoutLineBreak(const char* line);
