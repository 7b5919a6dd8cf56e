#include "components/setupstub/SetupOptions.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Splits at blanks outside double quotes; the quotes themselves are dropped.
std::vector<std::string> Tokens(const std::string& text, std::string& error) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i == text.size())
            break;
        std::string token;
        bool quoted = false;
        for (; i < text.size() && (quoted || !IsBlank(text[i])); ++i) {
            if (text[i] == '"')
                quoted = !quoted;
            else
                token += text[i];
        }
        if (quoted)
            error = "unterminated quote";
        tokens.push_back(token);
    }
    return tokens;
}

bool ReadNumber(const std::string& text, uint32_t& value) {
    if (text.empty() || text[0] == '-')
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || v > 0xFFFFFFFFull)
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}

bool ReadKey(const std::string& text, SetupOptions& options) {
    const size_t slash = text.find('\\');
    const std::string root = Upper(text.substr(0, slash));
    if (root == "HKLM" || root == "HKEY_LOCAL_MACHINE")
        options.root = SetupOptions::Root::LocalMachine;
    else if (root == "HKCU" || root == "HKEY_CURRENT_USER")
        options.root = SetupOptions::Root::CurrentUser;
    else
        return false;
    if (slash == std::string::npos || slash + 1 == text.size())
        return false;
    options.keyPath = text.substr(slash + 1);
    return true;
}

} // namespace

std::string ParseSetupOptions(const std::string& arguments, SetupOptions& options) {
    std::string error;
    for (const std::string& token : Tokens(arguments, error)) {
        if (!error.empty())
            return error;
        if (token.size() < 2 || token[0] != '/')
            return "not an option: " + token;
        const size_t equals = token.find('=');
        const std::string name =
            Upper(token.substr(1, equals == std::string::npos ? std::string::npos : equals - 1));
        const bool hasValue = equals != std::string::npos;
        const std::string value = hasValue ? token.substr(equals + 1) : std::string();
        bool ok = true;
        if (name == "INSTALLED" && !hasValue)
            options.writeInstalled = true;
        else if (name == "NOTIFY" && !hasValue)
            options.notify = true;
        else if (name == "QUIET" && !hasValue)
            options.quiet = true;
        else if (name == "CRASH" && !hasValue)
            options.crash = true;
        else if (name == "HANDOVER" && !hasValue)
            options.handover = true;
        else if (name == "KEY" && hasValue)
            ok = ReadKey(value, options);
        else if (name == "SHOW" && hasValue)
            ok = ReadNumber(value, options.showMilliseconds);
        else if (name == "EXIT" && hasValue)
            ok = ReadNumber(value, options.exitCode);
        else if (name == "MESSAGE" && hasValue && !value.empty())
            options.message = value;
        else if (name == "TITLE" && hasValue)
            options.title = value;
        else if (name == "DIR" && hasValue)
            options.folder = value;
        else if (name == "LANG" && hasValue)
            options.language = value;
        else
            ok = false;
        if (!ok)
            return "bad option: " + token;
    }
    if (!error.empty())
        return error;
    if (options.writeInstalled && options.root == SetupOptions::Root::None)
        return "/INSTALLED needs /KEY";
    return {};
}

std::string ArgumentsOf(const std::string& commandLine) {
    size_t i = 0;
    if (!commandLine.empty() && commandLine[0] == '"') {
        const size_t close = commandLine.find('"', 1);
        i = close == std::string::npos ? commandLine.size() : close + 1;
    } else {
        while (i < commandLine.size() && !IsBlank(commandLine[i]))
            ++i;
    }
    while (i < commandLine.size() && IsBlank(commandLine[i]))
        ++i;
    return commandLine.substr(i);
}
