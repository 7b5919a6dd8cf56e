// The installer's own version, named in the first line of every run's log.
#pragma once

constexpr const char* kInstallerVersion = "1.1.0";
