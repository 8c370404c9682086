// The miner's animation cycles and the end of a pick stroke.
#include "world/rules/MinerAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace delvix;

namespace {

// Starts at frame 0 and feeds each step's nextFrame into the next one. Stroke ends are added to
// *strokeEnds, so the caller must pass a valid pointer to a counter set to zero.
std::vector<std::string> framesShown(AnimationKind kind, int steps, int* strokeEnds)
{
    std::vector<std::string> shown;
    int frame = 0;
    for (int i = 0; i < steps; ++i) {
        const AnimationStep s = stepMinerAnimation(kind, frame);
        shown.emplace_back(s.frame);
        *strokeEnds += s.strokeEnded ? 1 : 0;
        frame = s.nextFrame;
    }
    return shown;
}

} // namespace

TEST(MinerAnimation, EachKindCyclesThroughItsFramesAndOnlyTheLastPickFrameEndsAStroke)
{
    struct Case {
        AnimationKind kind;
        std::vector<std::string> frames;
        int strokeEnds;
    };
    // Seven steps take each kind past its wrap. Idle swings back through idle102 and repeats after
    // four steps, while walk and pick repeat after six, so the pick run meets its last frame just
    // once.
    const Case cases[] = {
        {AnimationKind::Idle,
         {"idle101.png", "idle102.png", "idle103.png", "idle102.png", "idle101.png", "idle102.png", "idle103.png"},
         0},
        {AnimationKind::Walk,
         {"walk100.png", "walk101.png", "walk102.png", "walk103.png", "walk104.png", "walk105.png", "walk100.png"},
         0},
        {AnimationKind::Pick,
         {"pick001.png", "pick002.png", "pick003.png", "pick004.png", "pick005.png", "pick006.png", "pick001.png"},
         1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.kind));
        int ends = 0;
        EXPECT_EQ(framesShown(k.kind, 7, &ends), k.frames);
        EXPECT_EQ(ends, k.strokeEnds);
    }
}

TEST(MinerAnimation, AFramePastTheCycleShowsItsFirst)
{
    // Idle has four steps, 0 to 3. Index 5 restarts at the first rather than wrapping by
    // remainder, which would give 5 % 4 = 1 and show idle102.
    const AnimationStep s = stepMinerAnimation(AnimationKind::Idle, 5);
    EXPECT_EQ(s.frame, "idle101.png");
    EXPECT_EQ(s.nextFrame, 1);
    EXPECT_EQ(stepMinerAnimation(AnimationKind::Pick, -3).frame, "pick001.png");
}
