// Contents: the colour rings; the sky and ground spheres; the panorama
// cube; drawing the backdrop with the view's rotation.
#include "scene/BackgroundNode.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "scene/TextureLook.h"

namespace zov {

namespace {

constexpr float kPi = 3.14159265358979f;
// Rings at most this far apart (radians), so Gouraud shading between them
// follows the angles closely; and the segments around each ring.
constexpr float kRingStep = 0.08f;
constexpr int kSegments = 48;

Vec3f Mix(const Vec3f& a, const Vec3f& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// The angles clamped to [0, end] and to rising order (NaN counts as 0).
std::vector<float> RisingAngles(const std::vector<float>& angles, float end) {
  std::vector<float> rising;
  float last = 0.0f;
  for (float a : angles) {
    const float clamped = a == a ? std::clamp(a, 0.0f, end) : 0.0f;
    last = std::max(last, clamped);
    rising.push_back(last);
  }
  return rising;
}

// Strips between the rings around the pole of `pole` (+1 the zenith, -1 the
// nadir), at unit radius.
void DrawRings(const std::vector<ColourRing>& rings, float pole) {
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    glBegin(GL_QUAD_STRIP);
    for (int s = 0; s <= kSegments; ++s) {
      const float phi = 2.0f * kPi * static_cast<float>(s) / kSegments;
      for (std::size_t k = r; k <= r + 1; ++k) {
        const ColourRing& ring = rings[k];
        glColor3f(ring.colour.x, ring.colour.y, ring.colour.z);
        const float sine = std::sin(ring.angle);
        glVertex3f(sine * std::cos(phi), pole * std::cos(ring.angle), sine * std::sin(phi));
      }
    }
    glEnd();
  }
}

bool HasAlpha(const Node* texture) {
  const auto* look = dynamic_cast<const TextureLook*>(texture);
  return look != nullptr && look->HasAlpha();
}

}  // namespace

std::vector<ColourRing> ColourRings(const std::vector<Vec3f>& colours, const std::vector<float>& angles, float end,
                                    bool stopAtLast) {
  std::vector<ColourRing> rings;
  if (colours.empty()) return rings;
  const std::vector<float> rising = RisingAngles(angles, end);
  // The colour at each given angle; missing colours repeat the last one.
  const auto colourAt = [&](std::size_t i) { return colours[std::min(i, colours.size() - 1)]; };
  std::vector<ColourRing> marks{{0.0f, colourAt(0)}};
  for (std::size_t i = 0; i < rising.size(); ++i) marks.push_back({rising[i], colourAt(i + 1)});
  const float last = stopAtLast ? marks.back().angle : end;
  if (!stopAtLast) marks.push_back({end, marks.back().colour});
  rings.push_back(marks.front());
  for (std::size_t i = 1; i < marks.size(); ++i) {
    const ColourRing& a = marks[i - 1];
    const ColourRing& b = marks[i];
    const int steps = std::max(1, static_cast<int>(std::ceil((b.angle - a.angle) / kRingStep)));
    if (b.angle <= a.angle) {
      // Two colours at one angle: a sharp edge.
      rings.push_back(b);
      continue;
    }
    for (int s = 1; s <= steps; ++s) {
      const float t = static_cast<float>(s) / steps;
      rings.push_back({a.angle + (b.angle - a.angle) * t, Mix(a.colour, b.colour, t)});
    }
  }
  // A ground that ends at the pole covers nothing.
  if (stopAtLast && last <= 0.0f) rings.clear();
  return rings;
}

std::uint64_t BackgroundNode::TriangleCount() const {
  const auto bands = [](const std::vector<ColourRing>& rings) -> std::uint64_t {
    return rings.size() < 2 ? 0 : 2 * kSegments * static_cast<std::uint64_t>(rings.size() - 1);
  };
  return bands(ColourRings(skyColor, skyAngle, kPi, false)) +
         bands(ColourRings(groundColor, groundAngle, kPi / 2.0f, true));
}

void BackgroundNode::KeepPlainSky() {
  skyColor.resize(std::min<std::size_t>(skyColor.size(), 1));
  skyAngle.clear();
  groundColor.clear();
  groundAngle.clear();
}

BackgroundNode::~BackgroundNode() {
  if (list != 0) glDeleteLists(list, 1);
}

// The cube's faces at half size 0.5 (inside the unit sphere), each image
// upright seen from the inside: the sides with +y up, the top continuing the
// front's upper edge, the bottom its lower edge.
void BackgroundNode::DrawPanorama() const {
  struct FaceCorners {
    float corners[4][3];  // image bottom left, bottom right, top right, top left
  };
  static const FaceCorners kFaces[kFaceCount] = {
      {{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}},  // front, -z
      {{{1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}}},      // back, +z
      {{{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}}},  // left, -x
      {{{1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {1, 1, -1}}},      // right, +x
      {{{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}},      // top, +y
      {{{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}},  // bottom, -y
  };
  static const float kTexCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int face = 0; face < kFaceCount; ++face) {
    Node* texture = panorama[face];
    if (texture == nullptr) continue;
    const bool blended = HasAlpha(texture);
    if (blended) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    texture->Draw();
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
      glTexCoord2fv(kTexCoords[k]);
      const float* c = kFaces[face].corners[k];
      glVertex3f(0.5f * c[0], 0.5f * c[1], 0.5f * c[2]);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    if (blended) glDisable(GL_BLEND);
  }
}

void BackgroundNode::Compile() {
  list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  DrawRings(ColourRings(skyColor, skyAngle, kPi, false), 1.0f);
  DrawRings(ColourRings(groundColor, groundAngle, kPi / 2.0f, true), -1.0f);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  DrawPanorama();
  glEndList();
}

void BackgroundNode::DrawBackdrop(const float (&view)[16], const Placement& placement, float radius) {
  if (list == 0) Compile();
  glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_LIGHTING);
  // The sky's colours must not become the material of the shapes after it.
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_FOG);
  glDisable(GL_CULL_FACE);
  glDisable(GL_TEXTURE_2D);
  glPushMatrix();
  float rotation[16];
  std::copy(std::begin(view), std::end(view), rotation);
  rotation[12] = rotation[13] = rotation[14] = 0.0f;
  glLoadMatrixf(rotation);
  float turn[16];
  placement.ToGl(turn);
  glMultMatrixf(turn);
  glScalef(radius, radius, radius);
  glCallList(list);
  glPopMatrix();
  glPopAttrib();
}

}  // namespace zov
