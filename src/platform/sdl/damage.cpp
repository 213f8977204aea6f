// Damage tracking for Renderer::drawChanged. The display tree's properties are plain fields that the
// game writes anywhere, so changes are not caught where they are made: every frame the tree is walked
// into a flat list of leaf draws, and what differs from the previous frame's list is what is drawn again.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/renderer.h"
#include "platform/sdl/text_engine.h"

namespace pf::sdl {

namespace {

// Two rectangles are drawn as one when that adds at most this many pixels: each rectangle walks the
// whole draw list and clears on its own, which costs about as much as painting this much more.
constexpr long long MERGE_SLACK = 96 * 96;
// More rectangles than this are merged, cheapest first.
constexpr size_t MAX_RECTS = 12;

long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    int r = std::max(a.x + a.w, b.x + b.w), btm = std::max(a.y + a.h, b.y + b.h);
    return SDL_Rect{l, t, r - l, btm - t};
}

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Adds a rectangle, merging it with those it overlaps or lies close to.
void addRect(std::vector<SDL_Rect>& rects, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    for (size_t i = 0; i < rects.size();) {
        SDL_Rect u = unite(rects[i], r);
        if (overlaps(rects[i], r) || area(u) <= area(rects[i]) + area(r) + MERGE_SLACK) {
            r = u;
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    rects.push_back(r);
}

void capRects(std::vector<SDL_Rect>& rects) {
    while (rects.size() > MAX_RECTS) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                long long growth = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (best < 0 || growth < best) best = growth, bi = i, bj = j;
            }
        SDL_Rect u = unite(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bi));
        addRect(rects, u);
    }
}

} // namespace

bool Renderer::Draw::same(const Draw& o) const {
    return kind == o.kind && source == o.source && id == o.id && version == o.version &&
           rgb == o.rgb && alpha == o.alpha && clipped == o.clipped && rect.x == o.rect.x &&
           rect.y == o.rect.y && rect.width == o.rect.width && rect.height == o.rect.height && m.a == o.m.a &&
           m.b == o.m.b && m.c == o.m.c && m.d == o.m.d && m.tx == o.m.tx && m.ty == o.m.ty &&
           (!clipped || (clip.x == o.clip.x && clip.y == o.clip.y && clip.width == o.clip.width &&
                         clip.height == o.clip.height));
}

void Renderer::record(Draw d, const SDL_FPoint p[4], const Rect* clip) {
    float l = p[0].x, t = p[0].y, r = p[0].x, b = p[0].y;
    for (int i = 1; i < 4; ++i)
        l = std::min(l, p[i].x), t = std::min(t, p[i].y), r = std::max(r, p[i].x), b = std::max(b, p[i].y);
    SDL_Rect box = m_target;
    // Corners on whole pixels (every axis-aligned draw) bound exactly the pixels painted; others get a
    // pixel more on every side, for edges between pixels and filtering at them. Corners that are not
    // numbers (a scale gone wild) count as the whole target. Neighbouring tiles must not overlap here:
    // a draw painted in one piece draws in every rectangle it reaches into.
    bool onPixels = true;
    for (int i = 0; i < 4; ++i) onPixels = onPixels && p[i].x == std::floor(p[i].x) && p[i].y == std::floor(p[i].y);
    const double margin = onPixels ? 0 : 1;
    if (std::isfinite(l) && std::isfinite(t) && std::isfinite(r) && std::isfinite(b)) {
        auto lo = [&](float v) { return wholePixel(std::floor(v) - margin); };
        auto hi = [&](float v) { return wholePixel(std::ceil(v) + margin); };
        SDL_Rect own{lo(l), lo(t), 0, 0};
        own.w = hi(r) - own.x, own.h = hi(b) - own.y;
        if (!SDL_IntersectRect(&own, &m_target, &box)) return;
    }
    if (clip) {
        SDL_Rect c;
        if (!clipBox(*clip, c) || !SDL_IntersectRect(&box, &c, &box)) return;
        d.clipped = true;
        d.clip = *clip;
    }
    d.bounds = box;
    m_draws.push_back(std::move(d));
}

void Renderer::findDamage() {
    m_damage.clear();
    const std::vector<Draw>& was = m_previous;
    const std::vector<Draw>& now = m_draws;
    // What is the same at the start and at the end stays; in between, draws are paired by position.
    // The pairing keeps the order of both lists, so a pixel outside every changed draw is painted by the
    // same draws in the same order as before.
    size_t common = std::min(was.size(), now.size());
    size_t head = 0;
    while (head < common && was[head].same(now[head])) ++head;
    size_t tail = 0;
    while (tail < common - head && was[was.size() - 1 - tail].same(now[now.size() - 1 - tail])) ++tail;
    const size_t wasEnd = was.size() - tail, nowEnd = now.size() - tail;
    for (size_t i = head; i < std::max(wasEnd, nowEnd); ++i) {
        bool inWas = i < wasEnd, inNow = i < nowEnd;
        if (inWas && inNow && was[i].same(now[i])) continue;
        if (inWas) addRect(m_damage, was[i].bounds);
        if (inNow) addRect(m_damage, now[i].bounds);
    }
    capRects(m_damage);
    // A draw painted in one piece is taken in whole by every rectangle it reaches into, and growing one
    // rectangle may reach further draws.
    for (bool grown = !m_exactClip; grown && !m_damage.empty();) {
        grown = false;
        for (SDL_Rect& r : m_damage)
            for (const Draw& d : now)
                if (d.whole && overlaps(d.bounds, r) && !inside(d.bounds, r)) {
                    r = unite(r, d.bounds);
                    grown = true;
                }
        if (grown) {
            std::vector<SDL_Rect> rects;
            rects.swap(m_damage);
            for (const SDL_Rect& r : rects) addRect(m_damage, r);
            capRects(m_damage);
        }
    }
}

void Renderer::replay(const Draw& d, const SDL_Rect& area) {
    const Rect box{static_cast<double>(area.x), static_cast<double>(area.y), static_cast<double>(area.w),
                   static_cast<double>(area.h)};
    Rect narrowed = d.clipped ? d.clip.intersect(box) : box;
    if (narrowed.empty()) return;
    // The whole target is drawn with the draws' own clips, exactly as a full redraw draws it.
    const Rect* clip = &narrowed;
    if (SDL_RectEquals(&area, &m_target)) clip = d.clipped ? &d.clip : nullptr;
    switch (d.kind) {
    case Draw::Kind::Picture:
        drawPicture(*static_cast<const Picture*>(d.source), d.m, d.alpha, clip);
        break;
    case Draw::Kind::Fill:
        fillRect(d.rect, d.rgb, d.m, d.alpha, clip);
        break;
    case Draw::Kind::Text:
        drawText(*static_cast<const TextField*>(d.source), d.m, d.alpha, clip);
        break;
    }
}

bool Renderer::drawChanged(DisplayObject& root, int width, int height, std::uint32_t background,
                           const Matrix& base, bool whole) {
    ++m_frame;
    const SDL_Rect target{0, 0, std::max(0, width), std::max(0, height)};
    if (!SDL_RectEquals(&target, &m_target)) m_damageValid = false;
    m_target = target;
    m_draws.clear();
    m_recording = true;
    renderTree(root, *this, base);
    m_recording = false;
    if (m_damageValid) {
        findDamage();
    } else {
        m_damage.assign(1, m_target);
        m_damageValid = true;
    }
    if (whole && !m_damage.empty()) m_damage.assign(1, m_target);

    SDL_Color bg{static_cast<Uint8>(background >> 16), static_cast<Uint8>(background >> 8),
                 static_cast<Uint8>(background), 255};
    m_replaying = true;
    for (const SDL_Rect& r : m_damage) {
        setClip(nullptr);
        SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, bg.a);
        if (SDL_RectEquals(&r, &m_target)) {
            // All of it, with the bars beside a letterboxed canvas.
            SDL_RenderClear(m_renderer);
        } else {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(m_renderer, &r);
        }
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        for (const Draw& d : m_draws)
            if (overlaps(d.bounds, r)) replay(d, r);
    }
    m_replaying = false;
    m_previous.swap(m_draws);
    m_draws.clear();
    dropUnusedText();
    fonts().trim();
    return !m_damage.empty();
}

} // namespace pf::sdl
