#pragma once
// What the test target program shows, shared by the program and the tests that drive it.

namespace target {

constexpr char className[] = "TestsupportTarget";
constexpr char title[] = "Testsupport target";

constexpr int countButtonId = 101; // every click adds one to the count
constexpr int askButtonId = 102;   // opens the question box and records the answer
constexpr int statusId = 103;      // "count=N answer=A"
constexpr int folderId = 104;      // the working folder the program was started in

constexpr char questionCaption[] = "Target question";
constexpr char questionText[] = "Keep the changes?";

// A filled square in the client area, in a colour no control or frame uses.
constexpr int panelLeft = 220, panelTop = 20, panelSize = 60;
constexpr unsigned char panelRed = 0, panelGreen = 128, panelBlue = 255;

constexpr int windowLeft = 40, windowTop = 40, windowWidth = 320, windowHeight = 180;

// "--box KIND" shows only a message box (OK button) with that icon (none, error, question, warning,
// information, or application: a user icon that is none of the standard box icons), and the program's
// exit code is the box's result; "--exit N" ends at once with exit code N; "--spawn" first starts a
// second copy of the program (its window only), then shows its own window.
constexpr char boxCaption[] = "Target box";
constexpr char boxText[] = "Something to report.";

} // namespace target
