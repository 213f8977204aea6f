#pragma once
// Draws the display tree through an SDL_Renderer: pictures and rectangles as quads under their full
// affine transform, text through SDL_ttf at the device scale so that it stays crisp at any size.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/raster.h"

namespace pf::sdl {

struct PictureTexture;

// A device coordinate as a whole number of pixels, cut toward zero as a cast does, for any double: values
// beyond a billion (far past any target; the difference of two still fits an int) are held there, and
// one that is not a number counts as 0. Every double that becomes a pixel coordinate goes through here.
int wholePixel(double v);

// The device pixels a clip rectangle lets through, as the renderer rounds it (outwards); false when none.
bool clipBox(const Rect& clip, SDL_Rect& out);

class Renderer : public RenderSink {
  public:
    // Takes ownership of the SDL renderer (and destroys it after the textures made with it).
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return m_renderer; }

    // The surface a software renderer draws into, when the caller owns it (the headless canvas, a plain
    // ARGB8888 surface): pictures are then drawn onto it by our own rasteriser (raster.h) straight from
    // their pixels, and no texture copy of them is made (4 MB for a full-screen backdrop, and its upload).
    // Only pictures zoomed far past their size, or under wild transforms, are still drawn by SDL.
    void setDirectTarget(SDL_Surface* target);

    // Clears to the background (0xRRGGBB), draws the tree and lets go of text that is no longer shown.
    // Presenting is the caller's.
    void drawFrame(DisplayObject& root, std::uint32_t background = 0x000000, const Matrix& base = Matrix{});

    // Draws only what changed since the last drawChanged on this target, which keeps its pixels between
    // calls: the tree is walked into a list of leaf draws, compared with the previous frame's list, and
    // the device area of every draw that differs, appeared, vanished or moved in the order is cleared and
    // drawn again, clipped to it. Returns whether anything was drawn; a still tree draws nothing.
    // `width` x `height` is the target's size in device pixels. A target that does not keep its pixels
    // (a window's back buffer) asks for `whole`: any change then draws all of it.
    bool drawChanged(DisplayObject& root, int width, int height, std::uint32_t background = 0x000000,
                     const Matrix& base = Matrix{}, bool whole = false);
    // The next drawChanged draws the whole target (its pixels were lost, or drawn by someone else).
    void invalidate() { m_damageValid = false; }
    // The device rectangles the last drawChanged drew, in the order it drew them (they may overlap).
    const std::vector<SDL_Rect>& damage() const { return m_damage; }

    void drawPicture(const Picture& picture, const Matrix& m, double alpha, const Rect* clip) override;
    void fillRect(const Rect& r, std::uint32_t rgb, const Matrix& m, double alpha, const Rect* clip) override;
    void drawText(const TextField& field, const Matrix& m, double alpha, const Rect* clip) override;

    // Rendered text kept for reuse, one per field.
    size_t cachedTextCount() const { return m_text.size(); }

  private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

    // A field's text as last rendered, valid while the field and everything it was made from are unchanged.
    struct TextEntry {
        std::weak_ptr<bool> alive;
        std::uint64_t revision = 0;
        std::string fontFile;
        double boxWidth = 0;
        bool wordWrap = false;
        int pixelSize = 0;
        int outline = 0;
        const void* engine = nullptr;
        TexturePtr texture;
        int originX = 0, originY = 0; // device pixels from the field's origin, along its own axes
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
        std::uint64_t generation = 0; // new with every rendering, so a draw list sees the text change
    };

    // One leaf draw of a frame, as drawChanged compares it with the previous frame's. Equal draws paint
    // the same pixels: a picture's pixels are its id and version, a text's its rendering.
    struct Draw {
        enum class Kind : std::uint8_t { Picture, Fill, Text } kind = Kind::Fill;
        bool clipped = false;
        // Painted in one piece: clipping it to part of its area could take other texels (scaled or
        // turned drawing), so it is either wholly inside a redrawn rectangle or outside all of them.
        bool whole = false;
        const void* source = nullptr; // Picture or TextField
        std::uint64_t id = 0;         // the picture's, never reused
        std::uint64_t version = 0;    // the picture's, or the text's rendering
        Rect rect;
        std::uint32_t rgb = 0;
        Matrix m;
        double alpha = 1;
        Rect clip;
        SDL_Rect bounds{}; // device pixels it may touch, within its clip and the target
        bool same(const Draw& o) const;
    };

    PictureTexture& pictureCache(const Picture& picture);
    SDL_Texture* pictureTexture(const Picture& picture, PictureTexture& cache);
    void makeRoomForTexture(size_t incoming);
    raster::Target directTarget() const;
    void layStraight(const std::uint32_t* pixels, int width, const SDL_Rect& to, Uint8 alpha, bool opaque);
    bool blitDirect(const Picture& picture, const Matrix& m, Uint8 alpha, bool opaque);
    bool scaleDirect(const Picture& picture, const Matrix& m, Uint8 alpha, PictureTexture& cache);
    bool turnDirect(const Picture& picture, const Matrix& m, Uint8 alpha, bool opaque);
    std::vector<std::uint32_t>& variantPixels(const Picture& picture, PictureTexture& cache, int width,
                                              int height, bool flipX, bool flipY);
    TextEntry* textEntry(const TextField& field, double scale);
    void renderText(const TextField& field, double scale, TextEntry& entry);
    void drawCaret(const TextField& field, const Matrix& m, double alpha, const Rect* clip);
    bool setClip(const Rect* clip);
    void dropUnusedText();
    void record(Draw d, const SDL_FPoint corners[4], const Rect* clip);
    void findDamage();
    void replay(const Draw& d, const SDL_Rect& area);

    SDL_Renderer* m_renderer;
    SDL_Surface* m_direct = nullptr;
    // Pictures keep their texture in their own cache slot; this identifies the renderer that made it,
    // and lets those slots know once it is gone (its textures went with it).
    std::shared_ptr<char> m_life;
    std::unordered_map<const TextField*, TextEntry> m_text;
    // Textures that hold the only copy of a picture that can be painted again.
    struct RepaintableTexture {
        std::weak_ptr<PictureTexture> cache;
        size_t bytes = 0;
    };
    std::vector<RepaintableTexture> m_repaintable;
    size_t m_repaintableBytes = 0;
    std::uint64_t m_frame = 0;
    bool m_clipOn = false;
    SDL_Rect m_clipRect{};

    // Damage tracking: while recording, the sink calls only add to m_draws.
    bool m_recording = false;
    bool m_replaying = false; // a text field's caret is a draw of its own then
    bool m_damageValid = false;
    bool m_exactClip = false; // drawing clipped to a rectangle paints there what it paints unclipped
    SDL_Rect m_target{};
    std::uint64_t m_textGeneration = 0;
    std::vector<Draw> m_draws, m_previous;
    std::vector<SDL_Rect> m_damage;
};

} // namespace pf::sdl
