/*
 * Holds the GLSL text for lit meshes, for blended quads in the scene and for the 2D overlay. The
 * lit programs share one text: the renderer joins the defines, litCommon and a stage body in that
 * order, so the defines pick both the work and the values passed between stages. Both stages of a
 * program must get the same defines for those values to match.
 */
#include "engine/render/Shaders.h"

namespace engine::shaders {

// Used by both stages: flat faces call light per vertex, other meshes per pixel. Callers clamp to
// 0..1 before toDisplay, since the fit covers only that range and the square root of a negative is
// undefined. The ambient factor is 1.0 for a normal facing up, 0.775 sideways and 0.55 down.
const std::string_view litCommon = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// Linear light to the screen's gamma of 2.2: x^(1/2.2) to within a fifth of an 8-bit step over 0..1, from two
// square roots, which cost a software GPU far less than a power (a logarithm and an exponential) per channel.
vec3 toDisplay(vec3 x) {
    vec3 s = sqrt(x);
    return 0.0550631 * sqrt(s) + s * (1.0708655 + 0.0796326 * x) - 0.2047994 * x;
}
// The sun's Lambert light plus the sky-to-ground ambient on a surface of unit normal n.
vec3 light(vec3 albedo, vec3 n) {
    float lambert = max(dot(n, uToLight), 0.0);
    float sky = mix(0.55, 1.0, n.y * 0.5 + 0.5);
    return albedo * (uAmbient * sky + uLightColor * lambert);
}
)";

// A matrix attribute takes one location per column: iPlacement fills 3 to 6 and iNormalMatrix 7 to
// 9, which puts iAlbedo at 10. A flat output takes one vertex's value for the whole triangle, so
// FLAT_FACES suits only meshes whose faces each have a single normal.
const std::string_view litVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iPlacement;  // mesh to world with fog, else mesh to clip space
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iAlbedo;
uniform mat4 uViewProjection;
#ifdef FOG
out vec3 vWorld;
#endif
#ifdef FLAT_FACES
flat out vec4 vShade;  // the lit colour, linear with fog (which comes per pixel), else as displayed
#else
out vec3 vNormal;
flat out vec4 vAlbedo;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
#ifdef FOG
    vec4 world = iPlacement * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
#else
    gl_Position = iPlacement * vec4(aPosition, 1.0);
#endif
#ifdef FLAT_FACES
    vec3 lit = light(iAlbedo.rgb, normalize(iNormalMatrix * aNormal));
#ifdef FOG
    vShade = vec4(lit, iAlbedo.a);
#else
    vShade = vec4(toDisplay(clamp(lit, 0.0, 1.0)), iAlbedo.a);
#endif
#else
    vNormal = iNormalMatrix * aNormal;
    vAlbedo = iAlbedo;
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
}
)";

// Fog is mixed in linear light, before toDisplay; at density 0.05 and distance 20 it covers 1 -
// exp(-1), about 63 %. Normals are normalised again because interpolation shortens them. The
// texture is sampled only in the branch without FLAT_FACES.
const std::string_view litFragment = R"(
#ifdef FLAT_FACES
flat in vec4 vShade;
#else
in vec3 vNormal;
flat in vec4 vAlbedo;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef FOG
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
#endif
out vec4 fragColor;
void main() {
#if defined(FLAT_FACES) && !defined(FOG)
    fragColor = vShade;
#else
#ifdef FLAT_FACES
    vec3 lit = vShade.rgb;
    float alpha = vShade.a;
#else
    vec3 albedo = vAlbedo.rgb;
    float alpha = vAlbedo.a;
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
    albedo *= pow(texel.rgb, vec3(2.2));
    alpha *= texel.a;
#endif
    vec3 lit = light(albedo, normalize(vNormal));
#endif
#ifdef FOG
    float fog = 1.0 - exp(-uFogDensity * distance(vWorld, uCameraPosition));
    lit = mix(lit, uFogColor, clamp(fog, 0.0, 1.0));
#endif
    fragColor = vec4(toDisplay(clamp(lit, 0.0, 1.0)), alpha);
#endif
}
)";

// The closing newline ends the directive, so defines can be strung together ahead of the shader
// text.
const std::string_view litTexturedDefine = "#define TEXTURED\n";
const std::string_view litFogDefine = "#define FOG\n";
const std::string_view litFlatFacesDefine = "#define FLAT_FACES\n";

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

// The distance r is 0 at the quad's middle and 1 at its edge midpoints: alpha is full up to 0.3,
// half at 0.65 and gone at 1. A quad with uv 0.5 at every corner keeps r at 0 and so stays a solid
// square.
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

// Maps pixels to clip space with no vertical flip: on a screen 800 wide, x = 200 becomes -0.5.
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

const std::string_view overlayPlainFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

}  // namespace engine::shaders
