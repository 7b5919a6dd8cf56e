// Ids of the framework tests' dialog templates.
#pragma once

#define IDD_TEST 100
#define IDD_UNMAKEABLE 101
#define IDC_LABEL 1000
#define IDC_OWNERDRAWN 1001
#define IDC_PLAIN 1002
#define IDC_COMBO 1003
