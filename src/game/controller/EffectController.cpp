/*
 * Shows the battle's short-lived effects: particle bursts, and pop-ups placed on a layer above the
 * view. init binds a view and must come first, because the create methods show nothing without
 * one. Bursts go through startBurst into emitterArr, where update steps them and retires each one
 * when its particles are gone. Pop-ups need no update: tweens move and fade them, and a completion
 * callback takes them off the layer. Clash clips and some emitters return to pools, so their
 * position and look are set again at each use.
 */
#include "game/controller/EffectController.h"

#include <functional>
#include <stdexcept>

#include "game/Main.h"
#include "game/event/SoundEvent.h"
#include "game/util/StageReference.h"
#include "game/view/Screen.h"
#include "game/view/effect/FontTextBitmap.h"
#include "game/view/effect/MyLightManger.h"
#include "game/view/effect/Particles.h"
#include "platform/library.h"
#include "platform/particles.h"
#include "platform/trace.h"
#include "platform/tween.h"

namespace {

std::unique_ptr<EffectController>& slot() {
    static std::unique_ptr<EffectController> inst;
    return inst;
}

std::shared_ptr<pf::MovieClip> makeClash() {
    auto clip = pf::Library::instance().symbolAs<pf::MovieClip>(EffectController::CLASH);
    // An empty clip stands in when the library has no such symbol, so the pool's users can set
    // fields without a null check.
    return clip ? clip : std::make_shared<pf::MovieClip>();
}

// Takes a pop-up off the layer it was put on, unless something else has moved it since.
std::function<void()> removeFrom(const std::shared_ptr<pf::Sprite>& layer, const pf::DisplayObjectPtr& obj) {
    // Weak pointers keep a waiting tween callback from holding a finished battle's layer or pop-up
    // alive; if either is gone, the callback does nothing.
    return [weakLayer = std::weak_ptr<pf::Sprite>(layer), weakObj = std::weak_ptr<pf::DisplayObject>(obj)] {
        auto layer = weakLayer.lock();
        auto obj = weakObj.lock();
        if (layer && obj && obj->parent() == layer.get()) layer->removeChild(obj.get());
    };
}

constexpr int RED = 16711680, ORANGE = 16737792;

} // namespace

EffectController::EffectController(Token)
    : lightParticlePool([] { return std::make_shared<LightParticle>(); }, 40),
      buildingParticlePool([] { return std::make_shared<BuildingParticle>(); }, 10),
      smokeParticlePool([] { return std::make_shared<SmokeParticle>(); }, 10),
      clashParticlePool(makeClash, 10) {}

EffectController::EffectController()
    : EffectController(Token{}) {
    // The delegated constructor has already finished here, so the throw also runs the destructor
    // and the pools are released.
    throw std::logic_error(
        "EffectController is a singleton class.  Access via ''EffectController.getInstance()''.");
}

EffectController::~EffectController() = default;

EffectController& EffectController::getInstance() {
    auto& inst = slot();
    if (!inst) inst = std::make_unique<EffectController>(Token{});
    return *inst;
}

void EffectController::resetForTests() {
    slot().reset();
    recordEffectCalls = false;
}

void EffectController::init(std::shared_ptr<Screen> game) {
    // A null view returns before anything changes, so a view bound earlier stays in use.
    if (!game) {
        pf::trace("effects bound to no battle view");
        return;
    }
    const bool firstBattle = !gameScreen;
    gameScreen = game;
    // Each battle gets a new layer. Callbacks from the previous battle hold the old one, so they
    // can't remove anything from this one.
    effectScreen = std::make_shared<pf::Sprite>();
    effectScreen->name = "effectScreen";
    game->addChild(effectScreen);

    // Particle pictures go in at random depths of the whole view, beneath the effect layer: those that
    // land beneath the opaque layout are hidden, so a burst shows only some of its particles.
    if (!renderer) {
        renderer = std::make_unique<pf::DisplayRenderer>(game);
        renderer->randomInsertion = true;
    } else {
        renderer->setContainer(game);
    }
    renderer->movePicturesWithParent = true;

    // The previous battle's bursts go back as they are: their particles stay in the old view, out of
    // sight, and a pooled emitter carries them on until they die when it is fired again.
    if (!firstBattle)
        for (auto it = emitterArr.rbegin(); it != emitterArr.rend(); ++it) retire(*it);
    emitterArr.clear();
}

void EffectController::update() {
    if (!gameScreen) return;
    // Walking backwards lets erase drop entry i without moving those still to be visited. The
    // index is a signed int because an unsigned one could never fall below 0 and end the loop.
    for (int i = static_cast<int>(emitterArr.size()) - 1; i >= 0; --i) {
        // A copy of the pointer, not a reference, keeps the emitter valid through retire and
        // erase.
        auto emitter = emitterArr[static_cast<size_t>(i)];
        emitter->step();
        if (emitter->particleCount() == 0) {
            retire(emitter);
            emitterArr.erase(emitterArr.begin() + i);
        }
    }
}

// The emitter's dynamic type picks its pool. A kind without one is detached from the renderer
// instead and freed with its last pointer.
void EffectController::retire(const std::shared_ptr<BaseParticle>& emitter) {
    if (auto e = std::dynamic_pointer_cast<BuildingParticle>(emitter)) buildingParticlePool.giveBack(e);
    else if (auto e = std::dynamic_pointer_cast<SmokeParticle>(emitter)) smokeParticlePool.giveBack(e);
    else if (auto e = std::dynamic_pointer_cast<LightParticle>(emitter)) lightParticlePool.giveBack(e);
    else if (renderer) renderer->removeEmitter(*emitter);
}

// Callers check gameScreen first, since the renderer exists only after init has bound a view. The
// position is set before firing because a pooled emitter still holds the place of its last burst.
void EffectController::startBurst(const std::shared_ptr<BaseParticle>& emitter, int posX, int posY) {
    emitter->pos->x = posX;
    emitter->pos->y = posY;
    renderer->addEmitter(*emitter);
    emitterArr.push_back(emitter);
    emitter->clock()->fire();
}

void EffectController::createBuildingEffect(int posX, int posY) {
    if (!gameScreen) return;
    startBurst(buildingParticlePool.take(), posX, posY);
}

void EffectController::createSmokeEffect(int posX, int posY) {
    if (!gameScreen) return;
    startBurst(smokeParticlePool.take(), posX, posY);
}

void EffectController::createBloodEffect(int player, int posX, int posY) {
    if (!gameScreen) return;
    startBurst(std::make_shared<BloodParticle>(player), posX, posY);
}

void EffectController::createMatchEffect(int posX, int posY, int intensity) {
    // Recorded before the guards, so the call is logged even with effects switched off or no view
    // bound.
    if (recordEffectCalls) effectCalls.push_back({"createMatchEffect", {posX, posY, intensity}, ""});
    if (!Main::showEffect || !gameScreen) return;
    for (auto& spark : MyLightManger::createNumsLightPartices(2, intensity)) {
        spark->x = posX;
        spark->y = posY;
        effectScreen->addChild(spark);
        spark->startFly();
    }
}

void EffectController::createLightningEffect(int posX, int posY) {
    if (!gameScreen) return;
    auto bolt = std::make_shared<LightningParticle>();
    bolt->x = posX;
    bolt->y = posY;
    effectScreen->addChild(bolt);
    pf::TweenVars fall;
    fall.onComplete = [] { sendEvent(SoundEvent(SoundEvent::PLAY_SOUND, "LightningSFX")); };
    // For posY 200 the bolt drops from 150 to 200 in 0.3 seconds and the sound plays as it lands.
    // The fade waits the same 0.3, so the bolt is removed 0.8 seconds after it appears.
    pf::Tweens::fromTo(bolt, 0.3, {{pf::Prop::Y, double(posY - 50)}}, {{pf::Prop::Y, double(posY)}}, fall);
    pf::TweenVars fade;
    fade.delay = 0.3;
    fade.onComplete = removeFrom(effectScreen, bolt);
    pf::Tweens::to(bolt, 0.5, {{pf::Prop::Alpha, 0}}, fade);
}

// The caption's glyphs carry their own colours, so textColor only shows in the call record.
void EffectController::createTextEffect(int type, int num, int posX, int posY, int textColor, int data) {
    if (recordEffectCalls)
        effectCalls.push_back({"createTextEffect", {type, num, posX, posY, textColor, data}, ""});
    if (!gameScreen) return;
    auto caption = std::make_shared<FontTextBitmap>(type, num, data);
    caption->alpha = 1;
    caption->x = posX;
    caption->y = posY;
    // Side 2's captions end at the canvas's right edge.
    if (posX > 10) caption->x = 800 - caption->width();
    effectScreen->addChild(caption);
    pf::TweenVars bounce;
    bounce.ease = pf::Ease::ElasticOut;
    // The caption bounces from y 90 to posY within 1 second. The fade starts at 1.2, after the
    // bounce, and the caption leaves at 2.2.
    pf::Tweens::from(caption, 1, {{pf::Prop::Y, 90}}, bounce);
    pf::TweenVars fade;
    fade.delay = 1.2;
    fade.onComplete = removeFrom(effectScreen, caption);
    pf::Tweens::to(caption, 1, {{pf::Prop::Alpha, 0}}, fade);
}

void EffectController::createScoreEffect(std::string message, int posX, int posY, int textColor) {
    if (recordEffectCalls) effectCalls.push_back({"createScoreEffect", {posX, posY, textColor}, message});
    if (!gameScreen) return;
    // The colour only selects a glyph set and must match exactly; a value other than these two
    // constants gives the green digits.
    const char* prefix = textColor == RED ? "numRed" : textColor == ORANGE ? "yellow" : "numGreen";
    auto score = std::make_shared<ScoreBitmap>(prefix, message);
    score->x = posX;
    score->y = posY;
    effectScreen->addChild(score);
    pf::TweenVars fade;
    fade.delay = 1;
    pf::Tweens::to(score, 1, {{pf::Prop::Alpha, 0}}, fade);
    pf::TweenVars rise;
    // Removal hangs on the rise, which ends at 2 seconds together with the fade (1 of delay plus 1
    // of fading). From posY 300 the score climbs to 250.
    rise.onComplete = removeFrom(effectScreen, score);
    pf::Tweens::to(score, 2, {{pf::Prop::Y, double(posY - 50)}}, rise);
}

void EffectController::createClashEffect(int posX, int posY) {
    if (!gameScreen) return;
    // Only x is compared: while a clash at x 320 is still fading, another at 320 is dropped
    // whatever its y.
    for (const auto& shown : clashArr)
        if (shown->x == posX) return;
    auto clip = clashParticlePool.take();
    // A pooled clip comes back faded to 0 and stopped somewhere along its animation, so both are
    // reset before it is shown.
    clip->alpha = 1;
    clip->gotoAndPlay(1);
    clip->x = posX;
    clip->y = posY;
    clashArr.push_back(clip);
    effectScreen->addChild(clip);
    pf::TweenVars fade;
    fade.onComplete = [self = this, weak = std::weak_ptr<pf::MovieClip>(clip)] {
        auto c = weak.lock();
        // The tween may outlive this controller, as after resetForTests. Comparing the addresses
        // first keeps the callback from using a destroyed object.
        if (c && slot().get() == self) self->removeClashEffect(c);
    };
    pf::Tweens::to(clip, 1, {{pf::Prop::Alpha, 0}}, fade);
}

// The caller must pass its own pointer, not a reference to the element in clashArr, because erase
// would invalidate it before the last step reads it.
void EffectController::removeClashEffect(const std::shared_ptr<pf::MovieClip>& clip) {
    for (auto it = clashArr.begin(); it != clashArr.end(); ++it)
        if (*it == clip) {
            clashParticlePool.giveBack(clip);
            clashArr.erase(it);
            break;
        }
    // Its own layer: a clip still fading when the next battle began is on the previous one.
    if (auto layer = clip->parent()) layer->removeChild(clip.get());
}

void EffectController::createScreenTextInformation(std::shared_ptr<Screen>, std::string, int, int, int) {}
