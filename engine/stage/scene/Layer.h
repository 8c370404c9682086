// A full-screen container. Its content size is the visible size, so moving its anchor point
// moves everything it holds (by the offset times its width times its scale).
#pragma once

#include "stage/scene/Node.h"

namespace stage {

class Layer : public Node {
public:
    static RefPtr<Layer> create();
    /// Content size = the stage's visible size; anchor (0, 0).
    Layer();
};

} // namespace stage
