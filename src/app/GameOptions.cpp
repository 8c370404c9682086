// The run's game options.
#include "app/GameOptions.h"

namespace delvix {

GameOptions& GameOptions::instance()
{
    static GameOptions options;
    return options;
}

} // namespace delvix
