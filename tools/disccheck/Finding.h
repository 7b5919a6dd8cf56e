// One problem the installer would meet on a disc, and the two ways of printing a list of them.
#pragma once

#include <string>
#include <vector>

enum class Severity { Error, Warning };

struct Finding {
    Severity severity = Severity::Error;
    std::string file; // as the author names it: the disc folder given, then the path on the disc
    int line = 0;     // 1-based; 0 when the finding is about the file as a whole
    std::string message;
};

class Findings {
  public:
    void Error(const std::string& file, int line, const std::string& message) {
        m_list.push_back({Severity::Error, file, line, message});
    }
    void Warning(const std::string& file, int line, const std::string& message) {
        m_list.push_back({Severity::Warning, file, line, message});
    }
    const std::vector<Finding>& List() const { return m_list; }
    bool HasError() const;

  private:
    std::vector<Finding> m_list;
};

// "file:line: error: message" (without ":line" for a whole file), one finding per line.
std::string FindingsText(const std::vector<Finding>& findings);
// A JSON array of objects with the members file, line, severity and message.
std::string FindingsJson(const std::vector<Finding>& findings);
