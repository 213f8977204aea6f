/*
 * Builds its single instance on first request and computes on it how a 720 x 1280 reference fits a
 * given stage size.
 */
#include "game/PostionController.h"

#include <algorithm>

namespace {
std::unique_ptr<PostionController>& shared() {
    static std::unique_ptr<PostionController> inst;
    return inst;
}
} // namespace

PostionController& PostionController::getInst() {
    auto& inst = shared();
    if (!inst) inst = std::make_unique<PostionController>();
    return *inst;
}

void PostionController::updateScale(double w, double h) {
    stageW = w, stageH = h;
    if (w <= 0 || h <= 0) return;
    // A 1080 x 1280 stage gives the ratios 1 and 1.5, so changeScale becomes 1.5, normalW 720 and
    // normalH 720 * 1280 / 1080, about 853.
    const double heightRatio = h / 1280.0, widthRatio = w / 720.0;
    changeScale = std::max(heightRatio, widthRatio);
    if (heightRatio > widthRatio) {
        normalH = 1280;
        normalW = 1280 * w / h;
    } else {
        normalW = 720;
        normalH = 720 * h / w;
    }
}

void PostionController::changePosion(pf::DisplayObject& object) const {
    object.x *= changeScale;
    object.y *= changeScale;
}

void PostionController::resetForTests() {
    scaleX = 1, scaleY = 1;
    shared().reset();
}
