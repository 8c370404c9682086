/*
 * Sizes a scene once, at construction, from the stage's visible size.
 */
#include "stage/scene/Scene.h"

#include "stage/stage/Stage.h"

namespace stage {

RefPtr<Scene> Scene::create() { return makeRef<Scene>(); }

Scene::Scene() { setContentSize(Stage::instance().getVisibleSize()); }

} // namespace stage
