// CStandardDlg: the application selection screen of one install type (standard, custom, compact). It
// lists the scanner driver (the device row) and one row per application of Language.ini [type] OPTION
// with its installed state, describes the row under the pointer in a rounded box, shows the
// installation folder with its browse button and the free and needed disk space, and offers the
// install button. Made with new by the main menu or the install-type screen; the object goes with
// its window.
#pragma once

#include "framework/Controls.h"
#include "install/controls/IButton.h"
#include "install/controls/IStatic.h"
#include "install/controls/ScreenFrame.h"
#include "install/runner/InstallPlan.h"
#include "install/screens/DescriptionBox.h"
#include "install/screens/DescriptionBoxLook.h"

#include <map>
#include <memory>
#include <string>

class CStandardDlg : public ScreenFrame {
  public:
    enum {
        kDeviceRowId = 8192,
        kFirstApplicationRowId = 8193, // + row index
        kDeviceHoverCommand = 16384,
        kFirstApplicationHoverCommand = 16385, // + row index; only rows 0 to 10 are described
        kLastApplicationHoverCommand = 16395,
        kDeviceClickCommand = 24576,
        kDiskSpaceCommand = 24577,
    };

    // Clears StandardWindow, whatever type the new screen will show (an earlier standard screen then
    // stays hidden until the screens are destroyed). Install type 1 until SetInstallType.
    CStandardDlg();

    // Before Create: the type the screen shows; its OnInitDialog then sets that type's window handle.
    void SetInstallType(int installType);

    // InstallType = installType; the type's existing screen is shown again, else a new one is created
    // from its template and shown. False when the screen could not be created.
    static bool Open(int installType);

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Which application lists the disc has: Language.ini [STANDARD] and [CUSTOM] OPTION not empty.
    // With both the install-type screen chooses between them.
    struct ApplicationLists {
        bool standard = false;
        bool custom = false;
    };
    static ApplicationLists ListsOnDisc();
    // Whether the disc has application lists at all.
    static bool ApplicationListsExist();
    // The type opened when the user is not asked: custom when it is the only list, else standard.
    static int DefaultInstallType();
    // A row that shows an installed state: its normal caption colour is its greyed one.
    static bool LooksInstalled(const IButton& row);

    // What the screen shows, and what the install button (1018) hands to the runner:
    //   m_plan         the rows of the list and the driver row, with their ticks and decisions
    //   m_rows         the application rows by plan index, in list order; owned here
    //   m_deviceRow    the scanner driver's row; its m_value is 0 once the driver is installed
    //   m_neededSpace, m_freeSpace  megabytes as last computed by OnDiskSpace
    //   m_typeSection  "STANDARD", "CUSTOM" or "COMPACT": the Language.ini section of this screen
    // Each row's m_tag is its AP.INI install record, m_value its size in megabytes, m_checkImage 0
    // installed, 1 not chosen, 2 chosen, 3 required; a click changes the tick, which OnDiskSpace
    // gives to the plan.
    InstallPlan m_plan;
    std::map<int, std::unique_ptr<IButton>> m_rows;
    std::unique_ptr<IButton> m_deviceRow;
    float m_neededSpace = -1; // no real result is negative: the first computation always shows
    float m_freeSpace = -1;   // likewise: also a failed query's 0 MB is shown
    unsigned short m_installType = kStandardInstall;
    std::string m_typeSection;

    // Command 24577: the free space of InstallPath's drive and the space the chosen rows need, each
    // label repainted only when its number changed.
    void OnDiskSpace();

    IStatic m_introduction, m_needed, m_free, m_folder, m_scannerLabel, m_applicationLabel;
    DescriptionBox m_descriptionBox;
    IButton m_install, m_back, m_exit, m_browse, m_deviceRowTemplate;
    CButton m_applicationRowTemplate;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void PostNcDestroy() override { delete this; }

    // The install button: hands the plan to the installation runner (InstallRunner.h), greys the rows
    // it installed and shows the completion screen when one of them asks for a restart.
    void OnInstall();
    void OnSelectionBack();
    void OnBrowseFolder();
    void OnDeviceHover();
    void OnApplicationHover(UINT command);
    void OnDeviceClick();
    void OnMouseMove(UINT flags, POINT point);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    HBRUSH OnCtlColor(HDC dc, HWND window, UINT kind);

    DECLARE_MESSAGE_MAP()

  private:
    void SetTexts();
    void BuildRows();
    void BuildDeviceRow();
    // False when building has to stop at this row (its message has been shown).
    bool BuildApplicationRow(const PlanRow& planned, int index, const RECT& rect);
    // The plan's ticks from the rows the user clicked.
    void TakeTicks();
    void ShowRowInstalled(const PlanRow& row);
    std::unique_ptr<IButton> NewRow(int id, const RECT& rect);
    void LoadPictures();
    void SetUpDescriptionBox();
    // The description box's rounded outline at the screen's scale.
    void ShapeDescriptionBox();
    void OnScaleChanged() override;
    // The folder label from [type] FOLDER with InstallPath in place of its "%1".
    void FillFolderLabel();
    void ShowBoxText(const std::string& text);

    DescriptionBoxLook m_look;
};
