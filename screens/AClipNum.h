#pragma once

// A number shown as a row of rolling digits: the score, level and count
// displays of the main game screen and the score of the game-over dialog.
// Each place is a clip of the screen (the screen owns and draws them); this
// object keeps the ten digit images the places copy from.

#include <array>
#include <vector>

#include "gfx/OClip.h"

class OEngine;

class AClipNum : public OClip {
  public:
    // Loads "clp/num0.clp".."clp/num9.clp" and adds `digit_count` places to
    // `screen`, left to right from (x, y), `spacing` pixels apart, at
    // `digit_depth`. A digit file that does not load is a start-up failure
    // ("Error: file %s not found!", exit code 255): Loaded() is then false
    // and nothing was added.
    AClipNum(OEngine* screen, int digit_count, int x, int y, int spacing, double digit_depth);
    ~AClipNum() override;
    AClipNum(const AClipNum&) = delete;
    AClipNum& operator=(const AClipNum&) = delete;

    bool Loaded() const { return loaded_; }

    // Shows `value` right-aligned (the lowest places when it has more digits
    // than places; a negative value shows 0). Not lively, every place rolls
    // from its first frame; lively, the leading zeros rest on the digit and
    // the other places roll from a random frame.
    void SetValue(int value, bool lively);
    // Restarts the rolls without changing the value: lively, from a random
    // frame; not lively, every place rests on its digit.
    void Settle(bool lively);

    int DigitCount() const { return static_cast<int>(places_.size()); }
    // Place `index`, 0 the leftmost.
    const OClip* Place(int index) const { return places_[index]; }

  private:
    bool LoadDigits();
    void RestOnDigit(OClip* place) const;
    void RollFromRandomFrame(OClip* place) const;

    OEngine* screen_;
    int spacing_;
    double digit_depth_;
    bool loaded_ = false;
    std::array<OClip*, 10> digits_{};
    std::vector<OClip*> places_;  // owned by the screen
};
