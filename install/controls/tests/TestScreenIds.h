// Ids of the test screen's template.
#pragma once

#define IDD_TEST_SCREEN 100
#define IDC_BUTTON_A 1001
#define IDC_BUTTON_B 1002
#define IDC_BACK 1003
#define IDC_ITEM 1004
#define IDC_LINK 1005
#define IDC_DESCRIPTION 1006
#define IDC_EXIT 1007
