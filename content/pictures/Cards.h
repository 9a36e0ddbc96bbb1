// The overlay cards that the production lays over its scene, and the small
// picture it loads: each is drawn here from text and shapes.
#pragma once

#include "Font.h"
#include "Picture.h"

struct Fonts {
    Font regular;
    Font bold;
};

constexpr int kCardWidth = 1280;
constexpr int kCardHeight = 720;

// The title card: the production's name, "hi mom", centred.
Picture TitleCard(const Fonts& fonts);

// An emblem: a sun setting into the sea inside rings, with the row clock around it.
Picture EmblemCard(const Fonts& fonts);

// Credit cards for the code, the music and the graphics.
Picture CodeCard(const Fonts& fonts);
Picture MusicCard(const Fonts& fonts);
Picture GraphicsCard(const Fonts& fonts);

// A small opaque picture, the emblem in miniature.
Picture SmallEmblem();

// The emblem on a round night-coloured disc, `size` pixels square, clear
// around the disc: the executable's icon.
Picture IconEmblem(int size);
