#include "install/controls/HDib.h"

#include "install/config/FileSize.h"
#include "install/controls/BmpFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

HDib::~HDib() {
    Clear();
}

void HDib::Clear() {
    if (m_palette)
        DeleteObject(m_palette);
    m_palette = nullptr;
    m_fileData.clear();
    m_fileData.shrink_to_fit();
    m_info = nullptr;
    m_pixels = nullptr;
    m_resampled.reset();
    m_fileHash = 0;
    m_width = 0;
    m_height = 0;
    m_valid = FALSE;
}

bool HDib::ReadWholeFile(const std::string& path) {
    const long long size = FileSize(path);
    if (size < 0)
        return false;
    const DWORD length = static_cast<DWORD>(size); // the low 32 bits, as the size field holds them
    if (length == 0)
        return false;

    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    m_fileData.resize(length);
    const size_t read = std::fread(m_fileData.data(), 1, length, file);
    std::fclose(file);
    // A file that shrank since its size was asked for is not taken with a zero-filled tail.
    return read == length;
}

BOOL HDib::LoadFile(const std::string& path) {
    Clear();
    BmpLayout layout;
    if (!ReadWholeFile(path) ||
        CheckBmpFile(m_fileData.data(), m_fileData.size(), layout) != BmpVerdict::Accepted) {
        Clear();
        return FALSE;
    }
    m_info = reinterpret_cast<const BITMAPINFO*>(m_fileData.data() + sizeof(BITMAPFILEHEADER));

    if (layout.paletteSize != 0) {
        const std::vector<PaletteColour> colours = BmpPaletteColours(m_fileData.data(), layout);
        std::vector<BYTE> block(offsetof(LOGPALETTE, palPalEntry) + colours.size() * sizeof(PALETTEENTRY));
        LOGPALETTE* logical = reinterpret_cast<LOGPALETTE*>(block.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = static_cast<WORD>(colours.size());
        for (size_t i = 0; i < colours.size(); ++i)
            logical->palPalEntry[i] =
                PALETTEENTRY{colours[i].red, colours[i].green, colours[i].blue, colours[i].flags};
        m_palette = CreatePalette(logical);
    }

    m_pixels = m_fileData.data() + layout.pixelOffset;
    m_width = layout.width;
    m_height = layout.height;
    m_valid = TRUE;
    return TRUE;
}

void HDib::Draw(HDC dc) {
    Draw(dc, 0, 0);
}

void HDib::Draw(HDC dc, int x, int y) {
    Draw(dc, x, y, m_width, std::labs(m_height));
}

namespace {

// A place at most this many pixels larger or smaller than the picture is a picture meant for it
// (a template's size in dialog units rounds to a pixel more or less): resampling the whole picture
// for it would cost a great deal and show nothing but a blur.
constexpr int kNearSizePixels = 2;

bool NearSize(int place, int picture) {
    return std::abs(place - picture) <= kNearSizePixels;
}

} // namespace

void HDib::Blit(HDC dc, int x, int y) {
    StretchDIBits(dc, x, y, m_info->bmiHeader.biWidth, std::labs(m_info->bmiHeader.biHeight), 0, 0,
                  m_info->bmiHeader.biWidth, std::labs(m_info->bmiHeader.biHeight), m_pixels, m_info,
                  DIB_RGB_COLORS, SRCCOPY);
}

void HDib::DrawNearSize(HDC dc, int x, int y, int width, int height) {
    // Pixel for pixel, each half of the place anchored at its own edge: the picture's edges stay at
    // the place's edges, and what a stretch would spread over the whole width is taken up in the
    // middle, where the stretch too is half a pixel off either side.
    const int pictureWidth = m_info->bmiHeader.biWidth;
    const int pictureHeight = std::labs(m_info->bmiHeader.biHeight);
    const int splitX = width == pictureWidth ? width : width / 2;
    const int splitY = height == pictureHeight ? height : height / 2;
    const struct {
        int left, top, right, bottom;
        int originX, originY;
    } parts[] = {
        {0, 0, splitX, splitY, 0, 0},
        {splitX, 0, width, splitY, width - pictureWidth, 0},
        {0, splitY, splitX, height, 0, height - pictureHeight},
        {splitX, splitY, width, height, width - pictureWidth, height - pictureHeight},
    };
    for (const auto& part : parts) {
        if (part.left >= part.right || part.top >= part.bottom)
            continue;
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, x + part.left, y + part.top, x + part.right, y + part.bottom);
        Blit(dc, x + part.originX, y + part.originY);
        RestoreDC(dc, saved);
    }
}

void HDib::Draw(HDC dc, int x, int y, int width, int height) {
    if (!m_valid)
        return;
    HPALETTE previousPalette = nullptr;
    if (m_palette) {
        previousPalette = SelectPalette(dc, m_palette, FALSE);
        RealizePalette(dc);
    }
    // A top-down file's negative height is its orientation, not its size.
    const int pictureWidth = m_info->bmiHeader.biWidth;
    const int pictureHeight = std::labs(m_info->bmiHeader.biHeight);
    if (width == pictureWidth && height == pictureHeight)
        Blit(dc, x, y);
    else if (NearSize(width, pictureWidth) && NearSize(height, pictureHeight))
        DrawNearSize(dc, x, y, width, height);
    else
        DrawResampled(dc, x, y, width, height);
    if (m_palette)
        SelectPalette(dc, previousPalette, FALSE);
}

PixelPicture HDib::Decode() const {
    PixelPicture picture;
    picture.width = m_info->bmiHeader.biWidth;
    picture.height = std::labs(m_info->bmiHeader.biHeight);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = picture.width;
    format.bmiHeader.biHeight = -picture.height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = target ? CreateCompatibleDC(nullptr) : nullptr;
    if (memory) {
        HGDIOBJ previous = SelectObject(memory, target);
        // Every format the drawing call takes, run-length pictures included, decoded by it.
        StretchDIBits(memory, 0, 0, picture.width, picture.height, 0, 0, picture.width, picture.height,
                      m_pixels, m_info, DIB_RGB_COLORS, SRCCOPY);
        GdiFlush();
        const uint32_t* pixels = static_cast<const uint32_t*>(bits);
        picture.pixels.assign(pixels, pixels + static_cast<size_t>(picture.width) *
                                                   static_cast<size_t>(picture.height));
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    if (target)
        DeleteObject(target);
    return picture;
}

namespace {

// A large picture is resampled in bands, one per processor up to kMostBands, each band at least
// kBandPixels: a scaled screen's first frame waits for its pictures, and a band costs a thread.
constexpr int kMostBands = 4;
constexpr int kBandPixels = 64 * 1024;

struct Band {
    const PixelPicture* source;
    int top;
    int bottom;
    PixelPicture* result;
    HANDLE done; // set when a pool thread has made the band
};

DWORD WINAPI ResampleBandInPool(void* parameter) {
    Band& band = *static_cast<Band*>(parameter);
    ResampleBand(*band.source, band.top, band.bottom, *band.result);
    SetEvent(band.done);
    return 0;
}

PixelPicture ResampleOnProcessors(const PixelPicture& source, int width, int height) {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const long long pixels = static_cast<long long>(width) * height;
    const int bands = static_cast<int>(std::min<long long>(
        {static_cast<long long>(system.dwNumberOfProcessors), kMostBands, pixels / kBandPixels, height}));
    if (bands < 2 || (width == source.width && height == source.height))
        return ResamplePicture(source, width, height);
    PixelPicture result = ResampleTarget(width, height);
    std::vector<Band> parts;
    for (int i = 0; i < bands; ++i)
        parts.push_back(Band{&source, height * i / bands, height * (i + 1) / bands, &result, nullptr});
    // The system's thread pool keeps its threads for the next picture. A band that cannot be
    // handed to it is made here.
    std::vector<HANDLE> handedOut;
    for (size_t i = 1; i < parts.size(); ++i) {
        Band& band = parts[i];
        band.done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        if (band.done && QueueUserWorkItem(&ResampleBandInPool, &band, WT_EXECUTEDEFAULT)) {
            handedOut.push_back(band.done);
            continue;
        }
        ResampleBand(source, band.top, band.bottom, result);
        if (band.done)
            CloseHandle(band.done);
    }
    ResampleBand(source, parts[0].top, parts[0].bottom, result);
    for (HANDLE done : handedOut) { // the bands write into this frame's result
        WaitForSingleObject(done, INFINITE);
        CloseHandle(done);
    }
    return result;
}

} // namespace

std::shared_ptr<const PixelPicture> HDib::SharedResample(int width, int height) const {
    // By file (its contents) and size, for the life of the process: a screen shown again, or the
    // next screen with the same background, finds its pictures made.
    static std::mutex guard;
    static std::map<std::tuple<uint64_t, size_t, int, int>, std::shared_ptr<const PixelPicture>> made;
    const auto key = std::make_tuple(m_fileHash, m_fileData.size(), width, height);
    {
        const std::lock_guard<std::mutex> lock(guard);
        const auto found = made.find(key);
        if (found != made.end())
            return found->second;
    }
    auto picture = std::make_shared<const PixelPicture>(ResampleOnProcessors(Decode(), width, height));
    const std::lock_guard<std::mutex> lock(guard);
    return made.emplace(key, std::move(picture)).first->second;
}

void HDib::DrawResampled(HDC dc, int x, int y, int width, int height) {
    if (!m_resampled || m_resampled->width != width || m_resampled->height != height) {
        // FNV-1a: a picture of another file under the same name is another picture. Hashed at the
        // first resampling: a background takes milliseconds, and at 100 % no picture is resampled.
        if (!m_fileHash) {
            m_fileHash = 14695981039346656037ull;
            for (BYTE byte : m_fileData)
                m_fileHash = (m_fileHash ^ byte) * 1099511628211ull;
        }
        m_resampled = SharedResample(width, height);
    }
    if (m_resampled->pixels.empty())
        return;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), m_resampled->pixels.data(), &format, DIB_RGB_COLORS);
}
