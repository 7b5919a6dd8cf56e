#include "framework/WinApp.h"
#include "framework/ThreadMessages.h"

#include <cstring>

namespace {
CWinApp* g_app = nullptr;
HINSTANCE g_resourceHandle = nullptr;
} // namespace

CWinApp::CWinApp() {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::Run() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        DispatchThreadMessage(msg);
    }
    return ExitInstance();
}

CWinApp* AfxGetApp() {
    return g_app;
}

HINSTANCE AfxGetInstanceHandle() {
    return g_app && g_app->m_hInstance ? g_app->m_hInstance : GetModuleHandleA(nullptr);
}

const char* AfxGetAppName() {
    static char name[MAX_PATH] = {};
    if (!name[0]) {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(AfxGetInstanceHandle(), path, sizeof path);
        const char* base = path;
        for (const char* at = path; *at; ++at)
            if (*at == '\\' || *at == '/')
                base = at + 1;
        lstrcpynA(name, base, sizeof name);
        if (char* dot = strrchr(name, '.'))
            *dot = '\0';
    }
    return name;
}

HINSTANCE AfxGetResourceHandle() {
    return g_resourceHandle ? g_resourceHandle : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE module) {
    g_resourceHandle = module;
}

int AfxWinMain(HINSTANCE instance, const char* commandLine) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->m_hInstance = instance;
    app->m_lpCmdLine = commandLine ? commandLine : "";
    if (!g_resourceHandle)
        g_resourceHandle = instance;
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
