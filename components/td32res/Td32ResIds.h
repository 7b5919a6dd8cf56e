// Resource numbers of the button manager's resource library, shared by the library's script, the
// program and the tests.
#pragma once

#define IDM_PANEL 118
#define IDM_TRAY 103
#define IDD_PANEL 102
#define IDD_UPGRADE 104
#define IDI_TD32 116

#define IDC_PANEL_PLACEHOLDER_UPGRADE 1000
#define IDC_PANEL_PLACEHOLDER_REMINDER 1001
#define IDC_PANEL_FRAME 1006
#define IDC_UPGRADE_TEXT 1003
#define IDC_UPGRADE_FRAME 1004
#define IDC_UPGRADE_REMIND 1005

#define ID_PROPERTIES 40001
#define ID_ALWAYS_ON_TOP 40002
#define ID_BUTTON_DETECT 40003
#define ID_HELP 40004
#define ID_OPEN 40006
#define ID_EXIT 40007

#define IDS_EXIT_QUESTION 16
#define IDS_TRAY_NOTICE 17
#define IDS_SCANNER_FAILURE 32
#define IDS_MISSING_COMPONENT 33
#define IDS_CANNOT_START 34
#define IDS_UPGRADE_INFO 49
#define IDS_UPGRADE_QUESTION 50
