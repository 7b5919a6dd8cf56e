#include "install/screens/tests/MenuThread.h"

#include "framework/ThreadMessages.h"
#include "framework/WinApp.h"
#include "install/app/Globals.h"
#include "install/config/Languages.h"
#include "install/config/Stores.h"
#include "install/controls/ScreenFrame.h"
#include "install/controls/ToolTips.h"
#include "install/detect/ModelDetection.h"
#include "install/detect/ModelDlg.h"
#include "install/res/ResourceIds.h"
#include "install/screens/InstallDlg.h"

#include <commctrl.h>

namespace {
constexpr UINT kRunMessage = WM_APP + 21;
} // namespace

MenuThread::MenuThread(std::string discRoot, std::string languageCode)
    : m_discRoot(std::move(discRoot)), m_languageCode(std::move(languageCode)) {}

MenuThread::~MenuThread() {
    if (m_thread) {
        if (WaitForSingleObject(m_thread, 0) == WAIT_TIMEOUT && MainMenuWindow) {
            // A failed test left the menu running: end it as a confirmed exit would.
            Run([] {
                MenuResult = 1;
                PostMessageA(MainMenuWindow, WM_NULL, 0, 0);
            });
        }
        WaitForSingleObject(m_thread, 10000);
        CloseHandle(m_thread);
    }
    if (m_ready)
        CloseHandle(m_ready);
}

bool MenuThread::Start() {
    Launch();
    return WaitForMenu();
}

void MenuThread::Launch() {
    m_ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_thread = CreateThread(nullptr, 0, &Main, this, 0, &m_threadId);
}

bool MenuThread::WaitForMenu(unsigned timeoutMs) {
    return m_thread && WaitForSingleObject(m_ready, timeoutMs) == WAIT_OBJECT_0 && m_menusOpened > 0;
}

HWND MenuThread::Menu() const {
    HWND menu = nullptr;
    Run([&] { menu = MainMenuWindow; });
    return menu;
}

void MenuThread::Run(const std::function<void()>& function) const {
    HANDLE done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    auto task = new std::pair<std::function<void()>, HANDLE>(function, done);
    if (PostThreadMessageA(m_threadId, kRunMessage, 0, reinterpret_cast<LPARAM>(task)))
        WaitForSingleObject(done, 10000);
    else
        delete task;
    CloseHandle(done);
}

int MenuThread::WaitForEnd(unsigned timeoutMs) {
    return WaitForSingleObject(m_thread, timeoutMs) == WAIT_OBJECT_0 ? m_result : -1;
}

DWORD WINAPI MenuThread::Main(void* self) {
    static_cast<MenuThread*>(self)->RunMenus();
    return 0;
}

void MenuThread::RunMenus() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    static LanguageLibraryState language{nullptr, AfxGetResourceHandle()};

    // A program start: the tooltip control of an earlier run went with that run's thread.
    ToolTipWindow = nullptr;
    KeyboardUsed = false;
    ProgramFolder = m_discRoot;
    ModelStore.Clear();
    ModelStore.Load(ProgramFolder + "Model.ini");
    FoundModels = {"SD3200"};
    SelectedModelIndex = 0;
    SmallModelTable = false;
    DataFolder = ProgramFolder + ModelStore.Value("MODEL", "SD3200") + "\\";
    LanguageCode = m_languageCode;
    LoadConfiguration(true, language);

    do {
        auto* menu = new CInstallDlg(nullptr);
        const bool created = menu->Create(IDD_MAIN_MENU, nullptr);
        if (created) {
            menu->ShowWindow(SW_SHOW);
            SetForegroundWindow(menu->m_hWnd);
            InterlockedIncrement(&m_menusOpened);
            SetEvent(m_ready);
            MSG msg;
            while (MenuResult == 0 && GetMessageA(&msg, nullptr, 0, 0) != -1) {
                if (MenuResult != 0)
                    break;
                if (!msg.hwnd && msg.message == kRunMessage) {
                    auto* task = reinterpret_cast<std::pair<std::function<void()>, HANDLE>*>(msg.lParam);
                    task->first();
                    SetEvent(task->second);
                    delete task;
                    continue;
                }
                DispatchThreadMessage(msg);
            }
        } else {
            MenuResult = 1;
        }
        menu->DestroyWindow();
        delete menu;
        LoadConfiguration(true, language);
    } while (MenuResult == 240);
    m_result = MenuResult;
    ReleaseLanguageLibrary(language);
    SetEvent(m_ready);
}
