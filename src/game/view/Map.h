#pragma once
// The campaign map: the fifteen points, opened along the networks of the won ones, the open points
// without a best score breathing, the money and the total of the best scores, and the ways to the
// shop, the upgrade screen, the achievements, the title and, through a point's dialog, the battle. The
// first map of a run opens with the story while no point has been won.
// Built in two steps by create(), since its set-up sends the screen itself to the progress controller.
#include <memory>
#include <string>
#include <vector>

#include "game/model/map/MapPoint.h"
#include "game/view/Screen.h"

class DialogBox;

class Map : public Screen {
  public:
    static constexpr int POINTS = 15;
    static constexpr int PULSE_MONEY = 350;
    static const std::string STORY;

    // A bare screen; create() gives one that has set itself up.
    Map();
    ~Map() override;
    static std::shared_ptr<Map> create();

    // Opens point 0 and every point in the network of a won point; a list that is too short, too long
    // or names points that do not exist opens what it can and nothing more.
    void initMapPoint(const std::vector<bool>& levelArr, const std::vector<std::shared_ptr<MapPoint>>& mapDataArr,
                      const std::vector<int>& levelScoreArr);
    void initMapData(int money, int totalScore);
    // The rewarded video's reward.
    void earnDone();
    bool isUpdating() const { return m_updating; }

    // The map built last in this run; `shownBefore` stays set for the rest of the run.
    static inline std::weak_ptr<Map> instance;
    static void resetForTests();

    std::shared_ptr<pf::Sprite> shopBtn, upgradeBtn, exitBtn, earnBtn;
    std::shared_ptr<pf::TextField> totalScoreTxt, totalMoneyTxt;
    std::vector<std::shared_ptr<pf::Sprite>> pointArr; // index = map point id
    std::vector<std::shared_ptr<MapPoint>> mapDataArr;
    std::shared_ptr<DialogBox> dialogBox;
    int currentLevel = 0;
    double scalingCount = 0;
    std::shared_ptr<pf::Sprite> twitterShare, facebookLike;
    std::shared_ptr<pf::MovieClip> musicBtn, soundBtn;
    std::shared_ptr<pf::Sprite> achievementBtn;
    bool mostrado = false;
    std::vector<std::shared_ptr<pf::Sprite>> animatedIconArr;

  private:
    void setUp();
    void openPoint(int id, const std::vector<int>& levelScoreArr);
    void onCloseInit(pf::MouseEvent& e);
    void onUpdate(pf::Event& e);
    void onClick(pf::MouseEvent& e);
    void onMapPointClick(pf::MouseEvent& e);
    void showMapInfo(const std::string& title, const std::string& text);
    void onGoToMapPoint(pf::MouseEvent& e);
    void stopUpdate();
    void leaveTo(int screenType);

    static inline bool s_shownBefore = false;
    bool m_updating = false;
    bool m_leaving = false; // a switch has been asked for: later clicks ask for nothing more
};
