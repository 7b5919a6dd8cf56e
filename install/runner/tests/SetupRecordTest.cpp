#include "install/runner/SetupRecord.h"

#include "install/config/tests/CodePage932.h"

#include <gtest/gtest.h>

namespace {

// Expanded records as ExpandMacros leaves them: disc after "&", mode after "@", restart after "#".
std::string Record(const char* disc, const char* mode, const char* restart, const char* parameters = "/S") {
    return std::string("&") + disc + ",HKEY_LOCAL_MACHINE\\Software\\Veltra\\App,@" + mode + ",#" + restart +
           ",Apps\\App\\Setup.exe," + parameters;
}

TEST(SetupRecord, RunModeRestartFlagAndParameters) {
    const struct {
        std::string record;
        int mode;
        bool restart;
        std::string parameters;
    } cases[] = {
        {Record("1", "0", "1"), 0, true, "/S"},
        {Record("2", "1", "0", "/KEY=\"HKLM\\A\" /X"), 1, false, "/KEY=\"HKLM\\A\" /X"},
        {Record("1", "2", "0"), 2, false, "/S"},
        {Record("1", "12", "0"), 12, false, "/S"},               // the digits before the next comma
        {Record("1", "", "0"), 0, false, "/S"},                  // no digit reads as 0, as atoi does
        {Record("1", "0", "0", ""), 0, false, ""},               // empty parameters
        {Record("1", "0", "0", "/ITEM#1"), 0, false, "/ITEM#1"}, // only the restart field counts
        {"&1,HKEY_CURRENT_USER\\A,1,0,Setup.exe", kRunNothing, false, "Setup.exe"}, // never marked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(RunModeOf(c.record, LeadByteTable()), c.mode);
        EXPECT_EQ(RestartFlagSet(c.record, LeadByteTable()), c.restart);
        EXPECT_EQ(SetupParameters(c.record, LeadByteTable()), c.parameters);
    }
}

TEST(SetupRecord, RecordsThatCannotBeRun) {
    const struct {
        const char* record; // as AP.INI writes it
        RecordFault fault;
    } cases[] = {
        {"1,%5\\Software\\A,0,0,Setup.exe,/S", RecordFault::None},
        {"1,%5\\Software\\A,0,0,Setup.exe", RecordFault::None}, // five fields: the program is its parameters
        {" 1 ,%5\\A,0,0,Setup.exe,", RecordFault::None},        // blanks around the digit are no part of it
        {"12,%5\\A,0,0,Setup.exe,", RecordFault::NoDiscNumber}, // the marker would name disc 2
        {"", RecordFault::TooFewFields},
        {"1", RecordFault::TooFewFields},
        {"1,%5\\A,0,Setup.exe", RecordFault::TooFewFields},
        {",,,,,", RecordFault::NoDiscNumber},
        {",%5\\A,0,0,Setup.exe,/S", RecordFault::NoDiscNumber},
        {"Z,%5\\A,0,0,Setup.exe,/S", RecordFault::NoDiscNumber},
        {"1,%5\\A,0,0, \t,/S", RecordFault::NoProgram},
        {"1,%5\\A,0,0,", RecordFault::NoProgram},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(CheckRecord(c.record, LeadByteTable()), c.fault);
    }
}

TEST(SetupRecord, AnAtSignInsideADoubleByteCharacterIsNotTheModeMarker) {
    // Code page 932's ideographic space is 0x81 0x40: its trail byte is "@".
    const std::string record = "&1,HKEY_CURRENT_USER\\\x81\x40"
                               "9,@1,#0,Setup.exe,/S";
    EXPECT_EQ(RunModeOf(record, CodePage932()), 1);
    EXPECT_EQ(RunModeOf(record, LeadByteTable()), 9);
}

TEST(DiscPrompt, AsksOnlyWhenTheDiscChangesAndKeepsTheNewDisc) {
    const struct {
        std::vector<const char*> discs;
        std::vector<std::string> prompts; // empty: no prompt before that record
    } sequences[] = {
        {{"1", "1", "2"}, {"", "", "Insert disc 2."}},
        {{"2", "2", "1"}, {"Insert disc 2.", "", "Insert disc 1."}},
    };
    for (const auto& sequence : sequences) {
        std::string disc = "&1";
        for (size_t i = 0; i < sequence.discs.size(); ++i) {
            SCOPED_TRACE(i);
            const DiscPrompt prompt = PrepareDiscPrompt(disc, Record(sequence.discs[i], "0", "0"),
                                                        "Insert disc %1.", LeadByteTable());
            EXPECT_FALSE(prompt.promptTextBroken);
            EXPECT_EQ(prompt.ask, !sequence.prompts[i].empty());
            if (prompt.ask)
                EXPECT_EQ(prompt.text, sequence.prompts[i]);
            EXPECT_EQ(disc, std::string("&") + sequence.discs[i]);
        }
    }
}

// The prompt reads the disc field as the record check does: a blank beside the digit is none of it.
TEST(DiscPrompt, ABlankBesideTheDigitIsNoDisc) {
    for (const char* stored :
         {"1 ,%4\\Software\\A,1,0,Setup.exe,/S", " 1,%4\\Software\\A,1,0,Setup.exe,/S"}) {
        SCOPED_TRACE(stored);
        const InstallRecord record = ReadInstallRecord(stored, "", MacroValues(), LeadByteTable());
        ASSERT_EQ(record.fault, RecordFault::None);
        EXPECT_EQ(record.disc, "1");
        std::string disc = "&1";
        EXPECT_FALSE(PrepareDiscPrompt(disc, record.marked, "Insert disc %1.", LeadByteTable()).ask);
        disc = "&2";
        EXPECT_EQ(PrepareDiscPrompt(disc, record.marked, "Insert disc %1.", LeadByteTable()).text,
                  "Insert disc 1.");
        EXPECT_EQ(disc, "&1");
    }
}

TEST(DiscPrompt, TheTextIsSubstitutedNeverFormatted) {
    std::string disc = "&1";
    // Every "%1" becomes the number; other conversions stay as they are written.
    DiscPrompt prompt = PrepareDiscPrompt(disc, Record("2", "0", "0"), "%s %n %1/%1 %d%%", LeadByteTable());
    EXPECT_TRUE(prompt.ask);
    EXPECT_EQ(prompt.text, "%s %n 2/2 %d%%");

    // Japanese: a "%" taken as the trail byte of a double-byte character does not start a "%1".
    disc = "&1";
    prompt = PrepareDiscPrompt(disc, Record("3", "0", "0"),
                               "\x83\x66\x83\x42\x83\x58\x83\x4e %1 \x81\x25"
                               "1",
                               CodePage932());
    EXPECT_EQ(prompt.text, "\x83\x66\x83\x42\x83\x58\x83\x4e 3 \x81\x25"
                           "1");
}

TEST(DiscPrompt, ATextWithoutThePlaceholderIsReportedAndTheRecordIsNotRun) {
    std::string disc = "&1";
    const DiscPrompt prompt =
        PrepareDiscPrompt(disc, Record("2", "0", "0"), "Insert the disc.", LeadByteTable());
    EXPECT_TRUE(prompt.promptTextBroken);
    EXPECT_FALSE(prompt.ask);
    EXPECT_EQ(prompt.text, "Insert the disc.%1");
    EXPECT_EQ(disc, "&1"); // the current disc stays
}

} // namespace
