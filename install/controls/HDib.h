// HDib: one BMP file held whole in memory and drawn straight from it with the DIB stretching call;
// at another size (a screen at a display scale other than 100 %) from a copy resampled once for it.
#pragma once

#include "install/controls/PictureResample.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HDib {
  public:
    HDib() = default;
    virtual ~HDib();
    HDib(const HDib&) = delete;
    HDib& operator=(const HDib&) = delete;

    // TRUE when the file was read and passed the checks of BmpFile.h. On FALSE the object is empty.
    BOOL LoadFile(const std::string& path);

    void Draw(HDC dc);
    // Natural size; a top-down file is drawn upright like any other.
    void Draw(HDC dc, int x, int y);
    // Resampled to the place's size at the first draw there and kept for the draws that follow; a
    // place within a pixel or two of the picture's size is covered pixel for pixel instead.
    void Draw(HDC dc, int x, int y, int width, int height);

    LONG m_width = 0;
    LONG m_height = 0; // as the info header gives it: negative for a top-down file
    BOOL m_valid = FALSE;

  private:
    std::vector<BYTE> m_fileData;
    const BITMAPINFO* m_info = nullptr; // at file offset 14

  public:
    // Built for pictures of at most 8 bits per pixel; null otherwise.
    HPALETTE m_palette = nullptr;

  private:
    const BYTE* m_pixels = nullptr; // at the file header's pixel offset

    // The picture resampled for the last place it was drawn at other than its own size, shared
    // with every other picture of the same file at that size: the screens share their pictures.
    std::shared_ptr<const PixelPicture> m_resampled;
    uint64_t m_fileHash = 0; // of the whole file, which names the picture in that sharing; 0 until then

    void Clear();
    // The picture as 32-bit pixels, as the drawing call decodes it.
    PixelPicture Decode() const;
    void DrawResampled(HDC dc, int x, int y, int width, int height);
    std::shared_ptr<const PixelPicture> SharedResample(int width, int height) const;
    // The whole picture at natural size with its top-left corner at (x, y).
    void Blit(HDC dc, int x, int y);
    // A place a pixel or two larger or smaller than the picture, covered without resampling.
    void DrawNearSize(HDC dc, int x, int y, int width, int height);
    // The whole file into m_fileData; false when it is missing, empty or cannot be read completely.
    bool ReadWholeFile(const std::string& path);
};
