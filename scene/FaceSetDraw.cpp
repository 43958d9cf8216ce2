// Drawing of face sets: the quads and triangles Prepare built are sent with
// one glDrawElements per run of one kind (one in all for most sets), from
// client arrays, which a display list being compiled copies once, or, for a
// large set while a model's frame is compiled, from buffer objects uploaded
// once (scene/DrawProgram.h).
#include <GL/gl.h>
#include <GL/glext.h>

#include "scene/DrawProgram.h"
#include "scene/IndexedFaceSetNode.h"
#include "scene/LookRules.h"

namespace zov {

namespace {

void Enable(GLenum array, bool on) {
  if (on) glEnableClientState(array);
}

const GLvoid* At(std::uintptr_t base, std::size_t offset) {
  return reinterpret_cast<const GLvoid*>(base + offset);
}

}  // namespace

bool IndexedFaceSetNode::DrawsFromBuffers() const {
  return IsFaceSetMode(drawMode) && preparedVertexCount >= kBufferedVertexMinimum &&
         DrawProgram::BufferObjectsAvailable();
}

IndexedFaceSetNode::~IndexedFaceSetNode() {
  if (buffers.vertices != 0) glDeleteBuffers(1, &buffers.vertices);
  if (buffers.indices != 0) glDeleteBuffers(1, &buffers.indices);
}

void IndexedFaceSetNode::SendArrays(std::uintptr_t vertexBase, std::uintptr_t flagBase,
                                    std::uintptr_t indexBase, unsigned indexType) const {
  const std::size_t indexBytes =
      indexType == GL_UNSIGNED_SHORT ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
  const GLsizei stride = static_cast<GLsizei>(mesh.stride * sizeof(float));
  const auto attribute = [&](int offset) {
    return At(vertexBase, static_cast<std::size_t>(offset) * sizeof(float));
  };
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  Enable(GL_VERTEX_ARRAY, true);
  Enable(GL_NORMAL_ARRAY, true);
  // Sets of triangles and quads only have no inner edges to hide.
  const bool flags = mesh.hasInnerEdges;
  Enable(GL_EDGE_FLAG_ARRAY, flags);
  Enable(GL_COLOR_ARRAY, mesh.colorOffset >= 0);
  Enable(GL_TEXTURE_COORD_ARRAY, mesh.texCoordOffset >= 0);
  glVertexPointer(3, GL_FLOAT, stride, attribute(mesh.positionOffset));
  glNormalPointer(GL_FLOAT, stride, attribute(mesh.normalOffset));
  if (flags) glEdgeFlagPointer(0, At(flagBase, 0));
  if (mesh.colorOffset >= 0) glColorPointer(3, GL_FLOAT, stride, attribute(mesh.colorOffset));
  if (mesh.texCoordOffset >= 0) glTexCoordPointer(2, GL_FLOAT, stride, attribute(mesh.texCoordOffset));
  for (const FaceSetMesh::Run& run : mesh.runs) {
    glDrawElements(run.mode, static_cast<GLsizei>(run.count), indexType,
                   At(indexBase, run.first * indexBytes));
  }
  glPopClientAttrib();
  if (flags) glEdgeFlag(GL_TRUE);  // the array left the last vertex's flag current
}

void IndexedFaceSetNode::UploadBuffers() {
  if (meshReleased) RebuildMesh();
  const std::size_t vertexBytes = mesh.vertices.size() * sizeof(float);
  // Edge flags are stored only where some edge is hidden.
  const std::size_t flagBytes = mesh.hasInnerEdges ? mesh.edgeFlags.size() : 0;
  buffers.flagOffset = vertexBytes;
  buffers.triangles = mesh.IndexCount(GL_TRIANGLES) / 3 + mesh.IndexCount(GL_QUADS) / 2;
  glGenBuffers(1, &buffers.vertices);
  glGenBuffers(1, &buffers.indices);
  if (buffers.vertices == 0 || buffers.indices == 0) {  // the driver has none: client arrays
    glDeleteBuffers(1, &buffers.vertices);
    glDeleteBuffers(1, &buffers.indices);
    buffers.vertices = buffers.indices = 0;
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes + flagBytes), nullptr, GL_STATIC_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), mesh.vertices.data());
  if (flagBytes > 0) {
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexBytes), static_cast<GLsizeiptr>(flagBytes),
                    mesh.edgeFlags.data());
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
  UploadIndices();
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  // The buffers hold the geometry from now on, generated normals included
  // (they are worked out again should the arrays be needed again).
  mesh.ReleaseArrays();
  meshReleased = true;
  ReleaseGeneratedNormals();
}

// Sets of up to 65,536 vertices store their indices in half the space.
void IndexedFaceSetNode::UploadIndices() {
  if (mesh.VertexCount() > kShortIndexVertices) {
    buffers.indexType = GL_UNSIGNED_INT;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    return;
  }
  buffers.indexType = GL_UNSIGNED_SHORT;
  const std::vector<std::uint16_t> shortIndices(mesh.indices.begin(), mesh.indices.end());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices.size() * sizeof(std::uint16_t)),
               shortIndices.data(), GL_STATIC_DRAW);
}

void IndexedFaceSetNode::DrawBuffers() {
  if (buffers.vertices == 0 || buffers.indices == 0) UploadBuffers();
  if (buffers.vertices == 0 || buffers.indices == 0) {
    SendArrays(reinterpret_cast<std::uintptr_t>(mesh.vertices.data()),
               reinterpret_cast<std::uintptr_t>(mesh.edgeFlags.data()),
               reinterpret_cast<std::uintptr_t>(mesh.indices.data()), GL_UNSIGNED_INT);
    DrawProgram::NoteTrianglesSent(buffers.triangles);
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
  SendArrays(0, buffers.flagOffset, 0, buffers.indexType);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  DrawProgram::NoteTrianglesSent(buffers.triangles);
}

void IndexedFaceSetNode::DrawTriangles(DrawProgram* program) {
  if (!ccw) glFrontFace(GL_CW);
  const bool twoSided = !solid && !CurrentLook().oldLook;
  if (twoSided) BeginTwoSidedLighting();
  ApplyAppearance();
  if (IsFaceSetMode(drawMode)) {
    const bool generated = BeginDefaultTexCoords();
    if (program != nullptr) {
      program->AddBufferedDraw(*this);
    } else if (mesh.VertexCount() > 0) {
      SendArrays(reinterpret_cast<std::uintptr_t>(mesh.vertices.data()),
                 reinterpret_cast<std::uintptr_t>(mesh.edgeFlags.data()),
                 reinterpret_cast<std::uintptr_t>(mesh.indices.data()), GL_UNSIGNED_INT);
    }
    if (generated) EndDefaultTexCoords();
    if (HasTexCoords(drawMode)) glDisable(GL_TEXTURE_2D);
  }
  if (twoSided) EndTwoSidedLighting();
  glFrontFace(GL_CCW);
}

}  // namespace zov
