// Error and warning lines of the level tools, each tied to a file and a line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct SDiagnostic {
    std::string file;
    int line;           // 1-based; 0 when the message concerns the whole file
    bool error;         // false: a warning
    std::string message;
};

class CDiagnostics {
public:
    void error(const std::string& file, int line, const std::string& message);
    void warning(const std::string& file, int line, const std::string& message);

    bool hasErrors() const;
    int errorCount() const;
    const std::vector<SDiagnostic>& all() const { return entries; }
    // True when some error message contains the text (used by callers and tests).
    bool mentions(const std::string& text) const;

    // One line per entry: "file:line: error: message".
    void print(std::ostream& out) const;

private:
    std::vector<SDiagnostic> entries;
};
