// install.exe at display scales of 100 % to 200 %: every screen must be its 100 % screen scaled
// evenly. Wine gives every program the DPI its wineserver read at start, so each scale runs in a
// prefix of its own (the session's drive, a registry copy with that DPI): a second Wine process of
// this program measures the screens there and writes what it found; this one compares.
#include "install/app/tests/FixtureDisc.h"
#include "install/app/tests/MenuLanguage.h"
#include "install/res/ResourceIds.h"

#include "testsupport/ChildProcess.h"
#include "testsupport/Clicks.h"
#include "testsupport/CommandLine.h"
#include "testsupport/Pointer.h"
#include "testsupport/Screenshot.h"
#include "testsupport/Wait.h"
#include "testsupport/WindowSearch.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

using namespace testsupport;

namespace {

constexpr const char* kDpiVariable = "DISPLAY_SCALE_DPI";
constexpr const char* kResultsVariable = "DISPLAY_SCALE_RESULTS";
constexpr const char* kPassVariable = "DISPLAY_SCALE_PASS";

// The sample languages, the first being the one the installer starts in. A Western system shows
// the Western ones right; Japanese texts need a Japanese system (code page 932), a pass of its own.
struct LanguagePass {
    const char* name;
    const char* locale; // for LC_ALL; empty: the session's
    std::vector<const char*> languages;
};
const LanguagePass kWesternPass{"western", "", {"1033", "1031", "1041"}};
const LanguagePass kJapanesePass{"japanese", "ja_JP.UTF-8", {"1041"}};
const LanguagePass kFitPass{"fit", "", {"1033"}};

// A screen's client size (the whole window of a skinned screen; a captioned one has the system's
// frame around it) and each visible control's place in its client area, by id and occurrence
// ("1005", "65535#2").
struct ScreenPlaces {
    SIZE client{};
    std::map<std::string, RECT> controls;
};
using Measurements = std::map<std::string, ScreenPlaces>; // by screen name

ScreenPlaces Measure(HWND screen) {
    ScreenPlaces places;
    const RECT client = clientScreenRect(screen);
    places.client = SIZE{client.right - client.left, client.bottom - client.top};
    std::map<int, int> seen;
    for (HWND child = GetWindow(screen, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        const int id = GetDlgCtrlID(child) & 0xFFFF;
        const int occurrence = ++seen[id];
        RECT place = windowScreenRect(child);
        OffsetRect(&place, -client.left, -client.top);
        places.controls[std::to_string(id) + (occurrence > 1 ? "#" + std::to_string(occurrence) : "")] =
            place;
    }
    return places;
}

std::string Serialise(const Measurements& measurements) {
    std::ostringstream out;
    for (const auto& [screen, places] : measurements) {
        out << screen << " client 0 0 " << places.client.cx << " " << places.client.cy << "\n";
        for (const auto& [id, r] : places.controls)
            out << screen << " " << id << " " << r.left << " " << r.top << " " << r.right << " " << r.bottom
                << "\n";
    }
    return out.str();
}

Measurements Parse(const std::string& text) {
    Measurements measurements;
    std::istringstream in(text);
    std::string screen, id;
    RECT r{};
    while (in >> screen >> id >> r.left >> r.top >> r.right >> r.bottom) {
        if (id == "client")
            measurements[screen].client = SIZE{r.right, r.bottom};
        else
            measurements[screen].controls[id] = r;
    }
    return measurements;
}

HWND WaitForScreenWith(DWORD process, int controlId, HWND other = nullptr) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            WindowQuery query;
            query.processId = process;
            for (HWND window : findTopLevelWindows(query))
                if (window != other && findControl(window, controlId))
                    found = window;
            return found != nullptr;
        },
        20000);
    return found;
}

void Shoot(HWND screen, int dpi, const std::string& name) {
    Sleep(300); // a screen that just appeared may still be painting its controls
    CreateDirectoryA("artifacts", nullptr);
    saveWindowPng(screen, "artifacts\\scale-" + std::to_string(dpi) + "-" + name + ".png");
}

// Every screen of the sample disc as a user reaches it: the model choice (two scanners), then in
// each sample language the main menu, the install type, the standard selection and the documents.
Measurements MeasureEveryScreen(int dpi, const LanguagePass& pass) {
    Measurements measurements;
    // Over a row the pointer would show the row's description box, which is not a place to measure.
    EXPECT_TRUE(parkPointer());
    FixtureDisc disc("display-scale-" + std::to_string(dpi) + "-" + pass.name);
    EXPECT_TRUE(disc.Ready());
    const std::vector<std::string> models = disc.Models();
    disc.ConnectScanner(models[0]);
    disc.ConnectScanner(models[1]);
    ChildProcess installer;
    EXPECT_TRUE(disc.StartInstaller(installer));
    HWND choice = WaitForScreenWith(installer.id(), IDC_MODEL_GO_ON);
    EXPECT_NE(choice, nullptr);
    if (!choice)
        return measurements;
    measurements["model-choice"] = Measure(choice);
    Shoot(choice, dpi, std::string("model-choice-") + pass.name);
    pressButton(findControl(choice, IDC_MODEL_GO_ON));

    HWND menu = WaitForScreenWith(installer.id(), IDC_MAIN_INSTALL_SOFTWARE);
    for (const char* language : pass.languages) {
        SCOPED_TRACE(language);
        if (language != pass.languages.front()) {
            HWND old = menu;
            EXPECT_TRUE(ChooseMenuLanguage(menu, std::atoi(language)));
            waitUntil([&] { return !IsWindow(old); }, 20000);
            menu = WaitForScreenWith(installer.id(), IDC_MAIN_INSTALL_SOFTWARE, old);
        }
        EXPECT_NE(menu, nullptr);
        if (!menu)
            break;
        const std::string suffix =
            std::string("-") + language + (pass.locale[0] ? "-" + std::string(pass.name) : "");
        measurements["main-menu" + suffix] = Measure(menu);
        Shoot(menu, dpi, "main-menu" + suffix);

        pressButton(findControl(menu, IDC_MAIN_INSTALL_SOFTWARE));
        HWND type = WaitForScreenWith(installer.id(), IDC_TYPE_INTRODUCTION);
        EXPECT_NE(type, nullptr);
        if (!type)
            break;
        waitUntil([&] { return IsWindowVisible(type) != FALSE; }, 5000);
        measurements["install-type" + suffix] = Measure(type);
        Shoot(type, dpi, "install-type" + suffix);

        pressButton(findControl(type, IDC_TYPE_STANDARD));
        HWND selection = WaitForScreenWith(installer.id(), IDC_SELECT_INTRODUCTION);
        EXPECT_NE(selection, nullptr);
        if (!selection)
            break;
        waitUntil([&] { return IsWindowVisible(selection) != FALSE; }, 5000);
        Sleep(500); // the rows are checked and drawn after the screen shows
        measurements["selection" + suffix] = Measure(selection);
        Shoot(selection, dpi, "selection" + suffix);
        pressButton(findControl(selection, IDC_SELECT_BACK));
        waitUntil([&] { return IsWindowVisible(menu) != FALSE && !IsWindowVisible(selection); }, 5000);

        pressButton(findControl(menu, IDC_MAIN_DOCUMENTS));
        HWND documents = WaitForScreenWith(installer.id(), IDC_DOC_HEADER);
        EXPECT_NE(documents, nullptr);
        if (!documents)
            break;
        waitUntil([&] { return IsWindowVisible(documents) != FALSE; }, 5000);
        measurements["documents" + suffix] = Measure(documents);
        Shoot(documents, dpi, "documents" + suffix);
        pressButton(findControl(documents, IDC_DOC_BACK));
        waitUntil([&] { return IsWindowVisible(menu) != FALSE; }, 5000);
    }
    installer.kill();
    return measurements;
}

// The Unix path of a file on drive Z: (the root), for the scripts.
std::string UnixPath(const std::string& windowsPath) {
    std::string path = windowsPath.substr(2);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool RunAtDpi(int dpi, const LanguagePass& pass, std::string& results, std::string& report) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    char prefixVariable[MAX_PATH] = {};
    GetEnvironmentVariableA("WINEPREFIX", prefixVariable, sizeof prefixVariable);
    const std::string prefix =
        "/tmp/display-scale-prefix-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(dpi);
    char folder[MAX_PATH] = {};
    GetFullPathNameA("artifacts", sizeof folder, folder, nullptr);
    CreateDirectoryA("artifacts", nullptr);
    const std::string run = "\\scale-" + std::to_string(dpi) + "-" + pass.name;
    const std::string resultsFile = std::string(folder) + run + ".txt";
    const std::string reportFile = std::string(folder) + run + ".xml";
    DeleteFileA(resultsFile.c_str());
    DeleteFileA(reportFile.c_str());

    // Unix programs started from Wine give no exit code to wait for: the script's last step makes
    // its mark, and the measuring run is done when its report is complete.
    const auto fileHas = [](const std::string& path, const std::string& text) {
        std::ifstream file(path);
        const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return content.find(text) != std::string::npos;
    };
    const std::string mark = std::string(folder) + run + ".made";
    DeleteFileA(mark.c_str());
    ChildProcess make;
    if (!make.start(commandLine(
            {"/bin/sh", "-c", std::string("\"$0\" \"$1\" \"$2\" \"$3\" && echo made > \"$4\""),
             SCALED_PREFIX_SCRIPT, prefixVariable, prefix, std::to_string(dpi), UnixPath(mark)})) ||
        !waitUntil([&] { return fileHas(mark, "made"); }, 60000)) {
        report = "the prefix at " + std::to_string(dpi) + " DPI could not be made from " + prefixVariable;
        return false;
    }
    ChildProcess child;
    const bool started = child.start(commandLine(
        {"/usr/bin/env", "WINEPREFIX=" + prefix,
         pass.locale[0] ? std::string("LC_ALL=") + pass.locale : "WINEDEBUG=-all",
         std::string(kPassVariable) + "=" + pass.name, std::string(kDpiVariable) + "=" + std::to_string(dpi),
         std::string(kResultsVariable) + "=" + resultsFile, "/usr/bin/wine", self,
         "--gtest_filter=DisplayScaleAtOneDpi.*", "--gtest_output=xml:" + reportFile}));
    const bool finished = started && waitUntil([&] { return fileHas(reportFile, "</testsuites>"); }, 300000);
    ChildProcess cleanup;
    if (cleanup.start(
            commandLine({"/bin/sh", "-c", "WINEPREFIX=" + prefix + " wineserver -k; rm -rf " + prefix})))
        Sleep(3000);
    std::ifstream resultsIn(resultsFile), reportIn(reportFile);
    results.assign(std::istreambuf_iterator<char>(resultsIn), std::istreambuf_iterator<char>());
    report.assign(std::istreambuf_iterator<char>(reportIn), std::istreambuf_iterator<char>());
    return finished && report.find("failures=\"0\" disabled=\"0\" errors=\"0\"") != std::string::npos;
}

int Scaled(int length, int dpi) {
    return MulDiv(length, dpi, 96);
}

// The pass's screens at 96 DPI (here for the session's own languages, else in a prefix of its own
// too), then at 120, 144 and 192 DPI against them.
// The DPI a skinned screen of that 100 % size is laid out at on a monitor of monitorDpi: the
// monitor's, or where the screen would not fit the work area, the largest at which it fits.
int FittedDpi(int monitorDpi, SIZE size100) {
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    int dpi = monitorDpi;
    while (dpi > 96 && (Scaled(size100.cx, dpi) > area.right - area.left ||
                        Scaled(size100.cy, dpi) > area.bottom - area.top))
        --dpi;
    return dpi;
}

void CompareWithHundredPercent(const LanguagePass& pass, const std::vector<int>& monitorDpis) {
    SCOPED_TRACE(pass.name);
    Measurements base;
    if (!pass.locale[0]) {
        base = MeasureEveryScreen(96, pass);
    } else {
        std::string text, report;
        ASSERT_TRUE(RunAtDpi(96, pass, text, report)) << report;
        base = Parse(text);
    }
    ASSERT_EQ(1 + 4 * pass.languages.size(), base.size()) << Serialise(base);
    for (const auto& [name, places] : base)
        if (name.rfind("main-menu", 0) == 0) {
            EXPECT_EQ(600, places.client.cx) << name << ": the size of its picture";
            EXPECT_EQ(504, places.client.cy) << name;
        }

    for (int monitorDpi : monitorDpis) {
        SCOPED_TRACE(testing::Message() << monitorDpi << " DPI");
        std::string text, report;
        ASSERT_TRUE(RunAtDpi(monitorDpi, pass, text, report)) << report;
        const Measurements scaled = Parse(text);
        int largest = 0;
        std::string where;
        const auto compare = [&](const std::string& what, int expected, int found) {
            const int difference = std::abs(expected - found);
            if (difference > largest) {
                largest = difference;
                where = what;
            }
            EXPECT_LE(difference, 1) << what << ": " << found << " instead of " << expected;
        };
        for (const auto& [name, places] : base) {
            // The captioned model choice has the system's frame around it, which is not the
            // screen's to fit; it is measured at the scales where everything fits.
            const int dpi = FittedDpi(monitorDpi, places.client);
            if (dpi != monitorDpi && name.rfind("model-choice", 0) == 0)
                continue;
            ASSERT_EQ(1u, scaled.count(name)) << name << "\n" << text;
            const ScreenPlaces& at = scaled.at(name);
            compare(name + " width", Scaled(places.client.cx, dpi), at.client.cx);
            compare(name + " height", Scaled(places.client.cy, dpi), at.client.cy);
            for (const auto& [id, r] : places.controls) {
                ASSERT_EQ(1u, at.controls.count(id)) << name << " control " << id;
                const RECT& s = at.controls.at(id);
                const std::string control = name + " control " + id;
                compare(control + " left", Scaled(r.left, dpi), s.left);
                compare(control + " top", Scaled(r.top, dpi), s.top);
                compare(control + " right", Scaled(r.right, dpi), s.right);
                compare(control + " bottom", Scaled(r.bottom, dpi), s.bottom);
                // Within a pixel is not enough at the screen's edges: one past them is cut off.
                if (r.right <= places.client.cx) {
                    EXPECT_LE(s.right, at.client.cx) << control << " runs past the screen's right edge";
                }
                if (r.bottom <= places.client.cy) {
                    EXPECT_LE(s.bottom, at.client.cy) << control << " runs past the screen's bottom edge";
                }
            }
            EXPECT_EQ(places.controls.size(), at.controls.size()) << name;
        }
        std::cout << pass.name << ", " << monitorDpi
                  << " DPI: largest difference from the 96-DPI places times the scale: " << largest << " px"
                  << (where.empty() ? "" : " (" + where + ")") << "\n";
    }
}

} // namespace

// Run only inside a prefix of another DPI, by the test below.
TEST(DisplayScaleAtOneDpi, MeasuresEveryScreen) {
    char dpi[16] = {}, results[MAX_PATH] = {};
    if (!GetEnvironmentVariableA(kDpiVariable, dpi, sizeof dpi) ||
        !GetEnvironmentVariableA(kResultsVariable, results, sizeof results))
        GTEST_SKIP() << "run by DisplayScale.EveryScreenIsItsHundredPercentScreenScaledEvenly";
    HDC screen = GetDC(nullptr);
    ASSERT_EQ(std::atoi(dpi), GetDeviceCaps(screen, LOGPIXELSY)) << "the prefix's DPI did not take";
    ReleaseDC(nullptr, screen);
    char pass[16] = {};
    GetEnvironmentVariableA(kPassVariable, pass, sizeof pass);
    const LanguagePass* passes[] = {&kWesternPass, &kJapanesePass, &kFitPass};
    const auto named = std::find_if(std::begin(passes), std::end(passes), [&](const LanguagePass* candidate) {
        return candidate->name == std::string(pass);
    });
    const LanguagePass& chosen = named != std::end(passes) ? **named : kWesternPass;
    const Measurements measurements = MeasureEveryScreen(std::atoi(dpi), chosen);
    std::ofstream(results) << Serialise(measurements);
}

// The size and every control of every screen, at 120, 144 and 192 DPI, against the 96-DPI ones
// times the scale: within one pixel. The screenshots of every screen and language at each scale
// are left in artifacts/ to be looked at.
TEST(DisplayScale, EveryScreenIsItsHundredPercentScreenScaledEvenly) {
    char own[16] = {};
    if (GetEnvironmentVariableA(kDpiVariable, own, sizeof own))
        GTEST_SKIP() << "the measuring run";
    for (const LanguagePass* pass : {&kWesternPass, &kJapanesePass})
        CompareWithHundredPercent(*pass, {120, 144, 192});
}

// At 240 DPI the 600 x 504 screens would be 1500 x 1260, larger than the session's 1280 x 1024
// display: each takes the largest scale at which it fits.
TEST(DisplayScale, AScreenThatWouldNotFitTakesTheLargestScaleThatFits) {
    char own[16] = {};
    if (GetEnvironmentVariableA(kDpiVariable, own, sizeof own))
        GTEST_SKIP() << "the measuring run";
    ASSERT_LT(FittedDpi(240, SIZE{600, 504}), 240) << "the display is large enough for 200 %";
    CompareWithHundredPercent(kFitPass, {240});
}
