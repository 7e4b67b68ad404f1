#pragma once

// The clear-table confirmation over the high-score table: yes (result 0)
// has the table reset the results of its game; no (result 1) keeps them.

#include "screens/ASmallWnd.h"

class AClearTop10Wnd : public ASmallWnd {
  public:
    using ASmallWnd::ASmallWnd;

    bool Build() override;
};
