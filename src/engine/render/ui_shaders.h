#pragma once
// The UI's programs, all in premultiplied alpha and sharing one vertex shader: textured quads,
// panels drawn from a signed distance to a rounded rectangle (fill and edge, or soft shadow), and
// the plain hearts of large panels. Each kind has a program of its own, since a software GL runs
// every branch of a shader for every pixel.

#include <string>

namespace engine::render {

extern const char* const kUiVertexShader;
extern const char* const kUiPictureFragment;
extern const std::string kUiPanelFragment;
extern const std::string kUiShadowFragment;
extern const char* const kUiPlainFragment;

}  // namespace engine::render
