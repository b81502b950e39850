// The eight activity tiles of the home page, in grid order.
#pragma once

#include <array>

#include <QString>

namespace mirabo::app {

struct MenuCard {
  const char* label;       // accessibility label; not drawn
  const char* imageAsset;  // the tile picture in the asset set
  const char* lessonPath;  // its first segment is the content pack's id
};

inline constexpr std::array<MenuCard, 8> kMenuCards{{
    {"Flashcards", "assets/card1.png", "flashcards/index.html"},
    {"Learning Books", "assets/card2.png", "learning/index.html"},
    {"Poster Learning", "assets/card3.png", "poster/index.html"},
    {"Coloring Books", "assets/card4.png", "coloring/index.html"},
    {"Kids Songs", "assets/card5.png", "songs/index.html"},
    {"Kids Stories", "assets/card6.png", "stories/index.html"},
    {"Card 7", "assets/card7.png", "writing/index.html"},
    {"Card 8", "assets/card8.png", "quiz_game/index.html"},
}};

}  // namespace mirabo::app
