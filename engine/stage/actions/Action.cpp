// The base action: binding to and unbinding from a target.
#include "stage/actions/Action.h"

namespace stage {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

} // namespace stage
