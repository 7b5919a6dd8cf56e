// IButton: the skinned push button. It draws itself from one picture per state (or, as a list item,
// a check picture followed by its caption) over the screen's background, which it lets show through.
#pragma once

#include "framework/Controls.h"
#include "install/config/TextStyles.h"
#include "install/controls/HDib.h"
#include "install/controls/SelfPainted.h"

#include <string>

class IButton : public SelfPainted<CButton, IButton> {
  public:
    enum State { kNormal = 0, kPressed = 1, kHover = 2 };
    enum Kind { kPicture = 0, kCheckItem = 2, kToggleItem = 3 };

    IButton();
    ~IButton() override;

    // The state pictures from m_folder + m_fileNames, else from the default language's folder (each
    // read at its state's first paint), and for a list item the four check pictures of m_kind the
    // same way (a picture button's are loaded only if it is drawn as a list item). Missing pictures
    // stay empty.
    BOOL LoadBitmaps();
    // Plays the sound on a thread of its own when AP.INI [SYSTEM] SOUND is 1 (read at every call).
    void PlayButtonSound(const std::string& path);
    // What a click does, for Space and Enter: the sound, a list item's toggle, the click callback
    // and the parent's BN_CLICKED.
    void Press();
    // A list item the user may tick and untick: a custom-list row that is neither required nor
    // installed (its current style is not the greyed one, its picture a ticked or unticked one).
    bool Toggles() const;
    // A picture button is named by its text, or its tooltip when it draws none; a list item is a
    // check box named by its label, ticked or not, unavailable when it cannot change.
    AccessibleFacts Accessible() const;

    HDib m_bitmaps[3];       // by State, read by StatePicture
    HDib m_checkBitmaps[4];  // by m_checkImage
    TextStyle m_styles[4]{}; // by State; [3] is the greyed style, compared but never drawn
    int m_kind = kPicture;
    int m_state = kNormal;
    HCURSOR m_hoverCursor = nullptr;
    HCURSOR m_handCursor = nullptr;
    HCURSOR m_arrowCursor = nullptr;
    int m_hoverArg = 0;
    int m_checkImage = 0;
    int m_value = 0;   // the screen's own number; never read here
    std::string m_tag; // the screen's own text; never read here
    std::string m_text;
    std::string m_folder;
    std::string m_fileNames[3];
    std::string m_clickSound;
    std::string m_overSound;
    void (*m_onClick)() = nullptr;
    void (*m_onHover)(int) = nullptr;

  protected:
    void PreSubclassWindow() override;

    void OnMouseMove(UINT flags, POINT point);
    void OnMouseLeave();
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT message);

    DECLARE_MESSAGE_MAP()

  private:
    friend class SelfPainted<CButton, IButton>;
    void Paint(HDC dc, RECT rect);
    void LoadCheckBitmaps();
    // m_bitmaps[state], read from its file at the first call after LoadBitmaps.
    HDib& StatePicture(int state);
    void Toggle();
    // A keyboard user reads the description the pointer would show.
    void OnKeyboardFocus();

    bool m_checkBitmapsLoaded = false;
    unsigned m_statePicturesRead = 0; // a bit per State
};
