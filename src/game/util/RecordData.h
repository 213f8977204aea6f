#pragma once
// The player record's persistent store: opened once at start-up and kept for the whole run.
#include <memory>
#include <string>

#include "platform/store.h"

class RecordData {
  public:
    static void init(const std::string& name);
    // The open store; null before init.
    static const std::shared_ptr<pf::Store>& store() { return s_store; }

    static void resetForTests() { s_store.reset(); }

  private:
    static inline std::shared_ptr<pf::Store> s_store;
};
