// One tile layer of a TMX map as a scene node: a grid of GIDs read and written by cell, drawn
// by queuing only the cells on screen, with a sprite standing in for any cell the game asks to
// animate on its own.
#pragma once

#include "stage/formats/TmxMapData.h"
#include "stage/scene/Node.h"
#include "stage/scene/Sprite.h"
#include "stage/scene/Texture.h"
#include "stage/tilemap/TileSet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

class TileMapLayer : public Node {
public:
    /// A layer showing `data` in cells of `cellSize` with `tilesets` (ascending first GID).
    /// Takes the layer's name, opacity and visibility from `data`.
    static RefPtr<TileMapLayer> create(const TmxLayer& data, Size cellSize, std::vector<RefPtr<TileSet>> tilesets);
    TileMapLayer(const TmxLayer& data, Size cellSize, std::vector<RefPtr<TileSet>> tilesets);

    [[nodiscard]] const std::string& getLayerName() const { return layerName_; }
    [[nodiscard]] int getColumns() const { return columns_; }
    [[nodiscard]] int getRows() const { return rows_; }
    /// Columns by rows.
    [[nodiscard]] Size getLayerSize() const { return {static_cast<float>(columns_), static_cast<float>(rows_)}; }
    /// The size of one cell in the map's space.
    [[nodiscard]] Size getMapTileSize() const { return cell_; }
    [[nodiscard]] const std::vector<TmxProperty>& getProperties() const { return properties_; }

    /// The GID at column x, row y (rows from the top); 0 is no tile, -1 a cell outside the layer.
    [[nodiscard]] int getTileGIDAt(int x, int y) const;
    /// Writes a GID (flip bits dropped); a cell outside the layer is left alone. A GID that no
    /// tileset holds is kept but shows nothing. A tile sprite of the cell follows the change.
    void setTileGID(int gid, int x, int y);
    /// The bottom-left corner of cell (x, y) in the map's space; defined for any x, y.
    [[nodiscard]] Vec2 getPositionAt(int x, int y) const;
    /// A sprite showing the cell's tile, made on first request and owned by the layer as a
    /// child; while it is a child the layer draws that cell through it. Null for an empty cell,
    /// a GID without a picture, or a cell outside the layer.
    Sprite* getTileAt(int x, int y);

    /// Smooth or sharp sampling of this layer's tiles, without changing other layers that show
    /// the same picture. Layers start sharp.
    void setTextureFilter(TextureFilter f);
    [[nodiscard]] TextureFilter getTextureFilter() const { return filter_; }

    void draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity) override;

private:
    [[nodiscard]] bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < columns_ && y < rows_; }
    [[nodiscard]] std::size_t cellIndex(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x);
    }
    /// The tileset that can show `gid`, or null.
    [[nodiscard]] const TileSet* drawableSet(std::uint32_t gid) const;
    void warnUnknown(std::uint32_t gid);
    /// Points the tile sprite of a cell at its current GID, or removes it.
    void refreshSprite(std::size_t index);
    /// True when the cell's tile sprite is still this layer's child (forgets it otherwise).
    bool drawnBySprite(std::size_t index);

    std::string layerName_;
    std::vector<TmxProperty> properties_;
    int columns_ = 0;
    int rows_ = 0;
    Size cell_;
    Size overhang_;        // how far the largest tiles reach past their cell, right and up
    bool gridAligned_ = true;  // every tile is cell-sized, so tiles never overlap
    std::vector<std::uint32_t> gids_;
    std::vector<RefPtr<TileSet>> tilesets_;
    TextureFilter filter_ = TextureFilter::Nearest;
    bool warnedUnknown_ = false;
    std::vector<RefPtr<Sprite>> sprites_;  // by cell, sized on the first request
    std::size_t spriteCount_ = 0;
};

} // namespace stage
