#include "install/screens/InstallRunner.h"

#include "install/screens/StandardDlg.h"

void RunInstallation(CStandardDlg& screen) {
    // The runner proper (space check, setup programs, disc prompts) comes with its own change; the
    // press already ends as the runner's does, with the disk space computed again.
    screen.OnDiskSpace();
}
