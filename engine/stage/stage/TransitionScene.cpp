/*
 * Shows the change from one scene to another by drawing both, moved, scaled, clipped or darkened
 * according to the elapsed share of the duration. The stage sets the outgoing scene, enters the
 * transition, advances it every frame and, once it is done, takes the incoming scene back through
 * handOver before calling onExit. Drawing goes from visit through a table indexed by kind to a
 * free function that works from a Frame alone and keeps no state between frames.
 */
#include "stage/stage/TransitionScene.h"

#include "stage/base/Log.h"
#include "stage/render/RenderContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace stage {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Two parabolas that meet at the middle: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875, so
// motion starts and ends slowly.
float easeInOut(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

/// Scale, then rotate (clockwise degrees), about the screen's centre, then move by `offset`.
AffineTransform aroundCentre(Size screen, float sx, float sy, float degrees = 0, Vec2 offset = {})
{
    const Vec2 c(screen.width / 2, screen.height / 2);
    // The last transform in the chain acts on a point first: the centre is brought to the origin,
    // scaled and rotated there, then put back with the offset added.
    return AffineTransform::translation(c.x + offset.x, c.y + offset.y)
        .concat(AffineTransform::rotationDegrees(degrees))
        .concat(AffineTransform::scale(sx, sy))
        .concat(AffineTransform::translation(-c.x, -c.y));
}

AffineTransform moved(float x, float y) { return AffineTransform::translation(x, y); }

/// A flip about the diagonal seen edge-on: squashed across the 45 degree line.
AffineTransform diagonalSquash(Size screen, float k, float zoom)
{
    const Vec2 c(screen.width / 2, screen.height / 2);
    // Turning by 45 degrees lays the diagonal along an axis, so a plain x scale squashes across
    // it, and the turn is then undone. With k = 1 the two turns cancel and just the zoom is left.
    return AffineTransform::translation(c.x, c.y)
        .concat(AffineTransform::scale(zoom, zoom))
        .concat(AffineTransform::rotationDegrees(-45))
        .concat(AffineTransform::scale(k, 1))
        .concat(AffineTransform::rotationDegrees(45))
        .concat(AffineTransform::translation(-c.x, -c.y));
}

struct Frame {
    RenderContext& ctx;
    Scene* out;
    Scene* in;
    Size screen;
    float p;  // progress 0..1

    void drawOut(const AffineTransform& m, std::uint8_t opacity = 255) const
    {
        if (out) out->visit(ctx, m, opacity);
    }
    void drawIn(const AffineTransform& m, std::uint8_t opacity = 255) const
    {
        if (in) in->visit(ctx, m, opacity);
    }
    void blackOver(float alpha) const
    {
        // Clamping comes before the cast because converting a float outside the target's range to
        // an integer is undefined. Half darkness gives 127.
        const auto a = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255);
        if (a == 0) return;
        ctx.batch().addRect(nullptr, BlendMode::Alpha, ctx.worldToPixels(), {0, 0, screen.width, screen.height}, {},
                            {0, 0, 0, a});
    }
    /// The first half shows the old scene going edge-on, the second the new one coming back.
    template <class Squash>
    void flip(Squash squash) const
    {
        // The factor falls from 1 at the start to 0 at p = 0.5 and climbs back to 1. The scenes
        // are swapped where the picture has no width, so the change is not seen.
        const float k = std::abs(std::cos(kPi * p));
        if (p < 0.5f) drawOut(squash(k));
        else drawIn(squash(k));
    }
};

using DrawStep = void (*)(const Frame&);

// The kind is stored beside its function so that the table's order can be checked at compile time.
struct TransitionRecord {
    TransitionKind kind;
    DrawStep draw;
};

void drawFade(const Frame& f)
{
    if (f.p < 0.5f) f.drawOut({});
    else f.drawIn({});
    // Darkness is 0 at p = 0, 0.5 at 0.25 and 1 at 0.5, then falls again; the scenes swap under
    // full black.
    f.blackOver(1 - std::abs(2 * f.p - 1));
}

void drawSplitColumns(const Frame& f)
{
    constexpr int kColumns = 3;
    f.drawIn({});
    const float shift = f.screen.height * easeInOut(f.p);
    const float w = f.screen.width / kColumns;
    for (int i = 0; i < kColumns; ++i) {
        const Rect column(w * static_cast<float>(i), 0, w, f.screen.height);
        // The whole old scene is drawn once per column, and the clip lets just that strip of it
        // through.
        f.ctx.setClip(&column);
        f.drawOut(moved(0, i % 2 == 0 ? shift : -shift));
    }
    // Without this, whatever is drawn next would stay clipped to the last column.
    f.ctx.setClip(nullptr);
}

void drawFlipAngular(const Frame& f) { f.flip([&](float k) { return diagonalSquash(f.screen, k, 1); }); }
void drawFlipX(const Frame& f) { f.flip([&](float k) { return aroundCentre(f.screen, 1, k); }); }
void drawFlipY(const Frame& f) { f.flip([&](float k) { return aroundCentre(f.screen, k, 1); }); }

void drawJumpZoom(const Frame& f)
{
    constexpr float kSmall = 0.5f;
    const float third = 1.0f / 3;
    if (f.p < third) {
        // Shrinks from full size to kSmall over the first third: at p = 1/6 the scale is 0.75.
        const float s = 1 - (1 - kSmall) * (f.p / third);
        f.drawOut(aroundCentre(f.screen, s, s));
    } else if (f.p < 2 * third) {
        const float t = (f.p - third) / third;
        // Both scenes use the same hop, highest at t = 0.5 with a quarter of the screen height,
        // and stay one screen width apart as they move left.
        const float hop = f.screen.height / 4 * std::sin(kPi * t);
        f.drawOut(aroundCentre(f.screen, kSmall, kSmall, 0, {-f.screen.width * t, hop}));
        f.drawIn(aroundCentre(f.screen, kSmall, kSmall, 0, {f.screen.width * (1 - t), hop}));
    } else {
        const float s = kSmall + (1 - kSmall) * ((f.p - 2 * third) / third);
        f.drawIn(aroundCentre(f.screen, s, s));
    }
}

void drawMoveInBottom(const Frame& f)
{
    f.drawOut({});
    f.drawIn(moved(0, -f.screen.height * (1 - easeInOut(f.p))));
}

void drawMoveInLeft(const Frame& f)
{
    f.drawOut({});
    f.drawIn(moved(-f.screen.width * (1 - easeInOut(f.p)), 0));
}

void drawRotateZoom(const Frame& f)
{
    if (f.p < 0.5f) {
        const float t = f.p * 2;
        f.drawOut(aroundCentre(f.screen, 1 - t, 1 - t, 360 * t));
    } else {
        const float t = f.p * 2 - 1;
        // Spins up to the upright position: at p = 0.75, t is 0.5, giving half size at -180
        // degrees, and at p = 1 the scene is full size and unturned.
        f.drawIn(aroundCentre(f.screen, t, t, -360 * (1 - t)));
    }
}

void drawShrinkGrow(const Frame& f)
{
    const float t = easeInOut(f.p);
    f.drawOut(aroundCentre(f.screen, 1 - t, 1 - t));
    f.drawIn(aroundCentre(f.screen, t, t));
}

void drawSlideInBottom(const Frame& f)
{
    const float t = easeInOut(f.p);
    // Both moves share t, so the old scene's bottom edge and the new scene's top edge stay
    // together at height * t.
    f.drawOut(moved(0, f.screen.height * t));
    f.drawIn(moved(0, -f.screen.height * (1 - t)));
}

// Full size at both ends and half size at p = 0.5, the moment when flip swaps the scenes.
float zoomOf(float p) { return 1 - 0.5f * std::sin(kPi * p); }

void drawZoomFlipAngular(const Frame& f)
{
    f.flip([&](float k) { return diagonalSquash(f.screen, k, zoomOf(f.p)); });
}

void drawZoomFlipX(const Frame& f)
{
    f.flip([&](float k) { return aroundCentre(f.screen, zoomOf(f.p), zoomOf(f.p) * k); });
}

constexpr std::array<TransitionRecord, kTransitionKindCount> kTransitions{{
    {TransitionKind::Fade, drawFade},
    {TransitionKind::SplitColumns, drawSplitColumns},
    {TransitionKind::FlipAngular, drawFlipAngular},
    {TransitionKind::FlipX, drawFlipX},
    {TransitionKind::FlipY, drawFlipY},
    {TransitionKind::JumpZoom, drawJumpZoom},
    {TransitionKind::MoveInBottom, drawMoveInBottom},
    {TransitionKind::MoveInLeft, drawMoveInLeft},
    {TransitionKind::RotateZoom, drawRotateZoom},
    {TransitionKind::ShrinkGrow, drawShrinkGrow},
    {TransitionKind::SlideInBottom, drawSlideInBottom},
    {TransitionKind::ZoomFlipAngular, drawZoomFlipAngular},
    {TransitionKind::ZoomFlipX, drawZoomFlipX},
}};

// visit indexes the table directly with the kind, so an entry out of enum order would play the
// wrong transition; this stops the build instead.
static_assert([] {
    for (std::size_t i = 0; i < kTransitions.size(); ++i)
        if (static_cast<std::size_t>(kTransitions[i].kind) != i) return false;
    return true;
}(), "the table is indexed by kind");

} // namespace

RefPtr<TransitionScene> TransitionScene::create(TransitionKind kind, float duration, RefPtr<Scene> incoming)
{
    if (!incoming) {
        log("TransitionScene: no scene to go to");
        return {};
    }
    return makeRef<TransitionScene>(kind, duration, std::move(incoming));
}

TransitionScene::TransitionScene(TransitionKind kind, float duration, RefPtr<Scene> incoming)
    : kind_(kind), duration_(std::max(duration, 0.0f)), in_(std::move(incoming))
{
}

float TransitionScene::progress() const
{
    // Returning early avoids dividing by a zero duration; such a transition counts as finished at
    // once.
    if (duration_ <= 0) return 1;
    return static_cast<float>(std::min(elapsed_ / duration_, 1.0));
}

bool TransitionScene::isDone() const
{
    // Frame times are floats: allow for their rounding so that whole frames end on time.
    return elapsed_ >= static_cast<double>(duration_) - 1e-5;
}

void TransitionScene::advance(float dt) { elapsed_ += static_cast<double>(dt); }

RefPtr<Scene> TransitionScene::handOver()
{
    out_.reset();
    // With the flag cleared and in_ given away, a later onExit does not stop the scene that the
    // stage goes on showing.
    inEntered_ = false;
    return std::move(in_);
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    if (in_ && !in_->isRunning()) {
        in_->onEnter();
        // Records that this transition entered the scene, so that onExit undoes just its own
        // onEnter.
        inEntered_ = true;
    }
}

void TransitionScene::onExit()
{
    // Matters when the transition is replaced before its end: the incoming scene was entered here
    // and has to be exited here too.
    if (in_ && inEntered_ && in_->isRunning()) in_->onExit();
    inEntered_ = false;
    Scene::onExit();
}

void TransitionScene::visit(RenderContext& ctx, const AffineTransform& parentToWorld, std::uint8_t)
{
    (void)parentToWorld;
    // The parent's transform and opacity are not used: the draw functions place both scenes
    // relative to the screen. Either scene pointer may be null, which Frame checks.
    const Frame frame{ctx, out_.get(), in_.get(), getContentSize(), progress()};
    kTransitions[static_cast<std::size_t>(kind_)].draw(frame);
}

} // namespace stage
