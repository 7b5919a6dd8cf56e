#include "td32/buttons/ButtonPoll.h"
#include "td32/buttons/PressTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A scanner following a script: the status of command 10 over time, and fixed statuses of the
// other commands. Pauses move the clock; every command sent is recorded.
class ScriptedScanner : public ButtonScanner {
  public:
    struct Phase {
        uint32_t untilMs; // this status is read while the script's time is below untilMs
        int16_t status;
    };
    explicit ScriptedScanner(std::vector<Phase> buttons, uint32_t startMs = 0)
        : buttons_(std::move(buttons)), clock_(startMs), start_(startMs) {}

    int16_t Send(uint16_t command) override {
        sent.push_back(command);
        int16_t status = command == 10 ? ButtonStatus() : command == 15 ? open : command == 24 ? ready : 0;
        clock_ += commandMs;
        return status;
    }
    uint32_t Milliseconds() override { return clock_; }
    bool Pause(uint32_t milliseconds) override {
        clock_ += milliseconds;
        return clock_ - start_ < endsAtMs;
    }

    int16_t open = 0;
    int16_t ready = 0;
    uint32_t commandMs = 1;          // how long each command takes
    uint32_t endsAtMs = 0xFFFFFFFFu; // the program is told to end then: pauses from then on are cut short
    std::vector<uint16_t> sent;

  private:
    int16_t ButtonStatus() const {
        for (const Phase& phase : buttons_) {
            if (clock_ - start_ < phase.untilMs) {
                return phase.status;
            }
        }
        return 0;
    }
    std::vector<Phase> buttons_;
    uint32_t clock_;
    uint32_t start_;
};

struct PressCase {
    const char* what;
    std::vector<ScriptedScanner::Phase> script;
    uint8_t code;
};

TEST(ReadPressedButton, ShortAndLongPresses) {
    const PressCase cases[] = {
        {"nothing held", {}, 0},
        {"button 3 for one second", {{1000, 3}}, 3},
        {"button 3 for two seconds", {{2000, 3}}, 30},
        {"button 2 for two seconds", {{2000, 2}}, 20},
        {"button 6 for two seconds", {{2000, 6}}, 60},
        {"button 1 has no long press", {{2000, 1}}, 1},
        {"button 7 has no long press", {{2000, 7}}, 7},
        // Released just after 1800 ms: no read saw it held for longer.
        {"button 4 released after 1805 ms", {{1805, 4}}, 4},
        {"button 4 still held at 2000 ms", {{2100, 4}}, 40},
        {"status turns negative while held", {{600, 3}, {800, -5}}, 0},
        // The button read last before the release decides the long-press code.
        {"button 3 then 5, held long", {{1000, 3}, {2400, 5}}, 50},
        {"button 1 then 3, held long", {{1000, 1}, {2400, 3}}, 30},
        {"button 3 then 1, held long", {{1000, 3}, {2400, 1}}, 3},
        {"a status whose low byte is 0 is no press", {{400, 0x100}}, 0},
        {"the low byte of a large status", {{400, 0x105}}, 5},
    };
    for (const PressCase& c : cases) {
        ScriptedScanner scanner(c.script);
        EXPECT_EQ(ReadPressedButton(scanner), c.code) << c.what;
        for (uint16_t command : scanner.sent) {
            EXPECT_EQ(command, 10) << c.what;
        }
    }
}

TEST(ReadPressedButton, LongPressNeedsMoreThan1800Milliseconds) {
    // Commands without delay: reads at 0, 200, ..., 1800 ms, then 2000 ms finds the button released.
    ScriptedScanner exactly({{1900, 4}});
    exactly.commandMs = 0;
    EXPECT_EQ(ReadPressedButton(exactly), 4);
    ScriptedScanner longer({{2100, 4}});
    longer.commandMs = 0;
    EXPECT_EQ(ReadPressedButton(longer), 40);
}

TEST(ReadPressedButton, LongPressAcrossAWrappingClock) {
    ScriptedScanner scanner({{2000, 3}}, 0xFFFFFF00u);
    EXPECT_EQ(ReadPressedButton(scanner), 30);
}

TEST(ReadPressedButton, HeldButtonIsReadEvery200Milliseconds) {
    ScriptedScanner scanner({{1000, 3}});
    ReadPressedButton(scanner);
    // Reads at 0, 201, ..., 1005 ms (each command takes 1 ms): the sixth finds the button released.
    EXPECT_EQ(scanner.sent.size(), 6u);
}

// An exit chosen while a button is held ends the hold at the next pause: no press, and no more
// reads (a stuck button must not keep the program alive, nor pauses cut short make it spin).
TEST(ReadPressedButton, ProgramEndingDuringAHoldStopsFollowingIt) {
    ScriptedScanner scanner({{600000, 3}});
    scanner.endsAtMs = 500;
    EXPECT_EQ(ReadPressedButton(scanner), 0);
    EXPECT_EQ(scanner.sent.size(), 3u) << "reads at 0, 201 and 402 ms; the pause to 603 ms was cut short";
}

struct FailureCase {
    const char* what;
    int16_t open, ready;
    int16_t reread; // command 10 after the recovery
    std::vector<uint16_t> sent;
    uint8_t code;
};

TEST(ReadPressedButton, NegativeStatusReachesTheScannerAgain) {
    const FailureCase cases[] = {
        {"recovered, button 2 held", 0, 0, 2, {10, 15, 24, 10, 20}, 2},
        {"recovered, nothing held", 0, 0, 0, {10, 15, 24, 10, 20}, 0},
        {"recovered, still failing", 0, 0, -1, {10, 15, 24, 10, 20}, 0},
        {"not ready: no second read, but closed", 0, -2, 2, {10, 15, 24, 20}, 0},
        {"not reachable: nothing opened, nothing closed", -3, 0, 2, {10, 15}, 0},
    };
    for (const FailureCase& c : cases) {
        // The first read fails; the read after the recovery gives `reread`.
        ScriptedScanner scanner({{1, -1}, {1000000, c.reread}});
        scanner.open = c.open;
        scanner.ready = c.ready;
        uint8_t code = ReadPressedButton(scanner);
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(scanner.sent, c.sent) << c.what;
    }
}

TEST(DecidePollStep, SessionFirstThenBusyAndSuspended) {
    EXPECT_EQ(DecidePollStep(false, false, false), PollStep::Skip);
    EXPECT_EQ(DecidePollStep(false, true, true), PollStep::Skip);
    EXPECT_EQ(DecidePollStep(true, true, false), PollStep::RestartOnly);
    EXPECT_EQ(DecidePollStep(true, false, true), PollStep::RestartOnly);
    EXPECT_EQ(DecidePollStep(true, false, false), PollStep::Read);
}

AppDefinition Record(uint32_t buttonId, uint32_t grayed) {
    AppDefinition record = {};
    record.buttonId = buttonId;
    record.grayed = grayed;
    return record;
}

TEST(FindPressTarget, HiddenFirstThenFirstPanelDefinitionThatIsNotGrayed) {
    AppDefinition hiddenRecords[] = {Record(7, 0), Record(3, 0), Record(3, 0)};
    AppDefinition panelRecords[] = {Record(3, 0), Record(5, 1), Record(5, 0), Record(9, 1), Record(5, 0)};
    const DefinitionList hidden{hiddenRecords, 3};
    const DefinitionList panel{panelRecords, 5};

    PressTarget both = FindPressTarget(3, hidden, panel);
    EXPECT_EQ(both.record, &hiddenRecords[1]);
    EXPECT_FALSE(both.panel) << "a hidden definition leaves the focus alone";

    PressTarget grayedSkipped = FindPressTarget(5, hidden, panel);
    EXPECT_EQ(grayedSkipped.record, &panelRecords[2]);
    EXPECT_TRUE(grayedSkipped.panel);
    EXPECT_EQ(grayedSkipped.index, 2u);

    EXPECT_EQ(FindPressTarget(9, hidden, panel).record, nullptr) << "only a grayed one";
    EXPECT_EQ(FindPressTarget(4, hidden, panel).record, nullptr) << "no definition";
    EXPECT_EQ(FindPressTarget(3, DefinitionList{}, DefinitionList{}).record, nullptr) << "empty lists";
}

} // namespace
