#pragma once
// The battle effects: debris, smoke, blood, clashes, match sparks, lightning and the caption and score
// pop-ups, drawn on a layer of the battle screen. Made on its first use.
#include <memory>
#include <string>
#include <vector>

class Screen;

class EffectController {
    struct Token {
        explicit Token() = default;
    };

  public:
    explicit EffectController(Token) {}
    static EffectController& getInstance();

    void init(std::shared_ptr<Screen> gameScreen);
    void update();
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

    // Stand-in until the effects exist: the pop-ups and sparks asked for, in order.
    struct EffectCall {
        std::string operation; // "createTextEffect", "createScoreEffect" or "createMatchEffect"
        std::vector<int> args;
        std::string message; // the score pop-up's text
        bool operator==(const EffectCall&) const = default;
    };
    std::vector<EffectCall> effectCalls;
};
