#include "game/util/RecordData.h"

void RecordData::init(const std::string& name) {
    s_store = pf::Store::getLocal(name);
}
