/*
 * Turns each FramePlan into OpenGL calls and reads the result back. create() checks the context,
 * builds both shader programs and hands them to Gl, which owns the buffers and the vertex array
 * for lines. drawFrame() plans first, clears the target, then uploads the lights, draws the mesh
 * batches and last the lines; that order matters because the batches read the light block and the
 * lines blend over the meshes. The context must be current whenever OpenGL is reached, and
 * readFrame() must run before the buffers are swapped.
 */
#include "platform/graphics/renderer.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/core/engine.h"
#include "platform/graphics/gl_mesh_cache.h"
#include "platform/graphics/gl_program.h"
#include "platform/graphics/gl_shaders.h"
#include "platform/graphics/gl_texture_cache.h"

namespace engine {
namespace {

/// The colour where nothing is drawn: nearly black, as an unlit place. Display terms.
constexpr float kBackground[3] = {0.02f, 0.02f, 0.03f};

/// One light in the uniform block, laid out as std140 puts the shader's struct.
struct GpuLight {
    // The fourth number of a group carries a scalar beside the vector, since std140 aligns a vec3
    // to 16 bytes: here the range, next the kind (1 for a spot light, otherwise 0), then the outer
    // cosine.
    float positionRange[4];
    float radianceKind[4];
    float directionCosOuter[4];
    // Only the first number is used; the other three fill the group to 16 bytes, so four groups
    // make the 64-byte stride.
    float cosInner[4];
};
static_assert(sizeof(GpuLight) == 64, "std140 stride of the shader's Light");

/// One instance as attributes 3 to 7 read it: the top three rows of its placement, then its
/// eight light slots.
struct GpuInstance {
    // Row by row, so row 1, column 3 lands in rows[7]. Twelve floats take 48 bytes and the eight
    // slots 8 more, which gives the 56 asserted below.
    float rows[12];
    std::uint8_t lights[kMaxLightsPerObject];
};
static_assert(sizeof(GpuInstance) == 56);

/// One corner of a line's band.
struct GpuLineVertex {
    float position[3];
    float color[4];
};

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const void* byteOffset(std::size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

}  // namespace

// Owns raw OpenGL names, so it cannot be copied: two owners would delete the same buffers.
// Constructor and destructor both need the current context.
struct Renderer::Gl {
    GlProgram meshProgram;
    GlProgram lineProgram;
    GlTextureCache textures;
    GlMeshCache meshes;
    GLuint lightBuffer = 0;
    GLuint instanceBuffer = 0;
    GLuint lineArray = 0;
    GLuint lineBuffer = 0;

    Gl(GlProgram mesh, GlProgram line, Engine& engine)
        : meshProgram(std::move(mesh)),
          lineProgram(std::move(line)),
          textures(engine.assets(), engine.log()) {
        // Room for the fullest frame is set aside once, so uploadLights() only overwrites the
        // front part: 255 lights of 64 bytes take 16320 bytes, within the 16384 that OpenGL 3.3
        // guarantees for a uniform block.
        glGenBuffers(1, &lightBuffer);
        glBindBuffer(GL_UNIFORM_BUFFER, lightBuffer);
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(sizeof(GpuLight) * kMaxFrameLights),
                     nullptr, GL_DYNAMIC_DRAW);
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
        // Binding point 0 links shader and buffer: uploadLights() attaches the light buffer to the
        // same number.
        const GLuint block = glGetUniformBlockIndex(meshProgram.name(), "Lights");
        glUniformBlockBinding(meshProgram.name(), block, 0);

        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &lineArray);
        glGenBuffers(1, &lineBuffer);
        // The vertex array remembers buffer and layout, so drawLines() only refills the buffer and
        // binds the array. A vertex is 28 bytes, with the colour 12 bytes in.
        glBindVertexArray(lineArray);
        glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuLineVertex),
                              byteOffset(offsetof(GpuLineVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(GpuLineVertex),
                              byteOffset(offsetof(GpuLineVertex, color)));
        glBindVertexArray(0);

        // glUniform calls act on the program in use, so it is bound first. Unit 0 matches the
        // GL_TEXTURE0 that drawBatches() selects.
        meshProgram.use();
        glUniform1i(meshProgram.uniform("uTexture"), 0);
        glUseProgram(0);
    }
    Gl(const Gl&) = delete;
    Gl& operator=(const Gl&) = delete;
    ~Gl() {
        glDeleteBuffers(1, &lightBuffer);
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteBuffers(1, &lineBuffer);
        glDeleteVertexArrays(1, &lineArray);
    }
};

Outcome<std::unique_ptr<Renderer>> Renderer::create(Engine& engine) {
    using Result = Outcome<std::unique_ptr<Renderer>>;
    // epoxy_gl_version() gives ten times the major version plus the minor, so 3.2 arrives as 32
    // and is refused. An OpenGL ES context is refused whatever its version.
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        return Result::failure("the renderer needs OpenGL 3.3 core; the context offers version " +
                               std::to_string(epoxy_gl_version() / 10) + "." +
                               std::to_string(epoxy_gl_version() % 10));
    }
    auto mesh = GlProgram::build(gl_shaders::kMeshVertex, gl_shaders::kMeshFragment);
    if (!mesh)
        return Result::failure(mesh.error());
    auto line = GlProgram::build(gl_shaders::kLineVertex, gl_shaders::kLineFragment);
    if (!line)
        return Result::failure(line.error());
    auto gl = std::make_unique<Gl>(std::move(mesh).value(), std::move(line).value(), engine);
    return std::unique_ptr<Renderer>(new Renderer(engine, std::move(gl)));
}

Renderer::Renderer(Engine& engine, std::unique_ptr<Gl> gl) : engine_(engine), gl_(std::move(gl)) {}

// Defaulted here, where Gl is a complete type, because the unique_ptr member must be able to
// delete it.
Renderer::~Renderer() = default;

void Renderer::onRender() {
    drawFrame();
}

void Renderer::setTargetSize(std::int32_t width, std::int32_t height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
}

void Renderer::addOverlayLines(const std::vector<LineSegment>& lines) {
    overlayLines_.insert(overlayLines_.end(), lines.begin(), lines.end());
}

std::uint32_t Renderer::pictureTexture(const std::shared_ptr<const Image>& picture) {
#if defined(__SANITIZE_ADDRESS__)
    // The first use uploads the picture, and the driver keeps blocks of that to the end too.
    const __lsan::ScopedDisabler driverKeepsItsOwn;
#endif
    return gl_->textures.picture(picture);
}

void Renderer::drawFrame() {
    const auto start = Clock::now();
    FramePlan plan =
        planner_.plan(engine_, {static_cast<float>(width_), static_cast<float>(height_)});
    // Overlay lines join the plan and the list is emptied before the camera is looked at, so in a
    // frame without a camera they are dropped, not held for the next.
    plan.lines.insert(plan.lines.end(), overlayLines_.begin(), overlayLines_.end());
    overlayLines_.clear();
    stats_ = {};
    stats_.planMilliseconds = millisecondsSince(start);
    const auto drawStart = Clock::now();
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's software driver keeps blocks it makes while drawing (compiled shader variants) to
    // the end of the process and is unloaded by then, so they cannot even be named. Only the
    // GL calls run unchecked; the frame's plan above, our own allocations, stays checked.
    const __lsan::ScopedDisabler driverKeepsItsOwn;
#endif

    glViewport(0, 0, width_, height_);
    glClearColor(kBackground[0], kBackground[1], kBackground[2], 1.0f);
    // glClear leaves the depth buffer alone while depth writes are off, so they are switched on
    // first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_->meshes.beginFrame();
    if (plan.camera) {
        stats_.culledInstances = plan.culledInstances;
        stats_.lights = plan.lights.size();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        uploadLights(plan);
        drawBatches(plan);
        drawLines(plan);
        glBindVertexArray(0);
        glUseProgram(0);
    }
    // This is the time spent issuing calls; the GPU may still be working afterwards, which is what
    // finish() waits for.
    stats_.drawMilliseconds = millisecondsSince(drawStart);
}

void Renderer::uploadLights(const FramePlan& plan) {
    std::vector<GpuLight> lights(plan.lights.size());
    // A light keeps its index from the plan, because the slots of an instance name lights by that
    // index.
    for (std::size_t i = 0; i < plan.lights.size(); ++i) {
        const FrameLight& light = plan.lights[i];
        const bool spot = light.kind == FrameLight::Kind::spot;
        lights[i] = {{light.position.x, light.position.y, light.position.z, light.range},
                     {light.radiance.x, light.radiance.y, light.radiance.z, spot ? 1.0f : 0.0f},
                     {light.direction.x, light.direction.y, light.direction.z, light.cosOuter},
                     {light.cosInner, 0.0f, 0.0f, 0.0f}};
    }
    glBindBuffer(GL_UNIFORM_BUFFER, gl_->lightBuffer);
    if (!lights.empty()) {
        glBufferSubData(GL_UNIFORM_BUFFER, 0,
                        static_cast<GLsizeiptr>(lights.size() * sizeof(GpuLight)), lights.data());
    }
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, gl_->lightBuffer);
}

void Renderer::drawBatches(const FramePlan& plan) {
    // Every batch's instances lie in one buffer, batch after batch, written once a frame.
    std::vector<GpuInstance> instances;
    for (const DrawBatch& batch : plan.batches) {
        for (const DrawInstance& instance : batch.instances) {
            GpuInstance& gpu = instances.emplace_back();
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 4; ++column)
                    gpu.rows[row * 4 + column] = instance.world.at(row, column);
            }
            std::copy(instance.lights.begin(), instance.lights.end(), gpu.lights);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, gl_->instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GpuInstance)),
                 instances.data(), GL_STREAM_DRAW);

    gl_->meshProgram.use();
    glUniformMatrix4fv(gl_->meshProgram.uniform("uViewProjection"), 1, GL_FALSE,
                       plan.camera->viewProjection.values.data());
    glUniform3f(gl_->meshProgram.uniform("uAmbient"), plan.ambient.x, plan.ambient.y,
                plan.ambient.z);
    const GLint colorLocation = gl_->meshProgram.uniform("uColor");
    const GLint worldSizeLocation = gl_->meshProgram.uniform("uWorldSize");
    const GLint emissionLocation = gl_->meshProgram.uniform("uEmission");
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    // Index of the batch's first instance in the shared buffer. OpenGL 3.3 has no base-instance
    // draw, so the attributes are aimed anew for each batch: after a batch of 10, the next begins
    // at byte 560.
    std::size_t first = 0;
    for (const DrawBatch& batch : plan.batches) {
        const GlMesh& mesh = gl_->meshes.use(*batch.mesh);
        glBindVertexArray(mesh.vertexArray);
        // The attribute calls below record whichever array buffer is bound now, so the instance
        // buffer is bound again after the mesh cache has run.
        glBindBuffer(GL_ARRAY_BUFFER, gl_->instanceBuffer);
        const std::size_t base = first * sizeof(GpuInstance);
        for (GLuint row = 0; row < 3; ++row) {
            glEnableVertexAttribArray(3 + row);
            glVertexAttribPointer(3 + row, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                                  byteOffset(base + row * 4 * sizeof(float)));
            glVertexAttribDivisor(3 + row, 1);
        }
        for (GLuint half = 0; half < 2; ++half) {
            glEnableVertexAttribArray(6 + half);
            glVertexAttribIPointer(6 + half, 4, GL_UNSIGNED_BYTE, sizeof(GpuInstance),
                                   byteOffset(base + offsetof(GpuInstance, lights) + half * 4));
            glVertexAttribDivisor(6 + half, 1);
        }
        // See-through batches are still tested against depth but do not write it, so they cannot
        // hide something drawn later behind them.
        const bool seeThrough = batch.material.color.a < 1.0f;
        if (seeThrough) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        // Triangles are clockwise seen from the front; a mirroring placement reverses them.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        const Vec3 color = linearColor(batch.material.color);
        glUniform4f(colorLocation, color.x, color.y, color.z, batch.material.color.a);
        glUniform1f(worldSizeLocation, batch.material.worldSize);
        glUniform1f(emissionLocation, batch.material.emission);
        glBindTexture(GL_TEXTURE_2D, gl_->textures.texture(batch.material.texture));
        const auto count = static_cast<GLsizei>(batch.instances.size());
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
        if (seeThrough) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        ++stats_.drawCalls;
        ++stats_.batches;
        stats_.instances += batch.instances.size();
        stats_.triangles += batch.mesh->triangleCount() * batch.instances.size();
        // Must advance in the same order and by the same amount as the buffer was filled above, or
        // later batches would read the placements of others.
        first += batch.instances.size();
    }
    glDisable(GL_CULL_FACE);
}

void Renderer::drawLines(const FramePlan& plan) {
    if (plan.lines.empty())
        return;
    std::vector<GpuLineVertex> vertices;
    vertices.reserve(plan.lines.size() * 6);
    for (const LineSegment& line : plan.lines) {
        // A flat band of the line's width, turned about the line to face the eye.
        const Vec3 middle = (line.start + line.end) * 0.5f;
        // The cross product is at right angles to both the line and the direction to the eye. For
        // a line along z seen from straight above, side lies along x, and a width of 0.2 reaches
        // 0.1 each way.
        Vec3 side = Vec3::cross(line.end - line.start, plan.camera->position - middle).normalized();
        // Zero when the line points straight at the eye or has no length; up then stands in for
        // the direction to the eye.
        if (side == Vec3::zero())
            side = Vec3::cross(line.end - line.start, Vec3::up()).normalized();
        // Still zero for a vertical line or one without length, so a fixed direction is used. A
        // line without length then yields triangles without area.
        if (side == Vec3::zero())
            side = Vec3::right();
        side *= line.width * 0.5f;
        const Vec3 corners[4] = {line.start - side, line.start + side, line.end - side,
                                 line.end + side};
        // Corners 0 and 1 lie at the start, 2 and 3 at the end; the two triangles share the edge
        // from 1 to 2.
        for (const int corner : {0, 1, 2, 2, 1, 3}) {
            const Vec3& p = corners[corner];
            vertices.push_back(
                {{p.x, p.y, p.z}, {line.color.r, line.color.g, line.color.b, line.color.a}});
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, gl_->lineBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuLineVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    gl_->lineProgram.use();
    glUniformMatrix4fv(gl_->lineProgram.uniform("uViewProjection"), 1, GL_FALSE,
                       plan.camera->viewProjection.values.data());
    glBindVertexArray(gl_->lineArray);
    // The depth test is still on from drawFrame(), so opaque meshes nearer the eye hide lines,
    // while see-through lines blend over what is drawn already.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glDisable(GL_BLEND);
    ++stats_.drawCalls;
    stats_.lines = plan.lines.size();
}

std::string Renderer::deviceName() const {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value != nullptr ? value : "unknown");
    };
    return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

void Renderer::finish() const {
    glFinish();
}

Image Renderer::readFrame() const {
    if (width_ == 0 || height_ == 0)
        return {};
    const auto rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomFirst(rowBytes * static_cast<std::size_t>(height_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    std::vector<std::uint8_t> topFirst(bottomFirst.size());
    // OpenGL delivers the bottom row first, so rows are written in reverse: with a height of 3,
    // row 0 goes to row 2.
    for (std::int32_t row = 0; row < height_; ++row) {
        const auto from = bottomFirst.begin() +
                          static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowBytes);
        std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes),
                  topFirst.begin() + static_cast<std::ptrdiff_t>(
                                         static_cast<std::size_t>(height_ - 1 - row) * rowBytes));
    }
    for (std::size_t alpha = 3; alpha < topFirst.size(); alpha += 4)
        topFirst[alpha] = 255;  // a picture of what the player saw: opaque
    return Image(width_, height_, std::move(topFirst));
}

}  // namespace engine
