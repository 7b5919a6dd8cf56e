#include "install/app/UnattendedExit.h"

UnattendedResult Stopped(int code, const std::string& reason) {
    UnattendedResult result;
    result.stoppedWith = code;
    result.stopReason = reason;
    return result;
}

int ExitCodeOf(const UnattendedResult& result) {
    if (!result.stopReason.empty())
        return result.stoppedWith;
    // A failure outweighs the restart: the deployment must be looked at either way.
    if (result.recordsFailed > 0)
        return kExitRecordFailed;
    if (result.restartStarted)
        return kExitRestartStarted;
    if (result.restartNeeded)
        return kExitRestartNeeded;
    return kExitInstalled;
}

std::string ExitLine(const UnattendedResult& result) {
    const int code = ExitCodeOf(result);
    std::string why;
    const std::string of =
        " of " + std::to_string(result.recordsRun) + " record" + (result.recordsRun == 1 ? "" : "s");
    if (!result.stopReason.empty())
        return "exit code " + std::to_string(code) + ": " + result.stopReason;
    switch (code) {
    case kExitRecordFailed:
        why = std::to_string(result.recordsFailed) + of + (result.recordsFailed == 1 ? " is" : " are") +
              " not installed afterwards";
        if (result.restartStarted)
            why += "; a restart was started";
        else if (result.restartNeeded)
            why += "; a restart is needed";
        break;
    case kExitRestartStarted:
        why = "every chosen record is installed; a restart was started";
        break;
    case kExitRestartNeeded:
        why = "every chosen record is installed; a restart is needed and was not done";
        break;
    case kExitInstalled:
        why = result.recordsRun == 0
                  ? "everything chosen was installed already"
                  : "every chosen record is installed (" + std::to_string(result.recordsRun) + ")";
        break;
    }
    return "exit code " + std::to_string(code) + ": " + why;
}
