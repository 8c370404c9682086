// The singleton of the run: the player's profile, the screen-change helpers, device queries
// and play-time accounting.
#pragma once

#include "app/profile/Profile.h"
#include "app/profile/ProfileRecord.h"

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"
#include "stage/stage/TransitionKind.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stage {
class Scene;
}

namespace delvix {

/// Every screen change lasts this long, whatever duration the caller passes.
inline constexpr float kSceneTransitionSeconds = 1.0F;

/// A transition type number as screens pass it, and the engine's kind it stands for.
struct TransitionTypeEntry {
    int type;
    stage::TransitionKind kind;
};

inline constexpr std::array<TransitionTypeEntry, 13> kTransitionTypes{{
    {1, stage::TransitionKind::Fade},
    {2, stage::TransitionKind::SplitColumns},
    {3, stage::TransitionKind::FlipAngular},
    {4, stage::TransitionKind::FlipX},
    {5, stage::TransitionKind::FlipY},
    {6, stage::TransitionKind::JumpZoom},
    {7, stage::TransitionKind::MoveInBottom},
    {8, stage::TransitionKind::MoveInLeft},
    {9, stage::TransitionKind::RotateZoom},
    {11, stage::TransitionKind::ShrinkGrow},
    {12, stage::TransitionKind::SlideInBottom},
    {13, stage::TransitionKind::ZoomFlipAngular},
    {14, stage::TransitionKind::ZoomFlipX},
}};

/// A screen size (either orientation) and the resolution id the game reports for it.
struct ResolutionEntry {
    float longSide;
    float shortSide;
    int id;
};

inline constexpr std::array<ResolutionEntry, 10> kResolutionIds{{
    {800, 480, 1},
    {854, 480, 2},
    {480, 320, 3},
    {400, 240, 4},
    {432, 240, 5},
    {320, 240, 6},
    {1024, 600, 7},
    {1024, 768, 8},
    {640, 360, 9},
    {640, 480, 10},
}};

/// The program-wide profile. Created on first use, which loads "settings.cfg" from the
/// writable folder (or writes a default one) and counts the program start.
class ScoreUtil {
public:
    /// The profile of the run, created (and started up) on the first call.
    static ScoreUtil& instance();
    /// Forgets the instance, so that the next instance() starts up again from the settings
    /// file of the writable folder set at that time (tests give each case a fresh folder).
    static void resetInstance();

    ScoreUtil(const ScoreUtil&) = delete;
    ScoreUtil& operator=(const ScoreUtil&) = delete;

    Profile& profile() { return profile_; }
    /// The stored fields.
    ProfileRecord& record() { return profile_.record(); }

    void loadLocal() { profile_.loadLocal(); }
    /// False when the file could not be written; the values in memory stay.
    bool saveLocal() { return profile_.saveLocal(); }
    /// Clears the running flag and saves (the main menu's exit).
    void exitGame() { profile_.exitGame(); }
    /// Adds the whole seconds since the previous call to the lifetime play time.
    void updateElapsedTime() { profile_.updateElapsedTime(); }

    // --- screen changes -------------------------------------------------------------------
    /// Shows `scene` wrapped in the transition of `type` (1.0 s, whatever `duration` says;
    /// an unknown type shows it without one), replacing the running scene or pushed over it.
    /// Nothing happens without a scene.
    void showSceneRun(stage::RefPtr<stage::Scene> scene, bool replace, float duration, int type);
    void showScene(stage::RefPtr<stage::Scene> scene, float duration, int type);
    void showSceneReplace(stage::RefPtr<stage::Scene> scene, float duration, int type);
    /// The engine's transition of `type`, or none (the scene is shown as it is).
    [[nodiscard]] static std::optional<stage::TransitionKind> transitionForType(int type);

    // --- device ---------------------------------------------------------------------------
    /// The mobile platform the game is built for.
    [[nodiscard]] static int getCurrentOs() { return 1; }
    /// The resolution id of the stage's visible size; -1 for a size not in the table.
    [[nodiscard]] static int getCurrentResId();
    /// The id of `size` in either orientation (exact comparison); -1 when not in the table.
    [[nodiscard]] static int resolutionIdFor(stage::Size size);
    [[nodiscard]] static bool isForce2DProjection() { return false; }

    // --- text -----------------------------------------------------------------------------
    /// Replaces the first `from` of `text` by `to`; an empty `from` puts `to` in front.
    static void replaceFirstString(std::string& text, std::string_view from, std::string_view to);
    /// Replaces every `from` of `text` by `to`, searching again from the start each time. An
    /// empty `from` changes nothing, and a `to` that holds `from` replaces each occurrence of
    /// the original text once, so the call always ends.
    static void replaceAllStrings(std::string& text, const std::string& from, const std::string& to);

private:
    ScoreUtil();

    Profile profile_;
};

} // namespace delvix
