// What the platform needs from a renderer: textures made from pixels,
// textured quads, filled rectangles, points, clearing, presenting and
// reading back. Everything above this draws through it, so a renderer other
// than SDL's would be one more implementation of this class.
#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// A texture of the renderer that made it; 0 is none. Textures live as long
// as their renderer.
using TextureId = uint32_t;

enum class BlendMode { None, Blend, Add, Mod };

struct PixelRect {
  int x, y, width, height;
};

struct PixelPoint {
  int x, y;
};

// How a draw mixes with what is there: colour and alpha modulate a texture,
// and are the colour of a shape.
struct Paint {
  BlendMode mode;
  uint8_t red, green, blue, alpha;
};

// Where a textured quad lands: turned clockwise by `angle` degrees about
// (centreX, centreY), measured from the quad's top-left corner, and mirrored
// inside its own rectangle.
struct Quad {
  float x, y, width, height;
  double angle = 0;
  float centreX = 0, centreY = 0;
  bool flipX = false, flipY = false;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // An empty texture of 0xAARRGGBB pixels; 0 if the renderer refuses.
  // Filtered textures are sampled bilinearly, the rest by nearest pixel.
  virtual TextureId CreateTexture(int width, int height, bool filtered) = 0;
  // Writes `argb`, `area.width` pixels a row, into that area of the texture.
  virtual void UpdateTexture(TextureId texture, const PixelRect& area, const uint32_t* argb) = 0;
  // The longest texture side the renderer takes.
  virtual int MaxTextureSide() = 0;

  virtual void DrawTexture(TextureId texture, const PixelRect& source, const Quad& quad,
                           const Paint& paint) = 0;
  virtual void FillRect(float x, float y, float width, float height, const Paint& paint) = 0;
  virtual void DrawPoints(const PixelPoint* points, int count, const Paint& paint) = 0;
  // The whole back buffer to an opaque colour, whatever the blend.
  virtual void Clear(uint8_t red, uint8_t green, uint8_t blue) = 0;
  virtual void Present() = 0;
  // Copies the area of the back buffer (all of it if nullptr) into `argb`,
  // as 0xAARRGGBB rows of `rowPixels` each.
  virtual bool ReadPixels(const PixelRect* area, uint32_t* argb, int rowPixels) = 0;
};

// SDL's renderer on a window it opens ("Voidgate", centred, filling the
// desktop when fullScreen), drawing in game pixels; nullptr where there is no
// real display or SDL cannot make one. `vsync` tells whether presenting waits
// for the screen, which it does when the screen refreshes at `hertz`.
std::unique_ptr<Renderer> OpenWindowRenderer(int width, int height, bool fullScreen, int hertz,
                                             bool& vsync);
// Quads in a row that share a texture and a blend mode go to an accelerated
// renderer as one list of triangles. On unless a test turns it off to
// compare output.
void SetBatchedQuads(bool on);

// SDL's software renderer on a surface of its own; needs no video driver.
std::unique_ptr<Renderer> OpenOffscreenRenderer(int width, int height);

}  // namespace platform
