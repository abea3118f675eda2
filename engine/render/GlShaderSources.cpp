#include "engine/render/GlShaderSources.h"

namespace engine {

std::string GlShaderSources::WithPreamble(const char* body, bool es) {
  // Desktop drivers reject "300 es"; precision qualifiers are legal (and ignored) in 330 core.
  std::string out = es ? "#version 300 es\n" : "#version 330 core\n";
  out += "precision highp float;\nprecision highp int;\n";
  out += body;
  return out;
}

// Shared by every scene shader: distance fog and the global dim.
#define BW_SCENE_UNIFORMS                                          \
  "uniform vec3 u_cameraPos;\n"                                    \
  "uniform vec3 u_fogColor;\n"                                     \
  "uniform vec3 u_fog;\n"                                          \
  "uniform float u_dim;\n"                                         \
  "uniform vec3 u_dimColor;\n"                                     \
  "float FogFactor(vec3 worldPos) {\n"                             \
  "  float d = length(u_cameraPos - worldPos);\n"                  \
  "  return u_fog.z * clamp((d - u_fog.x) * u_fog.y, 0.0, 1.0);\n" \
  "}\n"

const char* const GlShaderSources::kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec3 i_normal0;
layout(location = 9) in vec3 i_normal1;
layout(location = 10) in vec3 i_normal2;
uniform mat4 u_viewProj;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec4 world = mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
  v_worldPos = world.xyz;
  v_normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * world;
}
)";

const char* const GlShaderSources::kMeshFragment = BW_SCENE_UNIFORMS R"(
// A program may put its own texture coordinates in place of the mesh's (the skins wrap theirs).
#ifndef BW_SURFACE_UV
#define BW_SURFACE_UV v_uv
#endif
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform vec4 u_color;
uniform vec3 u_emissive;
uniform sampler2D u_texture;
uniform float u_useTexture;
uniform vec4 u_ramp;  // steps, softness, rim strength, rim power
uniform vec3 u_shadowTint;
uniform vec3 u_rimColor;
uniform float u_unlit;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;

// Stepped half-Lambert: `steps` flat levels from the far side (0) to the lit side (1), each edge
// blended over `softness` of a band so the steps do not shimmer.
float ToonLevel(float ndl) {
  float steps = max(u_ramp.x, 1.0);
  if (steps < 1.5) return 1.0;
  float q = clamp(ndl * 0.5 + 0.5, 0.0, 1.0) * steps;
  float band = floor(q);
  float edge = smoothstep(1.0 - max(u_ramp.y, 1e-4), 1.0, q - band);
  return clamp((band + edge) / (steps - 1.0), 0.0, 1.0);
}

void main() {
  vec4 albedo = u_color * v_color;
  if (u_useTexture > 0.5) albedo *= texture(u_texture, BW_SURFACE_UV);
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = normalize(u_cameraPos - v_worldPos);
  vec3 col = albedo.rgb;
  if (u_unlit < 0.5) {
    float level = ToonLevel(dot(n, -u_lightDir));
    vec3 light = u_ambient * mix(u_shadowTint, vec3(1.0), level) + u_lightColor * level;
    col = albedo.rgb * light;
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), u_ramp.w) * u_ramp.z;
    col += u_rimColor * rim * (0.35 + 0.65 * level);
  }
  col += u_emissive;
  col = mix(col, u_fogColor, FogFactor(v_worldPos));
  col = mix(col, u_dimColor, u_dim);
  fragColor = vec4(col, albedo.a);
}
)";

const char* const GlShaderSources::kSpriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec3 v_worldPos;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_worldPos = a_position;
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* const GlShaderSources::kSpriteFragment = BW_SCENE_UNIFORMS R"(
in vec3 v_worldPos;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D u_texture;
uniform float u_useTexture;
uniform float u_softness;
uniform float u_fadeInFog;
void main() {
  vec4 c = v_color;
  if (u_useTexture > 0.5) {
    c *= texture(u_texture, v_uv);
  } else {
    float r = length(v_uv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(1.0 - max(u_softness, 0.001), 1.0, r);
  }
  float f = FogFactor(v_worldPos);
  // Shadows and additive glows vanish into fog; tinting them with the fog colour would light them up.
  if (u_fadeInFog > 0.5) c.a *= 1.0 - f; else c.rgb = mix(c.rgb, u_fogColor, f);
  c.rgb = mix(c.rgb, u_dimColor, u_dim);
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";

const char* const GlShaderSources::kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

const char* const GlShaderSources::kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D u_texture;
void main() { fragColor = v_color * texture(u_texture, v_uv); }
)";

// No vertex buffer: the three corners come from gl_VertexID, (-1,-1), (3,-1), (-1,3), a triangle that
// covers the whole viewport with no seam down a diagonal.
const char* const GlShaderSources::kScreenVertex = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// texelFetch at the fragment's own pixel: an exact 1:1 copy, no filtering, no uv rounding. Edge smoothing
// (u_smooth > 0) is FXAA's fast variant: the edge's direction from four half-pixel (bilinear) taps, then a
// blend of taps along it, kept only where the pixel's neighbourhood has contrast; flat areas stay exact.
const char* const GlShaderSources::kScreenFragment = R"(
out vec4 fragColor;
uniform sampler2D u_image;
uniform vec2 u_size;       // viewport in pixels
uniform vec3 u_tint;
uniform vec3 u_grade;      // saturation, contrast, vignette
uniform vec3 u_vignetteColor;
uniform float u_smooth;    // edge smoothing 0..1
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 smoothEdges(vec3 m) {
  vec2 px = 1.0 / u_size;
  vec2 uv = gl_FragCoord.xy * px;
  float nw = luma(texture(u_image, uv + vec2(-0.5, 0.5) * px).rgb);
  float ne = luma(texture(u_image, uv + vec2(0.5, 0.5) * px).rgb);
  float sw = luma(texture(u_image, uv + vec2(-0.5, -0.5) * px).rgb);
  float se = luma(texture(u_image, uv + vec2(0.5, -0.5) * px).rgb);
  float lm = luma(m);
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.0312, hi * 0.0625)) return m;
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * px;
  vec3 a = 0.5 * (texture(u_image, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(u_image, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(u_image, uv - dir * 0.5).rgb + texture(u_image, uv + dir * 0.5).rgb);
  float lb = luma(b);
  return mix(m, (lb < lo || lb > hi) ? a : b, u_smooth);
}
void main() {
  vec3 c = texelFetch(u_image, ivec2(gl_FragCoord.xy), 0).rgb;
  if (u_smooth > 0.0) c = smoothEdges(c);
  c *= u_tint;
  float grey = dot(c, vec3(0.299, 0.587, 0.114));
  c = mix(vec3(grey), c, u_grade.x);
  c = (c - 0.5) * u_grade.y + 0.5;
  // 0 at the centre, 1 in the corners; the middle half of the picture stays untouched.
  float r = length(gl_FragCoord.xy / u_size - 0.5) * 1.41421356;
  c = mix(c, u_vignetteColor, u_grade.z * smoothstep(0.5, 1.0, r));
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

#undef BW_SCENE_UNIFORMS

}  // namespace engine
