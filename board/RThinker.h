#pragma once

// The automatic player: tries every placement of the current figure on the
// glass, rates each, remembers the best and then moves the figure there.

#include <cstdint>
#include <vector>

class RFigure;
class RGlass;

class RThinker {
  public:
    RThinker() = default;
    RThinker(const RThinker&) = delete;
    RThinker& operator=(const RThinker&) = delete;

    // Slots, in order.
    virtual ~RThinker() = default;
    virtual void Begin();
    virtual bool Next() { return false; }
    virtual void TryPlace() {}
    virtual int Rate() { return 0; }
    virtual void Restore();
    virtual void Remember() {}
    virtual void PreparePath() {}
    virtual bool Step() { return false; }

    // Tries every candidate placement and remembers the best, leaving the
    // glass as it found it; ties keep the earlier candidate.
    void Search();

    static constexpr int kWorstRating = -999999999;

    RFigure* figure = nullptr;
    RGlass* glass = nullptr;
    std::vector<uint8_t> saved_area;
    int best_rating = kWorstRating;
    bool no_placement = false;

  protected:
    // Lets the glass remove and collapse until nothing more goes; returns
    // how many units went.
    int ResolveRemovals();
};
