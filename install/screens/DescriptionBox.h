// The selection screen's description box: a rounded box its screen draws, whose text assistive
// software reads as a label's.
#pragma once

#include "framework/Controls.h"

class DescriptionBox : public CStatic {
  protected:
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
