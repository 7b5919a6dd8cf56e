#pragma once
// Starting the test target program from the test programs beside it.

#include "testsupport/ChildProcess.h"
#include "testsupport/CommandLine.h"
#include "testsupport/WindowSearch.h"
#include "testsupport/tests/TargetWindow.h"

#include <string>
#include <vector>

namespace target {

inline std::string programPath() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path);
    folder.resize(folder.find_last_of('\\') + 1);
    return folder + "testsupport_target.exe";
}

inline bool start(testsupport::ChildProcess& process, const std::vector<std::string>& arguments = {},
                  const std::string& workingFolder = {}) {
    std::vector<std::string> line = {programPath()};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return process.start(testsupport::commandLine(line), workingFolder);
}

// Starts the target and waits for its main window; nullptr when it did not appear.
inline HWND startWindow(testsupport::ChildProcess& process, const std::string& workingFolder = {}) {
    if (!start(process, {}, workingFolder))
        return nullptr;
    testsupport::WindowQuery query;
    query.title = title;
    query.className = className;
    query.processId = process.id();
    return testsupport::waitForTopLevelWindow(query);
}

} // namespace target
