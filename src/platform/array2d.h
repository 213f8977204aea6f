#pragma once
// A grid of fixed width and height, indexed (x, y) with the column first. Every access is checked.
// Cells are stored column by column, and iteration visits them in that order: (0,0), (0,1), ... (1,0).
#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace pf {

template <class T> class Array2D {
  public:
    Array2D(int width, int height, T fill = T{}) : m_width(width), m_height(height) {
        if (width < 0 || height < 0)
            throw std::invalid_argument("Array2D: negative size " + std::to_string(width) + "x" +
                                        std::to_string(height));
        m_cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool inside(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }

    T& at(int x, int y) { return m_cells[index(x, y)]; }
    const T& at(int x, int y) const { return m_cells[index(x, y)]; }
    T get(int x, int y) const { return at(x, y); }
    void set(int x, int y, T value) { at(x, y) = std::move(value); }
    void fill(const T& value) { m_cells.assign(m_cells.size(), value); }

    auto begin() { return m_cells.begin(); }
    auto end() { return m_cells.end(); }
    auto begin() const { return m_cells.begin(); }
    auto end() const { return m_cells.end(); }

  private:
    std::size_t index(int x, int y) const {
        if (!inside(x, y))
            throw std::out_of_range("Array2D: (" + std::to_string(x) + ", " + std::to_string(y) +
                                    ") outside " + std::to_string(m_width) + "x" + std::to_string(m_height));
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(m_height) + static_cast<std::size_t>(y);
    }

    int m_width;
    int m_height;
    // std::vector<bool> packs bits and hands out proxies, so at() could not return a bool&.
    std::conditional_t<std::is_same_v<T, bool>, std::deque<bool>, std::vector<T>> m_cells;
};

} // namespace pf
