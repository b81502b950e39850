/*
 * Builds a colour scheme from one seed colour. The seed is converted from sRGB through linear
 * light and CIE XYZ into CIELAB, then read as lightness, chroma and hue. Each palette keeps a hue
 * and a chroma and produces a colour for any lightness (tone). When that colour falls outside
 * sRGB, the chroma is reduced by bisection until it fits. fromSeed derives the palettes from the
 * seed's hue and reads fixed tones from each for every role.
 */
#include <mirabo/engine/theme.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mirabo::engine {
namespace {

// D65 white point.
constexpr double kXn = 0.95047, kYn = 1.0, kZn = 1.08883;

// The sRGB transfer curve: a linear segment near black and a 2.4 power above it. delinearize is
// its inverse.
double linearize(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double delinearize(double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }
// CIELAB's cube-root function, with its linear segment for very dark values; labFInv undoes it.
double labF(double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116; }
double labFInv(double t) { return t * t * t > 216.0 / 24389.0 ? t * t * t : (116 * t - 16) / (24389.0 / 27.0); }

struct Lch {
  double l, c, h;
};

Lch toLch(const QColor& color) {
  const double r = linearize(color.redF()), g = linearize(color.greenF()), b = linearize(color.blueF());
  const double x = 0.4124 * r + 0.3576 * g + 0.1805 * b;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
  const double fx = labF(x / kXn), fy = labF(y / kYn), fz = labF(z / kZn);
  const double l = 116 * fy - 16, a = 500 * (fx - fy), bb = 200 * (fy - fz);
  // Hue is measured in degrees and moved into [0, 360): a=0, b=-10 gives -90, stored as 270.
  double h = std::atan2(bb, a) * 180 / std::numbers::pi;
  if (h < 0) h += 360;
  return {l, std::hypot(a, bb), h};
}

// The sRGB colour of an LCh value, or false when it lies outside sRGB.
bool fromLch(const Lch& lch, QColor& out) {
  const double hr = lch.h * std::numbers::pi / 180;
  const double a = lch.c * std::cos(hr), b = lch.c * std::sin(hr);
  // This inverts toLch step by step: hue and chroma back to a and b, then back to XYZ and linear
  // RGB.
  const double fy = (lch.l + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
  const double x = kXn * labFInv(fx), y = kYn * labFInv(fy), z = kZn * labFInv(fz);
  const double rgb[3] = {
      3.2406 * x - 1.5372 * y - 0.4986 * z,
      -0.9689 * x + 1.8758 * y + 0.0415 * z,
      0.0557 * x - 0.2040 * y + 1.0570 * z,
  };
  // Rounding can push an in-gamut colour slightly past 0 or 1; within this margin it is accepted
  // and clamped.
  constexpr double kSlack = 1e-4;
  for (double v : rgb) {
    if (v < -kSlack || v > 1 + kSlack) return false;
  }
  out = QColor::fromRgbF(static_cast<float>(delinearize(std::clamp(rgb[0], 0.0, 1.0))),
                         static_cast<float>(delinearize(std::clamp(rgb[1], 0.0, 1.0))),
                         static_cast<float>(delinearize(std::clamp(rgb[2], 0.0, 1.0))));
  return true;
}

}  // namespace

TonalPalette TonalPalette::fromColor(const QColor& color) {
  const Lch lch = toLch(color);
  // Only hue and chroma are kept; the seed's lightness is dropped and each tone supplies its own.
  return {lch.h, lch.c};
}

QColor TonalPalette::tone(double tone) const {
  QColor out;
  // The fast path: the palette's full chroma already fits at this tone.
  if (fromLch({tone, chroma_, hue_}, out)) return out;
  // Keep hue and lightness; find the largest chroma the gamut allows.
  double lo = 0, hi = chroma_;
  // The fallback starts with the grey of the same tone and is kept unless some chroma fits.
  fromLch({tone, 0, hue_}, out);
  // Each round halves the interval between a chroma known to fit (lo) and one known not to fit
  // (hi). After 30 rounds a chroma of 48 is resolved to about 4.5e-8.
  for (int i = 0; i < 30; ++i) {
    const double mid = (lo + hi) / 2;
    QColor candidate;
    if (fromLch({tone, mid, hue_}, candidate)) {
      lo = mid;
      out = candidate;
    } else {
      hi = mid;
    }
  }
  return out;
}

ColorScheme ColorScheme::fromSeed(const QColor& seed) {
  const TonalPalette source = TonalPalette::fromColor(seed);
  const double h = source.hue();
  // The primary palette's chroma is raised to at least 48, so a greyish seed still gives a
  // colourful primary.
  const TonalPalette primary(h, std::max(48.0, source.chroma()));
  const TonalPalette secondary(h, 16);
  // The tertiary hue is rotated by 60 degrees and wrapped: a hue of 330 becomes 30.
  const TonalPalette tertiary(std::fmod(h + 60, 360), 24);
  const TonalPalette neutral(h, 4);
  const TonalPalette neutralVariant(h, 8);
  // The error palette ignores the seed and always uses hue 25 with chroma 84.
  const TonalPalette error(25, 84);

  ColorScheme s;
  s.primary = primary.tone(40);
  s.onPrimary = primary.tone(100);
  s.primaryContainer = primary.tone(90);
  s.onPrimaryContainer = primary.tone(10);
  s.secondary = secondary.tone(40);
  s.onSecondary = secondary.tone(100);
  s.secondaryContainer = secondary.tone(90);
  s.onSecondaryContainer = secondary.tone(10);
  s.tertiary = tertiary.tone(40);
  s.onTertiary = tertiary.tone(100);
  s.tertiaryContainer = tertiary.tone(90);
  s.onTertiaryContainer = tertiary.tone(10);
  s.error = error.tone(40);
  s.onError = error.tone(100);
  s.errorContainer = error.tone(90);
  s.onErrorContainer = error.tone(10);
  s.surface = neutral.tone(98);
  s.onSurface = neutral.tone(10);
  s.surfaceVariant = neutralVariant.tone(90);
  s.onSurfaceVariant = neutralVariant.tone(30);
  s.outline = neutralVariant.tone(50);
  s.outlineVariant = neutralVariant.tone(80);
  // Shadow and scrim are always black, whatever the seed.
  s.shadow = Qt::black;
  s.scrim = Qt::black;
  s.inverseSurface = neutral.tone(20);
  s.onInverseSurface = neutral.tone(95);
  s.inversePrimary = primary.tone(80);
  return s;
}

}  // namespace mirabo::engine
