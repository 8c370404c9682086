/*
 * Refuses to save a frame, naming the path in the optional error.
 */
#include "stage/render/NullRenderer.h"

namespace stage {

bool NullRenderer::saveFrame(const std::string& path, std::string* error)
{
    if (error) *error = path + ": the null renderer draws no picture";
    return false;
}

} // namespace stage
