// Checks the laid-out sample disc: every file the screens load is there, every picture is a
// well-formed BMP, the texts are in their code pages and complete, and the records are consistent.
#include "components/setupstub/SetupOptions.h"
#include "disc/tests/DiscFiles.h"
#include "disc/tests/DiscIni.h"
#include "tools/assetgen/tests/BmpReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iconv.h>
#include <set>

namespace fs = std::filesystem;

namespace {

const fs::path kDisc = DISC_DIR;
const fs::path kSource = DISC_SOURCE;

struct Model {
    std::string key, folder;
    DiscIni ap;
};

std::vector<Model> Models() {
    std::vector<Model> models;
    const DiscIni table = ReadDiscIni((kDisc / "Model.ini").string());
    for (const auto& [key, folder] : table.Section("MODEL"))
        models.push_back({key, folder, ReadDiscIni((kDisc / folder / "AP.INI").string())});
    return models;
}

// Language folder names of a model's AP.INI, by language code (DEFAULT excluded).
std::map<std::string, std::string> LanguageFolders(const DiscIni& ap) {
    std::map<std::string, std::string> folders;
    for (const auto& [code, value] : ap.Section("LANGUAGE"))
        if (code != "DEFAULT")
            folders[code] = BeforeFirstComma(value);
    return folders;
}

std::string Decode(const std::string& bytes, const char* codepage) {
    iconv_t cd = iconv_open("UTF-8", codepage);
    std::string in = bytes, out(bytes.size() * 4 + 16, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = in.size(), outLeft = out.size();
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1))
        return "<not valid " + std::string(codepage) + ">";
    out.resize(out.size() - outLeft);
    return out;
}

std::string Bytes(const fs::path& path) {
    const std::vector<uint8_t> data = assetgen::ReadWholeFile(path.string());
    return std::string(data.begin(), data.end());
}

// The disc's text files end their lines with CR LF; the sources with LF.
std::string UnixLines(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

bool HasOnlyWindowsLineEnds(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    return text.find('\n') != std::string::npos;
}

} // namespace

TEST(SampleDisc, HasThreeModelsWithThreeLanguagesEach) {
    const std::vector<Model> models = Models();
    ASSERT_EQ(models.size(), 3u);
    for (const Model& m : models) {
        SCOPED_TRACE(m.key);
        ASSERT_TRUE(m.ap.loaded);
        EXPECT_EQ(LanguageFolders(m.ap).size(), 3u);
        EXPECT_EQ(m.ap.Value("LANGUAGE", "DEFAULT"), "1033");
    }
}

TEST(SampleDisc, EveryFileTheScreensLoadIsInEveryLanguageFolder) {
    for (const Model& m : Models()) {
        const fs::path model = kDisc / m.folder;
        for (const char* file : {"AP.INI", "Hand.cur", "install.ico"})
            EXPECT_TRUE(fs::is_regular_file(model / file)) << model / file;
        for (const char* sound : {"MOUSEOVER", "MOUSECLICK"}) {
            std::string name = m.ap.Value("SYSTEM", sound);
            std::replace(name.begin(), name.end(), '\\', '/');
            EXPECT_TRUE(!name.empty() && fs::is_regular_file(model / name)) << m.folder << " " << sound;
        }
        const std::string defaultFolder = LanguageFolders(m.ap)[m.ap.Value("LANGUAGE", "DEFAULT")];
        ASSERT_FALSE(defaultFolder.empty()) << m.folder;
        for (const auto& [code, folder] : LanguageFolders(m.ap)) {
            const fs::path language = model / folder;
            SCOPED_TRACE(language.string() + (folder == defaultFolder ? " (default)" : ""));
            for (const std::string& picture : LanguageFolderPictures())
                EXPECT_TRUE(fs::is_regular_file(language / picture)) << picture;
            const DiscIni texts = ReadDiscIni((language / "Language.ini").string());
            ASSERT_TRUE(texts.loaded);
            for (const char* list : {"MANUAL FILES", "FAQ FILES"})
                for (const std::string& key : SplitAtCommas(texts.Value("DOCUMENT", list))) {
                    const std::string entry = texts.Value("DOCUMENT", key);
                    ASSERT_NE(entry.find(','), std::string::npos) << key;
                    EXPECT_TRUE(fs::is_regular_file(language / AfterFirstComma(entry))) << entry;
                }
        }
    }
    const DiscIni table = ReadDiscIni((kDisc / "Model.ini").string());
    for (const auto& [code, demo] : table.Section("WIN7 INSTALL DEMO")) {
        if (code == "DEFAULT")
            continue;
        std::string path = demo;
        std::replace(path.begin(), path.end(), '\\', '/');
        EXPECT_TRUE(fs::is_regular_file(kDisc / path)) << demo;
    }
    for (const char* file : {"Model.ini", "autorun.inf", "install.ico", "DPInst.ini"})
        EXPECT_TRUE(fs::is_regular_file(kDisc / file)) << file;
}

TEST(SampleDisc, EveryPictureIsAWellFormedBmp) {
    int pictures = 0;
    std::set<int> depths;
    for (const auto& entry : fs::recursive_directory_iterator(kDisc)) {
        if (entry.path().extension() != ".bmp")
            continue;
        assetgen::BmpInfo info;
        EXPECT_EQ(assetgen::ReadBmpStrict(assetgen::ReadWholeFile(entry.path().string()), info), "")
            << entry.path();
        depths.insert(info.bitsPerPixel);
        ++pictures;
    }
    EXPECT_EQ(pictures, 3 * 3 * static_cast<int>(LanguageFolderPictures().size()));
    EXPECT_EQ(depths, (std::set<int>{4, 8, 24, 32}));
}

TEST(SampleDisc, IconsCursorsAndSoundsHaveTheirHeaders) {
    for (const Model& m : Models()) {
        const std::string icon = Bytes(kDisc / m.folder / "install.ico");
        const std::string cursor = Bytes(kDisc / m.folder / "Hand.cur");
        ASSERT_GE(icon.size(), 6u);
        ASSERT_GE(cursor.size(), 6u);
        EXPECT_EQ(icon.substr(0, 4), std::string("\0\0\1\0", 4));
        EXPECT_EQ(cursor.substr(0, 6), std::string("\0\0\2\0\1\0", 6));
        for (const char* sound : {"MOUSEOVER", "MOUSECLICK"}) {
            std::string name = m.ap.Value("SYSTEM", sound);
            std::replace(name.begin(), name.end(), '\\', '/');
            const std::string wav = Bytes(kDisc / m.folder / name);
            ASSERT_GE(wav.size(), 44u);
            EXPECT_EQ(wav.substr(0, 4) + wav.substr(8, 8), "RIFFWAVEfmt ");
        }
    }
}

TEST(SampleDisc, TextsAreStoredInTheirLanguagesCodePages) {
    const struct {
        const char* folder;
        const char* codepage;
    } languages[] = {{"English", "CP1252"}, {"German", "CP1252"}, {"Japanese", "CP932"}};
    for (const Model& m : Models())
        for (const auto& l : languages) {
            SCOPED_TRACE(std::string(m.folder) + "/" + l.folder);
            const std::string stored = Bytes(kDisc / m.folder / l.folder / "Language.ini");
            EXPECT_TRUE(HasOnlyWindowsLineEnds(stored));
            EXPECT_EQ(Decode(UnixLines(stored), l.codepage),
                      Bytes(kSource / "languages" / l.folder / "Language.ini"));
        }
    EXPECT_EQ(Decode(UnixLines(Bytes(kDisc / "Model.ini")), "CP932"), Bytes(kSource / "root" / "Model.ini"));
    for (const char* file : {"Model.ini", "autorun.inf", "SD3200/AP.INI", "SD3200/English/Manual.htm"})
        EXPECT_TRUE(HasOnlyWindowsLineEnds(Bytes(kDisc / file))) << file;

    // Double-byte characters whose second byte is a backslash must reach the installer.
    const std::string japanese = Bytes(kDisc / "SD3200" / "Japanese" / "Language.ini");
    EXPECT_NE(japanese.find("\x83\x5C"), std::string::npos); // "so" of katakana, as in "software"
}

TEST(SampleDisc, LanguageTextsHaveEveryKeyTheInstallerReads) {
    const std::map<std::string, std::vector<std::string>> required = {
        {"SYSTEM", {"TITLE", "EXIT", "BACK", "START"}},
        {"LANGUAGE", {"1031", "1033", "1041"}},
        {"INSTALL",
         {"SOFTWARE", "SOFTWARE TEXT", "ACROBAT", "ACROBAT TEXT", "ACROBAT EXE", "ACROBAT INSTALLED TEXT",
          "BROWSECD", "BROWSECD TEXT", "DOCUMENTS", "DOCUMENTS TEXT", "WWW", "STATICTEXT", "LANGUAGE",
          "LANGUAGE ICON"}},
        {"DOCUMENT", {"STATICTEXT", "MANUAL", "FAQ", "MANUAL TEXT", "FAQ TEXT", "MANUAL FILES", "FAQ FILES"}},
        {"REBOOT",
         {"CAPTION", "DESCRPTION-TOP", "DESCRPTION-BOTTOM", "RESTART-YES", "RESTART-NO", "BUTTON TEXT"}},
        {"SOFTWARE",
         {"STANDARD", "CUSTOM", "COMPACT", "STANDARD TEXT", "CUSTOM TEXT", "COMPACT TEXT", "STATICTEXT",
          "CHANGCD"}},
    };
    const std::vector<std::string> perType = {
        "OPTION",          "DEVICE",           "BROWSE",       "INSTALL",   "INSTALL TEXT",
        "SCANNER TEXT",    "APPLICATION TEXT", "STATICTEXT",   "FOLDER",    "DESCRIPTION WINDOW",
        "BROWSEFORFOLDER", "DISKSPACE",        "NEEDED",       "MESSAGE A", "MESSAGE B",
        "MESSAGE C",       "ALL INSTALLED",    "DISKNOTENOUGH"};
    for (const Model& m : Models())
        for (const auto& [code, folder] : LanguageFolders(m.ap)) {
            SCOPED_TRACE(m.folder + "/" + folder);
            const DiscIni texts = ReadDiscIni((kDisc / m.folder / folder / "Language.ini").string());
            for (const auto& [section, keys] : required)
                for (const std::string& key : keys)
                    EXPECT_TRUE(texts.Has(section, key)) << "[" << section << "] " << key;
            EXPECT_EQ(SplitAtCommas(texts.Value("DOCUMENT", "FAQ FILES")).size(), 3u);
            for (const char* type : {"STANDARD", "CUSTOM", "COMPACT"}) {
                for (const std::string& key : perType)
                    EXPECT_FALSE(texts.Value(type, key).empty()) << "[" << type << "] " << key;
                EXPECT_EQ(SplitAtCommas(texts.Value(type, "DESCRIPTION WINDOW")).size(), 11u) << type;
                for (const char* key : {"FOLDER", "DISKSPACE", "NEEDED"})
                    EXPECT_NE(texts.Value(type, key).find("%1"), std::string::npos) << type << " " << key;
                for (const std::string& name : SplitAtCommas(texts.Value(type, "OPTION"))) {
                    // A style prefix, (in custom lists) the flag, the label and the description.
                    const size_t fields = SplitAtCommas(texts.Value(type, name)).size();
                    EXPECT_GE(fields, std::string(type) == "CUSTOM" ? 4u : 3u) << type << " " << name;
                    EXPECT_TRUE(m.ap.Has("APPLICATION", name)) << name;
                    EXPECT_TRUE(m.ap.Has("APPLICATION", name + " SIZES")) << name;
                }
            }
            EXPECT_NE(texts.Value("SOFTWARE", "CHANGCD").find("%1"), std::string::npos);
        }
}

TEST(SampleDisc, ModelTableCoversEveryLanguageAndStyle) {
    const DiscIni table = ReadDiscIni((kDisc / "Model.ini").string());
    std::set<std::string> codes;
    for (const Model& m : Models())
        for (const auto& [code, folder] : LanguageFolders(m.ap))
            codes.insert(code);
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        EXPECT_NE(table.Value("SCANNER NOT FOUND", code).find(','), std::string::npos);
        EXPECT_FALSE(table.Value("WIN7 INSTALL DEMO", code).empty());
        EXPECT_EQ(SplitAtCommas(table.Value("MULTIPLE-MODEL", code)).size(), 4u);
        for (const Model& m : Models())
            EXPECT_NE(table.Value(m.key, code).find(','), std::string::npos) << m.key;
    }
    EXPECT_EQ(table.Value("SCANNER NOT FOUND", "DEFAULT"), "1033");
    EXPECT_EQ(table.Value("WIN7 INSTALL DEMO", "DEFAULT"), "1033");
    EXPECT_NE(table.Value("INSTALL", "PATH").find("%2"), std::string::npos);
    const auto& styles = table.Section("COLOR");
    ASSERT_GE(styles.size(), 10u);
    int number = 0;
    for (const auto& [key, value] : styles) {
        char expected[4];
        std::snprintf(expected, sizeof(expected), "%02d", ++number);
        EXPECT_EQ(key, expected);
        EXPECT_EQ(SplitAtCommas(value).size(), 16u) << key;
    }
}

namespace {

// Checks one install record against what its setup program will do with its parameters.
void CheckRecord(const std::string& record, bool device, std::set<std::string>& discs,
                 std::set<std::string>& modes, std::set<std::string>& restartFlags) {
    SCOPED_TRACE(record);
    const std::vector<std::string> f = SplitAtCommas(record);
    ASSERT_GE(f.size(), 6u);
    discs.insert(f[0]);
    modes.insert(f[2]);
    restartFlags.insert(f[3]);
    ASSERT_TRUE(f[1].rfind("%4\\", 0) == 0 || f[1].rfind("%5\\", 0) == 0);
    // The real packages write the key their sources name, silent with their own switch; a mode 0
    // one broadcasts the completion message itself.
    const struct {
        const char* program;
        const char* key;
        const char* mode;
        const char* parameters;
    } packages[] = {{"Apps\\ScanView\\Setup.exe", "%5\\Software\\Veltra\\ScanView", "0", "/S"},
                    {"Apps\\PdfMaker\\Setup.msi", "%5\\Software\\Veltra\\PdfMaker", "1", "/qn"}};
    for (const auto& package : packages)
        if (f[4] == package.program) {
            EXPECT_FALSE(device);
            EXPECT_EQ(f[1], package.key);
            EXPECT_EQ(f[2], package.mode);
            EXPECT_EQ(f.back(), package.parameters);
            return;
        }
    SetupOptions options;
    ASSERT_EQ(ParseSetupOptions(f.back(), options), "");
    // The key the installer tests afterwards is the key the setup creates.
    EXPECT_EQ(options.root,
              f[1][1] == '4' ? SetupOptions::Root::CurrentUser : SetupOptions::Root::LocalMachine);
    EXPECT_EQ(options.keyPath, f[1].substr(3));
    // Run mode 0 waits for the completion message; the device row needs the INSTALLED value.
    EXPECT_EQ(options.notify, f[2] == "0");
    EXPECT_EQ(options.writeInstalled, device);
    EXPECT_EQ(options.exitCode, 0u);
}

// An unattended run appends the record's quiet form: the stand-in's records give theirs, which
// its setup must take as quiet; the real packages' parameters are silent already.
void CheckQuietForm(const std::string& record, const std::string& quiet) {
    SCOPED_TRACE(record);
    const std::vector<std::string> f = SplitAtCommas(record);
    ASSERT_GE(f.size(), 6u);
    if (f[4] == "Apps\\ScanView\\Setup.exe" || f[4] == "Apps\\PdfMaker\\Setup.msi") {
        EXPECT_EQ(quiet, "");
        return;
    }
    SetupOptions options;
    ASSERT_EQ(ParseSetupOptions(f.back() + " " + quiet, options), "");
    EXPECT_TRUE(options.quiet);
}

} // namespace

TEST(SampleDisc, InstallRecordsAgreeWithTheirSetupParameters) {
    std::set<std::string> discs, modes, restartFlags;
    for (const Model& m : Models()) {
        SCOPED_TRACE(m.folder);
        CheckRecord(m.ap.Value("DEVICE", "INSTALL"), true, discs, modes, restartFlags);
        CheckQuietForm(m.ap.Value("DEVICE", "INSTALL"), m.ap.Value("DEVICE", "QUIET"));
        EXPECT_GT(std::stoi(m.ap.Value("DEVICE", "SIZES")), 0);
        int applications = 0;
        for (const auto& [name, value] : m.ap.Section("APPLICATION")) {
            const auto endsWith = [&key = name](const std::string& suffix) {
                return key.size() > suffix.size() &&
                       key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
            };
            if (endsWith(" SIZES") || endsWith(" QUIET"))
                continue;
            ++applications;
            CheckRecord(value, false, discs, modes, restartFlags);
            CheckQuietForm(value, m.ap.Value("APPLICATION", name + " QUIET"));
            EXPECT_GT(std::stoi(m.ap.Value("APPLICATION", name + " SIZES")), 0) << name;
        }
        EXPECT_GE(applications, 4);
        for (const auto& [code, folder] : LanguageFolders(m.ap)) {
            std::set<std::string> ignored;
            const DiscIni texts = ReadDiscIni((kDisc / m.folder / folder / "Language.ini").string());
            CheckRecord(texts.Value("INSTALL", "ACROBAT EXE"), false, ignored, ignored, ignored);
        }
    }
    EXPECT_EQ(discs, (std::set<std::string>{"1", "2"}));
    EXPECT_EQ(modes, (std::set<std::string>{"0", "1"}));
    EXPECT_EQ(restartFlags, (std::set<std::string>{"0", "1"}));
}
