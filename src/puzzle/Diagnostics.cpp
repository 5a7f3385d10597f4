// Collects and prints the level tools' errors and warnings.
#include "Diagnostics.h"

void CDiagnostics::error(const std::string& file, int line, const std::string& message)
{
    // Entries keep the order they were reported in, and print writes them in that order.
    entries.push_back({file, line, true, message});
}

void CDiagnostics::warning(const std::string& file, int line, const std::string& message)
{
    entries.push_back({file, line, false, message});
}

bool CDiagnostics::hasErrors() const
{
    return errorCount() > 0;
}

int CDiagnostics::errorCount() const
{
    // Counted anew on each call by scanning every entry.
    int count = 0;
    for (const SDiagnostic& d : entries) {
        if (d.error) {
            ++count;
        }
    }
    return count;
}

bool CDiagnostics::mentions(const std::string& text) const
{
    for (const SDiagnostic& d : entries) {
        // Searches message texts only, not file names; an empty text matches as soon as any entry
        // exists.
        if (d.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void CDiagnostics::print(std::ostream& out) const
{
    for (const SDiagnostic& d : entries) {
        out << d.file;
        // A line of 0 or less is left out: "a.lvl: warning: ..." instead of "a.lvl:12: warning:
        // ...".
        if (d.line > 0) {
            out << ':' << d.line;
        }
        out << (d.error ? ": error: " : ": warning: ") << d.message << '\n';
    }
}
