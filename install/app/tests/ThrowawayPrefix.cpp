#include "install/app/tests/ThrowawayPrefix.h"

#include "testsupport/ChildProcess.h"
#include "testsupport/CommandLine.h"
#include "testsupport/Wait.h"

#include <windows.h>

#include <fstream>
#include <iterator>

using namespace testsupport;

bool InThrowawayPrefix() {
    return GetEnvironmentVariableA(kThrowawayVariable, nullptr, 0) != 0;
}

bool RunInThrowawayPrefix(const std::string& filter, std::string& report) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    const std::string prefix = "/tmp/runner-restart-prefix-" + std::to_string(GetCurrentProcessId());
    const std::string results =
        "artifacts\\restart-results-" + std::to_string(GetCurrentProcessId()) + ".xml";
    CreateDirectoryA("artifacts", nullptr);
    DeleteFileA(results.c_str());
    char folder[MAX_PATH] = {};
    GetFullPathNameA(results.c_str(), sizeof folder, folder, nullptr);
    ChildProcess child;
    if (!child.start(commandLine({"/usr/bin/env", "WINEPREFIX=" + prefix,
                                  std::string(kThrowawayVariable) + "=1", "/usr/bin/wine", self,
                                  "--gtest_filter=" + filter, std::string("--gtest_output=xml:") + folder})))
        return false;
    const bool reported = waitUntil(
        [&] {
            std::ifstream file(results);
            report.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            return report.find("</testsuites>") != std::string::npos;
        },
        240000);
    ChildProcess cleanup;
    if (cleanup.start(
            commandLine({"/bin/sh", "-c", "WINEPREFIX=" + prefix + " wineserver -k; rm -rf " + prefix})))
        Sleep(3000);
    return reported && report.find("failures=\"0\" disabled=\"0\" errors=\"0\"") != std::string::npos &&
           report.find("result=\"completed\"") != std::string::npos;
}
