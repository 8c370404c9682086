// The sky behind the mine's surface: one wide picture in the map container, behind the maps.
#pragma once

#include "stage/scene/Layer.h"

namespace delvix {

class DelvixGame;

class DelvixSkyAndSurfaceLayer : public stage::Layer {
public:
    static stage::RefPtr<DelvixSkyAndSurfaceLayer> create();

    /// The game this backdrop belongs to (borrowed).
    void setGame(DelvixGame* game) { game_ = game; }
    [[nodiscard]] DelvixGame* getGame() const { return game_; }

    /// The picture's horizontal and vertical scale: it spans the mine's width.
    static constexpr float kSkyScale = 12.3f;

private:
    DelvixGame* game_ = nullptr;
};

} // namespace delvix
