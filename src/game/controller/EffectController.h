#pragma once
// The battle effects: caption and score pop-ups, match sparks, lightning, clash clips, and the debris,
// smoke and blood bursts of the particle emitters. It decides nothing about the battle: it places,
// animates and retires effects on the battle view it was last bound to. Emitters step on battle ticks
// (update), everything else on display frames and tweens, so only the bursts freeze with a paused battle.
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/pool.h"

class Screen;
class BaseParticle;
class BuildingParticle;
class LightParticle;
class SmokeParticle;
namespace pf {
class DisplayRenderer;
}

class EffectController {
    struct Token {
        explicit Token() = default;
    };

  public:
    explicit EffectController(Token);
    EffectController(); // throws: reach the controller through getInstance()
    ~EffectController();
    EffectController(const EffectController&) = delete;
    EffectController& operator=(const EffectController&) = delete;
    static EffectController& getInstance();

    // The library symbol of the pooled clash clip.
    static inline const std::string CLASH = "CLASH";

    // Binds a battle view: a new effect layer on top of it, the renderer retargeted, the bursts of the
    // previous battle handed back.
    void init(std::shared_ptr<Screen> game);
    // Steps every live emitter once and retires those left without particles.
    void update();

    // Every create operation does nothing until a battle view has been bound.
    void createScreenTextInformation(std::shared_ptr<Screen> screen, std::string message, int posX, int posY,
                                     int textColor = 0);
    void createTextEffect(int type, int num, int posX, int posY, int textColor = 0, int data = 0);
    void createScoreEffect(std::string message, int posX, int posY, int textColor = 16777215);
    void createClashEffect(int posX, int posY);
    void createMatchEffect(int posX, int posY, int intensity = 2);
    void createBuildingEffect(int posX, int posY);
    void createBloodEffect(int player, int posX, int posY);
    void createSmokeEffect(int posX, int posY);
    void createLightningEffect(int posX, int posY);

    static void resetForTests();

    std::shared_ptr<Screen> gameScreen; // the last bound battle view, kept until the next
    std::shared_ptr<pf::Sprite> effectScreen;
    std::unique_ptr<pf::DisplayRenderer> renderer; // made at the first init, then retargeted
    std::vector<std::shared_ptr<BaseParticle>> emitterArr;
    pf::ObjectPool<LightParticle> lightParticlePool;
    pf::ObjectPool<BuildingParticle> buildingParticlePool;
    pf::ObjectPool<SmokeParticle> smokeParticlePool;
    pf::ObjectPool<pf::MovieClip> clashParticlePool;
    std::vector<std::shared_ptr<pf::MovieClip>> clashArr;

    // Test hook: the pop-ups and sparks the boards asked for, in order, kept only while
    // recordEffectCalls is on (the board tests turn it on), so that a real battle never grows it.
    struct EffectCall {
        std::string operation; // "createTextEffect", "createScoreEffect" or "createMatchEffect"
        std::vector<int> args;
        std::string message; // the score pop-up's text
        bool operator==(const EffectCall&) const = default;
    };
    static inline bool recordEffectCalls = false;
    std::vector<EffectCall> effectCalls;

  private:
    void startBurst(const std::shared_ptr<BaseParticle>& emitter, int posX, int posY);
    void retire(const std::shared_ptr<BaseParticle>& emitter);
    void removeClashEffect(const std::shared_ptr<pf::MovieClip>& clip);
};
