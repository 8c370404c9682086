// The root of what the stage shows: a node as large as the visible screen.
#pragma once

#include "stage/scene/Node.h"

namespace stage {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    /// Content size = the stage's visible size; anchor (0, 0).
    Scene();
};

} // namespace stage
