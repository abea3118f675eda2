/*
 * Supplies the GLSL text of the shaders and the numbers that select and feed the mesh variants.
 * The bodies carry no version line; WithPreamble puts one in front, with the precision lines and
 * the switches that MeshVariant chose from a material's terms. The scene fragment shaders share
 * one block of fog and dim uniforms through string literal concatenation. RimPowerTerms prepares
 * on the CPU what RimPow in the mesh shader multiplies out, so the two must change together.
 */
#include "engine/render/GlShaderSources.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The order matters: GLSL wants the version line ahead of all other code, and the defines must
// precede the #ifdef tests in the body. Only mesh switches are added here; BW_SMOOTH and
// BW_SURFACE_UV must already be in the body text.
std::string GlShaderSources::WithPreamble(const char* body, bool es, int meshVariant) {
  // Desktop drivers reject "300 es"; precision qualifiers are legal (and ignored) in 330 core.
  std::string out = es ? "#version 300 es\n" : "#version 330 core\n";
  // ES fragment shaders have no default float precision, so without this line their float
  // declarations would not compile.
  out += "precision highp float;\nprecision highp int;\n";
  if (meshVariant & kMeshTextured) out += "#define BW_TEXTURED\n";
  if (meshVariant & kMeshUnlit) out += "#define BW_UNLIT\n";
  if (meshVariant & kMeshRim) out += "#define BW_RIM\n";
  out += body;
  return out;
}

// Splits the power into a whole part, which the shader builds from y, y^2, y^4 and y^8, and a
// fraction it blends. Power 2.75 gives whole 2, bits (0, 1, 0, 0) and frac (1, 0.5), so the shader
// computes y^2 times the average of sqrt(y) and y.
void GlShaderSources::RimPowerTerms(float power, float bits[4], float frac[2]) {
  // The upper limit keeps the whole part at 15, the largest value four bits hold.
  const float p = std::clamp(power, 0.5f, 15.5f);
  const int whole = static_cast<int>(std::floor(p));
  const float f = p - static_cast<float>(whole);
  for (int b = 0; b < 4; ++b) bits[b] = (whole >> b) & 1 ? 1.0f : 0.0f;
  // f in [0, 0.5]: from 1 towards sqrt(y); above: from sqrt(y) towards y.
  frac[0] = f <= 0.5f ? 2.0f * f : 1.0f;
  // Both formulas meet at (1, 0) for f = 0.5, so the curve has no jump there; as f nears 1 the
  // factor nears y, which joins the next whole power.
  frac[1] = f <= 0.5f ? 0.0f : 2.0f * f - 1.0f;
}

// Unlit wins over rim, so all three flags together give 1 | 2 = 3. Results run from 0 to 5; 6 and
// 7 never occur.
int GlShaderSources::MeshVariant(bool textured, bool unlit, bool rim) {
  int v = 0;
  if (textured) v |= kMeshTextured;
  if (unlit) {
    v |= kMeshUnlit;
  } else if (rim) {
    v |= kMeshRim;
  }
  return v;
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

// Locations 0 to 10 match the attributes enabled in GlResourceCache::Upload, so a change here
// needs one there. The normal is left unnormalized because interpolation would change its length
// again; the fragment shader normalizes it per pixel.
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

// The light level is stepped per pixel. With 3 steps and softness 0.1, a surface edge-on to the
// light (ndl = 0) gives q = 1.5, band 1 and edge 0, so the level is 1 / 2 = 0.5. The floor under
// softness keeps smoothstep's two edges apart, as equal ones are undefined. u_lightDir points the
// way the light travels, hence the minus sign, and back faces flip their normal so they are lit
// from their own side. Fog is mixed in after emissive and dim after fog, so fog hides glowing
// surfaces and the dim covers fog too.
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
uniform vec4 u_ramp;  // steps, softness, rim strength, rim power
uniform vec4 u_rimBits;  // the rim power's whole part as bits (1, 2, 4, 8), each 0 or 1
uniform vec2 u_rimFrac;  // its fraction: towards sqrt (x) then towards one more power (y)
uniform vec3 u_shadowTint;
uniform vec3 u_rimColor;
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

// y to the rim power, exact for whole and half powers, without pow (exp2 and log2 are dear per pixel on a
// software rasterizer).
float RimPow(float y) {
  float y2 = y * y;
  float y4 = y2 * y2;
  float r = mix(1.0, y, u_rimBits.x) * mix(1.0, y2, u_rimBits.y) * mix(1.0, y4, u_rimBits.z) *
            mix(1.0, y4 * y4, u_rimBits.w);
  return r * mix(mix(1.0, sqrt(y), u_rimFrac.x), y, u_rimFrac.y);
}

void main() {
  vec4 albedo = u_color * v_color;
#ifdef BW_TEXTURED
  albedo *= texture(u_texture, BW_SURFACE_UV);
#endif
  vec3 col = albedo.rgb;
#ifndef BW_UNLIT
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  float level = ToonLevel(dot(n, -u_lightDir));
  vec3 light = u_ambient * mix(u_shadowTint, vec3(1.0), level) + u_lightColor * level;
  col = albedo.rgb * light;
#ifdef BW_RIM
  vec3 toEye = normalize(u_cameraPos - v_worldPos);
  float rim = RimPow(1.0 - clamp(dot(n, toEye), 0.0, 1.0)) * u_ramp.z;
  col += u_rimColor * rim * (0.35 + 0.65 * level);
#endif
#endif
  col += u_emissive;
  col = mix(col, u_fogColor, FogFactor(v_worldPos));
  col = mix(col, u_dimColor, u_dim);
  fragColor = vec4(col, albedo.a);
}
)";

// Corners arrive in world space, so no model matrix is needed and sprites at different places can
// share one draw.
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

// Without a texture the quad becomes a disc: r is 0 at the centre, 1 where the circle touches the
// sides and about 1.41 in the corners, which end fully transparent. Softness 0.4 keeps alpha whole
// up to r = 0.6 and fades it to 0 at r = 1. The discard limit lies just above 1/255, about one
// step of an 8-bit channel.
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

// Positions are in u_screen's units with the origin at the top left and y pointing down, so y is
// flipped for clip space. On a 540 x 960 screen, (0, 0) maps to (-1, 1), (270, 480) to (0, 0) and
// (540, 960) to (1, -1).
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

// There is no untextured branch, so plain coloured triangles need a white texture bound, such as
// the one GlResourceCache::Texture returns for null. One-byte textures read as white with alpha
// there, so they take the vertex colour.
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
// (BW_SMOOTH, u_smooth > 0) is FXAA's fast variant: the edge's direction from the luma of the four diagonal
// neighbours (read 1:1), then a blend of bilinear taps along it, kept only where the pixel's neighbourhood has
// contrast; flat areas stay exact. A program without the switch has none of that code: a software rasterizer
// runs both sides of a branch for every pixel, so the smoothing would cost even where it is off.
const char* const GlShaderSources::kScreenFragment = R"(
out vec4 fragColor;
uniform sampler2D u_image;
uniform vec2 u_size;       // viewport in pixels
uniform vec3 u_tint;
uniform vec3 u_grade;      // saturation, contrast, vignette
uniform vec3 u_vignetteColor;
uniform float u_smooth;    // edge smoothing 0..1
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
#ifdef BW_SMOOTH
float lumaAt(ivec2 p, ivec2 last) { return luma(texelFetch(u_image, clamp(p, ivec2(0), last), 0).rgb); }
vec3 smoothEdges(vec3 m, ivec2 p) {
  ivec2 last = ivec2(u_size) - 1;
  float nw = lumaAt(p + ivec2(-1, 1), last);
  float ne = lumaAt(p + ivec2(1, 1), last);
  float sw = lumaAt(p + ivec2(-1, -1), last);
  float se = lumaAt(p + ivec2(1, -1), last);
  float lm = luma(m);
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.0312, hi * 0.0625)) return m;
  vec2 px = 1.0 / u_size;
  vec2 uv = gl_FragCoord.xy * px;
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * px;
  vec3 a = 0.5 * (texture(u_image, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(u_image, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(u_image, uv - dir * 0.5).rgb + texture(u_image, uv + dir * 0.5).rgb);
  float lb = luma(b);
  return mix(m, (lb < lo || lb > hi) ? a : b, u_smooth);
}
#endif
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec3 c = texelFetch(u_image, p, 0).rgb;
#ifdef BW_SMOOTH
  c = smoothEdges(c, p);
#endif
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
