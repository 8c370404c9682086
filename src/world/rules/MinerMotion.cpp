// The movement checks, gravity and landing of the frame step.
#include "world/rules/MinerMotion.h"

#include "world/rules/TileClasses.h"
#include "world/rules/TileIds.h"

#include <cmath>

namespace delvix {

namespace {

// Moves the miner by shifting the map container under a fixed screen centre, so container
// positions and tile positions convert into each other. A step first applies the steering
// unchecked, then takes back x or y where tiles around the stored player tile block it, noting a
// dig request on the way. Gravity runs last, on the corrected position. Nothing is kept between
// calls: the returned fall speed has to be fed into the next step.
bool isSolid(int gid) { return !isGidWalkable(gid); }

double fractionOf(double value, double* whole)
{
    return std::modf(value, whole);
}

} // namespace

stage::Vec2 tileCentreInContainer(TileCoord t, stage::Size tileSize, stage::Vec2 scale)
{
    const float w = tileSize.width * scale.x;
    const float h = tileSize.height * scale.y;
    // Rows count down while y counts up, hence the flip: row 149 lies lowest with its centre at h
    // / 2, row 0 has its centre at 149.5 h.
    return {w * static_cast<float>(t.x) + w / 2, h * static_cast<float>(kFixedMapRows - 1 - t.y) + h / 2};
}

stage::Vec2 containerPositionCentring(TileCoord t, stage::Vec2 screenCenter, stage::Size tileSize,
                                      stage::Vec2 scale)
{
    return screenCenter - tileCentreInContainer(t, tileSize, scale);
}

MinerSpot minerSpotFor(stage::Vec2 container, stage::Vec2 screenCenter, stage::Size tileSize,
                       stage::Vec2 scale)
{
    const stage::Vec2 local = screenCenter - container;
    const double fx = static_cast<double>(local.x) / static_cast<double>(tileSize.width * scale.x);
    // Undoes the flip of tileCentreInContainer: the centre of row 4 is 145.5 tile heights up, and
    // 150 - 145.5 = 4.5 gives row 4 with fraction 0.5.
    const double fy = kFixedMapRows - static_cast<double>(local.y) / static_cast<double>(tileSize.height * scale.y);
    MinerSpot spot;
    double wholeX = 0;
    double wholeY = 0;
    spot.fracX = fractionOf(fx, &wholeX);
    spot.fracY = fractionOf(fy, &wholeY);
    spot.tile = {static_cast<int>(wholeX), static_cast<int>(wholeY)};
    return spot;
}

MotionOutcome stepMinerMotion(const MineGrid& grid, const MotionInput& in)
{
    const auto gid = [&grid](int x, int y) { return grid.getGID(x, y, MineLayer::Game); };
    const int c = in.player.x;
    const int r = in.player.y;
    const int here = gid(c, r);
    const int below = gid(c, r + 1);
    const float dx = in.steer.dx;
    const float dy = in.steer.dy;
    const stage::Vec2 current = in.container;

    MotionOutcome out;
    out.fallSpeed = in.fallSpeed;
    float x = current.x;
    float y = current.y;
    if (std::fabs(dx) > 0.1F || std::fabs(dy) > 0.1F) {
        // The container moves against the steering: pushing right lowers x, pushing up lowers y.
        x -= in.designScale.x * kMinerSpeed * in.dt * dx;
        y -= in.designScale.y * kMinerSpeed * in.dt * dy;
    }
    const MinerSpot spot = minerSpotFor({x, y}, in.screenCenter, in.tileSize, in.containerScale);
    out.candidate = spot.tile;
    const double fracX = spot.fracX;
    const double fracY = spot.fracY;
    // The exact comparison works because a landing stores 0 itself, not a small remainder.
    const bool standing = in.fallSpeed == 0;

    if (dy > 0) {
        // In the lower half of the tile above a ladder the miner may still climb, until he reaches
        // its centre.
        const bool steppingOffLadderTop = below == tile::kLadder && fracY > 0.5;
        if (here != tile::kLadder && !steppingOffLadderTop) {
            y = current.y;
        }
        if (isSolid(gid(c, r - 1)) && fracY < 0.5) {
            y = current.y;
            if (dx == 0 && standing) {
                out.dig = DigRequest{{c, r - 1}, DigDirection::Up, Facing::Unchanged};
            }
        }
    }

    if (dy < 0) {
        if (isGidFloorLocked(here)) {
            y = current.y;
        }
        if (isSolid(below)) {
            const bool onLadder = here == tile::kLadder;
            if (!(onLadder && fracY < 0.5)) {
                y = current.y;
                // A ladder's foot holds the miner at its centre; digging down starts from open ground.
                if (!onLadder && dx == 0 && standing && fracX > 0.1 && fracX < 0.9) {
                    out.dig = DigRequest{{c, r + 1}, DigDirection::Down, Facing::Unchanged};
                }
            }
        }
    }

    // Sideways: `side` is -1 for left, +1 for right; the stop lies 0.3 of a tile before the wall.
    const auto checkSide = [&](int side) {
        const bool nearWall = side < 0 ? fracX < 0.3 : fracX > 0.7;
        if (isSolid(gid(c + side, r)) && nearWall) {
            x = current.x;
            if (dy == 0 && standing) {
                out.dig = DigRequest{{c + side, r}, DigDirection::Sideways, side < 0 ? Facing::Left : Facing::Right};
            }
        } else if (isSolid(below) || here == tile::kWalkway) {
            // Walking over solid ground or a walkway pins the miner to the row's centre height.
            y = in.aligned.y;
        }
        // Falling past a ledge: do not slide into the corner of the tile below the wall.
        if (in.fallSpeed > 0 && isSolid(gid(c + side, r + 1)) && nearWall && fracY > 0.55) {
            x = current.x;
        }
    };
    if (dx < 0) {
        checkSide(-1);
    }
    if (dx > 0) {
        checkSide(1);
    }

    const bool supported = isGidHoldingPlayer(here) || isSolid(below) || below == tile::kLadder;
    bool falls = !supported;
    // A smaller y means the miner is above the tile's centre, so he sinks until centred. Ladders
    // are left out, or gravity would pull against climbing.
    if (supported && here != tile::kLadder && below != tile::kLadder) {
        falls = y < in.aligned.y;
    }
    if (falls) {
        // Speed grows before it is applied: from rest with dt 0.06 it becomes 60, moving y by 3.6
        // times the scale.
        out.fallSpeed += kFallAcceleration * in.dt;
        y += in.dt * out.fallSpeed * in.designScale.y;
    } else if (out.fallSpeed != 0) {
        out.fatalLanding = out.fallSpeed > kFatalFallSpeed;
        if (here != tile::kLadder) {
            y = in.aligned.y;
        }
        out.fallSpeed = 0;
    }

    out.position = {x, y};
    return out;
}

} // namespace delvix
