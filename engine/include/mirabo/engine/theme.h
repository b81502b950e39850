// Material 3 colours generated from one seed colour.
#pragma once

#include <QColor>

namespace mirabo::engine {

// Colours of one tone family: the seed's hue at a fixed colourfulness, by lightness (tone
// 0 is black, 100 white). Tones are CIE L*; hue and chroma are those of CIE LCh(ab), with
// the chroma reduced where a tone cannot carry it inside sRGB.
class TonalPalette {
 public:
  TonalPalette(double hue, double chroma) : hue_(hue), chroma_(chroma) {}
  static TonalPalette fromColor(const QColor& color);

  QColor tone(double tone) const;
  double hue() const { return hue_; }
  double chroma() const { return chroma_; }

 private:
  double hue_;
  double chroma_;
};

struct ColorScheme {
  QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
  QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
  QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
  QColor error, onError, errorContainer, onErrorContainer;
  QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
  QColor outline, outlineVariant, shadow, scrim, inverseSurface, onInverseSurface, inversePrimary;

  // The light scheme of Material 3's tonal-spot style.
  static ColorScheme fromSeed(const QColor& seed);
};

}  // namespace mirabo::engine
