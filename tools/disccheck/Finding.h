// One problem the installer would meet on a disc, and the two ways of printing a list of them.
#pragma once

#include <map>
#include <string>
#include <vector>

enum class Severity { Error, Warning };

// The findings about the disc as the interactive installer reads it, and those about what an
// unattended run would do with it, which the output keeps apart.
enum class Topic { Disc, Unattended };

struct Finding {
    Severity severity = Severity::Error;
    std::string file; // as the author names it: the disc folder given, then the path on the disc
    int line = 0;     // 1-based; 0 when the finding is about the file as a whole
    std::string message;
    int codePage = 0; // of the texts the message quotes from the file; 0: plain ASCII
    Topic topic = Topic::Disc;
};

class Findings {
  public:
    // More findings than this about one file are counted, not kept: a disc with thousands of
    // languages would otherwise give millions of lines.
    static constexpr int kPerFileLimit = 100;
    // The same message about more files than this (a picture missing from every language's
    // folder) is counted after these.
    static constexpr int kPerMessageLimit = 20;

    void Error(const std::string& file, int line, const std::string& message) {
        Add({Severity::Error, file, line, message});
    }
    void Warning(const std::string& file, int line, const std::string& message) {
        Add({Severity::Warning, file, line, message});
    }
    void UnattendedWarning(const std::string& file, int line, const std::string& message) {
        Add({Severity::Warning, file, line, message, 0, Topic::Unattended});
    }
    // The code page in which the file (line 0) or one of its lines is read.
    void NoteCodePage(const std::string& file, int line, int codePage);

    // Every finding: the disc's, then the unattended run's, each in file and line order, a closing
    // finding for each file whose further findings were only counted, and one for each message
    // whose further repeats were.
    std::vector<Finding> List() const;
    bool HasError() const { return m_errors > 0; }
    // Every finding, the counted ones included.
    int ErrorCount() const { return m_errors; }
    int WarningCount() const { return m_warnings; }

  private:
    void Add(Finding finding);
    struct FileFindings {
        std::vector<Finding> kept;
        int dropped = 0;
        int droppedErrors = 0;
    };
    std::map<std::string, FileFindings> m_files;
    struct Repeats {
        Finding last; // the last one kept
        int dropped = 0;
    };
    std::map<std::string, int> m_messages; // message -> findings with it
    std::map<std::string, Repeats> m_repeats;
    std::map<std::string, std::map<int, int>> m_codePages; // file -> line -> code page
    int m_errors = 0;
    int m_warnings = 0;
};

// "file:line: error: message" (without ":line" for a whole file), one finding per line; the
// unattended run's findings follow under a heading of their own.
std::string FindingsText(const std::vector<Finding>& findings);
// A JSON array of objects with the members file, line, severity, topic and message, in UTF-8.
std::string FindingsJson(const std::vector<Finding>& findings);
// "3 models, 9 languages: 0 errors, 0 warnings".
std::string SummaryLine(int models, int languages, int errors, int warnings);
