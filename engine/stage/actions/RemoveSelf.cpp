// RemoveSelf: the node may die inside removeFromParent, so nothing touches it afterwards.
#include "stage/actions/RemoveSelf.h"

#include "stage/scene/Node.h"

namespace stage {

void RemoveSelf::update(float)
{
    if (target_) target_->removeFromParent(cleanup_);
}

} // namespace stage
