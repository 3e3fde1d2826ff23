/*
 * Stores findings in the order they are added, never sorting or merging them, and works out every
 * count by scanning the whole list each time it is asked.
 */
#include "Report.h"

#include <algorithm>
#include <ostream>

void Report::error(Check check, std::string where, std::string what, int screen, int column, int row) {
  findings_.push_back({Severity::Error, check, screen, column, row, std::move(where), std::move(what)});
}

void Report::warning(Check check, std::string where, std::string what, int screen, int column, int row) {
  findings_.push_back({Severity::Warning, check, screen, column, row, std::move(where), std::move(what)});
}

int Report::errors() const {
  return static_cast<int>(std::count_if(findings_.begin(), findings_.end(),
                                        [](const Finding& f) { return f.severity == Severity::Error; }));
}

// Severity has only Warning and Error, so every finding that is not an error counts as a warning.
int Report::warnings() const { return static_cast<int>(findings_.size()) - errors(); }

bool Report::has(Check check) const { return count(check) > 0; }

int Report::count(Check check) const {
  return static_cast<int>(
      std::count_if(findings_.begin(), findings_.end(), [check](const Finding& f) { return f.check == check; }));
}

void Report::print(std::ostream& out, const std::string& tool, const std::string& file) const {
  for (const Finding& f : findings_) {
    out << tool << ": " << file << ": ";
    // A stage-wide finding such as the no-screens error carries an empty where and prints as
    // "TOOL: FILE: error: WHAT".
    if (!f.where.empty()) out << f.where << ": ";
    out << (f.severity == Severity::Error ? "error: " : "warning: ") << f.what << '\n';
  }
}
