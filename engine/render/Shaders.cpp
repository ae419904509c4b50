#include "engine/render/Shaders.h"

namespace engine::shaders {

const std::string_view litVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const std::string_view litFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    vec3 albedo = pow(base.rgb, vec3(2.2));
    vec3 n = normalize(vNormal);
    float lambert = max(dot(n, uToLight), 0.0);
    float sky = mix(0.55, 1.0, n.y * 0.5 + 0.5);
    vec3 lit = albedo * (uAmbient * sky + uLightColor * lambert);
    float fog = 1.0 - exp(-uFogDensity * distance(vWorld, uCameraPosition));
    lit = mix(lit, uFogColor, clamp(fog, 0.0, 1.0));
    fragColor = vec4(pow(clamp(lit, 0.0, 1.0), vec3(1.0 / 2.2)), base.a);
}
)";

const std::string_view effectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const std::string_view effectFragment = R"(
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float alpha = vColor.a * (1.0 - smoothstep(0.3, 1.0, r));
    if (alpha <= 0.002) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

const std::string_view overlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform vec2 uScreenSize;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const std::string_view overlayFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace engine::shaders
