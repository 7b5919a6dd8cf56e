// Whether the registry key that an install record names exists (and, when asked, holds a non-zero
// INSTALLED value), and its creation.
#pragma once

#include <string>

enum InstallKeyMode { kInstallKeyTest = 0, kInstallKeyCreate = 1, kInstallKeyInstalled = 2 };

enum InstallKeyResult { kInstallKeyPresent = 0, kInstallKeyNotInstalled = 10, kInstallKeyNoRoot = -1 };

// record: an install record expanded by ExpandMacros. Returns kInstallKeyPresent when the key exists
// (with a non-zero INSTALLED value when checkInstalled is set or mode is kInstallKeyInstalled) or was
// created in kInstallKeyCreate mode; kInstallKeyNotInstalled when that value is missing or zero;
// kInstallKeyNoRoot when the record names no root key or no key below it; otherwise the registry
// error of opening (or, in kInstallKeyCreate mode, creating) the key. Other modes act as the test.
int CheckInstallKey(std::string record, bool checkInstalled, int mode);

// For a run that only plans: from here on the create mode creates nothing and answers as the test.
void KeepInstallKeysUnchanged();
