// The four tile layers of the mine and the names the maps give them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace delvix {

enum class MineLayer : int {
    Game = 0,        ///< the solid world: earth, rock, ores, tunnels, built structures
    Fog = 1,         ///< darkness over unexplored tiles; 0 is revealed
    Front = 2,       ///< crack stages and surface decorations over "game"
    Background = 3,  ///< backdrop; 39 marks the diggable underground
};

inline constexpr int kMineLayerCount = 4;

/// The layer names of the TMX maps, by layer.
inline constexpr std::array<std::string_view, kMineLayerCount> kMineLayerNames{"game", "fog", "front",
                                                                               "background"};

constexpr std::string_view mineLayerName(MineLayer layer) { return kMineLayerNames[static_cast<int>(layer)]; }

/// The layer called `name`, or nothing for a name the mine does not have.
constexpr std::optional<MineLayer> mineLayerFromName(std::string_view name)
{
    for (int i = 0; i < kMineLayerCount; ++i) {
        if (kMineLayerNames[static_cast<std::size_t>(i)] == name) {
            return static_cast<MineLayer>(i);
        }
    }
    return std::nullopt;
}

} // namespace delvix
