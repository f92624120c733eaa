#pragma once
// The UI's one program: textured quads, and panels drawn from a signed distance to a rounded
// rectangle (fill, edge, soft shadow), all in premultiplied alpha.

namespace engine::render {

extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

}  // namespace engine::render
