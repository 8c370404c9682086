// A scene that plays a transition from the scene shown before it to the scene it wraps,
// for exactly its duration, then lets the stage show the wrapped scene.
#pragma once

#include "stage/scene/Scene.h"
#include "stage/stage/TransitionKind.h"

namespace stage {

class TransitionScene : public Scene {
public:
    /// Null (and logged) when there is no scene to go to. A duration below 0 counts as 0.
    static RefPtr<TransitionScene> create(TransitionKind kind, float duration, RefPtr<Scene> incoming);
    TransitionScene(TransitionKind kind, float duration, RefPtr<Scene> incoming);

    [[nodiscard]] TransitionKind kind() const { return kind_; }
    [[nodiscard]] float duration() const { return duration_; }
    [[nodiscard]] Scene* incoming() const { return in_.get(); }
    [[nodiscard]] Scene* outgoing() const { return out_.get(); }
    /// 0 at the start, 1 once the duration has passed.
    [[nodiscard]] float progress() const;
    [[nodiscard]] bool isDone() const;

    // The stage's side of the run.
    /// Remembers the scene to transition from (may be null); call before onEnter.
    void setOutgoing(RefPtr<Scene> outgoing) { out_ = std::move(outgoing); }
    void advance(float dt);
    /// Gives up the wrapped scene, which stays entered, and the outgoing one.
    RefPtr<Scene> handOver();

    void onEnter() override;
    void onExit() override;
    void visit(RenderContext& ctx, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) override;

private:
    TransitionKind kind_;
    float duration_;
    double elapsed_ = 0;  // double, so that sixty steps of 1/60 s add up to one second
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    bool inEntered_ = false;
};

} // namespace stage
