#pragma once
// Pixel-perfect screen arithmetic: the low reference resolution chosen from the screen's shape, and the
// whole-number scale and letterbox rectangle that put it on a window. Pure functions, no SDL.

namespace sdl {

struct PixelSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

// The reference resolution for a screen of w by h pixels: 240 wide for shapes at least as tall as 9:16
// (height even), otherwise 426 high (width even). A degenerate screen gives the upright default.
PixelSize ReferenceResolution(int screenWidth, int screenHeight);

// The largest whole-number scale at which the canvas fits the window; 0 when it does not fit even at 1.
int IntegerScale(PixelSize canvas, PixelSize window);

// Where the canvas lands in the window: centred at the integer scale, with black bars around it. A window
// smaller than the canvas gets the canvas shrunk to fit, keeping its shape.
PixelRect LetterboxRect(PixelSize canvas, PixelSize window);

// How the canvas is shown in a window: at a whole-number scale where that fills most of the window's long
// side across the canvas (its height in a wide window, its width in a tall one), otherwise as large as the
// window allows, made by a whole-number enlargement and one smooth reduction so every pixel keeps its size.
struct CanvasPresentation {
  PixelRect rect;      // where the canvas lands
  int enlarge = 1;     // the whole-number enlargement; rect is canvas times it unless smooth
  bool smooth = false;  // rect is the enlarged canvas reduced smoothly
  constexpr bool operator==(const CanvasPresentation&) const = default;
};
inline constexpr double kWholeScaleFill = 0.85;
// wholePixelsOnly: always the whole-number scale (the player's choice).
CanvasPresentation PresentCanvas(PixelSize canvas, PixelSize window, bool wholePixelsOnly);

}  // namespace sdl
