/*
 * Drives one game as a timed state machine: Tick gives the elapsed time to the controller, counts
 * timer down and, once it reaches zero, runs the handler for the current state. Check looks for
 * removable cells, Remove and Collapse clear them, and when nothing is left the next figure
 * enters, falls or follows the thinker's path, and is stamped into the glass, which leads back to
 * Check. The engine owns its glass, figures, thinker, controller and rules. It keeps speeds, fall
 * time and picture colour in the shared g_game_wide. Save and Load carry a game through a config
 * tree.
 */
#include "game/RQuadroEngine.h"

#include <algorithm>

#include "board/GameWide.h"
#include "board/RFigure.h"
#include "board/RGlass.h"
#include "board/RMosaicController.h"
#include "board/RMosaicThinker.h"
#include "board/RQuadroThinker.h"
#include "board/RTriangleMosaicThinker.h"
#include "config/GameData.h"
#include "config/OConfig.h"
#include "config/Selection.h"
#include "game/GameHost.h"
#include "game/PictureLevels.h"
#include "game/RHexagonMosaic.h"
#include "game/RSquareMosaic.h"
#include "game/RTriangleMosaic.h"

namespace {

RBaseQuadro* NewRules(RQuadroEngine* engine, int kind, int grid) {
    const bool placement = IsPlacementKind(kind);
    // Grid values other than hexagon and triangle get the square rules.
    switch (grid) {
        case kHexagon:
            return placement ? new RHexagonMosaic(engine) : new RHexagonQuadro(engine);
        case kTriangle:
            return placement ? new RTriangleMosaic(engine) : new RTriangleQuadro(engine);
        default:
            return placement ? new RSquareMosaic(engine) : new RSquareQuadro(engine);
    }
}

RThinker* NewThinker(int kind, int grid) {
    if (!IsPlacementKind(kind)) return new RQuadroThinker;
    // Triangle placement kinds get their own thinker; the other placement kinds share one.
    if (grid == kTriangle) return new RTriangleMosaicThinker;
    return new RMosaicThinker;
}

RController* NewController(int kind) {
    if (IsPlacementKind(kind)) return new RMosaicController;
    return new RQuadroController;
}

}  // namespace

RQuadroEngine::RQuadroEngine(GameHost* host, int kind, int grid) : screen(host) {
    // Kind and grid go into g_game_wide first because the rules' constructor builds the glass from
    // that kind. The rules come last because they use the host and set the engine's glass.
    g_game_wide.kind = kind;
    g_game_wide.grid = grid;
    ReloadSettings();
    thinker = NewThinker(kind, grid);
    controller = NewController(kind);
    controller->engine = this;
    rules = NewRules(this, kind, grid);
}

RQuadroEngine::~RQuadroEngine() {
    // Figure sprites are released before the glass and the other owned objects are deleted.
    ReleaseFigures();
    delete glass;
    delete thinker;
    delete controller;
    delete rules;
}

void RQuadroEngine::PlaySound(int id) {
    screen->PlaySound(id);
}

void RQuadroEngine::SetScore(int value) {
    score = value;
    screen->ShowScore(value);
}

void RQuadroEngine::SetLevel(int value) {
    level = value;
    screen->ShowLevel(value);
}

void RQuadroEngine::SetElemCount(int value) {
    elem_count = value;
    screen->ShowCount(value);
}

void RQuadroEngine::ReloadSettings() {
    paused = screen->Paused();
    demo = screen->Demo();
    // Both come from the player's file: out-of-range values would index past
    // the tables or make the delays negative.
    g_game_wide.difficulty = std::clamp(screen->Difficulty(), 0, kDifficultyCount - 1);
    const int speed = std::clamp(screen->GameSpeed(), kSlowestSpeed, kFastestSpeed);
    // For speed 3, k is 3: MinFallTime 30, GuideStepTime 90, RemoveDelay 500, CollapseStepTime 60,
    // and mosaic steps of 12.
    const int k = 6 - speed;
    g_game_wide.MinFallTime = 10 * k;
    g_game_wide.GuideStepTime = 30 * k;
    g_game_wide.RemoveDelay = 100 * k + 200;
    g_game_wide.CollapseStepTime = 20 * k;
    g_game_wide.MosaicStepTime = 10;
    g_game_wide.mosaic_step_x = 3 * speed + 3;
    g_game_wide.mosaic_step_y = 3 * speed + 3;
}

int RQuadroEngine::SelectionIndexNow() const {
    return SelectionIndex(g_game_wide.difficulty, g_game_wide.kind, g_game_wide.grid);
}

// The pointer is taken by reference so the engine's field becomes null, and a second drop of the
// same field does nothing.
void RQuadroEngine::DropFigure(RFigure*& figure) {
    if (figure == nullptr) return;
    figure->ReleaseSprites();
    delete figure;
    figure = nullptr;
}

void RQuadroEngine::ReleaseFigures() {
    DropFigure(current);
    DropFigure(next);
    DropFigure(marker);
}

void RQuadroEngine::NewGame() {
    // Figures of a game that was not ended would stay on the screen.
    ReleaseFigures();
    // These go through the setters so the host's displays match; the zero count is what the demo
    // host counts games by.
    SetScore(0);
    SetLevel(1);
    SetElemCount(0);
    glass->Attach(screen->Scene());
    // Picture games fill the glass before the refresh.
    if (g_game_wide.kind == kPictris) StartPictureGame();
    glass->Refresh();
    // StateCheck with timer 0 makes the next Tick look for removals at once and then bring in the
    // first figure.
    state = StateCheck;
    timer = 0;
    // The start fall time is read per selection, now that difficulty, kind and grid are set.
    g_game_wide.figure_fall_time = screen->Tables().fft_start[SelectionIndexNow()];
    current_elem_count = 0;
    prev_elem_count = 0;
    paused = false;
}

void RQuadroEngine::EndGame() {
    ReleaseFigures();
    state = StateIdle;
}

void RQuadroEngine::GameOver() {
    EndGame();
    // The demo starts again at once; otherwise the engine stays idle, since no handler runs in
    // StateIdle.
    if (demo) NewGame();
}

void RQuadroEngine::Tick(int elapsed_ms) {
    // The controller gets time even while paused; only the state machine stops.
    controller->Tick(elapsed_ms);
    if (paused) return;
    // With timer 5 and 10 elapsed, timer becomes -5 and the handler runs. A handler that sets no
    // timer runs again on the next tick.
    timer -= elapsed_ms;
    if (timer > 0) return;
    RunStateHandler();
}

void RQuadroEngine::RunStateHandler() {
    switch (state) {
        case StateCheck:
            OnCheck();
            break;
        case StateFall:
        case StateDrop:
            OnFall();
            break;
        case StateRemove:
            OnRemove();
            break;
        case StateCollapse:
            OnCollapse();
            break;
        case StateEnter:
            OnEnter();
            // In the demo the thinker starts in the same tick the figure turns to falling, which
            // moves it on to StateGuided.
            if (demo && state == StateFall) StartThinker();
            break;
        case StateGuided:
            OnGuidedMove();
            break;
        default:
            break;
    }
}

void RQuadroEngine::KeyDown(int key, uint32_t /*flags*/) {
    if (!paused) controller->KeyDown(key);
}

void RQuadroEngine::KeyUp(int key, uint32_t /*flags*/) {
    if (!paused) controller->KeyUp(key);
}

void RQuadroEngine::PointerMoved(int x, int y) {
    if (!paused) controller->PointerMoved(x, y);
}

void RQuadroEngine::PointerClicked(int /*x*/, int /*y*/) {
    if (!paused) controller->PointerClicked();
}

void RQuadroEngine::ShowNextFigure() {
    if (next == nullptr) return;
    rules->ShowAsNext(next);
    // The figure is first laid out at the preview corner to learn its box. Because left and top
    // were measured there, the doubled corner below makes up for them, and the box is centred in
    // the preview area.
    next->x = kPreviewLeft;
    next->y = kPreviewTop;
    next->Layout();
    const int box_width = next->right - next->left;
    const int box_height = next->bottom - next->top;
    next->x = 2 * kPreviewLeft + (kPreviewWidth - box_width) / 2 - next->left;
    next->y = 2 * kPreviewTop + (kPreviewHeight - box_height) / 2 - next->top;
    next->Layout();
}

void RQuadroEngine::OnCheck() {
    // A cleared picture is handled before any removal.
    if (g_game_wide.kind == kPictris && PictureCleared()) {
        AdvancePicture();
        return;
    }
    const int found = glass->FindRemovable();
    // Score and count rise as soon as cells are marked; the cells vanish after RemoveDelay.
    if (found > 0) {
        PlaySound(kSoundRemoval);
        glass->MarkRemovable();
        state = StateRemove;
        timer = g_game_wide.RemoveDelay;
        AddRemoved(found);
        return;
    }
    // Resetting prev_elem_count ends the chain, so the next removal scores from position 1 again.
    prev_elem_count = 0;
    if (found < 0) {
        // Blocks hang over empty cells: let them fall before looking again.
        state = StateRemove;
        return;
    }
    BringNextFigureIntoPlay();
}

void RQuadroEngine::BringNextFigureIntoPlay() {
    // At a game's start current and next are both null: the first pass moves null into current and
    // makes next, and the second moves that figure into current and makes another.
    while (current == nullptr) {
        current = next;
        next = rules->MakeFigure();
        if (next == nullptr) break;  // a grid without figures cannot go on
    }
    ShowNextFigure();
    if (current == nullptr) {
        GameOver();
        return;
    }
    current->SetFlags(~FIGURE_PREVIEW);
    if (!rules->BringIntoPlay()) {
        GameOver();
        return;
    }
    state = StateEnter;
    timer = g_game_wide.MinFallTime;
    // Outside demo play the running game is saved at each new figure, after it is placed.
    if (!demo) Save(screen->Snapshot());
}

void RQuadroEngine::OnRemove() {
    glass->RemoveMarked();
    state = StateCollapse;
    timer = g_game_wide.CollapseStepTime;
}

void RQuadroEngine::OnCollapse() {
    if (glass->CollapseStep()) {
        state = StateCheck;
    } else {
        timer = g_game_wide.CollapseStepTime;
    }
}

void RQuadroEngine::OnEnter() {
    if (current == nullptr) return;
    // A figure that cannot move down becomes falling at once, unless it is still wholly in the
    // hidden rows.
    if (!current->CanMoveDown()) {
        state = StateFall;
        if (current->max_row < kFirstVisibleRow) {
            // Stuck while still wholly in the hidden rows.
            GameOver();
            return;
        }
    } else {
        current->MoveDown();
        current->Layout();
        timer = g_game_wide.MinFallTime;
        // Demo figures enter one row further into view before the thinker takes over.
        const int in_view = demo ? kFirstVisibleRow + 1 : kFirstVisibleRow;
        if (current->min_row >= in_view) state = StateFall;
    }
    if (state == StateFall) {
        timer = g_game_wide.figure_fall_time;
        PlaySound(kSoundFigureReady);
    }
}

void RQuadroEngine::FixCurrentFigure() {
    // The figure is stamped into the glass before it is deleted; the next Check looks for removals
    // that it made.
    current->Stamp();
    DropFigure(current);
    glass->Refresh();
    state = StateCheck;
    PlaySound(kSoundLanded);
}

void RQuadroEngine::OnFall() {
    if (current == nullptr) return;
    if (!current->CanMoveDown()) {
        FixCurrentFigure();
        return;
    }
    current->MoveDown();
    current->Layout();
    // StateDrop moves at MinFallTime rather than at the level's fall time.
    timer = state == StateFall ? g_game_wide.figure_fall_time : g_game_wide.MinFallTime;
}

void RQuadroEngine::StartThinker() {
    if (current == nullptr) return;
    glass->drawing = false;
    thinker->figure = current;
    thinker->glass = glass;
    thinker->Search();
    glass->drawing = true;
    glass->Refresh();
    // The path is prepared after the search and the refresh; the guided state then steps along it.
    thinker->PreparePath();
    state = StateGuided;
    timer = g_game_wide.MinFallTime;
}

void RQuadroEngine::OnGuidedMove() {
    if (thinker->Step()) {
        timer = g_game_wide.GuideStepTime;
    } else {
        // When the path ends, the figure drops at MinFallTime until it lands.
        state = StateDrop;
    }
}

void RQuadroEngine::AddRemoved(int n) {
    const int index = SelectionIndexNow();
    const int points = screen->Tables().points_by_elem[index];
    const int per_level = screen->Tables().elems_by_level[index];
    SetElemCount(elem_count + n);
    int gained = 0;
    // Each unit scores its place in the chain times points: with prev_elem_count 2, n 3 and points
    // 10, the gain is 30 + 40 + 50 = 120.
    for (int j = 1; j <= n; ++j)
        gained += (prev_elem_count + j) * points;
    SetScore(score + gained);
    prev_elem_count += n;
    // Picture games rise in level only by clearing a picture.
    if (g_game_wide.kind == kPictris) return;
    current_elem_count += n;
    // A table entry of 0 or below means no level rise from removals.
    if (per_level <= 0) return;
    // One large removal can raise several levels: per_level 10 and a count of 25 give two levels
    // and leave 5.
    while (current_elem_count >= per_level) {
        current_elem_count -= per_level;
        LevelUp();
    }
}

void RQuadroEngine::LevelUp() {
    SetLevel(level + 1);
    int& fall_time = g_game_wide.figure_fall_time;
    if (fall_time > g_game_wide.MinFallTime && fall_time > 0) {
        // The fall time becomes a rate, is raised by the table delta and turned back: fall time
        // 500 gives rate 200, delta 50 makes 250, and the new fall time is 400. Once at or below
        // MinFallTime it no longer shrinks.
        const int rate = 100000 / fall_time + screen->Tables().fft_delta[SelectionIndexNow()];
        // A negative delta from the data file could bring the rate to zero.
        if (rate > 0) fall_time = 100000 / rate;
    }
    PlaySound(kSoundLevelUp);
}

void RQuadroEngine::StartPictureGame() {
    // The count is kept so that PictureCleared and AdvancePicture know whether pictures exist and
    // when they run out.
    pictris_level_count = LevelCount(screen->GameData(), g_game_wide.grid);
    LoadLevel(screen->GameData(), glass, 0, g_game_wide.grid);
    if (pictris_level_count < 1) screen->ShowMessage(kLevelsNotFound);
    ChoosePictrisColour();
}

void RQuadroEngine::ChoosePictrisColour() {
    const int colour = FreePictureColour(*glass);
    if (colour == 0) {
        screen->ShowMessage(kTooManyColours);
        // Colour 1 lets play go on even though it matches a picture colour.
        g_game_wide.PictrisColour = 1;
        return;
    }
    g_game_wide.PictrisColour = colour;
}

bool RQuadroEngine::PictureCleared() const {
    // Without pictures the empty glass is no cleared picture: the game is
    // played on it rather than ended at its first check.
    if (pictris_level_count < 1) return false;
    for (const uint8_t cell : glass->area) {
        // Whole cell bytes are compared, so a cell holding any flag besides the player's colour
        // counts as uncleared.
        if (cell != 0 && cell != g_game_wide.PictrisColour) return false;
    }
    return true;
}

void RQuadroEngine::AdvancePicture() {
    LevelUp();
    // The level was just raised: after the last of N pictures it is N + 1 and the game ends, while
    // level 2 loads picture 1 as level - 1.
    if (pictris_level_count < level) {
        GameOver();
        return;
    }
    // The figures are dropped so the next check makes new ones after the new colour is chosen.
    DropFigure(current);
    DropFigure(next);
    glass->Attach(screen->Scene());
    if (!LoadLevel(screen->GameData(), glass, level - 1, g_game_wide.grid)) {
        screen->ShowMessage(kErrorInLevelData);
    }
    ChoosePictrisColour();
    glass->Refresh();
}

bool RQuadroEngine::Save(OConfig& tree) const {
    // A figure is written only when it exists, with a presence flag that Load reads; the result is
    // the glass's save result.
    tree.SetInt("game.current_score", score);
    tree.SetInt("game.current_level", level);
    tree.SetInt("game.elem_count", elem_count);
    tree.SetInt("game.glass_state", state);
    tree.SetInt("game.glass_timer", timer);
    tree.SetInt("game.current_elem_count", current_elem_count);
    tree.SetInt("game.prev_elem_count", prev_elem_count);
    tree.SetInt("game.pictris_level_count", pictris_level_count);
    tree.SetInt("game.figure_fall_time", g_game_wide.figure_fall_time);
    tree.SetInt("game.pictris_color", g_game_wide.PictrisColour);
    if (current != nullptr) current->Save(tree, "game.current_figure");
    tree.SetInt("game.current_figure_present", current != nullptr ? 1 : 0);
    if (next != nullptr) next->Save(tree, "game.next_figure");
    tree.SetInt("game.next_figure_present", next != nullptr ? 1 : 0);
    return glass->Save(tree, "game.glass");
}

bool RQuadroEngine::Load(OConfig& tree) {
    // Each value falls back to the engine's present one when its key is missing.
    SetScore(tree.GetInt("game.current_score", score));
    SetLevel(tree.GetInt("game.current_level", level));
    SetElemCount(tree.GetInt("game.elem_count", elem_count));
    state = tree.GetInt("game.glass_state", state);
    timer = tree.GetInt("game.glass_timer", timer);
    current_elem_count = tree.GetInt("game.current_elem_count", current_elem_count);
    prev_elem_count = tree.GetInt("game.prev_elem_count", prev_elem_count);
    pictris_level_count = tree.GetInt("game.pictris_level_count", pictris_level_count);
    g_game_wide.figure_fall_time =
        tree.GetInt("game.figure_fall_time", g_game_wide.figure_fall_time);
    g_game_wide.PictrisColour = tree.GetInt("game.pictris_color", g_game_wide.PictrisColour);
    DropFigure(current);
    DropFigure(next);
    // The marker is a copy of the figure just released.
    DropFigure(marker);
    if (tree.GetInt("game.current_figure_present", 0) != 0) {
        // Figures are rebuilt through the rules so they get the kind's type and are attached to
        // the glass, then they take their saved fields.
        current = rules->MakeFigure();
        if (current != nullptr) {
            current->Load(tree, "game.current_figure");
            current->CreateSprites(glass->figure_set);
            current->Layout();
        }
    }
    if (tree.GetInt("game.next_figure_present", 0) != 0) {
        next = rules->MakeFigure();
        if (next != nullptr) {
            next->Load(tree, "game.next_figure");
            ShowNextFigure();
        }
    }
    const bool loaded = glass->Load(tree, "game.glass");
    // The glass result is returned even when settling changes the state.
    SettleLoadedState();
    glass->Refresh();
    screen->RequestRedraw();
    return loaded;
}

void RQuadroEngine::SettleLoadedState() {
    // A state that needs a figure it does not have, or one the game cannot be
    // in, would stall the game for good: look for the next figure instead.
    // A guided move cannot resume either, since its path went with the old
    // figure.
    const bool known = state >= StateIdle && state <= StateGuided;
    const bool needs_figure =
        state == StateFall || state == StateDrop || state == StateEnter || state == StateGuided;
    if (!known || (needs_figure && current == nullptr)) {
        state = StateCheck;
        timer = 0;
    } else if (state == StateGuided) {
        state = StateFall;
    }
    // A saved timer is kept between 0 and the larger of fall time and remove delay: 99999 with
    // both at 500 becomes 500.
    timer = std::clamp(timer, 0, std::max(g_game_wide.figure_fall_time, g_game_wide.RemoveDelay));
    // The picture colour must be 1 to 6 to match a cell colour.
    if (g_game_wide.PictrisColour < 1 || g_game_wide.PictrisColour > 6) {
        if (g_game_wide.kind == kPictris) {
            ChoosePictrisColour();
        } else {
            g_game_wide.PictrisColour = 1;
        }
    }
}
