// The installer runs with administrator rights from wherever the disc was copied to: libraries
// loaded by name must come from the system folder, not from the program's or the current folder.
#pragma once

// Called first at start: where the system can (Windows 8 on, and Vista and 7 with their update),
// libraries loaded by name are searched in the system folder only; elsewhere at least the current
// folder leaves the search. The system libraries the installer binds late are loaded by their
// system path anyway (LoadSystemLibrary), and its own libraries by their full path.
void RestrictLibrarySearch();
