#include <gtest/gtest.h>

#include <mirabo/engine/theme.h>

namespace mirabo::engine {
namespace {

// Lightness of a colour as L* (0 black, 100 white).
double lightness(const QColor& c) {
  auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const double y = 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
  return y > 216.0 / 24389.0 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27.0;
}

TEST(Theme, SchemeFromTheTealSeedKeepsHueAndTones) {
  const QColor seed = QColor::fromRgba(0xFF2AA7A5);
  const ColorScheme s = ColorScheme::fromSeed(seed);
  const double seedHue = TonalPalette::fromColor(seed).hue();

  const struct {
    QColor color;
    double tone;
  } tones[] = {{s.primary, 40}, {s.onPrimary, 100}, {s.primaryContainer, 90}, {s.onPrimaryContainer, 10},
               {s.surface, 98}, {s.onSurface, 10},  {s.outline, 50},          {s.inversePrimary, 80}};
  for (const auto& t : tones) EXPECT_NEAR(lightness(t.color), t.tone, 1.0) << t.color.name().toStdString();

  EXPECT_NEAR(TonalPalette::fromColor(s.primary).hue(), seedHue, 3.0);
  EXPECT_NEAR(TonalPalette::fromColor(s.primaryContainer).hue(), seedHue, 3.0);
  // Teal stays teal: green and blue outweigh red in the primary colour.
  EXPECT_GT(s.primary.green(), s.primary.red());
  EXPECT_GT(s.primary.blue(), s.primary.red());
  // Neutral surfaces carry only a trace of the hue.
  EXPECT_LT(TonalPalette::fromColor(s.surface).chroma(), 6.0);
}

TEST(Theme, OutOfGamutTonesKeepTheirLightness) {
  const TonalPalette vivid(140, 150);  // far more chroma than sRGB holds at any tone
  for (double tone : {5.0, 50.0, 95.0}) EXPECT_NEAR(lightness(vivid.tone(tone)), tone, 1.0);
}

}  // namespace
}  // namespace mirabo::engine
