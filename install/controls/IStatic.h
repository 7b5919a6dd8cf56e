// IStatic: the skinned label. A word-wrapped text, a link with a hover style and a press callback,
// or a stretched picture, drawn over the screen's background without a background of its own.
#pragma once

#include "framework/Controls.h"
#include "install/config/TextStyles.h"
#include "install/controls/HDib.h"
#include "install/controls/SelfPainted.h"

#include <string>

class IStatic : public SelfPainted<CStatic, IStatic> {
  public:
    enum Mode { kText = 0, kLink = 1, kPicture = 2 };
    enum State { kNormal = 0, kHover = 1 };

    IStatic();
    ~IStatic() override;

    int m_mode = kText;
    int m_state = kNormal;
    std::string m_text;
    HDib m_picture;
    TextStyle m_styles[4]{}; // by State; [2] and [3] are carried, not drawn
    HCURSOR m_handCursor = nullptr;
    HCURSOR m_arrowCursor = nullptr;
    void (*m_onClick)(int) = nullptr;
    int m_clickArg = 0;

    // What a press of a link does, also for Space and Enter: the click callback.
    void Press();
    // A label's text, a link, or a picture named by its tooltip.
    AccessibleFacts Accessible() const;

  protected:
    void PreSubclassWindow() override;

    void OnMouseMove(UINT flags, POINT point);
    void OnMouseLeave();
    void OnLButtonDown(UINT flags, POINT point);

    DECLARE_MESSAGE_MAP()

  private:
    friend class SelfPainted<CStatic, IStatic>;
    void Paint(HDC dc, RECT rect);
    void OnKeyboardFocus() {}
};
