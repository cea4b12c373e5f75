#include "platform/graphics/gl_shaders.h"

namespace engine::gl_shaders {

// Vertex attributes: 0 position, 1 normal, 2 texture coordinate (per vertex); 3 to 5 the rows
// of the instance's placement, 6 and 7 its eight light slots (per instance).
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTextureCoordinate;
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
layout(location = 6) in uvec4 aLightsLow;
layout(location = 7) in uvec4 aLightsHigh;

uniform mat4 uViewProjection;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vTextureCoordinate;
flat out uvec4 vLightsLow;
flat out uvec4 vLightsHigh;

void main() {
    vec4 local = vec4(aPosition, 1.0);
    vWorld = vec3(dot(aRow0, local), dot(aRow1, local), dot(aRow2, local));
    // Normals go through the cofactor matrix (the inverse transpose up to the determinant),
    // so unequal scales keep them perpendicular; the determinant's sign keeps mirrored
    // placements facing out.
    vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);
    vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);
    vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    vNormal = cofactor * aNormal * sign(dot(c0, cross(c1, c2)));
    vTextureCoordinate = aTextureCoordinate;
    vLightsLow = aLightsLow;
    vLightsHigh = aLightsHigh;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// Shading in linear terms: ambient plus the material's own glow plus, for each of the
// object's lights, Lambert diffuse times a smooth falloff that reaches 0 at the light's range
// (the same curve as lightFalloff on the CPU), and for spot lights the cone's soft edge. A
// material laid in world space takes its texture coordinates from the world position, on the
// plane across the axis the surface faces most. Out in display terms.
const char* const kMeshFragment = R"(#version 330 core
struct Light {
    vec4 positionRange;       // xyz position, w range
    vec4 radianceKind;        // rgb linear colour times intensity, w 0 point, 1 spot
    vec4 directionCosOuter;   // xyz spot direction, w cosine of the outer half angle
    vec4 cosInner;            // x cosine of the inner half angle
};
layout(std140) uniform Lights {
    Light uLights[255];
};

uniform vec3 uAmbient;
uniform vec4 uColor;  // linear rgb, alpha as given
uniform sampler2D uTexture;
uniform float uWorldSize;  // 0: the mesh's texture coordinates; else world units per repeat
uniform float uEmission;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vTextureCoordinate;
flat in uvec4 vLightsLow;
flat in uvec4 vLightsHigh;

out vec4 fragColor;

// The falloff of lightFalloff, from the squared distance and the squared range.
float falloff(float distanceSquared, float rangeSquared) {
    float window = clamp(1.0 - distanceSquared / rangeSquared, 0.0, 1.0);
    return window * window;
}

vec2 worldCoordinate(vec3 normal) {
    vec3 facing = abs(normal);
    vec2 plane = facing.y >= max(facing.x, facing.z) ? vWorld.xz
                 : facing.x >= facing.z             ? vWorld.zy
                                                    : vWorld.xy;
    return plane / uWorldSize;
}

void main() {
    vec3 normal = normalize(vNormal);
    vec2 coordinate = uWorldSize > 0.0 ? worldCoordinate(normal) : vTextureCoordinate;
    vec4 albedo = uColor * texture(uTexture, coordinate);
    vec3 received = uAmbient + vec3(uEmission);
    for (int slot = 0; slot < 8; ++slot) {
        uint index = slot < 4 ? vLightsLow[slot] : vLightsHigh[slot - 4];
        if (index == 255u)
            break;
        Light light = uLights[index];
        // Out of reach costs no square root: the falloff needs only squared lengths, and
        // most lights of a big floor reach only part of it.
        vec3 toLight = light.positionRange.xyz - vWorld;
        float distanceSquared = dot(toLight, toLight);
        float range = max(light.positionRange.w, 0.0);
        if (distanceSquared >= range * range)
            continue;
        vec3 direction = toLight * inversesqrt(max(distanceSquared, 1e-8));
        float strength = falloff(distanceSquared, range * range);
        if (light.radianceKind.w > 0.5) {
            float along = dot(-direction, light.directionCosOuter.xyz);
            strength *= smoothstep(light.directionCosOuter.w, light.cosInner.x, along);
        }
        received += light.radianceKind.rgb * strength * max(dot(normal, direction), 0.0);
    }
    vec3 linear = albedo.rgb * received;
    fragColor = vec4(pow(linear, vec3(1.0 / 2.2)), albedo.a);
}
)";

const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

}  // namespace engine::gl_shaders
