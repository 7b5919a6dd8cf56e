#include "install/app/CommandSwitches.h"

#include "install/runner/InstallTypes.h"

#include <cctype>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// ASCII only: switch names and type values are ASCII, and a lead byte must never be changed.
std::string AsciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool IsDecimal(const std::string& text) {
    if (text.empty() || text.size() > 5)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A word runs to the next blank outside quotes.
size_t WordEnd(const std::string& text, size_t begin) {
    bool quoted = false;
    size_t at = begin;
    for (; at < text.size() && (quoted || !IsBlank(text[at])); ++at)
        if (text[at] == '"')
            quoted = !quoted;
    return at;
}

std::string WithoutQuotes(const std::string& text) {
    std::string plain;
    for (char c : text)
        if (c != '"')
            plain += c;
    return plain;
}

// "C:\..." or "\\server\...": the first bytes are ASCII, so no lead byte is looked at.
bool IsFullPath(const std::string& path) {
    const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
                       path[1] == ':' && path[2] == '\\';
    return drive || path.compare(0, 2, "\\\\") == 0;
}

// Comma-separated names, blanks around each taken off; an empty name is an error.
bool SplitNames(const std::string& list, std::vector<std::string>& names) {
    size_t begin = 0;
    while (true) {
        const size_t comma = list.find(',', begin);
        std::string name = list.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        const size_t first = name.find_first_not_of(" \t");
        if (first == std::string::npos)
            return false;
        name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
        names.push_back(AsciiUpper(name));
        if (comma == std::string::npos)
            return true;
        begin = comma + 1;
    }
}

// Applies one switch word ("/name" or "/name=value", quotes already taken off); false with why.
bool ApplySwitch(const std::string& word, CommandSwitches& switches, std::string& error) {
    const size_t equals = word.find('=');
    const std::string name =
        AsciiUpper(word.substr(1, equals == std::string::npos ? std::string::npos : equals - 1));
    const bool hasValue = equals != std::string::npos;
    const std::string value = hasValue ? word.substr(equals + 1) : std::string();

    const struct {
        const char* name;
        bool* flag;
    } flags[] = {{"QUIET", &switches.quiet},
                 {"PLAN", &switches.plan},
                 {"?", &switches.usage},
                 {"RESTART", &switches.restart},
                 {"NORESTART", &switches.noRestart}};
    for (const auto& f : flags) {
        if (name != f.name)
            continue;
        if (hasValue) {
            error = "the switch /" + std::string(f.name) + " takes no value";
            return false;
        }
        *f.flag = true;
        return true;
    }

    const struct {
        const char* name;
        std::string* text;
    } texts[] = {{"MODEL", &switches.model},
                 {"LANG", &switches.language},
                 {"FOLDER", &switches.folder},
                 {"LOG", &switches.log},
                 {"TYPE", nullptr},
                 {"APPS", nullptr}};
    for (const auto& t : texts) {
        if (name != t.name)
            continue;
        if (value.empty()) {
            error = "the switch /" + std::string(t.name) + " needs a value (/" + t.name + "=...)";
            return false;
        }
        if (name == "TYPE") {
            const InstallTypeInfo* type = InstallTypeNamed(value);
            switches.installType = type ? type->number : 0;
            if (!type) {
                error = "unknown install type \"" + value + "\" (standard, custom or compact)";
                return false;
            }
        } else if (name == "APPS") {
            switches.appsGiven = true;
            switches.apps.clear();
            if (!SplitNames(value, switches.apps)) {
                error = "an empty application name in /apps=" + value;
                return false;
            }
        } else if (name == "LANG") {
            if (!IsDecimal(value)) {
                error = "the language \"" + value + "\" is no decimal language identifier (for example 1033)";
                return false;
            }
            switches.language = value;
        } else if (name == "MODEL") {
            switches.model = AsciiUpper(value);
        } else if (name == "FOLDER" && !IsFullPath(value)) {
            // A relative folder would depend on the deployment tool's current folder.
            error =
                "the folder \"" + value + "\" is no full path (for example C:\\Scanner or \\\\server\\share)";
            return false;
        } else {
            *t.text = value;
        }
        return true;
    }
    error = "unknown switch " + word.substr(0, equals);
    return false;
}

// What may only go together, once every switch is read.
std::string Contradiction(const CommandSwitches& s) {
    if (s.restart && s.noRestart)
        return "/restart and /norestart contradict each other";
    if (!s.Unattended()) {
        if (s.installType || s.appsGiven || !s.folder.empty() || s.restart || s.noRestart)
            return "/type, /apps, /folder, /restart and /norestart apply to unattended runs: add /quiet (or "
                   "/plan)";
    }
    if (s.appsGiven && s.installType && s.installType != kCustomInstall)
        return "/apps chooses from the custom list: it needs /type=custom";
    return std::string();
}

// The switches again, each value quoted, for a restarted installer: it reads them back the same.
std::string SwitchText(const CommandSwitches& s) {
    std::string text;
    auto add = [&text](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
    auto addValue = [&add](const char* name, const std::string& value) {
        if (!value.empty())
            add("\"/" + std::string(name) + "=" + value + "\"");
    };
    if (s.quiet)
        add("/quiet");
    if (s.plan)
        add("/plan");
    if (const InstallTypeInfo* type = InstallTypeOf(s.installType))
        add(std::string("/type=") + type->name);
    if (s.appsGiven) {
        std::string list;
        for (const std::string& app : s.apps)
            list += (list.empty() ? "" : ",") + app;
        addValue("apps", list);
    }
    addValue("model", s.model);
    addValue("lang", s.language);
    addValue("folder", s.folder);
    addValue("log", s.log);
    if (s.restart)
        add("/restart");
    if (s.noRestart)
        add("/norestart");
    return text;
}

} // namespace

ParsedCommandLine ParseCommandLine(const std::string& commandLine) {
    ParsedCommandLine parsed;
    bool anySwitch = false;
    std::string remainder;
    size_t at = 0;
    while (at < commandLine.size()) {
        size_t begin = at;
        while (begin < commandLine.size() && IsBlank(commandLine[begin]))
            ++begin;
        if (begin >= commandLine.size()) {
            remainder += commandLine.substr(at);
            break;
        }
        const size_t end = WordEnd(commandLine, begin);
        const std::string word = WithoutQuotes(commandLine.substr(begin, end - begin));
        const bool quotedSwitch = commandLine[begin] == '"' && word.size() > 1 && word[0] == '/';
        if (commandLine[begin] != '/' && !quotedSwitch) {
            remainder += commandLine.substr(at, end - at);
            at = end;
            continue;
        }
        anySwitch = true;
        remainder += commandLine.substr(at, begin - at);
        // Every switch is read, also after a bad one: /quiet, /plan and /log must act on a refused
        // command line too. The first fault is the one reported.
        std::string error;
        if (!ApplySwitch(word, parsed.switches, error) && parsed.error.empty())
            parsed.error = error;
        // The switch goes with the blanks after it; the last one also with those before it.
        at = end;
        while (at < commandLine.size() && IsBlank(commandLine[at]))
            ++at;
        if (at >= commandLine.size()) {
            size_t keep = remainder.size();
            while (keep > 0 && IsBlank(remainder[keep - 1]))
                --keep;
            remainder.erase(keep);
        }
    }
    if (!anySwitch) {
        parsed.remainder = commandLine;
        return parsed;
    }
    parsed.remainder = remainder;
    if (parsed.error.empty())
        parsed.error = Contradiction(parsed.switches);
    parsed.switchText = SwitchText(parsed.switches);
    return parsed;
}

std::string CommandSwitchUsage() {
    return "install [switches] [model]\n"
           "\n"
           "/quiet\tinstall without any window, box or sound\n"
           "/type=standard|custom|compact\tthe list to install (default: standard)\n"
           "/apps=NAME,NAME\twith /type=custom: the applications to install\n"
           "/model=KEY\tthe model when several or no scanners are found\n"
           "/lang=CODE\tthe language (for example 1033)\n"
           "/folder=PATH\tthe installation folder\n"
           "/restart\trestart Windows at the end when a package asks for it\n"
           "/norestart\tnever restart (the default): exit code 3010 instead\n"
           "/log=PATH\tthe log file (default %TEMP%\\ScannerSetup.log)\n"
           "/plan\twrite what would be installed to the log; install nothing\n"
           "/?\tthis text\n"
           "\n"
           "Exit codes: 0 installed, 3010 restart needed, 1641 restart started, 1603 a package failed, "
           "112 not enough space, 1 no scanner, 87 bad switch, 2 disc unreadable.";
}
