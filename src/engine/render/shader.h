#pragma once
// A linked GLSL ES 3.00 program and its uniforms by name.

#include <GLES3/gl3.h>

#include <string>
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

}  // namespace engine::render
