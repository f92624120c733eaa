#pragma once
// A linked GLSL ES 3.00 program and its uniforms by name.

#include <GLES3/gl3.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::render {

class Shader {
 public:
  // Compiles and links; on failure Valid() is false and Log() tells why.
  Shader(const char* vertex_source, const char* fragment_source);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  bool Valid() const { return program_ != 0; }
  const std::string& Log() const { return log_; }
  void Use() const { glUseProgram(program_); }
  // -1 for a uniform the program does not use, which GL ignores.
  GLint Uniform(const char* name);

 private:
  GLuint program_ = 0;
  std::string log_;
  std::unordered_map<std::string, GLint> uniforms_;
};

// For a program that did not build, a line that names it (`name`) and gives the compiler's words;
// nothing for one that did. Such a program draws nothing, so its fault must be told.
std::optional<std::string> BuildProblem(const Shader& shader, std::string_view name);

}  // namespace engine::render
