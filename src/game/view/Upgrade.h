#pragma once
// The unit upgrade screen: one item per unit kind offering its next level (frame 1 the step to level 2,
// frame 2 the step to level 3, greyed once level 3 is reached), the money, the rewarded-video control
// and the way back to the map. Built in two steps by create(), since its set-up sends the screen itself
// to the progress controller.
#include <array>
#include <memory>

#include "game/view/Screen.h"

class Upgrade : public Screen {
  public:
    static constexpr int MAX_LEVEL = 3;

    // A screen with its layout; create() gives one that has asked for its data and wired itself.
    Upgrade();
    static std::shared_ptr<Upgrade> create();

    // Levels below 1 count as 1 and levels above 3 as 3, whatever the store holds.
    void initUpgrade(int archerLevel, int berserkerLevel, int mageLevel, int rogueLevel, int warriorLevel,
                     int money);
    // The reward of a rewarded video watched through.
    void earnDone();

    // Whether an item is shown maxed: greyed, without the hand and deaf to clicks.
    static bool isGreyed(const pf::MovieClip& item);

    std::shared_ptr<pf::TextField> moneyTxt;
    std::shared_ptr<pf::MovieClip> archerItem, berserkerItem, mageItem, rogueItem, warriorItem;
    std::shared_ptr<pf::Sprite> exitBtn;
    std::shared_ptr<pf::Sprite> earnBtn;

  private:
    void setUp();
    void showLevel(pf::MovieClip* item, int level);
    void activateUpgradeItem(pf::MovieClip& item);
    void deactivateUpgradeItem(pf::MovieClip& item);
    void onClick(pf::MouseEvent& e);
    void onUpgradeItem(pf::MouseEvent& e);
    std::array<pf::MovieClip*, 5> items() const;

    bool m_leaving = false; // a switch has been asked for: later clicks ask for nothing more
};
