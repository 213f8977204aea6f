#pragma once
// A pool of reusable objects: made n at a time up front, handed out last in, first out, and grown by one
// whenever every object is out. Giving back an object that is already in the pool is a bug.
#include <algorithm>
#include <cassert>
#include <functional>
#include <memory>
#include <vector>

namespace pf {

template <class T> class ObjectPool {
  public:
    using Maker = std::function<std::shared_ptr<T>()>;
    ObjectPool(Maker make, int n) : m_make(std::move(make)) {
        for (int i = 0; i < n; ++i) m_free.push_back(m_make());
    }
    std::shared_ptr<T> take() {
        if (m_free.empty()) return m_make();
        auto obj = std::move(m_free.back());
        m_free.pop_back();
        return obj;
    }
    void giveBack(std::shared_ptr<T> obj) {
        if (!obj) return;
        assert(std::find(m_free.begin(), m_free.end(), obj) == m_free.end() && "an object given back twice");
        m_free.push_back(std::move(obj));
    }
    int waiting() const { return static_cast<int>(m_free.size()); }

  private:
    Maker m_make;
    std::vector<std::shared_ptr<T>> m_free;
};

} // namespace pf
