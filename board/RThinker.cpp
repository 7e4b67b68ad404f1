/*
 * Search drives the virtual hooks: Begin snapshots the glass area, each candidate is placed, rated
 * and remembered when strictly better, and Restore copies the snapshot back before Next moves on.
 */
#include "board/RThinker.h"

#include "board/RGlass.h"

void RThinker::Begin() {
    best_rating = kWorstRating;
    no_placement = false;
    saved_area = glass->area;
}

void RThinker::Search() {
    // TryPlace runs before the first Next, so Begin must leave the first candidate in place.
    Begin();
    do {
        TryPlace();
        const int rating = Rate();
        if (rating > best_rating) {
            best_rating = rating;
            Remember();
        }
        Restore();
    } while (Next());
}

void RThinker::Restore() {
    glass->area = saved_area;
}

int RThinker::ResolveRemovals() {
    int removed = 0;
    glass->Refresh();
    for (;;) {
        const int found = glass->FindRemovable();
        if (found == 0) break;
        // A negative find still removes and collapses but adds nothing to the count.
        if (found > 0) removed += found;
        glass->MarkRemovable();
        glass->RemoveMarked();
        // Collapsing repeats until a step reports the glass settled.
        while (!glass->CollapseStep()) {
        }
    }
    return removed;
}
