// One parsed line of a script.
#pragma once

#include "desktop/KeyName.h"

#include <cstdint>
#include <string>

namespace desktop {

struct ScriptCommand {
    enum class Kind {
        Wait,       ///< frames
        Press,      ///< key
        Release,    ///< key
        Key,        ///< key: down, one frame, up
        Touch,      ///< x, y
        Drag,       ///< x, y
        Lift,
        Click,      ///< x, y: down, one frame, up
        Screenshot, ///< file
        Quit,
    };

    Kind kind = Kind::Quit;
    int line = 0; ///< 1-based line of the script it came from; 0 when made in code
    std::int64_t frames = 0;
    KeyName key = KeyName::Back;
    double x = 0.0; ///< fraction of the width from the left
    double y = 0.0; ///< fraction of the height from the bottom
    std::string file;

    bool operator==(const ScriptCommand&) const = default;
};

} // namespace desktop
