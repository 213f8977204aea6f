/*
 * Rolls three picture frames; a draw of 0.5 gives background 3.
 */
#include "game/model/map/MapPoint.h"

#include "platform/random.h"

void MapPoint::setRandom() {
    locationBackground = int(pf::random() * 5 + 1);
    locationForeground = int(pf::random() * 8 + 1);
    enemyType = int(pf::random() * 6 + 1);
}
