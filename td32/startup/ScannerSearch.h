// Finding the installed scanner among the sub-keys that the installation made.
#pragma once

// Gives the user a copy of HKLM\path under HKCU when there is none yet.
void MirrorToUser(const char* path);

// Chooses the scanner with the highest enumeration index under HKLM\RegPrefix that has a
// "System Directory" value and a "Trigdesk" sub-key, and sets ScannerKey, ScannerPath,
// TrigdeskKey, TrigdeskPath, ProductName and IsXpOrLater. False when none qualifies.
bool FindScanner();
