// assetgen DESCRIPTION DISC_FOLDER
// Writes the generated files of every model folder of the disc: in each language folder the
// pictures of [LANGUAGE PICTURES], in the model folder the files of [MODEL FILES].
#include "tools/assetgen/AssetWriters.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Description.h"
#include "tools/assetgen/Skin.h"
#include "tools/assetgen/Sounds.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

using namespace assetgen;
namespace fs = std::filesystem;

namespace {

// Turns a missing section into an error that names it, so callers need no null check.
const DescriptionSection& Require(const std::vector<DescriptionSection>& d, const std::string& name) {
    const DescriptionSection* s = FindSection(d, name);
    if (!s)
        throw std::runtime_error("description has no [" + name + "]");
    return *s;
}

std::string Lookup(const DescriptionSection& s, const std::string& key) {
    // A plain scan, so of two entries with the same key the first counts.
    for (const auto& [k, v] : s.entries)
        if (k == key)
            return v;
    throw std::runtime_error("[" + s.name + "] has no " + key);
}

Theme ThemeFrom(const DescriptionSection& s) {
    auto colour = [&](const char* key) {
        // Read as hexadecimal; text that doesn't start with a hex number makes std::stoul throw,
        // which ends the run in main.
        return Hex(static_cast<uint32_t>(std::stoul(Lookup(s, key), nullptr, 16)));
    };
    return Theme{colour("ACCENT"), colour("DARK"), colour("LIGHT"), colour("GLOW")};
}

void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // Creates the language or model folder on its first file; later calls find it there and change
    // nothing.
    fs::create_directories(path.parent_path());
    if (!WriteBinaryFile(path.string(), bytes))
        throw std::runtime_error("cannot write " + path.string());
}

// Fields count from 0, the kind. A short entry is reported here rather than read past its end.
int Number(const std::vector<std::string>& f, size_t i) {
    if (i >= f.size())
        throw std::runtime_error("picture entry needs more fields");
    return std::stoi(f[i]);
}

// One language folder's pictures: name -> file contents.
std::map<std::string, std::vector<uint8_t>> LanguagePictures(const DescriptionSection& pictures,
                                                             const Theme& theme, const std::string& country) {
    std::map<std::string, std::vector<uint8_t>> files;
    // Kept from entry to entry: buttons and checks are painted over a piece of it, so its entry
    // must precede theirs.
    Image background;
    for (const auto& entry : pictures.entries) {
        const std::string& name = entry.first;
        // The fields are kind, width, height and bits per pixel, then for pictures on the
        // background x and y, and for buttons a glyph: button, 167, 24, 24, 418, 133, disc.
        const std::vector<std::string> f = SplitFields(entry.second);
        const std::string kind = f.at(0);
        const int width = Number(f, 1), height = Number(f, 2);
        BmpFormat format;
        format.bitsPerPixel = Number(f, 3);
        // Called only by the kinds that need it, so a flag or finish entry may leave out the
        // position and stand before the background.
        auto under = [&]() {
            if (background.width == 0)
                throw std::runtime_error(name + ": the background must come first");
            // Without the background's one-pixel frame: a button at the edge covers it.
            return Crop(background, Number(f, 4), Number(f, 5), width, height, 1);
        };
        if (kind == "background") {
            background = PaintBackground(width, height, theme);
            files[name] = EncodeBmp(background, format);
        } else if (kind == "button") {
            const Glyph glyph = GlyphNamed(f.at(6));
            // The order fixes the file names: installSW gives installSW_0.bmp for normal, _1 for
            // pressed and _2 for hover. The other kinds use the entry's name as it is, extension
            // included.
            const ButtonState states[] = {ButtonState::Normal, ButtonState::Pressed, ButtonState::Hover};
            for (int i = 0; i < 3; ++i)
                files[name + "_" + std::to_string(i) + ".bmp"] =
                    EncodeBmp(PaintButton(under(), states[i], glyph, theme), format);
        } else if (kind == "disabled-button") {
            files[name] =
                EncodeBmp(PaintButton(under(), ButtonState::Disabled, GlyphNamed(f.at(6)), theme), format);
        } else if (kind.rfind("check-", 0) == 0) {
            // Beyond the shared prefix the kind must be listed here, or marks.at throws.
            static const std::map<std::string, CheckMark> marks = {{"check-greyed", CheckMark::Greyed},
                                                                   {"check-unchecked", CheckMark::Unchecked},
                                                                   {"check-checked", CheckMark::Checked},
                                                                   {"check-required", CheckMark::Required},
                                                                   {"check-installed", CheckMark::Installed}};
            files[name] = EncodeBmp(PaintCheck(under(), marks.at(kind), theme), format);
        } else if (kind == "flag") {
            files[name] = EncodeBmp(PaintFlag(width, height, country), format);
        } else if (kind == "finish") {
            files[name] = EncodeBmp(PaintFinishPanel(width, height, theme), format);
        } else {
            throw std::runtime_error(name + ": unknown picture kind " + kind);
        }
    }
    return files;
}

std::vector<uint8_t> ModelFile(const std::string& name, const std::string& kind, const Theme& theme) {
    if (kind == "icon")
        return EncodeIcon({PaintAppIcon(16, theme), PaintAppIcon(32, theme), PaintAppIcon(48, theme)});
    if (kind == "cursor")
        return EncodeCursor(PaintHandCursor(), HandHotSpotX, HandHotSpotY);
    if (kind == "hover-sound")
        return EncodeWav(HoverTick(), SoundSampleRate);
    if (kind == "click-sound")
        return EncodeWav(ClickSound(), SoundSampleRate);
    throw std::runtime_error(name + ": unknown model file kind " + kind);
}

void Generate(const std::vector<DescriptionSection>& d, const fs::path& disc) {
    // Fetched before the loop, so a description without one of these sections fails before
    // anything is written. A missing theme shows only when its model's turn comes, after the files
    // of earlier models.
    const DescriptionSection& languages = Require(d, "LANGUAGES");
    const DescriptionSection& pictures = Require(d, "LANGUAGE PICTURES");
    const DescriptionSection& modelFiles = Require(d, "MODEL FILES");
    for (const auto& [model, themeName] : Require(d, "MODELS").entries) {
        const Theme theme = ThemeFrom(Require(d, "THEME " + themeName));
        // A language's pictures are all made before the first is written, so a bad entry stops the
        // run before that language gets a file. They are made anew for each language because the
        // flag depends on the country.
        for (const auto& [language, country] : languages.entries)
            for (const auto& [name, bytes] : LanguagePictures(pictures, theme, country))
                Write(disc / model / language / name, bytes);
        for (const auto& [name, kind] : modelFiles.entries) {
            // Names in the description may part folders with backslashes, which are plain
            // characters in a path on systems other than Windows; errors still show the name as
            // given.
            std::string relative = name;
            for (char& c : relative)
                if (c == '\\')
                    c = '/';
            Write(disc / model / relative, ModelFile(name, kind, theme));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // Exit codes: 2 for wrong usage, 1 for a failed run, 0 for success.
    if (argc != 3) {
        std::cerr << "usage: assetgen DESCRIPTION DISC_FOLDER\n";
        return 2;
    }
    try {
        // Binary mode hands Windows line ends to ParseDescription as they are.
        std::ifstream in(argv[1], std::ios::binary);
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::stringstream text;
        text << in.rdbuf();
        Generate(ParseDescription(text.str()), argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
