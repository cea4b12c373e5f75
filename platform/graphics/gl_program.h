#pragma once

#include <epoxy/gl.h>

#include <string>
#include <utility>

#include "platform/base/outcome.h"

namespace engine {

/// A linked OpenGL shader program; owns the GL name. Needs the context it was made in to be
/// current whenever it is used or destroyed.
class GlProgram {
  public:
    /// Compiles and links; a failure carries the driver's log and which stage failed.
    static Outcome<GlProgram> build(const char* vertexSource, const char* fragmentSource);

    GlProgram(GlProgram&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    void use() const { glUseProgram(name_); }
    /// The location of a uniform; -1 when the program has none of that name (the driver may
    /// drop unused ones, and GL ignores writes to -1).
    GLint uniform(const char* uniformName) const {
        return glGetUniformLocation(name_, uniformName);
    }
    GLuint name() const { return name_; }

  private:
    explicit GlProgram(GLuint name) : name_(name) {}
    GLuint name_ = 0;
};

}  // namespace engine
