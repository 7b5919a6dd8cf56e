// The manifests of the two programs, read the way Windows reads them when it starts a program: an
// activation context made from the program's manifest resource (RT_MANIFEST 1), asked for its run
// level, its supported Windows versions and the assemblies it depends on.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::string WindowsPath(std::string path) {
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return "Z:" + path;
}

struct ManifestFacts {
    bool found = false;
    ACTCTX_REQUESTED_RUN_LEVEL runLevel = ACTCTX_RUN_LEVEL_UNSPECIFIED;
    DWORD uiAccess = 1;
    std::set<std::string> supportedOs; // lower-case GUIDs
    DWORD assemblies = 0;              // the program's own and every dependency
    std::string text;
};

std::string GuidText(const GUID& id) {
    char text[40];
    wsprintfA(text, "{%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", id.Data1, id.Data2, id.Data3,
              id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
              id.Data4[7]);
    return text;
}

// The answer's layout since Windows 10 1903 (each element also gives the highest version tested),
// which Wine follows; the compiler's headers still have the older one.
struct CompatibilityInformation {
    DWORD count;
    struct {
        GUID id;
        ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
        ULONGLONG maxVersionTested;
    } elements[64];
};

ManifestFacts ReadManifest(const std::string& program) {
    ManifestFacts facts;
    HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return facts;
    if (HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)))
        if (HGLOBAL data = LoadResource(module, resource))
            facts.text.assign(static_cast<const char*>(LockResource(data)), SizeofResource(module, resource));
    FreeLibrary(module);

    ACTCTXA request = {};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = program.c_str();
    request.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE context = CreateActCtxA(&request);
    if (context == INVALID_HANDLE_VALUE)
        return facts;
    facts.found = true;

    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
    SIZE_T size = 0;
    if (QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &level, sizeof level,
                     &size)) {
        facts.runLevel = level.RunLevel;
        facts.uiAccess = level.UiAccess;
    }

    CompatibilityInformation compatibility = {};
    if (QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, &compatibility,
                     sizeof compatibility, &size))
        for (DWORD i = 0; i < compatibility.count && i < 64; ++i)
            if (compatibility.elements[i].type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS)
                facts.supportedOs.insert(GuidText(compatibility.elements[i].id));

    // Followed by the context's paths, hence the room.
    std::vector<ACTIVATION_CONTEXT_DETAILED_INFORMATION> detail(64);
    if (QueryActCtxW(0, context, nullptr, ActivationContextDetailedInformation, detail.data(),
                     detail.size() * sizeof detail[0], &size))
        facts.assemblies = detail[0].ulAssemblyCount;
    ReleaseActCtx(context);
    return facts;
}

// Windows Vista, 7, 8, 8.1, and 10 and 11 (one identifier).
const std::set<std::string> kSupportedWindows = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"};

} // namespace

// install.exe asks for administrator rights (what Windows' installer detection would guess from its
// name) and td32.exe runs as the user; both name the same Windows versions and depend on no other
// assembly, so the classic common controls draw the screens, as their pictures expect.
TEST(ProgramManifests, RunLevelSupportedWindowsAndNoCommonControlsSix) {
    const struct {
        const char* path;
        ACTCTX_REQUESTED_RUN_LEVEL level;
    } programs[] = {{INSTALL_EXE, ACTCTX_RUN_LEVEL_REQUIRE_ADMIN}, {TD32_EXE, ACTCTX_RUN_LEVEL_AS_INVOKER}};
    for (const auto& program : programs) {
        SCOPED_TRACE(program.path);
        const ManifestFacts facts = ReadManifest(WindowsPath(program.path));
        ASSERT_TRUE(facts.found) << "no manifest resource 1";
        EXPECT_EQ(facts.runLevel, program.level);
        EXPECT_EQ(facts.uiAccess, 0u);
        EXPECT_EQ(facts.supportedOs, kSupportedWindows);
        EXPECT_EQ(facts.assemblies, 1u) << "only the program's own assembly";
        EXPECT_EQ(facts.text.find("Common-Controls"), std::string::npos);
    }
}

namespace {

// A windowsSettings value of the program's manifest as the loader asks for it; empty when absent.
std::wstring WindowsSetting(const std::string& program, const wchar_t* space, const wchar_t* name) {
    ACTCTXA request = {};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    const std::string path = WindowsPath(program);
    request.lpSource = path.c_str();
    request.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE context = CreateActCtxA(&request);
    if (context == INVALID_HANDLE_VALUE)
        return L"(no manifest)";
    wchar_t value[128] = {};
    SIZE_T size = 0;
    const BOOL found = QueryActCtxSettingsW(0, context, space, name, value, 128, &size);
    ReleaseActCtx(context);
    return found ? value : L"";
}

constexpr const wchar_t* kSettings2005 = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
constexpr const wchar_t* kSettings2016 = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";

} // namespace

// install.exe scales its screens itself: per-monitor v2 where Windows knows it (v1 before), per-monitor
// on 8.1 and system-aware on Vista to 8 through the older setting. td32's panel is drawn at fixed
// pixels by the skin library, so td32 says it is unaware and Windows keeps scaling it.
TEST(ProgramManifests, OnlyTheInstallerDeclaresThatItScalesItself) {
    EXPECT_EQ(WindowsSetting(INSTALL_EXE, kSettings2005, L"dpiAware"), L"true/pm");
    EXPECT_EQ(WindowsSetting(INSTALL_EXE, kSettings2016, L"dpiAwareness"), L"PerMonitorV2, PerMonitor");
    EXPECT_EQ(WindowsSetting(TD32_EXE, kSettings2005, L"dpiAware"), L"false");
    EXPECT_EQ(WindowsSetting(TD32_EXE, kSettings2016, L"dpiAwareness"), L"unaware");
}
