/*
 * Draws each overlay card and emblem in code. Shapes and text are first collected as coverage in
 * masks, one mask per look, and PaintStyled then lays each mask onto the picture as shadow, glow
 * and ink. Paint order is stacking order, so dark backdrops go down first, wide halos next and the
 * sharp shapes last. Card positions are pixels in a 1280 by 720 frame with y growing downwards,
 * while the sigil scales from its radius and so serves both the large card and the small icons.
 */
#include "Cards.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Shapes.h"

namespace {

const double kPi = 3.14159265358979323846;

const Color kWhite = {1.0f, 1.0f, 1.0f};
const Color kBlack = {0.0f, 0.0f, 0.0f};
const Color kRose = {1.0f, 0.42f, 0.58f};
const Color kGold = {1.0f, 0.74f, 0.45f};
const Color kEmber = {1.0f, 0.45f, 0.18f};
const Color kTeal = {0.45f, 0.86f, 1.0f};
const Color kPink = {1.0f, 0.48f, 0.76f};

enum class Align { Left, Centre, Right };

// Lit ink: a dark shadow under a coloured glow under the shape itself.
struct Style {
    Color ink;
    Color glow;
    int glowRadius;
    float glowOpacity;
    // Initialisers that stop after glowOpacity get fully opaque ink.
    float inkOpacity = 1.0f;
};

void PaintStyled(Picture& picture, const Mask& shape, const Style& style) {
    // The shadow's blur follows the glow's but is tighter for radii above 4: a glow radius of 16
    // gives a shadow radius of 10. It goes down first so that the glow tints it.
    picture.Paint(shape.Blurred(style.glowRadius / 2 + 2), kBlack, 0.55f);
    picture.Paint(shape.Blurred(style.glowRadius), style.glow, style.glowOpacity);
    picture.Paint(shape, style.ink, style.inkOpacity);
}

void DrawText(Mask& mask, const Font& font, const std::string& text, double x, double baseline, double size,
              double tracking, Align align) {
    double width = font.Width(text, size, tracking);
    // x means the left end, the middle or the right end of the text depending on align: text 200
    // wide centred on 640 starts at 540. The width must be measured with the size and tracking
    // used for drawing, or the alignment drifts.
    double left = align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
    font.Draw(mask, text, left, baseline, size, tracking);
}

// A thin horizontal rule that fades out towards both ends.
void DrawFadingRule(Mask& mask, double left, double right, double y, double width) {
    // The line is drawn at full strength and then scaled down pixel by pixel. Anything already in
    // the mask within this box fades too, so rules sharing a mask must lie apart.
    DrawLine(mask, {left, y}, {right, y}, width);
    double centre = (left + right) / 2, half = (right - left) / 2;
    for (int py = static_cast<int>(y - width - 2); py <= static_cast<int>(y + width + 2); ++py)
        for (int px = static_cast<int>(left) - 2; px <= static_cast<int>(right) + 2; ++px) {
            double t = std::fabs(px + 0.5 - centre) / half;
            // t is 0 at the centre and 1 at either end. The inner 40% keep full strength; at t =
            // 0.7 fade is 0.5, which squares to 0.25.
            double fade = t < 0.4 ? 1.0 : std::max(0.0, 1 - (t - 0.4) / 0.6);
            if (px >= 0 && py >= 0 && px < mask.Width() && py < mask.Height())
                mask.Scale(px, py, static_cast<float>(fade * fade));
        }
}

// A soft dark patch that keeps light text legible over a bright scene.
void PaintBackdrop(Picture& picture, Point topLeft, Point bottomRight, int softness, float opacity) {
    Mask patch(picture.Width(), picture.Height());
    FillRectangle(patch, topLeft, bottomRight);
    picture.Paint(patch.Blurred(softness), kBlack, opacity);
}

std::vector<Point> RegularPolygon(Point centre, double radius, int corners, double startDegrees) {
    std::vector<Point> points;
    // Runs one step past the last corner, repeating the first point so that a polyline through the
    // points closes.
    for (int i = 0; i <= corners; ++i) {
        double angle = (startDegrees + 360.0 * i / corners) * kPi / 180;
        // y is subtracted because picture rows grow downwards while angles turn anticlockwise.
        points.push_back({centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle)});
    }
    return points;
}

// The clock of rows around the emblem: 64 marks, every eighth one longer.
void DrawRowClock(Mask& mask, Point centre, double inner, double outer) {
    for (int i = 0; i < 64; ++i) {
        // Mark 0 is at the top and the marks run clockwise, 5.625 degrees apart, so mark 16 points
        // right.
        double angle = (90 - i * 360.0 / 64) * kPi / 180;
        bool beat = i % 8 == 0;
        double from = beat ? inner - 10 : inner;
        Point a = {centre.x + from * std::cos(angle), centre.y - from * std::sin(angle)};
        Point b = {centre.x + outer * std::cos(angle), centre.y - outer * std::sin(angle)};
        DrawLine(mask, a, b, beat ? 2.6 : 1.2);
    }
}

// A sun setting into the sea inside rings: a triangle standing on the
// horizon, the sun's half disc on it and its reflection below, at any scale.
void DrawSigil(Mask& strong, Mask& faint, Point centre, double radius) {
    // All coordinates below are laid out for a radius of 210 and scaled from there.
    double scale = radius / 210;
    auto at = [&](double x, double y) { return Point{centre.x + x * scale, centre.y + y * scale}; };
    // The constant part keeps strokes visible at small scales: at radius 54 thin is still about
    // 0.6 pixels, against 1.5 at radius 210.
    double thin = 1.2 * scale + 0.3, thick = 2.4 * scale + 0.4;
    DrawRing(strong, centre, radius, thick);
    DrawRing(faint, centre, 170 * scale, thin);
    // With its first corner at the top, a triangle of radius 150 has its base 75 below the centre,
    // exactly on the horizon drawn next.
    DrawPolyline(strong, RegularPolygon(centre, 150 * scale, 3, 90), thick);
    // Half the length of the horizon where it meets the ring of radius 170, about 152.6, so the
    // line ends on that ring.
    double halfChord = std::sqrt(170.0 * 170.0 - 75.0 * 75.0);
    DrawLine(strong, at(-halfChord, 75), at(halfChord, 75), thin * 1.4);
    for (double sunRadius : {52.0, 36.0, 20.0}) DrawArc(strong, at(0, 75), sunRadius * scale, thin * 1.4, 0, 180);
    // Each pair is a depth below the centre and a half width; the lines shorten as they move away
    // from the horizon at 75.
    const double reflections[][2] = {{98, 64}, {118, 42}, {138, 22}};
    for (const auto& line : reflections) DrawLine(faint, at(-line[1], line[0]), at(line[1], line[0]), thick);
}

// The three credit icons, each about `size` pixels square with its top left
// corner at `at`.
void DrawBracketsIcon(Mask& mask, Point at, double size) {
    // Points are fractions of the icon's size, but stroke widths here are fixed in pixels and do
    // not scale with it.
    double s = size;
    DrawPolyline(mask, {{at.x + 0.32 * s, at.y + 0.12 * s}, {at.x + 0.05 * s, at.y + 0.5 * s}, {at.x + 0.32 * s, at.y + 0.88 * s}}, 2.4);
    DrawPolyline(mask, {{at.x + 0.68 * s, at.y + 0.12 * s}, {at.x + 0.95 * s, at.y + 0.5 * s}, {at.x + 0.68 * s, at.y + 0.88 * s}}, 2.4);
    DrawLine(mask, {at.x + 0.58 * s, at.y + 0.05 * s}, {at.x + 0.42 * s, at.y + 0.95 * s}, 2.0);
}

void DrawWaveIcon(Mask& mask, Point at, double size) {
    std::vector<Point> wave;
    for (int i = 0; i <= 80; ++i) {
        double t = i / 80.0;
        double envelope = std::sin(t * kPi);
        // Three sine cycles swell and die away under half a sine arch, so both ends rest on the
        // middle line. The icon is 1.6 times as wide as size, which CreditCard allows for when
        // aligning it.
        wave.push_back({at.x + t * size * 1.6, at.y + size * (0.5 - 0.42 * envelope * std::sin(t * 6 * kPi))});
    }
    DrawPolyline(mask, wave, 2.2);
}

void DrawSphereIcon(Mask& mask, Point at, double size) {
    Point centre = {at.x + size / 2, at.y + size / 2};
    double radius = size / 2;
    DrawRing(mask, centre, radius, 2.2);
    // Meridians and parallels of a wire sphere, as flattened ellipses.
    for (double squash : {0.35, 0.75}) {
        std::vector<Point> meridian, parallel;
        // Step 72 lands on step 0 again and closes each ellipse.
        for (int i = 0; i <= 72; ++i) {
            double a = i * 2 * kPi / 72;
            meridian.push_back({centre.x + radius * squash * std::cos(a), centre.y + radius * std::sin(a)});
            parallel.push_back({centre.x + radius * std::cos(a), centre.y + radius * squash * std::sin(a)});
        }
        DrawPolyline(mask, meridian, 1.3);
        DrawPolyline(mask, parallel, 1.3);
    }
}

enum class Icon { Brackets, Wave, Sphere };

struct Credit {
    std::string role;    // small capitals above the name
    std::string name;    // the credited team
    std::string detail;  // one line of what they made
    Icon icon;
    Color accent;
};

// A credit block: icon, role, name and detail, with an accent bar on the
// side it is aligned to. `top` is the top of the block.
Picture CreditCard(const Fonts& fonts, const Credit& credit, Align align, double edge, double top) {
    Picture card(kCardWidth, kCardHeight);
    const double nameSize = 64, iconSize = 34;
    // Only the name is measured, with a floor of 420 so that a short name still gets a backdrop
    // wide enough for the block.
    double width = std::max(fonts.bold.Width(credit.name, nameSize, 1), 420.0);
    // Points from the edge into the block: the text starts 28 pixels inside the accent bar, at 118
    // for a left edge of 90 and at 1162 for a right edge of 1190.
    double direction = align == Align::Left ? 1 : -1;
    double textEdge = edge + direction * 28;
    double blockLeft = align == Align::Left ? edge : edge - width - 28;
    PaintBackdrop(card, {blockLeft - 20, top - 10}, {blockLeft + width + 50, top + 190}, 40, 0.38f);

    Mask accent(kCardWidth, kCardHeight), text(kCardWidth, kCardHeight), detail(kCardWidth, kCardHeight);
    DrawLine(accent, {edge, top + 6}, {edge, top + 176}, 2.5);
    // Icons are placed by their top left corner, so on the right the icon's own width is taken
    // off: a wave of size 34 is 54.4 wide and starts at 1107.6 when textEdge is 1162.
    Point iconAt = {align == Align::Left ? textEdge : textEdge - iconSize * (credit.icon == Icon::Wave ? 1.6 : 1.0), top};
    if (credit.icon == Icon::Brackets) DrawBracketsIcon(accent, iconAt, iconSize);
    if (credit.icon == Icon::Wave) DrawWaveIcon(accent, iconAt, iconSize);
    if (credit.icon == Icon::Sphere) DrawSphereIcon(accent, iconAt, iconSize);
    // The role shares the mask of the bar and icon, so all three get the accent colour in one
    // pass.
    DrawText(accent, fonts.bold, credit.role, textEdge, top + 78, 19, 9, align);
    DrawText(text, fonts.bold, credit.name, textEdge, top + 142, nameSize, 1, align);
    DrawText(detail, fonts.regular, credit.detail, textEdge, top + 176, 20, 2.5, align);

    PaintStyled(card, accent, {credit.accent, credit.accent, 10, 0.75f});
    PaintStyled(card, text, {kWhite, credit.accent, 16, 0.55f});
    PaintStyled(card, detail, {kWhite, credit.accent, 8, 0.25f, 0.8f});
    return card;
}

}  // namespace

// Stacks a blurred dark band, a wide ember halo and then the lit title, rules and captions. The
// two rules frame the name above and below, and the captions sit outside them.
Picture TitleCard(const Fonts& fonts) {
    Picture card(kCardWidth, kCardHeight);
    PaintBackdrop(card, {0, 250}, {kCardWidth, 480}, 70, 0.5f);

    Mask title(kCardWidth, kCardHeight), lines(kCardWidth, kCardHeight), captions(kCardWidth, kCardHeight);
    DrawText(title, fonts.bold, "hi mom", 640, 410, 176, 4, Align::Centre);
    DrawText(captions, fonts.bold, "THE ENGINE TEAM PRESENTS", 640, 238, 18, 9, Align::Centre);
    DrawText(captions, fonts.regular, "REAL-TIME  \u00b7  140 BPM  \u00b7  33 SECONDS", 640, 492, 18, 6, Align::Centre);
    DrawFadingRule(lines, 330, 950, 266, 1.4);
    DrawFadingRule(lines, 330, 950, 452, 1.4);

    // This broad halo must precede PaintStyled, or it would wash over the white letters.
    card.Paint(title.Blurred(60), kEmber, 0.45f);
    PaintStyled(card, title, {kWhite, kRose, 20, 0.95f});
    PaintStyled(card, lines, {kGold, kGold, 6, 0.8f});
    PaintStyled(card, captions, {kWhite, kRose, 8, 0.4f, 0.9f});
    return card;
}

// Puts the sigil and row clock over a soft dark disc, with the name and row range below on a patch
// of their own.
Picture EmblemCard(const Fonts& fonts) {
    Picture card(kCardWidth, kCardHeight);
    const Point centre = {640, 320};
    Mask backdrop(kCardWidth, kCardHeight);
    // The disc's radius exceeds the outer ring's 210, so the ring still lies on darkened ground
    // after the blur.
    FillCircle(backdrop, centre, 240);
    card.Paint(backdrop.Blurred(40), kBlack, 0.4f);
    PaintBackdrop(card, {470, 575}, {810, 668}, 30, 0.35f);

    Mask strong(kCardWidth, kCardHeight), faint(kCardWidth, kCardHeight), text(kCardWidth, kCardHeight);
    DrawSigil(strong, faint, centre, 210);
    // From 174 or 184 out to 198, the marks fit between the sigil's rings at 170 and 210.
    DrawRowClock(faint, centre, 184, 198);
    DrawText(text, fonts.bold, "hi mom", 640, 618, 48, 6, Align::Centre);
    DrawText(text, fonts.regular, "ROW 000  \u2014  ROW 616", 640, 656, 16, 7, Align::Centre);

    card.Paint(strong.Blurred(36), kEmber, 0.5f);
    // The faint mask goes first so that the strong lines stay on top where the two cross.
    PaintStyled(card, faint, {kGold, kEmber, 8, 0.6f, 0.8f});
    PaintStyled(card, strong, {kGold, kEmber, 12, 0.9f});
    PaintStyled(card, text, {kWhite, kRose, 12, 0.6f});
    return card;
}

Picture CodeCard(const Fonts& fonts) {
    return CreditCard(fonts, {"CODE", "the engine team", "c++17  \u00b7  opengl  \u00b7  one shader per pixel", Icon::Brackets, kTeal},
                      Align::Left, 90, 440);
}

// The right edge of 1190 mirrors the left edge of 90 on the other credit cards.
Picture MusicCard(const Fonts& fonts) {
    return CreditCard(fonts, {"MUSIC", "the synth room", "oscillators and filters  \u00b7  140 bpm", Icon::Wave, kPink},
                      Align::Right, 1190, 440);
}

Picture GraphicsCard(const Fonts& fonts) {
    return CreditCard(fonts, {"GRAPHICS", "the pixel crew", "raymarched distance fields  \u00b7  live", Icon::Sphere, kGold},
                      Align::Left, 90, 80);
}

namespace {

const Color kNight = {0.06f, 0.03f, 0.11f};

// The emblem in gold with its ember glow, over a night-coloured backdrop,
// `size` pixels square.
Picture EmblemOn(const Mask& backdrop) {
    // Only the width is read, so the backdrop must be square.
    const int size = backdrop.Width();
    Picture picture(size, size);
    Mask strong(size, size), faint(size, size);
    picture.Paint(backdrop, kNight);
    // Keeps the large card's proportions at any size: 128 pixels give a radius of 54, leaving 10
    // pixels of margin.
    DrawSigil(strong, faint, {size / 2.0, size / 2.0}, size * 54.0 / 128);
    // Below 32 pixels the division gives 0, so the blur radius is held at 1 to keep some glow.
    picture.Paint(strong.Blurred(std::max(1, size / 32)), kEmber, 0.8f);
    picture.Paint(faint, kGold, 0.7f);
    picture.Paint(strong, kGold);
    return picture;
}

}  // namespace

// A mask filled to its corners makes the night colour cover the whole square.
Picture SmallEmblem() {
    const int size = 128;
    Mask whole(size, size);
    FillRectangle(whole, {0, 0}, {size, size});
    return EmblemOn(whole);
}

// The disc touches all four sides, so only the corners stay uncovered, at whatever size is asked
// for.
Picture IconEmblem(int size) {
    Mask disc(size, size);
    FillCircle(disc, {size / 2.0, size / 2.0}, size / 2.0);
    return EmblemOn(disc);
}
