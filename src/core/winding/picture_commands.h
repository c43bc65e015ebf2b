#pragma once
// A drawing of the result picture as a list of commands in the picture's own
// user coordinates. The calculation builds the list; the window paints it
// and paints it again whenever the picture is uncovered. The core measures
// no text: a text anchored at its centre is placed by the painter from the
// width of the text in the picture's font.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace merivant {

struct PictureColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const PictureColour&, const PictureColour&) = default;
};

inline constexpr PictureColour kBlack{0, 0, 0};
inline constexpr PictureColour kDarkRed{128, 0, 0};
inline constexpr PictureColour kLightMagenta{255, 0, 255};
inline constexpr PictureColour kLightBlue{0, 0, 255};
inline constexpr PictureColour kLightRed{255, 0, 0};
inline constexpr PictureColour kLightCyan{0, 255, 255};
// The result picture's own drawing colour.
inline constexpr PictureColour kPictureDrawingColour = kLightBlue;

// The picture spans x from left to left + width and y from top to
// top + height; a negative height turns the y axis up.
struct PictureScale {
  double left = 0;
  double top = 0;
  double width = 1;
  double height = 1;
  friend bool operator==(const PictureScale&, const PictureScale&) = default;
};

struct PictureLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  PictureColour colour;
  int width = 1;  // pixels
};

struct PicturePoint {
  double x = 0, y = 0;
  PictureColour colour;
  int width = 1;  // pixels: the dot's diameter
};

enum class TextAnchor {
  TopLeft,    // (x, y) is the text's top-left corner
  TopCentre,  // (x, y) is the middle of the text's top edge
};

struct PictureText {
  double x = 0, y = 0;
  std::string text;  // UTF-8
  PictureColour colour;
  TextAnchor anchor = TextAnchor::TopLeft;
  // The text's top lies this many text lines below y, so that it stands
  // under a row of texts printed at y whatever their size.
  int linesDown = 0;
};

using PictureCommand = std::variant<PictureLine, PicturePoint, PictureText>;

// Painted in order, later commands over earlier ones, in the picture's font
// at the size the painter chooses.
struct PictureDrawing {
  PictureScale scale;
  std::vector<PictureCommand> commands;
};

}  // namespace merivant
