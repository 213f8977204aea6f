/*
 * Builds the fifteen campaign points from a fixed table: their texts, the arena and portrait
 * frames, and the links between them. The constructor numbers the rows from 0 as it copies them
 * into MapPoint objects, so a point's id equals its index in mapDataArr. The links use those same
 * ids, which makes row order part of the data.
 */
#include "game/model/map/MapData.h"

#include <utility>

#include "game/model/environment/BackgroundType.h"
#include "game/model/environment/ForegroundType.h"
#include "game/model/environment/PortraitType.h"

namespace {

// The id is left out because it comes from the row's position. The three frame numbers are plain
// ints, so the compiler does not notice a background and a foreground given in the wrong order.
struct PointRow {
    const char* name;
    const char* detail;
    int background, foreground, enemy;
    // Ids of the points this one links to. A link counts from the listing side only: point 0 lists
    // 1 and 2, but neither lists 0. Points 7 and 9 list each other and 14 leads back to 0, so code
    // that follows links must expect loops.
    std::vector<int> network;
};

using B = BackgroundType;
using F = ForegroundType;
using P = PortraitType;

// Moving or inserting a row renumbers the points after it. The network lists then need new ids,
// and the rows in EnemyData must move the same way, as both tables are matched by position. The
// row count also has to agree with PlayerData::LEVEL_COUNT, which sizes the lists of wins and
// scores.
const std::vector<PointRow>& rows() {
    static const std::vector<PointRow> table = {
        {"Lostar Village",
         " A quiet farming village on the edge of the kingdom of Vorrelin",
         B::MORNING,
         F::VILLAGE,
         P::HUNTER,
         {1, 2}},
        {"Edge Forest",
         "An ancient forest where hunters lie in wait for the weary",
         B::MORNING,
         F::JUNGLE,
         P::HUNTER,
         {3}},
        {"Alvine", "A trading town now held by a band of hungry ogres", B::MORNING, F::TOWN, P::OGRE, {4}},
        {"Marsharr Cave",
         "A cave of dripping stone under the hills, where ogres hoard all the gold they took from the vale",
         B::CAVE,
         F::STALACTIC,
         P::OGRE,
         {4, 5}},
        {"Morrigan Forest",
         "A misty forest of tangled hills, watched by the queen's lost ranger",
         B::MORNING,
         F::JUNGLE_HILL,
         P::HUNTER,
         {8}},
        {"Dolba Fortress",
         "The first fortress of the eastern march, seized by a general",
         B::NIGHT,
         F::FORTRESS,
         P::GENERAL,
         {6, 7}},
        {"White Palace",
         "The white palace of the young prince, who has sided with the enemy and guards its marble halls",
         B::NIGHT,
         F::CASTLE,
         P::PRINCE_1,
         {10}},
        {"Greneewich Village",
         "A village of millers by the river, under the heel of the ogre clan",
         B::NIGHT,
         F::VILLAGE,
         P::OGRE,
         {9, 10}},
        {"Southern Cave",
         "A cave in the southern cliffs, deep and cold, where the ogres keep their captives",
         B::CAVE,
         F::STALACTIC,
         P::OGRE,
         {9}},
        {"Dark Forest",
         "A forest where no light reaches the ground and hunters strike from the shadow",
         B::NIGHT,
         F::JUNGLE_HILL,
         P::HUNTER,
         {7, 11}},
        {"Tropex Cave",
         "A cave of crystal beneath the mountains, the last road to the sunken ruins",
         B::CAVE,
         F::STALACTIC,
         P::OGRE,
         {14}},
        {"Saberse",
         "A free town of merchants on the western coast, now full of hunters",
         B::EVENING,
         F::TOWN,
         P::HUNTER,
         {12}},
        {"Black Palace",
         "The black palace of the eldest prince, dark and silent",
         B::SNOW_EVENING,
         F::CASTLE,
         P::PRINCE_2,
         {13}},
        {"Heavenly Fortress",
         "A fortress above the clouds, guarded by the greatest general of the realm.\nOnly the bravest army "
         "can "
         "break its gates and open the way to the ancient ruins.",
         B::SNOW_EVENING,
         F::FORTRESS,
         P::GENERAL,
         {14}},
        {"Ruins of Agerhna",
         "The ruins of an ancient city, lost in an endless storm, where the demon who corrupted the princes "
         "waits "
         "on a throne of broken stone. Defeat the demon here and peace returns to each land of Vorrelin.",
         B::STORM,
         F::RUIN,
         P::DEMON,
         {0}},
    };
    return table;
}

} // namespace

// Each MapData gets its own MapPoint objects; only the table behind them is shared.
MapData::MapData() {
    int id = 0;
    for (const auto& row : rows()) {
        auto point = std::make_shared<MapPoint>();
        // Follows the push order, so an id taken from a network list can index mapDataArr
        // directly: Edge Forest is 1, and its link 3 is Marsharr Cave.
        point->id = id++;
        point->locationName = row.name;
        point->locationDetail = row.detail;
        point->locationBackground = row.background;
        point->locationForeground = row.foreground;
        // This is a portrait frame and does not identify the opponent: points 2, 3, 7, 8 and 10
        // all carry OGRE, yet each has its own row in EnemyData.
        point->enemyType = row.enemy;
        point->network = row.network;
        mapDataArr.push_back(std::move(point));
    }
}
