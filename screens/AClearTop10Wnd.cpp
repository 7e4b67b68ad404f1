/*
 * Builds the small confirmation, then sets its clear-table question image.
 */
#include "screens/AClearTop10Wnd.h"

#include "screens/ArtCatalog.h"

bool AClearTop10Wnd::Build() {
    if (!ASmallWnd::Build()) return false;
    SetQuestion(art::kBgQuestionClearTable);
    return true;
}
