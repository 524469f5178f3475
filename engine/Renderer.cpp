/*
 * Lists a folder's .png, .svg and .jpg pictures as resource paths without extension.
 */
#include "engine/Renderer.h"

#include "engine/Resources.h"

namespace engine {

std::vector<std::string> Renderer::Folder(const std::string& folderPath)
{
    return Resources::ListFolder(folderPath, {".png", ".svg", ".jpg"});
}

} // namespace engine
