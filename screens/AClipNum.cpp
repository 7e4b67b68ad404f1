/*
 * Shows a number as a row of digit clips that roll to rest: ten digit images are loaded once, and
 * each place, a clip handed to the screen, copies the image of its current digit. SetValue picks
 * each place's digit from right to left and starts its roll or rest; Settle restarts the rolls
 * without changing the digits.
 */
#include "screens/AClipNum.h"

#include <cstdio>
#include <cstdlib>

#include "app/OMainWindow.h"
#include "ui/OEngine.h"

AClipNum::AClipNum(OEngine* screen, int digit_count, int px, int py, int spacing,
                   double digit_depth)
    : screen_(screen), spacing_(spacing), digit_depth_(digit_depth) {
    x = px;
    y = py;
    depth = digit_depth;
    // On a failed load the object stays unloaded with no places, and SetValue then does nothing.
    if (!LoadDigits()) return;
    const OClip* zero = digits_[0];
    width = zero->width * digit_count;
    height = zero->height;
    for (int index = 0; index < digit_count; ++index) {
        auto* place = new OClip(zero, 0);
        // Example: digits 20 pixels wide with spacing 2 put place 2 at px + 44.
        place->x = px + (zero->width + spacing) * index;
        place->y = py;
        place->depth = digit_depth;
        RestOnDigit(place);
        places_.push_back(place);
        screen_->AddClip(place);
    }
    loaded_ = true;
}

AClipNum::~AClipNum() {
    for (OClip* digit : digits_)
        delete digit;
}

bool AClipNum::LoadDigits() {
    for (int digit = 0; digit < static_cast<int>(digits_.size()); ++digit) {
        char path[32];
        std::snprintf(path, sizeof path, "clp/num%d.clp", digit);
        auto* clip = new OClip();
        if (!clip->Load(path) || clip->frame_count < 1) {
            delete clip;
            FailStartup(kExitMissingImage, "Error: file %s not found!", path);
            return false;
        }
        // Each digit image rests on its last frame, the one a finished roll shows.
        clip->SetFrame(clip->frame_count - 1, -1);
        digits_[digit] = clip;
    }
    return true;
}

void AClipNum::SetValue(int value, bool lively) {
    if (!loaded_) return;
    // A negative value would index no digit.
    if (value < 0) value = 0;
    const int step = digits_[0]->width + spacing_;
    // Example: 407 in five places, lively: places 4, 3 and 2 get 7, 0 and 4 and roll, the 0 too
    // since the value is still 40 there; places 1 and 0 see value 0 and rest on 0. A value with
    // more digits than places loses its high digits.
    for (int index = DigitCount() - 1; index >= 0; --index) {
        OClip* place = places_[index];
        place->Copy(digits_[value % 10], 0);
        place->x = x + step * index;
        place->y = y;
        place->depth = digit_depth_;
        if (!lively) {
            place->stopped = false;
            place->SetFrame(0, -1);
        } else if (value == 0) {
            RestOnDigit(place);  // a leading place
        } else {
            RollFromRandomFrame(place);
        }
        value /= 10;
    }
}

void AClipNum::Settle(bool lively) {
    for (OClip* place : places_) {
        if (lively) {
            RollFromRandomFrame(place);
        } else {
            RestOnDigit(place);
        }
    }
}

void AClipNum::RestOnDigit(OClip* place) const {
    place->SetFrame(place->frame_count - 1, -1);
    place->stopped = true;
}

void AClipNum::RollFromRandomFrame(OClip* place) const {
    place->stopped = false;
    // Any frame but the last, where the roll rests.
    const int rolling_frames = place->frame_count - 1;
    // With a single frame there is nothing to roll from, so frame 0 is used; this also keeps the
    // modulus from being zero.
    place->SetFrame(rolling_frames > 0 ? std::rand() % rolling_frames : 0, -1);
}
