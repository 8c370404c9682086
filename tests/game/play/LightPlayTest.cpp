// The lamp in a real game scene: the fog it lifts at each level, and the darkness that fades
// in once underground while the light pulses.
#include "PlayFixture.h"

#include "world/rules/TileIds.h"

#include "stage/scene/Sprite.h"

using namespace delvix;
using playtest::PlayTest;

namespace {

// Each case lays fresh fog over a block of cells, has the game lift some of it and counts the
// cells whose fog gid has become 0. The block must stay larger than the widest lamp rectangle
// tested, or the count could not tell an overreaching lamp.
class LightPlay : public PlayTest {
protected:
    // Covers 15 by 11 cells, 165 in all, and marks them underground. Calling it again closes
    // whatever an earlier case opened.
    void fogAround(int cx, int cy)
    {
        for (int y = cy - 5; y <= cy + 5; ++y)
            for (int x = cx - 7; x <= cx + 7; ++x) {
                game_->setGID(1, x, y, "fog");
                game_->setGID(playtest::kUnder, x, y, "background");
            }
    }
    int revealedCells(int cx, int cy) const
    {
        int n = 0;
        for (int y = cy - 5; y <= cy + 5; ++y)
            for (int x = cx - 7; x <= cx + 7; ++x)
                n += game_->getGID(x, y, "fog") == 0 ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(LightPlay, TheLampLiftsItsLevelsRectangleAroundTheMiner)
{
    // Corners are inclusive: level 1 spans 47..53 by 99..101, so 7 * 3 = 21 cells, and level 5
    // spans 11 * 7 = 77.
    const struct {
        int level;
        int x0, y0, x1, y1;
    } cases[] = {{1, 47, 99, 53, 101}, {5, 45, 97, 55, 103}};
    for (const auto& c : cases) {
        fogAround(50, 100);
        game_->block().lampLevel = c.level;
        game_->revealMap(50, 100, true);
        EXPECT_EQ(revealedCells(50, 100), (c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1)) << "lamp " << c.level;
        for (int y : {c.y0, c.y1})
            for (int x : {c.x0, c.x1})
                EXPECT_EQ(game_->getGID(x, y, "fog"), 0) << "lamp " << c.level << " at " << x << "," << y;
        // The area and the four corners fix the size and place; these neighbours just outside
        // catch a rectangle that is shifted or too large.
        EXPECT_EQ(game_->getGID(c.x0 - 1, 100, "fog"), 1) << "lamp " << c.level;
        EXPECT_EQ(game_->getGID(50, c.y1 + 1, "fog"), 1) << "lamp " << c.level;
    }
    EXPECT_EQ(message(), "") << "the lamp says nothing";
}

TEST_F(LightPlay, AMapOnTheSurfaceRevealsNothingAndSaysNothing)
{
    fogAround(50, 100);
    // One cell becomes surface while the other 164 stay underground, so a count of 0 shows that
    // the centre tile decides for the whole reveal.
    game_->setGID(0, 50, 100, "background");
    game_->revealMap(50, 100, false);
    EXPECT_EQ(revealedCells(50, 100), 0);
    EXPECT_EQ(message(), "");
}

TEST_F(LightPlay, TheDarknessFadesInOnceUndergroundAndOutOnceAboveWhileTheLightPulses)
{
    stage::Sprite* light = game_->lightSprite();
    ASSERT_NE(light, nullptr);
    setColumn(40, 30, {13});
    placeMiner(40, 30);  // entering the tile starts the fade
    step(14);
    const int halfway = light->getOpacity();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 255);
    game_->updateLight(false);  // a fade under way is not restarted
    step(20);
    EXPECT_EQ(light->getOpacity(), 255);
    for (const auto& cover : light->getChildren())
        EXPECT_EQ(cover->getOpacity(), 255);

    // The pulse swings the mask between 0.95 and 1.05 of the lamp's scale.
    const float s = (1.0F + 1.0F) / 2 * 1.7F;
    // Here s is 1.7, so the extremes should lie near 1.615 and 1.785. Sampling once a frame can
    // miss the exact turning point, hence the 0.02 tolerance.
    float lo = 1e9F;
    float hi = 0;
    for (int i = 0; i < 90; ++i) {
        step(1);
        lo = std::min(lo, light->getScaleX());
        hi = std::max(hi, light->getScaleX());
    }
    EXPECT_NEAR(lo, 0.95F * s, 0.02F);
    EXPECT_NEAR(hi, 1.05F * s, 0.02F);

    game_->setGID(0, 40, 30, "background");
    // No frame is stepped after this call, so the opacity must drop to 0 within it.
    game_->updateLight(true);
    EXPECT_EQ(light->getOpacity(), 0);
}
