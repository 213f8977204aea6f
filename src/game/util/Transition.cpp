/*
 * A grid of black tiles is built once by init and then reused for every switch. fadeIn puts the
 * canvas on the stage and tweens all tiles to full size; when the last tile finishes, the caller's
 * callback runs and fadeOut follows. fadeOut shrinks the tiles and takes the canvas off the stage
 * at its end. A generation number ties each grow-in to its own fadeOut.
 */
#include "game/util/Transition.h"

#include "game/PostionController.h"
#include "platform/tween.h"

namespace {

// These are the values of a tile at rest, covering its cell completely.
void resetTile(pf::Bitmap& tile) {
    tile.rotation = 0;
    tile.alpha = 1;
    tile.scaleX = 1;
    tile.scaleY = 1;
}

} // namespace

void Transition::init(pf::Stage* stage) {
    _stage = stage;
    // A repeated init must take the old canvas off first, or it would stay on display with no
    // pointer left to remove it.
    if (_canvas && _canvas->parent()) _canvas->parent()->removeChild(_canvas.get());
    _canvas = std::make_shared<pf::Sprite>();
    _canvas->name = "transition";
    _canvas->scaleX = PostionController::scaleX;
    _canvas->scaleY = PostionController::scaleY;
    // One picture for all tiles, rasterised at the display's density so the tiles stay sharp-edged.
    s_tilePicture =
        pf::Picture::solid(TILE, TILE, 0xFF000000, PostionController::scaleX, PostionController::scaleY);
    for (int c = 0; c < COLUMNS; ++c) {
        for (int r = 0; r < ROWS; ++r) {
            auto tile = std::make_shared<pf::Bitmap>(s_tilePicture);
            // The grid covers 20 * 40 = 800 by 12 * 40 = 480 units before scaling; the last tile
            // sits at 760, 440.
            tile->x = TILE * c;
            tile->y = TILE * r;
            _blockArr.at(c, r) = tile;
            _canvas->addChild(tile);
        }
    }
}

void Transition::fadeIn(std::function<void()> callback) {
    if (!_stage || !_canvas) {
        // Not set up: there is nothing to hide the switch behind, so it happens at once.
        if (callback) callback();
        return;
    }
    // The number is copied into the completion below, which compares it with the counter at that
    // later time.
    const int generation = ++s_generation;
    _stage->addChild(_canvas);
    for (int c = 0; c < COLUMNS; ++c) {
        for (int r = 0; r < ROWS; ++r) {
            auto& tile = _blockArr.at(c, r);
            resetTile(*tile);
            pf::TweenVars vars;
            // All tiles run equally long, so one completion, on the last tile, speaks for the
            // whole grid.
            if (c == COLUMNS - 1 && r == ROWS - 1) {
                vars.onComplete = [callback, generation] {
                    if (callback) callback();
                    // If the callback itself called fadeIn, the counter has moved on, say from 3
                    // to 4. Shrinking now would undo the new grow-in, so that one's own completion
                    // does it.
                    if (generation == s_generation) fadeOut();
                };
            }
            // The new tweens take these four values over from any older ones, whose completions are
            // then dropped: only the latest grow-in calls back.
            pf::Tweens::fromTo(
                tile, PHASE_SECONDS,
                {{pf::Prop::Alpha, 0},
                 {pf::Prop::Rotation, 270},
                 {pf::Prop::ScaleX, 0.1},
                 {pf::Prop::ScaleY, 0.1}},
                {{pf::Prop::Alpha, 1}, {pf::Prop::Rotation, 0}, {pf::Prop::ScaleX, 1}, {pf::Prop::ScaleY, 1}},
                vars);
        }
    }
}

void Transition::fadeOut() {
    if (!_canvas) return;
    for (int c = 0; c < COLUMNS; ++c) {
        for (int r = 0; r < ROWS; ++r) {
            auto& tile = _blockArr.at(c, r);
            // The shrink has no start values of its own, so the tile is first put at full size;
            // the curtain then opens from solid black even if a grow-in was cut short.
            resetTile(*tile);
            pf::TweenVars vars;
            if (c == COLUMNS - 1 && r == ROWS - 1) {
                vars.onComplete = [] {
                    // An idle canvas must leave the stage, as it would go on taking the pointer.
                    // The parent is tested because the canvas may already be gone by then.
                    if (_canvas && _canvas->parent()) _canvas->parent()->removeChild(_canvas.get());
                };
            }
            pf::Tweens::to(tile, PHASE_SECONDS,
                           {{pf::Prop::Alpha, 0},
                            {pf::Prop::Rotation, -270},
                            {pf::Prop::ScaleX, 0.1},
                            {pf::Prop::ScaleY, 0.1}},
                           vars);
        }
    }
}

void Transition::resetForTests() {
    if (_canvas && _canvas->parent()) _canvas->parent()->removeChild(_canvas.get());
    _canvas.reset();
    // The grid shares ownership of the tiles, so dropping the canvas alone would not free them.
    _blockArr.fill(nullptr);
    s_tilePicture.reset();
    _stage = nullptr;
    s_generation = 0;
}
