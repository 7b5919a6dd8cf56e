// IStatic: the skinned label. A word-wrapped text, a link with a hover style and a press callback,
// or a stretched picture, drawn over the screen's background without a background of its own.
#pragma once

#include "framework/Controls.h"
#include "install/config/TextStyles.h"
#include "install/controls/HDib.h"

#include <string>

class IStatic : public CStatic {
  public:
    enum Mode { kText = 0, kLink = 1, kPicture = 2 };
    enum State { kNormal = 0, kHover = 1 };

    IStatic();
    ~IStatic() override;

    void DrawItem(LPDRAWITEMSTRUCT item) override;

    int m_mode = kText;
    int m_state = kNormal;
    std::string m_text;
    HDib m_picture;
    TextStyle m_styles[4]{}; // by State; [2] and [3] are carried, not drawn
    HCURSOR m_handCursor = nullptr;
    HCURSOR m_arrowCursor = nullptr;
    void (*m_onClick)(int) = nullptr;
    int m_clickArg = 0;

  protected:
    void PreSubclassWindow() override;

    void OnPaint();
    // Draws into the given dc, as when the screen composes its first frame; TRUE.
    LRESULT OnPrintClient(WPARAM dc, LPARAM flags);
    void OnMouseMove(UINT flags, POINT point);
    void OnMouseLeave();
    void OnLButtonDown(UINT flags, POINT point);

    DECLARE_MESSAGE_MAP()

  private:
    void Paint(HDC dc, RECT rect);
};
