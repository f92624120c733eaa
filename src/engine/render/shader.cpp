/*
 * Compiles two stages, links them into a program and gathers the driver's messages in one log. A
 * failure leaves the program at 0, which Valid and BuildProblem test, Uniform answers with -1 and
 * the destructor skips. A GL context must be current from construction to destruction.
 */
#include "engine/render/shader.h"

#include <vector>

namespace engine::render {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length is 0 when there is no log; one zero byte still makes text.data() a valid empty
  // string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum kind, const char* source, std::string& log) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log += InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Shader::Shader(const char* vertex_source, const char* fragment_source) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex_source, log_);
  // Compiled even when the vertex stage failed, so one log carries the errors of both.
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment_source, log_);
  if (vs && fs) {
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Attribute bindings take effect at the next link, so they come before glLinkProgram.
    glBindAttribLocation(program_, 0, "a_position");
    glBindAttribLocation(program_, 1, "a_normal");
    glBindAttribLocation(program_, 2, "a_uv");
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
      log_ += InfoLog(program_, true);
      glDeleteProgram(program_);
      program_ = 0;
    }
  }
  // GL keeps a deleted shader alive while it is attached to a program, so this does not disturb a
  // good link.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

Shader::~Shader() {
  if (program_) glDeleteProgram(program_);
}

GLint Shader::Uniform(const char* name) {
  const auto found = uniforms_.find(name);
  if (found != uniforms_.end()) return found->second;
  const GLint location = program_ ? glGetUniformLocation(program_, name) : -1;
  // A -1 is kept too, so an absent name is looked up once.
  uniforms_.emplace(name, location);
  return location;
}

std::optional<std::string> BuildProblem(const Shader& shader, std::string_view name) {
  if (shader.Valid()) return std::nullopt;
  std::string words = shader.Log();
  while (!words.empty() && (words.back() == '\n' || words.back() == ' ')) words.pop_back();
  if (words.empty()) words = "the driver gave no reason";
  return "drawing program " + std::string(name) + " did not build: " + words;
}

}  // namespace engine::render
