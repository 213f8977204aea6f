/*
 * Carries an effect request as a type string plus an optional payload, which MainController
 * unpacks into one EffectController call.
 */
#pragma once
// A request to the battle effects.
#include <memory>
#include <string>
#include <utility>

#include "game/event/Params.h"
#include "platform/events.h"

class EffectEvent : public pf::Event {
  public:
    // Both the stage listeners and the handler's branches use these constants, so a string can
    // change here alone as long as it stays unique within the class.
    static inline const std::string INIT_EFFECT = "initEffect";
    static inline const std::string UPDATE_EFFECT = "updateEffect";
    static inline const std::string CREATE_SCREEN_TEXT_INFORMATION = "createScreenTextInformation";
    static inline const std::string CREATE_TEXT_EFFECT = "createTextEffect";
    static inline const std::string CREATE_SCORE_EFFECT = "createScoreEffect";
    static inline const std::string CREATE_CLASH_EFFECT = "createClashEffect";
    static inline const std::string CREATE_MATCH_EFFECT = "createMatchEffect";
    static inline const std::string CREATE_BUILDING_EFFECT = "createBuildingEffect";
    static inline const std::string CREATE_BLOOD_EFFECT = "createBloodEffect";
    static inline const std::string CREATE_SMOKE_EFFECT = "createSmokeEffect";
    static inline const std::string CREATE_LIGHTNING_EFFECT = "createLightningEffect";

    explicit EffectEvent(std::string type, std::shared_ptr<Params> params = nullptr)
        : pf::Event(std::move(type), false), params(std::move(params)) {}

    // A fresh request of the same type that shares this one's record.
    std::unique_ptr<EffectEvent> clone() const { return std::make_unique<EffectEvent>(type, params); }

    // Clones point at this same record, so a value changed through one request shows in the
    // others; build a new Params when the values must differ.
    std::shared_ptr<Params> params; // may be absent
};
