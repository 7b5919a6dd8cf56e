/*
 * Checks the replacement of percent macros in comma-separated records, install paths and model
 * names, and the trimming of blanks. The functions under test change their argument in place, so
 * each loop copies the table's text into a fresh string, makes the call and only then compares
 * that string. Records run through ExpectExpansions with the values of English(), while a
 * lead-byte table decides which bytes count as whole characters.
 */
#include "install/config/Macros.h"
#include "install/config/tests/CodePage932.h"

#include <gtest/gtest.h>

namespace {

// Drive, program folder and install path all differ, so a macro that took the wrong value shows up
// in the result. The numbers differ in their hexadecimal forms too: 1033 is 0409 and 1252 is 04e4.
MacroValues English() {
    MacroValues values;
    values.windowsDrive = "W:";
    values.programFiles = "D:\\Apps";
    values.installPath = "E:\\Scanner";
    values.languageCode = 1033;
    values.languageSecond = "1252";
    return values;
}

// One call gives two results: the record as it stands afterwards, and the returned program, which
// is field 4 counted from 0.
struct RecordCase {
    const char* record;
    const char* expanded;
    const char* program;
};

void ExpectExpansions(const RecordCase* begin, const RecordCase* end, const MacroValues& values,
                      const LeadByteTable& lead) {
    for (const RecordCase* c = begin; c != end; ++c) {
        std::string record = c->record;
        // This call has to come before the check of the record, because it is what rewrites it.
        // The returned program still has its macros: "%6\S.exe" comes back unchanged while the
        // record gets "W:\S.exe".
        EXPECT_EQ(c->program, ExpandMacros(record, values, lead)) << c->record;
        EXPECT_EQ(c->expanded, record) << c->record;
    }
}

} // namespace

TEST(ExpandMacros, FullRecords) {
    // In the first record, fields 0, 2 and 3 get the markers "&", "@" and "#", and "%5" in field 1
    // becomes the root key's name. "%DT" gives the language code in decimal and "%HT" in four
    // hexadecimal digits; "%Dt" and "%Ht" do the same with the second value.
    const RecordCase cases[] = {
        {"1,%5\\Software\\Vendor\\Scanner,0,1,Setup.exe,/L%DT",
         "&1,HKEY_LOCAL_MACHINE\\Software\\Vendor\\Scanner,@0,#1,Setup.exe,/L1033", "Setup.exe"},
        {"1,%4\\Software\\V,0,1,Setup.exe,/L%HT", "&1,HKEY_CURRENT_USER\\Software\\V,@0,#1,Setup.exe,/L0409",
         "Setup.exe"},
        // Only the first folder macro of the tail, and only the first language macro.
        {"1,%5\\K,0,1,S.exe,%2\\x %3\\y", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,S.exe,D:\\Apps\\x %3\\y", "S.exe"},
        {"1,%5\\K,0,1,S.exe,%3\\y", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,S.exe,E:\\Scanner\\y", "S.exe"},
        {"1,%5\\K,0,1,S.exe,/a%DT /b%HT", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,S.exe,/a1033 /b%HT", "S.exe"},
        {"1,%5\\K,0,1,S.exe,/c%Dt", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,S.exe,/c1252", "S.exe"},
        {"1,%5\\K,0,1,S.exe,/c%Ht", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,S.exe,/c04e4", "S.exe"},
        // "%1" in the tail: "%6" becomes the Windows drive everywhere, "%2" and "%3" stay, "%1" too.
        {"1,%5\\K,0,1,%6\\S.exe,%1 %6\\x %2", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,W:\\S.exe,%1 W:\\x %2",
         "%6\\S.exe"},
        // A macro only in field 4 is not looked for; one in the tail is replaced in field 4 as well.
        {"1,%5\\K,0,1,%2\\S.exe,/q", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,%2\\S.exe,/q", "%2\\S.exe"},
        {"1,%5\\K,0,1,%2\\S.exe,%2", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,D:\\Apps\\S.exe,D:\\Apps", "%2\\S.exe"},
        // Longer flag fields get their marker before the last character; no root macro, no change.
        {"12,Software\\K,34,56,S.exe,", "1&2,Software\\K,3@4,5#6,S.exe,", "S.exe"},
        {"1,%5\\K,0,1,S.exe,a,b,%DT", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,S.exe,a,b,1033", "S.exe"},
    };
    ExpectExpansions(std::begin(cases), std::end(cases), English(), LeadByteTable());
}

TEST(ExpandMacros, ShortAndOddRecords) {
    // A marker is set only in a field that a comma closes: "1" stays as it is, "1," would gain its
    // "&", and in "1,%5\K,0,1" the last field gets no "#". An empty field still gets its marker if
    // a comma follows. The program needs no closing comma, and an incomplete macro such as "%" or
    // "%D" stays in the text.
    const RecordCase cases[] = {
        {"", "", ""},
        {"1", "1", ""},
        {"1,%5", "&1,HKEY_LOCAL_MACHINE", ""},
        {"1,%5\\K", "&1,HKEY_LOCAL_MACHINE\\K", ""},
        {"1,%4\\K,0", "&1,HKEY_CURRENT_USER\\K,0", ""},
        {"1,%5\\K,0,1", "&1,HKEY_LOCAL_MACHINE\\K,@0,1", ""},
        {"1,%5\\K,0,1,Setup.exe", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,Setup.exe", "Setup.exe"},
        {",,,,,", "&,,@,#,,", ""},
        {",", "&,", ""},
        {"%", "%", ""},
        {"1,%", "&1,%", ""},
        {"1,%5\\K,0,1,S.exe,/L%", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,S.exe,/L%", "S.exe"},
        {"1,%5\\K,0,1,S.exe,%D", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,S.exe,%D", "S.exe"},
    };
    ExpectExpansions(std::begin(cases), std::end(cases), English(), LeadByteTable());
}

TEST(ExpandMacros, MissingLanguageValuesAndOddCodes) {
    MacroValues values = English();
    values.languageSecond = "";
    values.languageCode = 0; // a language code that is not a number reads as 0
    // An empty second value leaves nothing in place of "%Dt" but reads as 0 for "%Ht", which
    // writes four digits. A language code of 0 is padded to "0000" in decimal as well.
    const RecordCase cases[] = {
        {"1,%5\\K,0,1,S.exe,/c%Dt", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,S.exe,/c", "S.exe"},
        {"1,%5\\K,0,1,S.exe,/c%Ht", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,S.exe,/c0000", "S.exe"},
        {"1,%5\\K,0,1,S.exe,/c%DT", "&1,HKEY_LOCAL_MACHINE\\K,@0,#1,S.exe,/c0000", "S.exe"},
    };
    ExpectExpansions(std::begin(cases), std::end(cases), values, LeadByteTable());
}

TEST(ExpandMacros, DoubleByteFlagsAndTrailBytesOfCodePage932) {
    const LeadByteTable sjis = CodePage932();
    // A double-byte flag character gets its marker in front of it, not between its bytes, and the
    // trail byte '\' of SJIS_HYO is no macro or separator.
    const RecordCase cases[] = {
        {SJIS_HYO ",%5\\" SJIS_HYO ",0,1,S.exe,%2" SJIS_HYO,
         "&" SJIS_HYO ",HKEY_LOCAL_MACHINE\\" SJIS_HYO ",@0,#1,S.exe,D:\\Apps" SJIS_HYO, "S.exe"},
    };
    ExpectExpansions(std::begin(cases), std::end(cases), English(), sjis);
}

TEST(ExpandInstallPath, DriveAndProgramFiles) {
    struct Case {
        const char *path, *expanded;
    } cases[] = {
        {"%2\\Vendor\\Scanner", "D:\\Apps\\Vendor\\Scanner"},
        {"%1\\Scanner %1", "S:\\Scanner S:"},
        {"%1\\%2", "S:\\%2"},
        {"C:\\Fixed", "C:\\Fixed"},
        {"%", "%"},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        ExpandInstallPath(path, "S:", "D:\\Apps", LeadByteTable());
        EXPECT_EQ(c.expanded, path) << c.path;
    }
}

TEST(ExpandModelNames, FirstAndSecondName) {
    struct Case {
        const char *names, *expanded;
    } cases[] = {
        {"DS-1,Scanner DS-1", "[DS-1] [Scanner DS-1]"},
        {"Only", "[] [Only]"},
        {"", "[] []"},
        {"a,b,c", "[a] [b,c]"},
    };
    for (const Case& c : cases) {
        std::string text = "[%1] [%2]";
        ExpandModelNames(text, c.names, LeadByteTable());
        EXPECT_EQ(c.expanded, text) << c.names;
    }
}

TEST(TrimBlanks, BothEnds) {
    struct Case {
        // Only spaces and tabs count as blanks; line breaks stay.
        const char *text, *trimmed;
    } cases[] = {{" \t a b \t ", "a b"}, {"\t\t", ""}, {"", ""}, {"x", "x"}, {"\na\n", "\na\n"}};
    for (const Case& c : cases) {
        std::string text = c.text;
        // The trimmed text is both returned and left in the argument, so the call must precede the
        // check below.
        EXPECT_EQ(c.trimmed, TrimBlanks(text));
        EXPECT_EQ(c.trimmed, text);
    }
}
