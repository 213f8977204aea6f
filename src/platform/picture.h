#pragma once
// A decoded picture: straight-alpha ARGB pixels at display resolution, with its size in design units.
// One picture is shared by every bitmap that shows it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace pf {

// Memory for pixel rows, always zero when handed out. A buffer of megabytes starts on a 2 MB boundary and
// asks the kernel for huge pages: a full-screen picture then faults in as two pages instead of a
// thousand, several times faster.
void* allocatePixels(std::size_t bytes);
void freePixels(void* pixels, std::size_t bytes) noexcept;

// Elements made without a value are left as the memory holds them: a new buffer is clear (0) without a
// pass over it, which for a picture about to be painted is a pass over megabytes saved. Growing a
// buffer within its capacity therefore shows stale pixels: pixel buffers are made at their size.
template <class T> struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U> PixelAllocator(const PixelAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocatePixels(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { freePixels(p, n * sizeof(T)); }
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U> bool operator==(const PixelAllocator<U>&) const noexcept { return true; }
};

using PixelBuffer = std::vector<std::uint32_t, PixelAllocator<std::uint32_t>>;

struct Picture {
    // Paints the whole picture anew; the same pixels every time.
    using Painter = std::function<std::shared_ptr<Picture>()>;

    Picture(int pixelWidth, int pixelHeight, double width, double height);
    // A picture painted when it is first needed: its sizes are known now, its pixels only once something
    // asks for them (ensurePixels). Art that is built but never shown (the other frames of a clip, a box
    // that never opens) then costs no memory, and pixels let go are painted again, the same, on demand.
    Picture(int pixelWidth, int pixelHeight, double width, double height, Painter painter);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    static std::shared_ptr<Picture> solid(double width, double height, std::uint32_t argb, double scaleX = 1,
                                          double scaleY = 1);

    int pixelWidth = 0, pixelHeight = 0;
    double width = 0, height = 0;          // design units
    std::uint64_t id = 0;                  // unique per picture, for renderer caches
    std::uint64_t version = 0;             // bump after changing pixels in place
    mutable std::shared_ptr<void> gpuCache; // renderer-owned texture

    // The pixelWidth x pixelHeight pixels, 0xAARRGGBB, not premultiplied, row-major; a picture painted on
    // demand is painted first if they are not there (see ensurePixels).
    const PixelBuffer& pixels() const {
        ensurePixels();
        return m_pixels;
    }
    // For writing the pixels: the picture's maker painting it, or a change in place (bump `version` after
    // one). A picture painted on demand is painted first and keeps its pixels from then on, since painting
    // it anew would lose what was written.
    std::span<std::uint32_t> editPixels();

    // Paints a picture made on demand if its pixels are not there; marks the picture as used now, so that
    // pictures shown in this frame are never the ones let go.
    void ensurePixels() const;
    bool hasPixels() const;
    // Whether its pixels may be let go (painted on demand, and nobody asked to keep them).
    bool repaintable() const { return m_painter && !m_kept; }
    // For callers that read the pixels themselves: they stay for as long as the picture lives.
    void keepPixels() const;
    // Lets the pixels of a repaintable picture go (a renderer that holds a copy of its own, say); true when
    // they went.
    bool releasePixels() const;

    std::uint32_t pixelAt(int px, int py) const {
        return pixels()[static_cast<size_t>(py) * pixelWidth + px];
    }
    // Alpha (0-255) of the pixel under a point given in design units; 0 outside.
    std::uint8_t alphaAtUnits(double ux, double uy) const;

  private:
    // Empty until painted, for a picture painted on demand, and again once let go; otherwise exactly
    // pixelWidth x pixelHeight (the picture pool counts on it).
    mutable PixelBuffer m_pixels;
    Painter m_painter;
    mutable bool m_kept = false;
    mutable double m_lastUse = 0;
    friend struct PicturePool;
};

// The pixels of pictures painted on demand stay within this many bytes where they can: when a picture is
// painted, pictures not used in the last few frames are let go, least recently used first, until the
// total fits. Pictures in use are never let go, so the budget may be passed for a while.
void setRepaintBudget(std::size_t bytes);
std::size_t repaintBudget();
// Bytes held now by pictures painted on demand (for tests and measurements).
std::size_t repaintableBytes();

// Finding out a picture's size without painting it (Library::pictureOnDemand): while a MeasuringPictures
// lives on this thread, the painters throw the size of the picture they were about to paint instead.
struct PictureSize {
    int pixelWidth = 0, pixelHeight = 0;
    double width = 0, height = 0;
};
class MeasuringPictures {
  public:
    explicit MeasuringPictures(bool on = true);
    ~MeasuringPictures();
    MeasuringPictures(const MeasuringPictures&) = delete;
    MeasuringPictures& operator=(const MeasuringPictures&) = delete;
    static bool active();

  private:
    bool m_was;
};

} // namespace pf
