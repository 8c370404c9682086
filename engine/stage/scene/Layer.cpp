/*
 * Builds layers that read their size from the stage once, at construction.
 */
#include "stage/scene/Layer.h"

#include "stage/stage/Stage.h"

namespace stage {

RefPtr<Layer> Layer::create() { return makeRef<Layer>(); }

Layer::Layer() { setContentSize(Stage::instance().getVisibleSize()); }

} // namespace stage
