// Reading the application definitions from the registry.
#pragma once

// Fills PanelDefinitions and HiddenDefinitions from the replacer's definitions (in replacer mode)
// and then TrigdeskKey's, and sorts the panel's. Runs each definition's "TestExist" command first
// and waits for it. `resetPanel` is the program given to definitions without one on scanners with
// both the multifunction panel and button records (empty: such definitions are dropped).
void LoadDefinitions(const char* resetPanel);
